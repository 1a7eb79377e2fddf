/*
 * Shows a video control in a popup over its owner's window. open() joins the pop-up layer, builds
 * the control the first time and sizes everything; close() unloads the control, leaves the layer
 * and raises closed(). An event filter on the window, held in _Stage, calls resize() when the
 * window changes size. _Closed is never reset, so open() does nothing after close().
 */
#include "FullscreenVideo.h"

#include "Core/Components/PopUpManager.h"
#include "Core/Components/VantelApplication.h"
#include "FullscreenVideoSkin.h"
#include "ServiceAccess/Transfer/Objects/Content.h"
#include "Viewer/Controls/VideoControl.h"
#include "Viewer/Controls/iOS/VideoControl.h"

#include <QEvent>
#include <QKeyEvent>
#include <cmath>

namespace Vantel::Pagora::Viewer::Component {

using Core::Components::PopUpManager;

namespace {

// The video control of the running system: the stream video control on
// the mobile system with a hardware video plane, the standard one elsewhere.
Interface::IVideoControl* makeVideoControl()
{
    // Without an application object the standard control is used.
    auto* app = Core::Components::VantelApplication::instance();
    if (app && app->isIOS())
        return new Controls::iOS::VideoControl;
    return new Controls::VideoControl;
}

} // namespace

FullscreenVideo::FullscreenVideo(Content* content, bool isScreensaver, QWidget* parent)
    : SkinnableComponent(parent)
    , _Content(content)
    , _IsScreensaver(isScreensaver)
{
    setObjectName(QStringLiteral("fullscreenVideo"));
    setFocusPolicy(Qt::StrongFocus);
}

FullscreenVideo::~FullscreenVideo()
{
    // _Stage is a QPointer, so it is null here if the window was destroyed first.
    if (_Stage)
        _Stage->removeEventFilter(this);
}

Core::Components::Skin* FullscreenVideo::createDefaultSkin()
{
    return new FullscreenVideoSkin;
}

Interface::IVideoControl* FullscreenVideo::videoControl() const
{
    // _VideoControl is a plain pointer that would dangle once the widget is destroyed. _Control
    // turns null by itself then, so it decides whether the interface may be handed out.
    return _Control ? _VideoControl : nullptr;
}

QString FullscreenVideo::getCurrentSkinState() const
{
    return _Closed || !isVisible() ? QStringLiteral("closed") : QStringLiteral("normal");
}

void FullscreenVideo::open(QWidget* owner)
{
    if (_Closed || !owner)
        return;
    QWidget* stage = owner->window();
    // Opening again from another window moves the filter there, so that resizes of the old window
    // no longer count.
    if (_Stage != stage) {
        if (_Stage)
            _Stage->removeEventFilter(this);
        _Stage = stage;
        _Stage->installEventFilter(this);
    }
    PopUpManager::addPopUp(this, stage, false);
    if (!_ChildrenCreated)
        createChildren();
    // Runs after createChildren(), so that a control just made gets its size as well.
    resize();
    invalidateSkinState();
    setFocus(Qt::PopupFocusReason);
}

void FullscreenVideo::createChildren()
{
    _ChildrenCreated = true;
    Interface::IVideoControl* control = makeVideoControl();
    _VideoControl = control;
    _Control = control->widget();
    control->setContent(_Content);
    control->setIsScreensaver(_IsScreensaver);
    control->setIsFullscreen(true);
    control->initializeControl();
    // The close signal is connected on the concrete class, so the widget is cast to whichever of
    // the two it is.
    if (auto* standard = qobject_cast<Controls::VideoControl*>(_Control))
        connect(standard, &Controls::VideoControl::close, this, &FullscreenVideo::close);
    else if (auto* stream = qobject_cast<Controls::iOS::VideoControl*>(_Control))
        connect(stream, &Controls::iOS::VideoControl::close, this, &FullscreenVideo::close);
    QWidget* group = skin() ? skin()->part(QStringLiteral("cntVideoControl")) : this;
    _Control->setParent(group);
    // Qt hides a widget when its parent is set, so it has to be shown afterwards.
    _Control->show();
}

void FullscreenVideo::close()
{
    if (_Closed)
        return;
    // Set before the control is unloaded, so that a close() called in the course of it returns at
    // once.
    _Closed = true;
    if (_Control) {
        _VideoControl->unloadControl();
        _Control->hide();
        // close() may be running from the control's own close signal, so the widget is deleted
        // later, from the event loop, and not beneath its running code.
        _Control->deleteLater();
    }
    _Control = nullptr;
    _VideoControl = nullptr;
    if (_Stage) {
        _Stage->removeEventFilter(this);
        _Stage = nullptr;
    }
    PopUpManager::removePopUp(this);
    invalidateSkinState();
    // Raised last: listeners find the popup off the layer and videoControl() null.
    Q_EMIT closed();
}

void FullscreenVideo::resize()
{
    auto* app = Core::Components::VantelApplication::instance();
    const double factor = app ? app->scaleFactor() : 1;
    // A zero, negative or non-finite factor would spoil the divisions below, so 1 takes its place.
    _Scale = std::isfinite(factor) && factor > 0 ? factor : 1;
    if (_Stage)
        PopUpManager::coverWidget(this, _Stage);
    if (_Control && _Stage) {
        // A window of 1920 by 1080 pixels at factor 1.5 gives 1280 by 720 units.
        _UnitSize = QSize(int(std::lround(_Stage->width() / _Scale)), int(std::lround(_Stage->height() / _Scale)));
        // Widgets count in pixels: the control covers the window, and its
        // skin scales its bar and buttons by the factor itself.
        if (QWidget* group = _Control->parentWidget())
            group->setGeometry(rect());
        _Control->setGeometry(QRect(QPoint(0, 0), _Stage->size()));
    }
}

bool FullscreenVideo::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == _Stage && event->type() == QEvent::Resize && !_Closed)
        resize();
    // The event is passed on, so the window still handles its own resize.
    return SkinnableComponent::eventFilter(watched, event);
}

void FullscreenVideo::keyPressEvent(QKeyEvent* event)
{
    // The back key closes the popup as its close button does.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        close();
        event->accept();
        return;
    }
    SkinnableComponent::keyPressEvent(event);
}

} // namespace Vantel::Pagora::Viewer::Component

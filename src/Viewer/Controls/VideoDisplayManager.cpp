/*
 * Holds the shared video display and the full-screen popup, and reaches the viewer through
 * IVideoViewer so that another one can stand in for the running one. showFullscreen() opens the
 * popup, whose closed signal leads to onPopupClosed(), which restores the pages. Both widgets are
 * held in QPointers, so a deletion elsewhere shows up here as null.
 */
#include "VideoDisplayManager.h"

#include "ServiceAccess/Transfer/Objects/Content.h"
#include "Util/Lib/VideoDisplay.h"
#include "Viewer/Component/LoadingBox.h"
#include "Viewer/Component/FullscreenVideo.h"
#include "Viewer/ViewerBase.h"
#include "Viewer/Views/View.h"
#include "Viewer/Views/ViewContainer.h"

namespace Vantel::Pagora::Viewer::Controls {

namespace {

// The running viewer as the manager sees it.
class RunningViewer final : public IVideoViewer
{
public:
    QWidget* popUpOwner() override { return ViewerBase::instance(); }
    void showViewer(bool visible) override
    {
        if (ViewerBase* viewer = ViewerBase::instance())
            viewer->showViewer(visible);
    }
    void setAspectRatio(const QString& value) override
    {
        if (ViewerBase* viewer = ViewerBase::instance())
            viewer->setAspectRatio(value);
    }
};

// Has no state and asks for ViewerBase::instance() on each call, so one static object serves
// whichever viewer is running.
RunningViewer g_runningViewer;

} // namespace

VideoDisplayManager::VideoDisplayManager() = default;

VideoDisplayManager::~VideoDisplayManager() = default;

VideoDisplayManager* VideoDisplayManager::instance()
{
    // Never destroyed: the display it holds is a widget, which must not
    // outlive the application object; the viewer's window owns it instead.
    static auto* manager = new VideoDisplayManager;
    return manager;
}

IVideoViewer* VideoDisplayManager::viewer() const
{
    if (_Viewer)
        return _Viewer;
    return ViewerBase::instance() ? &g_runningViewer : nullptr;
}

void VideoDisplayManager::setViewer(IVideoViewer* viewer)
{
    // Kept as a plain pointer: install null before the viewer given here is destroyed.
    _Viewer = viewer;
}

void VideoDisplayManager::initialize()
{
    _VideoDisplay = Util::Lib::VideoDisplay::create();
    _VideoDisplay->setBufferTime(5);
    _VideoDisplay->setAutoRewind(false);
}

Util::Lib::VideoDisplay* VideoDisplayManager::videoDisplay()
{
    // Also true after the display was deleted along with a parent; the next call then makes a new
    // one with the same settings.
    if (!_VideoDisplay)
        initialize();
    return _VideoDisplay;
}

void VideoDisplayManager::showFullscreen(Content* content, bool isScreensaver)
{
    IVideoViewer* owner = viewer();
    if (!owner || !owner->popUpOwner())
        return;
    closeFullscreen();
    // Set after closeFullscreen(), because closing an earlier popup leads to onPopupClosed(),
    // which turns the flag off.
    _IsFullscreen = true;
    auto* popup = new Component::FullscreenVideo(content, isScreensaver);
    _FullscreenVideo = popup;
    connect(popup, &Component::FullscreenVideo::closed, this, [this, popup] {
        // closeFullscreen() has cleared the pointer already, and it may hold a newer popup by now,
        // so only this popup's own entry is cleared.
        if (_FullscreenVideo == popup)
            _FullscreenVideo = nullptr;
        // The popup is still sending its signal here, so it must not be deleted at once.
        popup->deleteLater();
        onPopupClosed();
    });
    popup->open(owner->popUpOwner());
}

void VideoDisplayManager::closeFullscreen()
{
    if (!_FullscreenVideo)
        return;
    Component::FullscreenVideo* popup = _FullscreenVideo;
    // Cleared before close(), so that a second call made while the popup closes returns at the
    // top.
    _FullscreenVideo = nullptr;
    popup->close();
}

void VideoDisplayManager::onPopupClosed()
{
    IVideoViewer* owner = viewer();
    if (!owner)
        return;
    owner->setAspectRatio(QStringLiteral("any"));
    owner->showViewer(true);
    // Turned off before close() is raised, so its receivers already read isFullscreen() as false.
    _IsFullscreen = false;
    Q_EMIT close();
}

void VideoDisplayManager::giveBack(QWidget* holder)
{
    if (!_VideoDisplay || !holder || !holder->isAncestorOf(_VideoDisplay))
        return;
    _VideoDisplay->hide();
    IVideoViewer* owner = viewer();
    QWidget* keeper = owner ? owner->popUpOwner() : nullptr;
    // A keeper that is the holder, or lies inside it, would go away with it and take the display
    // along.
    if (keeper && !holder->isAncestorOf(keeper) && keeper != holder) {
        _VideoDisplay->setParent(keeper);
    } else {
        // Nobody to keep it: it is made again on next use.
        _VideoDisplay->setParent(nullptr);
        delete _VideoDisplay.data();
    }
}

void VideoDisplayManager::reset()
{
    // Closed while the viewer is still installed, since onPopupClosed() restores the pages through
    // it.
    if (_FullscreenVideo)
        closeFullscreen();
    delete _VideoDisplay.data();
    _IsFullscreen = false;
    _Viewer = nullptr;
}

} // namespace Vantel::Pagora::Viewer::Controls

#include "ViewContainer.h"

#include "BL/AppStringTableManager.h"
#include "BL/Event/AppSelectedEvent.h"
#include "BL/Event/ContentSelectedEvent.h"
#include "BL/SettingManager.h"
#include "Core/Components/OneShotTimer.h"
#include "Core/Components/PopUpLayer.h"
#include "Core/Components/PopUpManager.h"
#include "Core/EventGuard.h"
#include "Core/Platform/HostPageBridge.h"
#include "Core/Time/Clock.h"
#include "Core/Time/FrameClock.h"
#include "Core/Utils/NumberText.h"
#include "ServiceAccess/Transfer/Objects/Content.h"
#include "Util/Data/DeviceOrientation.h"
#include "Util/Data/ServiceImageData.h"
#include "Viewer/Controls/ImageControl.h"
#include "Viewer/Skins/ViewContainerSkin.h"
#include "ScreensaverView.h"
#include "View.h"
#include "ViewBuilder.h"
#include "Core/Logging/Categories.h"

#include <QApplication>
#include <QDebug>
#include <QKeyEvent>
#include <QWindow>
#include <cmath>

namespace Vantel::Pagora::Viewer::Views {

using Core::Platform::HostPageBridge;
using Core::Time::Clock;
using Core::Time::FrameClock;
using Core::Utils::NumberText;
using Util::Data::DeviceOrientation;

namespace {

const QString GROUP_BG_IMAGE = QStringLiteral("groupBGImage");
const QString GROUP_CONTAINER = QStringLiteral("groupContainer");
const QString GROUP_SCREENSAVER = QStringLiteral("groupScreensaver");

bool bridgeAvailable()
{
    return HostPageBridge::instance().isAvailable();
}

// Disposes of a view nobody shows any more. The widget itself goes on the
// next turn of the event loop: the call may come from one of its own
// callbacks.
void discardView(View* view)
{
    if (!view)
        return;
    view->hide();
    Core::EventGuard::run("ViewContainer::removeView", [view] { view->dispose(); });
    view->setParent(nullptr);
    view->deleteLater();
}

} // namespace

ViewContainer::ViewContainer(QWidget* parent)
    : SkinnableComponent(parent)
    , _ViewBuilder(std::make_unique<ViewBuilder>(this))
{
    setObjectName(QStringLiteral("viewContainer"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setFocusPolicy(Qt::StrongFocus);

    connect(&BL::SettingManager::instance(), &BL::SettingManager::loadAppSettingComplete, this,
            Core::EventGuard::wrap("ViewContainer::onLoadAppSettingComplete", [this] {
                updateBackgroundImage();
                updateStage();
            }));

    if (bridgeAvailable()) {
        auto& bridge = HostPageBridge::instance();
        QPointer<ViewContainer> self(this);
        bridge.addCallback(QStringLiteral("ResetToMain"), [self](const QVariantList&) {
            Core::EventGuard::run("ViewContainer::onResetToMain", [&] {
                if (self)
                    self->onResetToMain();
            });
        });
        bridge.addCallback(QStringLiteral("GoTo"), [self](const QVariantList& arguments) {
            Core::EventGuard::run("ViewContainer::onGoTo", [&] {
                if (self)
                    self->onGoTo(arguments.isEmpty() ? QString() : arguments.first().toString());
            });
        });
        bridge.call(QStringLiteral("Ready"));
    }

    // The creation completes on the next frame: the owner has added the
    // container and connected to it by then.
    _CreationPending = true;
    FrameClock::instance().callNextFrame([this] { onCreationComplete(); }, this);
}

ViewContainer::~ViewContainer()
{
    leaveStage();
    stopScreensaverTimer();
    // The views go with the container; their controls are disposed of first.
    for (View* view : {_OldView.data(), _View.data(), _ScreensaverView.data()}) {
        if (view)
            Core::EventGuard::run("ViewContainer::~ViewContainer", [view] { view->dispose(); });
    }
}

Core::Components::Skin* ViewContainer::createDefaultSkin()
{
    return new Skins::ViewContainerSkin;
}

void ViewContainer::partsAttached()
{
    invalidateSkinState();
}

QString ViewContainer::getCurrentSkinState() const
{
    return isEnabled() ? QStringLiteral("normal") : QStringLiteral("disabled");
}

QWidget* ViewContainer::groupBGImage() const
{
    return const_cast<ViewContainer*>(this)->skin()->part(GROUP_BG_IMAGE);
}

QWidget* ViewContainer::groupContainer() const
{
    return const_cast<ViewContainer*>(this)->skin()->part(GROUP_CONTAINER);
}

QWidget* ViewContainer::groupScreensaver() const
{
    return const_cast<ViewContainer*>(this)->skin()->part(GROUP_SCREENSAVER);
}

// --- properties ---

double ViewContainer::languageId() const
{
    if (std::isnan(_LanguageId))
        return BL::AppStringTableManager::Instance()->currentLanguageId();
    return _LanguageId;
}

void ViewContainer::setLanguageId(double languageId)
{
    _LanguageId = languageId;
}

void ViewContainer::setContent(const ContentPtr& content)
{
    if (!content)
        return;
    if (_IsCreationComplete)
        showContent(content);
    else
        _Content = content;
}

QString ViewContainer::orientation() const
{
    return width() >= height() ? QString(DeviceOrientation::LANDSCAPE) : QString(DeviceOrientation::PORTRAIT);
}

bool ViewContainer::showAddJunctionButton() const
{
    return _ViewBuilder->showAddJunctionButton();
}

void ViewContainer::setShowAddJunctionButton(bool value)
{
    _ViewBuilder->setShowAddJunctionButton(value);
}

void ViewContainer::setRestrictedToRoleId(double roleId)
{
    _ViewBuilder->setRestrictedToRoleId(roleId);
    setContent(_Content);
}

// --- showing contents ---

std::unique_ptr<View> ViewContainer::createView(Content* content)
{
    return _ViewBuilder->createView(content, languageId(), orientation());
}

void ViewContainer::showContent(const ContentPtr& content)
{
    _Content = content;
    if (!content)
        return;
    qCDebug(lcViewer).noquote() << QStringLiteral("ViewContainer::ShowContent - ") + content->data().toString();
    std::unique_ptr<View> view = createView(content.get());
    if (!view)
        return;
    view->keepContent(content);
    showView(std::move(view));
}

void ViewContainer::navigateToTemp(Content* page, Content* control)
{
    qCDebug(lcViewer).noquote() << QStringLiteral("ViewContainer::SubContentSelected - ")
            + NumberText::toText(page ? page->contentId() : NaN);
    std::unique_ptr<View> view = _ViewBuilder->createSubView(page, control, languageId(), orientation());
    if (view)
        showView(std::move(view));
}

void ViewContainer::navigateToTemp(const ContentPtr& page, const ContentPtr& control)
{
    qCDebug(lcViewer).noquote() << QStringLiteral("ViewContainer::SubContentSelected - ")
            + NumberText::toText(page ? page->contentId() : NaN);
    std::unique_ptr<View> view =
        _ViewBuilder->createSubView(page.get(), control.get(), languageId(), orientation());
    if (!view)
        return;
    if (page)
        view->keepContent(page);
    if (control && control != page)
        view->keepContent(control);
    showView(std::move(view));
}

void ViewContainer::showView(std::unique_ptr<View> view)
{
    removeView(_OldView);
    _OldView = _View;
    _View = view.release();
    View* next = _View;
    if (!next)
        return;

    next->setVisible(false);
    if (QWidget* background = groupBGImage())
        background->setVisible(next->allowBackgroundImage());
    if (QWidget* group = groupContainer()) {
        next->setParent(group);
        next->setGeometry(group->rect());
        next->raise();
    }
    // The view makes its skin and its controls now, hidden; it counts as
    // created one frame later, when its layout has settled.
    next->skin();
    // Dropped with the view, and with the container (a skin without
    // groupContainer leaves the view outside it).
    QPointer<View> created(next);
    QPointer<ViewContainer> self(this);
    FrameClock::instance().callNextFrame([self, created] {
        if (self && created && !created->isDisposed())
            self->onViewCreationComplete(created);
    }, next);

    if (bridgeAvailable()) {
        const double id = next->contentId();
        HostPageBridge::instance().call(QStringLiteral("ActionLog"),
                                        {QStringLiteral("Navigation"), std::isnan(id) ? -1.0 : id,
                                         next->title().value_or(QString())});
    }
}

void ViewContainer::onViewCreationComplete(View* view)
{
    // Only views the container still holds report in.
    if (view != _View && view != _OldView)
        return;
    removeView(_OldView);
    _OldView = nullptr;
    View* current = _View;
    if (!current)
        return;
    if (QWidget* group = groupContainer()) {
        const QList<QWidget*> elements = group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        if (elements.size() > 1) {
            for (QWidget* element : elements) {
                if (element == current)
                    continue;
                if (auto* stray = qobject_cast<View*>(element)) {
                    discardView(stray);
                } else {
                    element->hide();
                    element->setParent(nullptr);
                    element->deleteLater();
                }
            }
        }
        if (current->parentWidget() != group) {
            current->setParent(group);
            current->setGeometry(group->rect());
        }
    }
    current->setVisible(true);
    // While a pop-up is up the keyboard stays with it.
    if (!popUpHasKeyboard())
        current->setFocus(Qt::OtherFocusReason);
}

void ViewContainer::removeView(View* view)
{
    if (!view)
        return;
    if (view == _View)
        _View = nullptr;
    if (view == _OldView)
        _OldView = nullptr;
    discardView(view);
}

void ViewContainer::clear()
{
    removeView(_OldView);
    removeView(_View);
    _OldView = nullptr;
    _View = nullptr;
}

// --- navigation ---

void ViewContainer::navigateToApp(double appId, const std::optional<QStringList>& keys)
{
    qCDebug(lcViewer).noquote() << QStringLiteral("App selected: ") + NumberText::toText(appId);
    Q_EMIT appSelected(BL::Event::AppSelectedEvent(appId, keys));
}

void ViewContainer::navigateToContent(double contentId, const std::optional<QStringList>& keys)
{
    qCDebug(lcViewer).noquote() << QStringLiteral("Content selected: ") + NumberText::toText(contentId);
    Q_EMIT contentSelected(BL::Event::ContentSelectedEvent(contentId, keys));
}

// --- the host page ---

void ViewContainer::onResetToMain()
{
    noteInteraction();
    navigateToContent(NaN);
}

void ViewContainer::onGoTo(const QString& text)
{
    if (text.isEmpty())
        return;
    const double contentId = NumberText::toNumber(text);
    if (std::isnan(contentId))
        return;
    navigateToContent(contentId);
}

// --- creation, stage, input ---

void ViewContainer::onCreationComplete()
{
    if (!_CreationPending)
        return;
    _CreationPending = false;
    skin();
    _IsCreationComplete = true;
    showContent(_Content);
    updateBackgroundImage();
    Q_EMIT creationComplete();
}

bool ViewContainer::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ParentChange:
        updateStage();
        break;
    case QEvent::EnabledChange:
        invalidateSkinState();
        break;
    default:
        break;
    }
    return SkinnableComponent::event(event);
}

void ViewContainer::showEvent(QShowEvent* event)
{
    SkinnableComponent::showEvent(event);
    updateStage();
}

void ViewContainer::hideEvent(QHideEvent* event)
{
    SkinnableComponent::hideEvent(event);
    updateStage();
}

void ViewContainer::updateStage()
{
    // On the stage while the window the container belongs to is shown; the
    // container itself may be hidden for a while (full-screen video).
    QWidget* stage = window();
    if (stage && stage->isVisible())
        enterStage();
    else
        leaveStage();
    if (!_OnStage)
        return;
    // The frame check runs only while a return-home time-out is set.
    const bool wantFrames = BL::SettingManager::instance().returnHomeTimeout() > 0;
    if (wantFrames && !_FrameConnection)
        _FrameConnection = connect(&FrameClock::instance(), &FrameClock::frame, this,
                                   Core::EventGuard::wrap("ViewContainer::onFrame", [this] { onFrame(); }));
    else if (!wantFrames && _FrameConnection)
        disconnect(std::exchange(_FrameConnection, {}));
}

void ViewContainer::enterStage()
{
    QWidget* stage = window();
    if (_OnStage && _StageWindow == stage)
        return;
    leaveStage();
    _OnStage = true;
    _StageWindow = stage;
    // Input anywhere in the window counts as interaction.
    qApp->installEventFilter(this);
}

void ViewContainer::leaveStage()
{
    if (!_OnStage)
        return;
    _OnStage = false;
    if (qApp)
        qApp->removeEventFilter(this);
    _StageWindow = nullptr;
    if (_FrameConnection)
        disconnect(std::exchange(_FrameConnection, {}));
}

bool ViewContainer::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    // Any input of the user counts: the pointer, and also the keyboard (or
    // the on-screen keyboard's text), touches and the wheel, so that a form
    // being filled in is not taken away by the return-home time-out or
    // covered by the screensaver.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::InputMethod:
        if (!_StageWindow)
            break;
        if (watched->isWidgetType() ? static_cast<QWidget*>(watched)->window() == _StageWindow
                                    : watched == _StageWindow->windowHandle())
            noteInteraction();
        // The back key belongs to the container wherever the keyboard focus
        // rests in the window (a text that was clicked, the application
        // itself), unless a pop-up holds the keyboard. Keys that reach the
        // container itself go to keyPressEvent.
        if (event->type() == QEvent::KeyPress && watched != this && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->window() == _StageWindow && !popUpHasKeyboard()
            && handleBackKey(static_cast<QKeyEvent*>(event)))
            return true;
        break;
    default:
        break;
    }
    return false;
}

void ViewContainer::noteInteraction()
{
    _LastInteraction = double(Clock::nowMs());
}

bool ViewContainer::isBackKey(const QKeyEvent* event) const
{
    // The phones' back key; the desktop has none, Escape stands for it.
    return event->key() == Qt::Key_Back || event->key() == Qt::Key_Escape;
}

bool ViewContainer::handleBackKey(QKeyEvent* event)
{
    if (!isBackKey(event) || !_View || !_View->hasParentId())
        return false;
    event->accept();
    navigateToContent(_View->parentId());
    return true;
}

void ViewContainer::keyPressEvent(QKeyEvent* event)
{
    if (handleBackKey(event))
        return;
    // Left to the platform (at a root page its default applies).
    event->ignore();
}

bool ViewContainer::popUpHasKeyboard() const
{
    const Core::Components::PopUpLayer* layer = Core::Components::PopUpManager::layerOf(this);
    return layer && layer->topPopUp();
}

// --- return home ---

void ViewContainer::onFrame()
{
    const double timeout = BL::SettingManager::instance().returnHomeTimeout();
    if (!(timeout > 0))
        return;
    const double now = double(Clock::nowMs());
    if (std::isnan(_LastInteraction))
        _LastInteraction = now;
    if (now - _LastInteraction > timeout * 1000 && !_ScreensaverView)
        returnHome(now);
}

bool ViewContainer::returnHome(double now)
{
    if (!_View || !_View->hasParentId())
        return false;
    _LastInteraction = now;
    navigateToContent(NaN);
    if (bridgeAvailable())
        HostPageBridge::instance().call(QStringLiteral("CloseAllViews"));
    return true;
}

void ViewContainer::returnHomeAfterScreensaver(double now)
{
    // While the screensaver is shown the check waits, and the input that
    // ends it counts as new interaction. A screensaver that comes before the
    // return-home time-out would so keep the page forever: when the time
    // without input before the end of the screensaver passed the time-out,
    // the way home is taken now, as the screensaver goes.
    const double timeout = BL::SettingManager::instance().returnHomeTimeout();
    const double idleSince = std::exchange(_ScreensaverIdleSince, NaN);
    if (timeout > 0 && !std::isnan(idleSince) && now - idleSince > timeout * 1000)
        returnHome(now);
}

// --- screensaver ---

void ViewContainer::setScreensaver(const ContentPtr& content)
{
    _Screensaver = content;
    if (_ScreensaverTimer) {
        stopScreensaverTimer();
        _LastInteraction = NaN;
    }
    if (!content)
        return;
    _LastInteraction = NaN;
    auto* timer = new Core::Components::OneShotTimer(SCREENSAVER_CHECK_INTERVAL, this);
    _ScreensaverTimer = timer;
    connect(timer, &Core::Components::OneShotTimer::timeout, this,
            Core::EventGuard::wrap("ViewContainer::onScreensaverTimer", [this, timer] {
                // Repeats: the next check is due one interval after this one.
                if (_ScreensaverTimer != timer)
                    return;
                timer->start();
                onScreensaverTimer();
            }));
    timer->start();
}

void ViewContainer::stopScreensaverTimer()
{
    if (!_ScreensaverTimer)
        return;
    _ScreensaverTimer->stop();
    _ScreensaverTimer->deleteLater();
    _ScreensaverTimer = nullptr;
}

void ViewContainer::onScreensaverTimer()
{
    QWidget* screensaverGroup = groupScreensaver();
    if (!_Screensaver || !screensaverGroup)
        return;
    const double now = double(Clock::nowMs());
    if (std::isnan(_LastInteraction))
        _LastInteraction = now;
    const Core::Xml::XmlElement element = _Screensaver->data();
    const std::optional<QString> startText = element.isNull() ? std::nullopt
                                                               : element.attribute(QStringLiteral("startTime"));
    const double startTime = startText ? NumberText::toNumber(*startText) : ScreensaverView::START_TIME;
    const double idle = now - _LastInteraction;

    if (!_ScreensaverView && idle > startTime) {
        std::unique_ptr<View> view = createView(_Screensaver.get());
        if (!view)
            return;
        view->keepContent(_Screensaver);
        View* shown = view.release();
        _ScreensaverView = shown;
        _ScreensaverIdleSince = _LastInteraction;
        shown->setParent(screensaverGroup);
        shown->setGeometry(screensaverGroup->rect());
        shown->show();
        if (QWidget* group = groupContainer())
            group->hide();
        if (QWidget* background = groupBGImage())
            background->setVisible(shown->allowBackgroundImage());
    } else if (_ScreensaverView && idle <= startTime) {
        hideScreensaverView();
        returnHomeAfterScreensaver(now);
    }
}

void ViewContainer::hideScreensaverView()
{
    if (QWidget* group = groupContainer())
        group->show();
    // The background picture shows again as the page under the screensaver
    // allows it.
    if (QWidget* background = groupBGImage())
        background->setVisible(!_View || _View->allowBackgroundImage());
    if (QWidget* group = groupScreensaver()) {
        const QList<QWidget*> elements = group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (QWidget* element : elements) {
            if (element == _ScreensaverView)
                continue;
            element->hide();
            element->setParent(nullptr);
            element->deleteLater();
        }
    }
    View* view = _ScreensaverView;
    _ScreensaverView = nullptr;
    discardView(view);
}

// --- user profile ---

void ViewContainer::setUserProfile(const ContentPtr& content)
{
    _UserProfile = content;
    if (content)
        content->setParentId(-1);
    std::unique_ptr<View> view = createView(content.get());
    if (!view)
        return;
    // Only the user-profile view has the flag.
    if (view->property("isForcedOnStartup").toBool()) {
        view->keepContent(content);
        showView(std::move(view));
    } else {
        discardView(view.release());
    }
}

// --- orientation and background ---

void ViewContainer::orientationChange()
{
    // A view disposed of before the step runs (replaced, cleared, the
    // screensaver dismissed) is left alone, also while its widget still
    // waits for deletion.
    QPointer<View> current(_View);
    QPointer<View> screensaver(_ScreensaverView);
    FrameClock::instance().callNextFrame([this, current, screensaver] {
        if (current && !current->isDisposed())
            orientView(current);
        if (screensaver && !screensaver->isDisposed())
            orientView(screensaver);
        updateBackgroundImage();
    }, this);
}

void ViewContainer::orientView(View* view)
{
    if (view)
        view->setOrientation(orientation());
}

void ViewContainer::updateBackgroundImage()
{
    QWidget* group = groupBGImage();
    if (!group)
        return;
    const auto& settings = BL::SettingManager::instance().settings();
    const std::optional<QString> text = orientation() == DeviceOrientation::LANDSCAPE
        ? settings.viewLandscapeBGImage()
        : settings.viewBGImage();
    const std::optional<Util::Data::ServiceImageData> data = Util::Data::ServiceImageData::tryDeserialize(text);

    const QList<QWidget*> elements = group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* element : elements) {
        element->hide();
        element->setParent(nullptr);
        element->deleteLater();
    }
    if (!data)
        return;
    // Made directly, not through the registry: the background offers no zoom.
    auto* image = new Controls::ImageControl(group);
    image->setObjectName(QStringLiteral("backgroundImage"));
    image->setAllowZoom(false);
    image->setImageData(data);
    image->show();
}

} // namespace Vantel::Pagora::Viewer::Views

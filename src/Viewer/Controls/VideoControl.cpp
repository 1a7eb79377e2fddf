/*
 * Shows a video in a page, in full screen or in the screensaver, on a display that is either
 * shared through VideoDisplayManager or its own when no viewer is registered. initializeControl()
 * finds the source, partsAttached() may then attach a display, and unloadControl() detaches it.
 * While attached, the display's signals drive the skin state, the progress bar and the hiding of
 * the controls. A click on play either toggles the attached display or hands the content over to
 * the full screen viewer.
 */
#include "VideoControl.h"

#include "Viewer/Controls/VideoAttributes.h"

#include "BL/AppStringTableManager.h"
#include "BL/CacheManager.h"
#include "Core/Components/OneShotTimer.h"
#include "Core/Components/Skin.h"
#include "Core/Components/ViewerScale.h"
#include "Core/EventGuard.h"
#include "Core/Logging/Categories.h"
#include "Core/Time/Clock.h"
#include "Core/Utils/NumberText.h"
#include "Core/Utils/StringUtil.h"
#include "ServiceAccess/Transfer/Objects/Content.h"
#include "Util/Lib/StringUtil.h"
#include "VideoControlSkin.h"
#include "VideoDisplayManager.h"

#include <QLabel>
#include <cmath>

namespace Vantel::Pagora::Viewer::Controls {

using Core::Time::Clock;
using Util::Lib::VideoDisplay;

VideoControl::VideoControl(QWidget* parent)
    : Control(parent)
{
    setAllowFullscreen(true);
    setBackgroundColor(0x000000);
}

VideoControl::~VideoControl()
{
    // Timer and connections go first, so that nothing the display signals while it is handed back
    // reaches a control that is being destroyed.
    if (_StartTimer)
        _StartTimer->stop();
    for (const auto& connection : _DisplayConnections)
        disconnect(connection);
    // The shared display outlives the page that shows it.
    VideoDisplayManager::instance()->giveBack(this);
}

Core::Components::Skin* VideoControl::createDefaultSkin()
{
    return new VideoControlSkin;
}

void VideoControl::setIsFullscreen(bool value)
{
    if (_IsFullscreen == value)
        return;
    _IsFullscreen = value;
    Q_EMIT isFullscreenChanged();
    invalidateSkinState();
}

QString VideoControl::attribute(const QString& name) const
{
    return VideoAttributes::text(content(), name);
}

double VideoControl::videoId() const
{
    return VideoAttributes::videoId(content());
}

bool VideoControl::hasVideo() const
{
    return !std::isnan(videoId());
}

bool VideoControl::isAutoplay() const
{
    // Without the attribute the answer follows the full screen flag of this moment, so the flag
    // has to be set before addVideoDisplay() decides on a start.
    return VideoAttributes::autoplay(content(), isFullscreen());
}

double VideoControl::delay() const
{
    return VideoAttributes::delay(content());
}

bool VideoControl::isLoop() const
{
    return VideoAttributes::loop(content());
}

bool VideoControl::isVideoDisplayInitialized() const
{
    return _VideoDisplay && _VideoDisplay->state() != VideoDisplay::State::Uninitialized;
}

bool VideoControl::isStartPending() const
{
    return _StartTimer && _StartTimer->isRunning();
}

bool VideoControl::showControls() const
{
    // NaN means that there was no click or that its time is over. A click at time t keeps the
    // controls visible while the clock is below t + INTERACITON_DELAY.
    return !std::isnan(_LastInteraction) && _LastInteraction + INTERACITON_DELAY > double(Clock::nowMs());
}

void VideoControl::initializeControl()
{
    // Has to run before the display is added, since addVideoDisplay() gives up on an empty source.
    if (hasVideo())
        _Source = BL::CacheManager::instance()->getMediaItemURL(videoId(), MEDIA_TYPE_VIDEO);
    qCDebug(lcViewer).noquote() << QStringLiteral("VideoControl::InitializeControl: ") + _Source.value_or(QStringLiteral("null"));
}

void VideoControl::partsAttached()
{
    // A control within a page leaves the shared display alone while a viewer is registered; its
    // play button opens full screen instead.
    if (isFullscreen() || isScreensaver() || !VideoDisplayManager::instance()->viewer())
        addVideoDisplay();
    invalidateSkinState();
}

void VideoControl::unloadControl()
{
    // Playback is stopped explicitly only in full screen and in the screensaver; otherwise removal
    // just clears the source. A control within a page also closes the full screen view when it
    // goes, which the full screen control does not do itself.
    removeVideoDisplay(isFullscreen() || isScreensaver());
    if (!isFullscreen())
        VideoDisplayManager::instance()->closeFullscreen();
    invalidateSkinState();
}

void VideoControl::addVideoDisplay()
{
    QWidget* group = skin() ? skin()->part(QStringLiteral("grpVideo")) : nullptr;
    if (!group || Util::Lib::StringUtil::IsNullOrEmpty(_Source))
        return;
    VideoDisplayManager* manager = VideoDisplayManager::instance();
    // The shared display can be in one place only, so a control within a page must not pull it out
    // of an open full screen view.
    if (!isFullscreen() && manager->isFullscreen())
        return;
    VideoDisplay::setUseHardwarePlane(false);
    qCDebug(lcViewer) << "VideoControl::addVideoDisplay - adding";

    VideoDisplay* display = nullptr;
    if (manager->viewer()) {
        display = manager->videoDisplay();
    } else {
        // Created once and used again on later calls.
        if (!_OwnDisplay)
            _OwnDisplay = VideoDisplay::create();
        display = _OwnDisplay;
    }
    if (_VideoDisplay && _VideoDisplay != display)
        removeVideoDisplay(false);

    // Only a new source resets the display. Adding it again with the same source moves it without
    // disturbing playback or a start that is still waiting.
    if (display->source() != _Source) {
        qCDebug(lcViewer) << "VideoControl::addVideoDisplay - initializing";
        // Stays invisible until onFrame() sees playback past time 0. Looping and autoplay are
        // switched off in the display because onVideoComplete() and the timer below take care of
        // them.
        display->setOpacity(0);
        display->setLoop(false);
        display->setAutoRewind(false);
        display->setAutoPlay(false);
        display->setSource(_Source);
        if (_StartTimer) {
            // A delay still running for the previous source would otherwise start the new one too
            // early.
            _StartTimer->stop();
            _StartTimer->deleteLater();
        }
        if (isAutoplay()) {
            _StartTimer = new Core::Components::OneShotTimer(delay(), this);
            QPointer<VideoDisplay> target(display);
            // The display may be deleted or replaced during the delay. The QPointer covers the
            // first case, and the comparison with _VideoDisplay the second, so a late timeout does
            // not start a display this control no longer shows.
            connect(_StartTimer, &Core::Components::OneShotTimer::timeout, this,
                    Core::EventGuard::wrap("VideoControl::onDelayedStart", [this, target] {
                        if (target && target == _VideoDisplay)
                            target->play();
                    }));
            _StartTimer->start();
        }
    }

    // The display leaves the control that showed it before.
    for (QWidget* child : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child != display)
            child->hide();
    // setParent() hides a widget, so show() has to come after it, and the geometry is relative to
    // the new parent.
    display->setParent(group);
    display->setGeometry(group->rect());
    display->show();

    // Without this a second call would connect every signal twice, and one click would run
    // onClick() two times, showing the controls and hiding them again at once.
    for (const auto& connection : _DisplayConnections)
        disconnect(connection);
    _DisplayConnections = {
        connect(display, &VideoDisplay::stateChanged, this, &VideoControl::onStateChange),
        connect(display, &VideoDisplay::complete, this, &VideoControl::onVideoComplete),
        connect(display, &VideoDisplay::clicked, this, &VideoControl::onClick),
        connect(display, &VideoDisplay::frame, this, &VideoControl::onFrame),
    };
    _VideoDisplay = display;
    invalidateSkinState();
}

void VideoControl::stopVideoDisplay()
{
    if (!_VideoDisplay)
        return;
    qCDebug(lcViewer) << "VideoControl::stopVideoDisplay - stoping";
    _VideoDisplay->stop();
    _VideoDisplay->setAutoPlay(false);
}

void VideoControl::removeVideoDisplay(bool stop)
{
    if (_StartTimer)
        _StartTimer->stop();
    if (!_VideoDisplay)
        return;
    qCDebug(lcViewer) << "VideoControl::removeVideoDisplay - removing";
    if (stop)
        stopVideoDisplay();
    // Disconnected before the source is cleared, so that state changes caused by the clearing do
    // not come back here. The empty source also makes the next addVideoDisplay() set the display
    // up from the start.
    for (const auto& connection : _DisplayConnections)
        disconnect(connection);
    _DisplayConnections.clear();
    _VideoDisplay->setSource(std::nullopt);
    _VideoDisplay = nullptr;
}

void VideoControl::onFrame()
{
    VideoDisplay* display = _VideoDisplay;
    if (display && isVideoDisplayInitialized() && display->playing() && display->currentTime() > 0) {
        if (display->opacity() < 1)
            display->setOpacity(1);
        const double time = display->currentTime();
        const double length = display->duration();
        Core::Components::Skin* s = skin();
        if (auto* position = qobject_cast<QLabel*>(s->part(QStringLiteral("lblPosition"))))
            position->setText(Core::Utils::StringUtil::formatDuration(time));
        if (auto* total = qobject_cast<QLabel*>(s->part(QStringLiteral("lblLength"))))
            total->setText(Core::Utils::StringUtil::formatDuration(length));
        QWidget* frame = s->part(QStringLiteral("grpProgress"));
        QWidget* bar = s->part(QStringLiteral("progress"));
        if (frame && bar) {
            // A length not known yet draws no bar rather than dividing by 0.
            const double share = length > 0 ? std::clamp(time / length, 0.0, 1.0) : 0.0;
            // Example: time 30 of length 120 is a share of 0.25, which in a frame 400 pixels wide
            // draws a bar of 100. The clamp keeps the bar inside the frame when the time runs past
            // the length.
            bar->setFixedWidth(int(std::lround(frame->width() * share)));
        }
    }
    // Hides the controls once their time is up. Going back to NaN makes this happen once per click
    // and not on every later frame.
    if (!std::isnan(_LastInteraction) && !showControls()) {
        _LastInteraction = std::numeric_limits<double>::quiet_NaN();
        invalidateSkinState();
    }
}

void VideoControl::onClick()
{
    // A click while the controls are visible hides them at once; otherwise it starts a new period.
    if (showControls())
        _LastInteraction = std::numeric_limits<double>::quiet_NaN();
    else
        _LastInteraction = double(Clock::nowMs());
    invalidateSkinState();
}

void VideoControl::onStateChange(VideoDisplay::State state)
{
    qCDebug(lcViewer) << "VideoControl::onMediaPlayerStateChange:" << state;
    // Nobody can resume a video in the screensaver, so a pause is answered with play. The state it
    // leads to arrives as a signal of its own.
    if (isScreensaver() && state == VideoDisplay::State::Paused && _VideoDisplay) {
        _VideoDisplay->play();
        return;
    }
    if (state == VideoDisplay::State::PlaybackError) {
        showMessageBox(BL::AppStringTableManager::Instance()->GetString(QStringLiteral("Error_Video_NotFoundOrNoPlayback")));
        return;
    }
    invalidateSkinState();
}

void VideoControl::onVideoComplete()
{
    qCDebug(lcViewer) << "VideoControl::onVideoComplete: complete";
    // The display's own loop is off, so repeating means going back to 0 and playing again.
    if (isLoop() && _VideoDisplay) {
        _VideoDisplay->seek(0);
        _VideoDisplay->play();
        return;
    }
    invalidateSkinState();
}

void VideoControl::onPlayPauseClick()
{
    if (Util::Lib::StringUtil::IsNullOrEmpty(_Source))
        return;
    VideoDisplayManager* manager = VideoDisplayManager::instance();
    IVideoViewer* viewer = manager->viewer();
    // The attached display is toggled directly in full screen or without a viewer. In all other
    // cases the content goes to the manager, which shows it in full screen.
    if (isFullscreen() || !viewer) {
        if (!_VideoDisplay)
            return;
        if (_VideoDisplay->playing())
            _VideoDisplay->pause();
        else
            _VideoDisplay->play();
        invalidateSkinState();
        return;
    }
    viewer->showViewer(false);
    viewer->setAspectRatio(QStringLiteral("landscape"));
    manager->showFullscreen(content(), isScreensaver());
}

void VideoControl::onCloseFullscreenClick()
{
    Q_EMIT close();
}

QString VideoControl::getCurrentSkinState() const
{
    if (isScreensaver())
        return QStringLiteral("default");
    // No display, a paused one and a finished one all give "pause"; the controls' time matters
    // only during playback.
    if (!_VideoDisplay || !_VideoDisplay->playing())
        return QStringLiteral("pause");
    return showControls() ? QStringLiteral("playingWithControls") : QStringLiteral("playing");
}

QSize VideoControl::sizeHint() const
{
    // Example: a scaled minimum of 180 gives 320 by 360, the width being 16:9 to the minimum
    // height and the height twice that minimum.
    const int height = Core::Components::ViewerScale::scaled(VideoControlSkin::MIN_HEIGHT);
    return QSize(height * 16 / 9, height * 2);
}

void VideoControl::showMessageBox(const QString& message)
{
    // No box is returned when none should be opened, and the message is then dropped, so repeated
    // errors do not pile up boxes.
    Component::MessageBox* box = Component::MessageBox::unlessOpen(_MessageBox);
    if (!box)
        return;
    box->show(message);
    box->addOk();
}

} // namespace Vantel::Pagora::Viewer::Controls

/*
 * Plays a video in one of two roles, chosen by isFullscreen(): on the page it opens a popup, in
 * the popup it runs the stream on a hardware plane. initializeControl() has to set the source
 * before the parts are attached, as arrive() runs once and decides by it. In the popup an
 * availability report attaches the plane and starts the stream, render reports fit the viewport,
 * and each frame updates the time display. release() undoes this and copes with repeated calls,
 * since both unloadControl() and the destructor use it.
 */
#include "VideoControl.h"

#include "Viewer/Controls/VideoAttributes.h"

#include "BL/AppStringTableManager.h"
#include "BL/CacheManager.h"
#include "Core/Components/Skin.h"
#include "Core/Components/ViewerScale.h"
#include "Core/Logging/Categories.h"
#include "Core/Time/Clock.h"
#include "Core/Time/FrameClock.h"
#include "Core/Utils/NumberText.h"
#include "Core/Utils/StringUtil.h"
#include "ServiceAccess/Transfer/Objects/Content.h"
#include "Util/Lib/StringUtil.h"
#include "Util/Lib/VideoDisplay.h"
#include "Viewer/Component/FullscreenVideo.h"
#include "Viewer/Controls/VideoDisplayManager.h"

#include <QLabel>
#include <QMouseEvent>
#include <cmath>

namespace Vantel::Pagora::Viewer::Controls::iOS {

using Core::Time::Clock;

VideoControl::VideoControl(QWidget* parent)
    : Control(parent)
{
    setAllowFullscreen(true);
    setBackgroundColor(0x000000);
}

// Calls release() and not unloadControl(), so no skin state is invalidated during destruction.
VideoControl::~VideoControl()
{
    // The removal from the stage.
    release();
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
    // A missing video is NaN, which equals nothing, not even itself, hence isnan().
    return !std::isnan(videoId());
}

bool VideoControl::isAutoplay() const
{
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

bool VideoControl::showControls() const
{
    // NaN stands for no pending tap. A tap at time t counts while now is below t +
    // INTERACITON_DELAY; at the exact sum it has already run out.
    return !std::isnan(_LastInteraction) && _LastInteraction + INTERACITON_DELAY > double(Clock::nowMs());
}

void VideoControl::initializeControl()
{
    // With a null or empty source, arrive() and openFullscreen() open nothing.
    if (hasVideo())
        _Source = BL::CacheManager::instance()->getMediaItemURL(videoId(), MEDIA_TYPE_VIDEO);
    qCDebug(lcViewer).noquote() << QStringLiteral("VideoControl::InitializeControl: ") + _Source.value_or(QStringLiteral("null"));
}

void VideoControl::partsAttached()
{
    arrive();
    invalidateSkinState();
}

void VideoControl::arrive()
{
    // A new skin attaches its parts again; the flag keeps that from opening a second stream or
    // connecting the clock twice. release() clears it, so parts attached after an unload start
    // anew.
    if (_Arrived)
        return;
    _Arrived = true;
    // Connected before the source is checked, so the controls time out even without a video.
    _FrameConnection = connect(&Core::Time::FrameClock::instance(), &Core::Time::FrameClock::frame, this,
                               &VideoControl::onFrame);
    if (Util::Lib::StringUtil::IsNullOrEmpty(_Source))
        return;
    if (isFullscreen()) {
        StreamPlatform* platform = StreamPlatform::instance();
        _Stream = platform ? platform->openStream(this) : nullptr;
        if (_Stream) {
            _Stream->setInBufferSeek(true);
            _Stream->setBufferTime(BUFFER_TIME);
            // Made before play() can run, so that the first status and the length aren't lost.
            _Playback = new StreamPlayback(_Stream, isLoop(), this);
            connect(_Playback, &StreamPlayback::playingChanged, this, [this] { invalidateSkinState(); });
            connect(_Playback, &StreamPlayback::failure, this, &VideoControl::showMessage);
        }
        _Stage = platform ? platform->stage() : nullptr;
        if (!_Stage) {
            // A system without planes answers as one whose planes are away.
            onAvailability(false);
            return;
        }
        // Connected before listen(), which reports the current availability at once.
        connect(_Stage, &StageVideo::availability, this, &VideoControl::onAvailability);
        _Stage->listen();
        return;
    }
    if (isAutoplay())
        openFullscreen(isScreensaver() ? QStringLiteral("any") : QStringLiteral("landscape"));
}

void VideoControl::onAvailability(bool available)
{
    if (!available) {
        showMessage(QStringLiteral("Error.StageVideoUnavailable"));
        return;
    }
    if (!_Stage || !_Stream || _Stage->planes().isEmpty())
        return;
    // Availability can be reported more than once; without this cut the same plane would call
    // onRenderState() twice per report.
    if (_Plane)
        disconnect(_Plane, nullptr, this, nullptr);
    _Plane = _Stage->planes().first();
    connect(_Plane, &VideoPlane::renderState, this, &VideoControl::onRenderState);
    _Plane->attachStream(_Stream);
    // In the popup the video always starts at once, whatever autoplay says.
    _Stream->play(*_Source);
}

void VideoControl::onRenderState(const QString& status)
{
    qCDebug(lcViewer).noquote() << QStringLiteral("Render State: ") + status;
    if (!_Plane || !_Stage)
        return;
    // While the video's size is unknown there is no viewport to set; a later render report tries
    // again.
    if (const std::optional<QRectF> viewport = fitViewport(_Stage->stageSize(), _Plane->videoSize()))
        _Plane->setViewport(*viewport);
}

void VideoControl::onFrame()
{
    // The length test is false for NaN too, so nothing is written before the metadata arrives and
    // the division below never has a zero divisor. _Playback is made and dropped together with
    // _Stream, so testing the stream covers both.
    if (_Plane && _Stream && isPlaying() && _Playback->duration() > 0) {
        const double time = _Stream->time();
        const double length = _Playback->duration();
        Core::Components::Skin* s = skin();
        if (auto* position = qobject_cast<QLabel*>(s->part(QStringLiteral("lblPosition"))))
            position->setText(Core::Utils::StringUtil::formatDuration(time));
        if (auto* total = qobject_cast<QLabel*>(s->part(QStringLiteral("lblLength"))))
            total->setText(Core::Utils::StringUtil::formatDuration(length));
        QWidget* frame = s->part(QStringLiteral("grpProgress"));
        QWidget* bar = s->part(QStringLiteral("progress"));
        // A frame 300 wide at 30 of 120 seconds gives a bar of 75. The clamp keeps a time beyond
        // the reported length inside the frame.
        if (frame && bar)
            bar->setFixedWidth(int(std::lround(frame->width() * std::clamp(time / length, 0.0, 1.0))));
    }
    // Going back to NaN makes this happen on one frame only, not on each one after the delay.
    if (!std::isnan(_LastInteraction) && !showControls()) {
        _LastInteraction = std::numeric_limits<double>::quiet_NaN();
        invalidateSkinState();
    }
}

void VideoControl::mousePressEvent(QMouseEvent* event)
{
    _Pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void VideoControl::mouseReleaseEvent(QMouseEvent* event)
{
    const bool wasPressed = _Pressed;
    _Pressed = false;
    event->accept();
    // The left button must go down and come up over the control; dragging out before letting go
    // cancels the click.
    if (_Arrived && wasPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        onClick();
}

void VideoControl::onClick()
{
    // A second tap within the delay hides the controls at once instead of prolonging them.
    if (showControls())
        _LastInteraction = std::numeric_limits<double>::quiet_NaN();
    else
        _LastInteraction = double(Clock::nowMs());
    invalidateSkinState();
}

void VideoControl::openFullscreen(const QString& aspectRatio)
{
    IVideoViewer* viewer = VideoDisplayManager::instance()->viewer();
    // Everything is tested before the viewer is hidden, because only the closing of a popup shows
    // it again.
    if (!viewer || !viewer->popUpOwner() || Util::Lib::StringUtil::IsNullOrEmpty(_Source))
        return;
    viewer->showViewer(false);
    viewer->setAspectRatio(aspectRatio);
    if (_FullscreenVideo)
        _FullscreenVideo->close();
    auto* popup = new Component::FullscreenVideo(content(), isScreensaver());
    _FullscreenVideo = popup;
    // The popup is still emitting closed when this runs, so it is freed later and not deleted on
    // the spot.
    connect(popup, &Component::FullscreenVideo::closed, this, [this, popup] {
        popup->deleteLater();
        onPopupClosed();
    });
    popup->open(viewer->popUpOwner());
}

void VideoControl::onPopupClosed()
{
    IVideoViewer* viewer = VideoDisplayManager::instance()->viewer();
    if (!viewer)
        return;
    // Reverts both changes made by openFullscreen(). The viewer is looked up anew, as it may have
    // gone in the meantime.
    viewer->setAspectRatio(QStringLiteral("any"));
    viewer->showViewer(true);
}

void VideoControl::onPlayPauseClick()
{
    // A press of the button is no tap on the video (the button takes it).
    if (isFullscreen()) {
        // The skin isn't touched here; it follows when the stream reports Paused or Resumed.
        if (_Stream)
            _Stream->togglePause();
        return;
    }
    openFullscreen(QStringLiteral("landscape"));
}

void VideoControl::onCloseFullscreenClick()
{
    Q_EMIT close();
}

void VideoControl::unloadControl()
{
    release();
    invalidateSkinState();
}

void VideoControl::release()
{
    // Forgotten before it is closed, so that whatever the closing sets off finds no popup here.
    if (_FullscreenVideo) {
        Component::FullscreenVideo* popup = _FullscreenVideo;
        _FullscreenVideo = nullptr;
        popup->close();
    }
    if (_FrameConnection)
        disconnect(_FrameConnection);
    _Arrived = false;
    // Forgotten at once, freed once the event at hand is over (a report of
    // the stream may be what unloads).
    if (_Playback) {
        // Cut before the stream is closed, so that a status sent by close() neither invalidates
        // the skin nor opens a message box.
        disconnect(_Playback, nullptr, this, nullptr);
        _Playback->deleteLater();
        _Playback = nullptr;
    }
    if (_Stream) {
        _Stream->close();
        _Stream->deleteLater();
        _Stream = nullptr;
    }
    if (_Plane) {
        disconnect(_Plane, nullptr, this, nullptr);
        _Plane = nullptr;
    }
    if (_Stage) {
        // Cut before listening stops, so no last report arrives. The stage isn't deleted, unlike
        // the stream, which was opened with this control as its owner.
        disconnect(_Stage, nullptr, this, nullptr);
        _Stage->stopListening();
        _Stage = nullptr;
    }
}

QString VideoControl::getCurrentSkinState() const
{
    if (isScreensaver())
        return QStringLiteral("default");
    // The same order as in StreamPlayback::skinState(), with showControls() as the pending tap.
    if (isPlaying())
        return showControls() ? QStringLiteral("playingWithControls") : QStringLiteral("playing");
    return QStringLiteral("pause");
}

QSize VideoControl::sizeHint() const
{
    const int height = Core::Components::ViewerScale::scaled(VideoControlSkin::MIN_HEIGHT);
    // A scaled height of 180 gives 320 x 360: the width fits a 16:9 picture of the single height,
    // while the hint is twice as high.
    return QSize(height * 16 / 9, height * 2);
}

void VideoControl::showMessage(const QString& key)
{
    // Without a box the message is dropped, not queued.
    Component::MessageBox* box = Component::MessageBox::unlessOpen(_MessageBox);
    if (!box)
        return;
    box->show(BL::AppStringTableManager::Instance()->GetString(key));
    box->addOk();
}

} // namespace Vantel::Pagora::Viewer::Controls::iOS

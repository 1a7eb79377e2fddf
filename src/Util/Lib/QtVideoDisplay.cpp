/*
 * Shows a video by keeping the player's latest frame and painting it into the widget. The player's
 * callbacks and the display's own calls meet in updateState(), which derives one state from the
 * failure flag, the source and the player, and signals it on change. A failure sticks until
 * setSource() clears it, and play() is refused meanwhile. Without a player the calls do nothing,
 * except that setting an address leads to a playback error.
 */
#include "QtVideoDisplay.h"

#include "Core/Logging/Categories.h"

#include <QPainter>
#include <QUrl>
#include <algorithm>

namespace Vantel::Pagora::Util::Lib {

QtVideoDisplay::QtVideoDisplay(QWidget* parent)
    : VideoDisplay(parent)
{
    // Sound is decided once, here: the player is made with or without it, depending on the output
    // device present now.
    if (MediaEngine* engine = MediaEngine::instance())
        _Player = engine->createPlayer(engine->hasSoundOutput(), true);
    if (!_Player)
        return;
    MediaPlayerEngine::Listener listener;
    listener.frame = [this](const QImage& frame) {
        // Only the latest frame is kept; update() merely schedules a repaint, so frames arriving
        // faster than paints are skipped.
        _Frame = frame;
        update();
    };
    listener.playbackChanged = [this](MediaPlayerEngine::Playback) { updateState(); };
    listener.statusChanged = [this](MediaPlayerEngine::Status status) { onStatus(status); };
    listener.failed = [this](const QString& text) {
        qCDebug(lcViewer).noquote() << QStringLiteral("QtVideoDisplay: player error: %1").arg(text);
        fail();
    };
    _Player->setListener(std::move(listener));
}

QtVideoDisplay::~QtVideoDisplay() = default;

void QtVideoDisplay::onStatus(MediaPlayerEngine::Status status)
{
    using Status = MediaPlayerEngine::Status;
    if (status == Status::Invalid) {
        qCDebug(lcViewer) << "QtVideoDisplay: invalid media";
        fail();
    }
    if (status == Status::Loaded && autoPlay())
        _Player->play();
    const bool ended = status == Status::EndOfMedia;
    // The seek comes before complete() is signalled, so a slot that starts playback again is not
    // rewound afterwards.
    if (ended && autoRewind() && !loop())
        _Player->setPosition(0);
    // Brings the state up to date before complete(), so that its slots read the state after the
    // end.
    updateState();
    if (ended)
        Q_EMIT complete();
}

void QtVideoDisplay::setSource(const std::optional<QString>& address)
{
    VideoDisplay::setSource(address);
    // Cleared before updateState() below, which would otherwise keep reporting the old error; the
    // old frame goes too, so it is not shown for the new source.
    _Failed = false;
    _Frame = QImage();
    if (!_Player) {
        // No player to show it: a playback error, as a player's own would
        // come, after the call.
        if (address)
            QMetaObject::invokeMethod(this, [this] { fail(); }, Qt::QueuedConnection);
        updateState();
        update();
        return;
    }
    _Player->setLoops(loop() ? MediaPlayerEngine::INFINITE_LOOPS : 1);
    if (!address) {
        _Player->setSource(QUrl());
    } else {
        const QUrl url(*address);
        // An address without a scheme, such as /videos/a.mp4, is taken as a local path.
        _Player->setSource(url.scheme().isEmpty() ? QUrl::fromLocalFile(*address) : url);
    }
    updateState();
    update();
}

void QtVideoDisplay::fail()
{
    // Some backends stay in their playing state after an error; the display
    // does not, so that nobody waits for frames that never come.
    _Failed = true;
    if (_Player && _Player->playback() != MediaPlayerEngine::Playback::Stopped)
        _Player->stop();
    updateState();
}

void QtVideoDisplay::play()
{
    if (!source() || _Failed || !_Player)
        return;
    // Set again here, since loop() may have changed after the source was set.
    _Player->setLoops(loop() ? MediaPlayerEngine::INFINITE_LOOPS : 1);
    _Player->play();
}

void QtVideoDisplay::pause()
{
    if (_Player)
        _Player->pause();
}

void QtVideoDisplay::stop()
{
    if (_Player)
        _Player->stop();
}

void QtVideoDisplay::seek(double seconds)
{
    // 1.5 seconds become 1500 ms. Negative values and NaN go to 0, since std::max returns its
    // first argument when the comparison is false.
    if (_Player)
        _Player->setPosition(qint64(std::max(0.0, seconds) * 1000));
}

bool QtVideoDisplay::playing() const
{
    // The flag is tested as well because a backend may still claim to be playing after an error.
    return !_Failed && _Player && _Player->playback() == MediaPlayerEngine::Playback::Playing;
}

double QtVideoDisplay::currentTime() const
{
    return _Player ? _Player->position() / 1000.0 : 0.0;
}

double QtVideoDisplay::duration() const
{
    return _Player ? _Player->duration() / 1000.0 : 0.0;
}

void QtVideoDisplay::setOpacity(double value)
{
    VideoDisplay::setOpacity(value);
    update();
}

void QtVideoDisplay::updateState()
{
    using Status = MediaPlayerEngine::Status;
    using Playback = MediaPlayerEngine::Playback;
    // The order decides. A failure outranks whatever the player says, and playback outranks the
    // media status, so a player that buffers while playing is Playing. Only the end of the media
    // gives Stopped; loaded media halted earlier falls through to Ready.
    State next = State::Uninitialized;
    if (_Failed)
        next = State::PlaybackError;
    else if (!source() || !_Player || _Player->status() == Status::NoMedia)
        next = State::Uninitialized;
    else if (_Player->playback() == Playback::Playing)
        next = State::Playing;
    else if (_Player->playback() == Playback::Paused)
        next = State::Paused;
    else if (_Player->status() == Status::Loading)
        next = State::Loading;
    else if (_Player->status() == Status::EndOfMedia)
        next = State::Stopped;
    else
        next = State::Ready;
    // One event can lead here several times, for example through fail() and then onStatus(); only
    // a real change is signalled.
    if (next == _State)
        return;
    _State = next;
    Q_EMIT stateChanged(_State);
}

void QtVideoDisplay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Painted even without a frame, so an empty or fully transparent display is black.
    painter.fillRect(rect(), Qt::black);
    if (_Frame.isNull() || opacity() <= 0)
        return;
    // Fitted with black bars; a frame of no size draws nothing.
    const QSize fitted = _Frame.size().scaled(size(), Qt::KeepAspectRatio);
    // A 1600 x 900 frame in an 800 x 600 widget is fitted to 800 x 450 and starts at y = (600 -
    // 450) / 2 = 75.
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    // Applies to the frame alone, so a lower opacity darkens the picture towards the black behind
    // it.
    painter.setOpacity(std::min(1.0, opacity()));
    painter.drawImage(target, _Frame);
}

} // namespace Vantel::Pagora::Util::Lib

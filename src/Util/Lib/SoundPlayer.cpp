/*
 * Loads one sound through a media backend and plays it, with the status text as the state that the
 * handlers consult. Play either starts the load or starts a channel; the progress and completion
 * handlers start playback themselves, provided the status is still "loading". Two connections to
 * the frame clock can run side by side: one samples the playing position, the other watches for a
 * load that has gone silent. Each is held as a connection handle, and an empty handle means that
 * the watcher is off.
 */
#include "SoundPlayer.h"

#include "Core/Logging/Categories.h"
#include "Core/Time/Clock.h"
#include "Core/Time/FrameClock.h"

#include <cmath>

namespace Vantel::Pagora::Util::Lib {

using Core::Time::Clock;
using Core::Time::FrameClock;

namespace {
// Milliseconds of loaded sound after which playback starts while the file is still loading.
constexpr double BUFFER_TIME = 20000;
} // namespace

SoundPlayer::SoundPlayer(const std::optional<QString>& uri, QObject* ui, MediaBackend* backend, QObject* parent)
    : QObject(parent)
    , _URI(uri)
    , _UI(ui)
    , _Backend(backend)
{
}

SoundPlayer::~SoundPlayer()
{
    stopSampling();
    if (_LoadGuard)
        disconnect(_LoadGuard);
    // The channel goes before the sound it plays.
    _Channel.reset();
    _Sound.reset();
}

void SoundPlayer::setStatus(const QString& status)
{
    if (_SoundStatus == status)
        return;
    _SoundStatus = status;
    Q_EMIT statusChanged();
}

QString SoundPlayer::timeText(double ms)
{
    if (!std::isfinite(ms) || ms < 0)
        ms = 0;
    // For 65400 ms the total is 65 whole seconds and 1 whole minute, the remainder is 5, and the
    // padding gives "1:05".
    const double totalSeconds = std::floor(ms / 1000);
    const double minutes = std::floor(ms / 1000 / 60);
    const double seconds = std::fmod(totalSeconds, 60);
    // Whole numbers of any size, without an exponent.
    const QString minutesText = QString::number(minutes, 'f', 0);
    const int s = int(seconds);
    return minutesText + QLatin1Char(':') + (s < 10 ? QStringLiteral("0") : QString()) + QString::number(s);
}

QString SoundPlayer::PositionString() const
{
    return timeText(_SoundPosition);
}

QString SoundPlayer::Length() const
{
    // The negated test also sends NaN to the placeholder.
    if (!(_SoundLength > 0))
        return QStringLiteral("--:-");
    return timeText(_SoundLength);
}

void SoundPlayer::Play(int loops)
{
    _Loops = loops;
    if (_SoundStatus == STATUS_NOT_LOADED) {
        loadSound();
    } else if (_SoundStatus == STATUS_PAUSED || _SoundStatus == STATUS_STOPPED) {
        // Paused or stopped before anything was loaded: load first, as from "notloaded".
        if (!_Sound)
            loadSound();
        else
            playSound(_SoundStatus == STATUS_PAUSED ? _SoundPosition : 0);
    }
}

void SoundPlayer::Pause()
{
    // The status changes first: a load that goes on in the background then finds "paused" instead
    // of "loading", so its progress and completion no longer start playback.
    setStatus(STATUS_PAUSED);
    stopChannel();
    stopSampling();
}

void SoundPlayer::Stop()
{
    setStatus(STATUS_STOPPED);
    stopChannel();
    stopSampling();
    setSoundPosition(0);
}

void SoundPlayer::loadSound()
{
    if (!_URI)
        return;
    setStatus(STATUS_LOADING);
    MediaBackend& backend = _Backend ? *_Backend : MediaBackend::instance();
    _Sound = backend.createSource();
    connect(_Sound.get(), &MediaSource::ioError, this, &SoundPlayer::onIoError);
    connect(_Sound.get(), &MediaSource::progress, this, &SoundPlayer::onProgress);
    connect(_Sound.get(), &MediaSource::complete, this, &SoundPlayer::onComplete);
    // The guard's state is set before load() is called, so that an answer given during that call
    // already finds it in order.
    _LoadOpen = true;
    _LastLoadWord = Clock::nowMs();
    armLoadGuard();
    _Sound->load(*_URI);
}

void SoundPlayer::onProgress()
{
    _LastLoadWord = Clock::nowMs();
    // The status test lets this start playback once per load, since playSound moves the status on
    // to "playing" or "error". Exactly 20000 ms is not yet enough.
    if (_SoundStatus == STATUS_LOADING && _Sound->loadedLength() > BUFFER_TIME)
        playSound(0);
}

void SoundPlayer::onComplete()
{
    _LoadOpen = false;
    if (_LoadGuard)
        disconnect(std::exchange(_LoadGuard, {}));
    setSoundLength(_Sound->loadedLength());
    if (_SoundStatus == STATUS_LOADING)
        playSound(0);
}

void SoundPlayer::onIoError(const QString& text)
{
    // Reached from the backend's error and from the stall check alike. The guard is taken down
    // before anything is told, so a stalled load is reported once and not again on the next frame.
    _LoadOpen = false;
    if (_LoadGuard)
        disconnect(std::exchange(_LoadGuard, {}));
    qCWarning(lcViewer).noquote() << QStringLiteral("SoundPlayer::onIOError: ") + text;
    setStatus(STATUS_ERROR);
    Q_EMIT noPlaybackError();
}

void SoundPlayer::armLoadGuard()
{
    if (_LoadGuard || !_LoadOpen)
        return;
    _LoadGuard = connect(&FrameClock::instance(), &FrameClock::frame, this, &SoundPlayer::checkLoadGuard);
}

void SoundPlayer::checkLoadGuard()
{
    if (!_LoadOpen) {
        disconnect(std::exchange(_LoadGuard, {}));
        return;
    }
    if (double(Clock::nowMs() - _LastLoadWord) >= LOAD_STALL_TIME)
        onIoError(QStringLiteral("the sound did not load within %1 seconds").arg(LOAD_STALL_TIME / 1000));
}

void SoundPlayer::playSound(double start)
{
    _SoundFrameCount = 0;
    stopChannel();
    _Channel = _Sound ? _Sound->play(start, _Loops) : nullptr;
    if (!_Channel) {
        setStatus(STATUS_ERROR);
        Q_EMIT noOutputDevice();
        return;
    }
    connect(_Channel.get(), &MediaChannel::soundComplete, this, &SoundPlayer::onSoundComplete);
    setStatus(STATUS_PLAYING);
    if (_UI && !_FrameConnection)
        _FrameConnection = connect(&FrameClock::instance(), &FrameClock::frame, this, &SoundPlayer::onFrame);
}

void SoundPlayer::onSoundComplete()
{
    // Stop() keeps the channel object and just disconnects it, so the sender of this signal is not
    // destroyed while the signal is being delivered.
    Stop();
}

void SoundPlayer::onFrame()
{
    if (!_UI || !_Channel) {
        stopSampling();
        return;
    }
    const double position = _Channel->position();
    // Counts frames in a row with an unchanged position; one move sets the count back to 0. With
    // STALL_FRAMES at 10, the tenth unmoved frame stops playback.
    if (position == _SoundPosition)
        ++_SoundFrameCount;
    else
        _SoundFrameCount = 0;
    if (_SoundFrameCount >= STALL_FRAMES) {
        Stop();
        return;
    }
    setSoundPosition(position);
}

void SoundPlayer::stopChannel()
{
    if (!_Channel)
        return;
    // Disconnected before stop(), so that a completion told while stopping cannot lead back into
    // Stop().
    disconnect(_Channel.get(), nullptr, this, nullptr);
    _Channel->stop();
}

void SoundPlayer::stopSampling()
{
    if (_FrameConnection)
        disconnect(std::exchange(_FrameConnection, {}));
}

void SoundPlayer::setSoundPosition(double value)
{
    if (value == _SoundPosition || (std::isnan(value) && std::isnan(_SoundPosition)))
        return;
    _SoundPosition = value;
    Q_EMIT positionChanged();
}

void SoundPlayer::setSoundLength(double value)
{
    if (value == _SoundLength || (std::isnan(value) && std::isnan(_SoundLength)))
        return;
    _SoundLength = value;
    Q_EMIT lengthChanged();
}

} // namespace Vantel::Pagora::Util::Lib

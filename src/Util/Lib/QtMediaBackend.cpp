/*
 * Turns the reports of one media player into the signals of a source and lends that player to one
 * channel at a time. The source owns the player, while the caller of play() owns the channel, so
 * either may go first: the source watches the channel through a QPointer and detaches it before
 * the player is reused or destroyed. Player reports arrive through the listener, and two flags
 * keep completion and failure to one signal each. The backend at the end makes the sources and is
 * the default when none is installed.
 */
#include "QtMediaBackend.h"

#include "Core/Logging/Categories.h"

#include <QUrl>
#include <algorithm>
#include <cmath>

namespace Vantel::Pagora::Util::Lib {

using Status = MediaPlayerEngine::Status;

namespace {

// One playback of a QtMediaSource's player. Silenced (detached) when its
// source starts a newer one or goes.
class QtMediaChannel final : public MediaChannel
{
public:
    // The player is borrowed; the source must call detach() before destroying it.
    explicit QtMediaChannel(MediaPlayerEngine* player)
        : _Player(player)
    {
    }

    double position() const override
    {
        if (_Stopped || !_Player)
            return _Position;
        return double(_Player->position());
    }

    void stop() override
    {
        if (_Stopped)
            return;
        // Read before _Stopped is set, because position() then returns the stored value, which
        // would still be the old one.
        _Position = position();
        _Stopped = true;
        if (_Player)
            _Player->pause();
    }

    // The player played to the end.
    void ended()
    {
        // An end reported after stop() or detach() is dropped, so a silenced channel never signals
        // completion.
        if (!_Player || _Stopped)
            return;
        _Position = double(_Player->duration());
        // Set before the signal, so a slot that calls stop() finds nothing left to do.
        _Stopped = true;
        Q_EMIT soundComplete();
    }

    // A newer channel took the player over: keep the position, stay silent.
    void detach()
    {
        // For a channel already stopped this keeps its saved position. Clearing the pointer
        // afterwards means a later call cannot reach the player.
        _Position = position();
        _Stopped = true;
        _Player = nullptr;
    }

private:
    MediaPlayerEngine* _Player;
    double _Position = 0;
    bool _Stopped = false;
};

} // namespace

QtMediaSource::QtMediaSource(bool requireOutputDevice, QObject* parent)
    : MediaSource(parent)
    , _RequireOutputDevice(requireOutputDevice)
{
    if (MediaEngine* engine = MediaEngine::instance())
        _Player = engine->createPlayer(true, false);
    if (!_Player)
        return;
    MediaPlayerEngine::Listener listener;
    listener.statusChanged = [this](Status status) { onMediaStatus(status); };
    listener.bufferProgressChanged = [this] {
        if (!_Complete && !_Failed)
            Q_EMIT progress();
    };
    // The text is dropped here because onError() asks the player for it, which also serves the
    // paths that carry no text.
    listener.failed = [this](const QString&) { onError(); };
    _Player->setListener(std::move(listener));
}

QtMediaSource::~QtMediaSource()
{
    // The cast holds because play() is the only place that sets _Channel. Detaching comes first,
    // while the player can still tell its position.
    if (auto* channel = static_cast<QtMediaChannel*>(_Channel.data()))
        channel->detach();
    if (_Player)
        _Player->stop();
}

bool QtMediaSource::hasOutputDevice()
{
    const MediaEngine* engine = MediaEngine::instance();
    return engine && engine->hasSoundOutput();
}

void QtMediaSource::load(const QString& address)
{
    const QUrl url(address);
    // User info and query are left out of the log, as they can carry credentials.
    qCDebug(lcViewer).noquote() << QStringLiteral("QtMediaSource::load: ") + url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery);
    if (!_Player) {
        // As a player's own failure would come: after the call.
        QMetaObject::invokeMethod(this, [this] { onError(); }, Qt::QueuedConnection);
        return;
    }
    _Player->setSource(url);
}

double QtMediaSource::loadedLength() const
{
    if (!_Player)
        return 0;
    const double duration = double(std::max<qint64>(0, _Player->duration()));
    if (_Complete)
        return duration;
    // With a duration of 20000 ms and a progress of 0.25, 5000 ms count as loaded.
    const double progress = std::clamp(double(_Player->bufferProgress()), 0.0, 1.0);
    return duration * progress;
}

void QtMediaSource::onMediaStatus(Status status)
{
    switch (status) {
    case Status::Loading:
    case Status::Stalled:
    case Status::Buffering:
        if (!_Complete && !_Failed)
            Q_EMIT progress();
        break;
    case Status::Loaded:
    case Status::Buffered:
        // A player may report Loaded and then Buffered; the flag lets only the first one signal
        // completion.
        if (!_Complete && !_Failed) {
            _Complete = true;
            Q_EMIT complete();
        }
        break;
    case Status::EndOfMedia:
        // Null when the caller has already destroyed the channel; the end then goes unreported.
        if (auto* channel = static_cast<QtMediaChannel*>(_Channel.data()))
            channel->ended();
        break;
    case Status::Invalid:
        onError();
        break;
    case Status::NoMedia:
        break;
    }
}

void QtMediaSource::onError()
{
    // One report per source: the player may tell the same failure twice
    // (an error, then the invalid media status).
    if (_Failed)
        return;
    // Set before the signal, so a failure reported from within a slot is not told again.
    _Failed = true;
    const QString said = _Player ? _Player->errorString() : QString();
    const QString text = said.isEmpty() ? QStringLiteral("The media could not be loaded.") : said;
    Q_EMIT ioError(text);
}

std::unique_ptr<MediaChannel> QtMediaSource::play(double startMs, int loops)
{
    if (!_Player || (_RequireOutputDevice && !hasOutputDevice()))
        return nullptr;
    // Must come before the seek below, or the old channel would save the new start as its own
    // position.
    if (auto* previous = static_cast<QtMediaChannel*>(_Channel.data()))
        previous->detach();
    auto channel = std::make_unique<QtMediaChannel>(_Player.get());
    _Channel = channel.get();
    _Player->setLoops(std::max(1, loops));
    // NaN, infinite and negative starts become 0, and the cap of 1e12 ms keeps the cast to qint64
    // in range.
    const double start = std::isfinite(startMs) && startMs > 0 ? startMs : 0.0;
    _Player->setPosition(qint64(std::min(start, 1e12)));
    _Player->play();
    return channel;
}

std::unique_ptr<MediaSource> QtMediaBackend::createSource()
{
    return std::make_unique<QtMediaSource>(_RequireOutputDevice);
}

namespace {
MediaBackend* g_installed = nullptr;
}

MediaBackend& MediaBackend::instance()
{
    // Tested on each call, so install() takes effect for the next source made; the default is
    // built only once it is needed.
    if (g_installed)
        return *g_installed;
    static QtMediaBackend backend;
    return backend;
}

void MediaBackend::install(MediaBackend* backend)
{
    g_installed = backend;
}

} // namespace Vantel::Pagora::Util::Lib

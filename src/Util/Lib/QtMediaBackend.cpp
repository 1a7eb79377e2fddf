#include "QtMediaBackend.h"

#include "Core/Logging/Categories.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>
#include <algorithm>
#include <cmath>

namespace Vantel::Pagora::Util::Lib {

namespace {

// One playback of a QtMediaSource's player. Silenced (detached) when its
// source starts a newer one or goes.
class QtMediaChannel final : public MediaChannel
{
public:
    explicit QtMediaChannel(QMediaPlayer* player)
        : _Player(player)
    {
        connect(player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
            if (status == QMediaPlayer::EndOfMedia && _Player && !_Stopped) {
                _Position = double(_Player->duration());
                _Stopped = true;
                Q_EMIT soundComplete();
            }
        });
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
        _Position = position();
        _Stopped = true;
        if (_Player)
            _Player->pause();
    }

    // A newer channel took the player over: keep the position, stay silent.
    void detach()
    {
        _Position = position();
        _Stopped = true;
        _Player = nullptr;
    }

private:
    QPointer<QMediaPlayer> _Player;
    double _Position = 0;
    bool _Stopped = false;
};

} // namespace

QtMediaSource::QtMediaSource(bool requireOutputDevice, QObject* parent)
    : MediaSource(parent)
    , _Player(new QMediaPlayer(this))
    , _Output(new QAudioOutput(this))
    , _RequireOutputDevice(requireOutputDevice)
{
    _Player->setAudioOutput(_Output);
    connect(_Player, &QMediaPlayer::mediaStatusChanged, this, &QtMediaSource::onMediaStatus);
    connect(_Player, &QMediaPlayer::bufferProgressChanged, this, [this] {
        if (!_Complete && !_Failed)
            Q_EMIT progress();
    });
    connect(_Player, &QMediaPlayer::errorOccurred, this, &QtMediaSource::onError);
}

QtMediaSource::~QtMediaSource()
{
    if (auto* channel = static_cast<QtMediaChannel*>(_Channel.data()))
        channel->detach();
    _Player->stop();
}

bool QtMediaSource::hasOutputDevice()
{
    return !QMediaDevices::defaultAudioOutput().isNull();
}

void QtMediaSource::load(const QString& address)
{
    const QUrl url(address);
    qCDebug(lcViewer).noquote() << QStringLiteral("QtMediaSource::load: ") + url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery);
    _Player->setSource(url);
}

double QtMediaSource::loadedLength() const
{
    const double duration = double(std::max<qint64>(0, _Player->duration()));
    if (_Complete)
        return duration;
    const double progress = std::clamp(double(_Player->bufferProgress()), 0.0, 1.0);
    return duration * progress;
}

void QtMediaSource::onMediaStatus()
{
    switch (_Player->mediaStatus()) {
    case QMediaPlayer::LoadingMedia:
    case QMediaPlayer::StalledMedia:
    case QMediaPlayer::BufferingMedia:
        if (!_Complete && !_Failed)
            Q_EMIT progress();
        break;
    case QMediaPlayer::LoadedMedia:
    case QMediaPlayer::BufferedMedia:
        if (!_Complete && !_Failed) {
            _Complete = true;
            Q_EMIT complete();
        }
        break;
    case QMediaPlayer::InvalidMedia:
        onError();
        break;
    default:
        break;
    }
}

void QtMediaSource::onError()
{
    // One report per source: the player may tell the same failure twice
    // (an error, then the invalid media status).
    if (_Failed)
        return;
    _Failed = true;
    const QString text = _Player->errorString().isEmpty() ? QStringLiteral("The media could not be loaded.")
                                                          : _Player->errorString();
    Q_EMIT ioError(text);
}

std::unique_ptr<MediaChannel> QtMediaSource::play(double startMs, int loops)
{
    if (_RequireOutputDevice && !hasOutputDevice())
        return nullptr;
    if (auto* previous = static_cast<QtMediaChannel*>(_Channel.data()))
        previous->detach();
    auto channel = std::make_unique<QtMediaChannel>(_Player);
    _Channel = channel.get();
    _Player->setLoops(std::max(1, loops));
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

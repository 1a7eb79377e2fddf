// The media players on Qt Multimedia, built as the module pagora_multimedia
// that the app loads when it makes its first player (see MediaEngine.h).

#include "Util/Lib/MediaEngine.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QVideoFrame>
#include <QVideoSink>

namespace {

using Vantel::Pagora::Util::Lib::MediaEngine;
using Vantel::Pagora::Util::Lib::MediaPlayerEngine;

// The switch has no default, so a compiler that warns about unhandled enumerators will point at a
// status added to Qt later. A value outside the list falls through to NoMedia.
MediaPlayerEngine::Status statusOf(QMediaPlayer::MediaStatus status)
{
    using Status = MediaPlayerEngine::Status;
    switch (status) {
    case QMediaPlayer::NoMedia: return Status::NoMedia;
    case QMediaPlayer::LoadingMedia: return Status::Loading;
    case QMediaPlayer::LoadedMedia: return Status::Loaded;
    case QMediaPlayer::StalledMedia: return Status::Stalled;
    case QMediaPlayer::BufferingMedia: return Status::Buffering;
    case QMediaPlayer::BufferedMedia: return Status::Buffered;
    case QMediaPlayer::EndOfMedia: return Status::EndOfMedia;
    case QMediaPlayer::InvalidMedia: return Status::Invalid;
    }
    return Status::NoMedia;
}

MediaPlayerEngine::Playback playbackOf(QMediaPlayer::PlaybackState state)
{
    switch (state) {
    case QMediaPlayer::PlayingState: return MediaPlayerEngine::Playback::Playing;
    case QMediaPlayer::PausedState: return MediaPlayerEngine::Playback::Paused;
    // Stopped leaves the switch for the shared return, so a value outside these three states also
    // counts as stopped.
    case QMediaPlayer::StoppedState: break;
    }
    return MediaPlayerEngine::Playback::Stopped;
}

// Owns one QMediaPlayer and turns its signals into calls on the listener. The handlers read
// _Listener each time a signal arrives, so a listener may be set or replaced after construction,
// and a callback left unset is skipped.
class QtMediaPlayerEngine final : public MediaPlayerEngine
{
public:
    QtMediaPlayerEngine(bool sound, bool video)
        : _Player(new QMediaPlayer)
    {
        if (sound) {
            // The output and the sink are children of the player, so deleting the player deletes
            // them too. Without sound no output is attached and the player stays silent.
            _Output = new QAudioOutput(_Player);
            _Player->setAudioOutput(_Output);
        }
        if (video) {
            _Sink = new QVideoSink(_Player);
            _Player->setVideoSink(_Sink);
            // The image is made only when a frame callback is set, because converting each frame
            // costs time.
            QObject::connect(_Sink, &QVideoSink::videoFrameChanged, _Player, [this](const QVideoFrame& frame) {
                if (_Listener.frame)
                    _Listener.frame(frame.toImage());
            });
        }
        QObject::connect(_Player, &QMediaPlayer::mediaStatusChanged, _Player, [this](QMediaPlayer::MediaStatus status) {
            if (_Listener.statusChanged)
                _Listener.statusChanged(statusOf(status));
        });
        QObject::connect(_Player, &QMediaPlayer::bufferProgressChanged, _Player, [this] {
            if (_Listener.bufferProgressChanged)
                _Listener.bufferProgressChanged();
        });
        QObject::connect(_Player, &QMediaPlayer::playbackStateChanged, _Player, [this](QMediaPlayer::PlaybackState state) {
            if (_Listener.playbackChanged)
                _Listener.playbackChanged(playbackOf(state));
        });
        QObject::connect(_Player, &QMediaPlayer::errorOccurred, _Player, [this](QMediaPlayer::Error error, const QString& text) {
            if (error != QMediaPlayer::NoError && _Listener.failed)
                _Listener.failed(text);
        });
    }

    ~QtMediaPlayerEngine() override
    {
        // The player still reports while it goes (the stop, a last frame);
        // nobody listens by then.
        _Listener = {};
        _Player->stop();
        // Deleted in the destructor's body, while _Listener still exists: the handlers capture
        // this and can run until the player is gone.
        delete _Player;
    }

    void setListener(Listener listener) override { _Listener = std::move(listener); }
    void setSource(const QUrl& address) override { _Player->setSource(address); }
    // Any negative count means endless play: -5 becomes Infinite, while 3 is passed on as it is.
    void setLoops(int loops) override { _Player->setLoops(loops < 0 ? int(QMediaPlayer::Infinite) : loops); }
    void play() override { _Player->play(); }
    void pause() override { _Player->pause(); }
    void stop() override { _Player->stop(); }
    void setPosition(qint64 ms) override { _Player->setPosition(ms); }
    qint64 position() const override { return _Player->position(); }
    qint64 duration() const override { return _Player->duration(); }
    float bufferProgress() const override { return _Player->bufferProgress(); }
    Status status() const override { return statusOf(_Player->mediaStatus()); }
    Playback playback() const override { return playbackOf(_Player->playbackState()); }
    QString errorString() const override { return _Player->errorString(); }

private:
    // Has no QObject parent, so the destructor must delete it.
    QMediaPlayer* _Player;
    QAudioOutput* _Output = nullptr;
    QVideoSink* _Sink = nullptr;
    Listener _Listener;
};

class QtMediaEngine final : public MediaEngine
{
public:
    // The caller owns the new player; the engine keeps no record of it.
    std::unique_ptr<MediaPlayerEngine> createPlayer(bool sound, bool video) override
    {
        return std::make_unique<QtMediaPlayerEngine>(sound, video);
    }

    // The default device is looked up at each call, so the answer follows devices that come and
    // go.
    bool hasSoundOutput() const override { return !QMediaDevices::defaultAudioOutput().isNull(); }
};

} // namespace

// C linkage keeps the exported name unmangled, so the module's loader can find it by this exact
// text.
extern "C" Q_DECL_EXPORT MediaEngine* pagora_media_engine()
{
    // Made on the first call and shared by later ones. The caller must not delete it, and the
    // module has to stay loaded while the engine or a player from it is in use, since their code
    // lives there.
    static QtMediaEngine engine;
    return &engine;
}

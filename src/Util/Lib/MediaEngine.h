#pragma once

#include <QImage>
#include <QString>
#include <QUrl>
#include <QtGlobal>
#include <functional>
#include <memory>

namespace Vantel::Pagora::Util::Lib {

// One media player of Qt Multimedia: the player, its sound output and, for
// video, the frames as pictures. Qt Multimedia brings a dozen libraries of
// its own (the sound server's client, the codecs), which every start used
// to load and relocate; the players live in a module of their own,
// pagora_multimedia, loaded when the first one is made (see MediaEngine).
//
// Only inline and pure virtual members: the app and the module each have
// their own copy of this class's code and share no symbols.
class MediaPlayerEngine
{
public:
    // As Qt Multimedia's media status.
    enum class Status { NoMedia, Loading, Loaded, Stalled, Buffering, Buffered, EndOfMedia, Invalid };
    enum class Playback { Stopped, Playing, Paused };
    // Loops for setLoops(): play again and again.
    static constexpr int INFINITE_LOOPS = -1;

    // Called on the GUI thread, never after the engine went.
    struct Listener
    {
        std::function<void(Status)> statusChanged;
        std::function<void()> bufferProgressChanged;
        std::function<void(Playback)> playbackChanged;
        // A failure with the player's text (may be empty).
        std::function<void(const QString&)> failed;
        // A new video frame (players made for video only).
        std::function<void(const QImage&)> frame;
    };

    virtual ~MediaPlayerEngine() = default;

    virtual void setListener(Listener listener) = 0;
    // An empty address unloads.
    virtual void setSource(const QUrl& address) = 0;
    virtual void setLoops(int loops) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual void setPosition(qint64 ms) = 0;
    virtual qint64 position() const = 0;
    virtual qint64 duration() const = 0;
    // 0 to 1.
    virtual float bufferProgress() const = 0;
    virtual Status status() const = 0;
    virtual Playback playback() const = 0;
    virtual QString errorString() const = 0;
};

// Makes the players.
class MediaEngine
{
public:
    virtual ~MediaEngine() = default;

    // A new player; with `sound` it plays to the default sound output, with
    // `video` its frames come to the listener.
    virtual std::unique_ptr<MediaPlayerEngine> createPlayer(bool sound, bool video) = 0;
    // Whether the system offers a sound output device now.
    virtual bool hasSoundOutput() const = 0;

    // The engine of the module, loaded on first use; null (with one warning
    // per run) when it cannot be loaded: sounds and videos then fail to load.
    static MediaEngine* instance();
};

// The module's one entry point.
using GetMediaEngine = MediaEngine* (*)();
inline constexpr char MEDIA_ENGINE_ENTRY[] = "pagora_media_engine";

} // namespace Vantel::Pagora::Util::Lib

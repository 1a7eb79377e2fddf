#pragma once

#include "MediaEngine.h"
#include "MediaSource.h"

#include <QPointer>

namespace Vantel::Pagora::Util::Lib {

// The media seam on Qt Multimedia: each source is one player of the media
// engine (a QMediaPlayer with its QAudioOutput, in the module
// pagora_multimedia; a source whose player cannot be made fails its load).
// Qt picks the backend (GStreamer on this platform, with the
// Debian plugin packages for the common formats; FFmpeg where chosen).
//
// Loading maps the player's media status: LoadingMedia and buffer progress
// are progress() (loaded length = duration × buffer progress), LoadedMedia
// and BufferedMedia are complete() (a local file is then whole; for a stream
// Qt's own buffering takes over), InvalidMedia and every player error are
// ioError(). A load that never gets an answer from the backend (a missing
// plugin, a stalled stream) is bounded by the caller (SoundPlayer).
//
// play() gives no channel while the system has no audio output device
// (QMediaDevices lists none): there is nothing to hear, and some backends
// fail hard when asked to play without one. Otherwise the player seeks,
// plays, and its position is the channel's; EndOfMedia ends the channel.
// A channel's stop() pauses the player, which keeps what it loaded.
class QtMediaSource : public MediaSource
{
    Q_OBJECT
public:
    // requireOutputDevice false plays even without an output device (the
    // sound goes nowhere); for tests of the real backend on machines without
    // one.
    explicit QtMediaSource(bool requireOutputDevice = true, QObject* parent = nullptr);
    ~QtMediaSource() override;

    void load(const QString& address) override;
    double loadedLength() const override;
    std::unique_ptr<MediaChannel> play(double startMs, int loops) override;

    // Whether the system offers an audio output device now.
    static bool hasOutputDevice();

private:
    void onMediaStatus(MediaPlayerEngine::Status status);
    void onError();

    std::unique_ptr<MediaPlayerEngine> _Player;
    bool _RequireOutputDevice;
    bool _Complete = false;
    bool _Failed = false;
    // The channel that plays now; an older one is silenced by a new play().
    QPointer<MediaChannel> _Channel;
};

class QtMediaBackend final : public MediaBackend
{
public:
    explicit QtMediaBackend(bool requireOutputDevice = true) : _RequireOutputDevice(requireOutputDevice) {}
    std::unique_ptr<MediaSource> createSource() override;

private:
    bool _RequireOutputDevice;
};

} // namespace Vantel::Pagora::Util::Lib

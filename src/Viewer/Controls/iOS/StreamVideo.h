#pragma once

#include <QList>
#include <QObject>
#include <QRectF>
#include <QSize>
#include <QString>
#include <optional>

namespace Vantel::Pagora::Viewer::Controls::iOS {

// The seam of the video control of the one mobile system whose videos play
// as a network stream on a hardware video plane beneath the app's drawing:
// the stream (VideoStream), the plane (VideoPlane), the stage's reports of
// the planes (StageVideo) and the platform that makes them
// (StreamPlatform). The desktop has no such plane and installs no platform;
// the tests install fakes.

// The status reports of a stream, as the control tells them apart.
enum class StreamStatus { Started, Resumed, Stopped, Paused, NotFound, Failed, Other };

// A network stream on the hardware plane.
class VideoStream : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // Seconds buffered ahead, and seeking inside the buffer.
    double bufferTime() const { return _BufferTime; }
    virtual void setBufferTime(double seconds) { _BufferTime = seconds; }
    bool inBufferSeek() const { return _InBufferSeek; }
    virtual void setInBufferSeek(bool value) { _InBufferSeek = value; }
    virtual void play(const QString& address) = 0;
    virtual void togglePause() = 0;
    virtual void seek(double seconds) = 0;
    virtual void close() = 0;
    virtual double time() const = 0;

Q_SIGNALS:
    void status(Vantel::Pagora::Viewer::Controls::iOS::StreamStatus status);
    // The stream's metadata: the length in seconds.
    void metadata(double duration);

private:
    double _BufferTime = 0.1;
    bool _InBufferSeek = false;
};

// A hardware video plane of the stage: shows the stream attached to it in
// a viewport of stage pixels; renderState() comes when the picture's
// rendering changes (its size became known, for one).
class VideoPlane : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void attachStream(VideoStream* stream) = 0;
    // The video's size in pixels; empty while unknown.
    virtual QSize videoSize() const = 0;
    virtual QRectF viewport() const = 0;
    virtual void setViewport(const QRectF& rect) = 0;

Q_SIGNALS:
    void renderState(const QString& status);
};

// The stage's side of the planes: its size in pixels, its planes, and its
// reports of whether planes are available. listen() starts the reports and
// the current availability is reported at once; stopListening() ends them.
class StageVideo : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual QSize stageSize() const = 0;
    virtual QList<VideoPlane*> planes() const = 0;
    virtual void listen() = 0;
    virtual void stopListening() = 0;

Q_SIGNALS:
    void availability(bool available);
};

// What the system offers the control: a stream on a network connection
// opened without a server (for a file or an address played directly), and
// the stage. None is installed on the desktop.
class StreamPlatform
{
public:
    virtual ~StreamPlatform() = default;
    // A new stream owned by `parent`; null when the system has none.
    virtual VideoStream* openStream(QObject* parent) = 0;
    // The stage's planes; null when the system has none.
    virtual StageVideo* stage() = 0;

    // The platform in force (not owned); null when none is installed.
    static StreamPlatform* instance();
    static void install(StreamPlatform* platform);
};

// The rectangle of the plane that shows the whole picture as large as the
// stage allows, centred, in stage pixels: scale = the smaller of the two
// ratios, the size keeps its fractions, and each offset is the whole-number
// part of the free space halved downwards (the odd pixel goes right or
// down). A video or stage of no size gives none (the viewport stays).
std::optional<QRectF> fitViewport(const QSize& stage, const QSize& video);

// The playback state of one stream, driven by its status reports: playing
// or not, the length from the metadata, and the one failure message to
// show. With loop, the end seeks to 0 and playback counts as going on.
class StreamPlayback : public QObject
{
    Q_OBJECT
public:
    StreamPlayback(VideoStream* stream, bool loop, QObject* parent = nullptr);

    bool isPlaying() const { return _Playing; }
    // The length in seconds; NaN until the metadata gives it.
    double duration() const { return _Duration; }
    VideoStream* stream() const { return _Stream; }

    // What the skin shows: "default" on the screensaver page, then
    // "playingWithControls" / "playing" while playing (with or without a
    // pending tap), "pause" otherwise.
    QString skinState(bool isScreensaver, bool tapPending) const;

Q_SIGNALS:
    void playingChanged();
    // The string table key of a failure to show in a message box.
    void failure(const QString& key);

private:
    void onStatus(StreamStatus status);
    void setPlaying(bool value);

    VideoStream* _Stream;
    bool _Loop;
    bool _Playing = false;
    double _Duration;
};

} // namespace Vantel::Pagora::Viewer::Controls::iOS

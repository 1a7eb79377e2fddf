#pragma once

#include <QObject>
#include <QString>
#include <memory>

namespace Vantel::Pagora::Util::Lib {

// The media seam: what the players of the app need of the platform's media
// playback, small enough to be faked in tests. The app's backend is Qt
// Multimedia (QtMediaBackend); the tests install a fake one whose loading,
// clock and output device they drive by hand.
//
// A MediaSource is one media file given by its address. It loads
// progressively: progress() while data arrives (loadedLength() is the
// playable length of what has arrived so far), complete() once the whole
// file is there (loadedLength() is then the full length), ioError() when it
// cannot be loaded. Each signal may come several times; completion and the
// error are the last word of a load, but a backend may still report an error
// after completion (a file that turns out not to decode).
//
// play() starts playback at a position and gives a MediaChannel, or nothing
// when no output channel can be opened (no output device). A source plays on
// one channel at a time: a new play() silences the channel before it, whose
// position then stays and which never reports an end.
//
// All calls and signals are on the GUI thread.
class MediaChannel : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // The playback position in milliseconds.
    virtual double position() const = 0;
    // Stops playback; the channel stays silent. A second call does nothing.
    virtual void stop() = 0;

Q_SIGNALS:
    // The media has played to its end (the last of its loops).
    void soundComplete();
};

class MediaSource : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Starts loading the address (a file:// address or a http(s) address).
    // Called once.
    virtual void load(const QString& address) = 0;
    // Milliseconds of playable media loaded so far; 0 before anything is known.
    virtual double loadedLength() const = 0;
    // Plays from startMs, `loops` times in all (once for 0 or 1).
    // Null when no output channel could be opened.
    virtual std::unique_ptr<MediaChannel> play(double startMs, int loops) = 0;

Q_SIGNALS:
    void progress();
    void complete();
    void ioError(const QString& text);
};

// Makes the sources. The one in force is the app's Qt Multimedia backend
// unless a test installed another.
class MediaBackend
{
public:
    virtual ~MediaBackend() = default;

    virtual std::unique_ptr<MediaSource> createSource() = 0;

    // The backend in force; the Qt Multimedia backend is made on first use.
    static MediaBackend& instance();
    // Installs a backend (not owned); nullptr goes back to the default.
    static void install(MediaBackend* backend);
};

} // namespace Vantel::Pagora::Util::Lib

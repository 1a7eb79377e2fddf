#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

namespace Vantel::Pagora::Util::Lib {

// The video seam: a display widget with its media player, as much as the
// video controls need of the platform, small enough to be faked in tests.
// The app's display is QtVideoDisplay (Qt Multimedia, drawing inside the
// widget); tests install a maker of fake displays whose state, clock and end
// they drive by hand.
//
// Times are in seconds. The switches (automatic play, automatic rewind,
// loop), the opacity and the buffer time are plain values kept here; a
// display applies them when its source is set and when it plays. frame()
// comes once per frame of the app's frame clock while the display exists;
// clicked() when the user presses and releases on the display.
//
// All calls and signals are on the GUI thread.
class VideoDisplay : public QWidget
{
    Q_OBJECT
public:
    // The media player's state, in the order a video goes through them.
    enum class State { Uninitialized, Loading, Ready, Playing, Paused, Stopped, PlaybackError };
    Q_ENUM(State)

    explicit VideoDisplay(QWidget* parent = nullptr);
    ~VideoDisplay() override;

    // The address played; none clears the display.
    virtual std::optional<QString> source() const { return _Source; }
    virtual void setSource(const std::optional<QString>& address);

    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual void seek(double seconds) = 0;
    virtual bool playing() const = 0;
    virtual double currentTime() const = 0;
    // The length of the video; 0 while unknown.
    virtual double duration() const = 0;
    virtual State state() const = 0;
    // The natural size of the picture; empty while unknown.
    virtual QSize videoSize() const { return QSize(); }

    bool autoPlay() const { return _AutoPlay; }
    void setAutoPlay(bool value) { _AutoPlay = value; }
    bool autoRewind() const { return _AutoRewind; }
    void setAutoRewind(bool value) { _AutoRewind = value; }
    bool loop() const { return _Loop; }
    void setLoop(bool value) { _Loop = value; }
    double opacity() const { return _Opacity; }
    virtual void setOpacity(double value) { _Opacity = value; }
    // Seconds of media the player buffers ahead.
    double bufferTime() const { return _BufferTime; }
    void setBufferTime(double seconds) { _BufferTime = seconds; }

    // The media framework's use of the hardware video plane. The desktop has
    // none; the switch is kept so that the controls can turn it off as they
    // do everywhere.
    static bool useHardwarePlane();
    static void setUseHardwarePlane(bool value);

    // Makes a display with the maker in force: the Qt Multimedia display
    // unless a test installed another.
    using Maker = std::function<VideoDisplay*()>;
    static VideoDisplay* create();
    // Installs a maker; an empty one goes back to the default.
    static void installMaker(Maker maker);

Q_SIGNALS:
    void stateChanged(Vantel::Pagora::Util::Lib::VideoDisplay::State state);
    // Playback reached the end of the media.
    void complete();
    void clicked();
    void frame();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::optional<QString> _Source;
    bool _AutoPlay = false;
    bool _AutoRewind = true;
    bool _Loop = false;
    double _Opacity = 1;
    double _BufferTime = 0.1;
    bool _Pressed = false;
};

} // namespace Vantel::Pagora::Util::Lib

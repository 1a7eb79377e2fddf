#pragma once

#include "MediaEngine.h"
#include "VideoDisplay.h"

#include <QImage>
#include <memory>

namespace Vantel::Pagora::Util::Lib {

// The video seam on Qt Multimedia: one player of the media engine (a
// QMediaPlayer whose frames arrive in a QVideoSink, in the module
// pagora_multimedia; without it every source is a playback error), its
// frames drawn by this widget, fitted into it with black bars
// (so the picture draws inside the page, never on a hardware plane, and the
// opacity is this widget's own). The sound goes to a QAudioOutput only while
// the system lists an output device (see QtMediaSource).
//
// The state maps the player's: no source or no media is Uninitialized,
// loading is Loading, loaded and not started is Ready, then Playing, Paused
// and Stopped; InvalidMedia and every player error are PlaybackError, which
// stops the player; play() does nothing then until a new source is set.
// Automatic play starts once the media has loaded; automatic rewind seeks
// back to 0 at the end; the loop plays the media again and again.
class QtVideoDisplay final : public VideoDisplay
{
    Q_OBJECT
public:
    explicit QtVideoDisplay(QWidget* parent = nullptr);
    ~QtVideoDisplay() override;

    void setSource(const std::optional<QString>& address) override;
    void play() override;
    void pause() override;
    void stop() override;
    void seek(double seconds) override;
    bool playing() const override;
    double currentTime() const override;
    double duration() const override;
    State state() const override { return _State; }
    QSize videoSize() const override { return _Frame.size(); }
    void setOpacity(double value) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void updateState();
    void fail();
    void onStatus(MediaPlayerEngine::Status status);

    std::unique_ptr<MediaPlayerEngine> _Player;
    QImage _Frame;
    State _State = State::Uninitialized;
    bool _Failed = false;
};

} // namespace Vantel::Pagora::Util::Lib

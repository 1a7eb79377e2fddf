#pragma once

#include "Control.h"
#include "Util/Lib/VideoDisplay.h"
#include "Viewer/Component/MessageBox.h"
#include "Viewer/Interface/IVideoControl.h"

#include <QPointer>
#include <memory>
#include <optional>

namespace Vantel::Core::Components {
class OneShotTimer;
}

namespace Vantel::Pagora::Viewer::Controls {

// The control of the content element `Video` (attributes `id`, the media
// item id; `autoplay`, `delay` in milliseconds and `loop`; a flag counts only
// when it is exactly "true"; without `autoplay` the control starts by itself
// only when it is full-screen).
//
// On a page the control is a black box with a play button: a press hides the
// pages, asks for landscape and opens the full-screen popup
// (VideoDisplayManager::showFullscreen), whose own full-screen control plays
// the video. Only on the screensaver page does a control play in place (and
// a pause there starts it again). Every control plays through the manager's
// one shared display, which addVideoDisplay() moves into the skin's part
// "grpVideo"; a control that is not full-screen leaves it alone while the
// popup is open. Without a viewer a control makes a display of its own.
//
// The display is set up afresh only when its source changes (opacity 0, no
// loop, no automatic rewind or play; an automatic start after `delay` ms on
// a one-shot timer that unloading withdraws). The picture shows with the
// first frame of playback (opacity 1 once the time is above 0). At each
// frame the labels show the position and length (StringUtil::formatDuration)
// and the bar "progress" its share of "grpProgress". A tap on the display
// shows the control bar for INTERACITON_DELAY ms, a second tap hides it at
// once. A playback error shows one message box
// ("Error_Video_NotFoundOrNoPlayback") and the page stays usable.
class VideoControl : public Control, public Interface::IVideoControl
{
    Q_OBJECT
    Q_PROPERTY(bool isFullscreen READ isFullscreen WRITE setIsFullscreen NOTIFY isFullscreenChanged)
    Q_PROPERTY(double videoId READ videoId NOTIFY contentChanged)
    Q_PROPERTY(bool hasVideo READ hasVideo NOTIFY contentChanged)
    Q_PROPERTY(bool isAutoplay READ isAutoplay NOTIFY contentChanged)
    Q_PROPERTY(double delay READ delay NOTIFY contentChanged)
    Q_PROPERTY(bool isLoop READ isLoop NOTIFY contentChanged)
public:
    using Content = Control::Content;
    using VideoDisplay = Util::Lib::VideoDisplay;

    // The media type of a video.
    static constexpr double MEDIA_TYPE_VIDEO = 9;
    // How long the control bar shows after a tap, in milliseconds.
    static constexpr double INTERACITON_DELAY = 5000;

    explicit VideoControl(QWidget* parent = nullptr);
    ~VideoControl() override;

    // IVideoControl
    QWidget* widget() override { return this; }
    bool isFullscreen() const override { return _IsFullscreen; }
    void setIsFullscreen(bool value) override;
    bool isScreensaver() const override { return Control::isScreensaver(); }
    void setIsScreensaver(bool value) override { Control::setIsScreensaver(value); }
    Content* content() const override { return Control::content(); }
    void setContent(Content* content) override { Control::setContent(content); }
    void initializeControl() override;
    void unloadControl() override;

    const std::optional<QString>& source() const { return _Source; }
    void setSource(const std::optional<QString>& value) { _Source = value; }

    double videoId() const;
    bool hasVideo() const;
    bool isAutoplay() const;
    double delay() const;
    bool isLoop() const;
    bool isVideoDisplayInitialized() const;
    // The display in use; null when none.
    VideoDisplay* videoDisplay() const { return _VideoDisplay; }
    // The message box on show; null when none is open.
    Component::MessageBox* messageBox() const { return _MessageBox; }
    // Whether an automatic start is waiting for its delay.
    bool isStartPending() const;

    Q_INVOKABLE void onPlayPauseClick();
    Q_INVOKABLE void onCloseFullscreenClick();

    QString getCurrentSkinState() const override;
    QSize sizeHint() const override;

Q_SIGNALS:
    void isFullscreenChanged();
    // The close button was pressed (the popup closes).
    void close();

protected:
    Core::Components::Skin* createDefaultSkin() override;
    void partsAttached() override;
    // A tap is pending and less than INTERACITON_DELAY ms old.
    bool showControls() const;

    void addVideoDisplay();
    void stopVideoDisplay();
    void removeVideoDisplay(bool stop);

private:
    QString attribute(const QString& name) const;
    void onFrame();
    void onClick();
    void onStateChange(VideoDisplay::State state);
    void onVideoComplete();
    void showMessageBox(const QString& message);

    bool _IsFullscreen = false;
    std::optional<QString> _Source;
    double _LastInteraction = std::numeric_limits<double>::quiet_NaN();
    QPointer<VideoDisplay> _VideoDisplay;
    // A display of the control's own, made only when there is no viewer.
    QPointer<VideoDisplay> _OwnDisplay;
    QPointer<Core::Components::OneShotTimer> _StartTimer;
    QPointer<Component::MessageBox> _MessageBox;
    QList<QMetaObject::Connection> _DisplayConnections;
};

} // namespace Vantel::Pagora::Viewer::Controls

#pragma once

#include "StreamVideo.h"
#include "Viewer/Component/FullscreenVideo.h"
#include "Viewer/Component/MessageBox.h"
#include "Viewer/Controls/Control.h"
#include "Viewer/Controls/VideoControlSkin.h"
#include "Viewer/Interface/IVideoControl.h"

#include <QPointer>
#include <limits>
#include <optional>

namespace Vantel::Pagora::Viewer::Controls::iOS {

// The look of the stream video control: the standard video skin without the
// video group (the picture is on the plane beneath the app's drawing).
class VideoControlSkin final : public Controls::VideoControlSkin
{
    Q_OBJECT
public:
    explicit VideoControlSkin(QWidget* parent = nullptr)
        : Controls::VideoControlSkin(parent, false)
    {
    }
};

// The control of the content element `Video` on the mobile system whose
// videos play as a network stream on a hardware video plane (the element is
// read as by Controls::VideoControl; `delay` has no effect here). It never
// shows a video inside a page: on a page it is a black box with a play
// button, and a press (or, with `autoplay` "true", its arrival) opens the
// full-screen popup itself, whose own full-screen control plays the file.
//
// In the popup, on arrival: a stream is opened (buffer 10 s, seeking inside
// the buffer) and the stage's availability of planes is listened to. An
// unavailable plane shows "Error.StageVideoUnavailable"; an available one
// takes the stream, which plays the source from the beginning at once. At
// each render state of the plane the picture is fitted into the stage
// (fitViewport; a size not yet known keeps the viewport). The stream's
// reports switch between "playing" and "pause" (StreamPlayback); at each
// frame the labels show the stream's time and the length. A tap anywhere on
// the control shows the control bar for INTERACITON_DELAY ms; a second tap
// hides it. Unloading closes the popup it opened, the stream and the plane;
// it may run twice.
//
// The system's stream and stage come from StreamPlatform::instance(); the
// desktop installs none, so this control is registered only on that system.
class VideoControl : public Controls::Control, public Interface::IVideoControl
{
    Q_OBJECT
    Q_PROPERTY(bool isFullscreen READ isFullscreen WRITE setIsFullscreen NOTIFY isFullscreenChanged)
public:
    using Content = Control::Content;

    static constexpr double MEDIA_TYPE_VIDEO = 9;
    static constexpr double INTERACITON_DELAY = 5000;
    // Seconds the stream buffers ahead.
    static constexpr double BUFFER_TIME = 10;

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
    double videoId() const;
    bool hasVideo() const;
    bool isAutoplay() const;
    double delay() const;
    bool isLoop() const;

    // Opens the popup with the pages hidden and the orientation asked for.
    void openFullscreen(const QString& aspectRatio = QStringLiteral("any"));

    Q_INVOKABLE void onPlayPauseClick();
    Q_INVOKABLE void onCloseFullscreenClick();

    QString getCurrentSkinState() const override;
    QSize sizeHint() const override;

    // What the tests look at.
    VideoStream* stream() const { return _Stream; }
    VideoPlane* plane() const { return _Plane; }
    Component::FullscreenVideo* fullscreenVideo() const { return _FullscreenVideo; }
    Component::MessageBox* messageBox() const { return _MessageBox; }
    bool isPlaying() const { return _Playback && _Playback->isPlaying(); }

Q_SIGNALS:
    void isFullscreenChanged();
    // The close button was pressed (the popup closes).
    void close();

protected:
    Core::Components::Skin* createDefaultSkin() override;
    void partsAttached() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool showControls() const;

private:
    QString attribute(const QString& name) const;
    void arrive();
    void onAvailability(bool available);
    void onRenderState(const QString& status);
    void onFrame();
    void onClick();
    void onPopupClosed();
    void showMessage(const QString& key);
    // What unloading does, without touching the skin.
    void release();

    bool _IsFullscreen = false;
    std::optional<QString> _Source;
    double _LastInteraction = std::numeric_limits<double>::quiet_NaN();
    bool _Arrived = false;
    bool _Pressed = false;
    QPointer<Component::FullscreenVideo> _FullscreenVideo;
    QPointer<VideoStream> _Stream;
    QPointer<StreamPlayback> _Playback;
    QPointer<VideoPlane> _Plane;
    QPointer<StageVideo> _Stage;
    QPointer<Component::MessageBox> _MessageBox;
    QMetaObject::Connection _FrameConnection;
};

} // namespace Vantel::Pagora::Viewer::Controls::iOS

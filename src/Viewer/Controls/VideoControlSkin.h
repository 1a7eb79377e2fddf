#pragma once

#include "Core/Components/Skin.h"

class QLabel;

namespace Vantel::Pagora::Viewer::Component {
class IconButton;
}

namespace Vantel::Pagora::Viewer::Controls {

// The look of VideoControl: a black background ("background"), the group
// "grpVideo" over the whole control that receives the video display, the
// control bar "grpControl" along the bottom (the icon button "btnPlayPause",
// the progress frame "grpProgress" with its bar "progress", and the labels
// "lblPosition" and "lblLength"), and the close button "btnCloseFullscreen"
// at the top right, shown only while the host is full-screen.
//
// States: "default" (screensaver: no bar, no button), "pause" (bar with the
// play icon), "playing" (no bar) and "playingWithControls" (bar with the
// pause icon). A press of btnPlayPause calls the host's onPlayPauseClick,
// one of btnCloseFullscreen its onCloseFullscreenClick; the close button
// follows the host's property isFullscreen. Any host with these two
// invokable methods and that property can wear it: the stream video
// control of the mobile system wears it without the video group.
class VideoControlSkin : public Core::Components::Skin
{
    Q_OBJECT
public:
    static constexpr double MIN_HEIGHT = 125;
    static constexpr double BAR_HEIGHT = 64;
    static constexpr double BUTTON_SIZE = 52;
    static constexpr double GAP = 10;

    explicit VideoControlSkin(QWidget* parent = nullptr);

    QStringList states() const override;

    QWidget* videoGroup() const { return _Video; }
    QWidget* controlBar() const { return _Control; }
    Component::IconButton* playPauseButton() const { return _PlayPause; }
    Component::IconButton* closeButton() const { return _Close; }
    QWidget* progressFrame() const { return _ProgressFrame; }
    QWidget* progressBar() const { return _Progress; }
    QLabel* positionLabel() const { return _Position; }
    QLabel* lengthLabel() const { return _Length; }

protected:
    // A skin with or without the group "grpVideo".
    VideoControlSkin(QWidget* parent, bool withVideoGroup);
    void attached() override;
    void applyState(const QString& state) override;
    void resizeEvent(QResizeEvent* event) override;

private Q_SLOTS:
    void updateCloseButton();

private:
    void layoutParts();

    QWidget* _Background;
    QWidget* _Video;
    QWidget* _Control;
    Component::IconButton* _PlayPause;
    QWidget* _ProgressFrame;
    QWidget* _Progress;
    QLabel* _Position;
    QLabel* _Length;
    Component::IconButton* _Close;
};

} // namespace Vantel::Pagora::Viewer::Controls

#pragma once

#include "Core/Components/Skin.h"

class QLabel;

namespace Vantel::Pagora::Viewer::Component {
class IconButton;
}
namespace Vantel::Pagora::Viewer::Skins {
class LoadingAnimation;
}

namespace Vantel::Pagora::Viewer::Controls {

// The look of SoundControl: a solid fill ("fill") behind the horizontal group
// "grpSoundControl", which holds the icon buttons "btnPlayPause" and
// "btnStop", then the vertical group "grpText" with the labels
// "lblSoundName" (the host's soundName) and, below it, "lblSoundPosition"
// and "lblSoundLength" (soundPosition and soundLength), and at the end the
// loading animation "loadingAnimation".
//
// States "pause" (the start) and "playing"; they differ only in the icon of
// the play/pause button, which shows what a press does: play in "pause",
// pause in "playing". A press of btnPlayPause calls the host's
// onPlayPauseClick, one of btnStop its onStopClick.
//
// The loading animation shows while isLoading; the position shows once
// isLoaded, the length once it is known (not empty).
class SoundControlSkin : public Core::Components::Skin
{
    Q_OBJECT
public:
    static constexpr double HEIGHT = 80;
    static constexpr double BUTTON_SIZE = 56;
    static constexpr double GAP = 10;

    explicit SoundControlSkin(QWidget* parent = nullptr);

    QStringList states() const override;

    Component::IconButton* playPauseButton() const { return _PlayPause; }
    Component::IconButton* stopButton() const { return _Stop; }
    QLabel* nameLabel() const { return _Name; }
    QLabel* positionLabel() const { return _Position; }
    QLabel* lengthLabel() const { return _Length; }
    Skins::LoadingAnimation* loadingAnimation() const { return _Loading; }

protected:
    void attached() override;
    void applyState(const QString& state) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateTexts();

    QWidget* _Fill;
    QWidget* _Group;
    Component::IconButton* _PlayPause;
    Component::IconButton* _Stop;
    QWidget* _Text;
    QLabel* _Name;
    QLabel* _Position;
    QLabel* _Length;
    Skins::LoadingAnimation* _Loading;
};

} // namespace Vantel::Pagora::Viewer::Controls

#pragma once

#include "Core/Components/Effect.h"
#include "Core/Components/Skin.h"

#include <QPointer>

namespace Vantel::Pagora::Viewer::Component {
class IconButton;
}

namespace Vantel::Pagora::Viewer::Controls {

// The look of SlideshowControl: the group "grpImage" that fills the control
// and holds the slides, and in front of it, centred, the icon button
// "btnPlayPause" (BUTTON_SIZE units square), which takes no input of its
// own: a tap on it is a tap on the control.
//
// States: "default" (the button hidden), "pause" (shown, play icon),
// "playing" (hidden), "playingWithControls" (shown, pause icon). Between the
// three sound states the button fades in or out over FADE_DURATION ms.
class SlideshowControlSkin : public Core::Components::Skin
{
    Q_OBJECT
public:
    static constexpr double BUTTON_SIZE = 96;
    static constexpr double FADE_DURATION = 250;

    explicit SlideshowControlSkin(QWidget* parent = nullptr);
    ~SlideshowControlSkin() override;

    QStringList states() const override;

    QWidget* imageGroup() const { return _Group; }
    Component::IconButton* playPauseButton() const { return _PlayPause; }
    // Whether the button shows (or fades in); false while it fades out.
    bool isButtonShown() const { return _Shown; }

protected:
    void applyState(const QString& state) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fadeButton(bool show);

    QWidget* _Group;
    Component::IconButton* _PlayPause;
    QPointer<Core::Components::Effect> _Fade;
    bool _Shown = false;
    QString _Previous;
};

} // namespace Vantel::Pagora::Viewer::Controls

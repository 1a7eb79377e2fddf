#pragma once

#include "Core/Components/Skin.h"

#include <QColor>
#include <QSize>

class QGraphicsOpacityEffect;

namespace Vantel::Core::Components {
class ScaleEffect;
}
namespace Vantel::Pagora::Viewer::Controls {
class ControlWrapper;
}

namespace Vantel::Pagora::Viewer::Skins {

// The look of Controls::ControlWrapper, the box behind a control. Parts:
// "grpTransition" (the group the state transitions scale; it holds the other
// two and draws the box: a fill in the host's backgroundColor inside a
// border of BORDER_WEIGHT in its borderColor, both at its backgroundAlpha),
// "grpControl" (inside the border; the host shows its control there) and
// "grpHover" (a rectangle above the box and the control, shown in "over" and
// "down" in a dark or light tint that contrasts with the box).
//
// States "up" (the start), "over", "down", "disabled" (the whole skin at
// DISABLED_ALPHA). Changing into "down" scales the box with its content to
// DOWN_SCALE about its centre, leaving "down" scales it back to 1, each in
// TRANSITION_MS. While the box is scaled, grpTransition and grpHover keep the
// size they had when the first transition started (onScaleStart), so that
// the scale acts on a fixed size; the end of the second transition anchors
// them to the edges again (onScaleStop).
class ControlWrapperSkin : public Core::Components::Skin
{
    Q_OBJECT
public:
    static constexpr double BORDER_WEIGHT = 1;
    static constexpr double DISABLED_ALPHA = 0.5;
    static constexpr double DOWN_SCALE = 0.97;
    static constexpr double TRANSITION_MS = 80;
    // Opacity of the hover tint in "over" and in "down".
    static constexpr double OVER_TINT_ALPHA = 0.08;
    static constexpr double DOWN_TINT_ALPHA = 0.16;

    explicit ControlWrapperSkin(QWidget* parent = nullptr);
    ~ControlWrapperSkin() override;

    QStringList states() const override;

    // What the box shows now (colours without alpha; the alpha on its own).
    QColor fillColor() const;
    QColor borderColor() const;
    double boxAlpha() const;
    // The border width in pixels (at least 1).
    int borderWidth() const;
    // The opacity of the whole skin.
    double opacity() const;
    // The scale of grpTransition (1 at rest).
    double transitionScale() const;
    // Whether grpTransition and grpHover are held at a fixed size.
    bool sizesFixed() const;

protected Q_SLOTS:
    void onScaleStart();
    void onScaleStop();

protected:
    void applyState(const QString& state) override;
    void attached() override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class ScaleView;

    Controls::ControlWrapper* host() const;
    void layoutParts();
    void updateColors();
    void paintBox();

    QWidget* _Transition;
    QWidget* _Control;
    QWidget* _Hover;
    ScaleView* _ScaleView = nullptr;         // made with the first transition
    QGraphicsOpacityEffect* _Opacity = nullptr; // made with the first disabled state
    Core::Components::ScaleEffect* _ToDown;
    Core::Components::ScaleEffect* _ToUp;
    QSize _FixedTransitionSize;
    QSize _FixedHoverSize;
    QString _PreviousState;
};

} // namespace Vantel::Pagora::Viewer::Skins

#pragma once

#include "Core/Components/Skin.h"

#include <QColor>

class QGraphicsOpacityEffect;
class QLabel;

namespace Vantel::Core::Components {
class VantelApplication;
}

namespace Vantel::Pagora::Viewer::Skins {

// The look of every plain push button (Core::Components::Button): parts
// "border" and "fill" (rectangles) and "labelDisplay" (the button's label on
// one line, cut with an ellipsis when too long, drawn above both); a pressed
// overlay above the fill, made on first use, shows only in "down". States
// "up" (start), "over" (as "up"), "down", "disabled" (the whole skin at half
// opacity). Pressing plays a scale effect on the skin (to 0.95 in 60 ms),
// leaving "down" plays one back (to 1 in 60 ms).
//
// The label is in the setting titleFontColor on a titleBGColor fill, read
// from the settings in force once, when the skin is made.
class ButtonSkin : public Core::Components::Skin
{
    Q_OBJECT
    Q_PROPERTY(double scaleX READ scaleX WRITE setScaleX)
    Q_PROPERTY(double scaleY READ scaleY WRITE setScaleY)
public:
    explicit ButtonSkin(QWidget* parent = nullptr);

    // Makes this skin the skin of every plain button of the application
    // (what the app layer does once at start).
    static void registerForButtons(Core::Components::VantelApplication& application);

    QStringList states() const override;

    QColor labelColor() const { return _Colors.label; }
    QColor fillColor() const { return _Colors.fill; }
    QColor borderColor() const { return _Colors.border; }
    double opacity() const;

    double scaleX() const { return _ScaleX; }
    void setScaleX(double scale);
    double scaleY() const { return _ScaleY; }
    void setScaleY(double scale);

    static constexpr double DOWN_SCALE = 0.95;
    static constexpr double TRANSITION_MS = 60;

protected:
    struct Colors
    {
        QColor label;
        QColor fill;
        QColor border;
        QColor pressed;
    };
    ButtonSkin(const Colors& colors, QWidget* parent);
    // The colours of this skin from the settings in force.
    static Colors plainColors();

    void applyState(const QString& state) override;
    void attached() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateLabel();
    void layoutParts();

    Colors _Colors;
    QWidget* _Border;
    QWidget* _Fill;
    QWidget* _PressedOverlay = nullptr;
    QLabel* _LabelDisplay;
    QGraphicsOpacityEffect* _Opacity;
    double _ScaleX = 1;
    double _ScaleY = 1;
    QString _PreviousState;
};

} // namespace Vantel::Pagora::Viewer::Skins

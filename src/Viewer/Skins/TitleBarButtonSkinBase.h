#pragma once

#include "Core/Components/Skin.h"

#include <QColor>

class QGraphicsOpacityEffect;

namespace Vantel::Pagora::Viewer::Component {
class IconButton;
}

namespace Vantel::Pagora::Viewer::Skins {

class SymbolDisplay;

// What the two skins of the title bar's buttons share: a background fill
// over the whole button, the picture part "icon" (the host's iconSource,
// fitted with its proportions into pictureBox()), the four states and two
// scale transitions.
//
// States: "up" (the start: no fill), "over" (the fill in the setting
// titleButtonBGColor, faint), "down" (the fill fully opaque in the pressed
// colour, a darker shade of titleBGColor), "disabled" (the whole skin at
// DISABLED_ALPHA). Entering "down" scales the picture to DOWN_SCALE, leaving
// it scales it back to 1, each in TRANSITION_MS. The colours are read from
// the settings in force once, when the skin is made.
class TitleBarButtonSkinBase : public Core::Components::Skin
{
    Q_OBJECT
public:
    QStringList states() const override;

    QColor fillColor() const;
    QColor pressedColor() const { return _Pressed; }
    double opacity() const;

    static constexpr double OVER_ALPHA = 0.25;
    static constexpr double DISABLED_ALPHA = 0.3;
    static constexpr double DOWN_SCALE = 0.85;
    static constexpr double TRANSITION_MS = 60;

protected:
    explicit TitleBarButtonSkinBase(QWidget* parent = nullptr);

    Component::IconButton* host() const;
    SymbolDisplay* icon() const { return _Icon; }
    QWidget* background() const { return _Background; }
    const QColor& buttonColor() const { return _Button; }
    const QColor& fontColor() const { return _Font; }

    // Where the picture may be drawn, in the skin's coordinates.
    virtual QRectF pictureBox() const = 0;
    // A box of that size in units at the viewer scale factor, centred on the
    // skin; a side that is not a positive number is 0 wide.
    QRectF centredBox(double widthUnits, double heightUnits) const;
    // The picture's colour: an invalid colour keeps its own colours.
    virtual QColor pictureTint() const;
    // Places the parts; the base places the fill and the picture.
    virtual void layoutParts();
    // The host's picture or one of its sizes changed.
    void updatePicture();

    void attached() override;
    void applyState(const QString& state) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setFill(const QColor& color);

    QColor _Button;
    QColor _Pressed;
    QColor _Font;
    QWidget* _Background;
    SymbolDisplay* _Icon;
    QGraphicsOpacityEffect* _Opacity;
    QString _PreviousState;
};

} // namespace Vantel::Pagora::Viewer::Skins

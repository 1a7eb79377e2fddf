#pragma once

#include "Core/Components/Skin.h"

class QGraphicsOpacityEffect;

namespace Vantel::Pagora::Viewer::Component {
class IconButton;
}

namespace Vantel::Pagora::Viewer::Skins {

class SymbolDisplay;

// The default look of Component::IconButton. Parts: "icon" (the picture in
// its own colours), "iconMask" (the same picture, never shown: the shape of
// the tint) and "rectMask" (a rectangle in the icon colour clipped to that
// shape); a background in bgColor at bgAlpha and a border in borderColor at
// borderAlpha, borderWeight wide, drawn inside the edge. With an icon colour
// the picture is seen through rectMask, else through icon.
//
// The picture fits (keeping its proportions) into the area inside the
// paddings, is scaled by iconScale and centred there.
//
// States: "disabled" (the start, the whole skin at opacity 0.3), "down"
// (filtersDown on icon and rectMask), "over", "up" (filtersUp); in "over"
// and "disabled" they carry filters. The change into "down" plays the host's
// transitionDown, the change into "up" its transitionUp.
class IconButtonSkin : public Core::Components::Skin
{
    Q_OBJECT
public:
    explicit IconButtonSkin(QWidget* parent = nullptr);

    QStringList states() const override;
    double opacity() const;
    // Where the picture is drawn (the picture's box before effects).
    QRectF pictureRect() const;

    static constexpr double DISABLED_ALPHA = 0.3;

protected:
    // What a variant of the skin leaves out.
    struct Behaviour
    {
        // "disabled" draws the whole button at DISABLED_ALPHA.
        bool dimsWhenDisabled = true;
        // The host's transitions play on "down" and "up".
        bool playsTransitions = true;
        // "over" and "disabled" give the picture the host's general filters
        // (else they keep the filters they had).
        bool generalFiltersOtherwise = true;
    };
    IconButtonSkin(Behaviour behaviour, QWidget* parent);

    void applyState(const QString& state) override;
    void attached() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Component::IconButton* host() const;
    void updatePicture();
    void updateFilters();
    void layoutParts();

    SymbolDisplay* _Icon;
    SymbolDisplay* _IconMask;
    SymbolDisplay* _RectMask;
    QGraphicsOpacityEffect* _Opacity;
    Behaviour _Behaviour;
};

} // namespace Vantel::Pagora::Viewer::Skins

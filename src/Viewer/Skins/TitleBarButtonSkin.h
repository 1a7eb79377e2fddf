#pragma once

#include "TitleBarButtonSkinBase.h"

namespace Vantel::Pagora::Viewer::Skins {

// The look of Component::TitleBarButton (it serves a plain IconButton too,
// with a picture of the default size). Parts: "icon" (the picture, tinted in
// the host's iconColor when it has one, else in the setting titleFontColor)
// and "iconRect" (the box of iconWidth × iconHeight units, centred, in which
// the picture is fitted). Beneath them the background fill of the button
// and a second fill, a square behind the picture in the setting
// titleButtonBGColor, faint. States and transitions: TitleBarButtonSkinBase.
class TitleBarButtonSkin : public TitleBarButtonSkinBase
{
    Q_OBJECT
public:
    explicit TitleBarButtonSkin(QWidget* parent = nullptr);

    // The opacity of the second fill.
    static constexpr double SECOND_FILL_ALPHA = 0.2;
    // How far the second fill reaches beyond the picture's box, in units.
    static constexpr double SECOND_FILL_MARGIN = 6;

protected:
    QRectF pictureBox() const override;
    QColor pictureTint() const override;
    void layoutParts() override;
    void attached() override;

private:
    QWidget* _IconRect;
    QWidget* _SecondFill;
};

} // namespace Vantel::Pagora::Viewer::Skins

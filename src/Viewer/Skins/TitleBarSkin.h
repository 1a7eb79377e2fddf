#pragma once

#include "TitleBarSkinBase.h"

namespace Vantel::Pagora::Viewer::Controls {
class ImageControl;
}

namespace Vantel::Pagora::Viewer::Skins {

// The standard header of the title bar, STANDARD_HEIGHT (60) units high:
// from the left the plain back button "btnBack" or the advanced back button
// "btnAdvancedBack", the title "lblTitle", then at the right edge the menu
// button "btnMenu" (a TitleBarButton with Symbol::menu, raising menu()) or
// the title icon "imgIcon" (an ImageControl ICON_SIZE units square showing
// the bar's icon). The buttons are BUTTON_WIDTH units wide and as high as
// the bar.
class TitleBarSkin : public TitleBarSkinBase
{
    Q_OBJECT
public:
    static constexpr double BUTTON_WIDTH = 60;
    static constexpr double ICON_SIZE = 44;
    static constexpr double FONT_SIZE = 26;

    explicit TitleBarSkin(QWidget* parent = nullptr);

    Controls::ImageControl* titleIcon() const { return _Icon; }

protected:
    double barHeight() const override;
    double titleFontSize() const override { return FONT_SIZE; }
    void layoutParts() override;
    void attached() override;

private:
    void updateIcon();

    Component::TitleBarButton* _Menu;
    Controls::ImageControl* _Icon;
};

} // namespace Vantel::Pagora::Viewer::Skins

/*
 * Swaps the title colours for ButtonSkin, working them out in a static method because the base
 * constructor needs them before the object exists.
 */
#include "ButtonInvertSkin.h"

#include "BL/SettingManager.h"

namespace Vantel::Pagora::Viewer::Skins {

ButtonInvertSkin::ButtonInvertSkin(QWidget* parent)
    : ButtonSkin(invertColors(), parent)
{
}

ButtonSkin::Colors ButtonInvertSkin::invertColors()
{
    const BL::SettingManager& settings = BL::SettingManager::instance();
    Colors colors;
    colors.label = QColor::fromRgb(QRgb(settings.titleBGColor() & 0xFFFFFFu));
    colors.fill = QColor::fromRgb(QRgb(settings.titleFontColor() & 0xFFFFFFu));
    colors.border = colors.label;
    // Black at alpha 51 of 255, a 20 % veil.
    colors.pressed = QColor(0, 0, 0, 51);
    return colors;
}

} // namespace Vantel::Pagora::Viewer::Skins

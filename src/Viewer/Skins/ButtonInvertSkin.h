#pragma once

#include "ButtonSkin.h"

namespace Vantel::Pagora::Viewer::Skins {

// ButtonSkin with the colours turned round: the label in the setting
// titleBGColor on a titleFontColor fill (the entries of the title menu).
class ButtonInvertSkin : public ButtonSkin
{
    Q_OBJECT
public:
    explicit ButtonInvertSkin(QWidget* parent = nullptr);

private:
    static Colors invertColors();
};

} // namespace Vantel::Pagora::Viewer::Skins

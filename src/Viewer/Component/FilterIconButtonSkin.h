#pragma once

#include "Viewer/Skins/IconButtonSkin.h"

namespace Vantel::Pagora::Viewer::Component {

// The look of the icon buttons of the map's filter panel: the parts and
// states of the standard icon button skin, without its transitions and
// without dimming a disabled button. "up" and "down" give the picture the
// button's up and down filters; "over" and "disabled" change nothing.
class FilterIconButtonSkin : public Skins::IconButtonSkin
{
    Q_OBJECT
public:
    explicit FilterIconButtonSkin(QWidget* parent = nullptr);
};

} // namespace Vantel::Pagora::Viewer::Component

/*
 * Sets up the standard icon button skin with three of its behaviour switches turned off.
 */
#include "FilterIconButtonSkin.h"

namespace Vantel::Pagora::Viewer::Component {

FilterIconButtonSkin::FilterIconButtonSkin(QWidget* parent)
    : IconButtonSkin(
        Behaviour { .dimsWhenDisabled = false, .playsTransitions = false, .generalFiltersOtherwise = false }, parent)
{
}

} // namespace Vantel::Pagora::Viewer::Component

/*
 * Derives a button's preferred size from a picture size in units plus the padding. Both setters go
 * through change(), which calls updateGeometry() for a new value so that the layout asks for
 * sizeHint() again.
 */
#include "FixedPictureButton.h"

#include "Core/Components/ViewerScale.h"
#include "Core/Utils/Values.h"

#include <algorithm>
#include <cmath>

namespace Vantel::Pagora::Viewer::Component {

FixedPictureButton::FixedPictureButton(QWidget* parent)
    : IconButton(parent)
{
}

bool FixedPictureButton::changePictureWidth(double units)
{
    return change(_PictureWidth, units);
}

bool FixedPictureButton::changePictureHeight(double units)
{
    return change(_PictureHeight, units);
}

bool FixedPictureButton::change(double& field, double units)
{
    if (!Core::Utils::assign(field, units))
        return false;
    updateGeometry();
    return true;
}

QSize FixedPictureButton::sizeHint() const
{
    using Core::Components::ViewerScale;
    auto side = [](double units) { return std::isfinite(units) && units > 0 ? ViewerScale::scaledExact(units) : 0.0; };
    const double w = side(_PictureWidth) + side(paddingLeft()) + side(paddingRight());
    const double h = side(_PictureHeight) + side(paddingTop()) + side(paddingBottom());
    // The sum is capped before rounding so that a huge value cannot overflow the int. A scaled
    // width of 10.4 rounds to 10 and is raised to 21.
    return QSize(
        std::max(21, int(std::lround(std::min(w, 100000.0)))), std::max(21, int(std::lround(std::min(h, 100000.0)))));
}

} // namespace Vantel::Pagora::Viewer::Component

#include "ViewerScale.h"

#include "Core/Interfaces/IViewerScale.h"
#include "VantelApplication.h"

#include <cmath>
#include <limits>

namespace Vantel::Core::Components {

double ViewerScale::factor()
{
    if (!VantelApplication::isInitialized())
        return 1.0;
    const auto* scale = dynamic_cast<const Interfaces::IViewerScale*>(VantelApplication::instance());
    if (!scale)
        return 1.0;
    const double value = scale->viewerScaleFactor();
    return std::isfinite(value) && value > 0 ? value : 1.0;
}

int ViewerScale::scaled(double units)
{
    const double value = std::round(units * factor());
    if (!std::isfinite(value))
        return 0;
    constexpr double limit = double(std::numeric_limits<int>::max());
    return value >= limit ? std::numeric_limits<int>::max() : (value <= -limit ? -std::numeric_limits<int>::max() : int(value));
}

double ViewerScale::scaledExact(double units)
{
    return units * factor();
}

} // namespace Vantel::Core::Components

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
    // Asked for every measure of every part: the application's scale
    // interface is looked up once per application (while it is still being
    // made, its own part may not be there yet, so only a found one is kept).
    thread_local quint64 seenGeneration = 0;
    thread_local const Interfaces::IViewerScale* seenScale = nullptr;
    const quint64 generation = VantelApplication::generation();
    const Interfaces::IViewerScale* scale = seenScale && seenGeneration == generation ? seenScale : nullptr;
    if (!scale) {
        scale = dynamic_cast<const Interfaces::IViewerScale*>(VantelApplication::instance());
        seenScale = scale;
        seenGeneration = generation;
    }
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

#pragma once

namespace Vantel::Core::Components {

// Sizes of the chrome and the controls are unscaled units multiplied by the
// viewer scale factor. The factor is that of the running application taken
// as an Interfaces::IViewerScale; it is 1 when no application runs, when the
// application offers no scale, and when the factor it offers is not a
// positive finite number. It is read afresh on every call.
class ViewerScale final
{
public:
    ViewerScale() = delete;

    static double factor();
    // units × factor, rounded to whole pixels; 0 for a value that is not finite.
    static int scaled(double units);
    // units × factor, unrounded (NaN and infinities pass through).
    static double scaledExact(double units);
};

} // namespace Vantel::Core::Components

#pragma once

#include "Core/Components/VantelApplication.h"
#include "Core/Interfaces/IViewerScale.h"

namespace Vantel::Tests {

// The application of the tests, with a viewer scale factor of choice.
class ScaledApplication : public Core::Components::VantelApplication, public Core::Interfaces::IViewerScale
{
public:
    ScaledApplication() = default;
    explicit ScaledApplication(double factor) : factor(factor) { }
    double viewerScaleFactor() const override { return factor; }
    double factor = 1;
};

} // namespace Vantel::Tests

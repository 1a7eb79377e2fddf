#pragma once

namespace Vantel::Core::Interfaces {

// Tells controls and boxes the factor by which the whole user interface is
// scaled. Users take the running application as an IViewerScale and use 1
// when it is not one.
class IViewerScale
{
public:
    virtual ~IViewerScale() = default;
    virtual double viewerScaleFactor() const = 0;
};

} // namespace Vantel::Core::Interfaces

#pragma once

#include "BL/Geo/MapGraphic.h"

namespace Vantel::Pagora::BL::Interface {

// A layer of a map on which map objects draw their graphics; the map view
// implements it.
class IGraphicsLayer
{
public:
    virtual ~IGraphicsLayer() = default;
    virtual void add(const Geo::MapGraphicPtr& graphic) = 0;
    // Nothing when the graphic is not on the layer.
    virtual void remove(const Geo::MapGraphicPtr& graphic) = 0;
};

} // namespace Vantel::Pagora::BL::Interface

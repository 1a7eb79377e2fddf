#pragma once

#include "BL/Geo/MapExtent.h"
#include "BL/Geo/WebMercatorPoint.h"

class QObject;

namespace Vantel::Pagora::BL::Interface {

// The map as the map data sees it: what it may ask of the map view when an
// item zooms or centres on itself. The map view implements it.
class IMapView
{
public:
    virtual ~IMapView() = default;
    // Makes the extent the visible area of the map.
    virtual void setExtent(const Geo::MapExtent& extent) = 0;
    // Returns the map to the extent it was first shown with.
    virtual void showInitialExtent() = 0;
    virtual void centerAt(const Geo::WebMercatorPoint& point) = 0;
    // The object whose end ends the map, so that an item that waits to zoom
    // (a route whose track is still loading) lets go of it; may be null.
    virtual QObject* mapObject() = 0;
};

} // namespace Vantel::Pagora::BL::Interface

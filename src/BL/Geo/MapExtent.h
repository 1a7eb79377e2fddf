#pragma once

#include "BL/Geo/WebMercatorPoint.h"

#include <algorithm>
#include <optional>

namespace Vantel::Pagora::BL::Geo {

// A rectangle in Web Mercator metres (the visible area of a map, the reach
// of a map object), from (xmin, ymin) to (xmax, ymax).
struct MapExtent
{
    double xmin = 0;
    double ymin = 0;
    double xmax = 0;
    double ymax = 0;

    double width() const { return xmax - xmin; }
    double height() const { return ymax - ymin; }
    WebMercatorPoint center() const { return { (xmin + xmax) / 2, (ymin + ymax) / 2 }; }

    // The extent grown (or shrunk) by the factor about its centre.
    MapExtent expand(double factor) const
    {
        const WebMercatorPoint c = center();
        const double halfWidth = width() * factor / 2;
        const double halfHeight = height() * factor / 2;
        return { c.x - halfWidth, c.y - halfHeight, c.x + halfWidth, c.y + halfHeight };
    }

    // The smallest extent that holds both.
    MapExtent united(const MapExtent& other) const
    {
        return { std::min(xmin, other.xmin), std::min(ymin, other.ymin), std::max(xmax, other.xmax),
                 std::max(ymax, other.ymax) };
    }

    bool operator==(const MapExtent&) const = default;
};

} // namespace Vantel::Pagora::BL::Geo

#pragma once

namespace Vantel::Pagora::BL::Geo {

// A point in spherical Web Mercator (EPSG:3857) coordinates, in metres: the
// coordinates all drawing, centring and extents of the map work in.
struct WebMercatorPoint
{
    double x = 0;
    double y = 0;

    // Radius of the sphere of EPSG:3857, in metres.
    static constexpr double EarthRadiusMetres = 6378137.0;
    // The latitude at which the square world ends (arctan(sinh(pi)), degrees).
    static constexpr double MaxLatitude = 85.0511287798066;

    // From geographic degrees; latitudes beyond ±MaxLatitude are held at it.
    // NaN in gives NaN out.
    static WebMercatorPoint fromGeographic(double latitude, double longitude);
    // Geographic degrees of the point.
    double latitude() const;
    double longitude() const;
};

} // namespace Vantel::Pagora::BL::Geo

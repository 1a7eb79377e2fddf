/*
 * Converts between degrees and Web Mercator metres; fromGeographic and the two readers undo each
 * other, except for latitudes held at the limit.
 */
#include "WebMercatorPoint.h"

#include <cmath>
#include <numbers>

namespace Vantel::Pagora::BL::Geo {

namespace {
constexpr double DegreesToRadians = std::numbers::pi / 180.0;
}

WebMercatorPoint WebMercatorPoint::fromGeographic(double latitude, double longitude)
{
    // Written out so that NaN stays NaN (std::clamp would too, but this reads plainly).
    double lat = latitude;
    if (lat > MaxLatitude)
        lat = MaxLatitude;
    else if (lat < -MaxLatitude)
        lat = -MaxLatitude;
    const double phi = lat * DegreesToRadians;
    // At the poles the logarithm would run towards infinity, hence the limit above. Longitude is
    // not limited: 180 gives x of about 20037508.34, and MaxLatitude gives the same y.
    return {EarthRadiusMetres * longitude * DegreesToRadians,
            EarthRadiusMetres * std::log(std::tan(std::numbers::pi / 4 + phi / 2))};
}

double WebMercatorPoint::latitude() const
{
    return (2 * std::atan(std::exp(y / EarthRadiusMetres)) - std::numbers::pi / 2) / DegreesToRadians;
}

double WebMercatorPoint::longitude() const
{
    return x / EarthRadiusMetres / DegreesToRadians;
}

} // namespace Vantel::Pagora::BL::Geo

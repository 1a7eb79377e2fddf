#pragma once

#include <QString>
#include <limits>

namespace Vantel::Pagora::Util::Data {

// One reading of the device's position sensor. Every value that the sensor
// did not give is NaN.
class GEOLocationData
{
public:
    static constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

    explicit GEOLocationData(double latitude = NaN, double longitude = NaN, double altitude = NaN,
                             double speed = NaN, double heading = NaN);

    // Degrees, north positive.
    double latitude;
    // Degrees, east positive.
    double longitude;
    // As the sensor reports them (metres, metres per second, degrees from
    // north); nothing in the app reads them.
    double altitude;
    double speed;
    double heading;

    // The latitude is a number from -90 to 90 and the longitude a number from
    // -180 to 180, bounds included. (0, 0) is valid; the record of an empty
    // constructor is not.
    bool isValid() const;

    // "Latitude = 1, Longitude = 2, Altitude = NaN, Speed = NaN, Heading = NaN":
    // the numbers in their shortest decimal form, "NaN" for a missing one.
    QString toString() const;
};

} // namespace Vantel::Pagora::Util::Data

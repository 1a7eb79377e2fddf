/*
 * Holds one sensor reading: the constructor stores the five numbers unchecked, so a caller has to
 * ask isValid before relying on the position.
 */
#include "GEOLocationData.h"

#include "Core/Utils/NumberText.h"

#include <cmath>

namespace Vantel::Pagora::Util::Data {

using Core::Utils::NumberText;

GEOLocationData::GEOLocationData(double latitude, double longitude, double altitude, double speed, double heading)
    : latitude(latitude), longitude(longitude), altitude(altitude), speed(speed), heading(heading)
{
}

// Only the position counts, so a NaN altitude, speed or heading does no harm: (90, 180) passes and
// (91, 0) fails.
bool GEOLocationData::isValid() const
{
    // NaN fails every comparison, so it is never in range.
    return latitude >= -90.0 && latitude <= 90.0 && longitude >= -180.0 && longitude <= 180.0;
}

QString GEOLocationData::toString() const
{
    return QStringLiteral("Latitude = ") + NumberText::toText(latitude) + QStringLiteral(", Longitude = ")
        + NumberText::toText(longitude) + QStringLiteral(", Altitude = ") + NumberText::toText(altitude)
        + QStringLiteral(", Speed = ") + NumberText::toText(speed) + QStringLiteral(", Heading = ")
        + NumberText::toText(heading);
}

} // namespace Vantel::Pagora::Util::Data

/*
 * Describes a map area by a centre point with a level and a radius, the latter two kept as
 * attributes of the data element. Contents and XML elements both enter through create(), which
 * hands out an area only when it passes isValid(). The corner getters derive their positions from
 * the centre on each call, so no corner is stored.
 */
#include "MapOfflineData.h"

#include "Util/Lib/StringUtil.h"

#include <cmath>

namespace Vantel::Pagora::BL::Geo {

namespace {
const QString LevelAttribute = QStringLiteral("level");
const QString RadiusAttribute = QStringLiteral("radius");
} // namespace

MapOfflineData::MapOfflineData(QObject* parent)
    : MapPoint(TYPE, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN(), parent)
{
}

std::unique_ptr<MapOfflineData> MapOfflineData::create(const Content* content)
{
    if (!content || content->type() != TYPE)
        return nullptr;
    auto area = std::make_unique<MapOfflineData>();
    area->copy(content);
    // Must follow the copy: a new area starts with NaN coordinates, and level and radius are
    // judged from the copied data.
    if (!area->isValid())
        return nullptr;
    return area;
}

std::unique_ptr<MapOfflineData> MapOfflineData::clone(const MapOfflineData* area)
{
    if (!area)
        return nullptr;
    return std::unique_ptr<MapOfflineData>(static_cast<MapOfflineData*>(area->clone().release()));
}

std::unique_ptr<MapOfflineData> MapOfflineData::fromXML(const XmlElement& element)
{
    const std::unique_ptr<Content> content = Content::fromXML(element);
    return create(content.get());
}

std::optional<QString> MapOfflineData::type() const
{
    return TYPE;
}

bool MapOfflineData::isValid() const
{
    return MapPoint::isValid() && !std::isnan(level()) && !std::isnan(radius());
}

double MapOfflineData::level() const
{
    return readNumber(LevelAttribute);
}

void MapOfflineData::setLevel(double value)
{
    if (!writeNumber(LevelAttribute, level(), value))
        return;
    Q_EMIT levelChanged();
    announceData();
}

double MapOfflineData::radius() const
{
    return readNumber(RadiusAttribute);
}

void MapOfflineData::setRadius(double value)
{
    if (!writeNumber(RadiusAttribute, radius(), value))
        return;
    Q_EMIT radiusChanged();
    announceData();
}

QString MapOfflineData::toString() const
{
    return Util::Lib::StringUtil::Format(QStringLiteral("{0} Level={1} Range={2}"), MapPoint::toString(), level(),
                                         radius());
}

// Moves by the radius along the first bearing, then by the radius again along the second, starting
// where the first move ended. The north-west corner uses 0 and 270: with a small radius of 10 that
// is 10 north, then 10 west, about 14.1 from the centre. Null when the area is not valid or a move
// gives no position.
std::unique_ptr<MapPoint> MapOfflineData::corner(double firstBearing, double secondBearing) const
{
    if (!isValid())
        return nullptr;
    const auto first = calculateDerivedPosition(radius(), firstBearing);
    return first ? first->calculateDerivedPosition(radius(), secondBearing) : nullptr;
}

std::unique_ptr<MapPoint> MapOfflineData::getNorthWestMapPoint() const
{
    return corner(0, 270);
}

std::unique_ptr<MapPoint> MapOfflineData::getNorthEastMapPoint() const
{
    return corner(0, 90);
}

std::unique_ptr<MapPoint> MapOfflineData::getSouthWestPoint() const
{
    return corner(180, 270);
}

std::unique_ptr<MapPoint> MapOfflineData::getSouthEastMapPoint() const
{
    return corner(180, 90);
}

} // namespace Vantel::Pagora::BL::Geo

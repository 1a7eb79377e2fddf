/*
 * Keeps a geographic position as text attributes of the content's data element and does tile and
 * sphere arithmetic on it. No coordinate is cached: each read parses the attribute again, and the
 * setters write through writeNumber and raise signals only when it reports a change. The tile,
 * distance and derived position calculations test isValid() first, then turn degrees into radians
 * locally. Points they produce are new objects filled through the same setters, and the address
 * lookup feeds its answer into those setters from a callback.
 */
#include "MapPoint.h"

#include <QDebug>

#include "BL/Geo/IAddressLocator.h"
#include "Core/Utils/NumberText.h"
#include "Util/Lib/StringUtil.h"
#include "Core/Logging/Categories.h"

#include <QPointer>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace Vantel::Pagora::BL::Geo {

using Vantel::Core::Utils::NumberText;

namespace {

constexpr double DegreesToRadians = std::numbers::pi / 180.0;
const QString LatAttribute = QStringLiteral("lat");
const QString LongAttribute = QStringLiteral("long");
const QString LonAttribute = QStringLiteral("lon");

// NaN stands for an absent coordinate and never equals itself, so a plain comparison would see a
// change each time NaN is set on a point that has no value yet.
bool sameNumber(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

// floor(value) as an int; none when it is not finite or does not fit.
std::optional<int> floorToInt(double value)
{
    // Flooring comes before the cast because a cast cuts towards zero: -0.5 becomes -1 here, not
    // 0. The range test must also come first, since converting a double that int cannot hold is
    // undefined.
    const double floored = std::floor(value);
    if (!std::isfinite(floored) || floored < double(std::numeric_limits<int>::min())
        || floored > double(std::numeric_limits<int>::max()))
        return std::nullopt;
    return int(floored);
}

} // namespace

MapPoint::MapPoint(double latitude, double longitude, QObject* parent)
    : MapPoint(TYPE, latitude, longitude, parent)
{
}

MapPoint::MapPoint(const QString& kindName, double latitude, double longitude, QObject* parent)
    : Content(kindName, parent)
{
    if (!std::isnan(latitude))
        setLatitude(latitude);
    if (!std::isnan(longitude))
        setLongitude(longitude);
}

std::unique_ptr<MapPoint> MapPoint::create(const Content* content)
{
    if (!content)
        return nullptr;
    auto point = std::make_unique<MapPoint>();
    // The check runs on the copy, not on the source, because copy() brings in the data element
    // that isValid() reads. A failed copy is freed on return.
    point->copy(content);
    if (!point->isValid())
        return nullptr;
    return point;
}

// The cast is unchecked, so a subclass's clone() must produce a MapPoint. Ownership passes
// straight from the released pointer to the returned one.
std::unique_ptr<MapPoint> MapPoint::clone(const MapPoint* point)
{
    if (!point)
        return nullptr;
    // clone() makes a record of the point's own class, a MapPoint or a subclass.
    return std::unique_ptr<MapPoint>(static_cast<MapPoint*>(point->clone().release()));
}

std::optional<QString> MapPoint::type() const
{
    return TYPE;
}

bool MapPoint::isValid() const
{
    if (!Content::isValid())
        return false;
    const double lat = latitude();
    const double lon = longitude();
    // Comparisons with NaN are false, so NaN fails both ranges.
    return lat >= -90 && lat <= 90 && lon >= -180 && lon <= 180;
}

double MapPoint::readNumber(const QString& attribute) const
{
    const XmlElement element = data();
    if (element.isNull())
        return std::numeric_limits<double>::quiet_NaN();
    const auto text = element.attribute(attribute);
    // A blank text is no number here (the number rules would read it as 0).
    if (!text || text->trimmed().isEmpty())
        return std::numeric_limits<double>::quiet_NaN();
    return NumberText::toNumber(*text);
}

// Callers pass the value as they read it, so setting an equal number leaves the XML text untouched
// and raises no signal. The element is not put back afterwards; the write relies on data() giving
// access to the record's own element.
bool MapPoint::writeNumber(const QString& attribute, double current, double value)
{
    XmlElement element = data();
    if (element.isNull() || sameNumber(current, value))
        return false;
    element.setAttribute(attribute, NumberText::toText(value));
    return true;
}

void MapPoint::announceData()
{
    Q_EMIT dataChanged();
    Q_EMIT contentChanged();
}

double MapPoint::latitude() const
{
    return readNumber(LatAttribute);
}

void MapPoint::setLatitude(double value)
{
    if (!writeNumber(LatAttribute, latitude(), value))
        return;
    // Signals follow the write, so a slot that reads the point back gets the new value.
    Q_EMIT latitudeChanged();
    announceData();
}

// The fallback depends on `long` being absent, not on its being readable: a blank `long` gives NaN
// even when `lon` holds a number.
double MapPoint::longitude() const
{
    const XmlElement element = data();
    if (!element.isNull() && !element.hasAttribute(LongAttribute))
        return readNumber(LonAttribute);
    return readNumber(LongAttribute);
}

// Writes go to `long` even if the value was read from `lon`. From then on `long` is the one that
// longitude() reads, and `lon` keeps its old text.
void MapPoint::setLongitude(double value)
{
    if (!writeNumber(LongAttribute, longitude(), value))
        return;
    Q_EMIT longitudeChanged();
    announceData();
}

QString MapPoint::toString() const
{
    return Util::Lib::StringUtil::Format(QStringLiteral("Latitude={0} Longitude={1}"), latitude(), longitude());
}

WebMercatorPoint MapPoint::toWebMercatorMapPoint() const
{
    return WebMercatorPoint::fromGeographic(latitude(), longitude());
}

void MapPoint::fromWebMercatorMapPoint(const WebMercatorPoint& point)
{
    // The coordinates change one after the other, so slots of latitudeChanged still see the
    // previous longitude.
    setLatitude(point.latitude());
    setLongitude(point.longitude());
}

std::unique_ptr<MapPoint> MapPoint::fromWebMercatorMapPoint(const WebMercatorPoint* point)
{
    if (!point)
        return nullptr;
    auto result = std::make_unique<MapPoint>();
    result->fromWebMercatorMapPoint(*point);
    return result;
}

std::optional<QPoint> MapPoint::toTilePoint(double level) const
{
    // Zoom levels of the tile scheme are whole numbers from 0 to 30; beyond
    // that the tile numbers no longer fit.
    if (!isValid() || !std::isfinite(level) || level < 0 || level > MAX_TILE_LEVEL)
        return std::nullopt;
    // The level is floored, so 12.7 uses the grid of level 12 with n = 4096 tiles per side.
    const double n = std::pow(2.0, std::floor(level));
    // The tile scheme ends at the Web Mercator limit: points beyond it lie in
    // the first or last row, and the last column closes the world at 180°.
    const double latitudeInScheme = std::clamp(latitude(), -WEB_MERCATOR_MAX_LATITUDE, WEB_MERCATOR_MAX_LATITUDE);
    const double phi = latitudeInScheme * DegreesToRadians;
    // Longitude maps linearly to columns, while latitude goes through the Mercator logarithm. At
    // level 1 (n = 2) the point 0/0 gives column 2 * 180 / 360 = 1 and row 2 * (1 - 0) / 2 = 1.
    const auto column = floorToInt(n * (longitude() + 180) / 360);
    const auto row = floorToInt(n * (1 - std::log(std::tan(phi) + 1 / std::cos(phi)) / std::numbers::pi) / 2);
    if (!column || !row)
        return std::nullopt;
    // At level 1, longitude 180 gives column 2, one past the end, and is brought back to 1. With
    // the level capped at 30, n - 1 fits an int.
    const int last = int(n - 1);
    return QPoint(std::clamp(*column, 0, last), std::clamp(*row, 0, last));
}

QList<QPoint> MapPoint::toTilePoints(const MapPoint* other, double level) const
{
    if (!other)
        return {};
    const auto first = toTilePoint(level);
    const auto second = other->toTilePoint(level);
    if (!first || !second)
        return {};
    // The two points may be any opposite corners, so the bounds are sorted for each axis. Tiles
    // (3,5) and (1,6) span columns 1 to 3 and rows 5 to 6, which makes 3 * 2 = 6 tiles.
    const int minColumn = std::min(first->x(), second->x());
    const int maxColumn = std::max(first->x(), second->x());
    const int minRow = std::min(first->y(), second->y());
    const int maxRow = std::max(first->y(), second->y());
    // Counted in 64 bits because a rectangle at level 30 can reach 2^60 tiles. The test comes
    // before reserve(), so an oversized request allocates nothing; exactly MAX_TILE_COUNT tiles
    // still pass.
    const qint64 count = (qint64(maxColumn) - minColumn + 1) * (qint64(maxRow) - minRow + 1);
    if (count > MAX_TILE_COUNT) {
        qCWarning(lcCache).noquote() << QStringLiteral("MapPoint::toTilePoints: %1 tiles at level %2 are too many; none listed")
                                    .arg(count)
                                    .arg(level);
        return {};
    }
    QList<QPoint> tiles;
    tiles.reserve(qsizetype(count));
    for (qint64 column = minColumn; column <= maxColumn; ++column) {
        for (qint64 row = minRow; row <= maxRow; ++row)
            tiles.append(QPoint(int(column), int(row)));
    }
    return tiles;
}

double MapPoint::calculateDistance(const MapPoint* other) const
{
    if (!isValid() || !other || !other->isValid())
        return std::numeric_limits<double>::quiet_NaN();
    const double phi1 = latitude() * DegreesToRadians;
    const double phi2 = other->latitude() * DegreesToRadians;
    const double deltaPhi = phi2 - phi1;
    // The difference needs no wrapping at 180 degrees, because only the squared sine of its half
    // is used. From 179 to -179 on the equator it is -358 degrees, which counts like 2 degrees,
    // about 222.6 km.
    const double deltaLambda = (other->longitude() - longitude()) * DegreesToRadians;
    const double sinPhi = std::sin(deltaPhi / 2);
    const double sinLambda = std::sin(deltaLambda / 2);
    const double a = sinPhi * sinPhi + std::cos(phi1) * std::cos(phi2) * sinLambda * sinLambda;
    const double c = 2 * std::atan2(std::sqrt(a), std::sqrt(1 - a));
    return EARTH_RADIUS_KM * c;
}

double MapPoint::calculateDistance(const MapPoint* first, const MapPoint* second)
{
    // The first point is tested here because the call goes through its virtual calculateDistance,
    // which a subclass may override.
    if (!first || !second || !first->isValid() || !second->isValid())
        return std::numeric_limits<double>::quiet_NaN();
    return first->calculateDistance(second);
}

std::unique_ptr<MapPoint> MapPoint::calculateDerivedPosition(double distance, double bearing) const
{
    if (!isValid() || std::isnan(distance) || std::isnan(bearing))
        return nullptr;
    const double phi1 = latitude() * DegreesToRadians;
    const double lambda1 = longitude() * DegreesToRadians;
    // The distance becomes an angle at the sphere's centre: about 111.32 km is one degree.
    const double delta = distance / EARTH_RADIUS_KM;
    const double theta = bearing * DegreesToRadians;

    const double phi2 = std::asin(std::sin(phi1) * std::cos(delta) + std::cos(phi1) * std::sin(delta) * std::cos(theta));
    double lambda2 = lambda1
        + std::atan2(std::sin(theta) * std::sin(delta) * std::cos(phi1), std::cos(delta) - std::sin(phi1) * std::sin(phi2));
    // Into [-pi, pi): shift by pi, take the remainder in [0, 2pi), shift back.
    constexpr double TwoPi = 2 * std::numbers::pi;
    // fmod keeps the sign of its first operand, hence the correction for negative results. A
    // longitude of 180.5 is shifted to 360.5, reduced to 0.5 and returned as -179.5; exactly 180
    // becomes -180.
    double shifted = std::fmod(lambda2 + std::numbers::pi, TwoPi);
    if (shifted < 0)
        shifted += TwoPi;
    lambda2 = shifted - std::numbers::pi;

    auto result = std::make_unique<MapPoint>();
    result->setLatitude(phi2 / DegreesToRadians);
    result->setLongitude(lambda2 / DegreesToRadians);
    return result;
}

std::unique_ptr<MapPoint> MapPoint::calculateDerivedPosition(const MapPoint* point, double distance, double bearing)
{
    if (!point || !point->isValid() || std::isnan(distance) || std::isnan(bearing))
        return nullptr;
    return point->calculateDerivedPosition(distance, bearing);
}

void MapPoint::findAddress(IAddressLocator* locator, const QString& address, const QString& accessKey,
                           std::function<void()> success, std::function<void()> failure)
{
    if (!locator) {
        if (failure)
            failure();
        return;
    }
    // The guarded pointer turns null when the point is destroyed, so both callbacks can tell and
    // then call neither `success` nor `failure`.
    const QPointer<MapPoint> self(this);
    locator->findLocations(
        address, GEOCODE_CULTURE, accessKey, this,
        [self, success, failure](const QList<QPointF>& locations) {
            if (!self)
                return;
            if (locations.isEmpty()) {
                if (failure)
                    failure();
                return;
            }
            // Both coordinates are set before `success` runs, so it can read the complete
            // position.
            self->setLatitude(locations.first().y());
            self->setLongitude(locations.first().x());
            if (success)
                success();
        },
        [self, failure](const QString& /*reason*/) {
            if (self && failure)
                failure();
        });
}

void MapPoint::findAddress(IAddressLocator* locator, const QString& address, const QString& accessKey,
                           std::function<void(std::shared_ptr<MapPoint>)> success, std::function<void()> failure)
{
    // Both callbacks hold the shared pointer. Without that the point would die when this method
    // returns, and the guard in the member overload would drop the answer.
    auto point = std::make_shared<MapPoint>();
    // The point stays alive until the lookup has answered.
    point->findAddress(
        locator, address, accessKey,
        std::function<void()>([point, success] {
            if (success)
                success(point);
        }),
        std::function<void()>([point, failure] {
            if (failure)
                failure();
        }));
}

} // namespace Vantel::Pagora::BL::Geo

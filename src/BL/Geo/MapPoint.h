#pragma once

#include "BL/Geo/WebMercatorPoint.h"
#include "ServiceAccess/Transfer/Objects/Content.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

namespace Vantel::Pagora::BL::Geo {

class IAddressLocator;

// The geographic point: a content record whose data element carries the
// latitude (`lat`) and the longitude (`long`, or `lon` as GPX files name it)
// in degrees, so that both travel with the content's XML. It gives the XYZ
// tile of the point at a zoom level, the tiles of the rectangle between two
// points, great-circle distances, the point reached by a distance and a
// bearing, and the point in Web Mercator.
//
// Distances are kilometres on a sphere of EARTH_RADIUS_KM; bearings degrees
// clockwise from north. Nothing here throws on bad data: an invalid point
// gives NaN, null or an empty list.
class MapPoint : public Vantel::Pagora::ServiceAccess::Transfer::Objects::Content
{
    Q_OBJECT

    Q_PROPERTY(double latitude READ latitude WRITE setLatitude NOTIFY latitudeChanged)
    Q_PROPERTY(double longitude READ longitude WRITE setLongitude NOTIFY longitudeChanged)

public:
    using Content = Vantel::Pagora::ServiceAccess::Transfer::Objects::Content;

    static inline const QString TYPE = QStringLiteral("MapPoint");
    static constexpr double EARTH_RADIUS_KM = 6378.137;
    // The culture the address lookup asks for.
    static inline const QString GEOCODE_CULTURE = QStringLiteral("de-DE");

    // Each coordinate that is a number is written; NaN leaves it out.
    Q_INVOKABLE explicit MapPoint(double latitude = std::numeric_limits<double>::quiet_NaN(),
                                  double longitude = std::numeric_limits<double>::quiet_NaN(),
                                  QObject* parent = nullptr);

    // A point copied from the content; null for no content or when the copy
    // is not a valid point (its data element must be `MapPoint`).
    static std::unique_ptr<MapPoint> create(const Content* content);
    // The point's own clone (same class); null for no point.
    static std::unique_ptr<MapPoint> clone(const MapPoint* point);
    using Content::clone;

    std::optional<QString> type() const override;
    bool isValid() const override;

    // Degrees; NaN when the attribute is absent or holds no number.
    double latitude() const;
    void setLatitude(double value);
    double longitude() const;
    void setLongitude(double value);

    // "Latitude={0} Longitude={1}".
    virtual QString toString() const;

    WebMercatorPoint toWebMercatorMapPoint() const;
    // Sets latitude and longitude from a Web Mercator point.
    void fromWebMercatorMapPoint(const WebMercatorPoint& point);
    // A new point from a Web Mercator point; null for none.
    static std::unique_ptr<MapPoint> fromWebMercatorMapPoint(const WebMercatorPoint* point);

    // The XYZ tile (x = column from the west, y = row from the north) at the
    // level, not clamped; none when the point is invalid, the level NaN, or
    // an index does not fit an int.
    // The highest zoom level whose tile numbers fit; the latitude where the
    // Web Mercator scheme ends; the most tiles a rectangle may list.
    static constexpr double MAX_TILE_LEVEL = 30;
    static constexpr double WEB_MERCATOR_MAX_LATITUDE = 85.0511287798066;
    static constexpr qint64 MAX_TILE_COUNT = 1 << 20;

    std::optional<QPoint> toTilePoint(double level) const;
    // Every tile of the rectangle spanned by the tiles of both points, column
    // by column, rows ascending within a column; empty when either point is
    // invalid or absent or the level NaN.
    QList<QPoint> toTilePoints(const MapPoint* other, double level) const;

    // Great-circle (haversine) distance in km; NaN when either point is
    // invalid or absent. Subclasses may record the result.
    virtual double calculateDistance(const MapPoint* other) const;
    // `first`'s own calculateDistance with `second`; NaN for an absent or invalid point.
    static double calculateDistance(const MapPoint* first, const MapPoint* second);

    // A new plain MapPoint (id -1) reached from this point by the distance
    // (km) and the bearing (degrees); null when the point is invalid or an
    // argument NaN. The longitude is brought into [-180, 180).
    std::unique_ptr<MapPoint> calculateDerivedPosition(double distance, double bearing) const;
    static std::unique_ptr<MapPoint> calculateDerivedPosition(const MapPoint* point, double distance, double bearing);

    // Looks the address up with the locator (culture GEOCODE_CULTURE and the
    // access key of the setting mapBingKey) and, on a non-empty answer, takes
    // the first location's latitude (y) and longitude (x) and calls `success`;
    // otherwise calls `failure` and keeps its coordinates. Either callback may
    // be empty; no locator counts as a failure. An answer that comes after
    // the point was destroyed is dropped.
    void findAddress(IAddressLocator* locator, const QString& address, const QString& accessKey,
                     std::function<void()> success, std::function<void()> failure);
    // The same on a new point, which is handed to `success`.
    static void findAddress(IAddressLocator* locator, const QString& address, const QString& accessKey,
                            std::function<void(std::shared_ptr<MapPoint>)> success, std::function<void()> failure);

Q_SIGNALS:
    void latitudeChanged();
    void longitudeChanged();

protected:
    // For kinds with their own type name.
    MapPoint(const QString& kindName, double latitude, double longitude, QObject* parent);
    // For a record that takes its data from another at once (create, clone):
    // no data element is made only to be replaced.
    struct TakesData
    {
    };
    MapPoint(TakesData, QObject* parent) : Content(parent) {}

    // Reads a number attribute of the data element: NaN when there is no data,
    // the attribute is absent, blank or holds no number.
    double readNumber(const QString& attribute) const;
    // Writes a number attribute when the value differs from `current` (NaN equals
    // NaN) and there is data; true when it was written, after which the caller
    // raises its own signal and then announceData().
    bool writeNumber(const QString& attribute, double current, double value);
    // Raises dataChanged() and contentChanged().
    void announceData();
};

} // namespace Vantel::Pagora::BL::Geo

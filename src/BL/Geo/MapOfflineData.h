#pragma once

#include "BL/Geo/MapPoint.h"

namespace Vantel::Pagora::BL::Geo {

// An offline map area: a content record marking the square around a centre
// (the map point) that reaches `radius` kilometres north, south, east and
// west, whose tiles are kept on the device. `level` is the zoom level from
// which, downwards, the cache manager widens the area. Both live as data
// attributes (`level`, `radius`) like the centre.
class MapOfflineData : public MapPoint
{
    Q_OBJECT

    Q_PROPERTY(double level READ level WRITE setLevel NOTIFY levelChanged)
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY radiusChanged)

public:
    static inline const QString TYPE = QStringLiteral("MapOfflineData");

    Q_INVOKABLE explicit MapOfflineData(QObject* parent = nullptr);

    // A copy of the content; null for no content, when its type is not
    // "MapOfflineData", or when the copy is no valid area.
    static std::unique_ptr<MapOfflineData> create(const Content* content);
    // The area's own clone, independent of it; null for no area.
    static std::unique_ptr<MapOfflineData> clone(const MapOfflineData* area);
    using Content::clone;
    // A content element of the content service read as an area; null unless
    // it is a valid one.
    static std::unique_ptr<MapOfflineData> fromXML(const XmlElement& element);

    std::optional<QString> type() const override;
    // A valid map point whose level and radius are numbers.
    bool isValid() const override;

    double level() const;
    void setLevel(double value);
    double radius() const;
    void setRadius(double value);

    // "{0} Level={1} Range={2}" with the map point's text, level and radius.
    QString toString() const override;

    // The corners, two legs of one radius each from the centre; null when the
    // area is invalid.
    std::unique_ptr<MapPoint> getNorthWestMapPoint() const;
    std::unique_ptr<MapPoint> getNorthEastMapPoint() const;
    std::unique_ptr<MapPoint> getSouthWestPoint() const;
    std::unique_ptr<MapPoint> getSouthEastMapPoint() const;

Q_SIGNALS:
    void levelChanged();
    void radiusChanged();

private:
    std::unique_ptr<MapPoint> corner(double firstBearing, double secondBearing) const;
};

} // namespace Vantel::Pagora::BL::Geo

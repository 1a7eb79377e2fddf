#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace Vantel::Pagora::BL::Geo {

// A source of map tiles: its name, the pictures it offers (road, aerial),
// whether its tiles can be kept on the device, and the zoom levels it
// serves. Exactly four instances exist, made on first use by their static
// getters and kept for the whole run; types are compared by identity. No
// other instance can be built (the constructor is private, copies are
// deleted).
class MapType
{
public:
    static const MapType* BING();
    static const MapType* BASEMAP();
    static const MapType* BASEMAP_OFFLINE();
    static const MapType* OUTDOORACTIVE();

    // The type of that name, compared in lower case with "bing", "basemap",
    // "basemapoffline" and "outdooractive"; null for none, "" or no match.
    static const MapType* getMapType(const std::optional<QString>& name);

    MapType(const MapType&) = delete;
    MapType& operator=(const MapType&) = delete;

    const QString& name() const { return _Name; }
    bool hasRoad() const { return _HasRoad; }
    bool hasSatellite() const { return _HasSatellite; }
    bool hasOffline() const { return _HasOffline; }

    // Smallest and largest served level (of the explicit list when there is one).
    int minLevel() const;
    int maxLevel() const;
    // The served levels in ascending order; a fresh list on every call.
    QList<int> levels() const;

    QString toString() const { return _Name; }

private:
    MapType(QString name, bool hasRoad, bool hasSatellite, bool hasOffline, int minLevel, int maxLevel,
            QList<int> levelList = {});

    QString _Name;
    bool _HasRoad;
    bool _HasSatellite;
    bool _HasOffline;
    int _MinLevel;
    int _MaxLevel;
    QList<int> _LevelList; // sorted ascending; empty = the range
};

} // namespace Vantel::Pagora::BL::Geo

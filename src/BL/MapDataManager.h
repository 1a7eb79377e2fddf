#pragma once

#include "BL/Geo/Category.h"
#include "BL/Geo/MapDisplayData.h"
#include "BL/Geo/MapOfflineData.h"
#include "BL/Geo/MapVector.h"
#include "BL/Geo/PointOfInterest.h"
#include "BL/Geo/Route.h"
#include "Core/Single.h"
#include "Core/Utils/Values.h"

#include <QObject>
#include <QSet>
#include <optional>

namespace Vantel::Pagora::BL {

// The one place where the map views get their data. It reads the cached
// contents of one language into the map pages (contents of kind "Map"), the
// offline areas, the tree of categories with the routes and points of
// interest under them, and the flat lists of all routes and points of
// interest. It keeps what it read and reads again only for another language
// or when the cache manager has read the language's contents anew.
//
// Every getter hands out new copies that the caller owns: a map may set
// selection, expansion and level on them without touching the manager's
// records or another map's copies. A record that stands under a category and
// in a flat list exists twice (the same uid), once in each.
//
// The tree is cut where the contents make none: a category met again below
// itself (a parent cycle, a category that names itself as parent) is left
// out there, once, with a log line; categories nest at most MAX_DEPTH deep.
class MapDataManager final : public QObject, public Core::Single<MapDataManager>
{
    Q_OBJECT
    friend class Core::Single<MapDataManager>;

    Q_PROPERTY(double languageId READ languageId WRITE setLanguageId NOTIFY languageIdChanged)

public:
    using Content = ServiceAccess::Transfer::Objects::Content;
    using ContentPtr = std::shared_ptr<Content>;
    using Category = Geo::Category;
    using MapOfflineData = Geo::MapOfflineData;
    using Route = Geo::Route;
    using PointOfInterest = Geo::PointOfInterest;

    static constexpr const char* INSTANTIATION_REFUSAL = "No Instantiation allowed. Use 'instance' instead of 'new'.";
    // The deepest nesting of categories read; deeper ones are left out.
    static constexpr int MAX_DEPTH = 64;

    double languageId() const { return _LanguageId; }
    // Another value clears the time of the last load, so that the next
    // getter reads that language.
    void setLanguageId(double value);

    Geo::MapDataList getMapData(double languageId = NaN);
    Geo::MapDataPtr getMapDataById(const QString& uid, double languageId = NaN);
    Geo::MapDisplayDataList getMapDisplayData(double languageId = NaN);
    Geo::MapDisplayDataPtr getMapDisplayDataById(const QString& uid, double languageId = NaN);
    QList<std::shared_ptr<MapOfflineData>> getMapOfflineData(double languageId = NaN);
    bool hasMapOfflineData(double languageId = NaN);
    // The root address of the cache, "/" and the setting mapCacheRelativeUrl
    // (placeholders kept); none when either is missing.
    std::optional<QString> getMapOfflineUrl() const;
    bool hasMapOfflineUrl() const;
    Geo::CategoryList getCategories(double languageId = NaN);
    // The categories whose parentId is -1.
    Geo::CategoryList getRootCategories(double languageId = NaN);
    QList<std::shared_ptr<Route>> getRoutes(double languageId = NaN);
    QList<std::shared_ptr<PointOfInterest>> getPointOfInterests(double languageId = NaN);

    // The map pages as read (the cache manager's records; for the map control).
    QList<ContentPtr> maps(double languageId = NaN);
    // The time the last load ended (ms since 1970); NaN before the first.
    double lastUpdateTime() const { return _LastUpdateTime; }

Q_SIGNALS:
    void languageIdChanged();

private:
    MapDataManager();

    void load(double languageId);
    bool isNewerContentAvailable() const;
    void loadMaps(double language);
    void loadMapsOffline(double language);
    void loadCategories(double language);
    void loadCategoryChildren(const Geo::CategoryPtr& category, double language, QSet<double>& path, int depth);
    void loadRoutes(double language);
    void loadPointOfInterests(double language);
    bool isMapDataUsed(const std::optional<QString>& uid) const;

    double _LanguageId = NaN;
    double _LastUpdateTime = NaN;
    std::optional<QList<ContentPtr>> _Maps;
    std::optional<QList<std::shared_ptr<MapOfflineData>>> _MapsOffline;
    std::optional<Geo::CategoryList> _Categories;
    std::optional<QList<std::shared_ptr<Route>>> _Routes;
    std::optional<QList<std::shared_ptr<PointOfInterest>>> _POIs;
    // The uids that the map pages name in MapData elements.
    QSet<QString> _UsedUids;
};

} // namespace Vantel::Pagora::BL

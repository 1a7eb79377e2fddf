/*
 * Holds the map records of one language, read from CacheManager, and hands them out mostly as
 * clones. The getters for records go through load, which rereads the lists when the language
 * changes or the cache has newer content. Loading starts with the maps, because the uids they
 * mention decide which categories, routes and points of interest are marked as used. Categories
 * are kept both as a tree and as a flat list, and lookups by uid search a combined list built for
 * that call.
 */
#include "MapDataManager.h"

#include "BL/CacheManager.h"
#include "BL/SettingManager.h"
#include "Core/Logging/Categories.h"
#include "Core/Time/Clock.h"
#include "Core/Utils/NumberText.h"
#include "Core/Xml/XmlElement.h"
#include "Util/Lib/StringUtil.h"

#include <QDebug>
#include <cmath>

namespace Vantel::Pagora::BL {

using Core::Utils::NumberText;

namespace {

const QString MapKind = QStringLiteral("Map");
const QString MapDataElement = QStringLiteral("MapData");
const QString UidAttribute = QStringLiteral("uid");

// Fresh copies of the records, owned by the caller.
template <class T>
QList<std::shared_ptr<T>> copies(const std::optional<QList<std::shared_ptr<T>>>& records)
{
    // A list that was never loaded gives an empty result, so callers cannot tell it from one
    // loaded without records.
    QList<std::shared_ptr<T>> result;
    if (!records)
        return result;
    // The records' content copies share one document (a page each otherwise).
    const Core::Xml::XmlElement::SharedCopies shared;
    result.reserve(records->size());
    for (const auto& record : *records)
        result.append(std::shared_ptr<T>(T::clone(record.get())));
    return result;
}

} // namespace

MapDataManager::MapDataManager() = default;

void MapDataManager::setLanguageId(double value)
{
    if (Core::Utils::sameValue(_LanguageId, value))
        return;
    _LanguageId = value;
    // The old time belongs to the previous language's records, so it must not vouch for the new
    // language.
    _LastUpdateTime = NaN;
    Q_EMIT languageIdChanged();
}

bool MapDataManager::isNewerContentAvailable() const
{
    CacheManager* cache = CacheManager::instance();
    // A cache opened anew has not read the language yet: what was read
    // before may be gone, so it counts as newer too.
    return cache->isNewerContentAvailable(_LastUpdateTime, _LanguageId)
        || std::isnan(cache->getLastContentUpdateTime(_LanguageId));
}

void MapDataManager::load(double languageId)
{
    // NaN means the language already held: after load(2), load(NaN) checks language 2 again. If
    // none is held either, nothing is read and the lists stay as they are.
    double language = languageId;
    if (std::isnan(language))
        language = _LanguageId;
    if (std::isnan(language))
        return;
    if (Core::Utils::sameValue(language, _LanguageId) && !isNewerContentAvailable())
        return;
    // The records copy their content: the copies share one document.
    const Core::Xml::XmlElement::SharedCopies shared;
    // Must come first: it fills _UsedUids, which the category, route and point loaders read
    // through isMapDataUsed. Run later, they would mark their items by the uids of the previous
    // load.
    loadMaps(language);
    loadMapsOffline(language);
    loadCategories(language);
    loadRoutes(language);
    loadPointOfInterests(language);
    setLanguageId(language);
    // Set after setLanguageId, which resets the time to NaN when the language changes; the other
    // way round the new time would be lost.
    _LastUpdateTime = double(Core::Time::Clock::nowMs());
}

void MapDataManager::loadMaps(double language)
{
    QList<ContentPtr> maps;
    // Emptied on each load, so that an item which no map mentions any more loses its mark.
    _UsedUids.clear();
    for (const ContentPtr& content : CacheManager::instance()->getContents(language, MapKind)) {
        if (!content)
            continue;
        // A map without data is still listed; it just contributes no uids.
        maps.append(content);
        const Core::Xml::XmlElement data = content->data();
        if (data.isNull())
            continue;
        // A MapData child with uid "r7" puts "r7" into the set, and a route with that uid is then
        // marked as used in loadRoutes.
        for (const Core::Xml::XmlElement& mapData : data.children(MapDataElement))
            if (const std::optional<QString> uid = mapData.attribute(UidAttribute))
                _UsedUids.insert(*uid);
    }
    _Maps = std::move(maps);
}

bool MapDataManager::isMapDataUsed(const std::optional<QString>& uid) const
{
    return uid && _UsedUids.contains(*uid);
}

void MapDataManager::loadMapsOffline(double language)
{
    QList<std::shared_ptr<MapOfflineData>> areas;
    for (const ContentPtr& content : CacheManager::instance()->getContents(language, MapOfflineData::TYPE))
        if (std::shared_ptr<MapOfflineData> area = MapOfflineData::create(content.get()))
            areas.append(std::move(area));
    _MapsOffline = std::move(areas);
}

void MapDataManager::loadCategories(double language)
{
    // The flat list receives root and nested categories alike, each parent ahead of the categories
    // below it.
    _Categories = Geo::CategoryList();
    for (const ContentPtr& content : CacheManager::instance()->getRootContents(language, Category::TYPE)) {
        Geo::CategoryPtr category(Category::create(content.get()));
        if (!category)
            continue;
        category->setIsUsed(isMapDataUsed(category->uid()));
        _Categories->append(category);
        // Holds the content ids from the root down to the category being filled, not those of the
        // whole tree.
        QSet<double> path { category->contentId() };
        loadCategoryChildren(category, language, path, 1);
    }
}

void MapDataManager::loadCategoryChildren(const Geo::CategoryPtr& category, double language, QSet<double>& path,
                                          int depth)
{
    for (const ContentPtr& child : CacheManager::instance()->getChildContents(category->contentId(), language)) {
        if (!child)
            continue;
        if (child->type() == Category::TYPE) {
            Geo::CategoryPtr nested(Category::create(child.get()));
            if (!nested)
                continue;
            // If category 1 contains 2 and 2 contains 1 again, the path is {1, 2} when the second
            // 1 turns up, and it is skipped. Without this test the same branch would be walked
            // repeatedly until the depth limit.
            if (path.contains(nested->contentId())) {
                qCWarning(lcMap).noquote() << "MapDataManager::loadCategoryChildren: category"
                                           << NumberText::toText(nested->contentId())
                                           << "stands below itself; the cycle is cut at category"
                                           << NumberText::toText(category->contentId());
                continue;
            }
            // The root's children are read at depth 1, so a chain holds at most MAX_DEPTH
            // categories, the root included. With a limit of 3, root, child and grandchild stay,
            // and a category below them is dropped with its whole branch.
            if (depth >= MAX_DEPTH) {
                qCWarning(lcMap).noquote() << "MapDataManager::loadCategoryChildren: category"
                                           << NumberText::toText(nested->contentId()) << "is nested deeper than"
                                           << MAX_DEPTH << "levels and left out";
                continue;
            }
            nested->setIsUsed(isMapDataUsed(nested->uid()));
            category->addCategory(nested);
            _Categories->append(nested);
            path.insert(nested->contentId());
            loadCategoryChildren(nested, language, path, depth + 1);
            // Taken off again once the branch is done, so the same category may stand under two
            // different parents. It then appears twice in the flat list, as two objects.
            path.remove(nested->contentId());
            continue;
        }
        // Content for which create gives no item is passed over. The items made here are separate
        // objects from those in _Routes and _POIs, which are created on their own from the same
        // cache.
        Geo::MapDisplayDataPtr item(Geo::MapDisplayData::create(child.get()));
        if (!item)
            continue;
        item->setIsUsed(isMapDataUsed(item->uid()));
        category->addMapDisplayData(item);
    }
}

void MapDataManager::loadRoutes(double language)
{
    QList<std::shared_ptr<Route>> routes;
    for (const ContentPtr& content : CacheManager::instance()->getContents(language, Route::TYPE))
        if (std::shared_ptr<Route> route = Route::create(content.get())) {
            // The mark is set on the stored record, before any getter clones it.
            route->setIsUsed(isMapDataUsed(route->uid()));
            routes.append(std::move(route));
        }
    _Routes = std::move(routes);
}

void MapDataManager::loadPointOfInterests(double language)
{
    QList<std::shared_ptr<PointOfInterest>> points;
    for (const ContentPtr& content : CacheManager::instance()->getContents(language, PointOfInterest::TYPE))
        if (std::shared_ptr<PointOfInterest> point = PointOfInterest::create(content.get())) {
            point->setIsUsed(isMapDataUsed(point->uid()));
            points.append(std::move(point));
        }
    _POIs = std::move(points);
}

Geo::MapDataList MapDataManager::getMapData(double languageId)
{
    // Categories come first, then routes, then points of interest. getMapDataById takes the first
    // match, so this order decides which item wins if two share a uid.
    Geo::MapDataList list;
    for (const Geo::CategoryPtr& category : getCategories(languageId))
        list.append(category);
    for (const Geo::MapDisplayDataPtr& item : getMapDisplayData(languageId))
        list.append(item);
    return list;
}

Geo::MapDataPtr MapDataManager::getMapDataById(const QString& uid, double languageId)
{
    // The list is built from clones, so each lookup clones the categories, routes and points and
    // returns a new object; compare results by uid, not by pointer.
    for (const Geo::MapDataPtr& item : getMapData(languageId))
        if (item->uid() == uid)
            return item;
    return nullptr;
}

Geo::MapDisplayDataList MapDataManager::getMapDisplayData(double languageId)
{
    Geo::MapDisplayDataList list;
    for (const std::shared_ptr<Route>& route : getRoutes(languageId))
        list.append(route);
    for (const std::shared_ptr<PointOfInterest>& point : getPointOfInterests(languageId))
        list.append(point);
    return list;
}

Geo::MapDisplayDataPtr MapDataManager::getMapDisplayDataById(const QString& uid, double languageId)
{
    for (const Geo::MapDisplayDataPtr& item : getMapDisplayData(languageId))
        if (item->uid() == uid)
            return item;
    return nullptr;
}

QList<std::shared_ptr<Geo::MapOfflineData>> MapDataManager::getMapOfflineData(double languageId)
{
    load(languageId);
    return copies(_MapsOffline);
}

bool MapDataManager::hasMapOfflineData(double languageId)
{
    // Clones the offline areas just to test for emptiness, and may trigger a load like the other
    // getters.
    return !getMapOfflineData(languageId).isEmpty();
}

std::optional<QString> MapDataManager::getMapOfflineUrl() const
{
    const QString tiles = SettingManager::instance().mapCacheRelativeUrl();
    const std::optional<QString> root = CacheManager::instance()->getRootURL();
    // Both parts are needed: without the tile setting or the cache's root address there is no
    // offline address. The setting is the one MapCacheItem builds its file names from.
    if (Util::Lib::StringUtil::IsNullOrEmpty(tiles) || Util::Lib::StringUtil::IsNullOrEmpty(root))
        return std::nullopt;
    return Util::Lib::StringUtil::Format(QStringLiteral("{0}/{1}"), *root, tiles);
}

bool MapDataManager::hasMapOfflineUrl() const
{
    const std::optional<QString> url = getMapOfflineUrl();
    return url && !url->isEmpty();
}

Geo::CategoryList MapDataManager::getCategories(double languageId)
{
    load(languageId);
    return copies(_Categories);
}

Geo::CategoryList MapDataManager::getRootCategories(double languageId)
{
    load(languageId);
    Geo::CategoryList roots;
    if (!_Categories)
        return roots;
    // Picks the top of the tree out of the flat list: a category with parentId -1 is cloned, one
    // with parentId 12 is left out.
    for (const Geo::CategoryPtr& category : *_Categories)
        if (category->parentId() == -1)
            roots.append(Geo::CategoryPtr(Category::clone(category.get())));
    return roots;
}

QList<std::shared_ptr<Geo::Route>> MapDataManager::getRoutes(double languageId)
{
    load(languageId);
    return copies(_Routes);
}

QList<std::shared_ptr<Geo::PointOfInterest>> MapDataManager::getPointOfInterests(double languageId)
{
    load(languageId);
    return copies(_POIs);
}

QList<MapDataManager::ContentPtr> MapDataManager::maps(double languageId)
{
    load(languageId);
    // Unlike the other record getters, this copies only the list of pointers, so callers get the
    // content objects the manager itself holds, and a change to one shows here too.
    return _Maps.value_or(QList<ContentPtr>());
}

} // namespace Vantel::Pagora::BL

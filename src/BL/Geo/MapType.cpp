/*
 * Defines the fixed set of tile sources and answers which zoom levels each serves. Levels come
 * either from a plain minimum-to-maximum range or from an explicit list; when a list exists,
 * minLevel(), maxLevel() and levels() use it and ignore the range.
 */
#include "MapType.h"

#include <algorithm>
#include <utility>

namespace Vantel::Pagora::BL::Geo {

MapType::MapType(QString name, bool hasRoad, bool hasSatellite, bool hasOffline, int minLevel, int maxLevel,
                 QList<int> levelList)
    : _Name(std::move(name)),
      _HasRoad(hasRoad),
      _HasSatellite(hasSatellite),
      _HasOffline(hasOffline),
      _MinLevel(minLevel),
      _MaxLevel(maxLevel),
      _LevelList(std::move(levelList))
{
    // minLevel() and maxLevel() take the first and last entry, so the list must be sorted whatever
    // order it was passed in.
    std::sort(_LevelList.begin(), _LevelList.end());
}

const MapType* MapType::BING()
{
    static const MapType type(QStringLiteral("bing"), true, true, false, 1, 18);
    return &type;
}

const MapType* MapType::BASEMAP()
{
    static const MapType type(QStringLiteral("basemap"), true, true, true, 5, 18);
    return &type;
}

const MapType* MapType::BASEMAP_OFFLINE()
{
    // The explicit list overrides the range 0 to 18: this type reports 5 as its minimum, 17 as its
    // maximum, and only odd levels.
    static const MapType type(QStringLiteral("basemapoffline"), true, false, true, 0, 18, {5, 7, 9, 11, 13, 15, 17});
    return &type;
}

const MapType* MapType::OUTDOORACTIVE()
{
    static const MapType type(QStringLiteral("outdooractive"), true, false, false, 10, 17);
    return &type;
}

const MapType* MapType::getMapType(const std::optional<QString>& name)
{
    if (!name || name->isEmpty())
        return nullptr;
    const QString lower = name->toLower();
    // A new type must be added to this list too, or it cannot be found by name.
    for (const MapType* type : {BING(), BASEMAP(), BASEMAP_OFFLINE(), OUTDOORACTIVE()}) {
        if (type->name() == lower)
            return type;
    }
    return nullptr;
}

int MapType::minLevel() const
{
    return _LevelList.isEmpty() ? _MinLevel : _LevelList.first();
}

int MapType::maxLevel() const
{
    return _LevelList.isEmpty() ? _MaxLevel : _LevelList.last();
}

QList<int> MapType::levels() const
{
    if (!_LevelList.isEmpty())
        return _LevelList;
    QList<int> result;
    for (int level = _MinLevel; level <= _MaxLevel; ++level)
        result.append(level);
    return result;
}

} // namespace Vantel::Pagora::BL::Geo

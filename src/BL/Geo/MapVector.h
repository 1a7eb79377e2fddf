#pragma once

#include "BL/Interface/IMapData.h"

#include <QList>
#include <memory>
#include <optional>

namespace Vantel::Pagora::BL::Geo {

class Category;
class MapDisplayData;

using MapDataPtr = std::shared_ptr<Interface::IMapData>;
using MapDataList = QList<MapDataPtr>;
using MapDisplayDataPtr = std::shared_ptr<MapDisplayData>;
using MapDisplayDataList = QList<MapDisplayDataPtr>;
using CategoryPtr = std::shared_ptr<Category>;
using CategoryList = QList<CategoryPtr>;

// List operations on lists of map data in which two items are the same when
// their uids are equal, not when they are the same object: the manager hands
// out fresh copies, so one record reaches a map as several objects.
//
// An absent list is a null pointer, an absent item a null item; neither is an
// error: the operation does nothing and gives -1, false or null. The helpers
// never put an absent item into a list. Static only; no instance is made.
class MapVector
{
public:
    MapVector() = delete;

    static int indexOfMapData(const MapDataList* list, const MapDataPtr& item);
    static bool containsMapData(const MapDataList* list, const MapDataPtr& item);
    static void pushMapData(MapDataList* list, const MapDataPtr& item);
    static void pushMapDataAt(MapDataList* list, const MapDataPtr& item, int index);
    static MapDataPtr popMapDataAt(MapDataList* list, int index);
    static void concatMapData(MapDataList* target, const MapDataList* source);

    static int indexOfMapDisplayData(const MapDisplayDataList* list, const MapDisplayDataPtr& item);
    static bool containsMapDisplayData(const MapDisplayDataList* list, const MapDisplayDataPtr& item);
    static void pushMapDisplayData(MapDisplayDataList* list, const MapDisplayDataPtr& item);
    static void pushMapDisplayDataAt(MapDisplayDataList* list, const MapDisplayDataPtr& item, int index);
    static MapDisplayDataPtr popMapDisplayDataAt(MapDisplayDataList* list, int index);
    static void concatMapDisplayData(MapDisplayDataList* target, const MapDisplayDataList* source);

    static int indexOfCategory(const CategoryList* list, const CategoryPtr& item);
    static bool containsCategory(const CategoryList* list, const CategoryPtr& item);
    static void pushCategory(CategoryList* list, const CategoryPtr& item);
    static void pushCategoryAt(CategoryList* list, const CategoryPtr& item, int index);
    static CategoryPtr popCategoryAt(CategoryList* list, int index);
    static void concatCategories(CategoryList* target, const CategoryList* source);

    // A new list of the items of the sequence, in order; none when an item is
    // absent or no map data; an empty list for an absent sequence.
    template <class Sequence>
    static std::optional<MapDataList> castToMapData(const Sequence* value)
    {
        MapDataList result;
        if (!value)
            return result;
        for (const auto& item : *value) {
            MapDataPtr mapData = std::dynamic_pointer_cast<Interface::IMapData>(item);
            if (!mapData)
                return std::nullopt;
            result.append(std::move(mapData));
        }
        return result;
    }
    // concatMapData with the result of castToMapData: adds nothing when it is none.
    static void concatMapData(MapDataList* target, const std::optional<MapDataList>& source)
    {
        if (source)
            concatMapData(target, &*source);
    }
};

} // namespace Vantel::Pagora::BL::Geo

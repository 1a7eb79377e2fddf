/*
 * Implements the same list operations for three item types through shared templates, with thin
 * typed methods on top. Items are matched by uid, and an insertion whose uid is already in the
 * list is dropped without notice, so the first object with a uid stays. Lists are changed in place
 * and hold shared pointers.
 */
#include "MapVector.h"

#include "BL/Geo/Category.h"
#include "BL/Geo/MapDisplayData.h"

#include <QSet>

namespace Vantel::Pagora::BL::Geo {

namespace {

template <class T>
int indexOf(const QList<std::shared_ptr<T>>* list, const std::shared_ptr<T>& item)
{
    if (!list || !item)
        return -1;
    // The uids are compared as optionals, so two items without a uid count as the same. Null
    // entries in the list are passed over but still count towards the index.
    const std::optional<QString> uid = item->uid();
    for (int i = 0; i < list->size(); ++i) {
        const auto& element = list->at(i);
        if (element && element->uid() == uid)
            return i;
    }
    return -1;
}

template <class T>
void pushAt(QList<std::shared_ptr<T>>* list, const std::shared_ptr<T>& item, int index)
{
    // An index equal to the size is allowed and appends. Because of the duplicate test, pushing an
    // item already in the list does not move it to the new index.
    if (!list || !item || index < 0 || index > list->size() || indexOf(list, item) >= 0)
        return;
    list->insert(index, item);
}

template <class T>
std::shared_ptr<T> popAt(QList<std::shared_ptr<T>>* list, int index)
{
    // Here the size itself is out of range, unlike in pushAt. Taking an item moves the later ones
    // down by one.
    if (!list || index < 0 || index >= list->size())
        return nullptr;
    return list->takeAt(index);
}

// Appends the source's items whose uid the target does not hold yet. The
// uids are looked up in a set, so that joining long lists stays linear; the
// result is that of a push of each item in turn.
template <class T>
void concat(QList<std::shared_ptr<T>>* target, const QList<std::shared_ptr<T>>* source)
{
    if (!target || !source)
        return;
    QSet<QString> held;
    // The set cannot hold an absent uid, so this flag stands for it. Joining [a] with [b, b, none,
    // none] gives [a, b, none].
    bool heldNone = false;
    for (const auto& element : *target) {
        if (!element)
            continue;
        if (const auto uid = element->uid())
            held.insert(*uid);
        else
            heldNone = true;
    }
    for (const auto& item : *source) {
        if (!item)
            continue;
        const std::optional<QString> uid = item->uid();
        if (uid ? held.contains(*uid) : heldNone)
            continue;
        // Recording each accepted uid also keeps out duplicates within the source itself.
        if (uid)
            held.insert(*uid);
        else
            heldNone = true;
        target->append(item);
    }
}

} // namespace

int MapVector::indexOfMapData(const MapDataList* list, const MapDataPtr& item) { return indexOf(list, item); }
bool MapVector::containsMapData(const MapDataList* list, const MapDataPtr& item) { return indexOf(list, item) >= 0; }
void MapVector::pushMapData(MapDataList* list, const MapDataPtr& item)
{
    // The list is tested here because its size is read before pushAt makes its own null check.
    if (list)
        pushAt(list, item, int(list->size()));
}
void MapVector::pushMapDataAt(MapDataList* list, const MapDataPtr& item, int index) { pushAt(list, item, index); }
MapDataPtr MapVector::popMapDataAt(MapDataList* list, int index) { return popAt(list, index); }
void MapVector::concatMapData(MapDataList* target, const MapDataList* source) { concat(target, source); }

int MapVector::indexOfMapDisplayData(const MapDisplayDataList* list, const MapDisplayDataPtr& item)
{
    return indexOf(list, item);
}
bool MapVector::containsMapDisplayData(const MapDisplayDataList* list, const MapDisplayDataPtr& item)
{
    return indexOf(list, item) >= 0;
}
void MapVector::pushMapDisplayData(MapDisplayDataList* list, const MapDisplayDataPtr& item)
{
    if (list)
        pushAt(list, item, int(list->size()));
}
void MapVector::pushMapDisplayDataAt(MapDisplayDataList* list, const MapDisplayDataPtr& item, int index)
{
    pushAt(list, item, index);
}
MapDisplayDataPtr MapVector::popMapDisplayDataAt(MapDisplayDataList* list, int index) { return popAt(list, index); }
void MapVector::concatMapDisplayData(MapDisplayDataList* target, const MapDisplayDataList* source)
{
    concat(target, source);
}

int MapVector::indexOfCategory(const CategoryList* list, const CategoryPtr& item) { return indexOf(list, item); }
bool MapVector::containsCategory(const CategoryList* list, const CategoryPtr& item) { return indexOf(list, item) >= 0; }
void MapVector::pushCategory(CategoryList* list, const CategoryPtr& item)
{
    if (list)
        pushAt(list, item, int(list->size()));
}
void MapVector::pushCategoryAt(CategoryList* list, const CategoryPtr& item, int index) { pushAt(list, item, index); }
CategoryPtr MapVector::popCategoryAt(CategoryList* list, int index) { return popAt(list, index); }
void MapVector::concatCategories(CategoryList* target, const CategoryList* source) { concat(target, source); }

} // namespace Vantel::Pagora::BL::Geo

#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QVariant>
#include <QVariantList>
#include <initializer_list>
#include <optional>
#include <type_traits>

namespace Vantel::Pagora::Util::Lib {

// Operations on lists.
//
// Lists are QList<T>. Where any value may come in (a value to enumerate, the
// arguments of arrConcatUnique that may or may not be lists) it is a QVariant:
// a list value (QVariantList, QStringList, any QList<T> known to the meta
// type system) enumerates its items in order, a map value (QVariantMap,
// QVariantHash, other associative containers) its values, in the map's order;
// any other value enumerates nothing. None is a null pointer for a list, an
// invalid QVariant (or one that holds a null pointer) for a value.
//
// Two items are the same item when they are equal by == for a typed list:
// identity for pointers (objects), value for numbers and texts. For QVariant
// items: numbers are compared by value whatever their number type (1 and 1.0
// are the same), texts by value, object pointers by identity, two none values
// are the same; values of different kinds are never the same. NaN is never the
// same as anything, as with ==.
//
// The platform's two list collections, toArrayList and toArrayCollection, are
// plain lists here: both give a new list of the same kind as toArray (a
// QList<T> for a typed list or map, a QVariantList for a QVariant). A list
// control shows such a list through a list model of the viewer; sorting and
// filtering are done on the list or by a proxy model, never by the list itself.
class ArrayUtil
{
public:
    ArrayUtil() = delete;

    // ---- items --------------------------------------------------------------

    template <typename T>
    static bool isSameItem(const T& a, const T& b)
    {
        return a == b;
    }
    static bool isSameItem(const QVariant& a, const QVariant& b);

    // True for none: a null pointer, an invalid QVariant or one holding a null pointer.
    template <typename T>
    static bool isNone(const T& item)
    {
        if constexpr (std::is_pointer_v<T> || std::is_null_pointer_v<T>)
            return item == nullptr;
        else
            return false;
    }
    static bool isNone(const QVariant& item);

    // ---- emptiness and equality ---------------------------------------------

    // True for none and for a list of length 0.
    template <typename T>
    static bool isNullOrEmpty(const QList<T>* list)
    {
        return !list || list->isEmpty();
    }
    template <typename T>
    static bool isNullOrEmpty(const QList<T>& list)
    {
        return list.isEmpty();
    }
    // True for none and for a list or map value without items; false for any
    // other value.
    static bool isNullOrEmpty(const QVariant& value);

    // True when both are the same list, or both none or empty; false when only
    // one is none or empty, or the lengths differ; otherwise true when the
    // items at each index are the same item.
    template <typename T>
    static bool areEqual(const QList<T>* a, const QList<T>* b)
    {
        if (a == b)
            return true;
        const bool aEmpty = isNullOrEmpty(a);
        const bool bEmpty = isNullOrEmpty(b);
        if (aEmpty || bEmpty)
            return aEmpty && bEmpty;
        if (a->size() != b->size())
            return false;
        for (qsizetype i = 0; i < a->size(); ++i)
            if (!isSameItem(a->at(i), b->at(i)))
                return false;
        return true;
    }
    template <typename T>
    static bool areEqual(const QList<T>& a, const QList<T>& b)
    {
        return areEqual(&a, &b);
    }

    // ---- merging ------------------------------------------------------------

    // One new list with the items of all lists, in order, each item only at its
    // first occurrence.
    template <typename T, typename... More>
        requires(std::is_same_v<More, QList<T>> && ...)
    static QList<T> arrConcatUnique(const QList<T>& first, const More&... more)
    {
        QList<T> result;
        for (const QList<T>* list : {&first, &more...})
            for (const T& item : *list)
                if (indexOf(result, item) < 0)
                    result.append(item);
        return result;
    }
    // The same for values: the items of every argument that is a list value;
    // arguments that are not lists are passed over.
    template <typename... More>
        requires(std::is_same_v<More, QVariant> && ...)
    static QVariantList arrConcatUnique(const QVariant& first, const More&... more)
    {
        return concatUniqueValues({first, more...});
    }

    // ---- conversion ---------------------------------------------------------

    // A new list of the items that enumerating the value gives.
    template <typename T>
    static QList<T> toArray(const QList<T>& list)
    {
        return list;
    }
    template <typename K, typename V>
    static QList<V> toArray(const QMap<K, V>& map)
    {
        return map.values();
    }
    template <typename K, typename V>
    static QList<V> toArray(const QHash<K, V>& hash)
    {
        return hash.values();
    }
    static QVariantList toArray(const QVariant& value);

    // The platform's simple list collection over toArray(value): a new plain list.
    template <typename C>
    static auto toArrayList(const C& value)
    {
        return toArray(value);
    }
    // The platform's sortable and filterable list collection over
    // toArray(value): a new plain list as well.
    template <typename C>
    static auto toArrayCollection(const C& value)
    {
        return toArray(value);
    }

    // The first and the last item that enumerating gives; none when there is none.
    template <typename C>
    static auto first(const C& value)
    {
        const auto items = toArray(value);
        using Item = typename std::decay_t<decltype(items)>::value_type;
        return items.isEmpty() ? std::optional<Item>() : std::optional<Item>(items.first());
    }
    template <typename C>
    static auto last(const C& value)
    {
        const auto items = toArray(value);
        using Item = typename std::decay_t<decltype(items)>::value_type;
        return items.isEmpty() ? std::optional<Item>() : std::optional<Item>(items.last());
    }

    // ---- swapping -----------------------------------------------------------

    // False when the list is none or empty, when i or j lies outside 0 to
    // length - 1, or when i == j; otherwise the items at i and j change places
    // and the result is true.
    template <typename T>
    static bool swapItemsAt(QList<T>* list, qsizetype i, qsizetype j)
    {
        if (isNullOrEmpty(list))
            return false;
        if (i < 0 || j < 0 || i >= list->size() || j >= list->size() || i == j)
            return false;
        list->swapItemsAt(i, j);
        return true;
    }
    template <typename T>
    static bool swapItemsAt(QList<T>& list, qsizetype i, qsizetype j)
    {
        return swapItemsAt(&list, i, j);
    }

    // False when the list is none or empty, when a or b is none, when a and b
    // are the same item, or when the list does not hold a or b; otherwise a is
    // put at the (first) index of b and b at the (first) index of a, and the
    // result is true.
    template <typename T>
    static bool swapItems(QList<T>* list, const T& a, const T& b)
    {
        if (isNullOrEmpty(list) || isNone(a) || isNone(b) || isSameItem(a, b))
            return false;
        const qsizetype i = indexOf(*list, a);
        const qsizetype j = indexOf(*list, b);
        if (i < 0 || j < 0)
            return false;
        list->swapItemsAt(i, j);
        return true;
    }
    template <typename T>
    static bool swapItems(QList<T>& list, const T& a, const T& b)
    {
        return swapItems(&list, a, b);
    }

    // The first index of the item by isSameItem; -1 when the list does not hold it.
    template <typename T>
    static qsizetype indexOf(const QList<T>& list, const T& item)
    {
        for (qsizetype i = 0; i < list.size(); ++i)
            if (isSameItem(list.at(i), item))
                return i;
        return -1;
    }

private:
    static QVariantList concatUniqueValues(const QVariantList& arguments);
};

} // namespace Vantel::Pagora::Util::Lib

/*
 * Carries out the list operations on values whose type is known only at run time, deciding by the
 * meta type whether a value is none, a text, a list, a map or something else. The enumerating is
 * done in toArray, on which isNullOrEmpty and concatUniqueValues rest; the latter finds duplicates
 * by the rules of isSameItem.
 */
#include "ArrayUtil.h"

#include "Util/Lib/VariantKind.h"

#include <QAssociativeIterable>
#include <QMetaType>
#include <QObject>
#include <QSequentialIterable>
#include <QStringList>
#include <QVariantHash>
#include <QVariantMap>

namespace Vantel::Pagora::Util::Lib {

using VariantKind::isNumber;

namespace {

bool isObject(const QVariant& value)
{
    return value.metaType().flags().testFlag(QMetaType::PointerToQObject);
}

// Texts and byte arrays are single values here, not lists of characters.
bool isScalarText(const QVariant& value)
{
    const int type = value.metaType().id();
    return type == QMetaType::QString || type == QMetaType::QByteArray || type == QMetaType::QChar;
}

} // namespace

bool ArrayUtil::isNone(const QVariant& item)
{
    return item.isNull();
}

bool ArrayUtil::isSameItem(const QVariant& a, const QVariant& b)
{
    if (isNone(a) || isNone(b))
        return isNone(a) && isNone(b);
    // When only one side is a number the answer is false: 1 and 1.0 are the same item, 1 and "1"
    // are not.
    if (isNumber(a) || isNumber(b))
        return isNumber(a) && isNumber(b) && a.toDouble() == b.toDouble();
    if (isObject(a) || isObject(b))
        return isObject(a) && isObject(b) && a.value<QObject*>() == b.value<QObject*>();
    // Equal types are required first, so a QStringList and a QVariantList with the same texts
    // differ.
    return a.metaType() == b.metaType() && a == b;
}

bool ArrayUtil::isNullOrEmpty(const QVariant& value)
{
    if (isNone(value))
        return true;
    // Even an empty text is a value and not an empty list, so this test comes before the
    // conversion tests.
    if (isScalarText(value))
        return false;
    if (value.canConvert<QSequentialIterable>() || value.canConvert<QAssociativeIterable>())
        return toArray(value).isEmpty();
    return false;
}

QVariantList ArrayUtil::toArray(const QVariant& value)
{
    if (isNone(value) || isScalarText(value))
        return {};
    // The common containers are converted directly; other types known to the meta type system go
    // through the iterables below.
    switch (value.metaType().id()) {
    case QMetaType::QVariantList:
        return value.toList();
    case QMetaType::QStringList: {
        QVariantList items;
        for (const QString& text : value.toStringList())
            items.append(text);
        return items;
    }
    case QMetaType::QVariantMap:
        return value.toMap().values();
    case QMetaType::QVariantHash:
        return value.toHash().values();
    default:
        break;
    }
    QVariantList items;
    // Maps are tried before lists so that their values are taken through it.value().
    if (value.canConvert<QAssociativeIterable>()) {
        const QAssociativeIterable iterable = value.value<QAssociativeIterable>();
        for (auto it = iterable.begin(); it != iterable.end(); ++it)
            items.append(it.value());
    } else if (value.canConvert<QSequentialIterable>()) {
        const QSequentialIterable iterable = value.value<QSequentialIterable>();
        for (const QVariant& item : iterable)
            items.append(item);
    }
    return items;
}

QVariantList ArrayUtil::concatUniqueValues(const QVariantList& arguments)
{
    QVariantList result;
    for (const QVariant& argument : arguments) {
        if (isNone(argument) || isScalarText(argument) || !argument.canConvert<QSequentialIterable>())
            continue;
        // A map is passed over although toArray could enumerate its values, since only lists are
        // merged.
        if (argument.canConvert<QAssociativeIterable>())
            continue;
        // The search covers the result so far, so repeats within one list go too: [1, 1, 2] and
        // [2.0, 3] give [1, 2, 3].
        for (const QVariant& item : toArray(argument))
            if (indexOf(result, item) < 0)
                result.append(item);
    }
    return result;
}

} // namespace Vantel::Pagora::Util::Lib

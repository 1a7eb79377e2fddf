#pragma once

#include <QMetaType>
#include <QVariant>

namespace Vantel::Pagora::Util::Lib::VariantKind {

// Whether the value holds one of the number types (integers of every width,
// float, double); a bool is not a number here.
inline bool isNumber(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

} // namespace Vantel::Pagora::Util::Lib::VariantKind

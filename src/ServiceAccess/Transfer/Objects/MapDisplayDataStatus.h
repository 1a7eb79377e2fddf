#pragma once

#include "Core/Xml/XmlElement.h"

#include <QString>
#include <limits>

namespace Vantel::Pagora::ServiceAccess::Transfer::Objects {

// The status of one map object, as the service lists it in a
// MapDisplayDataStatusResponse. A plain record, not a transfer record.
class MapDisplayDataStatus
{
public:
    // Status values.
    static constexpr double STATUS_CLOSED = 0;
    static constexpr double STATUS_OPEN = 1;

    // The unique id of the map record; compared without regard to case.
    QString MapDisplayDataStatusId;
    double AppId = std::numeric_limits<double>::quiet_NaN();
    // 0 closed, 1 open.
    double Status = std::numeric_limits<double>::quiet_NaN();
    // "DD.MM.YYYY HH:NN", kept as text.
    QString Timestamp;

    // Fills the fields from the attributes of the same names: the texts
    // (empty when absent) and the numbers (0 when absent).
    void FromXml(const Core::Xml::XmlElement& element);
};

} // namespace Vantel::Pagora::ServiceAccess::Transfer::Objects

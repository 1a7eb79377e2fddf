#pragma once

#include "ServiceAccess/Transfer/TransferData.h"

namespace Vantel::Pagora::ServiceAccess::Transfer {

// One school timetable: `Type` (the type asked for), `Timestamp`, and a child
// `Timetable` (rows `TimetableEntry`) for "School.TimeTable" or a child
// `TimetableChanges` (rows `TimetableChangesEntry`) for the two other types.
class TimetableResponse : public TransferData
{
public:
    TimetableResponse();

    // The attributes' texts; empty when absent.
    QString Type() const;
    QString Timestamp() const;

    // TimetableByType(Type()).
    Core::Xml::XmlElement Timetable() const;
    // The first `Timetable` child for TimetableType::TIMETABLE, the first
    // `TimetableChanges` child for TIMETABLE_CHANGES and
    // TIMETABLE_SUBSTITUTION; a null element when that child is missing or
    // the type is another. The child itself, not a copy.
    Core::Xml::XmlElement TimetableByType(const QString& type) const;
};

} // namespace Vantel::Pagora::ServiceAccess::Transfer

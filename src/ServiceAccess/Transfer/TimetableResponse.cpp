/*
 * Picks the timetable child that fits a type, by default the type the response itself carries,
 * reading the element at call time.
 */
#include "TimetableResponse.h"

#include "Util/Data/TimetableType.h"

namespace Vantel::Pagora::ServiceAccess::Transfer {

using Util::Data::TimetableType;

TimetableResponse::TimetableResponse()
    : TransferData(QStringLiteral("TimetableResponse"))
{
}

QString TimetableResponse::Type() const
{
    return _XML.attributeText(QStringLiteral("Type"));
}

QString TimetableResponse::Timestamp() const
{
    return _XML.attributeText(QStringLiteral("Timestamp"));
}

Core::Xml::XmlElement TimetableResponse::Timetable() const
{
    return TimetableByType(Type());
}

Core::Xml::XmlElement TimetableResponse::TimetableByType(const QString& type) const
{
    if (type == TimetableType::TIMETABLE)
        return _XML.firstChild(QStringLiteral("Timetable"));
    // Both types share one child name, so the child alone does not tell them apart; Type() does.
    if (type == TimetableType::TIMETABLE_CHANGES || type == TimetableType::TIMETABLE_SUBSTITUTION)
        return _XML.firstChild(QStringLiteral("TimetableChanges"));
    // Another type gets no lookup, even when one of the two children is present.
    return {};
}

} // namespace Vantel::Pagora::ServiceAccess::Transfer

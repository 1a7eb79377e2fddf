/*
 * Builds a timetable request whose constructor goes through the two setters, so construction and
 * later changes follow the same rules.
 */
#include "TimetableRequest.h"

namespace Vantel::Pagora::ServiceAccess::Transfer {

TimetableRequest::TimetableRequest(double appId, const std::optional<QString>& type)
    : TransferData(QStringLiteral("TimetableRequest"))
{
    setAppId(appId);
    setType(type);
}

void TimetableRequest::setAppId(double appId)
{
    writePositiveNumber(QStringLiteral("AppId"), appId);
}

void TimetableRequest::setType(const std::optional<QString>& type)
{
    // The presence test has to come first, since reading an optional that holds nothing is
    // undefined.
    if (type && !type->isEmpty())
        _XML.setAttribute(QStringLiteral("Type"), *type);
    else
        _XML.removeAttribute(QStringLiteral("Type"));
}

} // namespace Vantel::Pagora::ServiceAccess::Transfer

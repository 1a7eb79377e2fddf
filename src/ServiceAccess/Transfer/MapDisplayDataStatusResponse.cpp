/*
 * Turns the children of the element read into status objects.
 */
#include "MapDisplayDataStatusResponse.h"

namespace Vantel::Pagora::ServiceAccess::Transfer {

MapDisplayDataStatusResponse::MapDisplayDataStatusResponse()
    : TransferData(QStringLiteral("MapDisplayDataStatusResponse"))
{
}

void MapDisplayDataStatusResponse::FromXML(const Core::Xml::XmlElement& element)
{
    // Must come first: the loop below reads the children from `_XML`, which the base sets here.
    TransferData::FromXML(element);
    QList<Objects::MapDisplayDataStatus> statusList;
    for (const Core::Xml::XmlElement& child : _XML.children(QStringLiteral("MapDisplayDataStatus"))) {
        Objects::MapDisplayDataStatus status;
        status.FromXml(child);
        statusList.append(status);
    }
    // The list is replaced, not extended, so reading a second element leaves no records of the
    // first.
    _StatusList = statusList;
}

} // namespace Vantel::Pagora::ServiceAccess::Transfer

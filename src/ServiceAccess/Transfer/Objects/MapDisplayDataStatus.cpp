/*
 * Fills a plain status record from one element's attributes, keeping texts as they stand and
 * passing numbers through NumberText.
 */
#include "MapDisplayDataStatus.h"

#include "Core/Utils/NumberText.h"

namespace Vantel::Pagora::ServiceAccess::Transfer::Objects {

using Core::Utils::NumberText;

void MapDisplayDataStatus::FromXml(const Core::Xml::XmlElement& element)
{
    MapDisplayDataStatusId = element.attributeText(QStringLiteral("MapDisplayDataStatusId"));
    AppId = NumberText::toNumber(element.attributeText(QStringLiteral("AppId")));
    // An absent Status turns the initial NaN into 0, which equals STATUS_CLOSED.
    Status = NumberText::toNumber(element.attributeText(QStringLiteral("Status")));
    Timestamp = element.attributeText(QStringLiteral("Timestamp"));
}

} // namespace Vantel::Pagora::ServiceAccess::Transfer::Objects

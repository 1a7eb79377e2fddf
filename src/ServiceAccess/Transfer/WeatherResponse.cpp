/*
 * Hands out the weather content detached from the response.
 */
#include "WeatherResponse.h"

namespace Vantel::Pagora::ServiceAccess::Transfer {

WeatherResponse::WeatherResponse()
    : TransferData(QStringLiteral("WeatherResponse"))
{
}

Core::Xml::XmlElement WeatherResponse::ContentXML() const
{
    // onlyChild() gives a handle into the response's document; copying keeps changes to the result
    // out of it.
    return onlyChild("Content", "ContentXML").copy();
}

} // namespace Vantel::Pagora::ServiceAccess::Transfer

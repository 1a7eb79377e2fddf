/*
 * Gives access to the two large children of the answer, each either as a copy or in place; both
 * ways look the child up anew through onlyChild at each call.
 */
#include "EntireContentViewResponse.h"

namespace Vantel::Pagora::ServiceAccess::Transfer {

EntireContentViewResponse::EntireContentViewResponse()
    : TransferData(QStringLiteral("EntireContentViewResponse"))
{
}

double EntireContentViewResponse::LanguageId() const
{
    return numberOrZero(QStringLiteral("LanguageId"));
}

Core::Xml::XmlElement EntireContentViewResponse::ContentsXML() const
{
    return onlyChild("Contents", "ContentsXML").copy();
}

Core::Xml::XmlElement EntireContentViewResponse::MediaItemsXML() const
{
    return onlyChild("MediaItems", "MediaItemsXML").copy();
}

// The element given is part of the response itself: a change made through it changes the response.
Core::Xml::XmlElement EntireContentViewResponse::contentsInPlace() const
{
    return onlyChild("Contents", "ContentsXML");
}

Core::Xml::XmlElement EntireContentViewResponse::mediaItemsInPlace() const
{
    return onlyChild("MediaItems", "MediaItemsXML");
}

} // namespace Vantel::Pagora::ServiceAccess::Transfer

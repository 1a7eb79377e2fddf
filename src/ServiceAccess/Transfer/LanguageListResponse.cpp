/*
 * Collects the children on first demand; the optional tells "not yet collected" from "no
 * languages", so an empty list is kept too.
 */
#include "LanguageListResponse.h"

namespace Vantel::Pagora::ServiceAccess::Transfer {

LanguageListResponse::LanguageListResponse()
    : TransferData(QStringLiteral("LanguageListResponse"))
{
}

const QList<Core::Xml::XmlElement>& LanguageListResponse::Languages() const
{
    if (!_Languages)
        _Languages = _XML.children();
    return *_Languages;
}

} // namespace Vantel::Pagora::ServiceAccess::Transfer

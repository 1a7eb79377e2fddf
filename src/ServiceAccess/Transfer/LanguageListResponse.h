#pragma once

#include "ServiceAccess/Transfer/TransferData.h"

#include <QList>
#include <optional>

namespace Vantel::Pagora::ServiceAccess::Transfer {

// The app's languages: one child per language with `LanguageId`, `Alpha2`,
// `Key` ("DE" marks the default language) and `Label`; the children's
// element name is not read.
class LanguageListResponse : public TransferData
{
public:
    LanguageListResponse();

    // The element's children, collected at the first call and kept: later
    // calls give the same collection even when the element changed since.
    const QList<Core::Xml::XmlElement>& Languages() const;

private:
    mutable std::optional<QList<Core::Xml::XmlElement>> _Languages;
};

} // namespace Vantel::Pagora::ServiceAccess::Transfer

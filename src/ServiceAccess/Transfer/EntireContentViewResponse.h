#pragma once

#include "ServiceAccess/Transfer/TransferData.h"

namespace Vantel::Pagora::ServiceAccess::Transfer {

// All contents and media items of one language: `LanguageId`, one child
// `Contents` (the content items) and one child `MediaItems` (children
// `MediaItem` with `MediaItemId`, `MediaItemTypeId` and `Size`).
class EntireContentViewResponse : public TransferData
{
public:
    EntireContentViewResponse();

    // Attribute `LanguageId`; 0 when absent.
    double LanguageId() const;

    // A deep copy, in a document of its own, of the one `Contents` (or
    // `MediaItems`) child. Throws Core::Error unless there is exactly one.
    Core::Xml::XmlElement ContentsXML() const;
    Core::Xml::XmlElement MediaItemsXML() const;
    // The same children where they are, in the response's document, with
    // the same check: for readers that only read (a content view is large).
    Core::Xml::XmlElement contentsInPlace() const;
    Core::Xml::XmlElement mediaItemsInPlace() const;
};

} // namespace Vantel::Pagora::ServiceAccess::Transfer

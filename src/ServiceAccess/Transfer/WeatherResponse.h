#pragma once

#include "ServiceAccess/Transfer/TransferData.h"

namespace Vantel::Pagora::ServiceAccess::Transfer {

// The weather of a place: one child `Content` holding a `Weather` element
// (children `City` with `Name`, `Current`, and the `Forecast` elements).
class WeatherResponse : public TransferData
{
public:
    WeatherResponse();

    // A deep copy, in a document of its own, of the one `Content` child.
    // Throws Core::Error unless there is exactly one.
    Core::Xml::XmlElement ContentXML() const;
};

} // namespace Vantel::Pagora::ServiceAccess::Transfer

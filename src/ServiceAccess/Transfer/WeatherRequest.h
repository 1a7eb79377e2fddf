#pragma once

#include "ServiceAccess/Transfer/TransferData.h"

namespace Vantel::Pagora::ServiceAccess::Transfer {

// Asks for the weather of a place: `Location`, and `LanguageId` when set.
class WeatherRequest : public TransferData
{
public:
    WeatherRequest();

    void setLocation(const QString& location);
    void setLanguageId(double languageId);
};

} // namespace Vantel::Pagora::ServiceAccess::Transfer

#pragma once

#include "ServiceAccess/Transfer/TransferData.h"

#include <limits>

namespace Vantel::Pagora::ServiceAccess::Transfer {

// Asks for the app's settings (answered by a SettingsResponse).
// `AppId` is written only when the app id is greater than 0.
class SettingsRequest : public TransferData
{
public:
    explicit SettingsRequest(double appId = std::numeric_limits<double>::quiet_NaN());
};

} // namespace Vantel::Pagora::ServiceAccess::Transfer

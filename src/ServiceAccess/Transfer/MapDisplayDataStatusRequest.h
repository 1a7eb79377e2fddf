#pragma once

#include "ServiceAccess/Transfer/TransferData.h"

#include <limits>

namespace Vantel::Pagora::ServiceAccess::Transfer {

// Asks for the status records of the map objects (answered by a
// MapDisplayDataStatusResponse).
// `AppId` is written only when the app id is greater than 0.
class MapDisplayDataStatusRequest : public TransferData
{
public:
    explicit MapDisplayDataStatusRequest(double appId = std::numeric_limits<double>::quiet_NaN());
};

} // namespace Vantel::Pagora::ServiceAccess::Transfer

#pragma once

#include "ServiceAccess/Transfer/TransferData.h"

#include <limits>

namespace Vantel::Pagora::ServiceAccess::Transfer {

// Asks for the app's languages (answered by a LanguageListResponse).
// `AppId` is written only when the app id is greater than 0.
class AppLanguageListRequest : public TransferData
{
public:
    explicit AppLanguageListRequest(double appId = std::numeric_limits<double>::quiet_NaN());
};

} // namespace Vantel::Pagora::ServiceAccess::Transfer

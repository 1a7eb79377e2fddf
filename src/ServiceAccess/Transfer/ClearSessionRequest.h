#pragma once

#include "ServiceAccess/Transfer/TransferData.h"

namespace Vantel::Pagora::ServiceAccess::Transfer {

// The first request of every download: nothing but `RequestId`.
class ClearSessionRequest : public TransferData
{
public:
    ClearSessionRequest();
};

} // namespace Vantel::Pagora::ServiceAccess::Transfer

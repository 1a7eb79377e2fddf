#pragma once

#include "ServiceAccess/Transfer/TransferData.h"

namespace Vantel::Pagora::ServiceAccess::Transfer {

// The service's answer to a post it accepted: nothing but `RequestId`.
class SuccessResponse : public TransferData
{
public:
    SuccessResponse();
};

} // namespace Vantel::Pagora::ServiceAccess::Transfer

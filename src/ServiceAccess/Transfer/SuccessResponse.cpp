/*
 * Gives the record its kind name; RequestId() is inherited from the base.
 */
#include "SuccessResponse.h"

namespace Vantel::Pagora::ServiceAccess::Transfer {

SuccessResponse::SuccessResponse()
    : TransferData(QStringLiteral("SuccessResponse"))
{
}

} // namespace Vantel::Pagora::ServiceAccess::Transfer

/*
 * Builds an element from its name alone; this constructor adds no attribute.
 */
#include "ClearSessionRequest.h"

namespace Vantel::Pagora::ServiceAccess::Transfer {

ClearSessionRequest::ClearSessionRequest()
    : TransferData(QStringLiteral("ClearSessionRequest"))
{
}

} // namespace Vantel::Pagora::ServiceAccess::Transfer

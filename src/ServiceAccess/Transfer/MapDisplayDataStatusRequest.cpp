/*
 * Builds the request element; the default NaN fails the test `> 0`, just as 0 does, and leaves out
 * `AppId`.
 */
#include "MapDisplayDataStatusRequest.h"

namespace Vantel::Pagora::ServiceAccess::Transfer {

MapDisplayDataStatusRequest::MapDisplayDataStatusRequest(double appId)
    : TransferData(QStringLiteral("MapDisplayDataStatusRequest"))
{
    if (appId > 0)
        writeNumber(QStringLiteral("AppId"), appId);
}

} // namespace Vantel::Pagora::ServiceAccess::Transfer

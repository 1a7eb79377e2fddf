/*
 * Builds the request element; the default NaN fails the test `> 0`, just as 0 does, and leaves out
 * `AppId`.
 */
#include "AppLanguageListRequest.h"

namespace Vantel::Pagora::ServiceAccess::Transfer {

AppLanguageListRequest::AppLanguageListRequest(double appId)
    : TransferData(QStringLiteral("AppLanguageListRequest"))
{
    if (appId > 0)
        writeNumber(QStringLiteral("AppId"), appId);
}

} // namespace Vantel::Pagora::ServiceAccess::Transfer

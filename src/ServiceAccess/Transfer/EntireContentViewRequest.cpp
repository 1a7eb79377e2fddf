/*
 * Builds the request element, `AppId` first and `LanguageId` after it; an app id of NaN fails the
 * test `> 0` as well.
 */
#include "EntireContentViewRequest.h"

namespace Vantel::Pagora::ServiceAccess::Transfer {

EntireContentViewRequest::EntireContentViewRequest(double appId, double languageId)
    : TransferData(QStringLiteral("EntireContentViewRequest"))
{
    if (appId > 0)
        writeNumber(QStringLiteral("AppId"), appId);
    writeNumber(QStringLiteral("LanguageId"), languageId);
}

} // namespace Vantel::Pagora::ServiceAccess::Transfer

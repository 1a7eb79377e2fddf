/*
 * Builds the whole settings request in its constructor.
 */
#include "SettingsRequest.h"

namespace Vantel::Pagora::ServiceAccess::Transfer {

SettingsRequest::SettingsRequest(double appId)
    : TransferData(QStringLiteral("SettingsRequest"))
{
    // NaN fails this comparison, so the default argument writes nothing.
    if (appId > 0)
        writeNumber(QStringLiteral("AppId"), appId);
}

} // namespace Vantel::Pagora::ServiceAccess::Transfer

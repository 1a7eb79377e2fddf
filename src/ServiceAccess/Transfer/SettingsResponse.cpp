/*
 * Adds only the kind's name; the settings are reached through the inherited ToXML().
 */
#include "SettingsResponse.h"

namespace Vantel::Pagora::ServiceAccess::Transfer {

SettingsResponse::SettingsResponse()
    : TransferData(QStringLiteral("SettingsResponse"))
{
}

} // namespace Vantel::Pagora::ServiceAccess::Transfer

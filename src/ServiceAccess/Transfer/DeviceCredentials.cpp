/*
 * Adds the device attributes to the same `_XML` element that Credentials fills, so calls to the
 * setters of both classes together decide the order of the attributes.
 */
#include "DeviceCredentials.h"

namespace Vantel::Pagora::ServiceAccess::Transfer {

DeviceCredentials::DeviceCredentials(const QString& key)
    : Credentials(key)
{
}

void DeviceCredentials::setDeviceIdentifier(const QString& deviceIdentifier)
{
    _XML.setAttribute(QStringLiteral("DeviceIdentifier"), deviceIdentifier);
}

void DeviceCredentials::setOS(const QString& os)
{
    _XML.setAttribute(QStringLiteral("OS"), os);
}

std::optional<QString> DeviceCredentials::AppIdentifier() const
{
    return _XML.attribute(QStringLiteral("AppIdentifier"));
}

// Takes an optional, as setRolePassword does, so the attribute can be removed again; setOS and
// setDeviceIdentifier take plain text and offer no way to remove theirs.
void DeviceCredentials::setAppIdentifier(const std::optional<QString>& appIdentifier)
{
    writeOptionalText(QStringLiteral("AppIdentifier"), appIdentifier);
}

std::optional<QString> DeviceCredentials::RolePassword() const
{
    return _XML.attribute(QStringLiteral("RolePassword"));
}

void DeviceCredentials::setRolePassword(const std::optional<QString>& rolePassword)
{
    writeOptionalText(QStringLiteral("RolePassword"), rolePassword);
}

} // namespace Vantel::Pagora::ServiceAccess::Transfer

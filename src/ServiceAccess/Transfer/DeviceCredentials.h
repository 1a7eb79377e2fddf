#pragma once

#include "ServiceAccess/Transfer/Credentials.h"

#include <optional>

namespace Vantel::Pagora::ServiceAccess::Transfer {

// The credentials of a device sign-in. The sign-in sets, in this order,
// `ApplicationKey`, `AppId` or `AppIdentifier`, `RolePassword` (only when
// given), `OS`, `Version` and `DeviceIdentifier`, and so fixes the order of
// the attributes on the wire.
class DeviceCredentials : public Credentials
{
public:
    explicit DeviceCredentials(const QString& key = QStringLiteral("DeviceCredentials"));

    void setDeviceIdentifier(const QString& deviceIdentifier);
    void setOS(const QString& os);

    // Attribute `AppIdentifier`; none when absent. Setting none removes it.
    std::optional<QString> AppIdentifier() const;
    void setAppIdentifier(const std::optional<QString>& appIdentifier);

    // Attribute `RolePassword`; none when absent. Setting none removes it.
    std::optional<QString> RolePassword() const;
    void setRolePassword(const std::optional<QString>& rolePassword);
};

} // namespace Vantel::Pagora::ServiceAccess::Transfer

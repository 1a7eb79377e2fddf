/*
 * Builds a fixed set of device credentials for tests, in which only the role password can be
 * chosen; every call makes a new shared object, so a test may change its own without affecting
 * another's.
 */
#pragma once

#include "ServiceAccess/Transfer/DeviceCredentials.h"

#include <QString>
#include <memory>

namespace Vantel::Tests {

// The sign-in of the demo school's app on a test device.
inline std::shared_ptr<Pagora::ServiceAccess::Transfer::DeviceCredentials>
signIn(const QString& rolePassword = QStringLiteral("demopass"))
{
    auto credentials = std::make_shared<Pagora::ServiceAccess::Transfer::DeviceCredentials>();
    credentials->setApplicationKey(QStringLiteral("App"));
    credentials->setAppId(103);
    credentials->setRolePassword(rolePassword);
    credentials->setOS(QStringLiteral("Linux"));
    credentials->setVersion(QStringLiteral("3.1.483 - 21.08.2019"));
    credentials->setDeviceIdentifier(QStringLiteral("device-1"));
    return credentials;
}

} // namespace Vantel::Tests

#pragma once

#include <QString>
#include <optional>

namespace Vantel::Pagora::BL {

// The key under which the device cache keeps the documents of one sign-in:
// "id" + the app id, or without one "ident" + the identifier with every
// character but A-Z, a-z, 0-9, "-" and "_" percent-encoded (UTF-8), then
// "Role" + the hex SHA-256 of the role password when there is one. The app
// and pagora-sync both use it, so that a synced folder opens in the app.
QString cacheKeyFor(double appId, const std::optional<QString>& appIdentifier,
                    const std::optional<QString>& rolePassword);

} // namespace Vantel::Pagora::BL

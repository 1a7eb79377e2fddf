#pragma once

#include "ServiceAccess/Transfer/TransferData.h"

#include <QMap>
#include <optional>

namespace Vantel::Pagora::ServiceAccess::Transfer {

// Sends changed settings: `AppId`, then one child `Setting` per changed
// setting with the attributes `key` and `value`.
class SettingsPostRequest : public TransferData
{
public:
    SettingsPostRequest();

    // Writes `AppId` as given.
    void setAppId(double appId);
    // Appends one `Setting` child per entry, in key order; an entry without
    // text gets the `value` "".
    void setSettings(const QMap<QString, std::optional<QString>>& settings);
};

} // namespace Vantel::Pagora::ServiceAccess::Transfer

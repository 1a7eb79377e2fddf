#pragma once

#include "ServiceAccess/Transfer/TransferData.h"

#include <limits>
#include <optional>

namespace Vantel::Pagora::ServiceAccess::Transfer {

// Asks for one school timetable: `AppId` when greater than 0, `Type` (one of
// the values of Util::Data::TimetableType) when not empty.
class TimetableRequest : public TransferData
{
public:
    explicit TimetableRequest(double appId = std::numeric_limits<double>::quiet_NaN(),
                              const std::optional<QString>& type = std::nullopt);

    // Writes `AppId` when greater than 0, else removes it.
    void setAppId(double appId);
    // Writes `Type` when not empty (none counts as empty), else removes it.
    void setType(const std::optional<QString>& type);
};

} // namespace Vantel::Pagora::ServiceAccess::Transfer

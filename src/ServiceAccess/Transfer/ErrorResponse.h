#pragma once

#include "ServiceAccess/Transfer/TransferData.h"

#include <optional>

namespace Vantel::Pagora::ServiceAccess::Transfer {

// The service's refusal, or a failed call turned into a record. The codes
// the system tells apart are the constants below; any other code counts as
// SERVICE_ERROR.
class ErrorResponse : public TransferData
{
public:
    static constexpr QLatin1StringView OLD_VERSION{"OldVersion"};
    static constexpr QLatin1StringView CONTENT_NOT_FOUND{"ContentNotFound"};
    static constexpr QLatin1StringView CONTENT_INACTIVE{"ContentInactive"};
    static constexpr QLatin1StringView LOGIN_INVALID{"LoginInvalid"};
    static constexpr QLatin1StringView SERVICE_ERROR{"ServiceError"};

    // `Code` is written only for a code that is not empty.
    explicit ErrorResponse(const std::optional<QString>& code = std::nullopt);

    // Attribute `Code`; the empty text when absent.
    QString Code() const;
};

} // namespace Vantel::Pagora::ServiceAccess::Transfer

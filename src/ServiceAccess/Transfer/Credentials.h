#pragma once

#include "ServiceAccess/Transfer/TransferData.h"

namespace Vantel::Pagora::ServiceAccess::Transfer {

// The base of the credentials records, sent as the first child of every
// envelope while credentials are set; carries no `RequestId`. Setters
// write their attribute as given (a number NaN as "NaN"); the caller
// decides which attributes to set.
class Credentials : public TransferData
{
public:
    explicit Credentials(const QString& key);

    void setApplicationKey(const QString& applicationKey);
    void setVersion(const QString& version);
    void setSelectedCustomerId(double selectedCustomerId);

    // Attribute `AppId`; NaN when absent.
    double AppId() const;
    void setAppId(double appId);
};

} // namespace Vantel::Pagora::ServiceAccess::Transfer

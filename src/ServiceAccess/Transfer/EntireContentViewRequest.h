#pragma once

#include "ServiceAccess/Transfer/TransferData.h"

namespace Vantel::Pagora::ServiceAccess::Transfer {

// Asks for all contents and media items of one language: `AppId` only when
// the app id is greater than 0, `LanguageId` always.
class EntireContentViewRequest : public TransferData
{
public:
    EntireContentViewRequest(double appId, double languageId);
};

} // namespace Vantel::Pagora::ServiceAccess::Transfer

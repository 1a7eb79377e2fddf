#pragma once

#include "ServiceAccess/Transfer/TransferData.h"

namespace Vantel::Pagora::ServiceAccess::Transfer {

// Asks for the string table of one language; `LanguageId` is always written.
class AppStringTableRequest : public TransferData
{
public:
    explicit AppStringTableRequest(double languageId);
};

} // namespace Vantel::Pagora::ServiceAccess::Transfer

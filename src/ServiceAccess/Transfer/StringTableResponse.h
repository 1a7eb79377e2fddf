#pragma once

#include "ServiceAccess/Transfer/TransferData.h"

namespace Vantel::Pagora::ServiceAccess::Transfer {

// The string table of one language: `LoadedLanguageId`, then one child per
// text with `key` and `value`. Saved whole.
class StringTableResponse : public TransferData
{
public:
    StringTableResponse();

    // Attribute `LoadedLanguageId`; 0 when absent.
    double LoadedLanguageId() const;
};

} // namespace Vantel::Pagora::ServiceAccess::Transfer

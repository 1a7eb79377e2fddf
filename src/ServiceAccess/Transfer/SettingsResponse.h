#pragma once

#include "ServiceAccess/Transfer/TransferData.h"

namespace Vantel::Pagora::ServiceAccess::Transfer {

// The app's settings: one child per setting with the attributes `key` and
// `value` (the children's element name is not read). Saved whole.
class SettingsResponse : public TransferData
{
public:
    SettingsResponse();
};

} // namespace Vantel::Pagora::ServiceAccess::Transfer

#pragma once

#include "BL/Interface/ICacheItem.h"

#include <QList>
#include <memory>

namespace Vantel::Pagora::BL::Interface {

// Lets the host add items of its own to a download: the cache manager hands
// over a new empty list and then queues whatever the requester appended.
class ICacheItemRequester
{
public:
    virtual ~ICacheItemRequester() = default;

    virtual void requestCacheItems(QList<std::shared_ptr<ICacheItem>>& items) = 0;
};

} // namespace Vantel::Pagora::BL::Interface

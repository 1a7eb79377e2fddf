#pragma once

#include <QtGlobal>

namespace Vantel::Pagora::BL::Interface {

class ICacheItem;

// Receives the progress of one item's download (CacheItem reports to it
// when it is given one).
class ICacheProgress
{
public:
    virtual ~ICacheProgress() = default;

    // Bytes written to the file in the last slice.
    virtual void reportProgress(const ICacheItem& item, quint32 bytes) = 0;
    // The item is complete (called with 0).
    virtual void reportCompletion(const ICacheItem& item, quint32 bytes) = 0;
    // The download starts again.
    virtual void reportRetry(const ICacheItem& item) = 0;
    // The download failed for good.
    virtual void reportError(const ICacheItem& item) = 0;
};

} // namespace Vantel::Pagora::BL::Interface

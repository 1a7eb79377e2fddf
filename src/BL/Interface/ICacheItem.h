#pragma once

#include "BL/Interface/IOutputStream.h"

#include <QString>
#include <limits>
#include <memory>

namespace Vantel::Pagora::BL::Interface {

class ICache;

// One file to download into a cache with a plain GET.
class ICacheItem
{
public:
    virtual ~ICacheItem() = default;

    // Where the item is fetched.
    virtual QString downloadUrl() const = 0;
    // The item's identity: one item per name is queued between two
    // initialize calls of the cache manager; log lines name it.
    virtual QString name() const = 0;
    // Expected size in bytes, for the progress sums (NaN when unknown).
    virtual double size() const = 0;
    // The size in bytes that the service declares for the file: a download
    // that passes it fails. NaN (the default), 0 or less declares none, and
    // the download is then not bounded by the item (an estimate such as a
    // tile's size is no declaration).
    virtual double declaredSize() const { return std::numeric_limits<double>::quiet_NaN(); }
    // The item is already stored in that cache.
    virtual bool isCached(const ICache& cache) const = 0;
    // The item can be downloaded at all.
    virtual bool isValid() const = 0;
    // The stream of that cache that receives the item's bytes; never null,
    // but possibly not open (IOutputStream::isOpen) when the cache refuses
    // or cannot open the file.
    virtual std::unique_ptr<IOutputStream> getOutputStream(ICache& cache) const = 0;
};

} // namespace Vantel::Pagora::BL::Interface

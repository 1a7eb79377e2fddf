#pragma once

namespace Vantel::Pagora::Viewer::Interface {

// Starts a new download of the cache. The running viewer offers it; the
// loading box's Retry takes the running application as an ICacheRefresher
// and does nothing when the application is not one.
class ICacheRefresher
{
public:
    virtual ~ICacheRefresher() = default;

    // A full download of the cache; a silent one shows no loading box.
    virtual void refreshCache(bool silent) = 0;
};

} // namespace Vantel::Pagora::Viewer::Interface

#pragma once

#include "BL/Event/CacheStatusEvent.h"
#include "BL/Interface/ICache.h"
#include "BL/Interface/ICacheItem.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace Vantel::Pagora::BL {

class CacheItem;

// The item step of a download, behind the cache manager: the files still to
// fetch (media items, offline tiles, the host's items) wait in a list and
// run at most MAX_PARALLEL_DOWNLOADS at a time, the item planned last first;
// each is tried three times and a failed item counts as done in the
// progress (CacheStatus_MediaItems per item). When the last one ends,
// `finished` is called.
//
// reset() starts over for another store: waiting items are dropped, running
// downloads go on but are forgotten when they end (they still count towards
// the parallel limit until then), and nothing of theirs reaches the
// listeners.
class ItemDownloads final : public QObject
{
public:
    using ICache = Interface::ICache;
    using ICacheItem = Interface::ICacheItem;

    static constexpr int MAX_PARALLEL_DOWNLOADS = 10;

    // `progress` hears of every item that ends; `finished` when the step
    // ends. Either may reset this object.
    ItemDownloads(std::function<void(const Event::CacheStatusEvent&)> progress, std::function<void()> finished,
                  QObject* parent = nullptr);
    ~ItemDownloads() override;

    void reset(std::shared_ptr<ICache> cache);

    // Plans the item unless it is invalid, already planned since reset, or
    // stored already.
    void add(const std::shared_ptr<ICacheItem>& item);
    // The totals of the progress become what waits now.
    void fixTotals();
    // Starts the step: downloads run until none waits.
    void start();

    bool isActive() const { return _Active; }
    int waiting() const { return int(_Waiting.size()); }
    // The summed sizes of the waiting items (NaN when one size is NaN).
    double waitingSize() const { return _WaitingSizeSums.empty() ? 0.0 : _WaitingSizeSums.back(); }
    int running() const { return int(_Running.size()); }
    int orphaned() const { return int(_Orphaned.size()); }
    double total() const { return _Total; }
    double totalSize() const { return _TotalSize; }
    int stored() const { return _Stored; }
    double storedSize() const { return _StoredSize; }
    int failed() const { return _Failed; }

private:
    void next();
    void onDownloaded(CacheItem& download, quint64 generation);
    int runningDownloads() const { return int(_Running.size() + _Orphaned.size()); }

    std::function<void(const Event::CacheStatusEvent&)> _Progress;
    std::function<void()> _Finished;
    std::shared_ptr<ICache> _Cache;
    QList<std::shared_ptr<ICacheItem>> _Waiting;
    // _WaitingSizeSums[i]: the sizes of _Waiting[0..i] summed.
    std::vector<double> _WaitingSizeSums;
    std::vector<std::unique_ptr<CacheItem>> _Running;
    // Downloads of an earlier reset, kept running until they end.
    std::vector<std::unique_ptr<CacheItem>> _Orphaned;
    QSet<QString> _Used;
    double _Total = 0;
    double _TotalSize = 0;
    int _Stored = 0;
    double _StoredSize = 0;
    int _Failed = 0;
    bool _Active = false;
    // Bumped by every reset; downloads remember theirs.
    quint64 _Generation = 0;
};

} // namespace Vantel::Pagora::BL

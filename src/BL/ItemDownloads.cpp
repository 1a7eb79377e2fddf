#include "ItemDownloads.h"

#include "BL/CacheItem.h"
#include "Core/Logging/Categories.h"
#include "Core/Time/Deferred.h"

#include <QDebug>
#include <algorithm>
#include <exception>

namespace Vantel::Pagora::BL {

using Event::CacheStatusEvent;

ItemDownloads::ItemDownloads(std::function<void(const CacheStatusEvent&)> progress, std::function<void()> finished,
                             QObject* parent)
    : QObject(parent), _Progress(std::move(progress)), _Finished(std::move(finished))
{
}

ItemDownloads::~ItemDownloads()
{
    // The downloads go first: their callbacks point at this object.
    _Running.clear();
    _Orphaned.clear();
}

void ItemDownloads::reset(std::shared_ptr<ICache> cache)
{
    _Cache = std::move(cache);
    ++_Generation;
    _Active = false;
    _Waiting.clear();
    _WaitingSizeSums.clear();
    // Running downloads are not stopped; they end on their own and are
    // forgotten then.
    for (auto& download : _Running)
        _Orphaned.push_back(std::move(download));
    _Running.clear();
    _Total = 0;
    _TotalSize = 0;
    _Stored = 0;
    _StoredSize = 0;
    _Failed = 0;
    _Used.clear();
}

void ItemDownloads::add(const std::shared_ptr<ICacheItem>& item)
{
    if (!item || !item->isValid() || !_Cache)
        return;
    const QString name = item->name();
    if (_Used.contains(name) || item->isCached(*_Cache))
        return;
    // Items are added at the end and taken from the end, so the sum of the
    // waiting sizes is a running sum kept beside the list: every progress
    // event reads it at no cost, whatever the number of items planned.
    _WaitingSizeSums.push_back(waitingSize() + item->size());
    _Waiting.append(item);
    _Used.insert(name);
}

void ItemDownloads::fixTotals()
{
    _Total = double(_Waiting.size());
    _TotalSize = waitingSize();
}

void ItemDownloads::start()
{
    _Active = true;
    next();
}

void ItemDownloads::next()
{
    const quint64 generation = _Generation;
    for (int i = 0; i < MAX_PARALLEL_DOWNLOADS && !_Waiting.isEmpty() && runningDownloads() < MAX_PARALLEL_DOWNLOADS;
         ++i) {
        const std::shared_ptr<ICacheItem> item = _Waiting.takeLast();
        _WaitingSizeSums.pop_back();
        try {
            _Running.push_back(std::make_unique<CacheItem>(
                _Cache, item, nullptr, [this, generation](CacheItem& download) { onDownloaded(download, generation); },
                this));
        } catch (const std::exception& e) {
            // Counted as done like a failed download.
            ++_Failed;
            qCDebug(lcCache).noquote() << QStringLiteral("CacheManager::downloadCacheItem: %1").arg(QString::fromUtf8(e.what()));
        }
    }
    if (!_Waiting.isEmpty() && runningDownloads() < MAX_PARALLEL_DOWNLOADS) {
        Core::Time::Deferred::callInXFrames(1, [this, generation] {
            if (generation == _Generation)
                next();
        }, this);
    }
    if (_Waiting.isEmpty() && _Running.empty()) {
        _Active = false;
        _Finished();
    }
}

void ItemDownloads::onDownloaded(CacheItem& download, quint64 generation)
{
    const auto take = [&download](std::vector<std::unique_ptr<CacheItem>>& list) {
        std::unique_ptr<CacheItem> taken;
        const auto found = std::find_if(list.begin(), list.end(),
                                        [&](const std::unique_ptr<CacheItem>& d) { return d.get() == &download; });
        if (found != list.end()) {
            taken = std::move(*found);
            list.erase(found);
        }
        return taken;
    };

    if (generation != _Generation) {
        // A download of an earlier reset: forgotten, and its place is free.
        const std::unique_ptr<CacheItem> done = take(_Orphaned);
        if (_Active)
            next();
        return;
    }
    // Destroyed when this call ends (the download allows that from its callback).
    const std::unique_ptr<CacheItem> done = take(_Running);
    if (download.succeeded()) {
        ++_Stored;
        _StoredSize += download.item()->size();
    } else {
        ++_Failed;
    }
    _Progress(CacheStatusEvent(CacheStatusEvent::CacheStatus_MediaItems, _Total - double(_Waiting.size()), _Total,
                               _TotalSize - waitingSize(), _TotalSize));
    if (generation != _Generation)
        return; // a listener started over
    next();
}

} // namespace Vantel::Pagora::BL

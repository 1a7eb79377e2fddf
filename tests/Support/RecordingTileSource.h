#pragma once

#include "Core/Map/TileSource.h"

#include <QList>

namespace Vantel::Tests {

// A tile source that records what is asked of it and answers only when the
// test says so.
class RecordingTileSource final : public Core::Map::TileSource
{
public:
    void request(const Core::Map::TileKey& key) override
    {
        requests.append(key);
        pending.append(key);
    }
    void cancel(const Core::Map::TileKey& key) override
    {
        cancels.append(key);
        pending.removeAll(key);
    }
    int pendingCount() const override { return int(pending.size()); }

    // Answers the oldest pending request of the key (a null picture fails it).
    void answer(const Core::Map::TileKey& key, const QImage& picture)
    {
        if (pending.removeOne(key))
            Q_EMIT tileLoaded(key, picture);
    }

    QList<Core::Map::TileKey> requests;
    QList<Core::Map::TileKey> cancels;
    QList<Core::Map::TileKey> pending;
};

} // namespace Vantel::Tests

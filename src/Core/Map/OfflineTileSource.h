#pragma once

#include "TileSource.h"

#include <QList>

namespace Vantel::Core::Map {

// Tiles stored on the device: the template (relative, e.g.
// "map/{level}/{row}/{col}.mi") filled with the tile's numbers names a file
// under the root folder; the name goes through the storage folder's check,
// so no tile name leaves the folder. Files are read on the next turn of the
// event loop; a missing, oversized or unreadable file answers a null picture.
class OfflineTileSource final : public TileSource
{
    Q_OBJECT
public:
    static constexpr qint64 MAX_TILE_BYTES = 2 * 1024 * 1024;

    OfflineTileSource(QString rootFolder, QString relativePattern, QObject* parent = nullptr);

    void request(const TileKey& key) override;
    void cancel(const TileKey& key) override { _Queue.removeOne(key); }
    int pendingCount() const override { return int(_Queue.size()); }

    // The file of the tile; empty when the name is refused.
    QString filePath(const TileKey& key) const;

private:
    void readOne();

    QString _Root;
    QString _Pattern;
    QList<TileKey> _Queue;
};

} // namespace Vantel::Core::Map

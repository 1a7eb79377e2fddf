/*
 * Reads tile pictures from files, one per turn of a timer, and answers through tileLoaded().
 */
#include "OfflineTileSource.h"

#include "Core/Files/StorageFolder.h"

#include <QFile>
#include <QTimer>

namespace Vantel::Core::Map {

OfflineTileSource::OfflineTileSource(QString rootFolder, QString relativePattern, QObject* parent)
    : TileSource(parent)
    , _Root(std::move(rootFolder))
    , _Pattern(std::move(relativePattern))
{
}

QString OfflineTileSource::filePath(const TileKey& key) const
{
    if (_Root.isEmpty())
        return {};
    return Files::StorageFolder::resolve(TileUrlTemplate::fill(_Pattern, key), _Root).value_or(QString());
}

void OfflineTileSource::request(const TileKey& key)
{
    if (_Queue.contains(key))
        return;
    _Queue.append(key);
    // Each queued key starts its own timer, and each timer reads whichever key is then first.
    // After a cancel one timer is left over and finds the queue empty.
    QTimer::singleShot(0, this, [this] { readOne(); });
}

void OfflineTileSource::readOne()
{
    if (_Queue.isEmpty())
        return;
    const TileKey key = _Queue.takeFirst();
    QImage picture;
    const QString path = filePath(key);
    if (!path.isEmpty()) {
        QFile file(path);
        // The size is checked before anything is read into memory. A missing file has size 0 and
        // fails at open().
        if (file.size() <= MAX_TILE_BYTES && file.open(QIODevice::ReadOnly))
            picture.loadFromData(file.readAll());
    }
    Q_EMIT tileLoaded(key, picture);
}

} // namespace Vantel::Core::Map

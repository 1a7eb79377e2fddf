#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

namespace Vantel::Core::Map {

// One tile of the XYZ scheme: tile level, row from the north, column from the
// west (already wrapped into the level's columns).
struct TileKey
{
    int level = 0;
    int row = 0;
    int col = 0;
    bool operator==(const TileKey&) const = default;
};

inline size_t qHash(const TileKey& key, size_t seed = 0)
{
    return ::qHashMulti(seed, key.level, key.row, key.col);
}

// Fills a tile address template: "{level}", "{row}", "{col}" become the
// tile's numbers and "{subDomain}" one of the sub-domains (picked by the
// tile, so a tile always has the same address). Only numbers and the given
// sub-domains go in.
class TileUrlTemplate
{
public:
    static QString fill(const QString& pattern, const TileKey& key, const QStringList& subDomains = {});
    // The template names an http or https address.
    static bool isWeb(const QString& pattern);
};

// Where a tile layer gets its pictures. request() answers later, once, with
// tileLoaded(): a picture, or a null picture when the tile could not be had.
// cancel() drops a request that has not answered yet (no answer follows).
class TileSource : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void request(const TileKey& key) = 0;
    virtual void cancel(const TileKey& key) = 0;
    // The requests that have not answered yet.
    virtual int pendingCount() const = 0;

Q_SIGNALS:
    void tileLoaded(const Vantel::Core::Map::TileKey& key, const QImage& picture);
};

} // namespace Vantel::Core::Map

/*
 * Holds the tiles and graphics of a map and emits changed when there is something new to draw. A
 * call to tile either finds a picture or starts a request; the answer reaches onTileLoaded, which
 * fills the cache, and the tile call of a later paint finds it there.
 */
#include "Layers.h"

#include <algorithm>

namespace Vantel::Core::Map {

TileLayer::TileLayer(QString id, TileSource* source, int maxTileLevel, QObject* parent)
    : Layer(std::move(id), parent)
    , _Source(source)
    , _Levels(TileScheme::webMercatorLevels(maxTileLevel))
    , _Cache(DEFAULT_MAX_TILES)
{
    if (_Source) {
        _Source->setParent(this);
        connect(_Source, &TileSource::tileLoaded, this, &TileLayer::onTileLoaded);
    }
}

// The cache owns the picture and may delete it on a later insert, so the pointer must not be kept.
const QImage* TileLayer::tile(const TileKey& key)
{
    if (const QImage* picture = _Cache.object(key))
        return picture;
    // The third failure in a row brings the count to 3 and ends the requests: one first try and
    // two retries.
    if (_Failures.value(key) > MAX_RETRIES) {
        static const QImage empty;
        return &empty;
    }
    if (_Source && !_Requested.contains(key)) {
        // Recorded before the request, so that an answer arriving during the call is not dropped
        // by onTileLoaded.
        _Requested.insert(key);
        _Source->request(key);
    }
    return nullptr;
}

void TileLayer::keepOnly(const QSet<TileKey>& shown)
{
    for (auto it = _Requested.begin(); it != _Requested.end();) {
        if (shown.contains(*it)) {
            ++it;
            continue;
        }
        _Source->cancel(*it);
        it = _Requested.erase(it);
    }
}

void TileLayer::onTileLoaded(const TileKey& key, const QImage& picture)
{
    // Ignores late answers to requests that keepOnly has cancelled.
    if (!_Requested.remove(key))
        return;
    if (picture.isNull()) {
        const int failures = ++_Failures[key];
        if (failures <= MAX_RETRIES) {
            _Requested.insert(key);
            _Source->request(key);
            return;
        }
    } else {
        _Failures.remove(key);
        _Cache.insert(key, new QImage(picture.convertToFormat(QImage::Format_ARGB32_Premultiplied)));
    }
    Q_EMIT changed();
}

void GraphicsLayer::add(const GraphicPtr& graphic)
{
    if (!graphic || _Graphics.contains(graphic))
        return;
    QRectF bounds;
    for (const QPolygonF& path : graphic->paths)
        bounds = bounds.united(path.boundingRect());
    // Computed only here: paths changed later keep the old bounds, and refresh does not renew
    // them.
    graphic->bounds = bounds;
    _Graphics.append(graphic);
    Q_EMIT changed();
}

bool GraphicsLayer::remove(const GraphicPtr& graphic)
{
    if (!_Graphics.removeOne(graphic))
        return false;
    Q_EMIT changed();
    return true;
}

void GraphicsLayer::clear()
{
    _Graphics.clear();
    Q_EMIT changed();
}

void GraphicsLayer::refresh(const GraphicPtr& graphic)
{
    if (!_Graphics.contains(graphic))
        return;
    // Dropping the prepared picture makes the next paint build it again with the current filters.
    graphic->drawn = QImage();
    Q_EMIT changed();
}

} // namespace Vantel::Core::Map

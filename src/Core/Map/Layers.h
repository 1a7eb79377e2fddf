#pragma once

#include "Core/Components/DisplayFilter.h"
#include "TileScheme.h"
#include "TileSource.h"

#include <QCache>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPolygonF>
#include <QSet>
#include <memory>

namespace Vantel::Core::Map {

// A layer of a map view, found by its id.
class Layer : public QObject
{
    Q_OBJECT
public:
    explicit Layer(QString id, QObject* parent = nullptr) : QObject(parent), _Id(std::move(id)) {}
    const QString& id() const { return _Id; }
    void setId(const QString& id) { _Id = id; }

Q_SIGNALS:
    // Something drawn changed; the map paints again.
    void changed();

private:
    QString _Id;
};

// A layer of tiles from a source. It keeps at most maxTiles pictures in
// memory (the least used go first). A tile that fails is asked for again up
// to MAX_RETRIES times and then drawn empty; it is not asked for again while
// the layer lives. The map tells the layer which tiles it shows (keepOnly);
// requests for the others are cancelled.
class TileLayer : public Layer
{
    Q_OBJECT
public:
    static constexpr int MAX_RETRIES = 2;
    static constexpr int DEFAULT_MAX_TILES = 512;

    // Takes the source (the layer becomes its parent). The levels the source
    // serves: tile levels 0 to maxTileLevel.
    TileLayer(QString id, TileSource* source, int maxTileLevel = 20, QObject* parent = nullptr);

    TileSource* source() const { return _Source; }
    const QList<LevelOfDetail>& levelsOfDetail() const { return _Levels; }
    void setMaxTiles(int count) { _Cache.setMaxCost(count); }

    // The picture of the tile when the layer has it (a null picture: drawn
    // empty); else null, and the tile is asked for unless it is already.
    const QImage* tile(const TileKey& key);
    // Cancels the requests for tiles that are not among these.
    void keepOnly(const QSet<TileKey>& shown);
    int requestedCount() const { return int(_Requested.size()); }

private:
    void onTileLoaded(const TileKey& key, const QImage& picture);

    TileSource* _Source;
    QList<LevelOfDetail> _Levels;
    QCache<TileKey, QImage> _Cache;
    QSet<TileKey> _Requested;
    QHash<TileKey, int> _Failures;
};

// What a graphics layer draws: a picture marker, a polyline or a text box,
// with an id, a tooltip and display filters (applied to the marker's
// picture, or to the drawn line or text).
struct Graphic
{
    enum class Kind { None, Marker, Polyline, Text };
    Kind kind = Kind::None;
    QString id;
    QString tooltip;
    // Web Mercator metres.
    QPointF point;
    QList<QPolygonF> paths;
    QImage picture;
    QSizeF size;
    QColor lineColor = Qt::red;
    double lineWidth = 1;
    QString text;
    QColor textColor = Qt::black;
    QColor borderColor = Qt::black;
    QColor backgroundColor = Qt::white;
    double textSize = 12;
    bool bold = false;
    double margin = 2;
    double offsetY = 0;
    QList<Components::DisplayFilterPtr> filters;
    // Bounds of the paths, Web Mercator (made by GraphicsLayer::add).
    QRectF bounds;
    // The marker's picture at its drawn size with its filters applied, made
    // on first paint; `drawnPad` is the room around it for a glow.
    QImage drawn;
    int drawnPad = 0;
};
using GraphicPtr = std::shared_ptr<Graphic>;

// Graphics in drawing order (the last on top).
class GraphicsLayer : public Layer
{
    Q_OBJECT
public:
    using Layer::Layer;

    void add(const GraphicPtr& graphic);
    // False when the graphic is not on the layer.
    bool remove(const GraphicPtr& graphic);
    void clear();
    const QList<GraphicPtr>& graphics() const { return _Graphics; }
    // A graphic changed its look (its filters); the layer paints again.
    void refresh(const GraphicPtr& graphic);

private:
    QList<GraphicPtr> _Graphics;
};

} // namespace Vantel::Core::Map

#pragma once

#include "Layers.h"
#include "TileScheme.h"

#include <QList>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <optional>

namespace Vantel::Core::Map {

// The tiled map: a stack of layers (tile layers and graphics layers, the
// last on top) over spherical Web Mercator. The view shows one level of
// detail at a time, about a centre.
//
// Levels: when the first tile layer is added, the map takes its levels of
// detail and raises loaded() on the next turn of the event loop (once). The
// list is the map's own: a listener may shorten and renumber it
// (levelsOfDetail()); zooms step only through its entries, and the tiles
// asked for are the entries' tile levels. Rows and levels are clamped to
// the scheme; with wrap-around on, columns wrap at the 180th meridian and
// the centre's x stays within the world.
//
// Input: drag pans (no inertia), the wheel zooms about the pointer, a
// pinch (native zoom gesture) zooms about its centre, a drag with Shift
// held draws a rubber band that zooms to its box, a press and release
// without a move taps the topmost graphic under the pointer
// (graphicClicked()); the tooltip of the graphic under the pointer is shown.
// Every zoom raises zoomStart() before and zoomEnd() after; every change of
// the visible area raises extentChanged().
class MapView : public QWidget
{
    Q_OBJECT
public:
    explicit MapView(QWidget* parent = nullptr);
    ~MapView() override;

    // Layers, bottom to top. The map takes the layer (becomes its parent).
    void addLayer(Layer* layer);
    // Deletes the layer; nothing when it is not the map's.
    void removeLayer(Layer* layer);
    Layer* layer(const QString& id) const;
    const QList<Layer*>& layers() const { return _Layers; }

    QList<LevelOfDetail>& levelsOfDetail() { return _Levels; }
    bool isLoaded() const { return _Loaded; }

    // The level number of the current entry; -1 without levels.
    int level() const;
    // To the entry with that level number (clamped to the first and last).
    void setLevel(int level);
    double resolution() const;
    QPointF center() const { return _Center; }
    void centerAt(const QPointF& point);
    Extent extent() const;
    // Shows the extent whole at the most detailed level that holds it (the
    // latest asked for before the map has levels is shown once it has them).
    void setExtent(const Extent& extent);
    // The extent first set, else the world.
    Extent initialExtent() const { return _InitialExtent.value_or(TileScheme::worldExtent()); }
    void showInitialExtent() { setExtent(initialExtent()); }
    void zoomIn() { zoomBy(1, rect().center()); }
    void zoomOut() { zoomBy(-1, rect().center()); }
    // Steps levels (positive: closer) keeping the map point under the pixel in place.
    void zoomBy(int steps, const QPointF& pixel);

    bool wrapAround() const { return _WrapAround; }
    void setWrapAround(bool on) { _WrapAround = on; update(); }
    bool rubberBandZoom() const { return _RubberBandZoom; }
    void setRubberBandZoom(bool on) { _RubberBandZoom = on; }

    QPointF toScreen(const QPointF& mapPoint) const;
    QPointF toMap(const QPointF& pixel) const;
    // The topmost graphic of the topmost graphics layer under the pixel
    // (markers by their box, lines within half their width plus 3 pixels,
    // texts by their box); null for none.
    GraphicPtr hitTest(const QPointF& pixel) const;
    // The tiles that the view shows now for the layer's levels.
    QList<TileKey> visibleTiles() const;

    // Paints the map into the painter (the widget's paint event uses it).
    void render(QPainter& painter);

Q_SIGNALS:
    void loaded();
    void zoomStart();
    void zoomEnd();
    void extentChanged();
    void graphicClicked(const Vantel::Core::Map::GraphicPtr& graphic);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool event(QEvent* event) override;

private:
    void setIndex(int index);
    void wrapCenter();
    void paintGraphic(QPainter& painter, Graphic& graphic) const;
    QRectF graphicBox(const Graphic& graphic) const;

    QList<Layer*> _Layers;
    QList<LevelOfDetail> _Levels;
    int _Index = -1;
    QPointF _Center;
    std::optional<Extent> _InitialExtent;
    // The extent asked for before the map had levels.
    std::optional<Extent> _PendingExtent;
    bool _Loaded = false;
    bool _LoadPending = false;
    bool _WrapAround = true;
    bool _RubberBandZoom = true;
    // Pointer state.
    std::optional<QPointF> _PressPixel;
    QPointF _LastPixel;
    bool _Moved = false;
    bool _RubberBand = false;
    double _PinchScale = 1;
};

} // namespace Vantel::Core::Map

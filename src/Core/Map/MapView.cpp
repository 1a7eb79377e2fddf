/*
 * Paints a stack of map layers about one centre point and turns pointer input into changes of that
 * centre and of the current level. The state is a centre in map metres plus an index into the list
 * of levels; resolution, extent, visible tiles and both pixel conversions are derived from these
 * on demand. The centre passes through wrapCenter() and the index through setIndex(), which
 * requests a repaint but leaves signals to its callers. Painting asks visibleTiles() for keys and
 * draws the layers bottom to top, and hitTest() walks the same lists backwards to find what was
 * drawn last.
 */
#include "MapView.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <utility>
#include <cmath>

namespace Vantel::Core::Map {

namespace {
// Width of the square world in metres, the period by which x repeats.
constexpr double WORLD = 2 * TileScheme::HALF_WORLD;
// A press that moves less than this many pixels is a tap.
constexpr double TAP_SLOP = 4;
} // namespace

MapView::MapView(QWidget* parent)
    : QWidget(parent)
{
    setMouseTracking(false);
    // Qt does not clear the background before a paint event with this attribute set, so render()
    // has to fill the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

MapView::~MapView()
{
    // The layers go before the view's members do.
    const QList<Layer*> layers = std::exchange(_Layers, {});
    // If the layers were left to QWidget's destructor as children, their destroyed signal would
    // run the lambda from addLayer() after _Layers is gone. Disconnecting first keeps that lambda
    // from running here too.
    for (Layer* layer : layers) {
        layer->disconnect(this);
        delete layer;
    }
}

void MapView::addLayer(Layer* layer)
{
    if (!layer || _Layers.contains(layer))
        return;
    layer->setParent(this);
    _Layers.append(layer);
    connect(layer, &Layer::changed, this, qOverload<>(&QWidget::update));
    // A layer deleted elsewhere drops out of the list by itself, so painting and hit tests don't
    // meet a dangling pointer. The pointer is only compared here, not followed.
    connect(layer, &QObject::destroyed, this, [this, layer] { _Layers.removeOne(layer); });
    auto* tiles = qobject_cast<TileLayer*>(layer);
    if (tiles && !_Loaded && !_LoadPending) {
        _LoadPending = true;
        _Levels = tiles->levelsOfDetail();
        // The levels are known at once, but loaded() waits for the event loop, so the caller can
        // still connect to it after adding the layer. The extent is applied after the signal,
        // because a listener may have trimmed the levels and the fit must use the list as it then
        // stands.
        QTimer::singleShot(0, this, [this] {
            _Loaded = true;
            const Extent start = initialExtent();
            Q_EMIT loaded();
            if (_PendingExtent && !_Levels.isEmpty()) {
                // An extent that was asked for before there were levels wins over the default one.
                // The exchange empties the slot, so it is applied once.
                setExtent(*std::exchange(_PendingExtent, std::nullopt));
            } else if (_Index < 0 && !_Levels.isEmpty()) {
                // The world by default; the first extent set later becomes the initial one.
                const bool hadInitial = _InitialExtent.has_value();
                setExtent(start);
                // setExtent() records the first extent it is given as the initial one. The default
                // world view must not take that place, so the record is dropped again.
                if (!hadInitial)
                    _InitialExtent.reset();
            }
            update();
        });
    }
    update();
}

void MapView::removeLayer(Layer* layer)
{
    // The layer leaves the list before it is deleted, so the destroyed handler finds nothing more
    // to remove.
    if (!_Layers.removeOne(layer))
        return;
    delete layer;
    update();
}

Layer* MapView::layer(const QString& id) const
{
    for (Layer* layer : _Layers)
        if (layer->id() == id)
            return layer;
    return nullptr;
}

int MapView::level() const
{
    if (_Levels.isEmpty())
        return -1;
    // _Index can be -1 before the first extent is shown, or past the end after a listener has
    // shortened the list, hence the clamp at each read.
    return _Levels.at(std::clamp(_Index, 0, int(_Levels.size()) - 1)).level;
}

// Picks the last entry whose number is not above the one asked for, which relies on ascending
// numbers. With levels 3, 5 and 7, asking for 6 gives 5, and asking for 1 stays at 3. The zoom
// signals are raised even when the entry stays the same.
void MapView::setLevel(int level)
{
    if (_Levels.isEmpty())
        return;
    int index = 0;
    for (int i = 0; i < _Levels.size(); ++i)
        if (_Levels.at(i).level <= level)
            index = i;
    if (level > _Levels.last().level)
        index = int(_Levels.size()) - 1;
    Q_EMIT zoomStart();
    setIndex(index);
    Q_EMIT zoomEnd();
    Q_EMIT extentChanged();
}

double MapView::resolution() const
{
    // Without levels the resolution of tile level 0, about 156543 metres per pixel, stands in, so
    // the pixel conversions still have a divisor that is not zero.
    if (_Levels.isEmpty())
        return TileScheme::resolution(0);
    return _Levels.at(std::clamp(_Index, 0, int(_Levels.size()) - 1)).resolution;
}

void MapView::setIndex(int index)
{
    _Index = _Levels.isEmpty() ? -1 : std::clamp(index, 0, int(_Levels.size()) - 1);
    update();
}

void MapView::wrapCenter()
{
    if (_WrapAround) {
        // fmod keeps the sign of its first operand, so a negative remainder is moved up by one
        // world. A centre 100 metres east of the right edge comes out 100 metres east of the left
        // edge.
        double x = std::fmod(_Center.x() + TileScheme::HALF_WORLD, WORLD);
        if (x < 0)
            x += WORLD;
        _Center.setX(x - TileScheme::HALF_WORLD);
    } else {
        _Center.setX(std::clamp(_Center.x(), -TileScheme::HALF_WORLD, TileScheme::HALF_WORLD));
    }
    // Y does not repeat. Only the centre is held inside the world, so the view may still reach
    // past the top or bottom edge.
    _Center.setY(std::clamp(_Center.y(), -TileScheme::HALF_WORLD, TileScheme::HALF_WORLD));
}

void MapView::centerAt(const QPointF& point)
{
    // NaN would pass through both fmod and clamp and stay in the centre, spoiling each later
    // conversion.
    if (!std::isfinite(point.x()) || !std::isfinite(point.y()))
        return;
    _Center = point;
    wrapCenter();
    update();
    Q_EMIT extentChanged();
}

Extent MapView::extent() const
{
    const double halfWidth = width() * resolution() / 2;
    const double halfHeight = height() * resolution() / 2;
    return { _Center.x() - halfWidth, _Center.y() - halfHeight, _Center.x() + halfWidth, _Center.y() + halfHeight };
}

// Fits by resolution and then centres. The first valid extent is also kept as the initial one,
// even when there are no levels yet to show it with.
void MapView::setExtent(const Extent& extent)
{
    if (!extent.isValid() || !std::isfinite(extent.width()) || !std::isfinite(extent.height()))
        return;
    if (!_InitialExtent)
        _InitialExtent = extent;
    if (_Levels.isEmpty()) {
        // Shown once the levels are known.
        _PendingExtent = extent;
        return;
    }
    // Metres per pixel that the tighter axis demands. An extent of 100000 by 40000 metres in an
    // 800 by 600 widget needs max(125, 66.7) = 125, so of the standard levels 10 (about 152.9) is
    // taken and 11 (about 76.4) is too fine. The lower bound of 1 avoids dividing by zero before
    // the widget has a size.
    const double needed
        = std::max(extent.width() / std::max(1, width()), extent.height() / std::max(1, height()));
    int index = 0;
    // Relies on the entries running from coarse to fine, as the last one that fits is kept. When
    // none is coarse enough, the first entry is used and the extent is cut off.
    for (int i = 0; i < _Levels.size(); ++i)
        if (_Levels.at(i).resolution >= needed)
            index = i;
    // Moving within one level is a pan and raises no zoom signals. The very first extent counts as
    // a zoom, since _Index is still -1.
    const bool zoom = index != _Index;
    if (zoom)
        Q_EMIT zoomStart();
    setIndex(index);
    _Center = extent.center();
    wrapCenter();
    if (zoom)
        Q_EMIT zoomEnd();
    Q_EMIT extentChanged();
}

void MapView::zoomBy(int steps, const QPointF& pixel)
{
    if (_Levels.isEmpty() || steps == 0)
        return;
    const int index = std::clamp(_Index + steps, 0, int(_Levels.size()) - 1);
    // At either end of the list nothing moves and no signal is raised.
    if (index == _Index)
        return;
    // Has to be read before setIndex(), because toMap() uses the resolution of the current level.
    const QPointF anchor = toMap(pixel);
    Q_EMIT zoomStart();
    setIndex(index);
    // Keep the anchor under the pixel.
    const QPointF offset = pixel - QPointF(width() / 2.0, height() / 2.0);
    // Solves toMap() for the centre at the new resolution. With the pixel 200 to the right of the
    // middle and a step from 100 to 50 metres per pixel, the anchor lies 20000 metres east of the
    // old centre and the new centre 10000 metres east of it. Near the top and bottom edges the
    // clamp in wrapCenter() takes precedence over the anchor.
    _Center = QPointF(anchor.x() - offset.x() * resolution(), anchor.y() + offset.y() * resolution());
    wrapCenter();
    Q_EMIT zoomEnd();
    Q_EMIT extentChanged();
}

QPointF MapView::toScreen(const QPointF& mapPoint) const
{
    const double r = resolution();
    // Map y grows to the north and pixel y downwards, hence the minus sign. toMap() is the exact
    // inverse and has to change along with this.
    return { width() / 2.0 + (mapPoint.x() - _Center.x()) / r, height() / 2.0 - (mapPoint.y() - _Center.y()) / r };
}

QPointF MapView::toMap(const QPointF& pixel) const
{
    const double r = resolution();
    return { _Center.x() + (pixel.x() - width() / 2.0) * r, _Center.y() - (pixel.y() - height() / 2.0) * r };
}

// Turns the extent into row and column ranges. Columns are left unwrapped, so they can be negative
// or past the last one, which tells render() where to place each copy. At tile level 1, an 800
// pixel wide view centred on x = 0 at that level's own resolution gives columns -1 to 2, although
// the level has just two.
QList<TileKey> MapView::visibleTiles() const
{
    QList<TileKey> keys;
    if (_Levels.isEmpty() || width() <= 0 || height() <= 0)
        return keys;
    const LevelOfDetail& lod = _Levels.at(std::clamp(_Index, 0, int(_Levels.size()) - 1));
    const int tileLevel = TileScheme::clampLevel(lod.tileLevel);
    const double side = TileScheme::TILE_SIZE * TileScheme::resolution(tileLevel);
    const Extent e = extent();
    const int firstCol = int(std::floor((e.xmin + TileScheme::HALF_WORLD) / side));
    const int lastCol = int(std::floor((e.xmax + TileScheme::HALF_WORLD) / side));
    // Rows count from the north edge, so ymax gives the first row. The clamp keeps a view that
    // reaches past the edge within the rows that exist.
    const int firstRow = TileScheme::clampRow(tileLevel, int(std::floor((TileScheme::HALF_WORLD - e.ymax) / side)));
    const int lastRow = TileScheme::clampRow(tileLevel, int(std::floor((TileScheme::HALF_WORLD - e.ymin) / side)));
    const int count = TileScheme::tileCount(tileLevel);
    // Never more columns than the world has (twice: both sides of the seam).
    const int colFrom = _WrapAround ? firstCol : std::max(firstCol, 0);
    const int colTo = _WrapAround ? std::min(lastCol, firstCol + 2 * count) : std::min(lastCol, count - 1);
    for (int row = firstRow; row <= lastRow; ++row)
        for (int col = colFrom; col <= colTo; ++col)
            keys.append({ tileLevel, row, col });
    return keys;
}

void MapView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    render(painter);
}

void MapView::render(QPainter& painter)
{
    painter.fillRect(rect(), QColor(0xE8, 0xE8, 0xE8));
    const QList<TileKey> keys = visibleTiles();
    for (Layer* layer : _Layers) {
        if (auto* tiles = qobject_cast<TileLayer*>(layer)) {
            QSet<TileKey> shown;
            for (const TileKey& raw : keys) {
                // The wrapped column names the picture to fetch, while the raw one below decides
                // where it is drawn. One picture can therefore appear on both sides of the seam.
                const TileKey key { raw.level, raw.row, TileScheme::wrapColumn(raw.level, raw.col) };
                // Recorded before the picture is checked, so that keepOnly() also counts tiles in
                // view that have no picture yet.
                shown.insert(key);
                const QImage* picture = tiles->tile(key);
                if (!picture || picture->isNull())
                    continue;
                const Extent e = TileScheme::tileExtent(raw.level, raw.row, raw.col);
                const QPointF topLeft = toScreen({ e.xmin, e.ymax });
                const QPointF bottomRight = toScreen({ e.xmax, e.ymin });
                painter.drawImage(QRectF(topLeft, bottomRight), *picture);
            }
            tiles->keepOnly(shown);
        } else if (auto* graphics = qobject_cast<GraphicsLayer*>(layer)) {
            for (const GraphicPtr& graphic : graphics->graphics())
                paintGraphic(painter, *graphic);
        }
    }
    if (_RubberBand && _PressPixel) {
        painter.setPen(QPen(QColor(0, 0, 0, 160), 1, Qt::DashLine));
        painter.setBrush(QColor(255, 255, 255, 60));
        painter.drawRect(QRectF(*_PressPixel, _LastPixel).normalized());
    }
}

// Screen box shared by painting and hit testing, so a graphic is hit where it is drawn. Markers
// and texts are centred on their point, and offsetY lifts a text upwards. Other kinds get an empty
// box, which contains and intersects nothing.
QRectF MapView::graphicBox(const Graphic& graphic) const
{
    const QPointF at = toScreen(graphic.point);
    switch (graphic.kind) {
    case Graphic::Kind::Marker:
        return QRectF(at.x() - graphic.size.width() / 2, at.y() - graphic.size.height() / 2, graphic.size.width(),
                      graphic.size.height());
    case Graphic::Kind::Text: {
        QFont font;
        // Must be the same font setup as in paintGraphic(), or the text would not fit its box. A
        // pixel size below 1 is not valid for QFont.
        font.setPixelSize(std::max(1, int(graphic.textSize)));
        font.setBold(graphic.bold);
        const QSizeF text = QFontMetricsF(font).size(Qt::TextSingleLine, graphic.text);
        const QSizeF box(text.width() + 2 * graphic.margin, text.height() + 2 * graphic.margin);
        return QRectF(at.x() - box.width() / 2, at.y() - box.height() / 2 - graphic.offsetY, box.width(),
                      box.height());
    }
    default:
        return {};
    }
}

void MapView::paintGraphic(QPainter& painter, Graphic& graphic) const
{
    switch (graphic.kind) {
    case Graphic::Kind::Marker: {
        const QRectF box = graphicBox(graphic);
        if (!box.intersects(rect()) || graphic.picture.isNull())
            return;
        // The scaled and filtered picture is kept in the graphic and reused as long as drawn is
        // not null. Whoever changes the picture, size or filters has to reset drawn for the change
        // to show.
        if (graphic.drawn.isNull()) {
            // Scaled once, with room for the filters' glow.
            const int pad = graphic.filters.isEmpty() ? 0 : 12;
            QImage canvas(box.size().toSize() + QSize(2 * pad, 2 * pad), QImage::Format_ARGB32_Premultiplied);
            canvas.fill(Qt::transparent);
            {
                // The inner block ends this painter before the filters read the canvas.
                QPainter p(&canvas);
                p.setRenderHint(QPainter::SmoothPixmapTransform);
                p.drawImage(QRectF(pad, pad, box.width(), box.height()), graphic.picture);
            }
            for (const auto& filter : graphic.filters)
                if (filter)
                    canvas = filter->apply(canvas);
            graphic.drawn = canvas;
            graphic.drawnPad = pad;
        }
        // The padding is taken off again so that the marker stays on its box: a box at x = 100
        // with filters is drawn from 88. This counts on the filters keeping the canvas size.
        painter.drawImage(QPoint(qRound(box.left()) - graphic.drawnPad, qRound(box.top()) - graphic.drawnPad),
                          graphic.drawn);
        return;
    }
    case Graphic::Kind::Polyline: {
        const QRectF reach(toScreen(graphic.bounds.bottomLeft()), toScreen(graphic.bounds.topRight()));
        // The y flip swaps the corners, hence normalized(). The margin keeps thick lines at the
        // edge visible and gives an exactly horizontal or vertical line an area, as
        // QRectF::intersects() is false for a rectangle without width or height.
        if (!reach.normalized().adjusted(-graphic.lineWidth, -graphic.lineWidth, graphic.lineWidth, graphic.lineWidth)
                 .intersects(rect()))
            return;
        // Points closer than a pixel to the last one drawn are left out.
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(graphic.lineColor, graphic.lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPolygonF screen;
        for (const QPolygonF& line : graphic.paths) {
            if (line.isEmpty())
                continue;
            screen.clear();
            screen.reserve(line.size());
            screen.append(toScreen(line.first()));
            for (qsizetype i = 1; i < line.size(); ++i) {
                const QPointF p = toScreen(line.at(i));
                // Compares |dx| + |dy| with the last point kept, not the last one seen, so small
                // steps add up until they count. A step of (0.7, 0.7) gives 1.4 and is skipped.
                // The final point is kept regardless, so that the line ends where it should.
                if ((p - screen.last()).manhattanLength() >= 1.5 || i + 1 == line.size())
                    screen.append(p);
            }
            painter.drawPolyline(screen);
        }
        // The painter is shared by all graphics, so the hint is put back for those that follow.
        painter.setRenderHint(QPainter::Antialiasing, false);
        return;
    }
    case Graphic::Kind::Text: {
        const QRectF box = graphicBox(graphic);
        if (!box.intersects(rect()))
            return;
        QFont font;
        font.setPixelSize(std::max(1, int(graphic.textSize)));
        font.setBold(graphic.bold);
        painter.setFont(font);
        painter.setPen(graphic.borderColor);
        painter.setBrush(graphic.backgroundColor);
        painter.drawRect(box);
        painter.setPen(graphic.textColor);
        painter.drawText(box, Qt::AlignCenter, graphic.text);
        return;
    }
    case Graphic::Kind::None:
        return;
    }
}

namespace {
// Projects p onto the segment and clamps the position to its ends. For a = (0, 0), b = (10, 0) and
// p = (13, 4), t is 1.3 and becomes 1, so the distance is measured to b and is 5. When a and b
// coincide, t is 0 and the distance to a is returned.
double distanceToSegment(const QPointF& p, const QPointF& a, const QPointF& b)
{
    const QPointF ab = b - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    const double t = length2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / length2, 0.0, 1.0) : 0.0;
    const QPointF nearest = a + t * ab;
    return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
}
} // namespace

GraphicPtr MapView::hitTest(const QPointF& pixel) const
{
    for (qsizetype l = _Layers.size() - 1; l >= 0; --l) {
        auto* graphics = qobject_cast<GraphicsLayer*>(_Layers.at(l));
        if (!graphics)
            continue;
        const auto& list = graphics->graphics();
        for (qsizetype i = list.size() - 1; i >= 0; --i) {
            const Graphic& g = *list.at(i);
            if (g.kind == Graphic::Kind::Marker || g.kind == Graphic::Kind::Text) {
                if (graphicBox(g).contains(pixel))
                    return list.at(i);
            } else if (g.kind == Graphic::Kind::Polyline) {
                const double reach = g.lineWidth / 2 + 3;
                for (const QPolygonF& line : g.paths)
                    for (qsizetype k = 0; k + 1 < line.size(); ++k)
                        if (distanceToSegment(pixel, toScreen(line.at(k)), toScreen(line.at(k + 1))) <= reach)
                            return list.at(i);
            }
        }
    }
    return nullptr;
}

void MapView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The centre and level stay, but extent() follows from the widget's size.
    Q_EMIT extentChanged();
}

void MapView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    _PressPixel = event->position();
    // Equal to the press point at first, so the first move past the tap slop pans by the whole
    // distance and the map catches up with the pointer.
    _LastPixel = event->position();
    _Moved = false;
    _RubberBand = _RubberBandZoom && (event->modifiers() & Qt::ShiftModifier);
}

void MapView::mouseMoveEvent(QMouseEvent* event)
{
    if (!_PressPixel)
        return;
    const QPointF pixel = event->position();
    // Once the slop is passed, _Moved stays set until the next press, so coming back to the start
    // does not turn a drag into a tap.
    if (!_Moved && (pixel - *_PressPixel).manhattanLength() < TAP_SLOP)
        return;
    _Moved = true;
    if (!_RubberBand) {
        const QPointF delta = pixel - _LastPixel;
        centerAt({ _Center.x() - delta.x() * resolution(), _Center.y() + delta.y() * resolution() });
    }
    _LastPixel = pixel;
    update();
}

void MapView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!_PressPixel || event->button() != Qt::LeftButton)
        return;
    const QPointF press = *_PressPixel;
    // Cleared before the signals below are raised, so a listener that causes a repaint finds no
    // press in progress.
    _PressPixel.reset();
    if (_RubberBand && _Moved) {
        _RubberBand = false;
        const QPointF a = toMap(press);
        const QPointF b = toMap(event->position());
        // A box without width or height is turned down by setExtent(), which leaves the view as it
        // is.
        setExtent({ std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()), std::max(a.y(), b.y()) });
        update();
        return;
    }
    _RubberBand = false;
    if (!_Moved)
        if (GraphicPtr graphic = hitTest(press))
            Q_EMIT graphicClicked(graphic);
}

void MapView::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    // One level per event, whatever the size of the delta; purely horizontal scrolling has a delta
    // of 0 here.
    if (delta != 0)
        zoomBy(delta > 0 ? 1 : -1, event->position());
    event->accept();
}

bool MapView::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const GraphicPtr graphic = hitTest(help->pos());
        if (graphic && !graphic->tooltip.isEmpty())
            QToolTip::showText(help->globalPos(), graphic->tooltip, this);
        else
            QToolTip::hideText();
        return true;
    }
    if (event->type() == QEvent::NativeGesture) {
        auto* gesture = static_cast<QNativeGestureEvent*>(event);
        if (gesture->gestureType() == Qt::BeginNativeGesture)
            _PinchScale = 1;
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            // Each gesture event carries a relative change, so the changes are multiplied up until
            // they are worth a whole level. Events of 0.2 give 1.2, 1.44, 1.728 and 2.07, so the
            // fourth one zooms in and the count starts again from 1.
            _PinchScale *= 1 + gesture->value();
            const QPointF at = mapFromGlobal(gesture->globalPosition());
            if (_PinchScale >= 1.8) {
                zoomBy(1, at);
                _PinchScale = 1;
            } else if (_PinchScale <= 0.55) {
                zoomBy(-1, at);
                _PinchScale = 1;
            }
        }
        return true;
    }
    return QWidget::event(event);
}

} // namespace Vantel::Core::Map

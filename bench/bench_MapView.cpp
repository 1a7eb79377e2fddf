// Pan and zoom of a full-window map (1280 x 800) with 1,000 points of
// interest and 10 routes of 1,000 points, every tile in memory: the frame
// time (median and worst over 300 frames; target: median at most 8 ms, no
// frame over 16.7 ms), beside painting the same tiles as plain
// QPainter::drawImage calls.
#include "Core/Map/Layers.h"
#include "Core/Map/MapView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Vantel::Core::Map;

namespace {

// Plays one scripted pan and zoom twice over the same map: the first pass is untimed, the second
// times each frame. An in-memory source answers the tile layer, and a graphics layer holds markers
// and routes. After each timed render the visible tiles are drawn again directly from the same
// source pictures, at the same view position. Both series are reduced to median and worst, but the
// closing verdict tests the map's figures alone.
constexpr int kFrames = 300;
constexpr int kPoints = 1000;
constexpr int kRoutes = 10;
constexpr int kRoutePoints = 1000;

// Answers every tile at once with one of a few pictures.
class MemoryTileSource final : public TileSource
{
public:
    MemoryTileSource()
    {
        for (int i = 0; i < 4; ++i) {
            QImage tile(256, 256, QImage::Format_ARGB32_Premultiplied);
            tile.fill(QColor::fromHsv(60 * i, 40, 240));
            QPainter p(&tile);
            p.setPen(Qt::gray);
            for (int k = 0; k < 256; k += 32)
                p.drawLine(k, 0, k, 255), p.drawLine(0, k, 255, k);
            // The painter is still active on the tile, so this QImage copy is a deep one.
            pictures.push_back(tile);
        }
    }
    void request(const TileKey& key) override
    {
        // Emitted before request returns, so nothing is ever pending or left to cancel. Row 3,
        // column 6 gives 9 % 4 = picture 1; the unsigned cast keeps a negative sum within range.
        Q_EMIT tileLoaded(key, pictures[size_t(unsigned(key.row + key.col) % pictures.size())]);
    }
    void cancel(const TileKey&) override {}
    int pendingCount() const override { return 0; }
    std::vector<QImage> pictures;
};

struct Figures
{
    double median = 0;
    double worst = 0;
};

Figures figures(std::vector<double> times)
{
    // Sorts its own copy, so the caller keeps frame order. The list must not be empty. With 300
    // times the median is element 150, the upper of the middle two.
    std::sort(times.begin(), times.end());
    return { times[times.size() / 2], times.back() };
}

// The frame script: pan 6 pixels a frame, a zoom step every 50 frames.
void step(MapView& view, int frame)
{
    // Frame 49 zooms by 1 and frame 99 by -1, so steps cancel in pairs; a zoom frame does not pan.
    if (frame % 50 == 49)
        view.zoomBy((frame / 50) % 2 == 0 ? 1 : -1, QPointF(640, 400));
    else
        view.centerAt(view.center() + QPointF(6 * view.resolution(), 2 * view.resolution()));
}

} // namespace

int main(int argc, char** argv)
{
    // Must precede QApplication, which picks its platform plugin when constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MapView view;
    view.resize(1280, 800);
    auto* source = new MemoryTileSource;
    auto* tiles = new TileLayer(QStringLiteral("mapLayer"), source);
    tiles->setMaxTiles(4096);
    view.addLayer(tiles);
    while (!view.isLoaded())
        QCoreApplication::processEvents();
    const QPointF graz(1718740, 5952000);
    // 40,000 by 25,000 map units has the window's 1.6 aspect ratio.
    view.setExtent({ graz.x() - 20000, graz.y() - 12500, graz.x() + 20000, graz.y() + 12500 });

    auto* graphics = new GraphicsLayer(QStringLiteral("graphicsLayer"));
    QImage pin(72, 72, QImage::Format_ARGB32_Premultiplied);
    pin.fill(Qt::transparent);
    {
        // The block ends the painter before the pin is copied, so the markers can share its
        // pixels.
        QPainter p(&pin);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(Qt::red);
        p.drawEllipse(8, 8, 56, 56);
    }
    // The fixed seed gives the same points and routes on each run.
    QRandomGenerator random(19);
    for (int i = 0; i < kPoints; ++i) {
        auto g = std::make_shared<Graphic>();
        g->kind = Graphic::Kind::Marker;
        g->id = QString::number(i);
        // Markers spread over 60,000 by 40,000 units, more than the starting extent, so only about
        // 417 of 1,000 are expected inside it.
        g->point = graz + QPointF(random.bounded(60000.0) - 30000, random.bounded(40000.0) - 20000);
        g->picture = pin;
        g->size = QSizeF(36, 36);
        graphics->add(g);
    }
    for (int r = 0; r < kRoutes; ++r) {
        auto g = std::make_shared<Graphic>();
        g->kind = Graphic::Kind::Polyline;
        g->lineWidth = 5;
        QPolygonF line;
        QPointF at = graz + QPointF(random.bounded(20000.0) - 10000, random.bounded(20000.0) - 10000);
        for (int k = 0; k < kRoutePoints; ++k) {
            at += QPointF(random.bounded(60.0) - 30, random.bounded(60.0) - 30);
            line.append(at);
        }
        g->paths = { line };
        graphics->add(g);
    }
    view.addLayer(graphics);

    QImage canvas(1280, 800, QImage::Format_ARGB32_Premultiplied);
    // Warm: every tile of the script in memory.
    for (int frame = 0; frame < kFrames; ++frame) {
        QPainter painter(&canvas);
        view.render(painter);
        step(view, frame);
    }
    // Back to the starting extent, so the timed pass replays the warmed path.
    view.setExtent({ graz.x() - 20000, graz.y() - 12500, graz.x() + 20000, graz.y() + 12500 });

    std::vector<double> mapTimes;
    std::vector<double> plainTimes;
    QElapsedTimer timer;
    for (int frame = 0; frame < kFrames; ++frame) {
        timer.start();
        {
            // The painter's setup and end both fall inside the measured time.
            QPainter painter(&canvas);
            view.render(painter);
        }
        mapTimes.push_back(timer.nsecsElapsed() / 1e6);

        // The same tiles, drawn plainly.
        const QList<TileKey> keys = view.visibleTiles();
        timer.start();
        {
            QPainter painter(&canvas);
            for (const TileKey& raw : keys) {
                const Extent e = TileScheme::tileExtent(raw.level, raw.row, raw.col);
                // Map y grows upwards and screen y downwards, so ymax gives the top edge.
                const QPointF topLeft = view.toScreen({ e.xmin, e.ymax });
                painter.drawImage(QRectF(topLeft, view.toScreen({ e.xmax, e.ymin })),
                                  source->pictures[size_t(unsigned(raw.row + raw.col) % 4)]);
            }
        }
        plainTimes.push_back(timer.nsecsElapsed() / 1e6);
        // Moves the view outside both timings.
        step(view, frame);
    }
    const Figures map = figures(mapTimes);
    const Figures plain = figures(plainTimes);
    std::printf("map frame (1280x800, %d points, %d routes): median %.2f ms, worst %.2f ms over %d frames\n", kPoints,
                kRoutes, map.median, map.worst, kFrames);
    std::printf("plain drawImage of the same tiles:          median %.2f ms, worst %.2f ms\n", plain.median,
                plain.worst);
    std::printf("target: median <= 8 ms, worst <= 16.7 ms: %s\n",
                map.median <= 8 && map.worst <= 16.7 ? "met" : "NOT met");
    return 0;
}

/*
 * Draws map tiles on request and returns them as PNG answers. The path is checked piece by piece,
 * and whatever does not name a tile gets a 404 before an image is made. A valid tile is filled
 * with its style's ground colour, given the roads if it lies near the town, then framed and
 * labelled. Roads are computed from geographic points for each tile anew, so neighbouring tiles
 * join without sharing state.
 */
#include "TileService.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <cmath>

namespace Vantel::Tools::StandIn {

namespace {

constexpr int SIZE = 256;
constexpr double PI = 3.14159265358979323846;

// The tile (fractional) of a geographic point at the level.
QPointF tileOf(double latitude, double longitude, int level)
{
    // Web Mercator: the world is 2^level tiles wide and high, with y growing southwards. Latitude
    // 0, longitude 0 at level 1 gives (1, 1), the corner where the four tiles meet.
    const double n = std::ldexp(1.0, level);
    const double x = (longitude + 180.0) / 360.0 * n;
    const double lat = latitude * PI / 180.0;
    const double y = (1.0 - std::asinh(std::tan(lat)) / PI) / 2.0 * n;
    return { x, y };
}

void drawRoads(QPainter& painter, int level, int row, int col, bool aerial)
{
    // The demo town's centre and a box around it.
    const QPointF centre = tileOf(47.0707, 15.4395, level);
    const QPointF origin(col, row);
    // Pixels are relative to this tile's top left corner and may fall far outside it; the painter
    // clips them to the image.
    auto toPixel = [&](double lat, double lon) {
        return (tileOf(lat, lon, level) - origin) * SIZE;
    };
    const QPointF middle = (centre - origin) * SIZE;
    // The roads end within 0.17 degrees of longitude from the centre; their 0.12 degrees of
    // latitude are stretched by the projection to about 0.18. The margin of 0.24 covers both, so
    // widen it if the pattern grows. At level 12 it is about 699 pixels.
    const double reach = 0.12 * std::ldexp(1.0, level) / 360.0 * SIZE * 2; // about 0.24 degrees
    if (middle.x() < -reach || middle.y() < -reach || middle.x() > SIZE + reach || middle.y() > SIZE + reach)
        return;
    const QColor road = aerial ? QColor(0xC8, 0xC0, 0xB0) : QColor(0xFF, 0xFF, 0xFF);
    const QColor casing = aerial ? QColor(0x55, 0x55, 0x50) : QColor(0xE0, 0xA0, 0x40);
    // Doubles with each level: 1 pixel up to level 12, 4 at level 14, and 14 from level 16 on.
    const double width = std::clamp(std::ldexp(1.0, level - 12), 1.0, 14.0);
    painter.setRenderHint(QPainter::Antialiasing);
    // A grid of streets every 0.01 degrees, a ring and two through roads.
    for (int i = -12; i <= 12; ++i) {
        const double lat = 47.0707 + i * 0.01;
        // A degree of longitude is about 0.68 of a degree of latitude on the ground here, so the
        // step of 0.014 keeps the blocks nearly square.
        const double lon = 15.4395 + i * 0.014;
        // The casing goes first and is 2 pixels wider, which leaves a 1 pixel edge on each side of
        // the road.
        for (const QColor& colour : { casing, road }) {
            painter.setPen(QPen(colour, colour == casing ? width + 2 : width, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(toPixel(lat, 15.27), toPixel(lat, 15.61));
            painter.drawLine(toPixel(46.95, lon), toPixel(47.19, lon));
        }
    }
    painter.setPen(QPen(aerial ? QColor(0xE0, 0xD8, 0x90) : QColor(0xF5, 0xC0, 0x40), width * 2));
    painter.drawLine(toPixel(46.95, 15.30), toPixel(47.19, 15.58));
    painter.setBrush(Qt::NoBrush);
    const QPointF ring = toPixel(47.0707, 15.4395);
    // The radius is 0.03 degrees of longitude in pixels, about 87 at level 12.
    const double radius = std::abs(toPixel(47.0707, 15.4695).x() - ring.x());
    painter.drawEllipse(ring, radius, radius * 0.75);
}

} // namespace

// Expects a path that `handles` accepts, since the first seven characters are cut off unchecked.
HttpAnswer TileService::answer(const QString& path)
{
    // /tiles/<style>/<level>/<a>/<b>.png
    const QStringList parts = path.mid(7).split(QLatin1Char('/'));
    if (parts.size() != 4 || !parts.at(3).endsWith(QLatin1String(".png")))
        return HttpAnswer::text(404, "Not found.\n");
    const QString style = parts.at(0);
    if (style != QLatin1String("base") && style != QLatin1String("ortho") && style != QLatin1String("outdoor"))
        return HttpAnswer::text(404, "Not found.\n");
    bool okLevel = false;
    bool okA = false;
    bool okB = false;
    const int level = parts.at(1).toInt(&okLevel);
    const int a = parts.at(2).toInt(&okA);
    const int b = parts.at(3).chopped(4).toInt(&okB);
    // The level must be checked before the shift below; 1 << 22 still fits an int easily.
    if (!okLevel || !okA || !okB || level < 0 || level > 22)
        return HttpAnswer::text(404, "Not found.\n");
    const int count = 1 << level;
    // /tiles/base/12/1439/2223.png and /tiles/outdoor/12/2223/1439.png are the same place, in the
    // middle of the town.
    const int row = style == QLatin1String("outdoor") ? b : a;
    const int col = style == QLatin1String("outdoor") ? a : b;
    if (row < 0 || col < 0 || row >= count || col >= count)
        return HttpAnswer::text(404, "Not found.\n");

    const bool aerial = style == QLatin1String("ortho");
    QImage tile(SIZE, SIZE, QImage::Format_RGB32);
    tile.fill(aerial ? QColor(0x4A, 0x6B, 0x3A) : style == QLatin1String("outdoor") ? QColor(0xE4, 0xEE, 0xD8)
                                                                                     : QColor(0xF2, 0xEF, 0xE9));
    {
        // The inner block ends the painter before the image is saved.
        QPainter painter(&tile);
        drawRoads(painter, level, row, col, aerial);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(aerial ? QColor(255, 255, 255, 90) : QColor(0, 0, 0, 50), 1));
        painter.setBrush(Qt::NoBrush);
        // A 1 pixel pen draws one pixel beyond the given width, so SIZE - 1 puts the right and
        // bottom edges on pixel 255.
        painter.drawRect(0, 0, SIZE - 1, SIZE - 1);
        QFont font;
        font.setPixelSize(12);
        painter.setFont(font);
        painter.setPen(aerial ? QColor(255, 255, 255, 180) : QColor(0, 0, 0, 120));
        painter.drawText(QRect(6, 4, SIZE - 12, 20), Qt::AlignLeft | Qt::AlignTop,
                         QStringLiteral("%1 / %2 / %3").arg(level).arg(row).arg(col));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    tile.save(&buffer, "PNG");
    return HttpAnswer { 200, QByteArrayLiteral("image/png"), bytes };
}

} // namespace Vantel::Tools::StandIn

#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>

namespace Vantel::Core::Map {

// A rectangle in Web Mercator metres, from (xmin, ymin) to (xmax, ymax).
struct Extent
{
    double xmin = 0;
    double ymin = 0;
    double xmax = 0;
    double ymax = 0;

    double width() const { return xmax - xmin; }
    double height() const { return ymax - ymin; }
    QPointF center() const { return { (xmin + xmax) / 2, (ymin + ymax) / 2 }; }
    bool isValid() const { return width() > 0 && height() > 0; }
    // Grown (or shrunk) by the factor about its centre.
    Extent expanded(double factor) const;
    // The smallest extent that holds both.
    Extent united(const Extent& other) const;
    bool operator==(const Extent&) const = default;
};

// One level of detail of the tile scheme: `level` is the number the map
// shows and steps through (renumbered when the map trims its list), `tileLevel`
// the zoom level of the tiles it asks for, `resolution` metres per pixel.
struct LevelOfDetail
{
    int level = 0;
    int tileLevel = 0;
    double resolution = 0;
    bool operator==(const LevelOfDetail&) const = default;
};

// The XYZ tile scheme of web maps over spherical Web Mercator: 256 pixel
// tiles, level 0 one tile for the world, rows counted from the north.
class TileScheme
{
public:
    static constexpr int TILE_SIZE = 256;
    static constexpr int MAX_TILE_LEVEL = 22;
    // Half the side of the square world, metres.
    static constexpr double HALF_WORLD = 20037508.342789244;

    // The levels 0 to maxLevel (at most MAX_TILE_LEVEL), numbered as their tile levels.
    static QList<LevelOfDetail> webMercatorLevels(int maxLevel = 20);
    static double resolution(int tileLevel);
    static int tileCount(int tileLevel);
    // The whole world.
    static Extent worldExtent() { return { -HALF_WORLD, -HALF_WORLD, HALF_WORLD, HALF_WORLD }; }
    // The tile level clamped to 0..MAX_TILE_LEVEL.
    static int clampLevel(int tileLevel);
    // The row clamped to the level's rows; the column wrapped around the
    // 180th meridian into the level's columns.
    static int clampRow(int tileLevel, int row);
    static int wrapColumn(int tileLevel, int col);
    // The tile's extent (column not wrapped, so that tiles left or right of
    // the world lie beside it).
    static Extent tileExtent(int tileLevel, int row, int col);
};

} // namespace Vantel::Core::Map

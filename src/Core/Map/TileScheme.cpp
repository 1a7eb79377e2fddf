/*
 * Does the arithmetic between tile numbers and map metres, with tile levels clamped on the way so
 * that shifts and divisions stay in range.
 */
#include "TileScheme.h"

#include <algorithm>
#include <cmath>

namespace Vantel::Core::Map {

Extent Extent::expanded(double factor) const
{
    const QPointF c = center();
    const double halfWidth = width() * factor / 2;
    const double halfHeight = height() * factor / 2;
    return { c.x() - halfWidth, c.y() - halfHeight, c.x() + halfWidth, c.y() + halfHeight };
}

Extent Extent::united(const Extent& other) const
{
    return { std::min(xmin, other.xmin), std::min(ymin, other.ymin), std::max(xmax, other.xmax),
             std::max(ymax, other.ymax) };
}

// The list runs from coarse to fine, the order that the map's level searches count on.
QList<LevelOfDetail> TileScheme::webMercatorLevels(int maxLevel)
{
    QList<LevelOfDetail> levels;
    const int last = std::clamp(maxLevel, 0, MAX_TILE_LEVEL);
    for (int level = 0; level <= last; ++level)
        levels.append({ level, level, resolution(level) });
    return levels;
}

double TileScheme::resolution(int tileLevel)
{
    // Halves with each level: about 156543 metres per pixel at level 0 and 78272 at level 1.
    return 2 * HALF_WORLD / (double(TILE_SIZE) * std::ldexp(1.0, clampLevel(tileLevel)));
}

int TileScheme::tileCount(int tileLevel)
{
    return 1 << clampLevel(tileLevel);
}

int TileScheme::clampLevel(int tileLevel)
{
    return std::clamp(tileLevel, 0, MAX_TILE_LEVEL);
}

int TileScheme::clampRow(int tileLevel, int row)
{
    return std::clamp(row, 0, tileCount(tileLevel) - 1);
}

int TileScheme::wrapColumn(int tileLevel, int col)
{
    const int n = tileCount(tileLevel);
    // The remainder takes the sign of col, so a negative one is moved up: with 4 columns, -1 gives
    // 3 and 5 gives 1.
    const int wrapped = col % n;
    return wrapped < 0 ? wrapped + n : wrapped;
}

Extent TileScheme::tileExtent(int tileLevel, int row, int col)
{
    const double side = TILE_SIZE * resolution(tileLevel);
    const double xmin = -HALF_WORLD + col * side;
    // Row 0 touches the north edge, so y falls as the row grows.
    const double ymax = HALF_WORLD - row * side;
    return { xmin, ymax - side, xmin + side, ymax };
}

} // namespace Vantel::Core::Map

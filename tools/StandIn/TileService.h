#pragma once

#include "HttpAnswer.h"

#include <QString>

namespace Vantel::Tools::StandIn {

// The map tile stand-in: GET /tiles/<style>/<level>/<a>/<b>.png answers a
// generated 256 x 256 PNG tile. Styles: "base" and "ortho" (a = row,
// b = column, as the base-map templates ask) and "outdoor" (a = column,
// b = row). Each tile shows a grid with its level, row and column written
// on it; around the demo town (Graz) it also shows a road-like pattern, in
// map colours for "base" and "outdoor" and in aerial colours for "ortho".
// Numbers outside the tile scheme (level 0 to 22, row and column within the
// level) answer 404.
class TileService
{
public:
    TileService() = delete;

    static bool handles(const QString& path) { return path.startsWith(QLatin1String("/tiles/")); }
    static HttpAnswer answer(const QString& path);
};

} // namespace Vantel::Tools::StandIn

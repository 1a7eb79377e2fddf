#pragma once

#include "BL/Geo/WebMercatorPoint.h"
#include "Core/Components/DisplayFilter.h"

#include <QList>
#include <QString>
#include <QtGlobal>
#include <memory>

namespace Vantel::Pagora::BL::Geo {

// What a map object hands to a graphics layer to be drawn: a geometry (none,
// a point or a polyline of paths), its symbol and its filters (the status
// glow). The map view turns it into what it paints; the map objects only
// describe it. `id` is the uid of the object that drew it, by which the map
// view finds the object of a clicked graphic.
struct MapGraphic
{
    enum class Symbol {
        None,          // an empty graphic (a route without a track)
        Line,          // a solid line along `paths`
        PictureMarker, // the picture `picture` of markerWidth x markerHeight at `point`
        Text,          // `text` in a box at `point`
    };

    Symbol symbol = Symbol::None;
    QString id;
    QString tooltip;

    WebMercatorPoint point;
    // One path per track segment, each its points in order.
    QList<QList<WebMercatorPoint>> paths;

    // Line: colour 0xRRGGBB, opacity 0 to 1, width in pixels.
    quint32 lineColor = 0;
    double lineOpacity = 1;
    double lineWidth = 0;

    // Picture marker: the name of one of the build's marker pictures.
    QString picture;
    double markerWidth = 0;
    double markerHeight = 0;

    // Text: the text, its font and its box; offsetY moves it vertically.
    QString text;
    bool bold = false;
    quint32 textColor = 0;
    double textSize = 0;
    double margin = 0;
    quint32 borderColor = 0;
    quint32 backgroundColor = 0xFFFFFF;
    double offsetY = 0;

    QList<Core::Components::DisplayFilterPtr> filters;
};

using MapGraphicPtr = std::shared_ptr<MapGraphic>;

} // namespace Vantel::Pagora::BL::Geo

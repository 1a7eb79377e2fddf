/*
 * Reads segments and points out of a GPX track element on demand and caches nothing, so each call
 * walks the XML again. children() wraps the segments as objects, while the path, extent and first
 * point methods go through the raw nodes and share coordinatesOf(). Only direct children with the
 * exact element names are followed. A null data element stands for a missing track and gives empty
 * results throughout.
 */
#include "Track.h"

#include "BL/Geo/GpxReader.h"

#include <algorithm>
#include <cmath>

namespace Vantel::Pagora::BL::Geo {

namespace {

const char* const SegmentElement = "trkseg";
const char* const PointElement = "trkpt";

// The coordinates of a `trkpt` by the rules of MapPoint (`long` before `lon`).
std::pair<double, double> coordinatesOf(pugi::xml_node point)
{
    // Latitude comes first in the pair, then longitude, the order fromGeographic() is called with.
    const double latitude = GpxReader::readNumber(point.attribute("lat").value());
    pugi::xml_attribute longitude = point.attribute("long");
    // `lon` is consulted only when `long` is absent; a `long` that cannot be read does not fall
    // back to it. With neither attribute the longitude is NaN.
    if (!longitude)
        longitude = point.attribute("lon");
    return { latitude, longitude ? GpxReader::readNumber(longitude.value()) : std::nan("") };
}

} // namespace

Track::Track(QObject* parent)
    : Content(TYPE, parent)
{
    // Sets a null element explicitly, the state that the isNull() checks below answer with empty
    // results.
    setData(XmlElement());
}

Track::Track(const XmlElement& track, QObject* parent)
    : Content(TYPE, parent)
{
    setData(track);
}

std::optional<QString> Track::type() const
{
    return TYPE;
}

std::vector<std::unique_ptr<TrackSegment>> Track::children() const
{
    std::vector<std::unique_ptr<TrackSegment>> segments;
    const XmlElement track = data();
    if (track.isNull())
        return segments;
    for (pugi::xml_node node = track.node().child(SegmentElement); node; node = node.next_sibling(SegmentElement))
        segments.push_back(std::make_unique<TrackSegment>(track.wrap(node)));
    return segments;
}

bool Track::hasChildren() const
{
    const XmlElement track = data();
    return !track.isNull() && track.node().child(SegmentElement);
}

QList<QList<WebMercatorPoint>> Track::getPathArray() const
{
    QList<QList<WebMercatorPoint>> paths;
    const XmlElement track = data();
    if (track.isNull())
        return paths;
    for (pugi::xml_node segment = track.node().child(SegmentElement); segment;
         segment = segment.next_sibling(SegmentElement)) {
        QList<WebMercatorPoint> path;
        for (pugi::xml_node point = segment.child(PointElement); point; point = point.next_sibling(PointElement)) {
            const auto [latitude, longitude] = coordinatesOf(point);
            path.append(WebMercatorPoint::fromGeographic(latitude, longitude));
        }
        // A segment without points still adds an empty path, and points without a position stay in
        // theirs, so paths and points match the elements by index.
        paths.append(std::move(path));
    }
    return paths;
}

std::optional<MapExtent> Track::getExtent() const
{
    const XmlElement track = data();
    if (track.isNull())
        return std::nullopt;
    std::optional<MapExtent> extent;
    for (pugi::xml_node segment = track.node().child(SegmentElement); segment;
         segment = segment.next_sibling(SegmentElement)) {
        for (pugi::xml_node point = segment.child(PointElement); point; point = point.next_sibling(PointElement)) {
            const auto [latitude, longitude] = coordinatesOf(point);
            const WebMercatorPoint p = WebMercatorPoint::fromGeographic(latitude, longitude);
            // A point without a position cannot widen the extent.
            if (!std::isfinite(p.x) || !std::isfinite(p.y))
                continue;
            if (!extent)
                extent = MapExtent { p.x, p.y, p.x, p.y };
            else
                extent = MapExtent { std::min(extent->xmin, p.x), std::min(extent->ymin, p.y),
                                     std::max(extent->xmax, p.x), std::max(extent->ymax, p.y) };
        }
    }
    return extent;
}

std::optional<std::pair<double, double>> Track::firstPoint() const
{
    const XmlElement track = data();
    if (track.isNull())
        return std::nullopt;
    // pugixml returns a null node for a child of a null node, so a track without segments needs no
    // check of its own. An empty first segment ends the search; later segments are not tried.
    const pugi::xml_node point = track.node().child(SegmentElement).child(PointElement);
    if (!point)
        return std::nullopt;
    return coordinatesOf(point);
}

} // namespace Vantel::Pagora::BL::Geo

/*
 * Wraps one GPX segment element and makes its points on demand. Nothing is kept between calls, so
 * children() builds new TrackPoint objects each time, owned by the caller.
 */
#include "TrackSegment.h"

namespace Vantel::Pagora::BL::Geo {

namespace {
const char* const TrackPointElement = "trkpt";
} // namespace

TrackSegment::TrackSegment(QObject* parent)
    : Content(TYPE, parent)
{
}

TrackSegment::TrackSegment(const XmlElement& segment, QObject* parent)
    : Content(TYPE, parent)
{
    setData(segment);
}

std::optional<QString> TrackSegment::type() const
{
    return TYPE;
}

std::vector<std::unique_ptr<TrackPoint>> TrackSegment::children() const
{
    std::vector<std::unique_ptr<TrackPoint>> points;
    const XmlElement segment = data();
    if (segment.isNull())
        return points;
    // Follows only direct `trkpt` children, in document order, without checking whether a point is
    // valid.
    for (pugi::xml_node node = segment.node().child(TrackPointElement); node;
         node = node.next_sibling(TrackPointElement))
        points.push_back(std::make_unique<TrackPoint>(segment.wrap(node)));
    return points;
}

bool TrackSegment::hasChildren() const
{
    const XmlElement segment = data();
    // Looks for the first point only, so it is much cheaper than asking whether children() is
    // empty.
    return !segment.isNull() && segment.node().child(TrackPointElement);
}

} // namespace Vantel::Pagora::BL::Geo

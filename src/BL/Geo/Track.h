#pragma once

#include "BL/Geo/MapExtent.h"
#include "BL/Geo/TrackSegment.h"
#include "BL/Geo/WebMercatorPoint.h"

#include <QList>
#include <memory>
#include <optional>
#include <vector>

namespace Vantel::Pagora::BL::Geo {

// The `trk` element of a GPX file (shared, not copied); none when the file has
// no track, which then has no segments.
//
// The paths and the extent are read straight from the elements, without a
// record per point, so that a track of a million points costs one pass.
class Track : public ServiceAccess::Transfer::Objects::Content
{
    Q_OBJECT

public:
    static inline const QString TYPE = QStringLiteral("Track");

    Q_INVOKABLE explicit Track(QObject* parent = nullptr);
    explicit Track(const XmlElement& track, QObject* parent = nullptr);

    std::optional<QString> type() const override;

    // A TrackSegment for each `trkseg` child, in document order, made anew on
    // every call.
    std::vector<std::unique_ptr<TrackSegment>> children() const;
    bool hasChildren() const;

    // One path per segment, each the Web Mercator points of its points.
    QList<QList<WebMercatorPoint>> getPathArray() const;
    // The smallest extent that holds every point; none without points.
    std::optional<MapExtent> getExtent() const;
    // The latitude and longitude of the first point of the first segment;
    // none when that segment has no point or there is none.
    std::optional<std::pair<double, double>> firstPoint() const;
};

} // namespace Vantel::Pagora::BL::Geo

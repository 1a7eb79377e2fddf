#pragma once

#include "BL/Geo/TrackPoint.h"
#include "ServiceAccess/Transfer/Objects/Content.h"

#include <memory>
#include <vector>

namespace Vantel::Pagora::BL::Geo {

// A `trkseg` element of a GPX track (shared, not copied).
class TrackSegment : public ServiceAccess::Transfer::Objects::Content
{
    Q_OBJECT

public:
    static inline const QString TYPE = QStringLiteral("TrackSegment");

    Q_INVOKABLE explicit TrackSegment(QObject* parent = nullptr);
    explicit TrackSegment(const XmlElement& segment, QObject* parent = nullptr);

    std::optional<QString> type() const override;

    // A TrackPoint for each `trkpt` child, in document order, made anew on
    // every call.
    std::vector<std::unique_ptr<TrackPoint>> children() const;
    bool hasChildren() const;
};

} // namespace Vantel::Pagora::BL::Geo

#pragma once

#include "BL/Geo/MapPoint.h"

namespace Vantel::Pagora::BL::Geo {

// A point of a GPX track: its data element is a `trkpt` element of the file
// (shared, not copied), whose `lat` and `lon` give latitude and longitude.
class TrackPoint : public MapPoint
{
    Q_OBJECT

    Q_PROPERTY(double elevation READ elevation WRITE setElevation NOTIFY dataChanged)

public:
    static inline const QString TYPE = QStringLiteral("TrackPoint");

    Q_INVOKABLE explicit TrackPoint(QObject* parent = nullptr);
    explicit TrackPoint(const XmlElement& trackPoint, QObject* parent = nullptr);

    std::optional<QString> type() const override;
    // Coordinates in range and a number for the elevation. The data element
    // is the file's `trkpt`, so its name is not compared with the type.
    bool isValid() const override;

    // The attribute `elevation`; else the number at the start of the text of
    // the first `ele` child; else NaN.
    double elevation() const;
    // Writes the attribute `elevation` and raises dataChanged().
    void setElevation(double value);

    // The number at the start of a text (after white space), as far as it
    // reads as a decimal number; NaN when none starts there.
    static double leadingNumber(const QString& text);
};

} // namespace Vantel::Pagora::BL::Geo

/*
 * Adds an elevation to a map point whose data is a GPX point element. Reading prefers the
 * attribute and falls back to the `ele` child through leadingNumber(), while writing goes to the
 * attribute alone. From then on the attribute hides the child, which stays unchanged.
 */
#include "TrackPoint.h"

#include "Core/Utils/NumberText.h"
#include "Core/Utils/Values.h"

#include <QRegularExpression>
#include <cmath>

namespace Vantel::Pagora::BL::Geo {

namespace {
const QString ElevationAttribute = QStringLiteral("elevation");
const QString EleElement = QStringLiteral("ele");
} // namespace

TrackPoint::TrackPoint(QObject* parent)
    : MapPoint(TYPE, NaN, NaN, parent)
{
}

TrackPoint::TrackPoint(const XmlElement& trackPoint, QObject* parent)
    : MapPoint(TYPE, NaN, NaN, parent)
{
    setData(trackPoint);
}

std::optional<QString> TrackPoint::type() const
{
    return TYPE;
}

bool TrackPoint::isValid() const
{
    if (std::isnan(contentId()) || data().isNull())
        return false;
    const double lat = latitude();
    const double lon = longitude();
    // Comparisons with NaN are false, so a missing coordinate fails the range test without a check
    // of its own.
    return lat >= -90 && lat <= 90 && lon >= -180 && lon <= 180 && !std::isnan(elevation());
}

double TrackPoint::leadingNumber(const QString& text)
{
    // Takes the longest number at the start: `12.5 m` gives 12.5, and `1e` gives 1, because an
    // exponent needs digits.
    static const QRegularExpression number(
        QStringLiteral("^\\s*([+-]?(?:\\d+\\.?\\d*(?:[eE][+-]?\\d+)?|\\.\\d+(?:[eE][+-]?\\d+)?|Infinity))"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch())
        return NaN;
    return Core::Utils::NumberText::toNumber(match.captured(1));
}

double TrackPoint::elevation() const
{
    const XmlElement element = data();
    if (element.isNull())
        return NaN;
    // The attribute's presence decides, so one that holds no number does not fall back to `ele`.
    if (element.hasAttribute(ElevationAttribute))
        return readNumber(ElevationAttribute);
    const XmlElement ele = element.firstChild(EleElement);
    if (ele.isNull())
        return NaN;
    return leadingNumber(ele.text());
}

void TrackPoint::setElevation(double value)
{
    if (!writeNumber(ElevationAttribute, elevation(), value))
        return;
    announceData();
}

} // namespace Vantel::Pagora::BL::Geo

// A route's GPX file as it comes from the content service's media items:
// the bytes read into the first track, its paths, extent and first point.
//
// Invariants: the reader never throws; the one-pass removal of default
// namespace declarations gives what the declared pattern gives with a
// regular expression; a track's paths have one entry per segment and one
// point per track point, read as the point records read them; the extent
// holds every point with a position; the first point is the first path's.

#include "FuzzSupport.h"

#include "BL/Geo/GpxReader.h"
#include "BL/Geo/Track.h"
#include "BL/Geo/TrackPoint.h"
#include "BL/Geo/TrackSegment.h"

#include <QRegularExpression>
#include <cmath>
#include <exception>

using Vantel::Fuzz::check;
using Vantel::Fuzz::fail;
using namespace Vantel::Pagora::BL::Geo;

namespace {

bool sameNumber(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

void checkNamespaces(const QByteArray& bytes)
{
    QByteArray fast = bytes;
    GpxReader::removeDefaultNamespaces(fast);
    // The reference works on Latin-1 text so that every byte stays one character.
    static const QRegularExpression pattern(QStringLiteral("xmlns=[^\"]*\"[^\"]*\""),
                                            QRegularExpression::CaseInsensitiveOption);
    QString reference = QString::fromLatin1(bytes);
    reference.remove(pattern);
    check(fast == reference.toLatin1(), "the removal gives what the pattern gives", QString::fromLatin1(bytes.left(200)));
}

void checkTrack(const Track& track)
{
    const auto segments = track.children();
    const auto paths = track.getPathArray();
    check(int(segments.size()) == paths.size(), "one path per segment");
    bool anyPoint = false;
    for (std::size_t s = 0; s < segments.size(); ++s) {
        const auto points = segments[s]->children();
        check(int(points.size()) == paths.at(int(s)).size(), "one path point per track point");
        for (std::size_t p = 0; p < points.size(); ++p) {
            const WebMercatorPoint expected = points[p]->toWebMercatorMapPoint();
            const WebMercatorPoint actual = paths.at(int(s)).at(int(p));
            check(sameNumber(expected.x, actual.x) && sameNumber(expected.y, actual.y),
                  "a path point is the track point's position");
            (void)points[p]->elevation();
            (void)points[p]->isValid();
            anyPoint = anyPoint || (std::isfinite(actual.x) && std::isfinite(actual.y));
        }
    }
    const std::optional<MapExtent> extent = track.getExtent();
    check(extent.has_value() == anyPoint, "an extent exactly when a point has a position");
    if (extent)
        for (const auto& path : paths)
            for (const WebMercatorPoint& point : path)
                if (std::isfinite(point.x) && std::isfinite(point.y))
                    check(point.x >= extent->xmin && point.x <= extent->xmax && point.y >= extent->ymin
                              && point.y <= extent->ymax,
                          "the extent holds every point");
    const auto first = track.firstPoint();
    const bool firstPath = !paths.isEmpty() && !paths.first().isEmpty();
    check(first.has_value() == firstPath, "a first point exactly when the first segment has one");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    Vantel::Fuzz::quietMessages();
    Vantel::Fuzz::makeApplication<QCoreApplication>(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > Vantel::Fuzz::MaxInputSize)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    checkNamespaces(bytes);
    GpxReader::Result read;
    try {
        read = GpxReader::read(bytes);
    } catch (const std::exception& error) {
        fail("the reader never throws", QString::fromUtf8(error.what()));
    }
    check(read.track || !read.problem.isEmpty(), "a refused file says why");
    if (read.track)
        checkTrack(*read.track);
    return 0;
}

#pragma once

#include "BL/Geo/Track.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace Vantel::Pagora::BL::Geo {

// Reads the text of a GPX file into its first track.
//
// The text goes through the project's XML handle, which loads no DTD, no
// external entity and expands no declared entity. Default namespace
// declarations are taken out first, so that element names match without a
// namespace; prefixed declarations stay.
class GpxReader
{
public:
    // The largest file read; a longer one is refused unread.
    static constexpr qsizetype MAX_FILE_BYTES = qsizetype(256) * 1024 * 1024;

    struct Result
    {
        // The track of the first `trk` child of the root; a track without
        // data when the root has none. Null when the text is refused.
        std::shared_ptr<Track> track;
        // Why the text was refused, or why the track is empty.
        QString problem;
    };

    // Never throws. An empty text, one over MAX_FILE_BYTES or one that is not
    // well-formed gives no track.
    static Result read(QByteArray text);

    // Deletes every `xmlns=` (any case) followed by any run of characters
    // other than a double quote and then a double-quoted value, in one pass.
    static void removeDefaultNamespaces(QByteArray& text);

    // The number rules of MapPoint for an attribute's text (blank or no
    // number is NaN), fast for the plain decimal form that files hold.
    static double readNumber(const char* text);
};

} // namespace Vantel::Pagora::BL::Geo

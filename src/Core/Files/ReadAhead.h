#pragma once

#include "Core/Xml/XmlElement.h"

#include <QString>
#include <QtGlobal>
#include <optional>

namespace Vantel::Core::Files {

// A stored document read ahead at start-up. Reading and parsing the largest
// document of a cache (the content view, many megabytes) is the longest step
// before the first page, and it waits for nothing but the disk: the storage
// folder keeps the name of the large document read last (the file
// READ_AHEAD_FILE), and the next start reads and parses it on a pool thread
// from the moment the folder is known, while the app sets itself up (a large
// file is read in parts side by side).
//
// The parsed document is handed over only for the same file, unchanged
// (same size and modification time) since it was read; anything else is read
// as usual, and a document that nobody took is dropped with drop(). The hint
// is outside input: a name that leaves the folder, a file that is not there
// or one over MAX_BYTES is not read ahead. GUI thread only.
class ReadAhead
{
public:
    ReadAhead() = delete;

    static constexpr char READ_AHEAD_FILE[] = "ReadAhead";
    // Documents from this size on are worth reading ahead.
    static constexpr qint64 MIN_BYTES = 1024 * 1024;
    static constexpr qint64 MAX_BYTES = 256 * 1024 * 1024;

    // Starts reading the document that the folder's hint names, if any.
    static void start(const QString& folder);
    // The document read ahead from the file at `path` (waiting until it is
    // parsed) when it is still that file; none otherwise. Handed over once.
    static std::optional<Xml::XmlElement> take(const QString& path);
    // A document of `bytes` bytes was read from `name` (relative to the
    // folder): a large one is the one to read ahead at the next start.
    static void noteRead(const QString& folder, const QString& name, qint64 bytes);
    // Drops a document read ahead that nobody took.
    static void drop();
};

} // namespace Vantel::Core::Files

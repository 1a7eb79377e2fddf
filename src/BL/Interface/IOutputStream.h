#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace Vantel::Pagora::BL::Interface {

// Writes one stored file of a cache anew.
//
// The bytes go to a temporary file beside the target; close() renames it
// into place only when every write succeeded. Until then, and whenever the
// stream is cancelled or destroyed without close(), the stored file stays as
// it was: a half-written file never counts as stored.
class IOutputStream
{
public:
    virtual ~IOutputStream() = default;

    // False when the file could not be opened (a refused name, a folder that
    // cannot be made, no space): writes then fail and close() stores nothing.
    virtual bool isOpen() const = 0;

    // Writes `length` bytes of `bytes` from `offset`; with length 0 everything
    // from offset to the end. False when the stream is not open or the write
    // failed (the stream then stores nothing on close()).
    virtual bool writeBytes(const QByteArray& bytes, quint32 offset = 0, quint32 length = 0) = 0;

    // Finishes the file: the bytes written replace the stored file. True when
    // the file is now stored; false when the stream was not open, a write
    // failed or the rename failed. Later calls do nothing and give false.
    virtual bool close() = 0;

    // Drops what was written; the stored file stays as it was. Does nothing
    // after close().
    virtual void cancel() = 0;
};

} // namespace Vantel::Pagora::BL::Interface

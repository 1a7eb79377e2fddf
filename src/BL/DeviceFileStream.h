#pragma once

#include "BL/Interface/IOutputStream.h"

#include <QFile>
#include <QString>
#include <memory>

namespace Vantel::Pagora::BL {

// The output stream over one file of the device cache (media items, tiles).
// Opening it creates the missing folders on the path and a new temporary
// file of a name of its own beside the target (".<name>.<random>.part",
// owner-only); writeBytes appends to the temporary file; close() closes it
// and renames it over the target in one step (POSIX rename), so that the
// target is either the old file or the complete new one, whenever the process
// stops. Cancelling, a failed write or destruction without close() removes
// the temporary file and leaves the stored file as it was.
//
// The file is not synced to the disk: cache files can be downloaded again,
// only a torn file must never count as stored. A temporary file that a killed
// process left behind never counts as stored either (its name is not the
// target's); removeLeftovers() deletes such files.
class DeviceFileStream final : public Interface::IOutputStream
{
public:
    // Opens the stream on the absolute path; an empty path gives a stream
    // that is not open.
    explicit DeviceFileStream(const QString& path);
    ~DeviceFileStream() override;

    const QString& path() const { return _Path; }
    // The temporary file being written, empty when the stream is not open.
    QString temporaryPath() const;
    // Why the stream failed, empty while it did not.
    const QString& errorText() const { return _Error; }

    bool isOpen() const override;
    bool writeBytes(const QByteArray& bytes, quint32 offset = 0, quint32 length = 0) override;
    bool close() override;
    void cancel() override;

    // True for the name (without folder) of a temporary file of a stream.
    static bool isTemporaryName(const QString& fileName);
    // Deletes the temporary files of streams under the folder and its
    // subfolders, except those open in this process; the number deleted.
    static int removeLeftovers(const QString& folder);

private:
    void discard();

    QString _Path;
    std::unique_ptr<QFile> _File;
    QString _Error;
};

} // namespace Vantel::Pagora::BL

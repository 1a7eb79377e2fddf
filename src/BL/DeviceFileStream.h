#pragma once

#include "BL/Interface/IOutputStream.h"

#include <QSaveFile>
#include <QString>
#include <memory>

namespace Vantel::Pagora::BL {

// The output stream over one file of the device cache. Opening it creates
// the missing folders on the path and a temporary file beside the target;
// writeBytes appends to the temporary file; close() renames it into place
// (QSaveFile::commit). Cancelling, a failed write or destruction without
// close() leaves the stored file as it was.
class DeviceFileStream final : public Interface::IOutputStream
{
public:
    // Opens the stream on the absolute path; an empty path gives a stream
    // that is not open.
    explicit DeviceFileStream(const QString& path);
    ~DeviceFileStream() override;

    const QString& path() const { return _Path; }
    // Why the stream failed, empty while it did not.
    const QString& errorText() const { return _Error; }

    bool isOpen() const override;
    bool writeBytes(const QByteArray& bytes, quint32 offset = 0, quint32 length = 0) override;
    bool close() override;
    void cancel() override;

private:
    QString _Path;
    std::unique_ptr<QSaveFile> _File;
    QString _Error;
};

} // namespace Vantel::Pagora::BL

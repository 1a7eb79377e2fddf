#include "DeviceFileStream.h"

#include <QDir>
#include <QFileInfo>

namespace Vantel::Pagora::BL {

DeviceFileStream::DeviceFileStream(const QString& path)
    : _Path(path)
{
    if (path.isEmpty()) {
        _Error = QStringLiteral("no file");
        return;
    }
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        _Error = QStringLiteral("cannot create folder %1").arg(folder);
        return;
    }
    auto file = std::make_unique<QSaveFile>(path);
    // Never write into the target itself, whatever the folder allows.
    file->setDirectWriteFallback(false);
    if (!file->open(QIODevice::WriteOnly)) {
        _Error = file->errorString();
        return;
    }
    file->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    _File = std::move(file);
}

DeviceFileStream::~DeviceFileStream()
{
    cancel();
}

bool DeviceFileStream::isOpen() const
{
    return _File != nullptr;
}

bool DeviceFileStream::writeBytes(const QByteArray& bytes, quint32 offset, quint32 length)
{
    if (!_File)
        return false;
    if (offset > quint64(bytes.size())) {
        _Error = QStringLiteral("offset beyond the buffer");
        cancel();
        return false;
    }
    const qint64 rest = bytes.size() - qint64(offset);
    const qint64 count = length == 0 ? rest : std::min<qint64>(length, rest);
    if (_File->write(bytes.constData() + offset, count) != count) {
        _Error = _File->errorString();
        cancel();
        return false;
    }
    return true;
}

bool DeviceFileStream::close()
{
    if (!_File)
        return false;
    const bool stored = _File->commit();
    if (!stored)
        _Error = _File->errorString();
    _File.reset();
    return stored;
}

void DeviceFileStream::cancel()
{
    if (!_File)
        return;
    _File->cancelWriting();
    _File.reset();
}

} // namespace Vantel::Pagora::BL

#include "StorageFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace Vantel::Core::Files {

namespace {
QString g_folder;
}

QString StorageFolder::path()
{
    if (g_folder.isEmpty())
        g_folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    return g_folder;
}

void StorageFolder::setPath(const QString& folder)
{
    g_folder = folder;
}

std::optional<QString> StorageFolder::resolve(const QString& relativeName, const QString& folder)
{
    const QString base = QDir::cleanPath(QFileInfo(folder.isEmpty() ? path() : folder).absoluteFilePath());
    if (relativeName.isEmpty() || relativeName.contains(QLatin1Char('\\')) || relativeName.contains(QLatin1Char(':'))
        || relativeName.contains(QChar(0)) || QDir::isAbsolutePath(relativeName))
        return std::nullopt;
    const QStringList segments = relativeName.split(QLatin1Char('/'));
    for (const QString& segment : segments)
        if (segment == QLatin1String(".."))
            return std::nullopt;
    const QString full = QDir::cleanPath(base + QLatin1Char('/') + relativeName);
    if (!full.startsWith(base + QLatin1Char('/')))
        return std::nullopt;
    return full;
}

bool StorageFolder::writeAtomically(const QString& filePath, const QByteArray& bytes, QString* error,
                                    QFileDevice::Permissions permissions)
{
    const QFileInfo info(filePath);
    if (!QDir().mkpath(info.absolutePath())) {
        if (error)
            *error = QStringLiteral("Cannot create folder %1").arg(info.absolutePath());
        return false;
    }
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    file.setPermissions(permissions);
    if (file.write(bytes) != bytes.size()) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace Vantel::Core::Files

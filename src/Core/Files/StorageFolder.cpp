/*
 * Holds the folder the app stores its files in and does the file-system work around it: creating
 * or narrowing a folder, turning relative names into paths below it and replacing files in one
 * step. The folder in force is one value shared by the whole process. prepare() works on the
 * folder it is given and leaves that value alone, so putting the prepared folder in force takes a
 * setPath() as well.
 */
#include "StorageFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace Vantel::Core::Files {

namespace {
QString g_folder;
}

QString StorageFolder::path()
{
    // Looked up on first use and then kept; after setPath() with an empty string the next call
    // looks it up again.
    if (g_folder.isEmpty())
        g_folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    return g_folder;
}

void StorageFolder::setPath(const QString& folder)
{
    g_folder = folder;
}

bool StorageFolder::prepare(const QString& folder, QString* error)
{
    auto fail = [error](const QString& message) {
        if (error)
            *error = message;
        return false;
    };
    // cleanPath() strips a trailing slash. With it, absolutePath() below would name the folder
    // itself instead of its parent, and mkpath() would create it with default permissions.
    const QString absolute = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    QFileInfo info(absolute);
    if (!info.exists()) {
        // Created narrow at once: at no moment may others look in.
        if (!QDir().mkpath(info.absolutePath()))
            return fail(QStringLiteral("cannot create the folder %1").arg(info.absolutePath()));
        // mkdir() also returns false when the folder exists by now, for example because a second
        // process made it in between; that counts as success.
        if (!QDir().mkdir(absolute, FOLDER_PERMISSIONS) && !QFileInfo(absolute).isDir())
            return fail(QStringLiteral("cannot create the storage folder %1").arg(absolute));
        info = QFileInfo(absolute);
    }
    if (!info.isDir())
        return fail(QStringLiteral("the storage folder %1 is no folder").arg(absolute));
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // Too much for others or too little for the owner both lead here: 0750 and 0600 each become
    // 0700.
    if ((info.permissions() & others) || (info.permissions() & FOLDER_PERMISSIONS) != FOLDER_PERMISSIONS) {
        if (!QFile::setPermissions(absolute, FOLDER_PERMISSIONS))
            return fail(QStringLiteral("cannot make the storage folder %1 owner-only").arg(absolute));
    }
    return true;
}

std::optional<QString> StorageFolder::resolve(const QString& relativeName, const QString& folder)
{
    const QString base = QDir::cleanPath(QFileInfo(folder.isEmpty() ? path() : folder).absoluteFilePath());
    if (relativeName.isEmpty() || relativeName.contains(QLatin1Char('\\')) || relativeName.contains(QLatin1Char(':'))
        || relativeName.contains(QChar(0)) || QDir::isAbsolutePath(relativeName))
        return std::nullopt;
    const QStringList segments = relativeName.split(QLatin1Char('/'));
    // Whole segments are compared, so "a..b" passes, while "a/../b" is refused although it would
    // stay inside.
    for (const QString& segment : segments)
        if (segment == QLatin1String(".."))
            return std::nullopt;
    const QString full = QDir::cleanPath(base + QLatin1Char('/') + relativeName);
    // The slash belongs to the prefix: with the base /data/app, the path /data/app2/x must not
    // pass. A name such as "." cleans to the base itself and is refused too.
    if (!full.startsWith(base + QLatin1Char('/')))
        return std::nullopt;
    return full;
}

bool StorageFolder::writeAtomically(const QString& filePath, const QByteArray& bytes, QString* error,
                                    QFileDevice::Permissions permissions)
{
    return writeAtomically(filePath, bytes, error, permissions, {});
}

bool StorageFolder::writeAtomically(const QString& filePath, const QByteArray& bytes, QString* error,
                                    QFileDevice::Permissions permissions, const std::function<bool(QString*)>& check)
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
    // Set while the temporary file is still empty, before the content goes in.
    file.setPermissions(permissions);
    if (file.write(bytes) != bytes.size()) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (check && !check(error)) {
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

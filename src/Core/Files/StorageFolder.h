#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <functional>
#include <optional>

namespace Vantel::Core::Files {

// The application storage folder and the one way files are written into it.
//
// Every file the app writes goes through writeAtomically(): the bytes go to a
// temporary file beside the target, which is renamed into place only when it
// is complete, so a crash never leaves a torn file. Every file name that comes
// from the service or from settings goes through resolve(), which refuses
// names that would leave the folder.
class StorageFolder
{
public:
    StorageFolder() = delete;

    // The folder in force: the platform's application data folder unless one
    // was set (tests set a temporary folder).
    static QString path();
    static void setPath(const QString& folder);

    // What the storage folder allows: everything to its owner, nothing to
    // anyone else (its file names carry a hash of the role password).
    static constexpr QFileDevice::Permissions FOLDER_PERMISSIONS
        = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

    // Makes `folder` ready as a storage folder at start: a missing one is
    // created with FOLDER_PERMISSIONS (its missing parents as usual), an
    // existing one that allows more to others is narrowed to them. False
    // when it cannot be created, is no folder or cannot be narrowed, and
    // `error` says why.
    static bool prepare(const QString& folder, QString* error = nullptr);

    // The absolute path of a relative name under `folder` (the storage folder
    // when empty); none for absolute names, names with "..", a drive or a
    // scheme, backslashes, and anything else that would leave the folder.
    static std::optional<QString> resolve(const QString& relativeName, const QString& folder = QString());

    // Writes the bytes to `path` atomically with the given permissions;
    // creates missing parent folders. On failure the old file is untouched and
    // `error` says why.
    static bool writeAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr,
                                QFileDevice::Permissions permissions = QFileDevice::ReadOwner
                                    | QFileDevice::WriteOwner);
    // The same with a check that runs once the bytes are written and before
    // they replace the file: false (with its reason in the error) keeps the
    // old file. The check may use up the bytes (they are not read again).
    static bool writeAtomically(const QString& path, const QByteArray& bytes, QString* error,
                                QFileDevice::Permissions permissions, const std::function<bool(QString*)>& check);
};

} // namespace Vantel::Core::Files

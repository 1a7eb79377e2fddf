#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace Vantel::Pagora::Viewer::Data {

// A named key-value store on the device: one file "<name>.store" in the
// application storage folder, holding
//   <Store name="<name>"><Entry key="..." value="..."/>...</Store>
// with the entries in their stored order. The file is readable by its owner
// only and is always replaced atomically, so a crash never leaves a torn
// store.
//
// A file that does not parse or is not this store is moved aside (renamed to
// "<name>.store.corrupt-<milliseconds since 1970>", never overwritten) and
// the store starts empty. Problems are logged with the file's path and the
// reason; keys and values are never logged.
class DeviceStore
{
public:
    using Entries = QList<std::pair<QString, QString>>;

    // The store of that name in `folder` (the storage folder in force when
    // empty; the folder is fixed here).
    explicit DeviceStore(const QString& name, const QString& folder = QString());

    const QString& name() const { return _Name; }
    // The store's file; empty when the folder is unknown.
    const QString& filePath() const { return _FilePath; }

    // Reads the store: its entries, empty when there is no file yet or the
    // file was moved aside; none when the store cannot be opened (no folder,
    // the folder cannot be made, the file cannot be read, or a corrupt file
    // cannot be moved aside).
    std::optional<Entries> open() const;

    // Replaces the stored entries; false (logged) when the write failed, in
    // which case the file on the device is unchanged.
    bool save(const Entries& entries) const;

private:
    bool moveAside(const QString& reason) const;

    QString _Name;
    QString _Folder;
    QString _FilePath;
};

} // namespace Vantel::Pagora::Viewer::Data

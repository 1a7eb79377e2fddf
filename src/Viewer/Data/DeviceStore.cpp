/*
 * Loads a list of key-value pairs from one XML file and writes the list back whole. The
 * constructor fixes the file's path, and an empty path makes both open() and save() fail early.
 * open() keeps two outcomes apart: an empty list means there is nothing stored and saving may
 * begin, while none means the store must not be used. Content that cannot be used goes through
 * moveAside(), whose result decides between the two.
 */
#include "DeviceStore.h"

#include "Core/Files/StorageFolder.h"
#include "Core/Time/Clock.h"
#include "Core/Xml/XmlElement.h"
#include "Core/Logging/Categories.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Vantel::Pagora::Viewer::Data {

using Vantel::Core::Files::StorageFolder;
using Vantel::Core::Time::Clock;
using Vantel::Core::Xml::XmlElement;

namespace {
const QString kRootName = QStringLiteral("Store");
const QString kEntryName = QStringLiteral("Entry");
const QString kNameAttribute = QStringLiteral("name");
const QString kKeyAttribute = QStringLiteral("key");
const QString kValueAttribute = QStringLiteral("value");
} // namespace

DeviceStore::DeviceStore(const QString& name, const QString& folder)
    : _Name(name), _Folder(folder.isEmpty() ? StorageFolder::path() : folder)
{
    // The path stays empty when there is no folder or resolve() gives none; open() and save() test
    // for that.
    if (!_Folder.isEmpty())
        _FilePath = StorageFolder::resolve(_Name + QStringLiteral(".store"), _Folder).value_or(QString());
}

std::optional<DeviceStore::Entries> DeviceStore::open() const
{
    if (_FilePath.isEmpty()) {
        qCWarning(lcViewer).noquote() << "DeviceStore::open: store" << _Name << "has no file in folder" << _Folder;
        return std::nullopt;
    }
    if (!QDir().mkpath(_Folder)) {
        qCWarning(lcViewer).noquote() << "DeviceStore::open: cannot create folder" << _Folder;
        return std::nullopt;
    }
    const QFileInfo info(_FilePath);
    // A missing file is the normal first run, so it gives an empty list and not none.
    if (!info.exists())
        return Entries();
    if (!info.isFile()) {
        qCWarning(lcViewer).noquote() << "DeviceStore::open: not a file:" << _FilePath;
        return std::nullopt;
    }
    QFile file(_FilePath);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcViewer).noquote() << "DeviceStore::open: cannot read" << _FilePath << ":" << file.errorString();
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    // Closed before parsing because moveAside() may rename this file, and some platforms refuse to
    // rename an open one.
    file.close();

    QString error;
    const XmlElement root = XmlElement::parse(bytes, {}, &error);
    if (root.isNull()) {
        if (!moveAside(error))
            return std::nullopt;
        return Entries();
    }
    // A root without a name attribute also fails here, since none never equals _Name.
    if (root.name() != kRootName || root.attribute(kNameAttribute) != _Name) {
        if (!moveAside(QStringLiteral("not the store %1").arg(_Name)))
            return std::nullopt;
        return Entries();
    }

    Entries entries;
    for (const XmlElement& entry : root.children(kEntryName)) {
        const std::optional<QString> key = entry.attribute(kKeyAttribute);
        if (!key)
            continue;
        const QString value = entry.attributeText(kValueAttribute);
        bool replaced = false;
        // A repeated key keeps its first position and takes the last value: a=1, b=2, a=3 loads as
        // a=3, b=2. Keys differing only in case stay separate.
        for (auto& pair : entries) {
            if (pair.first == *key) {
                pair.second = value;
                replaced = true;
                break;
            }
        }
        if (!replaced)
            entries.append({*key, value});
    }
    return entries;
}

bool DeviceStore::save(const Entries& entries) const
{
    if (_FilePath.isEmpty()) {
        qCWarning(lcViewer).noquote() << "DeviceStore::save: store" << _Name << "has no file in folder" << _Folder;
        return false;
    }
    XmlElement root = XmlElement::create(kRootName);
    root.setAttribute(kNameAttribute, _Name);
    for (const auto& [key, value] : entries) {
        XmlElement entry = root.appendElement(kEntryName);
        entry.setAttribute(kKeyAttribute, key);
        entry.setAttribute(kValueAttribute, value);
    }
    QString error;
    if (!StorageFolder::writeAtomically(_FilePath, root.toUtf8(), &error)) {
        qCWarning(lcViewer).noquote() << "DeviceStore::save: cannot write" << _FilePath << ":" << error;
        return false;
    }
    return true;
}

bool DeviceStore::moveAside(const QString& reason) const
{
    const QString base = _FilePath + QStringLiteral(".corrupt-") + QString::number(Clock::nowMs());
    QString target = base;
    // Finds a free name: if base is taken, base-2 is tried, then base-3.
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = base + QLatin1Char('-') + QString::number(n);
    // On failure open() gives none, so SharedData holds no pairs and its setValue() never saves
    // over the file left in place.
    if (!QFile::rename(_FilePath, target)) {
        qCWarning(lcViewer).noquote() << "DeviceStore::open: corrupt store" << _FilePath << "(" << reason
                             << ") cannot be moved aside; the store is not opened";
        return false;
    }
    qCWarning(lcViewer).noquote() << "DeviceStore::open: corrupt store" << _FilePath << "(" << reason << ") moved to"
                         << target << "; starting empty";
    return true;
}

} // namespace Vantel::Pagora::Viewer::Data

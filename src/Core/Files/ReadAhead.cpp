#include "ReadAhead.h"

#include "StorageFolder.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QtConcurrent>

namespace Vantel::Core::Files {

namespace {

struct Pending
{
    QString path;
    qint64 size = -1;
    QDateTime modified;
    QFuture<Xml::XmlElement> document;
};

struct Hint
{
    QString folder;
    QString name;
    bool known = false;
};

Pending& pending()
{
    static Pending state;
    return state;
}

Hint& hint()
{
    static Hint state;
    return state;
}

// The name the folder's hint file holds; empty when there is none.
QString readHint(const QString& folder)
{
    const std::optional<QString> path = StorageFolder::resolve(QString::fromLatin1(ReadAhead::READ_AHEAD_FILE), folder);
    if (!path)
        return {};
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A file name, nothing more: a longer hint is no hint.
    const QByteArray bytes = file.read(1025);
    if (bytes.size() > 1024)
        return {};
    return QString::fromUtf8(bytes).trimmed();
}

} // namespace

void ReadAhead::start(const QString& folder)
{
    Pending& state = pending();
    if (state.document.isValid())
        return;
    const QString name = readHint(folder);
    hint() = Hint{folder, name, true};
    if (name.isEmpty())
        return;
    const std::optional<QString> path = StorageFolder::resolve(name, folder);
    if (!path)
        return;
    const QFileInfo info(*path);
    if (!info.isFile() || info.size() < MIN_BYTES || info.size() > MAX_BYTES)
        return;
    state.path = *path;
    state.size = info.size();
    state.modified = info.lastModified();
    state.document = QtConcurrent::run([file = *path, size = state.size] {
        QFile input(file);
        if (!input.open(QIODevice::ReadOnly))
            return Xml::XmlElement();
        QByteArray bytes = input.read(size + 1);
        // Changed while it was read: the usual read takes over.
        if (bytes.size() != size)
            return Xml::XmlElement();
        return Xml::XmlElement::parseInPlace(std::move(bytes));
    });
}

std::optional<Xml::XmlElement> ReadAhead::take(const QString& path)
{
    Pending& state = pending();
    if (!state.document.isValid() || path != state.path)
        return std::nullopt;
    const QFileInfo now(path);
    const bool same = now.isFile() && now.size() == state.size && now.lastModified() == state.modified;
    const QFuture<Xml::XmlElement> document = state.document;
    state = Pending{};
    if (!same)
        return std::nullopt;
    Xml::XmlElement parsed = document.result();
    if (parsed.isNull())
        return std::nullopt;
    return parsed;
}

void ReadAhead::noteRead(const QString& folder, const QString& name, qint64 bytes)
{
    if (bytes < MIN_BYTES || bytes > MAX_BYTES || name.isEmpty())
        return;
    Hint& known = hint();
    if (!known.known || known.folder != folder)
        known = Hint{folder, readHint(folder), true};
    if (known.name == name)
        return;
    const std::optional<QString> path = StorageFolder::resolve(QString::fromLatin1(READ_AHEAD_FILE), folder);
    if (!path || !StorageFolder::writeAtomically(*path, name.toUtf8()))
        return;
    known.name = name;
}

void ReadAhead::drop()
{
    // A read still under way ends on its own; its document goes with it.
    pending() = Pending{};
}

} // namespace Vantel::Core::Files

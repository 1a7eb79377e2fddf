#include "ReadAhead.h"

#include "StorageFolder.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QThread>
#include <QtConcurrent>
#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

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

// Reads `length` bytes at `offset` of the file into `into`; false when the
// file could not be read so far.
bool readPart(const QString& file, char* into, qint64 offset, qint64 length)
{
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly) || !input.seek(offset))
        return false;
    while (length > 0) {
        const qint64 got = input.read(into, length);
        if (got <= 0)
            return false;
        into += got;
        length -= got;
    }
    return true;
}

// The file's first `size` bytes; a null array when it is shorter now or
// cannot be read. (A file that has grown, or changed otherwise, since the
// read began is refused when the document is taken.)
//
// Most of reading a large file is the kernel faulting in the fresh buffer and
// copying into it, and that goes about as fast again on each further core:
// the parts of a large file, PART_BYTES or more each, are read side by side.
QByteArray readWhole(const QString& file, qint64 size)
{
    constexpr qint64 PART_BYTES = 2 * 1024 * 1024;
    constexpr int MAX_PARTS = 4;
    QByteArray bytes(size, Qt::Uninitialized);
    const int cores = std::max(1, QThread::idealThreadCount());
    const int parts = int(std::clamp<qint64>(size / PART_BYTES, 1, std::min(MAX_PARTS, cores)));
    // Whole pages per part, so that no two threads fault in the same page.
    const qint64 partBytes = ((size + parts - 1) / parts + 4095) & ~qint64(4095);
    std::vector<char> done(parts, 0);
    const auto readOne = [&](int part) {
        const qint64 offset = part * partBytes;
        const qint64 length = std::min(partBytes, size - offset);
        done[part] = length <= 0 || readPart(file, bytes.data() + offset, offset, length);
    };
    std::vector<std::thread> others;
    for (int part = 1; part < parts; ++part) {
        try {
            others.emplace_back(readOne, part);
        } catch (const std::system_error&) {
            readOne(part); // no thread to be had: read here
        }
    }
    readOne(0);
    for (std::thread& other : others)
        other.join();
    if (std::find(done.cbegin(), done.cend(), 0) != done.cend())
        return {};
    return bytes;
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
        QByteArray bytes = readWhole(file, size);
        // Changed while it was read: the usual read takes over.
        if (bytes.isNull())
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

/*
 * Downloads are written to a uniquely named file beside the target, which takes the target's name
 * only once the data has been closed without error. The constructor opens that file, writeBytes()
 * appends to it, and either close() renames it or discard() deletes it. A non-null _File is what
 * marks the stream as open, so after either ending further writes and closes return false. A
 * mutex-guarded set of paths, shared by the whole process, tells removeLeftovers() which temporary
 * files still belong to a running stream.
 */
#include "DeviceFileStream.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace Vantel::Pagora::BL {

namespace {

// The pattern in isTemporaryName() spells this suffix out again, so the two must change together.
const QString TEMPORARY_SUFFIX = QStringLiteral(".part");
// Characters of the target's name kept in a temporary name, well below any
// file system's name limit with the rest added.
constexpr qsizetype KEPT_NAME_LENGTH = 64;
// Bounds the retries when a generated name is already taken.
constexpr int OPEN_ATTEMPTS = 8;

// The temporary files open in this process: removeLeftovers() spares them.
struct OpenTemporaries
{
    std::mutex mutex;
    QSet<QString> paths;
};

OpenTemporaries& openTemporaries()
{
    static OpenTemporaries instance;
    return instance;
}

void registerTemporary(const QString& path)
{
    OpenTemporaries& open = openTemporaries();
    const std::lock_guard<std::mutex> lock(open.mutex);
    open.paths.insert(path);
}

void unregisterTemporary(const QString& path)
{
    OpenTemporaries& open = openTemporaries();
    const std::lock_guard<std::mutex> lock(open.mutex);
    open.paths.remove(path);
}

// Registered paths are absolute and cleaned, so the path found by a folder sweep is brought to the
// same form before the lookup; otherwise a relative folder would hide a match.
bool isOpenTemporary(const QString& path)
{
    OpenTemporaries& open = openTemporaries();
    const std::lock_guard<std::mutex> lock(open.mutex);
    return open.paths.contains(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
}

// ".<name>.<12 hex digits>.part" in the target's folder.
QString temporaryPathFor(const QString& target)
{
    const QFileInfo info(target);
    // The mask keeps 48 bits, which fit exactly 12 hex digits; 0x2a is padded to "00000000002a",
    // the fixed width isTemporaryName() expects.
    const quint64 random = QRandomGenerator::global()->generate64() & 0xffffffffffffULL;
    return QDir::cleanPath(info.absolutePath()) + QStringLiteral("/.") + info.fileName().left(KEPT_NAME_LENGTH) + QLatin1Char('.')
        + QStringLiteral("%1").arg(random, 12, 16, QLatin1Char('0')) + TEMPORARY_SUFFIX;
}

// Passes the name as UTF-16, so that characters outside ASCII do not depend on a narrow code page.
std::filesystem::path fileSystemPath(const QString& path)
{
    return std::filesystem::path(path.toStdU16String());
}

} // namespace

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
    // A new file of a name of its own: never the target, never another
    // stream's file.
    for (int attempt = 0; attempt < OPEN_ATTEMPTS; ++attempt) {
        auto file = std::make_unique<QFile>(temporaryPathFor(path));
        // Known as this process's before it exists, so that a sweep for
        // leftovers running meanwhile never takes it.
        registerTemporary(file->fileName());
        // NewOnly makes opening fail when the file exists, so checking the name and claiming it
        // are one step.
        if (file->open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            _File = std::move(file);
            _Error.clear();
            return;
        }
        unregisterTemporary(file->fileName());
        _Error = file->errorString();
        // A file that exists means the name was taken, and another name may work. Otherwise the
        // cause lies elsewhere, such as a folder that cannot be written, and a retry would not
        // help.
        if (!file->exists())
            return;
    }
}

DeviceFileStream::~DeviceFileStream()
{
    cancel();
}

QString DeviceFileStream::temporaryPath() const
{
    return _File ? _File->fileName() : QString();
}

bool DeviceFileStream::isOpen() const
{
    return _File != nullptr;
}

bool DeviceFileStream::writeBytes(const QByteArray& bytes, quint32 offset, quint32 length)
{
    if (!_File)
        return false;
    // An offset equal to the size passes and writes nothing; only a larger one fails, and that
    // ends the whole stream.
    if (offset > quint64(bytes.size())) {
        _Error = QStringLiteral("offset beyond the buffer");
        discard();
        return false;
    }
    const qint64 rest = bytes.size() - qint64(offset);
    // A length of 0 means everything after the offset, and a longer one is cut to what is there:
    // with 10 bytes and offset 4, lengths 0 and 20 both write 6 bytes, length 3 writes 3.
    const qint64 count = length == 0 ? rest : std::min<qint64>(length, rest);
    if (_File->write(bytes.constData() + offset, count) != count) {
        _Error = _File->errorString();
        discard();
        return false;
    }
    return true;
}

bool DeviceFileStream::close()
{
    if (!_File)
        return false;
    // close() flushes the buffer; a failed flush or close is an error of the file.
    _File->close();
    if (_File->error() != QFileDevice::NoError) {
        _Error = _File->errorString();
        discard();
        return false;
    }
    const QString temporary = _File->fileName();
    // With an error code, rename reports failure instead of throwing. QFile::rename would not do
    // here, since it refuses an existing target.
    std::error_code error;
    // Replaces the target in one step.
    std::filesystem::rename(fileSystemPath(temporary), fileSystemPath(_Path), error);
    if (error) {
        _Error = QStringLiteral("cannot rename %1 to %2: %3")
                     .arg(temporary, _Path, QString::fromLocal8Bit(error.message().c_str()));
        discard();
        return false;
    }
    // Unregistered only after the rename, so a sweep cannot take the finished file while it still
    // has its temporary name.
    unregisterTemporary(temporary);
    _File.reset();
    return true;
}

// After a successful close() this does nothing, so the destructor can call it in every case.
void DeviceFileStream::cancel()
{
    discard();
}

void DeviceFileStream::discard()
{
    if (!_File)
        return;
    const QString temporary = _File->fileName();
    // Closed before removal because Windows does not delete a file that is held open.
    _File->close();
    QFile::remove(temporary);
    unregisterTemporary(temporary);
    _File.reset();
}

bool DeviceFileStream::isTemporaryName(const QString& fileName)
{
    static const QRegularExpression pattern(QStringLiteral("^\\..+\\.[0-9a-f]{12}\\.part$"),
                                            QRegularExpression::DotMatchesEverythingOption);
    // ".123.mp4.00000000002a.part" matches, ".notes.part" does not. The suffix test also rejects a
    // name ending in a line break, which "$" alone would let through.
    return fileName.endsWith(TEMPORARY_SUFFIX) && pattern.match(fileName).hasMatch();
}

int DeviceFileStream::removeLeftovers(const QString& folder)
{
    if (folder.isEmpty())
        return 0;
    int removed = 0;
    // The names start with a dot, so without the Hidden flag the sweep would miss them on Unix
    // systems.
    QDirIterator it(folder, {QStringLiteral(".*") + TEMPORARY_SUFFIX},
                    QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!isTemporaryName(it.fileName()) || isOpenTemporary(path))
            continue;
        if (QFile::remove(path))
            ++removed;
    }
    return removed;
}

} // namespace Vantel::Pagora::BL

/*
 * Keeps pictures in a list ordered by use, with a hash from key to list position, so that finding,
 * moving to the front and dropping from the back need no search. insert() and setCapacity() rely
 * on trim() to bring the byte count back within the capacity. Natural sizes sit in a hash of their
 * own, so a picture that is dropped leaves its size known.
 */
#include "PictureCache.h"

#include <QDateTime>
#include <QFileInfo>

namespace Vantel::Core::Components {

namespace {

// The natural sizes are tiny; this only keeps a long run from growing them without end.
constexpr int kMaxNaturalSizes = 8192;

} // namespace

PictureCache& PictureCache::instance()
{
    static PictureCache cache;
    return cache;
}

QString PictureCache::fileIdentity(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return {};
    return QStringLiteral("file:%1|%2|%3")
        .arg(info.absoluteFilePath())
        .arg(info.lastModified().toMSecsSinceEpoch())
        .arg(info.size());
}

QString PictureCache::dataIdentity(const QByteArray& data)
{
    // Two seeds make a 128-bit mark, fast enough for a picture on the GUI thread.
    return QStringLiteral("data:%1-%2|%3")
        .arg(qHash(data, size_t(0x9e3779b97f4a7c15ull)), 0, 16)
        .arg(qHash(data, size_t(0x2545f4914f6cdd1dull)), 0, 16)
        .arg(data.size());
}

QString PictureCache::sizedKey(const QString& identity, const QSize& size)
{
    return QStringLiteral("%1@%2x%3").arg(identity).arg(size.width()).arg(size.height());
}

QImage PictureCache::find(const QString& key)
{
    const auto found = _Index.constFind(key);
    if (found == _Index.constEnd())
        return {};
    auto entry = found.value();
    // Splicing relinks the node without copying it, and the iterator held in _Index stays valid.
    if (entry != _Entries.begin())
        _Entries.splice(_Entries.begin(), _Entries, entry);
    return entry->picture;
}

void PictureCache::insert(const QString& key, const QImage& picture)
{
    if (picture.isNull())
        return;
    const qint64 size = picture.sizeInBytes();
    // The old entry goes before the size check, so a replacement that is too large leaves the key
    // empty rather than holding an outdated picture.
    if (const auto found = _Index.constFind(key); found != _Index.constEnd()) {
        _Bytes -= found.value()->bytes;
        _Entries.erase(found.value());
        _Index.remove(key);
    }
    // At the default capacity the limit is 16 MiB: 2048 x 2048 pixels of 4 bytes are just kept.
    if (size > _Capacity / 4)
        return;
    _Entries.push_front(Entry{ key, picture, size });
    _Index.insert(key, _Entries.begin());
    _Bytes += size;
    trim();
}

std::optional<QSize> PictureCache::naturalSize(const QString& identity) const
{
    const auto found = _NaturalSizes.constFind(identity);
    if (found == _NaturalSizes.constEnd())
        return std::nullopt;
    return found.value();
}

void PictureCache::setNaturalSize(const QString& identity, const QSize& size)
{
    if (_NaturalSizes.size() >= kMaxNaturalSizes && !_NaturalSizes.contains(identity))
        _NaturalSizes.clear();
    _NaturalSizes.insert(identity, size);
}

void PictureCache::setCapacity(qint64 bytes)
{
    _Capacity = std::max<qint64>(0, bytes);
    trim();
}

void PictureCache::clear()
{
    _Entries.clear();
    _Index.clear();
    _NaturalSizes.clear();
    _Bytes = 0;
}

void PictureCache::trim()
{
    while (_Bytes > _Capacity && !_Entries.empty()) {
        const Entry& last = _Entries.back();
        _Bytes -= last.bytes;
        // The key is a reference into the last entry, so the index is updated before that entry is
        // destroyed.
        _Index.remove(last.key);
        _Entries.pop_back();
    }
}

} // namespace Vantel::Core::Components

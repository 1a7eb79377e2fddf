#pragma once

#include <QHash>
#include <QImage>
#include <QSize>
#include <QString>
#include <list>
#include <optional>

namespace Vantel::Core::Components {

// The decoded pictures of the pages in use, kept in memory so that a page
// shown again draws its pictures in its first frame. Bounded by bytes: the
// pictures used least recently make way when a new one would pass the bound,
// and a picture larger than a quarter of the bound is not kept at all.
//
// Keys are texts: the identity of the encoded picture (a file's path, time
// of change and length, or a hash of downloaded bytes) followed by what was
// made of it (the decoded size, a crop). Beside the pictures it remembers
// the natural size of each identity, so that a picture whose file it has
// seen lays out at once.
//
// GUI thread only; the decoder (PictureDecoder) fills it there.
class PictureCache final
{
public:
    static constexpr qint64 DEFAULT_CAPACITY = qint64(64) * 1024 * 1024;

    static PictureCache& instance();

    // "file:<absolute path>|<ms of last change>|<bytes>"; empty when there is no such file.
    static QString fileIdentity(const QString& path);
    // "data:<hash>|<bytes>" (a 128-bit hash) of encoded bytes.
    static QString dataIdentity(const QByteArray& data);
    // The key of a picture decoded at a size: identity + "@" + "WxH".
    static QString sizedKey(const QString& identity, const QSize& size);

    // The picture under the key (it becomes the most recently used); null when none.
    QImage find(const QString& key);
    void insert(const QString& key, const QImage& picture);

    std::optional<QSize> naturalSize(const QString& identity) const;
    void setNaturalSize(const QString& identity, const QSize& size);

    qint64 bytes() const { return _Bytes; }
    int count() const { return int(_Entries.size()); }
    qint64 capacity() const { return _Capacity; }
    // A smaller capacity drops pictures at once.
    void setCapacity(qint64 bytes);
    void clear();

private:
    PictureCache() = default;
    struct Entry
    {
        QString key;
        QImage picture;
        qint64 bytes;
    };
    void trim();

    std::list<Entry> _Entries; // most recently used first
    QHash<QString, std::list<Entry>::iterator> _Index;
    QHash<QString, QSize> _NaturalSizes;
    qint64 _Bytes = 0;
    qint64 _Capacity = DEFAULT_CAPACITY;
};

} // namespace Vantel::Core::Components

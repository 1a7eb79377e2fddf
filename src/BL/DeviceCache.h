#pragma once

#include "BL/DeviceImageLoader.h"
#include "BL/Interface/ICache.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QThreadPool>
#include <QString>
#include <optional>

namespace Vantel::Pagora::BL {

// The cache in the device's files, under one folder (the application
// storage folder unless another is given):
//
//   documents       prefix + key ("P" + "Settings" is the file PSettings)
//   media items     id + ".mp4" for videos (type 9), id + ".mi" otherwise
//   map tiles       the names the items give (mapCacheRelativeUrl filled in)
//
// Media items and tiles carry no prefix: every sign-in on the device shares
// them. Every name is resolved under the folder (Core::Files::StorageFolder
// ::resolve); a name that would leave it is refused and logged. Files are
// written atomically: documents only when they parse back (synced to the
// disk), media and tiles only when their download completed (renamed into
// place, not synced: they can be downloaded again).
//
// Documents are written off the GUI thread, one after the other in the
// order saved, so that a large content view never holds up a frame. Until
// its file is written, loadXML answers the saved document itself (which no
// one changes once saved); waitForWrites() returns when every saved document
// is on the disk, and the cache waits for that before it goes.
//
// Pictures asked for with a crop or a size are cut and fitted from the
// full-size file off the GUI thread (Core::Components::PictureDecoder), one at
// a time, the one asked for last first, starting on the frame after the
// request; the result is kept in the PictureCache, so that a picture made
// before is answered within the call.
//
// Addresses are local-file URLs (QUrl::fromLocalFile), "file:///" followed
// by the path.
class DeviceCache final : public QObject, public Interface::ICache
{
    Q_OBJECT

public:
    explicit DeviceCache(const QString& folder = QString(), QObject* parent = nullptr);
    ~DeviceCache() override;

    // The folder of the files: the one given, else the storage folder in force.
    QString folder() const;
    const QString& prefix() const { return _Prefix; }

    // The prefix becomes the key. The first call also has the writer delete
    // the temporary files that downloads of an earlier run left behind.
    void initialize(const QString& key) override;
    void saveXML(const QString& key, const Core::Xml::XmlElement& document) override;
    Core::Xml::XmlElement loadXML(const QString& key) const override;
    // Blocks until every document saved so far is written (or failed), and
    // the leftovers of an earlier run are cleared away.
    void waitForWrites();
    // Documents saved and not yet written.
    int pendingWrites() const { return int(_PendingWrites.size()); }
    // Removes a file of this cache that turned out not to decode, so that
    // it counts as not stored (a path outside the cache is left alone).
    void dropDamagedFile(const QString& path);

    bool supportsMediaItemCaching() const override { return true; }
    bool isMediaItemCached(double mediaItemId, double mediaItemTypeId, double size) const override;
    std::unique_ptr<Interface::IOutputStream> getMediaItemOutputStream(double mediaItemId,
                                                                      double mediaItemTypeId) override;
    std::optional<QString> getMediaItemURL(double mediaItemId, double mediaItemTypeId) const override;

    bool isFileCached(const QString& name, double size) const override;
    std::unique_ptr<Interface::IOutputStream> getFileOutputStream(const QString& name) override;
    std::optional<QString> getFileURL(const QString& name) const override;
    QString getRootURL() const override;

    void getImageURL(const std::optional<Util::Data::ServiceImageData>& imageData, ImageCallback callback,
                     QObject* context = nullptr) override;

    // The file name of a media item (id + ".mp4" for type 9, else id +
    // ".mi"), the id in decimal; none when the id is NaN or infinite.
    static std::optional<QString> getMediaItemFileName(double mediaItemId, double mediaItemTypeId);
    // The name of a scaled or cropped picture, "200x100//10-20-300-400//123.mi".
    static QString getImageFile(const Util::Data::ServiceImageData& imageData);

    // Picture requests waiting (tests read it).
    int pendingImageRequests() const { return int(_GetImageDataQueue.size()); }

private:
    std::optional<QString> resolve(const QString& name, const char* operation) const;
    void getNextImageURL();
    void loadCurrentImage();
    void answerCurrent(const ImageResult& result);
    // The key of a resized picture in the picture cache: the full-size file's
    // identity and the scaled picture's name.
    static QString resizedKey(const QString& originalFile, const Util::Data::ServiceImageData& imageData);

    QString _Folder;
    QString _Prefix;
    bool _LeftoversRemoved = false;
    std::optional<DeviceImageLoader> _CurrentGetImageData;
    bool _CurrentLoaderScheduled = false;
    QList<DeviceImageLoader> _GetImageDataQueue;

    struct PendingWrite
    {
        Core::Xml::XmlElement document;
        quint64 serial = 0;
    };
    void writeFinished(const QString& path, quint64 serial, const QString& error);
    // By file path; the last saved document of each.
    QHash<QString, PendingWrite> _PendingWrites;
    quint64 _NextWriteSerial = 1;
    QThreadPool _Writer;
};

} // namespace Vantel::Pagora::BL

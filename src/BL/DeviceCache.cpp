#include "DeviceCache.h"

#include "BL/DeviceFileStream.h"
#include "Core/Components/PictureCache.h"
#include "Core/Components/PictureDecoder.h"
#include "Core/EventGuard.h"
#include "Core/Files/ReadAhead.h"
#include "Core/Files/StorageFolder.h"
#include "Core/Time/Deferred.h"
#include "Core/Utils/NumberText.h"
#include "Util/Lib/BitmapDataUtil.h"
#include "Util/Lib/StringUtil.h"
#include "Core/Logging/Categories.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMetaObject>
#include <QUrl>
#include <cmath>
#include <exception>

namespace Vantel::Pagora::BL {

using Core::Files::StorageFolder;
using Core::Utils::NumberText;
using Core::Xml::XmlElement;
using Util::Data::ServiceImageData;

namespace {

constexpr double VIDEO_TYPE_ID = 9;

QString localUrl(const QString& path)
{
    return QUrl::fromLocalFile(path).toString();
}

bool above0(double value)
{
    return value > 0; // NaN is not
}

} // namespace

DeviceCache::DeviceCache(const QString& folder, QObject* parent)
    : QObject(parent), _Folder(folder)
{
    // One writer: documents reach the disk in the order saved.
    _Writer.setMaxThreadCount(1);
    // A cache kept to the end of the process (the cache manager's) still
    // writes everything saved before the event loop ends.
    if (QCoreApplication* application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &DeviceCache::waitForWrites);
    // A stored picture of the right length that does not decode (cut short
    // or garbled on the way) would count as stored for ever: it goes, and
    // the next refresh downloads it again.
    connect(&Core::Components::PictureDecoder::instance(), &Core::Components::PictureDecoder::damagedFile, this,
            &DeviceCache::dropDamagedFile);
}

void DeviceCache::dropDamagedFile(const QString& path)
{
    const QString root = QDir(folder()).canonicalPath();
    const QFileInfo file(path);
    if (root.isEmpty() || !file.isFile() || !file.canonicalFilePath().startsWith(root + QLatin1Char('/')))
        return;
    if (QFile::remove(file.canonicalFilePath()))
        qCWarning(lcCache).noquote() << QStringLiteral("DeviceCache: a stored picture does not decode and is "
                                                       "downloaded again with the next refresh: ")
                                            + file.fileName();
}

DeviceCache::~DeviceCache()
{
    waitForWrites();
}

void DeviceCache::waitForWrites()
{
    _Writer.waitForDone();
    // The writes' reports are queued to this thread; they are taken here.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void DeviceCache::writeFinished(const QString& path, quint64 serial, const QString& error)
{
    if (!error.isEmpty())
        qCWarning(lcCache).noquote() << QStringLiteral("Unhandled error: DeviceCache::saveXML: ") + error;
    const auto pending = _PendingWrites.constFind(path);
    if (pending != _PendingWrites.cend() && pending->serial == serial)
        _PendingWrites.erase(pending);
}

QString DeviceCache::folder() const
{
    const QString base = _Folder.isEmpty() ? StorageFolder::path() : _Folder;
    return QDir::cleanPath(QFileInfo(base).absoluteFilePath());
}

std::optional<QString> DeviceCache::resolve(const QString& name, const char* operation) const
{
    std::optional<QString> path = StorageFolder::resolve(name, folder());
    if (!path)
        qCWarning(lcCache).noquote() << QStringLiteral("DeviceCache::%1: refused the file name \"%2\": it leaves the storage folder")
                                    .arg(QString::fromLatin1(operation), name);
    return path;
}

void DeviceCache::initialize(const QString& key)
{
    // The leftovers below must not take a write under way for one.
    waitForWrites();
    _Prefix = key;
    // Temporary files of downloads of a process that was killed never count
    // as stored; they are only cleared away, once per cache. The writer does
    // it, beside the start: a folder with an offline map area holds
    // thousands of files. The temporary file of a download of this process
    // is spared (DeviceFileStream).
    if (!_LeftoversRemoved) {
        _LeftoversRemoved = true;
        // The cache waits for its writer before it goes: `this` outlives the task.
        _Writer.start([this, folder = folder()] {
            const int removed = DeviceFileStream::removeLeftovers(folder);
            if (removed > 0)
                QMetaObject::invokeMethod(
                    this,
                    [removed] {
                        qCDebug(lcCache).noquote()
                            << QStringLiteral("DeviceCache::initialize: removed %1 unfinished downloads").arg(removed);
                    },
                    Qt::QueuedConnection);
        });
    }
}

void DeviceCache::saveXML(const QString& key, const XmlElement& document)
{
    if (document.isNull()) {
        qCWarning(lcCache).noquote() << QStringLiteral("Unhandled error: DeviceCache::saveXML: no document for ") + key;
        return;
    }
    const std::optional<QString> path = resolve(_Prefix + key, "saveXML");
    if (!path)
        return;
    const quint64 serial = _NextWriteSerial++;
    _PendingWrites.insert(*path, {document, serial});
    // The cache waits for its writer before it goes: `this` outlives the task.
    _Writer.start([this, key, document, path = *path, serial] {
        QString error;
        QByteArray bytes = document.toUtf8();
        // Only a document that reads back replaces the stored one. It is
        // read back in the bytes written, so that a large one is not held
        // twice.
        const auto readsBack = [&bytes](QString* why) {
            return !XmlElement::parseInPlace(std::move(bytes), {}, why).isNull();
        };
        if (!StorageFolder::writeAtomically(path, bytes, &error, QFileDevice::ReadOwner | QFileDevice::WriteOwner,
                                            readsBack))
            error = key + QStringLiteral(": ") + error;
        else
            error.clear();
        // Reported on the cache's own thread.
        QMetaObject::invokeMethod(
            this, [this, path, serial, error] { writeFinished(path, serial, error); }, Qt::QueuedConnection);
    });
}

XmlElement DeviceCache::loadXML(const QString& key) const
{
    const std::optional<QString> path = resolve(_Prefix + key, "loadXML");
    if (!path)
        return {};
    if (const auto pending = _PendingWrites.constFind(*path); pending != _PendingWrites.cend())
        return pending->document;
    if (!QFileInfo(*path).isFile())
        return {};
    // Read ahead at start-up, and still the file it was read from.
    if (std::optional<XmlElement> ahead = Core::Files::ReadAhead::take(*path))
        return std::move(*ahead);
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcCache).noquote() << QStringLiteral("Unhandled error: DeviceCache::loadXML: %1: %2").arg(key, file.errorString());
        return {};
    }
    // A stored document may be large (the content view): it is parsed in the
    // bytes read, without a copy.
    QByteArray bytes = file.readAll();
    Core::Files::ReadAhead::noteRead(folder(), _Prefix + key, bytes.size());
    QString error;
    XmlElement document = XmlElement::parseInPlace(std::move(bytes), {}, &error);
    if (document.isNull())
        qCWarning(lcCache).noquote() << QStringLiteral("Unhandled error: DeviceCache::loadXML: %1: %2").arg(key, error);
    return document;
}

std::optional<QString> DeviceCache::getMediaItemFileName(double mediaItemId, double mediaItemTypeId)
{
    if (!std::isfinite(mediaItemId))
        return std::nullopt;
    const QString extension = mediaItemTypeId == VIDEO_TYPE_ID ? QStringLiteral(".mp4") : QStringLiteral(".mi");
    return NumberText::toText(mediaItemId) + extension;
}

bool DeviceCache::isMediaItemCached(double mediaItemId, double mediaItemTypeId, double size) const
{
    const std::optional<QString> name = getMediaItemFileName(mediaItemId, mediaItemTypeId);
    return name && isFileCached(*name, size);
}

std::unique_ptr<Interface::IOutputStream> DeviceCache::getMediaItemOutputStream(double mediaItemId,
                                                                               double mediaItemTypeId)
{
    const std::optional<QString> name = getMediaItemFileName(mediaItemId, mediaItemTypeId);
    if (!name) {
        qCWarning(lcCache).noquote() << QStringLiteral("DeviceCache::getMediaItemOutputStream: no file for the media item ")
                                    + NumberText::toText(mediaItemId);
        return std::make_unique<DeviceFileStream>(QString());
    }
    return getFileOutputStream(*name);
}

std::optional<QString> DeviceCache::getMediaItemURL(double mediaItemId, double mediaItemTypeId) const
{
    const std::optional<QString> name = getMediaItemFileName(mediaItemId, mediaItemTypeId);
    return name ? getFileURL(*name) : std::nullopt;
}

bool DeviceCache::isFileCached(const QString& name, double size) const
{
    const std::optional<QString> path = resolve(name, "isFileCached");
    if (!path)
        return false;
    const QFileInfo info(*path);
    if (!info.isFile())
        return false;
    return size == 0 || double(info.size()) == size;
}

std::unique_ptr<Interface::IOutputStream> DeviceCache::getFileOutputStream(const QString& name)
{
    const std::optional<QString> path = resolve(name, "getFileOutputStream");
    auto stream = std::make_unique<DeviceFileStream>(path.value_or(QString()));
    if (path && !stream->isOpen())
        qCWarning(lcCache).noquote() << QStringLiteral("DeviceCache::getFileOutputStream: %1: %2").arg(name, stream->errorText());
    return stream;
}

std::optional<QString> DeviceCache::getFileURL(const QString& name) const
{
    const std::optional<QString> path = resolve(name, "getFileURL");
    if (!path || !QFileInfo(*path).isFile())
        return std::nullopt;
    return localUrl(*path);
}

QString DeviceCache::getRootURL() const
{
    return localUrl(folder());
}

QString DeviceCache::getImageFile(const ServiceImageData& imageData)
{
    using Util::Lib::StringUtil;
    const QString crop = imageData.isCropDataValid()
                             ? StringUtil::Format(QStringLiteral("//{0}-{1}-{2}-{3}"), imageData.cropX(),
                                                  imageData.cropY(), imageData.cropWidth(), imageData.cropHeight())
                             : QString();
    const bool width = above0(imageData.width());
    const bool height = above0(imageData.height());
    if (width && height)
        return StringUtil::Format(QStringLiteral("{0}x{1}{2}//{3}.mi"), imageData.width(), imageData.height(), crop,
                                  imageData.imageId());
    if (width)
        return StringUtil::Format(QStringLiteral("{0}xY{1}//{2}.mi"), imageData.width(), crop, imageData.imageId());
    if (height)
        return StringUtil::Format(QStringLiteral("Xx{0}{1}//{2}.mi"), imageData.height(), crop, imageData.imageId());
    return StringUtil::Format(QStringLiteral("XxY{0}//{1}.mi"), crop, imageData.imageId());
}

void DeviceCache::getImageURL(const std::optional<ServiceImageData>& imageData, ImageCallback callback,
                              QObject* context)
{
    if (!callback)
        return;
    if (!imageData || std::isnan(imageData->imageId())) {
        callback(ImageResult());
        return;
    }
    const std::optional<QString> originalName = getMediaItemFileName(imageData->imageId(), 0);
    const std::optional<QString> originalPath = originalName ? resolve(*originalName, "getImageURL") : std::nullopt;
    if (!originalPath || !QFileInfo(*originalPath).isFile()) {
        callback(ImageResult());
        return;
    }
    if (imageData->original()
        || (!imageData->isCropDataValid() && !above0(imageData->width()) && !above0(imageData->height()))) {
        callback(ImageResult(localUrl(*originalPath)));
        return;
    }
    // Made before and still in memory: answered at once.
    const QImage made = Core::Components::PictureCache::instance().find(resizedKey(*originalPath, *imageData));
    if (!made.isNull()) {
        callback(ImageResult(made));
        return;
    }
    DeviceImageLoader loader{*originalPath, getImageFile(*imageData), *imageData, std::move(callback),
                             QPointer<QObject>(context), context != nullptr};
    _GetImageDataQueue.append(std::move(loader));
    getNextImageURL();
}

void DeviceCache::getNextImageURL()
{
    while (!_CurrentGetImageData && !_GetImageDataQueue.isEmpty()) {
        try {
            // The picture asked for last is served first.
            _CurrentGetImageData = _GetImageDataQueue.takeLast();
            if (_CurrentGetImageData->hasContext && !_CurrentGetImageData->context) {
                _CurrentGetImageData.reset();
                continue;
            }
            // The doubled separators of the scaled-picture names are folders.
            const QString requested = QString(_CurrentGetImageData->requestedFile).replace(QStringLiteral("//"),
                                                                                           QStringLiteral("/"));
            const std::optional<QString> path = StorageFolder::resolve(requested, folder());
            if (path && QFileInfo(*path).isFile()) {
                answerCurrent(ImageResult(localUrl(*path)));
                continue;
            }
            // Decoded on the next frame, one picture at a time.
            _CurrentLoaderScheduled = true;
            Core::Time::Deferred::callInXFrames(1, [this] { loadCurrentImage(); }, this);
            return;
        } catch (const std::exception& e) {
            qCWarning(lcCache).noquote() << QStringLiteral("Unhandled Error: ") + QString::fromUtf8(e.what());
            answerCurrent(ImageResult());
        }
    }
}

void DeviceCache::loadCurrentImage()
{
    _CurrentLoaderScheduled = false;
    if (!_CurrentGetImageData)
        return;
    if (_CurrentGetImageData->hasContext && !_CurrentGetImageData->context) {
        _CurrentGetImageData.reset();
        getNextImageURL();
        return;
    }
    // Read and resized off the GUI thread; the answer comes on a later turn.
    const QString key = resizedKey(_CurrentGetImageData->originalFile, _CurrentGetImageData->imageData);
    const QImage made = Core::Components::PictureCache::instance().find(key);
    if (!made.isNull()) {
        answerCurrent(ImageResult(made));
        getNextImageURL();
        return;
    }
    using Core::Components::PictureDecoder;
    PictureDecoder::Request request;
    request.identity = Core::Components::PictureCache::fileIdentity(_CurrentGetImageData->originalFile);
    request.file = _CurrentGetImageData->originalFile;
    const ServiceImageData data = _CurrentGetImageData->imageData;
    request.transform = [data](const QImage& image) { return Util::Lib::BitmapDataUtil::resizeImage(image, data); };
    request.transformKey = key;
    request.quiet = true;
    PictureDecoder::instance().decode(request, this, [this](const PictureDecoder::Result& result) {
        if (!result.error.isEmpty()) {
            // onImageLoadError
            qCWarning(lcCache).noquote() << QStringLiteral("Unhandled Error: ") + result.error;
            answerCurrent(ImageResult());
        } else {
            // onImageLoadComplete
            answerCurrent(ImageResult(result.picture));
        }
        getNextImageURL();
    });
}

QString DeviceCache::resizedKey(const QString& originalFile, const ServiceImageData& imageData)
{
    return Core::Components::PictureCache::fileIdentity(originalFile) + QStringLiteral("|resized:")
        + getImageFile(imageData);
}

void DeviceCache::answerCurrent(const ImageResult& result)
{
    if (!_CurrentGetImageData)
        return;
    DeviceImageLoader current = std::move(*_CurrentGetImageData);
    _CurrentGetImageData.reset();
    if (current.hasContext && !current.context)
        return;
    if (current.callback)
        Core::EventGuard::run("DeviceCache::getImageURL", [&] { current.callback(result); });
}

} // namespace Vantel::Pagora::BL

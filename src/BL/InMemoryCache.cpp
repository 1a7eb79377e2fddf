/*
 * Keeps XML documents in a hash for as long as the object lives and passes media item and picture
 * requests on to SettingManager. The operations on named files, and the media item output stream,
 * end in one shared helper that throws.
 */
#include "InMemoryCache.h"

#include "BL/SettingManager.h"
#include "Core/Error.h"

#include <QPointer>

namespace Vantel::Pagora::BL {

namespace {
// Being [[noreturn]] lets the functions below that have a return type end with this call and no
// return statement.
[[noreturn]] void notSupported()
{
    throw Core::Error(QStringLiteral("Not supported!"));
}
} // namespace

void InMemoryCache::initialize(const QString& key)
{
    Q_UNUSED(key);
    _XmlMap.clear();
}

void InMemoryCache::saveXML(const QString& key, const Core::Xml::XmlElement& document)
{
    if (document.isNull())
        _XmlMap.remove(key);
    else
        _XmlMap.insert(key, document);
}

Core::Xml::XmlElement InMemoryCache::loadXML(const QString& key) const
{
    // An unknown key gives a default-constructed element and adds no entry to the map.
    return _XmlMap.value(key);
}

bool InMemoryCache::isMediaItemCached(double mediaItemId, double mediaItemTypeId, double size) const
{
    Q_UNUSED(mediaItemId);
    Q_UNUSED(mediaItemTypeId);
    Q_UNUSED(size);
    return true;
}

std::unique_ptr<Interface::IOutputStream> InMemoryCache::getMediaItemOutputStream(double, double)
{
    notSupported();
}

std::optional<QString> InMemoryCache::getMediaItemURL(double mediaItemId, double mediaItemTypeId) const
{
    Q_UNUSED(mediaItemTypeId);
    return SettingManager::instance().getMediaItemURLOnline(mediaItemId);
}

bool InMemoryCache::isFileCached(const QString&, double) const
{
    notSupported();
}

std::unique_ptr<Interface::IOutputStream> InMemoryCache::getFileOutputStream(const QString&)
{
    notSupported();
}

std::optional<QString> InMemoryCache::getFileURL(const QString&) const
{
    notSupported();
}

QString InMemoryCache::getRootURL() const
{
    notSupported();
}

void InMemoryCache::getImageURL(const std::optional<Util::Data::ServiceImageData>& imageData, ImageCallback callback,
                                QObject* context)
{
    if (!callback)
        return;
    Q_UNUSED(context); // the answer comes at once, while the caller's context is alive
    if (!imageData) {
        // A request without image data is still answered, with std::monostate, so a caller waiting
        // for its one answer is not left hanging.
        callback(ImageResult());
        return;
    }
    // The callback is captured by reference, so this relies on the answer arriving before
    // getImageURL returns.
    SettingManager::instance().getImageURLOnline(*imageData, [&callback](const QString& address) {
        callback(ImageResult(address));
    });
}

} // namespace Vantel::Pagora::BL

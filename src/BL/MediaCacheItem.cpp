/*
 * Holds the id, type id and size of one media item and answers the download code with them,
 * leaving the address to SettingManager and the lookup and writing to the cache passed in.
 */
#include "MediaCacheItem.h"

#include "BL/Interface/ICache.h"
#include "BL/SettingManager.h"
#include "Core/Utils/NumberText.h"
#include "Core/Utils/Values.h"

#include <cmath>
#include <limits>

namespace Vantel::Pagora::BL {

using Core::Utils::NumberText;

namespace {
}

// A missing attribute does not fail here; it leaves NaN, and isValid() then turns the item down if
// an id is affected.
MediaCacheItem::MediaCacheItem(const Core::Xml::XmlElement& mediaItem)
    : _MediaItemId(NumberText::read(mediaItem.attribute(QStringLiteral("MediaItemId")), NaN)),
      _MediaItemTypeId(NumberText::read(mediaItem.attribute(QStringLiteral("MediaItemTypeId")), NaN)),
      _Size(NumberText::read(mediaItem.attribute(QStringLiteral("Size")), NaN))
{
}

MediaCacheItem::MediaCacheItem(double mediaItemId, double mediaItemTypeId, double size)
    : _MediaItemId(mediaItemId), _MediaItemTypeId(mediaItemTypeId), _Size(size)
{
}

QString MediaCacheItem::downloadUrl() const
{
    return SettingManager::instance().getMediaItemURLOnline(_MediaItemId).value_or(QString());
}

QString MediaCacheItem::name() const
{
    return NumberText::toText(_MediaItemId);
}

bool MediaCacheItem::isCached(const Interface::ICache& cache) const
{
    return cache.isMediaItemCached(_MediaItemId, _MediaItemTypeId, _Size);
}

// Positive infinity would pass the comparison with 0, hence the extra finite test on the id. The
// size plays no part.
bool MediaCacheItem::isValid() const
{
    // NaN fails both tests.
    return _MediaItemId > 0 && _MediaItemTypeId > 0 && std::isfinite(_MediaItemId);
}

std::unique_ptr<Interface::IOutputStream> MediaCacheItem::getOutputStream(Interface::ICache& cache) const
{
    return cache.getMediaItemOutputStream(_MediaItemId, _MediaItemTypeId);
}

} // namespace Vantel::Pagora::BL

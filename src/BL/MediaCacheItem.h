#pragma once

#include "BL/Interface/ICacheItem.h"
#include "Core/Xml/XmlElement.h"

namespace Vantel::Pagora::BL {

// A media item of a content response (`MediaItem` element with the
// attributes `MediaItemId`, `MediaItemTypeId` and `Size`, NaN when missing),
// fetched whole from the image service.
class MediaCacheItem final : public Interface::ICacheItem
{
public:
    explicit MediaCacheItem(const Core::Xml::XmlElement& mediaItem);
    MediaCacheItem(double mediaItemId, double mediaItemTypeId, double size);

    double mediaItemId() const { return _MediaItemId; }
    double mediaItemTypeId() const { return _MediaItemTypeId; }

    // getMediaItemURLOnline of SettingManager; the empty text when the id is NaN.
    QString downloadUrl() const override;
    // The id in decimal.
    QString name() const override;
    double size() const override { return _Size; }
    // `Size` as well: the file may not be longer (0 declares no bound, as a
    // stored file of size 0 is taken for any size).
    double declaredSize() const override { return _Size; }
    bool isCached(const Interface::ICache& cache) const override;
    // Id and type id are numbers above 0.
    bool isValid() const override;
    std::unique_ptr<Interface::IOutputStream> getOutputStream(Interface::ICache& cache) const override;

private:
    double _MediaItemId;
    double _MediaItemTypeId;
    double _Size;
};

} // namespace Vantel::Pagora::BL

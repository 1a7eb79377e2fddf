#pragma once

#include "BL/Interface/ICache.h"

#include <QHash>

namespace Vantel::Pagora::BL {

// The cache of a run without device storage: documents in memory, media
// items and pictures served by the image service. The file operations fail
// with "Not supported!".
class InMemoryCache final : public Interface::ICache
{
public:
    InMemoryCache() = default;

    // Drops every stored document; the key is not used.
    void initialize(const QString& key) override;
    // Stores the document object itself (no copy); a null element removes the key.
    void saveXML(const QString& key, const Core::Xml::XmlElement& document) override;
    Core::Xml::XmlElement loadXML(const QString& key) const override;

    bool supportsMediaItemCaching() const override { return false; }
    // Always true: the image service has every item.
    bool isMediaItemCached(double mediaItemId, double mediaItemTypeId, double size) const override;
    std::unique_ptr<Interface::IOutputStream> getMediaItemOutputStream(double mediaItemId,
                                                                      double mediaItemTypeId) override;
    // getMediaItemURLOnline of SettingManager.
    std::optional<QString> getMediaItemURL(double mediaItemId, double mediaItemTypeId) const override;

    bool isFileCached(const QString& name, double size) const override;
    std::unique_ptr<Interface::IOutputStream> getFileOutputStream(const QString& name) override;
    std::optional<QString> getFileURL(const QString& name) const override;
    QString getRootURL() const override;

    // Calls the callback at once with the image service's address
    // (getImageURLOnline of SettingManager); none without image data.
    void getImageURL(const std::optional<Util::Data::ServiceImageData>& imageData, ImageCallback callback,
                     QObject* context = nullptr) override;

private:
    QHash<QString, Core::Xml::XmlElement> _XmlMap;
};

} // namespace Vantel::Pagora::BL

#pragma once

#include "BL/Interface/ICache.h"

#include <memory>
#include <optional>

namespace Vantel::Tests {

// A cache that keeps nothing: no documents, no media, no files. Tests derive
// from it and answer the picture requests (`getImageURL`) as they need.
class ImageOnlyCache : public Pagora::BL::Interface::ICache
{
public:
    void initialize(const QString&) override { }
    void saveXML(const QString&, const Core::Xml::XmlElement&) override { }
    Core::Xml::XmlElement loadXML(const QString&) const override { return {}; }
    bool supportsMediaItemCaching() const override { return true; }
    bool isMediaItemCached(double, double, double) const override { return false; }
    std::unique_ptr<Pagora::BL::Interface::IOutputStream> getMediaItemOutputStream(double, double) override
    {
        return nullptr;
    }
    std::optional<QString> getMediaItemURL(double, double) const override { return std::nullopt; }
    bool isFileCached(const QString&, double) const override { return false; }
    std::unique_ptr<Pagora::BL::Interface::IOutputStream> getFileOutputStream(const QString&) override
    {
        return nullptr;
    }
    std::optional<QString> getFileURL(const QString&) const override { return std::nullopt; }
    QString getRootURL() const override { return {}; }
};

} // namespace Vantel::Tests

#pragma once

#include "BL/Interface/IOutputStream.h"
#include "Core/Xml/XmlElement.h"
#include "Util/Data/ServiceImageData.h"

#include <QImage>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace Vantel::Pagora::BL::Interface {

// The store of keyed XML documents, media items, named files and pictures.
// Numbers are doubles, NaN = not given.
//
// Names of files (media items, tiles) come from the service and the
// settings; a store with files keeps every one of them under its folder and
// refuses any other (the operations then answer "not stored", none, or a
// stream that is not open).
class ICache
{
public:
    // The answer to a picture request: none (std::monostate), the address of
    // the picture (QString), or the picture itself, decoded and scaled (QImage).
    using ImageResult = std::variant<std::monostate, QString, QImage>;
    using ImageCallback = std::function<void(const ImageResult&)>;

    virtual ~ICache() = default;

    // Opens the store for one sign-in; the key keeps the documents of one app
    // and role apart from another's.
    virtual void initialize(const QString& key) = 0;

    // Stores the document under the key, replacing an older one. A failure is
    // logged, not reported; the older document then stays.
    virtual void saveXML(const QString& key, const Core::Xml::XmlElement& document) = 0;
    // The document stored under the key; a null element when there is none or
    // it cannot be read.
    virtual Core::Xml::XmlElement loadXML(const QString& key) const = 0;

    // Media items, named files and pictures can be stored.
    virtual bool supportsMediaItemCaching() const = 0;

    // The media item is stored with exactly that size in bytes (size 0: any size).
    virtual bool isMediaItemCached(double mediaItemId, double mediaItemTypeId, double size) const = 0;
    // A stream that writes the media item anew. Fails with "Not supported!"
    // in a store without files.
    virtual std::unique_ptr<IOutputStream> getMediaItemOutputStream(double mediaItemId, double mediaItemTypeId) = 0;
    // The address from which a player or loader reads the media item; none
    // when there is none.
    virtual std::optional<QString> getMediaItemURL(double mediaItemId, double mediaItemTypeId) const = 0;

    // A file of that relative name is stored, with that size unless size is
    // 0. Fails with "Not supported!" in a store without files.
    virtual bool isFileCached(const QString& name, double size) const = 0;
    // A stream that writes the named file anew; folders in the name are
    // created. Fails with "Not supported!" in a
    // store without files.
    virtual std::unique_ptr<IOutputStream> getFileOutputStream(const QString& name) = 0;
    // The address of the named file; none when it is not stored. Fails with
    // "Not supported!" in a store without files.
    virtual std::optional<QString> getFileURL(const QString& name) const = 0;
    // The address of the folder under which named files lie (a relative
    // name appended after "/" addresses the file). Fails with "Not
    // supported!" in a store without files.
    virtual QString getRootURL() const = 0;

    // Calls the callback once, now or later, with an address of the picture,
    // the picture decoded and scaled, or none. Without a callback nothing
    // happens. With a context, an answer that comes after the context was
    // destroyed is dropped.
    virtual void getImageURL(const std::optional<Util::Data::ServiceImageData>& imageData, ImageCallback callback,
                             QObject* context = nullptr) = 0;
};

} // namespace Vantel::Pagora::BL::Interface

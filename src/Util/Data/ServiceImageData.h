#pragma once

#include "Core/Xml/XmlElement.h"
#include "Core/Utils/Values.h"

#include <QString>
#include <limits>
#include <optional>

namespace Vantel::Pagora::Util::Data {

// A picture of the image service: its id, optionally a crop rectangle, a
// display time for slideshows and a scale mode, plus the request details
// (`width`, `height`, `original`, `type`) that a requester sets just before
// asking for the picture's address.
//
// Only the id, the crop, `duration` and `scaleMode` belong to the text form,
// the XML form and equality; the request details never do.
//
// Text form: "id=815&crop=0,0,640,480&duration=4000&scaleMode=letterbox"
// (crop, duration and scale mode only when given; values are not escaped;
// "scaleMode=" with an empty value gives none, as the attribute scaleMode="").
// XML form: <Image id="815" crop="0,0,640,480" duration="4000" scaleMode="letterbox"/>
// under the same conditions; reading accepts an element of any name.
// Numbers are written in their shortest form (815, 10.5).
//
// The image id is always a number above 0: the constructor refuses anything
// else, so serialize() and serializeXML() always give a result.
class ServiceImageData
{
public:

    // Fails with "ServiceImageData: ImageId must not be NaN!" for a NaN id and
    // with "ServiceImageData: ImageId must be > 0" for an id of 0 or less.
    explicit ServiceImageData(double imageId, double cropX = NaN, double cropY = NaN, double cropWidth = NaN,
                              double cropHeight = NaN);

    // The record of a text form; none for none or the empty text. Throws the
    // constructor's error when the text has no valid id.
    static std::optional<ServiceImageData> deserialize(const std::optional<QString>& text);
    // The same for service data (settings, content attributes): a text that
    // does not give a valid id is no picture, never an error.
    static std::optional<ServiceImageData> tryDeserialize(const std::optional<QString>& text) noexcept;
    // A record with that id and, when `crop` splits at "," into exactly four
    // pieces, that crop (each piece read as a number); none when the id is
    // NaN or not above 0. Never throws.
    static std::optional<ServiceImageData> deserializeParams(double imageId,
                                                             const std::optional<QString>& crop = std::nullopt);
    // The record of an element's attributes `id`, `crop`, `duration` and
    // `scaleMode`; none for a null element or an id that is absent, no number
    // or not above 0. Never throws.
    static std::optional<ServiceImageData> deserializeXML(const Vantel::Core::Xml::XmlElement& element);

    // Both none, or the same id, crop values, duration (two NaN are equal)
    // and scale mode (none equals none). Request details are not compared.
    static bool equals(const std::optional<ServiceImageData>& a, const std::optional<ServiceImageData>& b);
    bool equals(const std::optional<ServiceImageData>& other) const;
    bool operator==(const ServiceImageData& other) const;

    // The text form and the XML form (an element `Image` in a document of
    // its own).
    QString serialize() const;
    Vantel::Core::Xml::XmlElement serializeXML() const;

    // A new record with the same id, crop, duration and scale mode; the
    // request details start again at their initial values.
    ServiceImageData duplicate() const;

    double imageId() const { return _ImageId; }
    double cropX() const { return _CropX; }
    double cropY() const { return _CropY; }
    double cropWidth() const { return _CropWidth; }
    double cropHeight() const { return _CropHeight; }
    // All four crop values are numbers and width and height are above 0.
    bool isCropDataValid() const;
    // "x,y,width,height" when the crop is valid, else the empty text.
    QString cropData() const;

    // Display time in a slideshow, in milliseconds; NaN when not given.
    double duration() const { return _Duration; }
    void setDuration(double duration) { _Duration = duration; }
    // How the picture is fitted into its control; none: the control's default.
    // The empty text is none too (read from either form or set here): the
    // forms leave an empty mode out, so a record reads back equal to itself.
    const std::optional<QString>& scaleMode() const { return _ScaleMode; }
    void setScaleMode(const std::optional<QString>& scaleMode);

    // Request details: the size in pixels wanted (0: not given), the stored
    // picture itself without crop and scaling, the picture type.
    double width() const { return _Width; }
    void setWidth(double width) { _Width = width; }
    double height() const { return _Height; }
    void setHeight(double height) { _Height = height; }
    bool original() const { return _Original; }
    void setOriginal(bool original) { _Original = original; }
    const std::optional<QString>& type() const { return _Type; }
    void setType(const std::optional<QString>& type) { _Type = type; }

    // The address of the picture at the image service whose address is
    // `imageServiceUrl`: "?id=" and the id, then "&original=true" when the
    // stored picture is wanted, else the crop ("&cropX=..&cropY=..&cropWidth=
    // ..&cropHeight=..") when valid, "&width=" and "&height=" when above 0 and
    // "&type=" when given and not empty. SettingManager::getImageURLOnline
    // hands its setting `imageServiceURL` here (and calls its callback with
    // the result).
    QString imageUrl(const QString& imageServiceUrl) const;
    // The address of the stored file of a media item: `imageServiceUrl`,
    // "?id=", the id and "&original=true"; none when the id is NaN.
    // SettingManager::getMediaItemURLOnline hands its setting
    // `imageServiceURL` here.
    static std::optional<QString> mediaItemUrl(const QString& imageServiceUrl, double mediaItemId);

private:
    double _ImageId;
    double _CropX;
    double _CropY;
    double _CropWidth;
    double _CropHeight;
    double _Duration = NaN;
    std::optional<QString> _ScaleMode;
    double _Width = 0;
    double _Height = 0;
    bool _Original = false;
    std::optional<QString> _Type;
};

} // namespace Vantel::Pagora::Util::Data

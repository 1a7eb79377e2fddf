/*
 * Converts picture records between their text form, their XML form and the addresses of the image
 * service. Both readers build the record through makeRecord, and so through the constructor that
 * refuses a bad id, and fill in duration and scale mode afterwards. Both writers leave out a crop
 * that is not valid, a NaN duration and an empty scale mode. The request details take part in
 * imageUrl alone.
 */
#include "ServiceImageData.h"

#include "Core/Error.h"
#include "Core/Utils/NumberText.h"
#include "Util/Lib/MathUtil.h"

#include <QStringList>
#include <cmath>

namespace Vantel::Pagora::Util::Data {

using Vantel::Core::Error;
using Vantel::Core::Utils::NumberText;
using Vantel::Core::Xml::XmlElement;
using Vantel::Pagora::Util::Lib::MathUtil;

namespace {

// The text reader and both XML directions share these names, but serialize spells them out in its
// own literals, so a changed name must be changed there too.
const QString kId = QStringLiteral("id");
const QString kCrop = QStringLiteral("crop");
const QString kDuration = QStringLiteral("duration");
const QString kScaleMode = QStringLiteral("scaleMode");

// The written forms leave an empty scale mode out, so it is none wherever it
// comes from: a record reads back as it was written.
std::optional<QString> scaleModeOf(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

// Accepts the same ids as the constructor, which lets deserializeParams answer none instead of
// throwing.
bool isValidId(double imageId)
{
    return !std::isnan(imageId) && imageId > 0;
}

// The record with that id and, when `crop` has exactly four pieces, that crop.
ServiceImageData makeRecord(double imageId, const std::optional<QString>& crop)
{
    if (crop) {
        // Empty pieces are kept by split, so "1,2,,4" still counts as four, while "1,2,3" counts
        // as three and leaves the record without any crop.
        const QStringList pieces = crop->split(QLatin1Char(','));
        if (pieces.size() == 4)
            return ServiceImageData(imageId, NumberText::toNumber(pieces[0]), NumberText::toNumber(pieces[1]),
                                    NumberText::toNumber(pieces[2]), NumberText::toNumber(pieces[3]));
    }
    return ServiceImageData(imageId);
}

} // namespace

ServiceImageData::ServiceImageData(double imageId, double cropX, double cropY, double cropWidth, double cropHeight)
    : _ImageId(imageId), _CropX(cropX), _CropY(cropY), _CropWidth(cropWidth), _CropHeight(cropHeight)
{
    // NaN is tested first because it would also fail the test below and then get the other
    // message.
    if (std::isnan(imageId))
        throw Error(QStringLiteral("ServiceImageData: ImageId must not be NaN!"));
    if (!(imageId > 0))
        throw Error(QStringLiteral("ServiceImageData: ImageId must be > 0"));
}

std::optional<ServiceImageData> ServiceImageData::tryDeserialize(const std::optional<QString>& text) noexcept
{
    // The function is noexcept, so an exception not derived from std::exception would end the
    // program instead of giving none.
    try {
        return deserialize(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<ServiceImageData> ServiceImageData::deserialize(const std::optional<QString>& text)
{
    if (!text || text->isEmpty())
        return std::nullopt;

    // Stays NaN when the text names no id, which the constructor then refuses.
    double imageId = NaN;
    std::optional<QString> crop;
    double duration = NaN;
    std::optional<QString> scaleMode;
    // The pieces may come in any order and unknown names are passed over; when a name occurs twice
    // the last one wins, so "id=1&id=2" gives the id 2.
    for (const QString& piece : text->split(QLatin1Char('&'))) {
        const QStringList parts = piece.split(QLatin1Char('='));
        // A piece without exactly one "=" is dropped whole: "crop" has one part and
        // "scaleMode=a=b" has three.
        if (parts.size() != 2)
            continue;
        const QString& name = parts[0];
        const QString& value = parts[1];
        if (name == kId)
            imageId = NumberText::toNumber(value);
        else if (name == kCrop)
            crop = value;
        else if (name == kDuration)
            duration = NumberText::toNumber(value);
        else if (name == kScaleMode)
            scaleMode = scaleModeOf(value);
    }

    // The record is made only after the whole text is read, since the id may stand last. For a bad
    // id this line throws.
    ServiceImageData record = makeRecord(imageId, crop);
    record._Duration = duration;
    record._ScaleMode = scaleMode;
    return record;
}

std::optional<ServiceImageData> ServiceImageData::deserializeParams(double imageId, const std::optional<QString>& crop)
{
    // Checked before makeRecord so that the constructor's errors cannot arise here.
    if (!isValidId(imageId))
        return std::nullopt;
    return makeRecord(imageId, crop);
}

std::optional<ServiceImageData> ServiceImageData::deserializeXML(const XmlElement& element)
{
    if (element.isNull())
        return std::nullopt;
    // The fallback 0 is no valid id, so an element whose id cannot be read gives none through the
    // same check as a bad id.
    std::optional<ServiceImageData> record =
        deserializeParams(NumberText::read(element.attribute(kId), 0), element.attribute(kCrop));
    if (!record)
        return std::nullopt;
    // An absent attribute leaves the record's initial value in place: NaN for the duration, none
    // for the scale mode.
    if (const std::optional<QString> duration = element.attribute(kDuration))
        record->_Duration = NumberText::toNumber(*duration);
    if (const std::optional<QString> scaleMode = element.attribute(kScaleMode))
        record->_ScaleMode = scaleModeOf(*scaleMode);
    return record;
}

bool ServiceImageData::equals(const std::optional<ServiceImageData>& a, const std::optional<ServiceImageData>& b)
{
    // Settles the cases with a none, so both sides can be dereferenced below.
    if (!a || !b)
        return !a && !b;
    // Plain == would not do for the numbers: missing values are NaN, and a record without a crop
    // would then differ from its own duplicate.
    return MathUtil::AreEqual(a->_ImageId, b->_ImageId) && MathUtil::AreEqual(a->_CropX, b->_CropX)
        && MathUtil::AreEqual(a->_CropY, b->_CropY) && MathUtil::AreEqual(a->_CropWidth, b->_CropWidth)
        && MathUtil::AreEqual(a->_CropHeight, b->_CropHeight) && MathUtil::AreEqual(a->_Duration, b->_Duration)
        && a->_ScaleMode == b->_ScaleMode;
}

// This record is wrapped in an optional that holds a value, so comparing it with none gives false.
bool ServiceImageData::equals(const std::optional<ServiceImageData>& other) const
{
    return equals(*this, other);
}

bool ServiceImageData::operator==(const ServiceImageData& other) const
{
    return equals(*this, other);
}

QString ServiceImageData::serialize() const
{
    // The id is always there and comes first, so each later part can start with "&": id 815 with
    // only a duration of 4000 gives "id=815&duration=4000".
    QString text = QStringLiteral("id=") + NumberText::toText(_ImageId);
    const QString crop = cropData();
    if (!crop.isEmpty())
        text += QStringLiteral("&crop=") + crop;
    if (!std::isnan(_Duration))
        text += QStringLiteral("&duration=") + NumberText::toText(_Duration);
    if (_ScaleMode && !_ScaleMode->isEmpty())
        text += QStringLiteral("&scaleMode=") + *_ScaleMode;
    return text;
}

XmlElement ServiceImageData::serializeXML() const
{
    // The conditions below must stay the same as in serialize, or the two forms would carry
    // different data for one record.
    XmlElement element = XmlElement::create(QStringLiteral("Image"));
    element.setAttribute(kId, NumberText::toText(_ImageId));
    const QString crop = cropData();
    if (!crop.isEmpty())
        element.setAttribute(kCrop, crop);
    if (!std::isnan(_Duration))
        element.setAttribute(kDuration, NumberText::toText(_Duration));
    if (_ScaleMode && !_ScaleMode->isEmpty())
        element.setAttribute(kScaleMode, *_ScaleMode);
    return element;
}

void ServiceImageData::setScaleMode(const std::optional<QString>& scaleMode)
{
    _ScaleMode = scaleMode ? scaleModeOf(*scaleMode) : std::nullopt;
}

ServiceImageData ServiceImageData::duplicate() const
{
    // Copies by hand because the copy constructor would carry the request details over. A new
    // field that counts for equality must be added here too.
    ServiceImageData copy(_ImageId, _CropX, _CropY, _CropWidth, _CropHeight);
    copy._Duration = _Duration;
    copy._ScaleMode = _ScaleMode;
    return copy;
}

bool ServiceImageData::isCropDataValid() const
{
    // NaN > 0 is false, so width and height need no NaN test of their own; x and y may be 0 or
    // negative.
    return !std::isnan(_CropX) && !std::isnan(_CropY) && _CropWidth > 0 && _CropHeight > 0;
}

QString ServiceImageData::cropData() const
{
    if (!isCropDataValid())
        return QString();
    return NumberText::toText(_CropX) + QLatin1Char(',') + NumberText::toText(_CropY) + QLatin1Char(',')
        + NumberText::toText(_CropWidth) + QLatin1Char(',') + NumberText::toText(_CropHeight);
}

QString ServiceImageData::imageUrl(const QString& imageServiceUrl) const
{
    QString url = imageServiceUrl + QStringLiteral("?id=") + NumberText::toText(_ImageId);
    // Returns early, so a crop, size or type that is also set is not sent along with the request
    // for the stored picture.
    if (_Original)
        return url + QStringLiteral("&original=true");
    if (isCropDataValid())
        url += QStringLiteral("&cropX=") + NumberText::toText(_CropX) + QStringLiteral("&cropY=")
            + NumberText::toText(_CropY) + QStringLiteral("&cropWidth=") + NumberText::toText(_CropWidth)
            + QStringLiteral("&cropHeight=") + NumberText::toText(_CropHeight);
    // Width and height are sent independently: width 320 with height 0 adds only "&width=320".
    if (_Width > 0)
        url += QStringLiteral("&width=") + NumberText::toText(_Width);
    if (_Height > 0)
        url += QStringLiteral("&height=") + NumberText::toText(_Height);
    if (_Type && !_Type->isEmpty())
        url += QStringLiteral("&type=") + *_Type;
    return url;
}

std::optional<QString> ServiceImageData::mediaItemUrl(const QString& imageServiceUrl, double mediaItemId)
{
    // No record is built here, so the constructor's rule does not apply: only NaN gives none, and
    // an id of 0 still gives an address.
    if (std::isnan(mediaItemId))
        return std::nullopt;
    return imageServiceUrl + QStringLiteral("?id=") + NumberText::toText(mediaItemId) + QStringLiteral("&original=true");
}

} // namespace Vantel::Pagora::Util::Data

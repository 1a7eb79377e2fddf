// A picture reference as the app reads it from outside: the text form of a
// setting or an attribute (viewBGImage, icon) and the XML form of a content's
// Image element or a gallery's child. The input is read as the text form and,
// when it is a document, its root element as the XML form.
//
// Invariants: the throwing and the quiet text reader agree; the XML reader
// never throws; a record written out reads back as a record that writes the
// same text and element again, and that equals the first one unless the first
// held a crop that is not written (one that is stored but not valid); the
// duplicate equals its record; the request address starts with the service's
// address and the id.

#include "FuzzSupport.h"

#include "Core/Xml/XmlElement.h"
#include "Util/Data/ServiceImageData.h"

#include <cmath>
#include <cstring>
#include <exception>

using Vantel::Core::Xml::XmlElement;
using Vantel::Fuzz::check;
using Vantel::Fuzz::fail;
using Vantel::Pagora::Util::Data::ServiceImageData;

namespace {

const QString kService = QStringLiteral("http://127.0.0.1:8080/image");

// What the record gives as text, for the messages of a broken invariant.
QString describe(const ServiceImageData& record)
{
    return record.serialize() + QStringLiteral(" | ") + record.serializeXML().toString()
        + QStringLiteral(" | scaleMode ")
        + (record.scaleMode() ? QLatin1Char('"') + *record.scaleMode() + QLatin1Char('"') : QStringLiteral("none"));
}

// The crop goes into the written forms whole or not at all: a record whose
// crop is stored but not valid reads back without it.
bool cropWritten(const ServiceImageData& record)
{
    return record.isCropDataValid()
        || (std::isnan(record.cropX()) && std::isnan(record.cropY()) && std::isnan(record.cropWidth())
            && std::isnan(record.cropHeight()));
}

// The text form has no escaping: a scale mode with "&" or "=" does not come
// back from it. Only the XML reader can give one.
bool fitsTextForm(const ServiceImageData& record)
{
    return !record.scaleMode() || (!record.scaleMode()->contains(QLatin1Char('&'))
                                   && !record.scaleMode()->contains(QLatin1Char('=')));
}

std::optional<ServiceImageData> readText(const QString& text)
{
    try {
        return ServiceImageData::deserialize(text);
    } catch (const std::exception&) {
        fail("a written text form reads back", text);
    }
}

std::optional<ServiceImageData> readXml(const XmlElement& element)
{
    try {
        return ServiceImageData::deserializeXML(element);
    } catch (const std::exception&) {
        fail("the XML reader never throws", element.toString());
    }
}

// Writes the record in both forms and reads each back.
void roundTrip(const ServiceImageData& record)
{
    const QString text = record.serialize();
    check(text.startsWith(QStringLiteral("id=")), "the text form starts with the id", text);
    const XmlElement element = record.serializeXML();
    check(!element.isNull() && element.name() == QStringLiteral("Image"), "the XML form is an Image element", text);

    const bool sameRecord = cropWritten(record);
    check(record.duplicate() == record, "a duplicate equals its record", describe(record));

    if (fitsTextForm(record)) {
        const std::optional<ServiceImageData> again = readText(text);
        check(again.has_value(), "a written text form gives a record", text);
        check(again->serialize() == text, "a text form read back writes the same text", text);
        check(!sameRecord || *again == record, "a record read back from its text equals it", describe(record));
        check(ServiceImageData::equals(readText(again->serialize()), again), "a text form read back is stable",
              describe(*again));
    }

    // As a stored content document: written out and parsed again.
    const XmlElement parsed = XmlElement::parse(element.toString());
    check(!parsed.isNull(), "a written Image element is well-formed", element.toString());
    const std::optional<ServiceImageData> fromXml = readXml(parsed);
    check(fromXml.has_value(), "a written Image element gives a record", element.toString());
    check(fromXml->serializeXML().toString() == element.toString(), "an Image element read back writes the same",
          element.toString());
    check(!sameRecord || *fromXml == record, "a record read back from its element equals it", describe(record));

    const QString address = record.imageUrl(kService);
    check(address.startsWith(kService + QStringLiteral("?id=")), "the address names the service and the id", address);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    Vantel::Fuzz::quietMessages();
    Vantel::Fuzz::makeApplication<QCoreApplication>(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Both forms come out of XML documents (settings, attributes, contents),
    // which cannot hold U+0000; an element could not write one back either.
    if (size > Vantel::Fuzz::MaxInputSize || std::memchr(data, 0, size))
        return 0;
    const QString text = Vantel::Fuzz::inputText(data, size);

    // The text form, as a setting or an attribute gives it.
    std::optional<ServiceImageData> record;
    bool thrown = false;
    try {
        record = ServiceImageData::deserialize(text);
    } catch (const std::exception&) {
        thrown = true;
    }
    const std::optional<ServiceImageData> quiet = ServiceImageData::tryDeserialize(text);
    check(quiet.has_value() == record.has_value(), "the quiet reader gives a record exactly when the other does", text);
    check(!thrown || !text.isEmpty(), "the empty text is no picture, not an error");
    if (record) {
        check(ServiceImageData::equals(record, quiet), "the two text readers give the same record", text);
        check(record->imageId() > 0, "a record's id is above 0", text);
        roundTrip(*record);
    }

    // The XML form, as a content or a gallery gives it.
    if (text.contains(QLatin1Char('<'))) {
        const XmlElement element = XmlElement::parse(text);
        for (const XmlElement& candidate : {element, element.firstChild()}) {
            const std::optional<ServiceImageData> fromXml = readXml(candidate);
            if (fromXml) {
                check(fromXml->imageId() > 0, "a record's id is above 0", candidate.toString());
                roundTrip(*fromXml);
            }
        }
    }
    return 0;
}

// A SOAP answer of the content service, read the way the data service and the
// controller read it: the SOAP client's answer (result or fault), the result
// text as a document, the document as a list of transfer records, and every
// accessor of every record read on it, the content items of a content view
// among them.
//
// Invariants: a body gives a SOAP or a malformed fault, or a result; a list of
// records written out and read back has the same kinds in the same order and
// writes the same text again; a content item and its clone write the same
// element.

#include "FuzzSupport.h"

#include "Core/Error.h"
#include "Core/Xml/XmlElement.h"
#include "ServiceAccess/Soap/SoapClient.h"
#include "ServiceAccess/Transfer/EntireContentViewResponse.h"
#include "ServiceAccess/Transfer/ErrorResponse.h"
#include "ServiceAccess/Transfer/LanguageListResponse.h"
#include "ServiceAccess/Transfer/MapDisplayDataStatusResponse.h"
#include "ServiceAccess/Transfer/StringTableResponse.h"
#include "ServiceAccess/Transfer/TimetableResponse.h"
#include "ServiceAccess/Transfer/WeatherResponse.h"
#include "ServiceAccess/Transfer/Objects/Content.h"
#include "ServiceAccess/TransferDataList.h"

#include <QDateTime>
#include <variant>

using namespace Vantel::Pagora::ServiceAccess;
using Vantel::Core::Xml::XmlElement;
using Vantel::Fuzz::check;

namespace {

// The operation of the content service as its description gives it, with the
// result as text (.NET's shape) or as a structure with the member
// RequestResult, and one that names no result element (the first child of the
// wrapper is the result).
QList<Soap::SoapOperation> operations()
{
    Soap::SoapOperation text;
    text.name = QStringLiteral("ProcessXmlRequest");
    text.soapAction = QStringLiteral("http://pagora.example/ContentService/ProcessXmlRequest");
    text.inputElement = QStringLiteral("ProcessXmlRequest");
    text.inputParameters = {QStringLiteral("xmlRequest")};
    text.outputElement = QStringLiteral("ProcessXmlRequestResponse");
    text.resultElement = QStringLiteral("ProcessXmlRequestResult");
    Soap::SoapOperation structure = text;
    structure.resultElement = QStringLiteral("Result");
    Soap::SoapOperation unnamed = text;
    unnamed.resultElement.clear();
    return {text, structure, unnamed};
}

void readContentItems(const XmlElement& contents)
{
    for (const XmlElement& item : contents.children()) {
        const std::unique_ptr<Transfer::Objects::Content> content = Transfer::Objects::Content::fromXML(item);
        check(bool(content), "Content::fromXML gives a record for an element");
        (void)content->contentId();
        (void)content->parentId();
        (void)content->position();
        (void)content->type();
        (void)content->restrictTo();
        if (const auto from = content->validFrom())
            check(from->isValid(), "a validFrom read is a valid date");
        if (const auto to = content->validTo())
            check(to->isValid(), "a validTo read is a valid date");
        (void)content->isValid();
        (void)content->isInvalid();
        (void)content->isChanged();
        const XmlElement written = content->toXML();
        const std::unique_ptr<Transfer::Objects::Content> clone = content->clone();
        check(clone->toXML().toString() == written.toString(), "a content item's clone writes the same element",
              written.toString());
        (void)content->data();
    }
}

// Reads every accessor of a record, as the request groups do.
void readRecord(const TransferDataList::Record& record)
{
    (void)record->TransferDataKey();
    (void)record->RequestId();
    try {
        if (auto view = std::dynamic_pointer_cast<Transfer::EntireContentViewResponse>(record)) {
            (void)view->LanguageId();
            readContentItems(view->ContentsXML());
            (void)view->MediaItemsXML().children();
        } else if (auto error = std::dynamic_pointer_cast<Transfer::ErrorResponse>(record)) {
            (void)error->Code();
        } else if (auto languages = std::dynamic_pointer_cast<Transfer::LanguageListResponse>(record)) {
            for (const XmlElement& language : languages->Languages())
                (void)language.attribute(QStringLiteral("LanguageId"));
        } else if (auto status = std::dynamic_pointer_cast<Transfer::MapDisplayDataStatusResponse>(record)) {
            (void)status->StatusList().size();
        } else if (auto strings = std::dynamic_pointer_cast<Transfer::StringTableResponse>(record)) {
            (void)strings->LoadedLanguageId();
        } else if (auto timetable = std::dynamic_pointer_cast<Transfer::TimetableResponse>(record)) {
            (void)timetable->Type();
            (void)timetable->Timestamp();
            (void)timetable->Timetable();
        } else if (auto weather = std::dynamic_pointer_cast<Transfer::WeatherResponse>(record)) {
            (void)weather->ContentXML();
        }
    } catch (const Vantel::Core::Error&) {
        // The accessors that want exactly one child say so with an error;
        // the request groups catch it through the controller's guard.
    }
}

void readRecords(const QString& text)
{
    // As the data service does: whitespace between records is kept.
    const XmlElement document = XmlElement::parse(text, {true});
    if (document.isNull())
        return;
    const TransferDataList list(document);
    for (const TransferDataList::Record& record : list)
        readRecord(record);

    // The list written out (as it is sent or stored) reads back as the same kinds.
    const QString written = list.toXml().toString();
    const XmlElement again = XmlElement::parse(written, {true});
    check(!again.isNull(), "a written record list is well-formed", written);
    const TransferDataList reread(again);
    check(reread.size() == list.size(), "a written record list reads back with as many records", written);
    for (qsizetype i = 0; i < list.size(); ++i)
        check(reread.at(i)->TransferDataKey() == list.at(i)->TransferDataKey(),
              "a written record list reads back with the same kinds", written);
    check(reread.toXml().toString() == written, "a record list read back writes the same text", written);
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
    if (size > Vantel::Fuzz::MaxInputSize)
        return 0;
    static const QList<Soap::SoapOperation> kOperations = operations();
    const QByteArray body(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const Soap::SoapOperation& operation : kOperations) {
        const auto outcome = Soap::SoapClient::readResponse(body, operation);
        if (const auto* fault = std::get_if<Soap::SoapFault>(&outcome)) {
            check(fault->kind == Soap::SoapFault::Kind::Soap || fault->kind == Soap::SoapFault::Kind::Malformed,
                  "an answer body gives a SOAP fault or a malformed answer");
            continue;
        }
        const Soap::SoapResult& result = std::get<Soap::SoapResult>(outcome);
        check(!result.isStructure || !result.members.isEmpty(), "a structured result has members");
        // The text the data service takes from the result.
        const QString text = result.isStructure ? result.member(QStringLiteral("RequestResult")).value_or(QString())
                                                : result.text;
        readRecords(text);
    }
    return 0;
}

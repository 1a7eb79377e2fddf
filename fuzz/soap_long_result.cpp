// A content answer whose result is long (the content view's shape: hundreds
// of kilobytes of escaped text), read the way the data service reads it: the
// result found by its bounds and decoded where it lies. The input is the
// result's content as sent, repeated until the answer is long enough for
// that reading.
//
// Invariant: the answer reads as the ordinary reading gives it (the envelope
// parsed, the result's text taken and parsed): the same fault, structure or
// document. Left out are inputs where the XML reader itself gives no
// characters (a NUL byte, a character reference past the last character),
// and bytes that are no UTF-8 (the ordinary reading takes the text through
// QString, which replaces them; the document readings keep them).

#include "FuzzSupport.h"

#include "Core/Xml/XmlElement.h"
#include "ServiceAccess/Soap/SoapClient.h"

#include <QUtf8StringView>
#include <cstring>
#include <variant>

using namespace Vantel::Pagora::ServiceAccess;
using Vantel::Core::Xml::XmlElement;
using Vantel::Fuzz::check;

namespace {

// Whether the bytes hold a numeric character reference whose value is past
// U+10FFFF: the XML reader writes no character for it.
bool hasReferencePastLastCharacter(const QByteArray& bytes)
{
    for (qsizetype at = bytes.indexOf("&#"); at >= 0; at = bytes.indexOf("&#", at + 2)) {
        qsizetype digit = at + 2;
        const bool hex = digit < bytes.size() && bytes[digit] == 'x';
        if (hex)
            ++digit;
        quint64 code = 0;
        for (; digit < bytes.size(); ++digit) {
            const char c = bytes[digit];
            int value = -1;
            if (c >= '0' && c <= '9')
                value = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                value = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F')
                value = c - 'A' + 10;
            if (value < 0)
                break;
            code = code * (hex ? 16 : 10) + quint64(value);
            if (code > 0x10FFFF)
                return true;
        }
    }
    return false;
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
    if (size == 0 || size > 64 * 1024)
        return 0;
    const QByteArray content(reinterpret_cast<const char*>(data), qsizetype(size));
    if (content.contains('\0') || !QUtf8StringView(content).isValidUtf8() || hasReferencePastLastCharacter(content))
        return 0;
    QByteArray result;
    while (result.size() < 300 * 1024)
        result += content;
    const QByteArray body = "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                            "<OpResponse xmlns=\"urn:t\"><R>" + result + "</R></OpResponse></soap:Body></soap:Envelope>";
    Soap::SoapOperation operation;
    operation.resultElement = QStringLiteral("R");

    const auto read = Soap::SoapClient::readDocumentResponse(body, operation);
    const auto ordinary = Soap::SoapClient::readResponse(body, operation);
    check(read.index() == ordinary.index(), "a long result gives a fault exactly when the ordinary reading does");
    if (const auto* fault = std::get_if<Soap::SoapFault>(&ordinary)) {
        check(std::get<Soap::SoapFault>(read).kind == fault->kind, "a long result gives the same kind of fault");
        return 0;
    }
    const Soap::SoapResult& got = std::get<Soap::SoapResult>(read);
    const Soap::SoapResult& asText = std::get<Soap::SoapResult>(ordinary);
    if (asText.isStructure) {
        check(got.isStructure && got.members == asText.members, "a long result gives the same structure");
        return 0;
    }
    check(!got.isStructure, "a long result that is text gives no structure");
    const XmlElement expected = XmlElement::parse(asText.text, {true});
    if (expected.isNull()) {
        check(got.document.isNull(), "a long result that is no document gives none");
        return 0;
    }
    check(!got.document.isNull(), "a long result that is a document gives it", asText.text.left(200));
    check(got.document.toUtf8() == expected.toUtf8(), "a long result gives the same document", asText.text.left(200));
    return 0;
}

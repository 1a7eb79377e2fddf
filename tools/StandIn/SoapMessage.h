#pragma once

#include "Core/Xml/XmlElement.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace Vantel::Tools::StandIn {

struct ServiceShape;

enum class SoapVersion { Soap11, Soap12 };

// The SOAP side of the one operation: reading the text parameter out of a
// posted envelope, and writing the result and fault envelopes, in SOAP 1.1
// or 1.2 as the request came.
class SoapMessage
{
public:
    SoapMessage() = delete;

    enum class FaultCode { Sender, Receiver, VersionMismatch };

    static QString envelopeNamespace(SoapVersion version);
    static QByteArray contentType(SoapVersion version);

    // The text of the operation's parameter; none when the envelope is not a
    // call of ProcessXmlRequest in the shape's namespace with that parameter,
    // with the faultstring in `error` and its code in `code`.
    static std::optional<QString> readParameter(const QByteArray& body, SoapVersion version, const ServiceShape& shape,
                                                QString* error, FaultCode* code);

    static QByteArray result(const QString& text, SoapVersion version, const ServiceShape& shape);
    static QByteArray fault(const QString& text, SoapVersion version, FaultCode code);

    // The namespace of an element's name, resolved through the xmlns
    // declarations of the element and its ancestors.
    static QString namespaceUri(const Core::Xml::XmlElement& element);
};

} // namespace Vantel::Tools::StandIn

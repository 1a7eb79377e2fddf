/*
 * Turns posted SOAP envelopes into the operation's text parameter and builds the envelopes that
 * answer them. Reading walks down from the envelope to the body, the operation and the parameter,
 * and the first step that does not fit ends it with a fault text and code. Names are matched by
 * local name and resolved namespace, so a caller may choose its own prefixes. Both writers start
 * from the same empty envelope and differ only in what they put in its body. Nothing is kept
 * between calls; the caller passes the SOAP version each time.
 */
#include "SoapMessage.h"

#include "ServiceShape.h"

using Vantel::Core::Xml::XmlElement;

namespace Vantel::Tools::StandIn {

namespace {

const QString kSoap11 = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
const QString kSoap12 = QStringLiteral("http://www.w3.org/2003/05/soap-envelope");

bool isElement(const XmlElement& element, const QString& localName, const QString& namespaceUri)
{
    return !element.isNull() && element.localName() == localName
        && SoapMessage::namespaceUri(element) == namespaceUri;
}

// Looks at direct children only and takes the first match; a second element of the same name is
// ignored.
XmlElement childElement(const XmlElement& parent, const QString& localName, const QString& namespaceUri)
{
    for (const XmlElement& child : parent.children())
        if (isElement(child, localName, namespaceUri))
            return child;
    return {};
}

// A new envelope with an empty body; returns the body.
XmlElement newEnvelope(SoapVersion version, XmlElement* envelope)
{
    *envelope = XmlElement::create(QStringLiteral("soap:Envelope"));
    // The "soap:" in the element names is plain text, so this declaration is what puts them in the
    // envelope namespace of the chosen version.
    envelope->setAttribute(QStringLiteral("xmlns:soap"), SoapMessage::envelopeNamespace(version));
    envelope->setAttribute(QStringLiteral("xmlns:xsi"), QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"));
    envelope->setAttribute(QStringLiteral("xmlns:xsd"), QStringLiteral("http://www.w3.org/2001/XMLSchema"));
    return envelope->appendElement(QStringLiteral("soap:Body"));
}

QByteArray withDeclaration(const XmlElement& envelope)
{
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>") + envelope.toUtf8();
}

} // namespace

QString SoapMessage::envelopeNamespace(SoapVersion version)
{
    return version == SoapVersion::Soap12 ? kSoap12 : kSoap11;
}

QByteArray SoapMessage::contentType(SoapVersion version)
{
    return version == SoapVersion::Soap12 ? QByteArrayLiteral("application/soap+xml; charset=utf-8")
                                          : QByteArrayLiteral("text/xml; charset=utf-8");
}

// `error` and `code` are written without a null check, and only on failure, so the caller must
// pass both and read them only when nothing is returned. A parameter that is present but empty
// still counts as success.
std::optional<QString> SoapMessage::readParameter(const QByteArray& body, SoapVersion version,
                                                  const ServiceShape& shape, QString* error, FaultCode* code)
{
    auto fail = [&](FaultCode faultCode, const QString& text) -> std::optional<QString> {
        *error = text;
        *code = faultCode;
        return std::nullopt;
    };

    QString parseError;
    const XmlElement envelope = XmlElement::parse(body, {}, &parseError);
    if (envelope.isNull())
        return fail(FaultCode::Sender, QStringLiteral("The request is not well-formed XML: ") + parseError);
    if (envelope.localName() != QStringLiteral("Envelope"))
        return fail(FaultCode::Sender, QStringLiteral("The request is no SOAP envelope."));
    // The caller states the version and the envelope has to agree: a Soap12 call with the SOAP 1.1
    // namespace ends here. It has a code of its own, because both SOAP versions define a
    // VersionMismatch fault.
    if (namespaceUri(envelope) != envelopeNamespace(version))
        return fail(FaultCode::VersionMismatch,
                    QStringLiteral("The envelope's namespace does not fit its content type: ") + namespaceUri(envelope));

    const XmlElement soapBody = childElement(envelope, QStringLiteral("Body"), envelopeNamespace(version));
    // Only the first element in the body is taken as the call. When there is none, the message
    // below says "(none)".
    const XmlElement operation = soapBody.firstChild();
    if (!isElement(operation, ServiceShape::operationName(), shape.targetNamespace))
        return fail(FaultCode::Sender,
                    QStringLiteral("Server did not recognize the request element %1 in namespace %2.")
                        .arg(operation.isNull() ? QStringLiteral("(none)") : operation.localName(),
                             operation.isNull() ? QString() : namespaceUri(operation)));

    // The parameter must be in the target namespace too, in line with
    // elementFormDefault="qualified" in the service description. Unprefixed, it gets there through
    // an xmlns on itself or an ancestor.
    const XmlElement parameter = childElement(operation, shape.parameterName, shape.targetNamespace);
    if (parameter.isNull() || parameter.attributeText(QStringLiteral("xsi:nil")) == QStringLiteral("true"))
        return fail(FaultCode::Sender, QStringLiteral("The parameter %1 is missing.").arg(shape.parameterName));
    return parameter.text();
}

QByteArray SoapMessage::result(const QString& text, SoapVersion version, const ServiceShape& shape)
{
    XmlElement envelope;
    XmlElement body = newEnvelope(version, &envelope);
    XmlElement response = body.appendElement(ServiceShape::operationName() + QStringLiteral("Response"));
    // A default namespace here also covers the unprefixed elements below it. With the alternative
    // shape the body reads ProcessXmlRequestResponse, Result, RequestResult, all in that one
    // namespace.
    response.setAttribute(QStringLiteral("xmlns"), shape.targetNamespace);
    XmlElement result = response.appendElement(shape.resultName);
    if (shape.resultAsStructure)
        result = result.appendElement(QStringLiteral("RequestResult"));
    result.setText(text);
    return withDeclaration(envelope);
}

QByteArray SoapMessage::fault(const QString& text, SoapVersion version, FaultCode code)
{
    XmlElement envelope;
    XmlElement body = newEnvelope(version, &envelope);
    XmlElement fault = body.appendElement(QStringLiteral("soap:Fault"));
    // SOAP 1.1 wants faultcode, faultstring and detail in no namespace, so they carry no prefix,
    // and the envelope must not gain a default xmlns.
    if (version == SoapVersion::Soap11) {
        const QString faultCode = code == FaultCode::Sender ? QStringLiteral("soap:Client")
            : code == FaultCode::Receiver                   ? QStringLiteral("soap:Server")
                                                            : QStringLiteral("soap:VersionMismatch");
        fault.appendElement(QStringLiteral("faultcode")).setText(faultCode);
        fault.appendElement(QStringLiteral("faultstring")).setText(text);
        fault.appendElement(QStringLiteral("detail"));
    } else {
        // SOAP 1.2 renames Client and Server to Sender and Receiver and keeps the fault's children
        // in the envelope namespace. The code is a qualified name as text, so its prefix must stay
        // the one declared on the envelope.
        const QString faultCode = code == FaultCode::Sender ? QStringLiteral("soap:Sender")
            : code == FaultCode::Receiver                   ? QStringLiteral("soap:Receiver")
                                                            : QStringLiteral("soap:VersionMismatch");
        fault.appendElement(QStringLiteral("soap:Code")).appendElement(QStringLiteral("soap:Value")).setText(faultCode);
        XmlElement reason = fault.appendElement(QStringLiteral("soap:Reason")).appendElement(QStringLiteral("soap:Text"));
        reason.setAttribute(QStringLiteral("xml:lang"), QStringLiteral("en"));
        reason.setText(text);
        fault.appendElement(QStringLiteral("soap:Detail"));
    }
    return withDeclaration(envelope);
}

QString SoapMessage::namespaceUri(const XmlElement& element)
{
    const QString name = element.name();
    const qsizetype colon = name.indexOf(QLatin1Char(':'));
    // "soap:Body" looks for "xmlns:soap"; a name without a prefix looks for plain "xmlns".
    const QString declaration =
        colon < 0 ? QStringLiteral("xmlns") : QStringLiteral("xmlns:") + name.left(colon);
    // Climbs from the element outwards, so the nearest declaration wins over one further out. An
    // undeclared prefix ends in an empty string.
    for (XmlElement scope = element; !scope.isNull(); scope = scope.parent())
        if (const auto uri = scope.attribute(declaration))
            return *uri;
    return {};
}

} // namespace Vantel::Tools::StandIn

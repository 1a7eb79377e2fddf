/*
 * Builds the service description by filling placeholders in one text template. Numbered places
 * (%1, %2) are filled at once by the helpers for bindings and ports; names in braces stay in their
 * text until the end. The build then inserts the larger pieces first and the names second, because
 * the pieces contain names in braces themselves. The shape decides prefixes, names, the result's
 * type and whether SOAP 1.2 is offered.
 */
#include "WsdlDocument.h"

#include "ServiceShape.h"

namespace Vantel::Tools::StandIn {

namespace {

// One binding (SOAP 1.1 or 1.2) and its port.
QString binding(const QString& soap, const QString& suffix)
{
    // %1 is the prefix of the SOAP extension elements, %2 the ending of the binding's name. With
    // the default shape the names are ContentServiceSoap and ContentServiceSoap12, and both refer
    // to the one port type ContentServiceSoap.
    return QStringLiteral(
               "<{w}binding name=\"{service}Soap%2\" type=\"tns:{service}Soap\">"
               "<%1:binding transport=\"http://schemas.xmlsoap.org/soap/http\"/>"
               "<{w}operation name=\"ProcessXmlRequest\">"
               "<%1:operation soapAction=\"{action}\" style=\"document\"/>"
               "<{w}input><%1:body use=\"literal\"/></{w}input>"
               "<{w}output><%1:body use=\"literal\"/></{w}output>"
               "</{w}operation>"
               "</{w}binding>")
        .arg(soap, suffix);
}

// The binding attribute must repeat the name that `binding` forms, so both need the same suffix.
// Each port gives the same endpoint address.
QString port(const QString& soap, const QString& suffix)
{
    return QStringLiteral("<{w}port name=\"{service}Soap%2\" binding=\"tns:{service}Soap%2\">"
                          "<%1:address location=\"{endpoint}\"/>"
                          "</{w}port>")
        .arg(soap, suffix);
}

// The values land in double-quoted attributes, where a bare &, < or quote would break the XML:
// "a?x=1&y=2" becomes "a?x=1&amp;y=2".
QString escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

} // namespace

QByteArray WsdlDocument::build(const ServiceShape& shape, const QString& endpoint)
{
    // The simple type still holds {s}, so it has to be inserted before {s} is replaced.
    const QString resultType = shape.resultAsStructure ? QStringLiteral("tns:XmlRequestResult") : QStringLiteral("{s}string");
    // {w} and {s} are prefixes with their colon, for use before a name; {wp} and {sp} serve the
    // xmlns declarations, {wp} with a leading colon and {sp} with none. {ns} stands in both tns
    // and targetNamespace, which must agree for the tns: references to resolve.
    QString text = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
        "<{w}definitions"
        " xmlns:soap=\"http://schemas.xmlsoap.org/wsdl/soap/\""
        " xmlns:soap12=\"http://schemas.xmlsoap.org/wsdl/soap12/\""
        " xmlns:tns=\"{ns}\""
        " xmlns:{sp}=\"http://www.w3.org/2001/XMLSchema\""
        " xmlns{wp}=\"http://schemas.xmlsoap.org/wsdl/\""
        " targetNamespace=\"{ns}\">"
        "<{w}types>"
        "<{s}schema elementFormDefault=\"qualified\" targetNamespace=\"{ns}\">"
        "<{s}element name=\"ProcessXmlRequest\"><{s}complexType><{s}sequence>"
        "<{s}element minOccurs=\"0\" maxOccurs=\"1\" name=\"{param}\" type=\"{s}string\"/>"
        "</{s}sequence></{s}complexType></{s}element>"
        "<{s}element name=\"ProcessXmlRequestResponse\"><{s}complexType><{s}sequence>"
        "<{s}element minOccurs=\"0\" maxOccurs=\"1\" name=\"{result}\" type=\"{resultType}\"/>"
        "</{s}sequence></{s}complexType></{s}element>"
        "{structure}"
        "</{s}schema>"
        "</{w}types>"
        "<{w}message name=\"ProcessXmlRequestSoapIn\"><{w}part name=\"parameters\" element=\"tns:ProcessXmlRequest\"/></{w}message>"
        "<{w}message name=\"ProcessXmlRequestSoapOut\"><{w}part name=\"parameters\" element=\"tns:ProcessXmlRequestResponse\"/></{w}message>"
        "<{w}portType name=\"{service}Soap\"><{w}operation name=\"ProcessXmlRequest\">"
        "<{w}input message=\"tns:ProcessXmlRequestSoapIn\"/>"
        "<{w}output message=\"tns:ProcessXmlRequestSoapOut\"/>"
        "</{w}operation></{w}portType>"
        "{bindings}"
        "<{w}service name=\"{service}\">{ports}</{w}service>"
        "</{w}definitions>");

    QString bindings = binding(QStringLiteral("soap"), QString());
    QString ports = port(QStringLiteral("soap"), QString());
    // Binding and port are added together, as a port needs its binding. The soap12 prefix is
    // declared in the template either way.
    if (shape.soap12Binding) {
        bindings += binding(QStringLiteral("soap12"), QStringLiteral("12"));
        ports += port(QStringLiteral("soap12"), QStringLiteral("12"));
    }
    // Defined only when the result element refers to it. Its one member must keep the name that
    // SoapMessage::result writes.
    const QString structure = shape.resultAsStructure
        ? QStringLiteral("<{s}complexType name=\"XmlRequestResult\"><{s}sequence>"
                         "<{s}element minOccurs=\"0\" maxOccurs=\"1\" name=\"RequestResult\" type=\"{s}string\"/>"
                         "</{s}sequence></{s}complexType>")
        : QString();

    // Pieces first, then the names inside them.
    text.replace(QStringLiteral("{bindings}"), bindings)
        .replace(QStringLiteral("{ports}"), ports)
        .replace(QStringLiteral("{structure}"), structure)
        .replace(QStringLiteral("{resultType}"), resultType);
    // With "wsdl" the template's <{w}types> becomes <wsdl:types> and its declaration xmlns:wsdl.
    // With an empty prefix they become <types> and plain xmlns, so the elements fall into the
    // default namespace.
    const QString w = shape.wsdlPrefix.isEmpty() ? QString() : shape.wsdlPrefix + QLatin1Char(':');
    const QString wp = shape.wsdlPrefix.isEmpty() ? QString() : QLatin1Char(':') + shape.wsdlPrefix;
    // The closing brace is part of each placeholder, so replacing {s} leaves {sp} and {service}
    // alone.
    text.replace(QStringLiteral("{w}"), w)
        .replace(QStringLiteral("{wp}"), wp)
        .replace(QStringLiteral("{sp}"), shape.schemaPrefix)
        .replace(QStringLiteral("{s}"), shape.schemaPrefix + QLatin1Char(':'))
        .replace(QStringLiteral("{ns}"), escaped(shape.targetNamespace))
        .replace(QStringLiteral("{service}"), escaped(shape.serviceName))
        .replace(QStringLiteral("{param}"), escaped(shape.parameterName))
        .replace(QStringLiteral("{result}"), escaped(shape.resultName))
        .replace(QStringLiteral("{action}"), escaped(shape.soapAction()))
        .replace(QStringLiteral("{endpoint}"), escaped(endpoint));
    return text.toUtf8();
}

} // namespace Vantel::Tools::StandIn

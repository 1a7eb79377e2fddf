#pragma once

#include <QString>

namespace Vantel::Tools::StandIn {

// The shape of the service description and of the SOAP messages: the names a
// .NET web service would publish for its one operation, and a few spellings
// that other generators use, so that the SOAP client can be tested against
// more than one description.
struct ServiceShape
{
    QString targetNamespace = QStringLiteral("http://pagora.example/ContentService/");
    QString serviceName = QStringLiteral("ContentService");
    // Path of the endpoint; the description is GET <path>?WSDL.
    QString endpointPath = QStringLiteral("/ContentService.asmx");
    QString parameterName = QStringLiteral("xmlRequest");
    QString resultName = QStringLiteral("ProcessXmlRequestResult");
    // false: the result element holds the text; true: it holds a structure
    // whose member `RequestResult` holds the text.
    bool resultAsStructure = false;
    // Also publish a SOAP 1.2 binding and port (as .NET does); the endpoint
    // answers SOAP 1.2 posts either way.
    bool soap12Binding = true;
    // Prefix of the WSDL elements; empty puts them in the default namespace.
    QString wsdlPrefix = QStringLiteral("wsdl");
    // Prefix of the XML Schema namespace.
    QString schemaPrefix = QStringLiteral("s");

    static QString operationName() { return QStringLiteral("ProcessXmlRequest"); }
    // As .NET forms it: the namespace and the operation, with a "/" between
    // them unless the namespace already ends with one.
    QString soapAction() const
    {
        return targetNamespace.endsWith(QLatin1Char('/')) ? targetNamespace + operationName()
                                                          : targetNamespace + QLatin1Char('/') + operationName();
    }

    // A second, differently shaped description: another namespace, endpoint
    // and parameter name, the result as a structure, WSDL elements in the
    // default namespace, "xsd" for the schema and no SOAP 1.2 binding.
    static ServiceShape alternative()
    {
        ServiceShape shape;
        shape.targetNamespace = QStringLiteral("urn:pagora:dataservice");
        shape.serviceName = QStringLiteral("DataService");
        shape.endpointPath = QStringLiteral("/kivo/dataservice/Service.asmx");
        shape.parameterName = QStringLiteral("request");
        shape.resultName = QStringLiteral("Result");
        shape.resultAsStructure = true;
        shape.soap12Binding = false;
        shape.wsdlPrefix.clear();
        shape.schemaPrefix = QStringLiteral("xsd");
        return shape;
    }
};

} // namespace Vantel::Tools::StandIn

#pragma once

#include "Core/Xml/XmlElement.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace Vantel::Pagora::ServiceAccess::Soap {

// What a SOAP 1.1 client needs to know of one operation of a service
// description (document/literal wrapped).
struct SoapOperation
{
    QString name;
    QString soapAction;
    // The wrapper elements of the request and the answer, and their parts.
    QString inputElement;
    QStringList inputParameters;
    QString outputElement;
    QString resultElement;
};

// The parts of a service description (WSDL) that the client uses: the
// endpoint, the target namespace and every operation of the SOAP 1.1 port.
class SoapDescription
{
public:
    // Reads a description; none with the reason in `error` when it lacks a
    // SOAP 1.1 port, an endpoint or a usable operation.
    static std::optional<SoapDescription> read(const Core::Xml::XmlElement& definitions, QString* error = nullptr);

    QString endpoint;
    QString targetNamespace;
    // Children of the wrapper elements are in the target namespace.
    bool qualifiedElements = true;
    QHash<QString, SoapOperation> operations;

    static QString namespaceOf(const Core::Xml::XmlElement& element);
    static QString namespaceOfPrefix(const Core::Xml::XmlElement& element, const QString& prefix);
    static QString localPart(const QString& qualifiedName);
};

} // namespace Vantel::Pagora::ServiceAccess::Soap

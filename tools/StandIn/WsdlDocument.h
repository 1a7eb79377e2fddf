#pragma once

#include <QByteArray>
#include <QString>

namespace Vantel::Tools::StandIn {

struct ServiceShape;

// The service description of the content service as a .NET web service
// publishes it: document/literal wrapped, one operation ProcessXmlRequest
// whose input wrapper holds one string parameter and whose output wrapper
// holds the result (a string, or a structure with the member RequestResult),
// a SOAP 1.1 binding (and a SOAP 1.2 one when the shape asks for it), and a
// service whose port addresses `endpoint`.
class WsdlDocument
{
public:
    WsdlDocument() = delete;

    static QByteArray build(const ServiceShape& shape, const QString& endpoint);
};

} // namespace Vantel::Tools::StandIn

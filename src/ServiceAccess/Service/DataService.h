#pragma once

#include "Core/Xml/XmlElement.h"
#include "ServiceAccess/Event/ServiceFaultEvent.h"
#include "ServiceAccess/Event/ServiceResponseEvent.h"
#include "Core/Single.h"

#include <QObject>
#include <limits>
#include <optional>

namespace Vantel::Pagora::ServiceAccess::Soap {
class SoapClient;
struct SoapResult;
struct SoapFault;
}

namespace Vantel::Pagora::ServiceAccess::Service {

// The one client of the content service. It loads the service description on
// first use (and again after every fault), sends one envelope at a time, keeps
// at most one envelope waiting while the description loads, and reports each
// answer or failure as an event: exactly one "serviceResponse" or
// "serviceFault" for every envelope sent.
class DataService : public QObject, public Core::Single<DataService, true>
{
    Q_OBJECT

public:
    static constexpr int SERVICE_NOTLOADED = 0;
    static constexpr int SERVICE_LOADING = 1;
    static constexpr int SERVICE_LOADED = 2;
    static constexpr int SERVICE_SENDING = 3;

    // instance() makes it on first use; a second construction fails with this.
    static constexpr const char* INSTANTIATION_REFUSAL =
        "DataService cannot be instantiated. Use DataService.instance instead.";
    DataService();
    ~DataService() override;

    // Sends the envelope, or keeps it until the description is loaded. The
    // address and the time-out (seconds) are used only when a load starts.
    // Fails with "DataService::processXmlRequest: There is already an active
    // request!" while a call is running.
    void processXmlRequest(const Core::Xml::XmlElement& request, const std::optional<QString>& wsdl = std::nullopt,
                           double timeout = std::numeric_limits<double>::quiet_NaN());

    int state() const { return _WebServiceState; }
    Soap::SoapClient* soapClient() const { return _WebService; }

    // The envelope as it goes to the trace: without its credentials.
    static QString traceText(const Core::Xml::XmlElement& request);

Q_SIGNALS:
    void serviceResponse(const Vantel::Pagora::ServiceAccess::Event::ServiceResponseEvent& event);
    void serviceFault(const Vantel::Pagora::ServiceAccess::Event::ServiceFaultEvent& event);

private:
    void loadWebService(const std::optional<QString>& wsdl, double timeout);
    void onLoaded();
    void onResult(quint64 callId, const Soap::SoapResult& result);
    void onFault(quint64 callId, const Soap::SoapFault& fault);

    int _WebServiceState = SERVICE_NOTLOADED;
    Soap::SoapClient* _WebService;
    Core::Xml::XmlElement _PendingRequest;
    quint64 _CallId = 0;
};

} // namespace Vantel::Pagora::ServiceAccess::Service

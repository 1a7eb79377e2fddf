/*
 * Runs the calls to the content service as a small state machine over one SoapClient. A request
 * made before the description is loaded is parked in _PendingRequest and starts the load; onLoaded
 * then passes it through processXmlRequest again. The client's signals come back to onLoaded,
 * onResult and onFault, which check _WebServiceState, and the last two also the call id, before
 * they act. A result returns the state to loaded, while a fault returns it to not loaded, so the
 * next request loads the description anew.
 */
#include "DataService.h"

#include "Core/Error.h"
#include "Core/EventGuard.h"
#include "Core/Utils/NumberText.h"
#include "ServiceAccess/Soap/SoapClient.h"
#include "Core/Logging/Categories.h"

#include <QDebug>

namespace Vantel::Pagora::ServiceAccess::Service {

using Core::Xml::XmlElement;
using Event::ServiceFaultEvent;
using Event::ServiceResponseEvent;

namespace {

const QString kOperation = QStringLiteral("ProcessXmlRequest");
const QString kSeparator = QStringLiteral("=============================");
// Answers can be megabytes of content: the trace shows their beginning.
constexpr qsizetype kTraceLimit = 4096;

QString shortened(const QString& text)
{
    if (text.size() <= kTraceLimit)
        return text;
    // A text of 5000 characters is shown as its first 4096 followed by "... (5000 characters)";
    // one of exactly 4096 is shown whole.
    return text.left(kTraceLimit) + QStringLiteral("... (%1 characters)").arg(text.size());
}

} // namespace

DataService::DataService()
    : _WebService(nullptr)
{
    _WebService = new Soap::SoapClient(this);
    // The answer's document is read once, off the GUI thread.
    _WebService->setDocumentResults(true);
    connect(_WebService, &Soap::SoapClient::loaded, this,
            Core::EventGuard::wrap("DataService::onLoaded", [this] { onLoaded(); }));
    connect(_WebService, &Soap::SoapClient::result, this,
            Core::EventGuard::wrap("DataService::onResult",
                                   [this](quint64 id, const Soap::SoapResult& result) { onResult(id, result); }));
    connect(_WebService, &Soap::SoapClient::fault, this,
            Core::EventGuard::wrap("DataService::onFault",
                                   [this](quint64 id, const Soap::SoapFault& fault) { onFault(id, fault); }));
}

DataService::~DataService() = default;

QString DataService::traceText(const XmlElement& request)
{
    // The elements are removed from a copy, so the caller's envelope keeps its credentials.
    XmlElement copy = request.copy();
    for (const XmlElement& child : copy.children(QStringLiteral("DeviceCredentials")))
        copy.removeChild(child);
    for (const XmlElement& child : copy.children(QStringLiteral("Credentials")))
        copy.removeChild(child);
    return copy.toString();
}

void DataService::processXmlRequest(const XmlElement& request, const std::optional<QString>& wsdl, double timeout)
{
    if (_WebServiceState == SERVICE_SENDING)
        throw Core::Error(QStringLiteral("DataService::processXmlRequest: There is already an active request!"));
    _PendingRequest = XmlElement();
    // A request made while the description loads replaces the one waiting, so only the latest is
    // sent. Its address and time-out go unused, because loadWebService returns at once in that
    // state.
    if (_WebServiceState != SERVICE_LOADED) {
        _PendingRequest = request;
        loadWebService(wsdl, timeout);
        return;
    }
    _WebServiceState = SERVICE_SENDING;
    const QString text = request.toString();
    // The parameter has no name, so the client gives it to the operation's first input parameter.
    // Even a refused call is reported a frame later, so _CallId is stored before its outcome
    // arrives.
    _CallId = _WebService->call(kOperation, {{QString(), text}});
    qCDebug(lcService).noquote() << kSeparator;
    qCDebug(lcService).noquote() << QStringLiteral("DataService::Request: ") + shortened(traceText(request));
}

void DataService::loadWebService(const std::optional<QString>& wsdl, double timeout)
{
    if (_WebServiceState != SERVICE_NOTLOADED)
        return;
    qCDebug(lcService).noquote() << QStringLiteral("DataService::loadWebService: WSDL=") + wsdl.value_or(QStringLiteral("null"))
          + QStringLiteral("; TimeOut=") + Core::Utils::NumberText::toText(timeout);
    _WebServiceState = SERVICE_LOADING;
    _WebService->setWsdl(wsdl.value_or(QString()));
    // Must come before loadWsdl, which starts its timer with this value. The default NaN gives the
    // client's 60 seconds, and 30 gives 30000 ms; later calls use the same limit.
    _WebService->setRequestTimeout(timeout);
    _WebService->loadWsdl();
}

void DataService::onLoaded()
{
    if (_WebServiceState != SERVICE_LOADING)
        return;
    // Set before the waiting request is sent: in the loading state processXmlRequest would only
    // park it again, and nothing would send it.
    _WebServiceState = SERVICE_LOADED;
    if (!_PendingRequest.isNull()) {
        const XmlElement pending = _PendingRequest; // processXmlRequest drops the pending one first
        processXmlRequest(pending);
    }
}

void DataService::onResult(quint64 callId, const Soap::SoapResult& result)
{
    // Drops a result that does not belong to the running call, such as one that comes after a
    // fault has ended it.
    if (_WebServiceState != SERVICE_SENDING || callId != _CallId)
        return;
    XmlElement document = result.document;
    QString error = result.documentError;
    if (result.isStructure) {
        // A result given as members: its document is the member's text.
        const QString text = result.member(QStringLiteral("RequestResult")).value_or(QString());
        qCDebug(lcService).noquote() << QStringLiteral("DataService::Result: ") + shortened(text);
        document = XmlElement::parse(text, {true}, &error);
    } else if (_WebService->documentResults()) {
        // The client has already read the document off the GUI thread, so document and error are
        // taken as they are and only the preview is traced.
        qCDebug(lcService).noquote() << QStringLiteral("DataService::Result: ") + shortened(result.preview);
    } else {
        qCDebug(lcService).noquote() << QStringLiteral("DataService::Result: ") + shortened(result.text);
        // Whitespace between records is kept; the record list skips it.
        document = XmlElement::parse(result.text, {true}, &error);
    }
    qCDebug(lcService).noquote() << kSeparator;
    // Set before either event goes out, so a listener may send the next request from its handler
    // without the active-request error. An unreadable answer also leaves the description loaded.
    _WebServiceState = SERVICE_LOADED;
    if (document.isNull()) {
        // An answer that is no XML document is a failure, never an empty list.
        Q_EMIT serviceFault(ServiceFaultEvent(QStringLiteral("The service's answer is not well-formed XML: ") + error));
        return;
    }
    Q_EMIT serviceResponse(ServiceResponseEvent(document));
}

void DataService::onFault(quint64 callId, const Soap::SoapFault& fault)
{
    // A fault of the load (id 0) or of the running call; a stale one is ignored.
    const bool forLoad = callId == 0 && _WebServiceState == SERVICE_LOADING;
    const bool forCall = callId != 0 && callId == _CallId && _WebServiceState == SERVICE_SENDING;
    if (!forLoad && !forCall)
        return;
    qCDebug(lcService).noquote() << QStringLiteral("DataService::Fault: ") + fault.faultString;
    qCDebug(lcService).noquote() << kSeparator;
    // Also set before the event, so a request sent from the handler starts a new load.
    _WebServiceState = SERVICE_NOTLOADED;
    _PendingRequest = XmlElement();
    // The fault string comes first, then the message. A SOAP fault without a faultstring is thus
    // reported with the XML of its Body, which the client puts into the message.
    std::optional<QString> error;
    if (!fault.faultString.isEmpty())
        error = fault.faultString;
    else if (!fault.message.isEmpty())
        error = fault.message;
    Q_EMIT serviceFault(ServiceFaultEvent(error));
}

} // namespace Vantel::Pagora::ServiceAccess::Service

/*
 * Sends request groups through the data service one at a time. The handlers credit an answer or
 * fault to whatever _CurrentRequestGroup holds, not to a group named in the event, so it must stay
 * set from the send until the callbacks have run. A group goes from _NewRequestGroup to the queue,
 * becomes current in sendNextRequest and ends in responseHandler or groupFailed. Both then send
 * the next group, except after a failure without an error callback.
 */
#include "Controller.h"

#include "Core/Error.h"
#include "Core/EventGuard.h"
#include "ServiceAccess/Event/ServiceFaultEvent.h"
#include "ServiceAccess/Event/ServiceResponseEvent.h"
#include "ServiceAccess/Service/DataService.h"
#include "Core/Logging/Categories.h"

#include <QDebug>
#include <exception>

namespace Vantel::Pagora::BL {

using ServiceAccess::TransferDataList;
using ServiceAccess::Event::ServiceFaultEvent;
using ServiceAccess::Event::ServiceResponseEvent;
using ServiceAccess::Service::DataService;
using ServiceAccess::Transfer::ErrorResponse;

namespace {

// Runs a callback; a failure is traced as an unhandled error and goes no further.
template <class F>
void runCallback(F&& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        qCWarning(lcController).noquote() << QStringLiteral("Unhandled Error: ") + QString::fromUtf8(e.what());
    } catch (...) {
        // Thrown values outside std::exception must be caught too, or the steps after the
        // callback, such as clearing the current group, would be skipped.
        qCWarning(lcController).noquote() << QStringLiteral("Unhandled Error: unknown exception");
    }
}

} // namespace

Controller::Controller()
{
    DataService* service = DataService::instance();
    // With this controller as the receiver, Qt drops both connections when it is destroyed, so the
    // captured pointer is not used afterwards.
    connect(service, &DataService::serviceResponse, this,
            Core::EventGuard::wrap("Controller::responseHandler",
                                   [this](const ServiceResponseEvent& event) { responseHandler(event); }));
    connect(service, &DataService::serviceFault, this,
            Core::EventGuard::wrap("Controller::faultHandler",
                                   [this](const ServiceFaultEvent& event) { faultHandler(event); }));
}

Controller::~Controller() = default;

void Controller::initializeRequest(CompletionCallback callback, ErrorCallback errorCallback, bool silent,
                                   QObject* context)
{
    qCDebug(lcController).noquote() << QStringLiteral("Controller:InitializeRequest");
    _Silent = silent;
    if (_NewRequestGroup)
        throw Core::Error(QStringLiteral("Only one request can be inintialized at once."));
    _NewRequestGroup = std::make_shared<RequestGroup>(_Credentials, std::move(callback), std::move(errorCallback),
                                                      context);
}

void Controller::addRequest(const TransferRecord& request, RequestCallback callback, QObject* context)
{
    qCDebug(lcController).noquote() << QStringLiteral("Controller:AddRequest: ")
          + ServiceAccess::Transfer::TransferData::qualifiedName(request ? request->TransferDataKey() : QString());
    if (!_NewRequestGroup)
        throw Core::Error(QStringLiteral("Call InitializeRequest before AddRequest."));
    _NewRequestGroup->addRequest(request, std::move(callback), context);
}

void Controller::sendRequest(const TransferRecord& request, RequestCallback callback, ErrorCallback errorCallback,
                             bool silent, QObject* context)
{
    initializeRequest({}, std::move(errorCallback), silent, context);
    addRequest(request, std::move(callback), context);
    sendRequests();
}

void Controller::sendRequests()
{
    // A group that is not valid yet stays open, so addRequest can still fill it, and
    // initializeRequest keeps refusing a new one.
    if (!_NewRequestGroup || !_NewRequestGroup->isValid())
        return;
    _RequestGroupQueue.append(_NewRequestGroup);
    _NewRequestGroup.reset();
    sendNextRequest();
}

void Controller::retryRequests(bool includeFailed)
{
    if (includeFailed && _RetryRequestGroup) {
        _RequestGroupQueue.append(_RetryRequestGroup);
        _RetryRequestGroup.reset();
    }
    sendNextRequest();
}

void Controller::sendNextRequest()
{
    // While a group is under way the others wait, and the newest goes next: with A being sent, B
    // and C queued in that order go out as C, then B.
    if (_CurrentRequestGroup || _RequestGroupQueue.isEmpty())
        return;
    // The group is current before anyone hears of it, so that a listener that
    // sends only queues its group behind this one.
    _CurrentRequestGroup = _RequestGroupQueue.takeLast();
    const std::shared_ptr<RequestGroup> group = _CurrentRequestGroup;
    Core::EventGuard::run("Controller::requestSent", [this] { Q_EMIT requestSent(); });
    // A listener may have ended this group through the public faultHandler; sending it now would
    // let its answer be credited to another group.
    if (_CurrentRequestGroup != group)
        return;
    try {
        group->sendRequests();
    } catch (const std::exception& e) {
        // The data service would not take it: the group failed like a call.
        faultHandler(ServiceFaultEvent(QString::fromUtf8(e.what())));
    }
}

void Controller::responseHandler(const ServiceResponseEvent& event)
{
    const std::shared_ptr<RequestGroup> group = _CurrentRequestGroup;
    if (!group)
        return; // an answer nobody waits for
    const TransferDataList list(event.ResponseData);
    // A lone ErrorResponse refuses the whole group; among several records it goes to
    // handleResponse like the rest.
    if (list.length() == 1) {
        if (auto error = std::dynamic_pointer_cast<ErrorResponse>(list.at(0))) {
            groupFailed(error);
            return;
        }
    }
    // Each record is guarded on its own, so one failing callback does not keep the others or
    // finish from running. The group is still current here, so a callback that sends only queues.
    for (const TransferRecord& record : list)
        runCallback([&] { group->handleResponse(record); });
    runCallback([&] { group->finish(); });
    if (_CurrentRequestGroup == group)
        _CurrentRequestGroup.reset();
    // The slot is free by now, so a request sent by a listener goes out at once; sendNextRequest
    // below then returns while that one is under way.
    Core::EventGuard::run("Controller::transferComplete", [this] { Q_EMIT transferComplete(); });
    sendNextRequest();
}

void Controller::faultHandler(const ServiceFaultEvent& event)
{
    if (!_CurrentRequestGroup)
        return; // a fault nobody waits for
    const QString code = event.Error ? *event.Error : QString(ErrorResponse::SERVICE_ERROR);
    groupFailed(std::make_shared<ErrorResponse>(code));
}

void Controller::groupFailed(const std::shared_ptr<ErrorResponse>& error)
{
    const std::shared_ptr<RequestGroup> group = _CurrentRequestGroup;
    // A failing error callback still counts as the group's own handling.
    const bool handled = group->hasErrorCallback();
    if (handled)
        runCallback([&] { group->handleError(error); });
    if (_CurrentRequestGroup == group)
        _CurrentRequestGroup.reset();
    if (handled) {
        Core::EventGuard::run("Controller::transferComplete", [this] { Q_EMIT transferComplete(); });
        sendNextRequest();
        return;
    }
    // Stored before the signal, so that a transferFault listener can call retryRequests(true)
    // directly. Nothing is sent on from here: queued groups wait for a later sendRequests or
    // retryRequests.
    _RetryRequestGroup = group;
    const Event::TransferFaultEvent fault(error->Code());
    Core::EventGuard::run("Controller::transferFault", [&] { Q_EMIT transferFault(fault); });
}

} // namespace Vantel::Pagora::BL

#pragma once

#include "BL/Event/TransferFaultEvent.h"
#include "BL/RequestGroup.h"
#include "Core/Single.h"

#include <QList>
#include <QObject>
#include <memory>

namespace Vantel::Pagora::ServiceAccess::Event {
class ServiceResponseEvent;
class ServiceFaultEvent;
}

namespace Vantel::Pagora::BL {

// The one door to the content service. A caller opens a request group, adds
// records with a callback each and sends the group; the controller queues
// groups and sends one at a time through the data service (the group queued
// last goes first), and routes the answer. A group refused as a whole, or
// whose call failed, goes to its error callback, or, without one, is held for
// a retry while "transferFault" tells the application.
//
// No callback can stop the queue: a failing request, completion or error
// callback is traced, its group is finished and the next group is sent.
class Controller : public QObject, public Core::Single<Controller>
{
    Q_OBJECT
    friend class Core::Single<Controller>;

public:
    // instance() makes it on first use; any other construction fails with this.
    static constexpr const char* INSTANTIATION_REFUSAL =
        "No Instantiation allowed. Use 'Controller.instance' instead of 'new Controller()'.";
    ~Controller() override;

    const TransferRecord& credentials() const { return _Credentials; }
    // Affects groups opened afterwards only.
    void setCredentials(const TransferRecord& credentials) { _Credentials = credentials; }

    // The silent flag of the latest initializeRequest.
    bool isSilentRequest() const { return _Silent; }
    // A group is being sent or waits in the queue.
    bool hasPendingRequests() const { return _CurrentRequestGroup || !_RequestGroupQueue.isEmpty(); }

    // Opens a group. Fails with "Only one request can be inintialized at once."
    // while a group is open. With a context, the group's callbacks are
    // dropped once the context is destroyed.
    void initializeRequest(CompletionCallback callback = {}, ErrorCallback errorCallback = {}, bool silent = false,
                           QObject* context = nullptr);
    // Fails with "Call InitializeRequest before AddRequest." without an open group.
    void addRequest(const TransferRecord& request, RequestCallback callback = {}, QObject* context = nullptr);
    void sendRequest(const TransferRecord& request, RequestCallback callback, ErrorCallback errorCallback = {},
                     bool silent = false, QObject* context = nullptr);
    // Queues the open group (when it holds a request) and sends the next group.
    void sendRequests();
    // With true the held group is queued again (it goes first); then the next group is sent.
    // With false the held group is not sent and stays held: only a later retry with true
    // sends it, and the next failure without an error callback replaces it.
    void retryRequests(bool includeFailed);

    void faultHandler(const ServiceAccess::Event::ServiceFaultEvent& event);

    bool hasOpenRequest() const { return bool(_NewRequestGroup); }
    bool hasHeldRequest() const { return bool(_RetryRequestGroup); }

Q_SIGNALS:
    void requestSent();
    void transferComplete();
    void transferFault(const Vantel::Pagora::BL::Event::TransferFaultEvent& event);

private:
    Controller();
    void sendNextRequest();
    void responseHandler(const ServiceAccess::Event::ServiceResponseEvent& event);
    void groupFailed(const std::shared_ptr<ServiceAccess::Transfer::ErrorResponse>& error);

    TransferRecord _Credentials;
    QList<std::shared_ptr<RequestGroup>> _RequestGroupQueue;
    bool _Silent = false;
    std::shared_ptr<RequestGroup> _NewRequestGroup;
    std::shared_ptr<RequestGroup> _CurrentRequestGroup;
    std::shared_ptr<RequestGroup> _RetryRequestGroup;
};

} // namespace Vantel::Pagora::BL

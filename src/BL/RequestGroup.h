#pragma once

#include "ServiceAccess/Transfer/ErrorResponse.h"
#include "ServiceAccess/TransferDataList.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

namespace Vantel::Pagora::BL {

using TransferRecord = ServiceAccess::TransferDataList::Record;
using RequestCallback = std::function<void(const TransferRecord& response)>;
using CompletionCallback = std::function<void()>;
using ErrorCallback = std::function<void(const std::shared_ptr<ServiceAccess::Transfer::ErrorResponse>& error)>;

// One envelope of requests: the credentials record first (when there is
// one), then the requests in the order added, each numbered by its place.
// It routes each record of the answer to the callback of the request it
// answers. Callbacks given with a context are dropped once the context is
// destroyed (an answer that comes after its page went is not delivered).
class RequestGroup
{
public:
    RequestGroup(TransferRecord credentials, CompletionCallback callback, ErrorCallback errorCallback,
                 QObject* context = nullptr);

    // Appends the request, numbers it with the list's new length, and keeps
    // the callback under that number.
    void addRequest(const TransferRecord& request, RequestCallback callback, QObject* context = nullptr);

    // False when the list is empty or holds nothing but the credentials.
    bool isValid() const;

    // Writes the envelope and hands it to the data service, with the
    // description's address and the time-out of the settings in force.
    void sendRequests() const;
    Core::Xml::XmlElement envelope() const { return _RequestList.toXml(); }

    // Calls the callback registered under the record's number; false when
    // there is none.
    bool handleResponse(const TransferRecord& response) const;
    // Calls the error callback; false when there is none.
    bool handleError(const std::shared_ptr<ServiceAccess::Transfer::ErrorResponse>& error) const;
    bool hasErrorCallback() const { return bool(_ErrorCallback); }
    // Calls the completion callback when there is one.
    void finish() const;

    const TransferRecord& credentials() const { return _Credentials; }
    const ServiceAccess::TransferDataList& requestList() const { return _RequestList; }

private:
    struct Bound
    {
        RequestCallback callback;
        QPointer<QObject> context;
        bool hasContext;
        bool live() const { return callback && (!hasContext || context); }
    };

    TransferRecord _Credentials;
    CompletionCallback _Callback;
    ErrorCallback _ErrorCallback;
    QPointer<QObject> _Context;
    bool _HasContext;
    QHash<qint64, Bound> _CallbackList;
    ServiceAccess::TransferDataList _RequestList;
};

} // namespace Vantel::Pagora::BL

/*
 * Collects requests into one numbered list, sends it as a single envelope and hands each answer
 * record back to the callback stored under the same number. Requests have to be added before
 * sendRequests(), since the envelope is built from the list at that moment. The numbers tie both
 * halves together: addRequest() writes them into the requests and handleResponse() looks them up
 * again.
 */
#include "RequestGroup.h"

#include "BL/SettingManager.h"
#include "ServiceAccess/Service/DataService.h"

#include <cmath>

namespace Vantel::Pagora::BL {

RequestGroup::RequestGroup(TransferRecord credentials, CompletionCallback callback, ErrorCallback errorCallback,
                           QObject* context)
    : _Credentials(std::move(credentials))
    , _Callback(std::move(callback))
    , _ErrorCallback(std::move(errorCallback))
    , _Context(context)
    , _HasContext(context != nullptr)
{
    if (_Credentials)
        _RequestList.append(_Credentials);
}

void RequestGroup::addRequest(const TransferRecord& request, RequestCallback callback, QObject* context)
{
    if (!request)
        return;
    _RequestList.append(request);
    // Taken after the append, so it counts the credentials too: with credentials the first request
    // gets 2, without them 1.
    const qint64 number = _RequestList.length();
    request->setRequestId(double(number));
    if (callback)
        _CallbackList.insert(number, {std::move(callback), QPointer<QObject>(context), context != nullptr});
}

bool RequestGroup::isValid() const
{
    if (_RequestList.isEmpty())
        return false;
    return !(_RequestList.length() == 1 && _Credentials && _RequestList.at(0) == _Credentials);
}

void RequestGroup::sendRequests() const
{
    const SettingManager& settings = SettingManager::instance();
    ServiceAccess::Service::DataService::instance()->processXmlRequest(envelope(), settings.serviceWSDL(),
                                                                      settings.serviceRequestTimeout());
}

bool RequestGroup::handleResponse(const TransferRecord& response) const
{
    if (!response)
        return false;
    const double id = response->RequestId();
    // A fraction such as 2.5 would be cut to 2 by the cast below and reach another request's
    // callback; NaN has no defined integer value.
    if (!std::isfinite(id) || id != std::trunc(id))
        return false;
    const auto bound = _CallbackList.constFind(qint64(id));
    if (bound == _CallbackList.constEnd())
        return false;
    if (bound->live())
        bound->callback(response);
    // Still true when the context is gone: the record had its callback, which was merely not run.
    return true;
}

bool RequestGroup::handleError(const std::shared_ptr<ServiceAccess::Transfer::ErrorResponse>& error) const
{
    if (!_ErrorCallback)
        return false;
    // A cleared QPointer looks like one that was never set, so _HasContext remembers which case
    // applies.
    if (!_HasContext || _Context)
        _ErrorCallback(error);
    return true;
}

void RequestGroup::finish() const
{
    if (_Callback && (!_HasContext || _Context))
        _Callback();
}

} // namespace Vantel::Pagora::BL

/*
 * Posts queued records one at a time through the Controller. post() appends a record and, when no
 * post is in flight, sends the head of the list; onResponse() or onError() then settles it. The
 * record stays at the head while its post is in flight or its retry waits, so later records cannot
 * overtake it. dropFirst() removes it and calls post() again, which carries the queue on to the
 * next one. _Lock marks a post in flight, and _Post numbers the posts so that callbacks of an
 * earlier one are ignored.
 */
#include "ClientDataQueue.h"

#include "BL/Controller.h"
#include "Core/Logging/Categories.h"
#include "Core/Time/Deferred.h"
#include "Core/Utils/NumberText.h"
#include "ServiceAccess/Transfer/AppClientDataPostRequest.h"
#include "ServiceAccess/Transfer/ErrorResponse.h"
#include "ServiceAccess/Transfer/SuccessResponse.h"

namespace Vantel::Pagora::Viewer {

using BL::Controller;
using ServiceAccess::Transfer::ErrorResponse;
using ServiceAccess::Transfer::SuccessResponse;

namespace {

QString recordTrace(const ClientDataQueue::RecordPtr& record)
{
    return record ? record->toTrace(true, true, false) : QString();
}

} // namespace

ClientDataQueue::ClientDataQueue(std::function<bool()> hasNetwork, QObject* parent)
    : QObject(parent)
    , _HasNetwork(std::move(hasNetwork))
{
}

void ClientDataQueue::post(const RecordPtr& record)
{
    if (record && record->isValid()) {
        qCDebug(lcViewer).noquote() << QStringLiteral("ViewerBase::postAppClientData(") + recordTrace(record)
                + QStringLiteral("): push to queue");
        _Records.append(record);
    }
    // Without a _HasNetwork function the network counts as present. A record held back here stays
    // in the list until a later post() call.
    if (_Lock || _Records.isEmpty() || (_HasNetwork && !_HasNetwork()))
        return;
    _Lock = true;
    const RecordPtr first = _Records.first();
    qCDebug(lcViewer).noquote() << QStringLiteral("ViewerBase::postAppClientData(") + recordTrace(first)
            + QStringLiteral("): post to service");

    // The post is the record alone, silent. Its answer either reaches the
    // record's callback or not at all; an answer without a record for the
    // request counts as a failure, so the queue never stays locked.
    const quint64 post = ++_Post;
    // Shared by two of the callbacks, which outlive this call: the record's callback sets it, and
    // the first one reads it to tell whether an answer came.
    auto answered = std::make_shared<bool>(false);
    Controller* controller = Controller::instance();
    controller->initializeRequest(
        [this, post, answered] {
            // Once an error has released the lock or a newer post has begun, this returns, so that
            // one post does not use up two retries.
            if (*answered || post != _Post || !_Lock)
                return;
            qCDebug(lcViewer).noquote() << "ViewerBase::postAppClientData: no answer to the posted record";
            onError(nullptr);
        },
        [this, post](const std::shared_ptr<ErrorResponse>& error) {
            if (post == _Post && _Lock)
                onError(error);
        },
        true, this);
    controller->addRequest(
        first,
        [this, post, answered](const BL::TransferRecord& response) {
            *answered = true;
            if (post == _Post && _Lock)
                onResponse(response);
        },
        this);
    controller->sendRequests();
}

void ClientDataQueue::onResponse(const BL::TransferRecord& response)
{
    const QString head = _Records.isEmpty() ? QString() : recordTrace(_Records.first());
    // The result changes the log text alone; a null response or one of another type also ends in
    // dropFirst().
    const bool success = bool(std::dynamic_pointer_cast<SuccessResponse>(response));
    qCDebug(lcViewer).noquote() << QStringLiteral("ViewerBase::postAppClientDataResponse(") + head
            + (success ? QStringLiteral("): success") : QStringLiteral("): unkown error"));
    // Whatever the answer, the record is done with.
    dropFirst();
}

void ClientDataQueue::onError(const std::shared_ptr<ErrorResponse>& error)
{
    const RecordPtr first = _Records.isEmpty() ? nullptr : _Records.first();
    qCDebug(lcViewer).noquote() << QStringLiteral("ViewerBase::postAppClientDataError(")
            + (error ? error->Code() : QStringLiteral("unkown error")) + QStringLiteral(", retries: ")
            + (first ? Core::Utils::NumberText::toText(first->retries) : QStringLiteral("null")) + QStringLiteral(")");
    // With 2 retries a record is posted at most three times: the failures take the count to 1,
    // then to 0, and the third drops the record.
    if (first && first->retries > 0) {
        first->retries -= 1;
        // While the retry waits the lock is free: a new record or a network
        // change posts the first record again at once.
        _Lock = false;
        // The interval is divided because the call takes seconds: 60000 ms become 60. If another
        // post is in flight by then, post() returns at the lock.
        Core::Time::Deferred::callInXSeconds(_RetryInterval / 1000.0, [this] { post(); }, this);
        return;
    }
    dropFirst();
}

void ClientDataQueue::dropFirst()
{
    if (!_Records.isEmpty())
        _Records.removeFirst();
    // The lock has to be released before post(), which would otherwise return without sending the
    // next record.
    _Lock = false;
    post();
}

} // namespace Vantel::Pagora::Viewer

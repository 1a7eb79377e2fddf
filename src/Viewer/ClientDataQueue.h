#pragma once

#include "BL/RequestGroup.h"

#include <QList>
#include <QObject>
#include <functional>
#include <memory>

namespace Vantel::Pagora::ServiceAccess::Transfer {
class AppClientDataPostRequest;
class ErrorResponse;
}

namespace Vantel::Pagora::Viewer {

// The data the user submits (the user profile), posted to the content
// service one record at a time, in the order given, while there is a
// network. A failed post is tried again after the retry interval as long as
// the record has retries left, then dropped; any answer drops the record and
// the next one follows. The queue lives in memory only.
class ClientDataQueue : public QObject
{
    Q_OBJECT
public:
    using RecordPtr = std::shared_ptr<ServiceAccess::Transfer::AppClientDataPostRequest>;

    // Wait before a failed post is tried again, in milliseconds.
    static constexpr double RETRY_INTERVAL_MS = 60000;

    // `hasNetwork` tells whether posting may start now.
    explicit ClientDataQueue(std::function<bool()> hasNetwork, QObject* parent = nullptr);

    // Queues the record (when it is valid) and posts what waits; without a
    // record it only resumes the queue.
    void post(const RecordPtr& record = nullptr);
    // The callbacks of the record in flight.
    void onResponse(const BL::TransferRecord& response);
    void onError(const std::shared_ptr<ServiceAccess::Transfer::ErrorResponse>& error);

    // Records waiting, the first one in flight or waiting for its retry.
    const QList<RecordPtr>& records() const { return _Records; }
    // A post is in flight.
    bool isLocked() const { return _Lock; }
    double retryInterval() const { return _RetryInterval; }
    void setRetryInterval(double ms) { _RetryInterval = ms; }

private:
    // Drops the first record and posts the next one.
    void dropFirst();

    std::function<bool()> _HasNetwork;
    QList<RecordPtr> _Records;
    bool _Lock = false;
    double _RetryInterval = RETRY_INTERVAL_MS;
    // Counts posts, so that a late answer of an earlier post is not taken
    // for the current one.
    quint64 _Post = 0;
};

} // namespace Vantel::Pagora::Viewer

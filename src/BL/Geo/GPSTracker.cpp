/*
 * Takes readings from a Qt position source, filters them and passes the usable ones to a callback,
 * or passes an error text when the sensor cannot be used. startTracking() replaces the held
 * source, connects to it and starts it; readings then arrive in handleLocationRequest() and
 * failures in onSourceError(). Both callbacks run through dispatch(), whose counter tells
 * releaseSource() whether the source may still be on the call stack. A callback may therefore
 * stop, restart or delete the tracker, and the code sets its state before calling one and touches
 * no member afterwards.
 */
#include "GPSTracker.h"

#include "BL/AppStringTableManager.h"
#include "Core/Error.h"
#include "Core/Logging/Categories.h"

#include <QGeoCoordinate>
#include <QGeoPositionInfo>
#include <QGeoPositionInfoSource>
#include <algorithm>
#include <cmath>

namespace Vantel::Pagora::BL::Geo {

using Util::Data::GEOLocationData;

namespace {

// Runs `call` with the dispatch count raised; the count lives in a shared
// block, so the call may delete the tracker.
template<typename Call>
void dispatch(const std::shared_ptr<int>& counter, Call&& call)
{
    // The parameter refers to the tracker's own member, which is gone if the call deletes the
    // tracker. This copy keeps the count alive for the decrement.
    std::shared_ptr<int> guard = counter;
    ++*guard;
    call();
    --*guard;
}

double attributeOf(const QGeoPositionInfo& info, QGeoPositionInfo::Attribute attribute)
{
    // A reading without speed or direction carries NaN for it, so a missing value cannot be taken
    // for a real 0.
    return info.hasAttribute(attribute) ? info.attribute(attribute) : GEOLocationData::NaN;
}

} // namespace

bool GPSTracker::isSupported()
{
    return !QGeoPositionInfoSource::availableSources().isEmpty();
}

GPSTracker::GPSTracker()
{
    // Only this constructor throws. With a factory given, a missing sensor shows up in
    // startTracking() and goes to the error callback.
    if (!isSupported())
        throw Core::Error(QString::fromLatin1(NOT_SUPPORTED_ERROR));
    _Factory = [] { return QGeoPositionInfoSource::createDefaultSource(nullptr); };
    _Clock = [] { return QDateTime::currentDateTimeUtc(); };
}

GPSTracker::GPSTracker(SourceFactory factory, Clock clock)
    : _Factory(std::move(factory)), _Clock(std::move(clock))
{
    if (!_Clock)
        _Clock = [] { return QDateTime::currentDateTimeUtc(); };
}

GPSTracker::~GPSTracker()
{
    releaseSource();
}

void GPSTracker::startTracking(Callback callback, ErrorCallback errorCallback, int interval)
{
    _Callback = std::move(callback);
    _ErrorCallback = std::move(errorCallback);
    _Interval = std::max(interval, MIN_INTERVAL_MS);
    // Forgotten on each start, so the first reading of the new source is not measured against one
    // from an earlier run.
    _LastTimestamp = QDateTime();

    releaseSource();
    QGeoPositionInfoSource* source = _Factory ? _Factory() : nullptr;
    if (!source) {
        _State = State::NotSupported;
        qCInfo(lcMap) << "GPSTracker: this device has no position sensor";
        reportError(KEY_NOT_SUPPORTED);
        return;
    }
    _GeoLocation.reset(source);

    // An error already present was raised before anything was connected, so it has to be asked
    // for. The source stays held but is not started.
    const QGeoPositionInfoSource::Error known = source->error();
    if (known == QGeoPositionInfoSource::AccessError || known == QGeoPositionInfoSource::ClosedError) {
        _State = State::Muted;
        qCInfo(lcMap) << "GPSTracker: the position sensor is switched off or not allowed";
        reportError(KEY_TURN_ON);
        return;
    }
    // UnknownSourceError before the start says nothing: Qt's NMEA source
    // reports it until its first startUpdates. A sensor that cannot be used
    // fails from startUpdates (onSourceError).

    source->setUpdateInterval(_Interval);
    // With the source as context object the connection ends when the source is destroyed. The
    // lambda holds a bare pointer to the tracker, so releaseSource() must disconnect before the
    // tracker goes away.
    _UpdateConnection = QObject::connect(source, &QGeoPositionInfoSource::positionUpdated, source,
                                         [this](const QGeoPositionInfo& info) { handleLocationRequest(info); });
    _ErrorConnection = QObject::connect(source, &QGeoPositionInfoSource::errorOccurred, source,
                                        [this](QGeoPositionInfoSource::Error error) { onSourceError(error); });
    // Must come before startUpdates(): set afterwards, it would overwrite the Muted or
    // NotSupported that a failure inside that call leaves behind.
    _State = State::Tracking;
    qCDebug(lcMap) << "GPSTracker: following the position sensor every" << _Interval << "ms";
    // A source may report a failure from inside startUpdates; onSourceError
    // then leaves the tracking state.
    source->startUpdates();
}

void GPSTracker::resumeTracking()
{
    startTracking(_Callback, _ErrorCallback, _Interval);
}

bool GPSTracker::stopTracking()
{
    if (!_GeoLocation || _State != State::Tracking)
        return false;
    // The callbacks and the interval are kept, which is what lets resumeTracking() start again
    // with them.
    stopListening();
    _State = State::Stopped;
    qCDebug(lcMap) << "GPSTracker: stopped";
    return true;
}

void GPSTracker::handleLocationRequest(const QGeoPositionInfo& info)
{
    if (!info.isValid()) {
        qCDebug(lcMap) << "GPSTracker: ignoring a reading without a position";
        return;
    }
    const QGeoCoordinate coordinate = info.coordinate();
    const GEOLocationData record(coordinate.latitude(), coordinate.longitude(), coordinate.altitude(),
                                 attributeOf(info, QGeoPositionInfo::GroundSpeed),
                                 attributeOf(info, QGeoPositionInfo::Direction));
    if (!record.isValid()) {
        qCWarning(lcMap) << "GPSTracker: ignoring a reading with a latitude or longitude out of range";
        return;
    }
    const QDateTime timestamp = info.timestamp();
    if (!timestamp.isValid()) {
        qCDebug(lcMap) << "GPSTracker: ignoring a reading without a time";
        return;
    }
    const QDateTime now = _Clock();
    // Positive for a reading from the past. With the clock at 12:00:00, one from 11:58:50 has an
    // age of 70000 and is dropped, while one from 12:00:30 has -30000 and passes.
    const qint64 age = timestamp.msecsTo(now);
    if (age > MAX_AGE_MS) {
        qCDebug(lcMap) << "GPSTracker: ignoring a stale reading of" << timestamp.toString(Qt::ISODateWithMs);
        return;
    }
    // A reading from the future would become the last one and make every
    // later true reading look older than it.
    if (age < -MAX_AGE_MS) {
        qCWarning(lcMap) << "GPSTracker: ignoring a reading ahead of the clock:"
                         << timestamp.toString(Qt::ISODateWithMs);
        return;
    }
    // Only strictly older readings are dropped; one with the same time as the last is handed on.
    if (_LastTimestamp.isValid() && timestamp < _LastTimestamp) {
        qCDebug(lcMap) << "GPSTracker: ignoring a reading older than the last one";
        return;
    }
    // Stored before the callback runs, since a restart from inside it clears this value and a
    // deletion removes it.
    _LastTimestamp = timestamp;
    if (!_Callback)
        return;
    // The callback may stop, restart or delete the tracker: nothing of it is
    // touched afterwards.
    Callback callback = _Callback;
    // Calls the local copy, because a restart from inside the callback assigns a new function to
    // the member while the old one is still running.
    dispatch(_Dispatching, [&] { callback(record); });
}

void GPSTracker::onSourceError(int error)
{
    switch (error) {
    case QGeoPositionInfoSource::AccessError:
    case QGeoPositionInfoSource::ClosedError:
        // Listening ends and the state is set before the report, so an error callback that
        // restarts the tracker does not have its new state overwritten.
        stopListening();
        _State = State::Muted;
        qCInfo(lcMap) << "GPSTracker: the position sensor was switched off or not allowed";
        reportError(KEY_TURN_ON);
        return;
    case QGeoPositionInfoSource::UnknownSourceError:
        stopListening();
        _State = State::NotSupported;
        qCWarning(lcMap) << "GPSTracker: the position sensor failed";
        reportError(KEY_NOT_SUPPORTED);
        return;
    case QGeoPositionInfoSource::UpdateTimeoutError:
        // The sensor has no fix for now; it goes on and may deliver later.
        qCDebug(lcMap) << "GPSTracker: no position within the interval";
        return;
    default:
        return;
    }
}

void GPSTracker::reportError(const char* key)
{
    if (!_ErrorCallback)
        return;
    const QString text = AppStringTableManager::Instance()->GetString(QString::fromLatin1(key));
    ErrorCallback errorCallback = _ErrorCallback;
    dispatch(_Dispatching, [&] { errorCallback(text); });
}

void GPSTracker::stopListening()
{
    // Disconnected before the stop, so nothing the source emits while stopping reaches the
    // tracker. Repeated calls do no harm, as the connections are then empty.
    QObject::disconnect(_UpdateConnection);
    QObject::disconnect(_ErrorConnection);
    _UpdateConnection = {};
    _ErrorConnection = {};
    if (_GeoLocation)
        _GeoLocation->stopUpdates();
}

void GPSTracker::releaseSource()
{
    if (!_GeoLocation)
        return;
    stopListening();
    QGeoPositionInfoSource* source = _GeoLocation.release();
    // A count above zero means a callback is running, perhaps from a signal of this very source.
    // If that callback calls startTracking(), deleting the source at once would return into a
    // destroyed object, so the event loop deletes it later.
    if (*_Dispatching > 0)
        source->deleteLater();
    else
        delete source;
}

} // namespace Vantel::Pagora::BL::Geo

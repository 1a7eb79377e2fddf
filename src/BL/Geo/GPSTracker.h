#pragma once

#include "Util/Data/GEOLocationData.h"

#include <QDateTime>
#include <QMetaObject>
#include <QString>
#include <functional>
#include <memory>

class QGeoPositionInfo;
class QGeoPositionInfoSource;
class QObject;

namespace Vantel::Pagora::BL::Geo {

// Follows the device's position sensor (Qt Positioning) and hands every usable
// reading to a callback as a GEOLocationData. A device without a sensor, a
// sensor the user or the system has switched off ("muted") and a sensor that
// fails are told to the error callback with a text of the app's string table:
//   no sensor / the sensor failed: GetString("Label_GPS_NotSupported")
//   muted (access refused, sensor closed): GetString("Label_GPS_TurnOn")
// Without an error callback nothing is reported.
//
// Safety: a reading whose latitude or longitude is NaN or out of range
// (GEOLocationData::isValid), whose time is unknown, more than MAX_AGE_MS
// older or newer than the clock or older than the last reading handed on is
// dropped, so the callback never gets a made-up position such as (0, 0), and
// a dropped reading never holds back the ones after it.
//
// Not a QObject and raises no events; the callback and the error callback run
// on the thread that started the tracker (the GUI thread), from its event loop.
class GPSTracker
{
public:
    using Callback = std::function<void(const Util::Data::GEOLocationData&)>;
    using ErrorCallback = std::function<void(const QString&)>;
    // Makes a new sensor object, or null when the device has none. The
    // tracker owns what it is given. The default asks Qt Positioning for the
    // platform's source (QGeoPositionInfoSource::createDefaultSource).
    using SourceFactory = std::function<QGeoPositionInfoSource*()>;
    // The time readings are judged against (UTC).
    using Clock = std::function<QDateTime()>;

    enum class State {
        Idle,         // no sensor held (construction)
        NotSupported, // no sensor, or the sensor failed; error reported
        Muted,        // muted sensor held, not listened to; error reported
        Tracking,     // sensor held and listened to
        Stopped,      // sensor held, no longer listened to
    };

    static constexpr const char* NOT_SUPPORTED_ERROR = "Geolocation is not supported!";
    static constexpr const char* KEY_NOT_SUPPORTED = "Label_GPS_NotSupported";
    static constexpr const char* KEY_TURN_ON = "Label_GPS_TurnOn";
    // A reading older than this against the clock is stale; one this far
    // ahead of the clock is not believed either.
    static constexpr qint64 MAX_AGE_MS = 60 * 1000;
    // The shortest update interval asked of the sensor; smaller or negative
    // requests are raised to it, so the sensor is never asked to spin.
    static constexpr int MIN_INTERVAL_MS = 100;

    // Qt Positioning has at least one position source plugin on this runtime.
    static bool isSupported();

    // Follows the platform's sensor. Throws Core::Error(NOT_SUPPORTED_ERROR)
    // when isSupported() is false.
    GPSTracker();
    // Follows the sensors that `factory` makes (tests: a QNmeaPositionInfoSource
    // over a file). A null factory counts as a device without a sensor.
    // A null clock is the system clock.
    explicit GPSTracker(SourceFactory factory, Clock clock = {});
    ~GPSTracker();

    GPSTracker(const GPSTracker&) = delete;
    GPSTracker& operator=(const GPSTracker&) = delete;

    // Stores the three values, makes a new sensor object in place of any
    // earlier one and, when it is usable, asks it for an update every
    // `interval` milliseconds (a request; the sensor may deliver at another
    // rate) and listens to it. See the class comment for the error texts.
    void startTracking(Callback callback, ErrorCallback errorCallback, int interval);
    // startTracking with the three values of the last start.
    void resumeTracking();
    // True when a sensor was listened to and no longer is; false otherwise
    // (before any start, after a muted or failed start, a second time). The
    // sensor object stays held until the next start.
    bool stopTracking();

    State state() const { return _State; }
    // The interval asked of the sensor by the last start (after the lower bound).
    int interval() const { return _Interval; }

protected:
    // The listener of the sensor's updates: makes the record and hands it to
    // the callback, unless the reading is unusable (see the class comment).
    void handleLocationRequest(const QGeoPositionInfo& info);

private:
    void reportError(const char* key);
    void onSourceError(int error);
    void stopListening();
    // Lets go of the held sensor; one that is calling us right now is deleted
    // from the event loop instead of under its own feet.
    void releaseSource();

    SourceFactory _Factory;
    Clock _Clock;
    std::unique_ptr<QGeoPositionInfoSource> _GeoLocation;
    Callback _Callback;
    ErrorCallback _ErrorCallback;
    int _Interval = 0;
    State _State = State::Idle;
    QDateTime _LastTimestamp;
    QMetaObject::Connection _UpdateConnection;
    QMetaObject::Connection _ErrorConnection;
    // How many callbacks are running; shared, so that it outlives a tracker
    // that a callback deletes.
    std::shared_ptr<int> _Dispatching = std::make_shared<int>(0);
};

} // namespace Vantel::Pagora::BL::Geo

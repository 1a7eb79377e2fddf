/*
 * Drives GPSTracker through its whole life with sensors, clock and callbacks that the test
 * controls, and checks the location values it hands on. Sensors::factory() gives the tracker a
 * planned sensor at a start or resume; the test then feeds that sensor through deliver() and
 * fail(), and Recorder keeps what comes out of the callbacks. A fixed clock makes the age of a
 * reading exact, and a recorded NMEA route replaces the fake sensor in one test. The error texts
 * come from the shared string table, so it has to be loaded before a test compares them.
 */
#include "BL/AppStringTableManager.h"
#include "BL/Geo/GPSTracker.h"
#include "Core/Error.h"
#include "Support/FakePositionSource.h"
#include "Support/Xml.h"
#include "Util/Data/GEOLocationData.h"

#include <QFile>
#include <QGeoCoordinate>
#include <QNmeaPositionInfoSource>
#include <QPointer>
#include <QtTest>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>

using Vantel::Pagora::BL::AppStringTableManager;
using Vantel::Pagora::BL::Geo::GPSTracker;
using Vantel::Pagora::Util::Data::GEOLocationData;
using Vantel::Tests::FakePositionSource;
using Vantel::Tests::xml;
using SourceError = QGeoPositionInfoSource::Error;
using State = GPSTracker::State;

// addColumn() and QFETCH carry values by meta-type, so a type used as a test column has to be
// known there.
Q_DECLARE_METATYPE(GPSTracker::State)
Q_DECLARE_METATYPE(GEOLocationData)

namespace {

// NaN marks a value that was not given. It is unequal even to itself, so comparisons with it need
// std::isnan().
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// loadStringTable() files these two texts under the labels the tracker looks up, so the recorded
// text tells which label was used.
const QString kNotSupported = QStringLiteral("Ortung nicht möglich");
const QString kTurnOn = QStringLiteral("Bitte die Ortung einschalten");

// The clock of the tests: the day and time of the readings in route.nmea.
const QDateTime kNow(QDate(2025, 5, 15), QTime(10, 0, 2), Qt::UTC);

// Altitude, speed and heading stay unset. An invalid QDateTime gives a reading without a time, as
// two rows of badReadings_data() need.
QGeoPositionInfo reading(double latitude, double longitude, const QDateTime& time)
{
    // The setters keep any number, out-of-range ones too, as a sensor may.
    QGeoCoordinate coordinate;
    coordinate.setLatitude(latitude);
    coordinate.setLongitude(longitude);
    return QGeoPositionInfo(coordinate, time);
}

void flushDeletes()
{
    // deleteLater() only posts an event that waits for the event loop. Most tests here never enter
    // one, so the pending deletions are carried out by hand, for objects of every kind since no
    // receiver is named.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// What the tracker hands on.
struct Recorder
{
    QList<GEOLocationData> readings;
    QStringList errors;

    // Both callbacks hold a pointer to this recorder, so it must outlive the tracker. The tests
    // declare the recorder first, which makes it the last of the two to be destroyed.
    GPSTracker::Callback callback()
    {
        return [this](const GEOLocationData& data) { readings << data; };
    }
    GPSTracker::ErrorCallback errorCallback()
    {
        return [this](const QString& text) { errors << text; };
    }
    // The readings in badReadings() differ in latitude, so this list alone shows which ones got
    // through and in what order.
    QList<double> latitudes() const
    {
        QList<double> result;
        for (const GEOLocationData& data : readings)
            result << data.latitude;
        return result;
    }
};

// The sensors a tracker gets, one per start: as planned, then working ones.
struct Sensors
{
    // The defaults describe a working sensor. `preset` is the error present before the start,
    // `onStart` the one raised by starting; with `exists` false the factory returns null.
    struct Plan
    {
        bool exists = true;
        SourceError preset = QGeoPositionInfoSource::NoError;
        SourceError onStart = QGeoPositionInfoSource::NoError;
    };
    QList<Plan> plan;
    // The tracker disposes of the sensors, not this list. A QPointer turns null when its sensor is
    // deleted, so the list's length still counts the sensors made while alive() counts those left.
    QList<QPointer<FakePositionSource>> made;

    GPSTracker::SourceFactory factory()
    {
        // Takes one plan per call and falls back to a working sensor once the plans are used up.
        // With the plans { no sensor, AccessError } the first start gets null, the second a
        // refused sensor and the third a working one. The lambda points to this object, which must
        // therefore outlive the tracker.
        return [this]() -> QGeoPositionInfoSource* {
            const Plan next = plan.isEmpty() ? Plan {} : plan.takeFirst();
            if (!next.exists)
                return nullptr;
            auto* source = new FakePositionSource(next.preset, next.onStart);
            made << source;
            return source;
        };
    }
    // Null if no sensor was made or the newest has been deleted. A planned null is not recorded,
    // so after such a start this still returns the sensor made before it, if there was one.
    FakePositionSource* last() const { return made.isEmpty() ? nullptr : made.last().data(); }
    int alive() const
    {
        return int(std::count_if(made.begin(), made.end(), [](const auto& p) { return !p.isNull(); }));
    }
};

} // namespace

// Qt Test runs each private slot as a test, once per row of the `_data` slot with the same name.
// The string table is a singleton shared by all of them, so a test that changes it has to restore
// it.
class TestGps : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { loadStringTable(); }

    // Runs after every data row, so that a sensor still waiting for deletion does not live on into
    // the next one.
    void cleanup() { flushDeletes(); }

    // The limits belong to the valid range: 90 and 180 pass, while 90.5 and -180.000001 fail. The
    // origin passes as well, so zero must not be taken for a missing value.
    void locationValidity_data()
    {
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<bool>("valid");
        QTest::newRow("nothing given") << NaN << NaN << false;
        QTest::newRow("origin") << 0.0 << 0.0 << true;
        QTest::newRow("north-east corner") << 90.0 << 180.0 << true;
        QTest::newRow("south-west corner") << -90.0 << -180.0 << true;
        QTest::newRow("town") << 51.5413 << 9.9158 << true;
        QTest::newRow("latitude 90.5") << 90.5 << 0.0 << false;
        QTest::newRow("latitude -90.5") << -90.5 << 0.0 << false;
        QTest::newRow("longitude 180.5") << 0.0 << 180.5 << false;
        QTest::newRow("longitude just below -180") << 0.0 << -180.000001 << false;
        QTest::newRow("latitude NaN") << NaN << 9.9 << false;
        QTest::newRow("longitude NaN") << 51.5 << NaN << false;
        QTest::newRow("latitude infinite") << Inf << 9.9 << false;
        QTest::newRow("longitude minus infinite") << 51.5 << -Inf << false;
    }
    void locationValidity()
    {
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(bool, valid);
        QCOMPARE(GEOLocationData(latitude, longitude).isValid(), valid);
        // The other three values play no part.
        QCOMPARE(GEOLocationData(latitude, longitude, Inf, -1, NaN).isValid(), valid);
    }

    void locationText_data()
    {
        QTest::addColumn<GEOLocationData>("data");
        QTest::addColumn<QString>("text");
        QTest::newRow("latitude and longitude alone")
            << GEOLocationData(1, 2)
            << QStringLiteral("Latitude = 1, Longitude = 2, Altitude = NaN, Speed = NaN, Heading = NaN");
        QTest::newRow("nothing given")
            << GEOLocationData()
            << QStringLiteral("Latitude = NaN, Longitude = NaN, Altitude = NaN, Speed = NaN, Heading = NaN");
        // The values are given as latitude, longitude, altitude, speed, heading. Numbers print
        // without padding: 150 stays "150" and 5.25 stays "5.25".
        QTest::newRow("all five")
            << GEOLocationData(51.5413, -9.9158, 150, 5.25, 0.1)
            << QStringLiteral("Latitude = 51.5413, Longitude = -9.9158, Altitude = 150, Speed = 5.25, Heading = 0.1");
        // The altitude given as 0 prints as 0, while speed and heading, left out, print as NaN.
        QTest::newRow("infinite")
            << GEOLocationData(Inf, -Inf, 0)
            << QStringLiteral("Latitude = Infinity, Longitude = -Infinity, Altitude = 0, Speed = NaN, Heading = NaN");
    }
    void locationText()
    {
        QFETCH(GEOLocationData, data);
        QFETCH(QString, text);
        QCOMPARE(data.toString(), text);
    }

    // The branch taken depends on the position plugins of the machine. With support, a new tracker
    // is Idle and has nothing to stop; without it, the constructor itself throws.
    void platformTracker()
    {
        // The platform's sensor is not started here: that needs a device.
        if (GPSTracker::isSupported()) {
            GPSTracker tracker;
            QCOMPARE(tracker.state(), State::Idle);
            QVERIFY(!tracker.stopTracking());
        } else {
            try {
                GPSTracker tracker;
                QFAIL("a tracker was made without a position plugin");
            } catch (const Vantel::Core::Error& error) {
                QCOMPARE(error.message(), QStringLiteral("Geolocation is not supported!"));
            }
        }
    }

    // The first three columns make the sensor's plan; `later` is raised once startTracking() has
    // returned. AccessError and ClosedError lead to Muted at whichever moment they come.
    // UnknownSourceError leads to NotSupported from the start on, but is ignored before it. A
    // timeout changes nothing.
    void start_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<SourceError>("preset");
        QTest::addColumn<SourceError>("onStart");
        QTest::addColumn<SourceError>("later");
        QTest::addColumn<bool>("withErrorCallback");
        QTest::addColumn<State>("state");
        QTest::addColumn<QStringList>("errors");
        QTest::addColumn<bool>("updating");

        const SourceError none = QGeoPositionInfoSource::NoError;
        const SourceError access = QGeoPositionInfoSource::AccessError;
        const SourceError closed = QGeoPositionInfoSource::ClosedError;
        const SourceError unknown = QGeoPositionInfoSource::UnknownSourceError;
        const SourceError timeout = QGeoPositionInfoSource::UpdateTimeoutError;
        const State unsupported = State::NotSupported;
        const State muted = State::Muted;
        const State tracking = State::Tracking;
        const QStringList no;
        const QStringList notSupported { kNotSupported };
        const QStringList turnOn { kTurnOn };

        QTest::newRow("no sensor") << false << none << none << none << true << unsupported << notSupported << false;
        // Without an error callback the state still changes in the same way; just the text has
        // nowhere to go.
        QTest::newRow("no sensor, no error callback")
            << false << none << none << none << false << unsupported << no << false;
        QTest::newRow("refused from the outset") << true << access << none << none << true << muted << turnOn << false;
        QTest::newRow("closed from the outset") << true << closed << none << none << true << muted << turnOn << false;
        QTest::newRow("muted, no error callback") << true << access << none << none << false << muted << no << false;
        // Qt's NMEA source says UnknownSourceError until it is started.
        QTest::newRow("unknown error before the start")
            << true << unknown << none << none << true << tracking << no << true;
        QTest::newRow("refused when started") << true << none << access << none << true << muted << turnOn << false;
        QTest::newRow("closed when started") << true << none << closed << none << true << muted << turnOn << false;
        QTest::newRow("fails when started")
            << true << none << unknown << none << true << unsupported << notSupported << false;
        QTest::newRow("refused later") << true << none << none << access << true << muted << turnOn << false;
        QTest::newRow("closed later") << true << none << none << closed << true << muted << turnOn << false;
        QTest::newRow("fails later") << true << none << none << unknown << true << unsupported << notSupported << false;
        // A timeout means that no position was found in time, not that the sensor failed, so
        // tracking goes on and no text is reported.
        QTest::newRow("no fix yet") << true << none << none << timeout << true << tracking << no << true;
        QTest::newRow("working") << true << none << none << none << true << tracking << no << true;
    }
    void start()
    {
        QFETCH(bool, exists);
        QFETCH(SourceError, preset);
        QFETCH(SourceError, onStart);
        QFETCH(SourceError, later);
        QFETCH(bool, withErrorCallback);
        QFETCH(State, state);
        QFETCH(QStringList, errors);
        QFETCH(bool, updating);

        Sensors sensors;
        sensors.plan = { { exists, preset, onStart } };
        Recorder recorder;
        GPSTracker tracker(sensors.factory(), [] { return kNow; });
        // The nullptr becomes an empty std::function, which the tracker must check before it calls
        // it.
        const GPSTracker::ErrorCallback errorCallback = withErrorCallback ? recorder.errorCallback() : nullptr;
        tracker.startTracking(recorder.callback(), errorCallback, 3000);
        FakePositionSource* source = sensors.last();
        // `source` is null in the rows without a sensor, so a row that sets `later` must also have
        // `exists` true.
        if (later != QGeoPositionInfoSource::NoError)
            source->fail(later);

        QCOMPARE(tracker.state(), state);
        QCOMPARE(recorder.errors, errors);
        QCOMPARE(bool(source), exists);
        if (!source)
            return;
        // A muted sensor stays held and is not asked for updates.
        QCOMPARE(source->starts(), preset == QGeoPositionInfoSource::AccessError
                         || preset == QGeoPositionInfoSource::ClosedError ? 0 : 1);
        QCOMPARE(source->updating(), updating);
        // Every sensor made delivers the same good reading. It has to arrive while Tracking and be
        // ignored in Muted and NotSupported.
        source->deliver(reading(51.5413, 9.9158, kNow));
        QCOMPARE(recorder.readings.size(), state == State::Tracking ? 1 : 0);
        // stopTracking() answers true only if it really ended tracking; for a muted or failed
        // tracker it answers false.
        QCOMPARE(tracker.stopTracking(), state == State::Tracking);
        QVERIFY(!source->updating());
        // Stopping must not report an error a second time.
        QCOMPARE(recorder.errors, errors);
    }

    void errorTextWithoutStringTable()
    {
        // With the table emptied, a lookup gives the label itself in square brackets, which is
        // what the expected texts hold.
        AppStringTableManager::Instance()->CleanUp();
        Sensors sensors;
        // One tracker meets both failures: the start finds no sensor, and the resume finds one
        // that refuses access.
        sensors.plan = { { false }, { true, QGeoPositionInfoSource::AccessError } };
        Recorder recorder;
        GPSTracker tracker(sensors.factory(), [] { return kNow; });
        tracker.startTracking(recorder.callback(), recorder.errorCallback(), 3000);
        tracker.resumeTracking();
        // The table is reloaded before the comparison because a failing QCOMPARE leaves the
        // function at once, and later tests would then run without their texts.
        loadStringTable();
        QCOMPARE(recorder.errors,
                 QStringList({ QStringLiteral("[Label_GPS_NotSupported]"), QStringLiteral("[Label_GPS_TurnOn]") }));
    }

    void stopAndResume()
    {
        Sensors sensors;
        Recorder recorder;
        GPSTracker tracker(sensors.factory(), [] { return kNow; });
        // Stopping before the first start answers false and leaves the state at Idle rather than
        // Stopped.
        QVERIFY(!tracker.stopTracking());
        QCOMPARE(tracker.state(), State::Idle);

        tracker.startTracking(recorder.callback(), recorder.errorCallback(), 1500);
        // A QPointer is needed here, since resuming deletes this sensor and a plain pointer would
        // be left dangling.
        QPointer<FakePositionSource> first = sensors.last();
        QVERIFY(first->updating());
        QVERIFY(tracker.stopTracking());
        QCOMPARE(tracker.state(), State::Stopped);
        QVERIFY(!first->updating());
        QVERIFY(!tracker.stopTracking());
        // The stopped sensor stays held but is no longer listened to.
        QVERIFY(first);
        first->deliver(reading(51.5413, 9.9158, kNow));
        QVERIFY(recorder.readings.isEmpty());

        // Resuming makes a new sensor with the values of the last start.
        tracker.resumeTracking();
        QCOMPARE(sensors.made.size(), 2);
        // No flushDeletes() comes before this check, so the old sensor must be gone by the time
        // resumeTracking() returns.
        QVERIFY(first.isNull());
        QCOMPARE(tracker.state(), State::Tracking);
        QCOMPARE(sensors.last()->updateInterval(), 1500);
        sensors.last()->deliver(reading(51.5413, 9.9158, kNow));
        QCOMPARE(recorder.latitudes(), QList<double>({ 51.5413 }));
        QVERIFY(tracker.stopTracking());
        QVERIFY(recorder.errors.isEmpty());
    }

    // The same route is played against two clocks. Two minutes later its readings are about 120 s
    // old, past the 60 s limit, so none is handed on although the sensor delivers them all.
    void nmeaRoute_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("fresh");
        QTest::newRow("the time of the route") << kNow << true;
        QTest::newRow("two minutes later") << kNow.addSecs(120) << false;
    }
    void nmeaRoute()
    {
        QFETCH(QDateTime, now);
        QFETCH(bool, fresh);

        // Three readings half a second apart, RMC with GGA for the altitude;
        // Qt drops the line with a latitude of 95 degrees itself.
        int delivered = 0;
        auto factory = [&]() -> QGeoPositionInfoSource* {
            // Simulation mode replays the file at the pace of its time stamps, so the route takes
            // about a second and needs a running event loop.
            auto* source = new QNmeaPositionInfoSource(QNmeaPositionInfoSource::SimulationMode);
            // As a child of the sensor, the file is deleted together with it.
            auto* file = new QFile(QStringLiteral(VANTEL_GPS_ROUTE), source);
            if (!file->open(QIODevice::ReadOnly))
                qFatal("cannot open the route");
            source->setDevice(file);
            // Counts at the sensor, before the tracker filters. This lets the test wait for the
            // end of the route even when the tracker drops every reading.
            connect(source, &QGeoPositionInfoSource::positionUpdated, this, [&delivered] { ++delivered; });
            return source;
        };
        Recorder recorder;
        GPSTracker tracker(factory, [now] { return now; });
        // Below the lower bound: the sensor delivers every reading.
        tracker.startTracking(recorder.callback(), recorder.errorCallback(), 0);
        QCOMPARE(tracker.state(), State::Tracking);
        QTRY_COMPARE_WITH_TIMEOUT(delivered, 3, 10000);

        QCOMPARE(tracker.state(), State::Tracking);
        QVERIFY(recorder.errors.isEmpty());
        if (!fresh) {
            QVERIFY(recorder.readings.isEmpty());
            return;
        }
        struct Expected
        {
            double latitude, longitude, altitude, speed, heading;
        };
        // NMEA gives speed in knots, which the sensor turns into metres per second: 10 knots
        // become 5.14444. The third reading has no altitude, hence the NaN.
        const QList<Expected> expected {
            { 51.5413, 9.9158, 150, 10 * 0.514444, 90 },
            { 51.5414, 9.9168, 151, 12 * 0.514444, 45 },
            { 51.5415, 9.9172, NaN, 8 * 0.514444, 0 },
        };
        QCOMPARE(recorder.readings.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i) {
            const GEOLocationData& got = recorder.readings[i];
            const Expected& want = expected[i];
            // NMEA writes positions in degrees and minutes, and converting them leaves rounding
            // errors. The tolerance of 1e-7 degrees is about a centimetre.
            QVERIFY2(std::abs(got.latitude - want.latitude) < 1e-7 && std::abs(got.longitude - want.longitude) < 1e-7,
                     qPrintable(got.toString()));
            // A missing altitude has to be tested with isnan(), as NaN == NaN is false.
            QVERIFY2(std::isnan(want.altitude) ? std::isnan(got.altitude) : got.altitude == want.altitude,
                     qPrintable(got.toString()));
            QVERIFY2(std::abs(got.speed - want.speed) < 1e-3 && got.heading == want.heading,
                     qPrintable(got.toString()));
        }
        QVERIFY(tracker.stopTracking());
    }

    void badReadings_data()
    {
        QTest::addColumn<QGeoPositionInfo>("bad");
        QTest::addColumn<bool>("first");
        QTest::addColumn<bool>("dropped");

        // The good readings of every row are 10 s and 8 s old.
        const QDateTime t = kNow.addSecs(-9);
        // At 9 s old, `t` lies between the two good readings, so neither age nor order can be the
        // reason for a drop and the position alone decides.
        QTest::newRow("latitude NaN") << reading(NaN, 9.9, t) << false << true;
        QTest::newRow("longitude NaN") << reading(50.0, NaN, t) << false << true;
        QTest::newRow("latitude 90.5") << reading(90.5, 9.9, t) << false << true;
        QTest::newRow("latitude -91") << reading(-91.0, 9.9, t) << false << true;
        QTest::newRow("longitude 180.5") << reading(50.0, 180.5, t) << false << true;
        QTest::newRow("latitude infinite") << reading(Inf, 9.9, t) << false << true;
        QTest::newRow("longitude minus infinite") << reading(50.0, -Inf, t) << false << true;
        QTest::newRow("no time") << reading(50.0, 9.9, QDateTime()) << false << true;
        QTest::newRow("no time, first") << reading(50.0, 9.9, QDateTime()) << true << true;
        // One millisecond past the limit; exactly 60 s is still accepted below. The stale rows
        // come first, because after a good reading they would be dropped for being older than the
        // last one, whatever the age limit.
        QTest::newRow("stale") << reading(50.0, 9.9, kNow.addMSecs(-60001)) << true << true;
        QTest::newRow("an hour old") << reading(50.0, 9.9, kNow.addSecs(-3600)) << true << true;
        // The last reading accepted is 10 s old, so one of 11 s goes back in time and is dropped.
        // An equal time is accepted, as the row "same time as the last" shows.
        QTest::newRow("older than the last") << reading(50.0, 9.9, kNow.addSecs(-11)) << false << true;
        // A clock far ahead must not hold back the true readings after it.
        QTest::newRow("from the future") << reading(50.0, 9.9, kNow.addSecs(600)) << false << true;
        // With no earlier reading to compare with, only the tracker's clock can show that this
        // time is wrong.
        QTest::newRow("from the future, first") << reading(50.0, 9.9, kNow.addYears(1)) << true << true;

        // What is not bad.
        QTest::newRow("a minute old") << reading(50.0, 9.9, kNow.addSecs(-60)) << true << false;
        QTest::newRow("origin") << reading(0.0, 0.0, t) << false << false;
        QTest::newRow("same time as the last") << reading(50.0, 9.9, kNow.addSecs(-10)) << false << false;
        QTest::newRow("corner") << reading(-90.0, 180.0, t) << false << false;
    }
    void badReadings()
    {
        QFETCH(QGeoPositionInfo, bad);
        QFETCH(bool, first);
        QFETCH(bool, dropped);

        Sensors sensors;
        Recorder recorder;
        GPSTracker tracker(sensors.factory(), [] { return kNow; });
        tracker.startTracking(recorder.callback(), recorder.errorCallback(), 3000);
        FakePositionSource* source = sensors.last();
        const QGeoPositionInfo before = reading(51.5413, 9.9158, kNow.addSecs(-10));
        const QGeoPositionInfo after = reading(51.5420, 9.9170, kNow.addSecs(-8));
        QList<double> expected { 51.5413, 51.5420 };
        if (first) {
            source->deliver(bad);
            source->deliver(before);
        } else {
            source->deliver(before);
            source->deliver(bad);
        }
        // This reading must get through in every row, which shows that a dropped one did not move
        // the time that later readings are measured against.
        source->deliver(after);
        // An accepted reading is expected at the place where it was delivered. "a minute old"
        // gives { 50.0, 51.5413, 51.5420 }, "corner" gives { 51.5413, -90.0, 51.5420 }.
        if (!dropped)
            expected.insert(first ? 0 : 1, bad.coordinate().latitude());

        QCOMPARE(recorder.latitudes(), expected);
        // A bad reading is dropped silently: it neither ends tracking nor counts as an error.
        QCOMPARE(tracker.state(), State::Tracking);
        QVERIFY(recorder.errors.isEmpty());
    }

    // Values below 100 ms are raised to 100, so 99, 0 and INT_MIN all give 100. Larger ones pass
    // unchanged up to INT_MAX.
    void interval_data()
    {
        QTest::addColumn<int>("requested");
        QTest::addColumn<int>("asked");
        QTest::newRow("map control") << 3000 << 3000;
        QTest::newRow("a second") << 1000 << 1000;
        QTest::newRow("the lower bound") << 100 << 100;
        QTest::newRow("below the bound") << 99 << 100;
        QTest::newRow("zero") << 0 << 100;
        QTest::newRow("negative") << -1 << 100;
        QTest::newRow("most negative") << INT_MIN << 100;
        QTest::newRow("largest") << INT_MAX << INT_MAX;
    }
    void interval()
    {
        QFETCH(int, requested);
        QFETCH(int, asked);
        Sensors sensors;
        GPSTracker tracker(sensors.factory(), [] { return kNow; });
        // Both callbacks are empty, which the tracker has to accept.
        tracker.startTracking({}, {}, requested);
        QCOMPARE(tracker.interval(), asked);
        QCOMPARE(sensors.last()->updateInterval(), asked);
        // The new sensor must get the same bounded interval as the first one.
        tracker.resumeTracking();
        QCOMPARE(sensors.last()->updateInterval(), asked);
    }

    // The callback or the error callback stops, restarts or deletes the
    // tracker from inside the sensor's own call; AddressSanitizer watches.
    void callbackChangesTracker_data()
    {
        QTest::addColumn<int>("trigger");
        QTest::addColumn<int>("action");
        QTest::addColumn<State>("state");
        QTest::addColumn<bool>("stopAnswer");
        QTest::addColumn<int>("alive");

        // Indexed by the values of Trigger, as is stoppedState below; the order has to match the
        // enum.
        const char* triggers[] = {
            "reading", "failure later", "refused when started", "muted from the outset", "no sensor",
        };
        const char* actions[] = { "stops", "restarts", "deletes" };
        // State after the trigger when the callback only stops.
        const State stoppedState[] = { State::Stopped, State::Muted, State::Muted, State::Muted, State::NotSupported };
        for (int trigger = 0; trigger < 5; ++trigger) {
            for (int action = 0; action < 3; ++action) {
                // A restart ends in Tracking whatever came before, because the single plan is used
                // up and the next sensor works. In the rows that delete the tracker this state is
                // not compared.
                const State state = action == Restart ? State::Tracking : stoppedState[trigger];
                // The sensor held at the end; none once the tracker is gone.
                const int alive = action == Delete ? 0 : trigger == NoSensor && action == Stop ? 0 : 1;
                // Only a stop from inside the reading callback meets a tracker that is still
                // Tracking, so only there is the answer true. In the failure rows the state has
                // already changed when the error callback runs.
                QTest::addRow("%s %s", triggers[trigger], actions[action])
                    << trigger << action << state << (trigger == Reading && action == Stop) << alive;
            }
        }
    }
    void callbackChangesTracker()
    {
        QFETCH(int, trigger);
        QFETCH(int, action);
        QFETCH(State, state);
        QFETCH(bool, stopAnswer);
        QFETCH(int, alive);

        Sensors sensors;
        switch (trigger) {
        case FailureLater:
        case Reading:
            break;
        case RefusedOnStart:
            sensors.plan = { { true, QGeoPositionInfoSource::NoError, QGeoPositionInfoSource::AccessError } };
            break;
        case MutedFromOutset:
            sensors.plan = { { true, QGeoPositionInfoSource::ClosedError } };
            break;
        case NoSensor:
            sensors.plan = { { false } };
            break;
        }
        auto tracker = std::make_unique<GPSTracker>(sensors.factory(), [] { return kNow; });
        int calls = 0;
        // Stays empty unless the action is Stop; the comparison below treats empty as false.
        std::optional<bool> answer;
        auto act = [&] {
            // Acts on the first call only. Otherwise the reading delivered at the end of the test
            // would restart the tracker once more.
            if (++calls > 1)
                return;
            switch (action) {
            case Stop:
                answer = tracker->stopTracking();
                break;
            case Restart:
                tracker->resumeTracking();
                break;
            case Delete:
                // The tracker is destroyed while its own callback is still running, for three of
                // the triggers even inside startTracking(). Nothing on the way back out may touch
                // its members.
                tracker.reset();
                break;
            }
        };
        int readings = 0;
        tracker->startTracking([&](const GEOLocationData&) {
            ++readings;
            act();
        }, [&](const QString&) { act(); }, 3000);
        // The other three triggers need no push: they have already fired within startTracking().
        if (trigger == Reading)
            sensors.last()->deliver(reading(51.5413, 9.9158, kNow));
        else if (trigger == FailureLater)
            sensors.last()->fail(QGeoPositionInfoSource::ClosedError);

        QCOMPARE(calls, 1);
        QCOMPARE(answer.value_or(false), stopAnswer);
        QCOMPARE(bool(tracker), action != Delete);
        if (tracker)
            QCOMPARE(tracker->state(), state);
        // A sensor that was dropped during its own signal may still be waiting for deletion, so
        // the count is taken after the flush.
        flushDeletes();
        QCOMPARE(sensors.alive(), alive);
        if (tracker && state == State::Tracking) {
            // The restarted tracker follows its new sensor with the same callback.
            QVERIFY(sensors.last()->updating());
            sensors.last()->deliver(reading(51.5414, 9.9160, kNow));
            // With the Reading trigger the first delivery counts too, which makes 2. After a
            // failure this is the first reading to arrive.
            QCOMPARE(readings, trigger == Reading ? 2 : 1);
        } else if (tracker && sensors.last()) {
            QVERIFY(!sensors.last()->updating());
        }
    }

private:
    // Also puts the table back after errorTextWithoutStringTable() has emptied it.
    static void loadStringTable()
    {
        AppStringTableManager::Instance()->LoadStringTableFromXML(
            xml(QStringLiteral("<StringTableResponse>"
                               "<String key=\"Label_GPS_NotSupported\" value=\"%1\"/>"
                               "<String key=\"Label_GPS_TurnOn\" value=\"%2\"/>"
                               "</StringTableResponse>")
                    .arg(kNotSupported, kTurnOn)));
    }

    // Passed through int columns and used as indexes in callbackChangesTracker_data(), whose loops
    // run to 5 and 3. A new value needs a name there, a higher loop limit and, for a trigger, a
    // stopped state.
    enum Trigger { Reading, FailureLater, RefusedOnStart, MutedFromOutset, NoSensor };
    enum Action { Stop, Restart, Delete };
};

// Creates a QCoreApplication without a GUI, enough for the event loop that the NMEA route and the
// deferred deletions depend on.
QTEST_GUILESS_MAIN(TestGps)
#include "tst_Gps.moc"

#pragma once

// A position sensor driven by hand, for the position tracker's tests.

#include <QGeoPositionInfo>
#include <QGeoPositionInfoSource>

namespace Vantel::Tests {

// error() answers `presetError` from the outset (a muted or broken sensor);
// startUpdates() fails with `startError` when one is set (the sensor refuses
// or fails once asked), and otherwise starts updating. deliver() and fail()
// play the sensor's updates and failures; fail() keeps the error for error().
// Like a real sensor it goes on with its own state after each signal, so a
// listener that deletes it from inside the signal shows under AddressSanitizer.
class FakePositionSource final : public QGeoPositionInfoSource
{
    Q_OBJECT
public:
    explicit FakePositionSource(Error presetError = NoError, Error startError = NoError, QObject* parent = nullptr)
        : QGeoPositionInfoSource(parent), _Error(presetError), _StartError(startError)
    {
    }

    bool updating() const { return _Updating; }
    int starts() const { return _Starts; }
    int delivered() const { return _Delivered; }
    int failures() const { return _Failures; }

    void deliver(const QGeoPositionInfo& info)
    {
        Q_EMIT positionUpdated(info);
        _Last = info;
        ++_Delivered;
    }
    void fail(Error error)
    {
        _Error = error;
        Q_EMIT errorOccurred(error);
        ++_Failures;
    }

    QGeoPositionInfo lastKnownPosition(bool = false) const override { return _Last; }
    PositioningMethods supportedPositioningMethods() const override { return SatellitePositioningMethods; }
    int minimumUpdateInterval() const override { return 1; }
    Error error() const override { return _Error; }

public Q_SLOTS:
    void startUpdates() override
    {
        ++_Starts;
        if (_StartError != NoError) {
            fail(_StartError);
            return;
        }
        _Error = NoError;
        _Updating = true;
    }
    void stopUpdates() override { _Updating = false; }
    void requestUpdate(int = 0) override { }

private:
    Error _Error;
    Error _StartError;
    bool _Updating = false;
    int _Starts = 0;
    int _Delivered = 0;
    int _Failures = 0;
    QGeoPositionInfo _Last;
};

} // namespace Vantel::Tests

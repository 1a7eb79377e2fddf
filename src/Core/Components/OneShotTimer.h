#pragma once

#include <QObject>

namespace Vantel::Core::Components {

// A one-shot timer on the frame clock and the "now" clock: it fires on the
// first frame after its delay has passed (Time::Deferred::callInXSeconds),
// so tests step it with a ManualClock and a ManualFrameClock. Stopping it, or
// destroying it, drops the pending call.
class OneShotTimer final : public QObject
{
    Q_OBJECT
public:
    explicit OneShotTimer(double delayMs, QObject* parent = nullptr);

    double delay() const { return _DelayMs; }
    bool isRunning() const { return _Running; }

    // (Re)starts the timer; a pending firing is dropped.
    void start();
    void stop();

Q_SIGNALS:
    void timeout();

private:
    double _DelayMs;
    bool _Running = false;
    quint64 _Generation = 0;
};

} // namespace Vantel::Core::Components

#pragma once

#include <QObject>

namespace Vantel::Pagora::Viewer::Base {

// A repeating timer on the frame clock and the "now" clock: it fires on the
// first frame after each interval has passed (Time::Deferred), so tests step
// it with a ManualClock and a ManualFrameClock. Like the platform's timer,
// changing the interval of a running timer starts the count again from now.
//
// The interval is kept within [MIN_INTERVAL, MAX_INTERVAL] milliseconds; a
// value that is not a finite number counts as MIN_INTERVAL. So the timer
// never fires on every frame, whatever it is given.
class RepeatingTimer final : public QObject
{
    Q_OBJECT
public:
    static constexpr double MIN_INTERVAL = 1000;
    // The longest delay a platform timer takes (2^31 - 1 ms, about 24.8 days).
    static constexpr double MAX_INTERVAL = 2147483647.0;

    explicit RepeatingTimer(double intervalMs, QObject* parent = nullptr);

    double interval() const { return _IntervalMs; }
    void setInterval(double intervalMs);
    bool isRunning() const { return _Running; }
    // Milliseconds since the epoch at which the next tick is due; 0 when stopped.
    qint64 dueTime() const { return _Running ? _DueMs : 0; }

    // (Re)starts the count from now.
    void start();
    void stop();

    static double bounded(double intervalMs);

Q_SIGNALS:
    void timer();

private:
    void schedule();

    double _IntervalMs;
    bool _Running = false;
    qint64 _DueMs = 0;
    quint64 _Generation = 0;
};

} // namespace Vantel::Pagora::Viewer::Base

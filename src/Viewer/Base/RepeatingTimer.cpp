#include "RepeatingTimer.h"

#include "Core/EventGuard.h"
#include "Core/Time/Clock.h"
#include "Core/Time/Deferred.h"

#include <algorithm>
#include <cmath>

namespace Vantel::Pagora::Viewer::Base {

RepeatingTimer::RepeatingTimer(double intervalMs, QObject* parent)
    : QObject(parent)
    , _IntervalMs(bounded(intervalMs))
{
}

double RepeatingTimer::bounded(double intervalMs)
{
    if (!std::isfinite(intervalMs))
        return std::isinf(intervalMs) && intervalMs > 0 ? MAX_INTERVAL : MIN_INTERVAL;
    return std::clamp(intervalMs, MIN_INTERVAL, MAX_INTERVAL);
}

void RepeatingTimer::setInterval(double intervalMs)
{
    const double value = bounded(intervalMs);
    if (value == _IntervalMs)
        return;
    _IntervalMs = value;
    if (_Running)
        start();
}

void RepeatingTimer::start()
{
    _Running = true;
    schedule();
}

void RepeatingTimer::stop()
{
    _Running = false;
    ++_Generation;
}

void RepeatingTimer::schedule()
{
    const quint64 generation = ++_Generation;
    _DueMs = Core::Time::Clock::nowMs() + qint64(_IntervalMs);
    // Deferred runs the call once the due time is passed; ask for one
    // millisecond before it so that the tick comes on the first frame at or
    // after the due time.
    Core::Time::Deferred::callAfterTimestamp(
        _DueMs - 1,
        [this, generation] {
            if (!_Running || generation != _Generation)
                return;
            // The next interval counts from this tick; a handler that
            // changes the interval starts the count again itself.
            schedule();
            Core::EventGuard::run("RepeatingTimer::timer", [this] { Q_EMIT timer(); });
        },
        this);
}

} // namespace Vantel::Pagora::Viewer::Base

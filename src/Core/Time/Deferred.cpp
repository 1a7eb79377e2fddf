/*
 * Builds longer delays from one-frame waits: a lambda queued on the frame clock checks again and
 * queues the next wait. A delay in seconds becomes a timestamp first, so it follows the installed
 * Clock rather than a timer.
 */
#include "Deferred.h"

#include "Clock.h"
#include "FrameClock.h"

#include <QPointer>
#include <cmath>
#include <limits>

namespace Vantel::Core::Time {

void Deferred::callInXFrames(int frames, std::function<void()> function, QObject* context)
{
    FrameClock& clock = FrameClock::instance();
    if (frames <= 1) {
        clock.callNextFrame(std::move(function), context);
        return;
    }
    // With frames at 3, the first frame queues 2, the second queues 1, and the third runs the
    // function.
    clock.callNextFrame([frames, function = std::move(function), guard = QPointer<QObject>(context),
                         hasContext = context != nullptr]() mutable {
        if (hasContext && guard.isNull())
            return;
        callInXFrames(frames - 1, std::move(function), guard.data());
    }, context);
}

void Deferred::callInXSeconds(double seconds, std::function<void()> function, QObject* context)
{
    // NaN counts as no delay; a huge delay is held at the end of time.
    double delay = std::isnan(seconds) ? 0.0 : seconds * 1000.0;
    const double due = double(Clock::nowMs()) + delay;
    const double limit = double(std::numeric_limits<qint64>::max() / 2);
    // Clamped before the cast, which is undefined for a double outside qint64; ceil turns 1000.2
    // into 1001, so rounding never shortens the delay.
    const qint64 dueMs = due >= limit ? qint64(limit) : (due <= -limit ? qint64(-limit) : qint64(std::ceil(due)));
    callAfterTimestamp(dueMs, std::move(function), context);
}

void Deferred::callAfterTimestamp(qint64 timeMs, std::function<void()> function, QObject* context)
{
    FrameClock& clock = FrameClock::instance();
    // Equality still waits: the time must be strictly past.
    if (timeMs >= Clock::nowMs()) {
        clock.callNextFrame([timeMs, function = std::move(function), guard = QPointer<QObject>(context),
                             hasContext = context != nullptr]() mutable {
            if (hasContext && guard.isNull())
                return;
            callAfterTimestamp(timeMs, std::move(function), guard.data());
        }, context);
        return;
    }
    clock.callNextFrame(std::move(function), context);
}

} // namespace Vantel::Core::Time

#include "FrameClock.h"

#include "Core/EventGuard.h"

#include <algorithm>
#include <memory>

namespace Vantel::Core::Time {

namespace {
FrameClock* g_installed = nullptr;
std::unique_ptr<FrameClock> g_default;
}

FrameClock::~FrameClock()
{
    if (g_installed == this)
        g_installed = nullptr;
}

FrameClock& FrameClock::instance()
{
    if (g_installed)
        return *g_installed;
    if (!g_default)
        g_default = std::make_unique<TimerFrameClock>();
    return *g_default;
}

void FrameClock::install(FrameClock* clock)
{
    g_installed = clock;
}

void FrameClock::callNextFrame(std::function<void()> function, QObject* context)
{
    if (!function)
        return;
    _Pending.push_back({std::move(function), QPointer<QObject>(context), context != nullptr});
    wake();
}

void FrameClock::tick()
{
    ++_FrameCount;
    std::vector<PendingCall> due;
    due.swap(_Pending);
    EventGuard::run("FrameClock::frame", [this] { Q_EMIT frame(); });
    for (auto& call : due) {
        if (call.hasContext && call.context.isNull())
            continue;
        EventGuard::run("FrameClock::callNextFrame", call.function);
    }
}

TimerFrameClock::TimerFrameClock(int intervalMs)
    : _IntervalMs(std::max(1, intervalMs))
{
    _Timer.setTimerType(Qt::PreciseTimer);
    _Timer.setInterval(_IntervalMs);
    connect(&_Timer, &QTimer::timeout, this, [this] {
        // A beat after waking may have come early; the frames go on a whole
        // interval apart from it.
        if (_Timer.interval() != _IntervalMs)
            _Timer.setInterval(_IntervalMs);
        _SinceBeat.start();
        tick();
        // Keep beating while anyone listens to frames or calls wait.
        if (pendingCount() == 0 && receivers(SIGNAL(frame())) == 0)
            _Timer.stop();
    });
}

void FrameClock::connectNotify(const QMetaMethod& signal)
{
    if (signal == QMetaMethod::fromSignal(&FrameClock::frame))
        wake();
}

void TimerFrameClock::wake()
{
    if (_Timer.isActive())
        return;
    // A clock that sleeps beats again on its grid, as a display refreshes:
    // the first frame comes as soon as a whole interval has passed since the
    // last one, at once when that is over (or there was none), not a whole
    // interval after waking. (At start-up the first page waited a frame for
    // nothing.)
    const qint64 since = _SinceBeat.isValid() ? _SinceBeat.elapsed() : qint64(_IntervalMs);
    _Timer.start(int(std::clamp<qint64>(_IntervalMs - since, 0, _IntervalMs)));
}

void ManualFrameClock::step(int frames)
{
    for (int i = 0; i < frames; ++i)
        tick();
}

} // namespace Vantel::Core::Time

/*
 * Answers from the installed clock, which must stay alive until install() replaces it, or from the
 * system clock while none is.
 */
#include "Clock.h"

namespace Vantel::Core::Time {

namespace {
const SystemClock g_systemClock;
const Clock* g_clock = nullptr;
}

const Clock& Clock::instance()
{
    return g_clock ? *g_clock : g_systemClock;
}

void Clock::install(const Clock* clock)
{
    g_clock = clock;
}

qint64 SystemClock::currentMSecsSinceEpoch() const
{
    return QDateTime::currentMSecsSinceEpoch();
}

} // namespace Vantel::Core::Time

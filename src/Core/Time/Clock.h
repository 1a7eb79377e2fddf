#pragma once

#include <QDateTime>
#include <QtGlobal>

namespace Vantel::Core::Time {

// The clock for "now". Everything that asks for the current time goes through
// Clock::now(), so that a test can install a ManualClock and step it.
class Clock
{
public:
    virtual ~Clock() = default;

    // Milliseconds since 1 January 1970 UTC.
    virtual qint64 currentMSecsSinceEpoch() const = 0;

    // The clock in force: the system clock unless a test installed another.
    static const Clock& instance();
    // Installs a clock (not owned); nullptr goes back to the system clock.
    static void install(const Clock* clock);

    static qint64 nowMs() { return instance().currentMSecsSinceEpoch(); }
    static QDateTime now() { return QDateTime::fromMSecsSinceEpoch(nowMs()); }
};

class SystemClock final : public Clock
{
public:
    qint64 currentMSecsSinceEpoch() const override;
};

// A clock that only moves when told to.
class ManualClock final : public Clock
{
public:
    explicit ManualClock(qint64 startMs = 0) : _NowMs(startMs) {}

    qint64 currentMSecsSinceEpoch() const override { return _NowMs; }
    void setNow(qint64 ms) { _NowMs = ms; }
    void setNow(const QDateTime& time) { _NowMs = time.toMSecsSinceEpoch(); }
    void advance(qint64 ms) { _NowMs += ms; }

private:
    qint64 _NowMs;
};

// Installs a clock for the life of a scope (tests).
class ScopedClock
{
public:
    explicit ScopedClock(const Clock& clock) { Clock::install(&clock); }
    ~ScopedClock() { Clock::install(nullptr); }
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;
};

} // namespace Vantel::Core::Time

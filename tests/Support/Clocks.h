#pragma once

#include "Core/Time/Clock.h"
#include "Core/Time/FrameClock.h"

#include <QCoreApplication>

namespace Vantel::Tests {

// Frame clock and "now" under the test's control, installed for the life of
// the object (make it before the application object).
struct ManualClocks
{
    static constexpr qint64 kStartMs = 1'000'000;

    Core::Time::ManualFrameClock frames;
    Core::Time::ManualClock now;
    Core::Time::ScopedClock scope { now };

    explicit ManualClocks(qint64 startMs = kStartMs) : now(startMs) { Core::Time::FrameClock::install(&frames); }
    ~ManualClocks() { Core::Time::FrameClock::install(nullptr); }
    ManualClocks(const ManualClocks&) = delete;
    ManualClocks& operator=(const ManualClocks&) = delete;

    // Runs `count` frames, each followed by the events it posted.
    void runFrames(int count)
    {
        for (int i = 0; i < count; ++i) {
            frames.step();
            QCoreApplication::processEvents();
        }
    }
};

// The usual clocks of the component tests: three frames a step, and
// `advance` lets `ms` pass and runs the frames that notice it.
struct Clocks : ManualClocks
{
    explicit Clocks(qint64 startMs = kStartMs) : ManualClocks(startMs) { }
    void step(int count = 3) { runFrames(count); }
    void advance(qint64 ms)
    {
        now.advance(ms);
        step(3);
    }
};

} // namespace Vantel::Tests

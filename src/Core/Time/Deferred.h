#pragma once

#include <QObject>
#include <QtGlobal>
#include <functional>

namespace Vantel::Core::Time {

// Calls deferred by frames or by time, all on the frame clock: "in N frames",
// "in N seconds" and "after a timestamp" run on a frame, never earlier than
// asked. With a context, a call is dropped when the context goes first.
class Deferred final
{
public:
    Deferred() = delete;

    // Runs the function after the given number of frames (the next frame for 1 or less).
    static void callInXFrames(int frames, std::function<void()> function, QObject* context = nullptr);
    // Runs the function on a frame after now plus the given seconds.
    static void callInXSeconds(double seconds, std::function<void()> function, QObject* context = nullptr);
    // Runs the function on the frame after the first frame whose check finds
    // the time (milliseconds since the epoch) passed.
    static void callAfterTimestamp(qint64 timeMs, std::function<void()> function, QObject* context = nullptr);
};

} // namespace Vantel::Core::Time

/*
 * Runs a play as a chain of single frame-clock callbacks, each asking for the next. play() calls
 * start() once, onFrame() then calls step() up to the last frame, and end() cuts the chain short.
 * Each callback carries the _Play number it was made for, so one left over from an earlier play
 * does nothing.
 */
#include "Effect.h"

#include "Core/Time/FrameClock.h"

#include <algorithm>
#include <cmath>

namespace Vantel::Core::Components {

namespace {
constexpr double FRAME_MS = 1000.0 / 60.0;
}

Effect::Effect(double durationMs, QObject* parent)
    : QObject(parent)
{
    setDuration(durationMs);
}

void Effect::setTarget(QWidget* target)
{
    _Target = target;
}

void Effect::setDuration(double durationMs)
{
    _Duration = std::isfinite(durationMs) && durationMs > 0 ? durationMs : 0.0;
}

void Effect::play()
{
    if (_Playing)
        end();
    QWidget* target = _Target;
    if (!target)
        return;
    _Playing = true;
    _Frame = 0;
    // 500 ms make 30 frames, so frame 15 steps to 0.5; a duration of 0 still gets one frame, which
    // steps straight to 1.
    _Frames = std::max(1, int(std::ceil(std::min(_Duration, 3'600'000.0) / FRAME_MS)));
    const quint64 play = ++_Play;
    start(target);
    Time::FrameClock::instance().callNextFrame([this, play] { onFrame(play); }, this);
}

void Effect::onFrame(quint64 play)
{
    if (play != _Play || !_Playing)
        return;
    QWidget* target = _Target;
    if (!target) {
        _Playing = false;
        Q_EMIT effectEnd();
        return;
    }
    ++_Frame;
    step(target, std::min(1.0, double(_Frame) / double(_Frames)));
    if (_Frame >= _Frames) {
        // Cleared before the signal, so that a handler can call play() without ending this play a
        // second time.
        _Playing = false;
        Q_EMIT effectEnd();
        return;
    }
    Time::FrameClock::instance().callNextFrame([this, play] { onFrame(play); }, this);
}

void Effect::end()
{
    if (!_Playing)
        return;
    ++_Play;
    _Playing = false;
    if (QWidget* target = _Target)
        step(target, 1.0);
    Q_EMIT effectEnd();
}

} // namespace Vantel::Core::Components

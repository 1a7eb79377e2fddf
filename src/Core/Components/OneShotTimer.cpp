/*
 * Ties each deferred call to a generation number, so that after stop() or a new start() an older
 * call finds a different number and emits nothing.
 */
#include "OneShotTimer.h"

#include "Core/Time/Deferred.h"

#include <cmath>

namespace Vantel::Core::Components {

OneShotTimer::OneShotTimer(double delayMs, QObject* parent)
    : QObject(parent)
    , _DelayMs(std::isfinite(delayMs) && delayMs > 0 ? delayMs : 0.0)
{
}

void OneShotTimer::start()
{
    const quint64 generation = ++_Generation;
    _Running = true;
    Time::Deferred::callInXSeconds(_DelayMs / 1000.0, [this, generation] {
        if (generation != _Generation || !_Running)
            return;
        // Cleared before the signal, so that a slot can call start() again.
        _Running = false;
        Q_EMIT timeout();
    }, this);
}

void OneShotTimer::stop()
{
    ++_Generation;
    _Running = false;
}

} // namespace Vantel::Core::Components

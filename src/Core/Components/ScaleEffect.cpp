/*
 * Reads the target's scale once in start() and interpolates from it in step(), which relies on
 * start() having run for the same target.
 */
#include "ScaleEffect.h"

#include <QVariant>
#include <cmath>

namespace Vantel::Core::Components {

namespace {
double scaleOf(const QWidget* target, const char* name)
{
    bool ok = false;
    const double value = target->property(name).toDouble(&ok);
    // A missing or non-numeric property fails the conversion and counts as 1; so does NaN or
    // infinity, which would otherwise spread into every step.
    return ok && std::isfinite(value) ? value : 1.0;
}
} // namespace

ScaleEffect::ScaleEffect(double scaleXTo, double scaleYTo, double durationMs, QObject* parent)
    : Effect(durationMs, parent)
    , _ScaleXTo(std::isfinite(scaleXTo) ? scaleXTo : 1.0)
    , _ScaleYTo(std::isfinite(scaleYTo) ? scaleYTo : 1.0)
{
}

void ScaleEffect::start(QWidget* target)
{
    _ScaleXFrom = scaleOf(target, "scaleX");
    _ScaleYFrom = scaleOf(target, "scaleY");
}

void ScaleEffect::step(QWidget* target, double progress)
{
    // Quadratic ease-out: progress 0.5 gives 0.75, so a scale going from 1 to 2 is already at 1.75
    // halfway.
    const double eased = 1.0 - (1.0 - progress) * (1.0 - progress);
    target->setProperty("scaleX", _ScaleXFrom + (_ScaleXTo - _ScaleXFrom) * eased);
    target->setProperty("scaleY", _ScaleYFrom + (_ScaleYTo - _ScaleYFrom) * eased);
}

} // namespace Vantel::Core::Components

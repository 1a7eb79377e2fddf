/*
 * Moves a widget's opacity in a straight line through its QGraphicsOpacityEffect. start() fixes
 * _From once per play, and step() computes each opacity from it rather than from the frame before,
 * so rounding does not add up.
 */
#include "FadeEffect.h"

#include <QGraphicsOpacityEffect>
#include <algorithm>
#include <cmath>

namespace Vantel::Core::Components {

namespace {

double clampedAlpha(double value, double whenNaN)
{
    // std::clamp would let NaN through, as every comparison with NaN is false.
    return std::isnan(value) ? whenNaN : std::clamp(value, 0.0, 1.0);
}

} // namespace

FadeEffect::FadeEffect(double alphaFrom, double alphaTo, double durationMs, QObject* parent)
    : Effect(durationMs, parent)
    , _AlphaFrom(clampedAlpha(alphaFrom, NaN))
    , _AlphaTo(clampedAlpha(alphaTo, 1.0))
{
}

double FadeEffect::opacityOf(const QWidget* target)
{
    if (!target)
        return 1;
    const auto* effect = qobject_cast<const QGraphicsOpacityEffect*>(target->graphicsEffect());
    return effect ? effect->opacity() : 1.0;
}

void FadeEffect::setOpacityOf(QWidget* target, double opacity)
{
    if (!target)
        return;
    opacity = clampedAlpha(opacity, 1.0);
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(target->graphicsEffect());
    if (!effect) {
        // setGraphicsEffect() deletes the effect it replaces, so one of another kind is left in
        // place.
        if (target->graphicsEffect())
            return;
        effect = new QGraphicsOpacityEffect(target);
        effect->setOpacity(1);
        target->setGraphicsEffect(effect);
    }
    effect->setOpacity(opacity);
}

void FadeEffect::start(QWidget* target)
{
    _From = std::isnan(_AlphaFrom) ? opacityOf(target) : _AlphaFrom;
    setOpacityOf(target, _From);
}

void FadeEffect::step(QWidget* target, double progress)
{
    // From 0.2 to 1, progress 0.5 gives 0.6.
    setOpacityOf(target, _From + (_AlphaTo - _From) * progress);
}

} // namespace Vantel::Core::Components

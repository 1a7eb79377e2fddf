#pragma once

#include "Effect.h"
#include "Core/Utils/Values.h"

#include <limits>

namespace Vantel::Core::Components {

// Fades its target: it moves the opacity of the target's
// QGraphicsOpacityEffect (installed at opacity 1 when the target has no
// graphics effect) from alphaFrom (NaN: the opacity it has when the play
// starts) to alphaTo, evenly over the duration. A target that carries a
// graphics effect of another kind keeps its look; the play still runs and
// ends. Opacities are clamped to 0 to 1; a NaN alphaTo counts as 1.
class FadeEffect final : public Effect
{
    Q_OBJECT
public:

    explicit FadeEffect(double alphaFrom = NaN, double alphaTo = 1, double durationMs = 500, QObject* parent = nullptr);

    double alphaFrom() const { return _AlphaFrom; }
    double alphaTo() const { return _AlphaTo; }

    // The opacity the target shows: that of its opacity effect, 1 without one.
    static double opacityOf(const QWidget* target);
    // Sets the target's opacity (clamped to 0 to 1) through its opacity
    // effect, installing one when the target has no graphics effect.
    static void setOpacityOf(QWidget* target, double opacity);

protected:
    void start(QWidget* target) override;
    void step(QWidget* target, double progress) override;

private:
    double _AlphaFrom;
    double _AlphaTo;
    double _From = 1;
};

} // namespace Vantel::Core::Components

#pragma once

#include "Effect.h"

namespace Vantel::Core::Components {

// Scales its target to scaleXTo by scaleYTo: it moves the target's
// properties "scaleX" and "scaleY" (1 when the target has none yet) there,
// easing out. Elements that can be scaled declare both properties and draw
// themselves scaled about their centre.
class ScaleEffect final : public Effect
{
    Q_OBJECT
public:
    explicit ScaleEffect(double scaleXTo = 1, double scaleYTo = 1, double durationMs = 250, QObject* parent = nullptr);

    double scaleXTo() const { return _ScaleXTo; }
    double scaleYTo() const { return _ScaleYTo; }

protected:
    void start(QWidget* target) override;
    void step(QWidget* target, double progress) override;

private:
    double _ScaleXTo;
    double _ScaleYTo;
    double _ScaleXFrom = 1;
    double _ScaleYFrom = 1;
};

} // namespace Vantel::Core::Components

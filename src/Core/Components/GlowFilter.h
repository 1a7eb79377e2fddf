#pragma once

#include "DisplayFilter.h"

#include <QtGlobal>

namespace Vantel::Core::Components {

// An outer (or inner) glow around the opaque shape of a picture: the shape
// blurred by blurX by blurY pixels, its opacity multiplied by `strength`
// (capped at full) and by `alpha`, in `color` (0xRRGGBB). quality is the
// number of blur passes (1 low, 2 medium, 3 high); with `knockout` only the
// glow remains.
class GlowFilter final : public DisplayFilter
{
public:
    GlowFilter(quint32 color = 0xFF0000, double alpha = 1, double blurX = 6, double blurY = 6, double strength = 2,
               int quality = 1, bool inner = false, bool knockout = false);

    quint32 color;
    double alpha;
    double blurX;
    double blurY;
    double strength;
    int quality;
    bool inner;
    bool knockout;

    static constexpr int HIGH_QUALITY = 3;

    QImage apply(const QImage& picture) const override;
};

} // namespace Vantel::Core::Components

/*
 * Blurs the alpha of a picture as a plane of floats, tints the result and composes it with the
 * picture. apply() fills the plane, has boxBlur() rework it in place, once along the rows and once
 * along the columns for each pass, and then turns it into premultiplied pixels. The output keeps
 * the size of the input, so an outer glow shows only as far as the picture has transparent room
 * around its shape.
 */
#include "GlowFilter.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

namespace Vantel::Core::Components {

namespace {

// One box-blur pass over an alpha plane, along rows (horizontal) or columns.
void boxBlur(std::vector<float>& plane, int width, int height, int radius, bool horizontal)
{
    // Radius 0 leaves the plane as it is, so blurX and blurY can be switched off separately.
    if (radius <= 0)
        return;
    const int lines = horizontal ? height : width;
    const int length = horizontal ? width : height;
    // Holds a copy of the line: the plane is overwritten during the sweep, while the running sum
    // must still subtract the values from before the blur.
    std::vector<float> line(static_cast<size_t>(length));
    const float norm = 1.0f / float(2 * radius + 1);
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> float& {
            return horizontal ? plane[size_t(l) * size_t(width) + size_t(i)]
                              : plane[size_t(i) * size_t(width) + size_t(l)];
        };
        for (int i = 0; i < length; ++i)
            line[size_t(i)] = at(i);
        float sum = 0;
        for (int i = -radius; i <= radius; ++i)
            sum += (i >= 0 && i < length) ? line[size_t(i)] : 0.0f;
        for (int i = 0; i < length; ++i) {
            at(i) = sum * norm;
            const int out = i - radius;
            const int in = i + radius + 1;
            if (out >= 0)
                sum -= line[size_t(out)];
            if (in < length)
                sum += line[size_t(in)];
        }
    }
}

int radiusOf(double blur)
{
    // The platform's blur amount is the full width of the box.
    if (!std::isfinite(blur) || blur <= 1)
        return 0;
    // A blur of 6 gives radius 3, and values above 255 give radius 128.
    return int(std::lround(std::min(blur, 255.0) / 2.0));
}

} // namespace

GlowFilter::GlowFilter(quint32 color_, double alpha_, double blurX_, double blurY_, double strength_, int quality_,
                       bool inner_, bool knockout_)
    : color(color_)
    , alpha(alpha_)
    , blurX(blurX_)
    , blurY(blurY_)
    , strength(strength_)
    , quality(quality_)
    , inner(inner_)
    , knockout(knockout_)
{
}

QImage GlowFilter::apply(const QImage& picture) const
{
    if (picture.isNull())
        return picture;
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int width = source.width();
    const int height = source.height();
    std::vector<float> plane(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const float a = float(qAlpha(row[x])) / 255.0f;
            plane[size_t(y) * size_t(width) + size_t(x)] = inner ? 1.0f - a : a;
        }
    }
    // A quality of 0 or less still makes one pass.
    const int passes = std::clamp(quality, 1, 15);
    for (int pass = 0; pass < passes; ++pass) {
        boxBlur(plane, width, height, radiusOf(blurX), true);
        boxBlur(plane, width, height, radiusOf(blurY), false);
    }
    // A strength or alpha that is NaN or infinite counts as 0, which leaves the glow fully
    // transparent.
    const double gain = (std::isfinite(strength) ? std::max(0.0, strength) : 0.0);
    const double opacity = std::isfinite(alpha) ? std::clamp(alpha, 0.0, 1.0) : 0.0;
    const int r = int((color >> 16) & 0xFF);
    const int g = int((color >> 8) & 0xFF);
    const int b = int(color & 0xFF);

    QImage glow(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        auto* out = reinterpret_cast<QRgb*>(glow.scanLine(y));
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            double a = std::min(1.0, double(plane[size_t(y) * size_t(width) + size_t(x)]) * gain) * opacity;
            // An inner glow shows only inside the shape.
            if (inner)
                a *= double(qAlpha(in[x])) / 255.0;
            // Premultiplied pixels need colour channels no larger than their alpha. Red at opacity
            // 0.5 gives ai = 128 and the pixel (128, 0, 0) with alpha 128.
            const int ai = int(std::lround(a * 255.0));
            out[x] = qRgba(r * ai / 255, g * ai / 255, b * ai / 255, ai);
        }
    }
    if (knockout) {
        if (!inner) {
            // Only the glow outside the shape remains.
            QPainter painter(&glow);
            // Erases the glow in proportion to the alpha of the shape, so half-transparent edges
            // keep half of it.
            painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
            painter.drawImage(0, 0, source);
        }
        return glow;
    }
    QImage result(width, height, QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    if (inner) {
        painter.drawImage(0, 0, source);
        // SourceAtop keeps the alpha already in the result, so the inner glow tints the shape
        // without changing its outline.
        painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        painter.drawImage(0, 0, glow);
    } else {
        painter.drawImage(0, 0, glow);
        painter.drawImage(0, 0, source);
    }
    return result;
}

} // namespace Vantel::Core::Components

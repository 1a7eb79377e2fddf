#pragma once

#include <QHash>
#include <QImage>
#include <QRect>
#include <QRgb>
#include <algorithm>
#include <cmath>

namespace Vantel::Tests {

// The contrast of rendered text as WCAG 2 measures it: the relative
// luminance of the sRGB colours, and the ratio (L1 + 0.05) / (L2 + 0.05) of
// the lighter to the darker one (1 to 21; body text needs 4.5).
inline double relativeLuminance(QRgb colour)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) + 0.0722 * channel(qBlue(colour));
}

inline double contrastRatio(QRgb a, QRgb b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What a text in an area of a picture shows: the background is the colour
// that most pixels of the area have, the ink the pixel that stands out most
// from it (the middle of a stroke, where smoothing does not reach);
// inkPixels counts the pixels that stand out from the background by at
// least 3:1, so that an area without a text is told from one with a faint one.
struct TextContrast
{
    QRgb background = 0;
    QRgb ink = 0;
    double ratio = 1;
    int inkPixels = 0;
};

inline TextContrast textContrast(const QImage& picture, const QRect& area)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const QRect r = area.intersected(image.rect());
    TextContrast result;
    if (r.isEmpty())
        return result;
    QHash<QRgb, int> counts;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++counts[image.pixel(x, y) & 0xFFFFFFu];
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            result.background = it.key();
        }
    }
    result.ink = result.background;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const double ratio = contrastRatio(it.key(), result.background);
        if (ratio > result.ratio) {
            result.ratio = ratio;
            result.ink = it.key();
        }
        if (ratio >= 3)
            result.inkPixels += it.value();
    }
    return result;
}

} // namespace Vantel::Tests

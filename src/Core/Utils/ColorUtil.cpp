/*
 * Converts colours between packed numbers, red, green and blue parts, and HSL, and derives new
 * colours from those conversions. Brightening and darkening go from number to parts to HSL, shift
 * the lightness and come back the same way; fading and inverting work on the parts directly.
 * Packing goes through NumberText::toUint32, which cuts fractions. No state is kept between calls.
 */
#include "ColorUtil.h"

#include "NumberText.h"

#include <QColor>
#include <algorithm>
#include <cmath>

namespace Vantel::Core::Utils {

namespace {

// To the nearest whole number, a half going up (towards plus infinity).
double roundHalfUp(double value)
{
    // Comparing the remainder, instead of flooring value + 0.5, keeps 0.49999999999999994 at 0;
    // that sum would itself round to 1.
    const double down = std::floor(value);
    return value - down >= 0.5 ? down + 1 : down;
}

double hueToPart(double p, double q, double t)
{
    // One turn is enough to wrap: a hue within 0 to 1, shifted by a third, lies between -1/3 and
    // 4/3.
    if (t < 0)
        t += 1;
    if (t > 1)
        t -= 1;
    if (6 * t < 1)
        return p + (q - p) * 6 * t;
    if (2 * t < 1)
        return q;
    if (3 * t < 2)
        return p + (q - p) * (2.0 / 3.0 - t) * 6;
    return p;
}

std::uint32_t withLightness(std::uint32_t colour, double change)
{
    ColorUtil::Hsl hsl = ColorUtil::hexToHsl(colour);
    hsl.l = std::clamp(hsl.l + change, 0.0, 100.0);
    return ColorUtil::hslToHex(hsl);
}

} // namespace

QString ColorUtil::hexToString(std::uint32_t colour)
{
    if (colour > 0xFFFFFF)
        return QStringLiteral("#FFFFFF");
    return QLatin1Char('#') + QString::number(colour, 16).toUpper().rightJustified(6, QLatin1Char('0'));
}

ColorUtil::Rgb ColorUtil::hexToRgb(std::uint32_t colour)
{
    return {double((colour >> 16) & 0xFF), double((colour >> 8) & 0xFF), double(colour & 0xFF)};
}

std::uint32_t ColorUtil::rgbToHex(double r, double g, double b)
{
    // Parts are not masked here: a green of 256 would set the lowest red bit, so parts must lie
    // within 0 to 255 to stay apart.
    return NumberText::toUint32(r) << 16 | NumberText::toUint32(g) << 8 | NumberText::toUint32(b);
}

std::uint32_t ColorUtil::rgbToHex(const Rgb& rgb)
{
    return rgbToHex(rgb.r, rgb.g, rgb.b);
}

ColorUtil::Hsl ColorUtil::hexToHsl(std::uint32_t colour)
{
    return rgbToHsl(hexToRgb(colour));
}

std::uint32_t ColorUtil::hslToHex(double h, double s, double l)
{
    return rgbToHex(hslToRgb(h, s, l));
}

std::uint32_t ColorUtil::hslToHex(const Hsl& hsl)
{
    return hslToHex(hsl.h, hsl.s, hsl.l);
}

ColorUtil::Hsl ColorUtil::rgbToHsl(double r, double g, double b)
{
    r /= 255;
    g /= 255;
    b /= 255;
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    const double l = (max + min) / 2;
    double h = 0;
    double s = 0;
    // Greys skip this block, where d would be 0 and divide by zero; they keep hue 0 and saturation
    // 0.
    if (max != min) {
        const double d = max - min;
        s = l > 0.5 ? d / (2 - max - min) : d / (max + min);
        if (max == r)
            h = (g - b) / d + (g < b ? 6 : 0);
        else if (max == g)
            h = (b - r) / d + 2;
        else
            h = (r - g) / d + 4;
        // Until here h counts sixths of the circle: for 0x336699 blue is highest, (0.2 - 0.4) /
        // 0.4 + 4 = 3.5, which ends as 210 degrees.
        h /= 6;
    }
    return {roundHalfUp(h * 360), roundHalfUp(s * 100), roundHalfUp(l * 100)};
}

ColorUtil::Hsl ColorUtil::rgbToHsl(const Rgb& rgb)
{
    return rgbToHsl(rgb.r, rgb.g, rgb.b);
}

ColorUtil::Rgb ColorUtil::hslToRgb(double h, double s, double l)
{
    h /= 360;
    s /= 100;
    l /= 100;
    double r = 0;
    double g = 0;
    double b = 0;
    if (l != 0) {
        if (s == 0) {
            r = g = b = l;
        } else {
            const double q = l <= 0.5 ? l * (1 + s) : l + s - l * s;
            const double p = 2 * l - q;
            r = hueToPart(p, q, h + 1.0 / 3.0);
            g = hueToPart(p, q, h);
            b = hueToPart(p, q, h - 1.0 / 3.0);
        }
    }
    return {std::trunc(r * 255), std::trunc(g * 255), std::trunc(b * 255)};
}

ColorUtil::Rgb ColorUtil::hslToRgb(const Hsl& hsl)
{
    return hslToRgb(hsl.h, hsl.s, hsl.l);
}

std::uint32_t ColorUtil::fadeHex(std::uint32_t from, std::uint32_t to, double amount)
{
    const Rgb a = hexToRgb(from);
    const Rgb b = hexToRgb(to);
    // Halfway from black to white is 127.5 per part, cut to 0x7F7F7F. The amount is not clamped,
    // so outside 0 to 1 parts can leave their byte.
    return rgbToHex(a.r + (b.r - a.r) * amount, a.g + (b.g - a.g) * amount, a.b + (b.b - a.b) * amount);
}

std::uint32_t ColorUtil::brightenHex(std::uint32_t colour, double amount)
{
    return withLightness(colour, amount);
}

std::uint32_t ColorUtil::darkenHex(std::uint32_t colour, double amount)
{
    return withLightness(colour, -amount);
}

std::uint32_t ColorUtil::oppositeHex(std::uint32_t colour)
{
    const Rgb rgb = hexToRgb(colour);
    return rgbToHex(255 - rgb.r, 255 - rgb.g, 255 - rgb.b);
}

std::uint32_t ColorUtil::contrastHex(std::uint32_t colour)
{
    const Rgb rgb = hexToRgb(colour);
    // The weights add up to 1000, so the result stays within 0 to 255; pure red gives 76.245 and
    // therefore white.
    const double brightness = (299 * rgb.r + 587 * rgb.g + 114 * rgb.b) / 1000;
    return brightness >= 128 ? 0x000000 : 0xFFFFFF;
}

QLinearGradient ColorUtil::gradientHex(std::uint32_t colour)
{
    QLinearGradient gradient(0, 0, 0, 1);
    // Without this mode the 0 to 1 coordinates would be plain units instead of spanning the filled
    // shape.
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0, QColor(0xFF, 0xFF, 0xFF));
    gradient.setColorAt(1, QColor::fromRgb(QRgb(colour & 0xFFFFFF)));
    return gradient;
}

} // namespace Vantel::Core::Utils

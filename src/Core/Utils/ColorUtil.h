#pragma once

#include <QLinearGradient>
#include <QString>
#include <cstdint>

namespace Vantel::Core::Utils {

// Colour operations (static, no state). A colour is an unsigned 32-bit
// number 0xRRGGBB (red in bits 16-23, green 8-15, blue 0-7).
class ColorUtil
{
public:
    ColorUtil() = delete;

    // A colour in parts, 0 to 255 each.
    struct Rgb
    {
        double r = 0;
        double g = 0;
        double b = 0;
        bool operator==(const Rgb&) const = default;
    };

    // Hue in degrees (0 to 360), saturation and lightness in percent (0 to 100).
    struct Hsl
    {
        double h = 0;
        double s = 0;
        double l = 0;
        bool operator==(const Hsl&) const = default;
    };

    // "#" and six upper-case hexadecimal digits; "#FFFFFF" above 0xFFFFFF.
    static QString hexToString(std::uint32_t colour);

    static Rgb hexToRgb(std::uint32_t colour);
    // r << 16 | g << 8 | b, each part first cut to an unsigned 32-bit whole
    // number (modulo 2^32); parts above 255 are not clamped.
    static std::uint32_t rgbToHex(double r, double g, double b);
    static std::uint32_t rgbToHex(const Rgb& rgb);

    static Hsl hexToHsl(std::uint32_t colour);
    static std::uint32_t hslToHex(double h, double s, double l);
    static std::uint32_t hslToHex(const Hsl& hsl);

    // Whole-number hue, saturation and lightness (halves rounded up).
    static Hsl rgbToHsl(double r, double g, double b);
    static Hsl rgbToHsl(const Rgb& rgb);
    // Parts with their fraction cut off (not rounded).
    static Rgb hslToRgb(double h, double s, double l);
    static Rgb hslToRgb(const Hsl& hsl);

    // Each part moved from `from` towards `to` by the fraction `amount`
    // (0 gives `from`, 1 gives `to`), fractions cut towards zero.
    static std::uint32_t fadeHex(std::uint32_t from, std::uint32_t to, double amount);
    // HSL lightness raised (at most to 100) or lowered (at least to 0) by
    // `amount` percentage points. The way through whole-number HSL is
    // inexact: a change by 0 can give a slightly different colour.
    static std::uint32_t brightenHex(std::uint32_t colour, double amount);
    static std::uint32_t darkenHex(std::uint32_t colour, double amount);
    // Each part replaced by 255 - part.
    static std::uint32_t oppositeHex(std::uint32_t colour);
    // Black for a light colour (perceived brightness 128 or more), else white.
    static std::uint32_t contrastHex(std::uint32_t colour);

    // A two-stop fill: white at 0, the colour at 1, running from the top to
    // the bottom of the filled shape (object bounding box coordinates).
    static QLinearGradient gradientHex(std::uint32_t colour);
};

} // namespace Vantel::Core::Utils

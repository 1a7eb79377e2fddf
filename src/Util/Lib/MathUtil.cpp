/*
 * Stateless number helpers that treat NaN, infinities and the lowest 32-bit integer apart, where
 * the plain formula would break.
 */
#include "MathUtil.h"

#include <cmath>
#include <numbers>

namespace Vantel::Pagora::Util::Lib {

namespace {

// The nearest whole number, halves going up. Not floor(x + 0.5): that sum can
// round up in floating point (0.49999999999999994 + 0.5 is 1).
double roundHalfUp(double x)
{
    // For an infinity, x - down would be NaN, so it is returned as it is.
    if (!std::isfinite(x))
        return x;
    const double down = std::floor(x);
    return x - down >= 0.5 ? down + 1 : down;
}

} // namespace

double MathUtil::RoundToDecimal(double value, int decimals)
{
    if (std::isnan(value))
        return value;
    if (decimals < 0)
        return value;
    // 0.125 to 2 decimals: 12.5 goes up to 13, divided by 100 gives 0.13.
    const double factor = std::pow(10.0, decimals);
    return roundHalfUp(factor * value) / factor;
}

bool MathUtil::AreEqual(double a, double b)
{
    // NaN == NaN is false in C++, so the NaN cases are settled first.
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    return a == b;
}

double MathUtil::Deg2Rad(double degrees)
{
    return degrees * std::numbers::pi / 180;
}

double MathUtil::Rad2Deg(double radians)
{
    return radians / std::numbers::pi * 180;
}

std::int64_t MathUtil::GCD(std::int32_t a, std::int32_t b)
{
    // Widened before negating, since -INT32_MIN does not fit in 32 bits.
    std::int64_t x = a < 0 ? -std::int64_t(a) : std::int64_t(a);
    std::int64_t y = b < 0 ? -std::int64_t(b) : std::int64_t(b);
    // For 12 and 18 the pairs run (12, 18), (18, 12), (12, 6), (6, 0).
    while (y > 0) {
        const std::int64_t r = x % y;
        x = y;
        y = r;
    }
    return x;
}

} // namespace Vantel::Pagora::Util::Lib

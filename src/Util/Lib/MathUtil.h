#pragma once

#include <cstdint>

namespace Vantel::Pagora::Util::Lib {

// Rounding, comparing and converting numbers.
class MathUtil
{
public:
    MathUtil() = delete;

    // NaN for NaN; the value unchanged when decimals < 0; otherwise
    // 10^decimals × value (a floating-point product) taken to the nearest whole
    // number, halves going up (towards plus infinity), divided by 10^decimals.
    // So 1.005 to 2 decimals gives 1 (100 × 1.005 is just below 100.5) and
    // -2.5 to 0 decimals gives -2.
    static double RoundToDecimal(double value, int decimals);

    // True when both are NaN; false when only one is NaN; otherwise a == b.
    static bool AreEqual(double a, double b);

    static double Deg2Rad(double degrees);
    static double Rad2Deg(double radians);

    // The greatest common divisor of the absolute values, by Euclid's
    // algorithm: GCD(12, 18) = 6, GCD(-12, 18) = 6, GCD(7, 0) = 7,
    // GCD(0, 0) = 0. The result is 64-bit so that GCD(INT32_MIN, 0) = 2^31
    // can be returned.
    static std::int64_t GCD(std::int32_t a, std::int32_t b);
};

} // namespace Vantel::Pagora::Util::Lib

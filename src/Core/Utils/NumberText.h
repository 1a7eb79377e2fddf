#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

namespace Vantel::Core::Utils {

// The one pair of helpers through which numbers become text and back, with
// the rules of the system's records:
//  - written: whole numbers as plain digits ("103", "1234567"), other numbers
//    as the shortest text that reads back to the same number ("0.25", "1e-7"),
//    NaN as "NaN", infinities as "Infinity" and "-Infinity";
//  - read: surrounding white space is ignored, the empty text is 0, decimal and
//    "0x" hexadecimal texts and "Infinity" are numbers, anything else is NaN.
//
// None versus the empty text: where the system tells an absent attribute or
// setting from an empty one, the boundary uses std::optional<QString>
// (std::nullopt is none); a QString on its own is never taken to mean none,
// whatever its isNull() says.
class NumberText
{
public:
    static QString toText(double value);
    static double toNumber(QStringView text);

    // Reads an optional text: absent gives `whenAbsent` (0 or NaN, as the
    // record says), present text is read with toNumber().
    static double read(const std::optional<QString>& text, double whenAbsent);

    // The platform's conversions to 32-bit whole numbers: the fraction is cut
    // towards zero and the result taken modulo 2^32; NaN and the infinities
    // give 0. Never a C++ cast of an out-of-range double.
    static std::uint32_t toUint32(double value);
    static std::int32_t toInt32(double value);

    // True when the number is finite and has no fraction.
    static bool isWhole(double value);
};

} // namespace Vantel::Core::Utils

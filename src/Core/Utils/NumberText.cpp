/*
 * Turns doubles into text and back, and cuts doubles to 32-bit whole numbers. Writing takes the
 * shortest round-trip digits from std::to_chars and places the decimal point itself; reading
 * trims, then tries hexadecimal, the word Infinity and a decimal literal in that order, giving NaN
 * when none fits. Both use the charconv functions, so the process locale has no influence on the
 * decimal point.
 */
#include "NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace Vantel::Core::Utils {

namespace {

bool isWhiteSpace(QChar c)
{
    // White space and line terminators of the platform's number conversion.
    switch (c.unicode()) {
    case 0x0009: case 0x000A: case 0x000B: case 0x000C: case 0x000D: case 0x0020:
    case 0x00A0: case 0x1680: case 0x2028: case 0x2029: case 0x202F: case 0x205F:
    case 0x3000: case 0xFEFF:
        return true;
    default:
        // The range ends before the zero-width space U+200B, which is therefore not trimmed and
        // makes a text read as NaN.
        return c.unicode() >= 0x2000 && c.unicode() <= 0x200A;
    }
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Checks the decimal literal form: [sign] (digits [. [digits]] | . digits) [(e|E) [sign] digits].
bool isDecimalLiteral(const std::string& s, size_t from)
{
    size_t i = from;
    size_t intDigits = 0, fracDigits = 0;
    while (i < s.size() && isDigit(s[i])) { ++i; ++intDigits; }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) { ++i; ++fracDigits; }
    }
    // One digit on either side of the point is enough: "5." and ".5" pass, "." does not.
    if (intDigits + fracDigits == 0)
        return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        size_t expDigits = 0;
        while (i < s.size() && isDigit(s[i])) { ++i; ++expDigits; }
        if (expDigits == 0)
            return false;
    }
    return i == s.size();
}

} // namespace

QString NumberText::toText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    // Negative zero compares equal to 0 as well, so it is written without a sign.
    if (value == 0)
        return QStringLiteral("0");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");

    QString sign;
    if (value < 0) {
        sign = QStringLiteral("-");
        value = -value;
    }

    // Shortest round-trip digits, then laid out like the platform does.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string sci(buffer, result.ptr);
    const auto ePos = sci.find('e');
    std::string digits;
    for (size_t i = 0; i < ePos; ++i)
        if (sci[i] != '.')
            digits += sci[i];
    const int exponent = std::stoi(sci.substr(ePos + 1));
    const int k = int(digits.size());
    // n is the position of the decimal point counted from the first digit: 1234.5 gives
    // "1.2345e+03", digits "12345" and n = 4.
    const int n = exponent + 1;

    std::string out;
    // Whole numbers are filled up with zeros: 100 has digits "1" and n = 3. From 1e21 on, n is 22
    // and the exponent form below takes over.
    if (k <= n && n <= 21) {
        out = digits + std::string(size_t(n - k), '0');
    } else if (0 < n && n <= 21) {
        out = digits.substr(0, size_t(n)) + "." + digits.substr(size_t(n));
    } else if (-6 < n && n <= 0) {
        // 0.25 has n = 0 and needs no extra zeros; 1e-7 has n = -6 and falls through to the
        // exponent form.
        out = "0." + std::string(size_t(-n), '0') + digits;
    } else {
        const int e = n - 1;
        out = digits.substr(0, 1);
        if (k > 1)
            out += "." + digits.substr(1);
        out += e >= 0 ? "e+" : "e-";
        out += std::to_string(std::abs(e));
    }
    return sign + QString::fromLatin1(out.data(), qsizetype(out.size()));
}

double NumberText::toNumber(QStringView text)
{
    qsizetype begin = 0, end = text.size();
    while (begin < end && isWhiteSpace(text[begin]))
        ++begin;
    while (end > begin && isWhiteSpace(text[end - 1]))
        --end;
    // Blank text counts as 0, and leaving here also guarantees that s[0] below exists.
    if (begin == end)
        return 0;

    std::string s;
    s.reserve(size_t(end - begin));
    for (qsizetype i = begin; i < end; ++i) {
        const char16_t c = text[i].unicode();
        if (c > 0x7F)
            return std::numeric_limits<double>::quiet_NaN();
        s += char(c);
    }

    // Hexadecimal, without sign.
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        // At least one digit follows the prefix: a bare "0x" is too short for this branch and ends
        // as NaN in the decimal check. A signed "-0x10" ends there too.
        double v = 0;
        for (size_t i = 2; i < s.size(); ++i) {
            const char c = s[i];
            int d;
            if (isDigit(c)) d = c - '0';
            else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
            else return std::numeric_limits<double>::quiet_NaN();
            v = v * 16 + d;
        }
        return v;
    }

    size_t from = 0;
    bool negative = false;
    // The sign is taken off by hand because std::from_chars does not accept a leading plus.
    if (s[0] == '+' || s[0] == '-') {
        negative = s[0] == '-';
        from = 1;
    }
    if (s.compare(from, std::string::npos, "Infinity") == 0)
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    // This check must come before std::from_chars, which would also accept "inf" and "nan" and
    // would stop quietly at trailing characters.
    if (!isDecimalLiteral(s, from))
        return std::numeric_limits<double>::quiet_NaN();

    double v = 0;
    const char* first = s.data() + from;
    const char* last = s.data() + s.size();
    const auto r = std::from_chars(first, last, v, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) {
        // Overflow gives infinity, underflow zero, as the platform does.
        const auto e = s.find_first_of("eE");
        const bool tiny = e != std::string::npos && e + 1 < s.size() && s[e + 1] == '-';
        v = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (r.ec != std::errc() || r.ptr != last) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    // Negating at the end lets "-0" read as negative zero.
    return negative ? -v : v;
}

double NumberText::read(const std::optional<QString>& text, double whenAbsent)
{
    // A present but empty text gives 0, not whenAbsent.
    return text ? toNumber(*text) : whenAbsent;
}

std::uint32_t NumberText::toUint32(double value)
{
    if (!std::isfinite(value))
        return 0;
    // fmod keeps the sign of its first operand, so a negative remainder is moved up by 2^32: -1
    // becomes 4294967295.
    double m = std::fmod(std::trunc(value), 4294967296.0);
    if (m < 0)
        m += 4294967296.0;
    return std::uint32_t(m);
}

std::int32_t NumberText::toInt32(double value)
{
    // Values from 2^31 up wrap to negative ones: 3000000000 gives -1294967296.
    return std::int32_t(toUint32(value));
}

bool NumberText::isWhole(double value)
{
    // The finite test is needed because truncating an infinity gives the same infinity.
    return std::isfinite(value) && std::trunc(value) == value;
}

} // namespace Vantel::Core::Utils

/*
 * Turns numbers, sizes, durations and bytes into display text, and reads codes and ids out of
 * text. Both size texts pick a unit with unitFor and let sizeInUnit do the division and the comma,
 * which in turn relies on toFixed for rounding. Durations are put together from addLeadingZero,
 * and plain number texts and conversions to integers are left to NumberText. No state is kept
 * between calls.
 */
#include "StringUtil.h"

#include "NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace Vantel::Core::Utils {

namespace {

// One unit of the size texts.
struct SizeUnit
{
    std::uint64_t bytes; // 1 for "Byte"
    const char* name;
};

// The limits are exclusive: 1023 is still "Byte", 1024 is already 1 KB. GB is the last step, so
// larger sizes just get a larger number of GB.
SizeUnit unitFor(std::uint64_t bytes)
{
    if (bytes < StringUtil::KB)
        return {1, "Byte"};
    if (bytes < StringUtil::MB)
        return {StringUtil::KB, "KB"};
    if (bytes < StringUtil::GB)
        return {StringUtil::MB, "MB"};
    return {StringUtil::GB, "GB"};
}

// A size as a number of the unit: whole bytes as they are, larger units with
// `decimals` decimals and a comma as the point.
QString sizeInUnit(std::uint64_t bytes, const SizeUnit& unit, int decimals)
{
    if (unit.bytes == 1)
        return QString::number(bytes);
    // 1536 bytes in KB with one decimal: 1536 / 1024 = 1.5, so toFixed gives "1.5" and the result
    // is "1,5".
    const QString fixed = StringUtil::toFixed(double(bytes) / double(unit.bytes), decimals);
    return QString(fixed).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

bool StringUtil::isNullOrEmpty(const std::optional<QString>& text)
{
    return !text || text->isEmpty();
}

QString StringUtil::padString(const QString& text, const QString& pad, int width, bool inFront)
{
    // Without this return the loop below would not end, since an empty pad never makes the text
    // longer.
    if (pad.isEmpty())
        return text;
    QString result = text;
    // "7" with pad "ab" and width 4 grows to "ab7" and then "abab7", five characters, because the
    // pad is not cut.
    while (result.size() < width)
        result = inFront ? pad + result : result + pad;
    return result;
}

// Works in two passes: the letters first become digits, with 0 for vowels and nothing for ignored
// characters, and then repeats and zeros are dropped. "MÜLLER" becomes 6 0 5 5 0 7 and then "657".
QString StringUtil::getGermanSoundex(const QString& text)
{
    // Upper case per character: a full-case mapping would turn "ß" into "SS".
    QString upper = text;
    for (QChar& c : upper)
        c = c.toUpper();

    const qsizetype n = upper.size();
    // Positions outside the text read as 0, which matches no letter, so the neighbour tests need
    // no special case for the first and last character.
    auto at = [&](qsizetype i) -> char16_t { return i >= 0 && i < n ? upper[i].unicode() : 0; };
    auto isOneOf = [](char16_t c, const char* set) {
        if (c == 0)
            return false;
        for (const char* p = set; *p; ++p)
            if (c == char16_t(*p))
                return true;
        return false;
    };

    std::vector<int> digits;
    // A starting size and not a limit: an X can add two digits.
    digits.reserve(size_t(n) + 1);
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = upper[i].unicode();
        const char16_t next = at(i + 1);
        const char16_t previous = at(i - 1);
        switch (c) {
        case u'A': case u'E': case u'I': case u'J': case u'O': case u'U': case u'Y':
        case u'Ä': case u'Ö': case u'Ü':
            digits.push_back(0);
            break;
        case u'B':
            digits.push_back(1);
            break;
        case u'P':
            // "PH" sounds like F. The H itself adds nothing afterwards.
            digits.push_back(next == u'H' ? 3 : 1);
            break;
        case u'D': case u'T':
            digits.push_back(isOneOf(next, "CSZ") ? 8 : 2);
            break;
        case u'F': case u'V': case u'W':
            digits.push_back(3);
            break;
        case u'G': case u'K': case u'Q':
            digits.push_back(4);
            break;
        case u'C':
            // The S or Z before it has just added 8, and a second 8 would be merged with that one
            // anyway.
            if (isOneOf(previous, "SZ"))
                break;
            // Before L or R the position decides: the C of "CLAUS" is first and gives 4, a C
            // further inside the text gives 8.
            if (isOneOf(next, "AHKOQUX"))
                digits.push_back(4);
            else if (isOneOf(next, "LR"))
                digits.push_back(i == 0 ? 4 : 8);
            else
                digits.push_back(8);
            break;
        case u'X':
            // X stands for the two sounds 4 and 8. After C, K or Q the 4 is left out and just the
            // 8 is added.
            if (isOneOf(previous, "CKQ")) {
                digits.push_back(8);
            } else {
                digits.push_back(4);
                digits.push_back(8);
            }
            break;
        case u'L':
            digits.push_back(5);
            break;
        case u'M': case u'N':
            digits.push_back(6);
            break;
        case u'R':
            digits.push_back(7);
            break;
        case u'S': case u'Z': case u'ß':
            digits.push_back(8);
            break;
        case u' ':
            // A space gets a digit of its own, so word borders stay visible in the code: "A B"
            // gives 0 9 1 and then "91".
            digits.push_back(9);
            break;
        default: // H and anything else add nothing
            break;
        }
    }

    QString code;
    int before = 0;
    for (int d : digits) {
        // A zero is not written but still becomes `before`, so equal digits on both sides of a
        // vowel both stay: "LOLA" gives 5 0 5 0 and then "55". An H leaves no digit behind and
        // therefore separates nothing.
        if (d != 0 && d != before)
            code += QChar(u'0' + d);
        before = d;
    }
    return code;
}

QString StringUtil::formatFileSize(std::uint64_t bytes, int decimals)
{
    const SizeUnit unit = unitFor(bytes);
    return sizeInUnit(bytes, unit, decimals) + NBSP + QLatin1String(unit.name);
}

QString StringUtil::formatDownloadProgress(std::uint64_t done, std::uint64_t total, int decimals)
{
    // The larger value sets the unit, so both numbers are comparable even when `done` exceeds
    // `total`.
    const SizeUnit unit = unitFor(std::max(done, total));
    return sizeInUnit(done, unit, decimals) + NBSP + QLatin1Char('/') + NBSP
        + sizeInUnit(total, unit, decimals) + NBSP + QLatin1String(unit.name);
}

double StringUtil::parseIdFromName(const std::optional<QString>& name)
{
    if (isNullOrEmpty(name))
        return std::nan("");
    // Only the first point counts: "12.3.mi" reads as 12.
    const qsizetype point = name->indexOf(QLatin1Char('.'));
    // Without a point the part before it is empty, which reads as 0.
    return NumberText::toNumber(point < 0 ? QStringView() : QStringView(*name).left(point));
}

QString StringUtil::addLeadingZero(double number, int width)
{
    QString text = NumberText::toText(number);
    if (text.size() < width)
        text.prepend(QString(width - text.size(), QLatin1Char('0')));
    return text;
}

QString StringUtil::formatDuration(double seconds)
{
    // 3725 seconds give h = 1, a remainder of 125, m = 2 and s = 5, so "01:02:05". With h = 0 the
    // hour part is left out.
    const std::int32_t h = NumberText::toInt32(seconds / 3600);
    const std::int32_t r = NumberText::toInt32(std::fmod(seconds, 3600));
    const std::int32_t m = r / 60;
    const std::int32_t s = r % 60;
    QString text = addLeadingZero(m, 2) + QLatin1Char(':') + addLeadingZero(s, 2);
    if (h > 0)
        text.prepend(addLeadingZero(h, 2) + QLatin1Char(':'));
    return text;
}

QString StringUtil::fromArray(const QByteArray& bytes, bool withSeparators)
{
    const QByteArray hex = withSeparators ? bytes.toHex(':') : bytes.toHex();
    return QString::fromLatin1(hex);
}

QString StringUtil::toOptionalFixed(double value, int decimals, const QString& point)
{
    // The test is on the value itself, not on its rounded text: 3 gives "3", while 2.999 with two
    // decimals gives "3,00".
    if (NumberText::isWhole(value))
        return NumberText::toText(value);
    return toFixed(value, decimals).replace(QLatin1Char('.'), point);
}

QString StringUtil::toFixed(double value, int decimals)
{
    decimals = std::clamp(decimals, 0, 100);
    // This limit also bounds the buffer below: magnitudes under 1e21 have at most 21 digits before
    // the point, well within the 400 spare characters.
    if (!std::isfinite(value) || std::fabs(value) >= 1e21)
        return NumberText::toText(value);

    // -0 has no sign here, any other negative number keeps it even when its
    // digits come out as zeros ("-0.00").
    const bool negative = value < 0;
    // Rounding works on the magnitude and the sign goes back on at the end, which makes ties
    // symmetric around zero.
    const double x = std::fabs(value);

    // The exact decimal expansion of the double: a binary fraction with its
    // lowest bit at 2^-k has exactly k decimals, so printing that many (and at
    // least one beyond the ones kept) involves no rounding by printf.
    int exponent = 0;
    std::frexp(x, &exponent);
    // For 2.5, frexp gives 0.625 * 2^2, so 51 decimals are enough for its lowest possible bit.
    // 1074 is the most a double can need, reached by the smallest subnormal numbers.
    const int exactDecimals = std::clamp(53 - exponent, 0, 1074);
    const int precision = std::max(exactDecimals, decimals + 1);
    std::string buffer(size_t(precision) + 400, '\0');
    const int length = std::snprintf(buffer.data(), buffer.size(), "%.*f", precision, x);
    buffer.resize(size_t(length));

    const size_t dot = buffer.find('.');
    // The point is taken out so that a carry can run from the decimals into the whole part.
    std::string digits = buffer.substr(0, dot) + buffer.substr(dot + 1, size_t(decimals));
    const char firstDropped = buffer[dot + 1 + size_t(decimals)];

    // Half away from zero: only the first dropped digit decides, since a tie
    // rounds up in magnitude as everything above it does.
    if (firstDropped >= '5') {
        // 9.96875 with one decimal leaves "99" and drops a 6: both nines turn to 0 and a 1 goes in
        // front, giving "100".
        size_t i = digits.size();
        while (i > 0) {
            --i;
            if (digits[i] == '9') {
                digits[i] = '0';
            } else {
                ++digits[i];
                break;
            }
            if (i == 0)
                digits.insert(digits.begin(), '1');
        }
    }

    // Counted from the right after rounding, because a carry may have added a digit: "100" with
    // one decimal splits into "10" and "0".
    const size_t intLength = digits.size() - size_t(decimals);
    std::string out = negative ? "-" : "";
    out += digits.substr(0, intLength);
    if (decimals > 0)
        out += "." + digits.substr(intLength);
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

} // namespace Vantel::Core::Utils

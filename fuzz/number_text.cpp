// Numbers as text, as the records, settings and attributes give them: the
// input read as a number, and (its first eight bytes) as the bits of a number
// to write.
//
// Invariants: every number written reads back as itself (-0 as 0); what is
// written is "NaN", "Infinity", "-Infinity" or a plain decimal literal; a text
// read and written once writes the same again; a plain decimal literal reads
// as the C library reads it; the 32-bit conversions agree with the wrapping of
// a 64-bit whole number where one holds the value.

#include "FuzzSupport.h"

#include "Core/Utils/NumberText.h"

#include <QRegularExpression>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

using Vantel::Core::Utils::NumberText;
using Vantel::Fuzz::check;

namespace {

QString bitsOf(double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return QString::number(bits, 16);
}

bool sameNumber(double a, double b)
{
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

// The written form: whole numbers as digits, others with a point or an
// exponent, never a "+" in front or a superfluous zero.
bool isWrittenForm(const QString& text)
{
    static const QRegularExpression form(QStringLiteral(
        "^(NaN|-?Infinity|-?(0|[1-9][0-9]*)(\\.[0-9]*[1-9])?|-?[1-9](\\.[0-9]*[1-9])?e[+-][1-9][0-9]*)$"));
    return form.match(text).hasMatch();
}

void checkWritten(double value)
{
    const QString text = NumberText::toText(value);
    check(isWrittenForm(text), "a number is written in the written form", text + QStringLiteral(" of ") + bitsOf(value));
    const double back = NumberText::toNumber(text);
    check(sameNumber(back, value == 0 ? 0.0 : value), "a written number reads back as itself",
          text + QStringLiteral(" of ") + bitsOf(value));
    check(!(back == 0) || !std::signbit(back), "a written zero reads back as 0", text);
    check(NumberText::toText(back) == text, "a written number read back writes the same", text);

    check(NumberText::isWhole(value) == (std::isfinite(value) && std::trunc(value) == value),
          "a whole number is finite without a fraction", text);
    // Where the whole part fits into 64 bits, the 32-bit conversions are its
    // lowest 32 bits.
    const std::uint32_t low = NumberText::toUint32(value);
    check(std::uint32_t(NumberText::toInt32(value)) == low, "the signed conversion has the same bits", text);
    if (!std::isfinite(value)) {
        check(low == 0, "NaN and the infinities convert to 0", text);
    } else if (std::fabs(value) < 9.0e18) {
        const std::int64_t whole = std::int64_t(std::trunc(value));
        check(low == std::uint32_t(std::uint64_t(whole)), "the 32-bit conversion wraps the whole part", text);
    }
}

// The C library's reading of a plain decimal literal (no hexadecimal, no
// "Infinity", no white space), or none for another text.
std::optional<double> libraryReading(const QString& text)
{
    static const QRegularExpression literal(
        QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
    if (!literal.match(text).hasMatch())
        return std::nullopt;
    const std::string latin = text.toStdString();
    return std::strtod(latin.c_str(), nullptr);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    Vantel::Fuzz::quietMessages();
    Vantel::Fuzz::makeApplication<QCoreApplication>(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > Vantel::Fuzz::MaxInputSize)
        return 0;
    const QString text = Vantel::Fuzz::inputText(data, size);

    const double value = NumberText::toNumber(text);
    check(sameNumber(NumberText::read(text, 7), value), "a present text reads as the text does", text);
    check(NumberText::read(std::nullopt, 7) == 7, "an absent text gives the value for absent");
    check(!text.isEmpty() || value == 0, "the empty text reads as 0");
    if (const std::optional<double> expected = libraryReading(text))
        check(sameNumber(value, *expected), "a decimal literal reads as the C library reads it", text);
    checkWritten(value);

    if (size >= sizeof(double)) {
        double bits = 0;
        std::memcpy(&bits, data, sizeof bits);
        checkWritten(bits);
    }
    return 0;
}

#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <cstdint>
#include <optional>

namespace Vantel::Core::Utils {

// The core text operations (static, no state).
//
// None versus the empty text: operations that tell them apart take
// std::optional<QString> (std::nullopt is none).
class StringUtil
{
public:
    StringUtil() = delete;

    // Size units in bytes.
    static constexpr std::uint64_t KB = 1024;
    static constexpr std::uint64_t MB = 1024 * 1024;
    static constexpr std::uint64_t GB = 1024 * 1024 * 1024;
    // Separates numbers from units in the size texts.
    static constexpr QChar NBSP = QChar(0x00A0);

    // True for none and for the empty text only (" " is not empty).
    static bool isNullOrEmpty(const std::optional<QString>& text);

    // The pad added whole in front (or behind) until the text is at least
    // `width` long; the result can overshoot by up to pad length - 1. An empty
    // pad leaves the text unchanged.
    static QString padString(const QString& text, const QString& pad, int width, bool inFront = true);

    // The Cologne phonetic code ("Müller" -> "657"). Upper-casing is done per
    // character, so "ß" stays one character.
    static QString getGermanSoundex(const QString& text);

    // "1023 Byte", "1,5 KB", "2,00 MB", "1,0 GB" (no-break space before the unit).
    static QString formatFileSize(std::uint64_t bytes, int decimals);
    // "0,5 / 2,0 KB" (no-break spaces), both values in the unit of the larger one.
    static QString formatDownloadProgress(std::uint64_t done, std::uint64_t total, int decimals);

    // The number before the first "." ("815.mi" -> 815); NaN for none and "",
    // 0 for a name without ".", NaN when that part is no number.
    static double parseIdFromName(const std::optional<QString>& name);

    // The number's text with "0" put in front until it is at least `width` long.
    static QString addLeadingZero(double number, int width);

    // "mm:ss", or "hh:mm:ss" from one hour on ("100:00:00" for 100 hours);
    // fractions are cut off, NaN gives "00:00".
    static QString formatDuration(double seconds);

    // Each byte as two lower-case hexadecimal digits, ":" between bytes on request.
    static QString fromArray(const QByteArray& bytes, bool withSeparators = false);

    // A whole number as its plain text; any other number with `decimals`
    // decimals and `point` in place of ".".
    static QString toOptionalFixed(double value, int decimals, const QString& point = QStringLiteral(","));

    // The platform's fixed-point text: exactly `decimals` digits after ".",
    // rounded on the exact binary value with a tie going away from zero
    // (1.005 -> "1.00", since 1.005 is stored just below it; 2.5 -> "3" and
    // -2.5 -> "-3" with 0 decimals). NaN gives "NaN", the infinities
    // "Infinity"/"-Infinity", and magnitudes from 1e21 on the shortest text.
    // `decimals` is taken within 0 to 100.
    static QString toFixed(double value, int decimals);
};

} // namespace Vantel::Core::Utils

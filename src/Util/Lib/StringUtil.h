#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <optional>
#include <type_traits>

namespace Vantel::Pagora::Util::Lib {

// The app library's text operations.
//
// Its emptiness test differs from the core one: a text of one blank counts as
// empty here (see IsNullOrEmpty). Numbers become text in their shortest
// decimal form ("5", "5.5", "0.25"); fixed-point texts round a tie away from
// zero on the number's exact decimal value and use "." as the point unless
// told otherwise.
class StringUtil
{
public:
    StringUtil() = delete;

    static constexpr double OneKiloByte = 1024;
    static constexpr double OneMegaByte = 1024 * 1024;
    static constexpr double OneGigaByte = 1024 * 1024 * 1024;

    // True for none, and for a text that is empty once its first blank
    // (U+0020) is removed: "" and " " are empty, two blanks or a tab are not.
    static bool IsNullOrEmpty(const std::optional<QString>& text);

    // True when the texts are equal, or when both are empty by IsNullOrEmpty.
    static bool IsStringEqual(const std::optional<QString>& a, const std::optional<QString>& b);

    // True when the text begins with the prefix, both compared in lower case;
    // an empty prefix always matches.
    static bool StartsWith(const QString& text, const QString& prefix);

    // The empty text when the separator is none; otherwise the items that are
    // not empty by IsNullOrEmpty, in their order, joined with the separator.
    static QString Join(const std::optional<QString>& separator, const QStringList& items);
    // Join(", ", "a", " ", "b") gives "a, b".
    template <typename... Items>
    static QString Join(const std::optional<QString>& separator, const Items&... items)
    {
        return Join(separator, QStringList{itemText(items)...});
    }

    // The size with one decimal and a unit: " GB" above OneGigaByte, " MB"
    // above OneMegaByte, " KB" above OneKiloByte, else " B" (1024 gives
    // "1024.0 B", 1536 gives "1.5 KB").
    static QString FormatSpace(double bytes);

    // The empty text for NaN and 0; "€ 12,-" for a whole amount; otherwise two
    // decimals with a comma as the point ("€ 12,50").
    static QString FormatEuro(double amount);

    // The empty text when the format is none; otherwise every "{0}" replaced
    // by the text of the first value, then every "{1}" by the second, and so
    // on (a value that holds a later placeholder has it replaced in turn).
    // Placeholders without a value stay. One list given as the only value
    // counts as the list of values. Numbers are written in their shortest
    // form, booleans as "true"/"false", an invalid value as "null".
    static QString Format(const std::optional<QString>& format, const QVariantList& values);
    // Format("{0}x{1}", 640, 480) gives "640x480".
    template <typename... Values>
    static QString Format(const std::optional<QString>& format, const Values&... values)
    {
        return Format(format, QVariantList{toVariant(values)...});
    }

    // The text before the last "."; a name without "." gives the empty text.
    static QString RemoveFileExtension(const QString& name);

    // Unchanged when empty by IsNullOrEmpty (none stays none); otherwise with
    // every carriage return (U+000D) removed.
    static std::optional<QString> RemoveCarriageReturn(const std::optional<QString>& text);
    static QString RemoveCarriageReturn(const QString& text);

    // Unchanged when empty by IsNullOrEmpty (none stays none); otherwise with
    // every line feed replaced by carriage return and line feed (a line feed
    // that already follows a carriage return gets another).
    static std::optional<QString> AddCarriageReturn(const std::optional<QString>& text);
    static QString AddCarriageReturn(const QString& text);

private:
    static QString itemText(const QString& item) { return item; }
    static QString itemText(const std::optional<QString>& item) { return item.value_or(QString()); }
    static QString itemText(const char* item) { return QString::fromUtf8(item); }

    template <typename T>
    static QVariant toVariant(const T& value)
    {
        if constexpr (std::is_same_v<T, QVariant>)
            return value;
        else if constexpr (std::is_same_v<T, bool>)
            return QVariant(value);
        else if constexpr (std::is_arithmetic_v<T>)
            return QVariant(double(value));
        else if constexpr (std::is_same_v<T, std::optional<QString>>)
            return value ? QVariant(*value) : QVariant();
        else if constexpr (std::is_convertible_v<const T&, QString>)
            return QVariant(QString(value));
        else
            return QVariant::fromValue(value);
    }
};

} // namespace Vantel::Pagora::Util::Lib

#include "StringUtil.h"

#include "Core/Utils/NumberText.h"

#include <QMetaType>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace Vantel::Pagora::Util::Lib {

using Vantel::Core::Utils::NumberText;

namespace {

// Fixed-point text with exactly `decimals` digits after ".", as the
// platform's toFixed writes it: the digit is chosen on the exact decimal value
// of the number, and a tie goes away from zero (0.125 gives "0.13", while
// 1.005, just below 1.005 in binary, gives "1.00").
QString toFixed(double value, int decimals)
{
    if (!std::isfinite(value) || std::fabs(value) >= 1e21)
        return NumberText::toText(value);
    decimals = std::clamp(decimals, 0, 100);

    const bool negative = value < 0;
    // Every double has a finite decimal expansion with at most 1074 digits
    // after the point, so this many digits are exact: no rounding happens here.
    constexpr int exactDigits = 1100;
    std::string digits(size_t(320 + exactDigits), '\0');
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), std::fabs(value),
                                      std::chars_format::fixed, exactDigits);
    digits.resize(size_t(result.ptr - digits.data()));

    const size_t point = digits.find('.');
    const size_t keep = point + 1 + size_t(decimals);
    const bool roundUp = digits[keep] >= '5';
    digits.resize(decimals > 0 ? keep : point);
    if (roundUp) {
        size_t i = digits.size();
        while (i > 0) {
            --i;
            if (digits[i] == '.')
                continue;
            if (digits[i] == '9') {
                digits[i] = '0';
                if (i == 0)
                    digits.insert(digits.begin(), '1');
                continue;
            }
            ++digits[i];
            break;
        }
    }
    return (negative ? QStringLiteral("-") : QString()) + QString::fromLatin1(digits.data(), qsizetype(digits.size()));
}

bool isListValue(const QVariant& value)
{
    const int type = value.metaType().id();
    return type == QMetaType::QVariantList || type == QMetaType::QStringList;
}

QString valueText(const QVariant& value)
{
    if (!value.isValid())
        return QStringLiteral("null");
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return NumberText::toText(value.toDouble());
    case QMetaType::QString:
        return value.toString();
    case QMetaType::QStringList:
        return value.toStringList().join(QLatin1Char(','));
    case QMetaType::QVariantList: {
        QStringList parts;
        for (const QVariant& item : value.toList())
            parts << valueText(item);
        return parts.join(QLatin1Char(','));
    }
    default:
        return value.toString();
    }
}

} // namespace

bool StringUtil::IsNullOrEmpty(const std::optional<QString>& text)
{
    if (!text)
        return true;
    return text->isEmpty() || *text == QLatin1String(" ");
}

bool StringUtil::IsStringEqual(const std::optional<QString>& a, const std::optional<QString>& b)
{
    if (a == b)
        return true;
    return IsNullOrEmpty(a) && IsNullOrEmpty(b);
}

bool StringUtil::StartsWith(const QString& text, const QString& prefix)
{
    return text.toLower().startsWith(prefix.toLower());
}

QString StringUtil::Join(const std::optional<QString>& separator, const QStringList& items)
{
    if (!separator)
        return QString();
    QStringList kept;
    for (const QString& item : items)
        if (!IsNullOrEmpty(item))
            kept << item;
    return kept.join(*separator);
}

QString StringUtil::FormatSpace(double bytes)
{
    if (bytes > OneGigaByte)
        return toFixed(bytes / OneGigaByte, 1) + QStringLiteral(" GB");
    if (bytes > OneMegaByte)
        return toFixed(bytes / OneMegaByte, 1) + QStringLiteral(" MB");
    if (bytes > OneKiloByte)
        return toFixed(bytes / OneKiloByte, 1) + QStringLiteral(" KB");
    return toFixed(bytes, 1) + QStringLiteral(" B");
}

QString StringUtil::FormatEuro(double amount)
{
    if (std::isnan(amount) || amount == 0)
        return QString();
    if (NumberText::isWhole(amount))
        return QStringLiteral("€ ") + NumberText::toText(amount) + QStringLiteral(",-");
    return QStringLiteral("€ ") + toFixed(amount, 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString StringUtil::Format(const std::optional<QString>& format, const QVariantList& values)
{
    if (!format)
        return QString();
    const QVariantList list = values.size() == 1 && isListValue(values.first()) ? values.first().toList() : values;
    QString result = *format;
    for (qsizetype i = 0; i < list.size(); ++i)
        result.replace(QLatin1Char('{') + QString::number(i) + QLatin1Char('}'), valueText(list.at(i)));
    return result;
}

QString StringUtil::RemoveFileExtension(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.left(dot);
}

std::optional<QString> StringUtil::RemoveCarriageReturn(const std::optional<QString>& text)
{
    if (IsNullOrEmpty(text))
        return text;
    return RemoveCarriageReturn(*text);
}

QString StringUtil::RemoveCarriageReturn(const QString& text)
{
    if (IsNullOrEmpty(text))
        return text;
    QString result = text;
    return result.remove(QLatin1Char('\r'));
}

std::optional<QString> StringUtil::AddCarriageReturn(const std::optional<QString>& text)
{
    if (IsNullOrEmpty(text))
        return text;
    return AddCarriageReturn(*text);
}

QString StringUtil::AddCarriageReturn(const QString& text)
{
    if (IsNullOrEmpty(text))
        return text;
    QString result = text;
    return result.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

} // namespace Vantel::Pagora::Util::Lib

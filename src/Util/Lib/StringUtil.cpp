/*
 * Stateless text helpers that treat a missing text, an empty one and a single blank alike.
 * IsNullOrEmpty is the shared test: comparison, joining and the carriage return functions rest on
 * it. Format turns its values into text through valueText, which calls itself for lists, while the
 * size and euro formats take their decimals from the core toFixed.
 */
#include "StringUtil.h"

#include "Util/Lib/VariantKind.h"

#include "Core/Utils/NumberText.h"
#include "Core/Utils/StringUtil.h"

#include <QMetaType>
#include <algorithm>
#include <cmath>

namespace Vantel::Pagora::Util::Lib {

using Vantel::Core::Utils::NumberText;

namespace {

// Fixed-point text as the platform's toFixed writes it (a tie goes away from
// zero on the exact decimal value); the core text utilities have the one
// implementation.
QString toFixed(double value, int decimals)
{
    return Core::Utils::StringUtil::toFixed(value, decimals);
}

// String lists count too, so that a QStringList given as the sole value fills the placeholders one
// by one.
bool isListValue(const QVariant& value)
{
    const int type = value.metaType().id();
    return type == QMetaType::QVariantList || type == QMetaType::QStringList;
}

QString valueText(const QVariant& value)
{
    if (!value.isValid())
        return QStringLiteral("null");
    if (VariantKind::isNumber(value))
        return NumberText::toText(value.toDouble());
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::QString:
        return value.toString();
    case QMetaType::QStringList:
        return value.toStringList().join(QLatin1Char(','));
    case QMetaType::QVariantList: {
        QStringList parts;
        // Nesting leaves no trace in the text: a list of 1 and the list 2, 3 gives "1,2,3".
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
    // This settles two missing texts as well; the fallback below is what makes none, "" and " "
    // equal to one another.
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
    // The largest unit comes first, and each later test relies on the one above having failed.
    // 1610612736 bytes give "1.5 GB".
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
    // The fixed-point text has a single point, so replacing every "." touches the decimal point
    // alone: "12.50" becomes "12,50".
    return QStringLiteral("€ ") + toFixed(amount, 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString StringUtil::Format(const std::optional<QString>& format, const QVariantList& values)
{
    if (!format)
        return QString();
    // A list is unpacked just when it stands alone. Beside a second value it stays one value, and
    // its items end up joined by commas in one placeholder.
    const QVariantList list = values.size() == 1 && isListValue(values.first()) ? values.first().toList() : values;
    QString result = *format;
    for (qsizetype i = 0; i < list.size(); ++i)
        result.replace(QLatin1Char('{') + QString::number(i) + QLatin1Char('}'), valueText(list.at(i)));
    return result;
}

QString StringUtil::RemoveFileExtension(const QString& name)
{
    // The last point decides: "a.tar.gz" gives "a.tar", and ".ini" gives the empty text.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.left(dot);
}

std::optional<QString> StringUtil::RemoveCarriageReturn(const std::optional<QString>& text)
{
    if (IsNullOrEmpty(text))
        return text;
    // The dereferenced text selects the QString overload, so this does not call itself.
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

/*
 * Fills placeholders in string-table texts to describe a content's validity period and the roles
 * it is restricted to. Both operations fetch a template through GetString() and insert their
 * values with replaceFirst(), which leaves a template without the placeholder unchanged.
 */
#include "EditorStringTableManager.h"

#include "Core/Error.h"

#include <QStringList>

namespace Vantel::Pagora::BL {

using Core::Xml::XmlElement;

namespace {

QString formatDate(const std::optional<QDateTime>& date)
{
    if (!date || !date->isValid())
        return QStringLiteral("∞");
    return date->toLocalTime().toString(QStringLiteral("dd.MM.yyyy"));
}

// Replaces the first occurrence of `placeholder`, taking `value` literally.
QString replaceFirst(QString text, const QString& placeholder, const QString& value)
{
    const qsizetype at = text.indexOf(placeholder);
    if (at >= 0)
        text.replace(at, placeholder.size(), value);
    return text;
}

} // namespace

EditorStringTableManager::EditorStringTableManager()
{
}

EditorStringTableManager::~EditorStringTableManager() = default;

QString EditorStringTableManager::GetValidPeriodString(const std::optional<QDateTime>& from,
                                                       const std::optional<QDateTime>& to) const
{
    // One given date is enough for a text; the other side then shows "∞".
    if (!from && !to)
        return QString();
    QString text = GetString(QStringLiteral("Label_ValidPeriod"));
    text = replaceFirst(text, QStringLiteral("{0}"), formatDate(from));
    return replaceFirst(text, QStringLiteral("{1}"), formatDate(to));
}

QString EditorStringTableManager::GetRestrictionString(const std::optional<QString>& restrictTo,
                                                       const std::optional<QList<XmlElement>>& roles) const
{
    if (!restrictTo || !roles)
        return QString();
    QStringList labels;
    // Pieces are compared untrimmed: "3; 4" gives "3" and " 4", and the second does not match a
    // role with id "4".
    const QStringList pieces = restrictTo->split(QLatin1Char(';'));
    for (const QString& piece : pieces) {
        for (const XmlElement& role : *roles) {
            // Labels follow the order of the pieces, then of the roles; a repeated piece repeats
            // its label. Without a match the placeholder becomes empty text.
            if (role.attribute(QStringLiteral("AppRoleId")) == piece)
                labels.append(role.attributeText(QStringLiteral("Label")));
        }
    }
    return replaceFirst(GetString(QStringLiteral("Label_Restriction")), QStringLiteral("{0}"),
                        labels.join(QStringLiteral(", ")));
}

} // namespace Vantel::Pagora::BL

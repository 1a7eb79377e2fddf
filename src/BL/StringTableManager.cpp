/*
 * Keeps one replaceable map of texts and answers lookups from it. The map comes from a language
 * object or from an XML response. On both ways the new map is stored first and change is signalled
 * last, so a slot that calls GetString already reads the new texts.
 */
#include "StringTableManager.h"
#include "Core/Logging/Categories.h"

#include <QDebug>

namespace Vantel::Pagora::BL {

StringTableManager::StringTableManager(QObject* parent)
    : QObject(parent)
{
}

StringTableManager::~StringTableManager() = default;

void StringTableManager::CleanUp()
{
    _StringTable.reset();
}

void StringTableManager::InitialStringTable(const Interface::ILanguage& language)
{
    _StringTable = language.GetStringTables();
    Q_EMIT change();
}

void StringTableManager::LoadStringTableFromXML(const Core::Xml::XmlElement& stringTableResponseXml)
{
    if (stringTableResponseXml.isNull()) {
        qCDebug(lcStrings).noquote() << "StringTableManager:LoadStringTableFromXML: no table given, the table in force stays";
        return;
    }
    QHash<QString, QString> table;
    const QList<Core::Xml::XmlElement> entries = stringTableResponseXml.children();
    for (const Core::Xml::XmlElement& entry : entries)
        table.insert(entry.attributeText(QStringLiteral("key")), entry.attributeText(QStringLiteral("value")));
    _StringTable = std::move(table);
    Q_EMIT change();
}

QString StringTableManager::GetString(const QString& key) const
{
    if (_StringTable) {
        const auto it = _StringTable->constFind(key);
        // A key that is present with an empty text gives that empty text. The brackets mark only a
        // missing key or table: Title then gives [Title].
        if (it != _StringTable->constEnd())
            return *it;
    }
    return QLatin1Char('[') + key + QLatin1Char(']');
}

} // namespace Vantel::Pagora::BL

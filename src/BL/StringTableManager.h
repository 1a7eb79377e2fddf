#pragma once

#include "BL/Interface/ILanguage.h"
#include "Core/Xml/XmlElement.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <optional>

namespace Vantel::Pagora::BL {

// Holds the string table in force (a map from key to text, or none before
// the first table and after CleanUp) and looks texts up in it. "change" is
// raised whenever a table is set; bound readers read their texts again then.
class StringTableManager : public QObject
{
    Q_OBJECT

public:
    explicit StringTableManager(QObject* parent = nullptr);
    ~StringTableManager() override;

    // The table becomes none. Raises nothing.
    virtual void CleanUp();

    // The table becomes the language's GetStringTables(); raises "change".
    void InitialStringTable(const Interface::ILanguage& language);

    // The table becomes a new map of the children of `stringTableResponseXml`
    // (the StringTableResponse element): for each child, whatever its name,
    // in document order, its attribute `key` mapped to its attribute `value`
    // (absent attributes read as ""; a later key overrides an earlier one).
    // The new map replaces the old one whole. Raises "change".
    // A null element (the cached table of a language is missing) keeps the
    // table in force and raises nothing, so the texts stay usable.
    void LoadStringTableFromXML(const Core::Xml::XmlElement& stringTableResponseXml);

    // The text of `key` in the table in force; "[" + key + "]" when there is
    // no table or the table lacks the key.
    Q_INVOKABLE QString GetString(const QString& key) const;

    // The table in force, none before the first table and after CleanUp.
    const std::optional<QHash<QString, QString>>& stringTable() const { return _StringTable; }

Q_SIGNALS:
    void change();

private:
    std::optional<QHash<QString, QString>> _StringTable;
};

} // namespace Vantel::Pagora::BL

/*
 * Builds a SettingsResponse element in memory with one Setting child per pair, in the list's
 * order, so a repeated key gives two children and an empty list a bare root.
 */
#pragma once

#include "Core/Xml/XmlElement.h"

#include <QList>
#include <QString>
#include <utility>

namespace Vantel::Tests {

// A settings answer with the given key/value pairs.
inline Core::Xml::XmlElement settingsDocument(const QList<std::pair<QString, QString>>& pairs)
{
    Core::Xml::XmlElement root = Core::Xml::XmlElement::create(QStringLiteral("SettingsResponse"));
    for (const auto& [key, value] : pairs) {
        Core::Xml::XmlElement child = root.appendElement(QStringLiteral("Setting"));
        child.setAttribute(QStringLiteral("key"), key);
        child.setAttribute(QStringLiteral("value"), value);
    }
    return root;
}

} // namespace Vantel::Tests

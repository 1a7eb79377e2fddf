#pragma once

#include "Core/Xml/XmlElement.h"

#include <QString>
#include <QtGlobal>

namespace Vantel::Tests {

// The test's own document; stops the test run where it is not well-formed.
// `options.keepWhitespace` keeps the white-space text between elements.
inline Core::Xml::XmlElement xml(const QString& text, Core::Xml::XmlParseOptions options = {})
{
    QString error;
    const Core::Xml::XmlElement element = Core::Xml::XmlElement::parse(text, options, &error);
    if (element.isNull())
        qFatal("bad test XML: %s", qPrintable(error));
    return element;
}

} // namespace Vantel::Tests

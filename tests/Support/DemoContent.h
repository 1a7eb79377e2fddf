#pragma once

#include "Core/Xml/XmlElement.h"
#include "Support/Files.h"

#include <QDir>
#include <QString>

namespace Vantel::Tests {

// Takes the offline map areas out of the content files (content-*.xml) of a
// copy of the demo school. An area keeps several hundred map tiles on the
// device; the tests that count or wait for downloads and are not about maps
// leave them out, so that a download stays as short as the media make it.
inline bool dropOfflineAreas(const QString& contentFolder)
{
    const QDir folder(contentFolder);
    for (const QString& name : folder.entryList({QStringLiteral("content-*.xml")}, QDir::Files)) {
        const QString path = folder.filePath(name);
        Core::Xml::XmlElement contents = Core::Xml::XmlElement::parse(readFile(path));
        if (contents.isNull())
            return false;
        for (const Core::Xml::XmlElement& item : contents.children())
            if (!item.firstChild(QStringLiteral("MapOfflineData")).isNull() && !contents.removeChild(item))
                return false;
        if (!writeFile(path, contents.toUtf8()))
            return false;
    }
    return true;
}

} // namespace Vantel::Tests

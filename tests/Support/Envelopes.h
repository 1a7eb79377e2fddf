#pragma once

#include "Core/Xml/XmlElement.h"

#include <QString>
#include <QStringList>

namespace Vantel::Tests {

// The request kinds of an envelope the service received (without the credentials).
inline QStringList requestKinds(const QString& envelope)
{
    QStringList kinds;
    for (const Core::Xml::XmlElement& child : Core::Xml::XmlElement::parse(envelope).children())
        if (child.name() != QStringLiteral("DeviceCredentials"))
            kinds << child.name();
    return kinds;
}

} // namespace Vantel::Tests

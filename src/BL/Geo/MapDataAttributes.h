#pragma once

#include "Core/Xml/XmlElement.h"
#include "Util/Data/ServiceImageData.h"

#include <QString>
#include <QByteArrayView>
#include <QRandomGenerator>
#include <QUuid>
#include <cstring>
#include <optional>

namespace Vantel::Pagora::BL::Geo::MapDataAttributes {

// The attributes that every item of the map data tree keeps in its data
// element, read and written the same way by categories and map objects.

inline const QString Uid = QStringLiteral("uid");
inline const QString Name = QStringLiteral("name");
inline const QString Description = QStringLiteral("description");
inline const QString Icon = QStringLiteral("icon");

// A fresh identity: a 36-character UUID text (version 4). The bits come from
// the process's seeded generator, not the system's: an identity needs to be
// unique, not secret, and the system generator costs a call into the kernel
// for each of the thousands of records a language makes.
inline QString newUid()
{
    quint64 bits[2];
    QRandomGenerator::global()->fillRange(bits);
    uchar bytes[16];
    std::memcpy(bytes, bits, sizeof(bytes));
    bytes[6] = uchar((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = uchar((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    return QUuid::fromRfc4122(QByteArrayView(reinterpret_cast<const char*>(bytes), 16)).toString(QUuid::WithoutBraces);
}

// The attribute's text; none without data or attribute.
inline std::optional<QString> readText(const Core::Xml::XmlElement& data, const QString& attribute)
{
    if (data.isNull())
        return std::nullopt;
    return data.attribute(attribute);
}

// Writes the text (none removes the attribute); false when there is no data
// or the value is already held, so that the caller announces nothing.
inline bool writeText(Core::Xml::XmlElement data, const QString& attribute, const std::optional<QString>& value)
{
    if (data.isNull() || data.attribute(attribute) == value)
        return false;
    if (value)
        data.setAttribute(attribute, *value);
    else
        data.removeAttribute(attribute);
    return true;
}

// The picture of the attribute `icon`; none when it holds no valid image id.
inline std::optional<Util::Data::ServiceImageData> readIcon(const Core::Xml::XmlElement& data)
{
    return Util::Data::ServiceImageData::tryDeserialize(readText(data, Icon));
}

inline bool writeIcon(Core::Xml::XmlElement data, const std::optional<Util::Data::ServiceImageData>& value)
{
    if (data.isNull() || Util::Data::ServiceImageData::equals(readIcon(data), value))
        return false;
    if (value)
        data.setAttribute(Icon, value->serialize());
    else
        data.removeAttribute(Icon);
    return true;
}

} // namespace Vantel::Pagora::BL::Geo::MapDataAttributes

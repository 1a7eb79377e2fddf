/*
 * Keeps a record's wire state in one XML element and gives the derived kinds typed access to its
 * attributes and children. A new record starts with an element of its own; FromXML replaces it
 * with a shared handle, after which the setters write into the document that element belongs to.
 * Numbers are converted from text at each call, so no second copy can go stale.
 */
#include "TransferData.h"

#include "Core/Error.h"
#include "Core/Utils/NumberText.h"

#include <cmath>

namespace Vantel::Pagora::ServiceAccess::Transfer {

using Core::Utils::NumberText;
using Core::Xml::XmlElement;

TransferData::TransferData(const QString& key)
    : _TransferDataKey(key), _XML(XmlElement::create(key))
{
}

TransferData::~TransferData() = default;

QString TransferData::TransferDataKey() const
{
    return _TransferDataKey;
}

double TransferData::RequestId() const
{
    return numberOrZero(QStringLiteral("RequestId"));
}

void TransferData::setRequestId(double requestId)
{
    writeNumber(QStringLiteral("RequestId"), requestId);
}

// The element's name is not compared with the key, so TransferDataKey() still answers the
// constructor's key whatever is taken here.
void TransferData::FromXML(const XmlElement& element)
{
    _XML = element;
}

XmlElement TransferData::ToXML() const
{
    return _XML;
}

QString TransferData::qualifiedName(const QString& kind)
{
    return KIND_NAMESPACE + kind;
}

double TransferData::numberOrZero(const QString& name) const
{
    // An absent attribute reads as the empty text, which is 0.
    return NumberText::toNumber(_XML.attributeText(name));
}

double TransferData::numberOrNaN(const QString& name) const
{
    // Passing the attribute rather than its text keeps absence apart from a written 0: absent
    // gives NaN, "0" gives 0.
    return NumberText::read(_XML.attribute(name), std::nan(""));
}

void TransferData::writeNumber(const QString& name, double value)
{
    _XML.setAttribute(name, NumberText::toText(value));
}

void TransferData::writePositiveNumber(const QString& name, double value)
{
    // NaN compares false, so it removes the attribute just as 0 and negative numbers do.
    if (value > 0)
        writeNumber(name, value);
    else
        _XML.removeAttribute(name);
}

void TransferData::writeOptionalText(const QString& name, const std::optional<QString>& value)
{
    // An empty text that is present is still written; only a missing one removes the attribute.
    if (value)
        _XML.setAttribute(name, *value);
    else
        _XML.removeAttribute(name);
}

XmlElement TransferData::onlyChild(const char* childName, const char* operation) const
{
    // Counted on the nodes directly: the children may be many and large.
    const pugi::xml_node node = _XML.node();
    pugi::xml_node found;
    int count = 0;
    // The loop runs past the second match so that the error can report the full count.
    for (pugi::xml_node child = node.child(childName); child; child = child.next_sibling(childName)) {
        if (!found)
            found = child;
        ++count;
    }
    // Zero matches fail too, so `found` is set whenever wrap() is reached. The three-text arg()
    // fills %1 to %3 in one step and leaves %4 for the count.
    if (count != 1)
        throw Core::Error(QStringLiteral("%1::%2: expected exactly one %3 child, found %4")
                              .arg(_TransferDataKey, QLatin1StringView(operation), QLatin1StringView(childName))
                              .arg(count));
    return _XML.wrap(found);
}

} // namespace Vantel::Pagora::ServiceAccess::Transfer

#include "ContentCache.h"

#include <bit>
#include <cmath>
#include <limits>

namespace Vantel::Pagora::BL {

ContentCache::ContentCache(const Core::Xml::XmlElement& contents)
{
    if (contents.isNull())
        return;
    for (pugi::xml_node child = contents.node().first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element)
            setContent(ContentPtr(Content::fromXML(contents.wrap(child))));
}

quint64 ContentCache::keyOf(double id)
{
    // Equal numbers give equal keys and only they: NaN matches NaN, and -0
    // matches 0.
    if (std::isnan(id))
        return std::bit_cast<quint64>(std::numeric_limits<double>::quiet_NaN());
    return std::bit_cast<quint64>(id == 0 ? 0.0 : id);
}

void ContentCache::setContent(ContentPtr content)
{
    if (!content)
        return;
    _ContentMap.insert(keyOf(content->contentId()), content);
    _ContentChildMap[keyOf(content->parentId())].append(std::move(content));
}

ContentCache::ContentPtr ContentCache::getContent(double contentId) const
{
    return _ContentMap.value(keyOf(contentId));
}

std::optional<QList<ContentCache::ContentPtr>> ContentCache::getChildContents(
    double parentId, const std::optional<QString>& type) const
{
    const auto found = _ContentChildMap.constFind(keyOf(parentId));
    if (!type)
        return found == _ContentChildMap.cend() ? std::nullopt : std::optional<QList<ContentPtr>>(*found);
    QList<ContentPtr> result;
    if (found != _ContentChildMap.cend())
        for (const ContentPtr& content : *found)
            if (content->type() == type)
                result.append(content);
    return result;
}

} // namespace Vantel::Pagora::BL

#include "ContentCache.h"

#include "Core/Utils/NumberText.h"

namespace Vantel::Pagora::BL {

ContentCache::ContentCache(const Core::Xml::XmlElement& contents)
{
    if (contents.isNull())
        return;
    for (const Core::Xml::XmlElement& child : contents.children())
        setContent(ContentPtr(Content::fromXML(child)));
}

QString ContentCache::keyOf(double id)
{
    // The number's text: NaN matches NaN, and -0 matches 0.
    return Core::Utils::NumberText::toText(id == 0 ? 0.0 : id);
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

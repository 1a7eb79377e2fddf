/*
 * Indexes the child elements of one XML element by content id and by parent id, and turns an
 * element into a record only when a lookup first reaches it. Both maps hold positions in one
 * shared entry list, so the two lookups return the same record. Entries are only ever appended,
 * which keeps those positions valid.
 */
#include "ContentCache.h"

#include <bit>
#include <cmath>
#include <limits>

namespace Vantel::Pagora::BL {

ContentCache::ContentCache(const Core::Xml::XmlElement& contents)
    : _Contents(contents)
{
    if (contents.isNull())
        return;
    for (pugi::xml_node child = contents.node().first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element) {
            const auto [contentId, parentId] = Content::idsOf(contents.wrap(child));
            add(Entry{child, nullptr}, contentId, parentId);
        }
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
    // Both ids are read before the move below empties the pointer.
    const double contentId = content->contentId();
    const double parentId = content->parentId();
    add(Entry{{}, std::move(content)}, contentId, parentId);
}

void ContentCache::add(Entry entry, double contentId, double parentId)
{
    const qsizetype at = qsizetype(_Entries.size());
    _Entries.push_back(std::move(entry));
    // With a repeated content id the latest entry wins here, while the child lists keep every
    // entry.
    _ContentMap.insert(keyOf(contentId), at);
    _ContentChildMap[keyOf(parentId)].append(at);
}

const ContentCache::ContentPtr& ContentCache::recordOf(qsizetype entry) const
{
    Entry& found = _Entries[size_t(entry)];
    // A null record marks an element not parsed yet; entries from setContent arrive with theirs.
    if (!found.record)
        found.record = ContentPtr(Content::fromXML(_Contents.wrap(found.item)));
    return found.record;
}

ContentCache::ContentPtr ContentCache::getContent(double contentId) const
{
    const auto found = _ContentMap.constFind(keyOf(contentId));
    return found == _ContentMap.cend() ? nullptr : recordOf(*found);
}

std::optional<QList<ContentCache::ContentPtr>> ContentCache::getChildContents(
    double parentId, const std::optional<QString>& type) const
{
    const auto found = _ContentChildMap.constFind(keyOf(parentId));
    // An unknown parent gives nullopt without a type but an empty list with one.
    if (found == _ContentChildMap.cend())
        return type ? std::optional<QList<ContentPtr>>(QList<ContentPtr>()) : std::nullopt;
    QList<ContentPtr> result;
    result.reserve(found->size());
    for (const qsizetype entry : *found) {
        const ContentPtr& content = recordOf(entry);
        if (!type || content->type() == type)
            result.append(content);
    }
    return result;
}

} // namespace Vantel::Pagora::BL

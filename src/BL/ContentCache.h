#pragma once

#include "Core/Xml/XmlElement.h"
#include "ServiceAccess/Transfer/Objects/Content.h"

#include <QHash>
#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace Vantel::Pagora::BL {

// The index of the contents of one language, built from a stored "Content."
// document: contents by id, and the children of each parent id in the order
// in which they were added. The records are shared with the callers, so that
// a change of a record (a renumbered position) is seen by later lookups.
//
// Building it reads only the ids of the items (a content view holds
// thousands); each record is made from its item when it is first looked up,
// once, and kept.
//
// The records keep the document they were read from (shared, never written
// to: each record copies its data element when it is first asked for), so the
// document must not be changed while the index or any of its records lives;
// the caches' loaded documents are not.
//
// Ids are matched as numbers: a NaN id matches a NaN id.
class ContentCache
{
public:
    using Content = ServiceAccess::Transfer::Objects::Content;
    using ContentPtr = std::shared_ptr<Content>;

    ContentCache() = default;
    // setContent of the record read from each child element, in document order.
    explicit ContentCache(const Core::Xml::XmlElement& contents);

    // The content goes into the id map under its contentId (replacing one of
    // the same id) and is appended to the list of its parentId. Null is ignored.
    void setContent(ContentPtr content);

    // The content of that id, or null.
    ContentPtr getContent(double contentId) const;

    // Without a type, the list of parentId (none when there is none); with
    // a type, the contents of that list of that kind, in list order (an
    // empty list when none).
    std::optional<QList<ContentPtr>> getChildContents(double parentId,
                                                      const std::optional<QString>& type = std::nullopt) const;

private:
    // One item: the record, once made, else the element it is made from.
    struct Entry
    {
        pugi::xml_node item;
        ContentPtr record;
    };

    // The number as a key: every NaN gives one key, -0 that of 0.
    static quint64 keyOf(double id);
    void add(Entry entry, double contentId, double parentId);
    // The record of an entry, made on first use.
    const ContentPtr& recordOf(qsizetype entry) const;

    // Keeps the items' document.
    Core::Xml::XmlElement _Contents;
    mutable std::vector<Entry> _Entries;
    QHash<quint64, qsizetype> _ContentMap;
    QHash<quint64, QList<qsizetype>> _ContentChildMap;
};

} // namespace Vantel::Pagora::BL

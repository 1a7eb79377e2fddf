#pragma once

#include "BL/ContentCache.h"
#include "BL/Interface/ICache.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <memory>
#include <optional>

namespace Vantel::Pagora::BL {

// The lookups over the stored content documents, behind the cache manager.
//
// A content index per language is built from the stored "Content." document
// on first use and stamped with its build time; a language that lacks a
// content falls back to the default language (the one whose key is "DE").
// The tree walks visit every content id at most once and never descend into
// a content without a valid id, so that cycles of parent links end.
class ContentLookup
{
public:
    using ICache = Interface::ICache;
    using Content = ServiceAccess::Transfer::Objects::Content;
    using ContentPtr = ContentCache::ContentPtr;
    using ContentList = QList<ContentPtr>;

    // The document key of a language's content: "Content." + language id.
    static QString contentKey(double languageId);

    // The store the documents are read from; the indexes and their build
    // times are dropped.
    void reset(std::shared_ptr<ICache> cache);
    // Drops the indexes (a content answer came); their build times stay
    // until the next build.
    void dropIndexes() { _Indexes.reset(); }

    ContentPtr getContent(double contentId, double languageId);
    ContentList getContents(double languageId, const std::optional<QString>& type);
    ContentPtr getRootPage(double languageId);
    ContentPtr getRootContent(double languageId, const std::optional<QString>& type);
    ContentList getChildContents(double parentId, double languageId, const std::optional<QString>& type = std::nullopt);
    double getLastContentUpdateTime(double languageId) const;
    double getContentLayer(const Content* content);
    void setContent(const ContentPtr& content, double languageId);

    // The default language (DefaultLanguageId of AppStringTableManager).
    static double defaultLanguageId();

private:
    std::shared_ptr<ContentCache> indexOf(double languageId);
    void collect(const ContentPtr& content, double languageId, ContentList& result, QSet<QString>& visited);

    std::shared_ptr<ICache> _Cache;
    std::optional<QHash<QString, std::shared_ptr<ContentCache>>> _Indexes;
    QHash<QString, double> _BuildTimes;
};

} // namespace Vantel::Pagora::BL

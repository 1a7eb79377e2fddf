/*
 * Answers content queries by language out of lazily built ContentCache indexes, filling gaps from
 * the default language. Single lookups go through getContent; child lists, roots and whole trees
 * go through getChildContents, which merges the two languages and puts positions in order. The
 * lists hold shared records, so a position corrected there is seen by later readers of the same
 * index. Nothing is found until reset has set a store.
 */
#include "ContentLookup.h"

#include "BL/AppStringTableManager.h"
#include "Core/Time/Clock.h"
#include "Core/Utils/NumberText.h"
#include "Core/Utils/Values.h"

#include <algorithm>
#include <cmath>

namespace Vantel::Pagora::BL {

using Core::Utils::NumberText;
using Core::Xml::XmlElement;

namespace {

// Ids in document keys and index keys: plain decimal integers ("103").
QString idText(double id)
{
    // -0 equals 0, so both are written from 0.0 and share one key.
    return NumberText::toText(id == 0 ? 0.0 : id);
}

} // namespace

QString ContentLookup::contentKey(double languageId)
{
    return QStringLiteral("Content.") + idText(languageId);
}

void ContentLookup::reset(std::shared_ptr<ICache> cache)
{
    _Cache = std::move(cache);
    _Indexes.reset();
    _BuildTimes.clear();
}

double ContentLookup::defaultLanguageId()
{
    return AppStringTableManager::Instance()->DefaultLanguageId();
}

std::shared_ptr<ContentCache> ContentLookup::indexOf(double languageId)
{
    if (!_Indexes)
        _Indexes.emplace();
    const QString key = idText(languageId);
    if (const auto found = _Indexes->constFind(key); found != _Indexes->cend())
        return *found;
    if (!_Cache)
        return nullptr;
    const XmlElement contents = _Cache->loadXML(contentKey(languageId));
    // A missing document is not remembered, so the next call asks the store again and can pick up
    // one saved in the meantime.
    if (contents.isNull())
        return nullptr;
    auto index = std::make_shared<ContentCache>(contents);
    _Indexes->insert(key, index);
    _BuildTimes.insert(key, double(Core::Time::Clock::nowMs()));
    return index;
}

ContentLookup::ContentPtr ContentLookup::getContent(double contentId, double languageId)
{
    if (const auto index = indexOf(languageId)) {
        if (ContentPtr content = index->getContent(contentId))
            return content;
    }
    if (const auto fallback = indexOf(defaultLanguageId()))
        return fallback->getContent(contentId);
    return nullptr;
}

ContentLookup::ContentList ContentLookup::getChildContents(double parentId, double languageId,
                                                           const std::optional<QString>& type)
{
    ContentList result;
    if (const auto index = indexOf(languageId)) {
        if (const auto own = index->getChildContents(parentId, type))
            result = *own;
    }
    const double fallbackId = defaultLanguageId();
    if (!Core::Utils::sameValue(languageId, fallbackId)) {
        if (const auto fallback = indexOf(fallbackId)) {
            if (const auto others = fallback->getChildContents(parentId, type)) {
                // The ids taken so far keep the requested language's record ahead of the default
                // one's: with own children 5 and 7 and default children 7 and 9, the result is 5,
                // 7, 9.
                QSet<QString> ids;
                for (const ContentPtr& content : result)
                    ids.insert(idText(content->contentId()));
                for (const ContentPtr& content : *others) {
                    const QString id = idText(content->contentId());
                    if (!ids.contains(id)) {
                        result.append(content);
                        ids.insert(id);
                    }
                }
            }
        }
    }
    if (parentId >= 0) {
        // A position that is no number goes first, as the lowest.
        std::stable_sort(result.begin(), result.end(), [](const ContentPtr& a, const ContentPtr& b) {
            const double pa = a->position();
            const double pb = b->position();
            // A plain comparison is false for NaN either way, which would break the ordering
            // std::stable_sort requires. Testing b first makes two NaNs count as equal.
            if (std::isnan(pb))
                return false;
            return std::isnan(pa) || pa < pb;
        });
        // Makes the positions strictly increasing while keeping gaps: NaN, 3, 3, 8 becomes 0, 3,
        // 4, 8. Starting at -1 turns a leading NaN into 0. The write goes to the shared records,
        // default-language ones included.
        double previous = -1;
        for (const ContentPtr& content : result) {
            const double position = content->position();
            if (std::isnan(position) || position <= previous)
                content->setPosition(previous + 1);
            previous = content->position();
        }
    }
    return result;
}

ContentLookup::ContentPtr ContentLookup::getRootContent(double languageId, const std::optional<QString>& type)
{
    // Roots are not sorted by position, so the first is simply the first in list order, with the
    // requested language's roots ahead of the default one's.
    const ContentList roots = getChildContents(-1, languageId, type);
    return roots.isEmpty() ? nullptr : roots.first();
}

ContentLookup::ContentPtr ContentLookup::getRootPage(double languageId)
{
    return getRootContent(std::isnan(languageId) ? defaultLanguageId() : languageId, QStringLiteral("Page"));
}

ContentLookup::ContentList ContentLookup::getContents(double languageId, const std::optional<QString>& type)
{
    ContentList all;
    QSet<QString> visited;
    // Walks without the type and filters afterwards, so that a match below a content of another
    // type is still found.
    for (const ContentPtr& root : getChildContents(-1, languageId))
        collect(root, languageId, all, visited);
    if (!type)
        return all;
    ContentList ofType;
    for (const ContentPtr& content : all)
        if (content->type() == type)
            ofType.append(content);
    return ofType;
}

void ContentLookup::collect(const ContentPtr& content, double languageId, ContentList& result,
                            QSet<QString>& visited)
{
    // Depth first without recursion, so that a deep tree cannot exhaust the stack.
    QList<ContentPtr> stack{content};
    while (!stack.isEmpty()) {
        const ContentPtr current = stack.takeLast();
        if (!current)
            continue;
        const bool hasId = current->hasContentId();
        if (hasId) {
            const QString id = idText(current->contentId());
            if (visited.contains(id))
                continue;
            visited.insert(id);
        }
        result.append(current);
        if (!hasId)
            continue; // a content without an id has no children of its own
        const ContentList children = getChildContents(current->contentId(), languageId);
        // Pushed in reverse because the last entry is taken first: children A and B go on as B, A,
        // so A and its subtree come before B.
        for (auto it = children.crbegin(); it != children.crend(); ++it)
            stack.append(*it);
    }
}

double ContentLookup::getLastContentUpdateTime(double languageId) const
{
    return _BuildTimes.value(idText(languageId), NaN);
}

double ContentLookup::getContentLayer(const Content* content)
{
    if (!content)
        return 0;
    // Counts the content and the ancestors found on the way to parent -1: a root gives 1, its
    // child 2. A parent that is not found ends the count, and a cycle such as 5 to 7 to 5 stops at
    // 2.
    double layer = 1;
    QSet<QString> seen{idText(content->contentId())};
    const double fallbackId = defaultLanguageId();
    double parentId = content->parentId();
    while (parentId != -1) {
        const QString key = idText(parentId);
        if (seen.contains(key))
            break;
        seen.insert(key);
        const ContentPtr parent = getContent(parentId, fallbackId);
        if (!parent)
            break;
        layer += 1;
        parentId = parent->parentId();
    }
    return layer;
}

void ContentLookup::setContent(const ContentPtr& content, double languageId)
{
    // Changes the index in memory only: dropping the indexes loses the content unless the stored
    // document has it too.
    if (const auto index = indexOf(languageId))
        index->setContent(content);
}

} // namespace Vantel::Pagora::BL

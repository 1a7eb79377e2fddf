#pragma once

#include "BL/ContentCache.h"
#include "BL/ContentLookup.h"
#include "BL/Event/CacheErrorEvent.h"
#include "BL/Event/CacheStatusEvent.h"
#include "BL/Interface/ICache.h"
#include "BL/Interface/ICacheItem.h"
#include "BL/Interface/ICacheItemRequester.h"
#include "BL/ItemDownloads.h"
#include "BL/RequestGroup.h"
#include "Core/Single.h"
#include "Core/Xml/XmlElement.h"
#include "ServiceAccess/Transfer/Objects/MapDisplayDataStatus.h"
#include "Util/Data/ServiceImageData.h"
#include "Core/Utils/Values.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace Vantel::Pagora::BL {

// The one object that fills the cache from the content service and answers
// every lookup on it.
//
// A download (downloadData) is a chain of three request groups at the
// controller: the settings; the map status, the three timetables and the
// language list; then the string table and the content view of every
// language. Each answer is stored in the cache under a fixed key ("Settings",
// "MapDisplayDataStatus", "Timetable." + type, "LanguageList",
// "AppStringTable." + language id, "Content." + language id). The content
// answers also plan the files still to fetch: media items, offline base-map
// tiles and the host's own items. Those run last, at most
// MAX_PARALLEL_DOWNLOADS at a time, the item planned last first; each item
// is tried three times and a failed item counts as done.
//
// Progress goes out as cacheStatusChanged (CacheStatus_Settings,
// _LanguageList, _Content, _MediaItems per item, _Complete), failure as
// cacheError. Every download ends with CacheStatus_Complete or a
// CacheErrorEvent:
//   - the settings group refused as a whole: CacheError_Settings with the
//     service's code; isLoading stays true (the loading box keeps showing
//     the failure and its retry);
//   - the settings answer missing or refused inside its group, or a failure
//     that keeps the second group from being opened: CacheError_Settings
//     (with the code of the refusing record, when there is one); isLoading
//     falls back to false;
//   - no language in the language list, the list missing or refused, or a
//     failure that keeps the third group from being opened:
//     CacheError_Content with the code "ContentNotLoaded"; isLoading false;
//   - a refused record inside the third group: the download completes with
//     what it got (the application then checks the cache).
// A failing listener cannot stop the chain. Answers and downloads of a chain
// started before the latest initialize() are ignored.
//
// The lookups over the stored contents are those of ContentLookup (a content
// index per language, the default language as fall-back); the item step is
// run by ItemDownloads. The manager holds the request chain, the planning of
// the items and the stored documents.
class CacheManager final : public QObject, public Core::Single<CacheManager>
{
    Q_OBJECT
    friend class Core::Single<CacheManager>;

public:
    using ICache = Interface::ICache;
    using ICacheItem = Interface::ICacheItem;
    using ICacheItemRequester = Interface::ICacheItemRequester;
    using Content = ServiceAccess::Transfer::Objects::Content;
    using ContentPtr = ContentCache::ContentPtr;
    using ContentList = QList<ContentPtr>;
    using MapDisplayDataStatus = ServiceAccess::Transfer::Objects::MapDisplayDataStatus;

    static constexpr int MAX_PARALLEL_DOWNLOADS = ItemDownloads::MAX_PARALLEL_DOWNLOADS;
    // The most base-map tiles that one content answer plans (every area and
    // level together); tiles beyond it are left out with a warning.
    static constexpr int MAX_PLANNED_TILES = 1 << 17;

    // The document keys.
    static inline const QString KEY_SETTINGS = QStringLiteral("Settings");
    static inline const QString KEY_MAP_DISPLAY_DATA_STATUS = QStringLiteral("MapDisplayDataStatus");
    static inline const QString KEY_TIMETABLE = QStringLiteral("Timetable.");
    static inline const QString KEY_LANGUAGE_LIST = QStringLiteral("LanguageList");
    static inline const QString KEY_APP_STRING_TABLE = QStringLiteral("AppStringTable.");
    static inline const QString KEY_CONTENT = QStringLiteral("Content.");

    // instance() makes it on first use; any other construction fails with this.
    // resetInstance() (tests) stops its running downloads.
    static constexpr const char* INSTANTIATION_REFUSAL = "No Instantiation allowed. Use 'instance' instead of 'new'.";
    ~CacheManager() override;

    // Sets the app id and the cache, drops the content indexes and their
    // build times, empties the waiting and running lists, the totals and the
    // used-name set. isLoading, the silent flag, the status list and the
    // requester stay. Downloads already running go on, but their completions
    // (and every answer of a chain started before) are ignored; they still
    // count towards MAX_PARALLEL_DOWNLOADS until they end.
    void initialize(std::shared_ptr<ICache> cache, double appId = NaN);
    const std::shared_ptr<ICache>& cache() const { return _Cache; }

    bool isLoading() const { return _IsLoading; }
    void clearIsLoadingState() { _IsLoading = false; }
    // The silent flag of the latest downloadData.
    bool isSilent() const { return _Silent; }

    // Starts the chain of request groups (see above). Not refused while
    // another download is under way: both share the lists.
    void downloadData(bool silent);

    // The callback of the content requests: stores "Content." + LanguageId,
    // drops every content index and, with a cache that stores media items,
    // plans the items of the answer. Fails with
    // "EntireContentViewResponse is expected!" for a record of another kind,
    // and when the answer has not exactly one `Contents` child (nothing is
    // stored then) or one `MediaItems` child (stored, nothing planned).
    void onEntireContentViewReceived(const TransferRecord& response);

    // The host asked for further items once per content answer. Not owned;
    // with a context, the requester counts as none once the context is gone.
    ICacheItemRequester* cacheItemRequester() const;
    void setCacheItemRequester(ICacheItemRequester* requester, QObject* context = nullptr);

    // Raises the event on the manager (the application raises
    // CacheError_Content this way). A failing listener is traced.
    void dispatchEvent(const Event::CacheStatusEvent& event);
    void dispatchEvent(const Event::CacheErrorEvent& event);

    // --- Lookups ---

    // The content from the language's index, else from the default language's.
    ContentPtr getContent(double contentId, double languageId);
    bool hasContent(double contentId, double languageId);
    // Every content of the tree, parents before their children (depth
    // first, siblings in getChildContents order); only those of the kind
    // `type` when one is given. Each content id comes once.
    ContentList getContents(double languageId, const std::optional<QString>& type = std::nullopt);
    // getRootContent(languageId, "Page"); NaN means the default language.
    ContentPtr getRootPage(double languageId = NaN);
    // The root page's contentId; NaN when there is none.
    double getRootPageId(double languageId = NaN);
    bool hasRootPage(double languageId = NaN);
    ContentPtr getRootContent(double languageId, const std::optional<QString>& type = std::nullopt);
    bool hasRootContent(double languageId, const std::optional<QString>& type = std::nullopt);
    ContentList getRootContents(double languageId, const std::optional<QString>& type = std::nullopt);
    // The children of the language merged with the default language's
    // (added when their id is not among them). Below a parent (id ≥ 0) they
    // are sorted by position and renumbered strictly increasing, in the
    // records of the index; root contents keep document order.
    ContentList getChildContents(double parentId, double languageId,
                                 const std::optional<QString>& type = std::nullopt);
    // Build time of the language's index (ms since 1970); NaN when it was not
    // built since the last initialize.
    double getLastContentUpdateTime(double languageId) const;
    // True when time is NaN, else when the index was built after time.
    bool isNewerContentAvailable(double time, double languageId) const;
    // 1 for a root content, else 1 + the layer of its parent (looked up in
    // the default language). A parent that cannot be found, or that repeats,
    // ends the walk as a root would. 0 for no content.
    double getContentLayer(const Content* content);
    // Puts the content into the language's index (built when needed);
    // nothing when the language has no stored content.
    void setContent(const ContentPtr& content, double languageId);

    // The status list of the last download (an empty list before).
    const QList<MapDisplayDataStatus>& mapDisplayDataStatusList();
    void addMapDispalyDataStatus(const MapDisplayDataStatus& status);

    double appId() const { return _AppId; }

    // The stored documents, read anew on every call; null when absent.
    Core::Xml::XmlElement settings() const;
    Core::Xml::XmlElement languageList() const;
    Core::Xml::XmlElement getStringTable(double languageId) const;
    Core::Xml::XmlElement getTimetable(const QString& type) const;

    // None for a NaN id. With a cache, its address of the media item;
    // without one, the image service's address of the file.
    std::optional<QString> getMediaItemURL(double mediaItemId, double mediaItemTypeId) const;
    // The cache's answers; none when there is no cache or it refuses or fails.
    std::optional<QString> getFileURL(const QString& name) const;
    std::optional<QString> getRootURL() const;
    // Hands the picture to the callback: through a cache that stores media
    // items, else at once with the image service's address (none without
    // image data). Nothing without a callback.
    void getImageURL(const std::optional<Util::Data::ServiceImageData>& imageData, ICache::ImageCallback callback,
                     QObject* context = nullptr);

    // --- The item step, as the progress sums see it ---

    // Items waiting (not yet started).
    int numCacheItemsDownloading() const;
    // Their summed sizes, as the items gave them when planned (NaN when one
    // size is NaN).
    double sizeCacheItemsDownloading() const;
    // Downloads running for this initialize.
    int numCacheItemsProcessing() const;
    // Downloads of an earlier initialize still running.
    int numCacheItemsOrphaned() const;
    double cacheItemsTotal() const;
    double cacheItemsTotalSize() const;
    // Beside the status events, which count a failed item as done: the
    // downloads of this initialize that ended with their file stored, the
    // summed sizes of their items (NaN when one is NaN), and those that
    // failed after their tries (an item that could not be started counts
    // as failed). Set back to 0 by initialize.
    int cacheItemsStored() const;
    double cacheItemsStoredSize() const;
    int cacheItemsFailed() const;
    // The default language (DefaultLanguageId of AppStringTableManager).
    static double defaultLanguageId();

Q_SIGNALS:
    void cacheStatusChanged(const Vantel::Pagora::BL::Event::CacheStatusEvent& event);
    void cacheError(const Vantel::Pagora::BL::Event::CacheErrorEvent& event);

private:
    struct Chain;

    CacheManager();

    bool isCurrent(const std::shared_ptr<Chain>& chain) const;
    void store(const QString& key, const Core::Xml::XmlElement& document);
    void dispatchStatus(const QString& status);
    void endChain(const std::shared_ptr<Chain>& chain, const Event::CacheErrorEvent& error);

    void onSettingsFailed(const std::shared_ptr<Chain>& chain,
                          const std::shared_ptr<ServiceAccess::Transfer::ErrorResponse>& error);
    void onSettingsReceived(const std::shared_ptr<Chain>& chain, const TransferRecord& response);
    void onSettingsGroupFinished(const std::shared_ptr<Chain>& chain);
    void onMapDisplayDataStatusReceived(const TransferRecord& response);
    void onTimetableReceived(const TransferRecord& response);
    void onLanguageListReceived(const std::shared_ptr<Chain>& chain, const TransferRecord& response);
    void onLanguageGroupFinished(const std::shared_ptr<Chain>& chain);
    void onAppStringTableReceived(const TransferRecord& response);
    void onDownloadComplete(const std::shared_ptr<Chain>& chain);

    void planMediaItems(const Core::Xml::XmlElement& mediaItems);
    void planBaseMapTiles(const Core::Xml::XmlElement& contents);
    void planHostItems();
    void addCacheItem(const std::shared_ptr<ICacheItem>& item);

    void completeDownload();

    double _AppId = NaN;
    std::shared_ptr<ICache> _Cache;
    ContentLookup _Lookup;
    ICacheItemRequester* _CacheItemRequester = nullptr;
    QPointer<QObject> _CacheItemRequesterContext;
    bool _CacheItemRequesterHasContext = false;
    // Owned (a child), made first and gone last.
    ItemDownloads* _Items;
    std::optional<QList<MapDisplayDataStatus>> _MapDisplayDataStatusList;
    bool _IsLoading = false;
    bool _Silent = false;

    // Bumped by every initialize; chains remember theirs.
    quint64 _Generation = 0;
};

} // namespace Vantel::Pagora::BL

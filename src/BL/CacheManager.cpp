/*
 * Downloads an app's documents into a cache and answers lookups from them. The download is a chain
 * of three request groups in which an answer of one group opens the next: settings; then map
 * status, timetables and the language list; then string tables and contents per language. Content
 * answers also plan media, map tiles and host items, which ItemDownloads fetches after the last
 * group. A shared Chain record follows each run through its callbacks, and _Generation separates
 * its answers from those that belong to an earlier cache. Call initialize first: without a cache,
 * documents are dropped and no items are planned.
 */
#include "CacheManager.h"

#include "BL/AppStringTableManager.h"
#include "BL/BaseMapCacheItem.h"
#include "BL/ItemDownloads.h"
#include "BL/Controller.h"
#include "BL/Geo/MapOfflineData.h"
#include "BL/Geo/MapPoint.h"
#include "BL/Geo/MapType.h"
#include "BL/MediaCacheItem.h"
#include "BL/SettingManager.h"
#include "Core/Error.h"
#include "Core/EventGuard.h"
#include "Core/Logging/Categories.h"
#include "Core/Utils/NumberText.h"
#include "ServiceAccess/Transfer/AppLanguageListRequest.h"
#include "ServiceAccess/Transfer/AppStringTableRequest.h"
#include "ServiceAccess/Transfer/ClearSessionRequest.h"
#include "ServiceAccess/Transfer/EntireContentViewRequest.h"
#include "ServiceAccess/Transfer/EntireContentViewResponse.h"
#include "ServiceAccess/Transfer/ErrorResponse.h"
#include "ServiceAccess/Transfer/LanguageListResponse.h"
#include "ServiceAccess/Transfer/MapDisplayDataStatusRequest.h"
#include "ServiceAccess/Transfer/MapDisplayDataStatusResponse.h"
#include "ServiceAccess/Transfer/SettingsRequest.h"
#include "ServiceAccess/Transfer/SettingsResponse.h"
#include "ServiceAccess/Transfer/StringTableResponse.h"
#include "ServiceAccess/Transfer/TimetableRequest.h"
#include "ServiceAccess/Transfer/TimetableResponse.h"
#include "Util/Data/TimetableType.h"

#include <QDebug>
#include <algorithm>
#include <cmath>
#include <exception>

namespace Vantel::Pagora::BL {

using Core::Error;
using Core::Utils::NumberText;
using Core::Xml::XmlElement;
using Event::CacheErrorEvent;
using Event::CacheStatusEvent;
using namespace ServiceAccess::Transfer;

namespace {

// Ids in document keys: plain decimal integers ("103").
QString idText(double id)
{
    // Negative zero compares equal to 0 and is replaced by plain 0.0, so both give the same
    // document key.
    return NumberText::toText(id == 0 ? 0.0 : id);
}

// The fixed box of the low zoom levels (north-west, south-east).
constexpr double FIXED_BOX_NORTH = 49.050667;
constexpr double FIXED_BOX_WEST = 8.85298;
constexpr double FIXED_BOX_SOUTH = 46.327968;
constexpr double FIXED_BOX_EAST = 17.250964;
// Up to this level planBaseMapTiles takes the fixed box; from level 10 on it computes a box around
// each area.
constexpr int FIXED_BOX_MAX_LEVEL = 9;

} // namespace

// One run of the request chain of downloadData.
struct CacheManager::Chain
{
    // Copied from _Generation when the run starts. Once the two differ, isCurrent turns the
    // answers of this run away.
    quint64 generation = 0;
    bool silent = false;
    // This flag and the next are set once the following group has been sent. A group that finishes
    // with its flag still unset ends the chain with an error.
    bool languageGroupOpened = false;
    bool contentGroupOpened = false;
    // Keeps a run from reporting a second ending: the group handlers return early once it is set.
    bool ended = false;
    // The code of a record that refused the settings request inside its group.
    std::optional<QString> settingsRefusal;
};

// ItemDownloads reports back through these two callbacks: its progress goes out as events of this
// object, and its end leads to completeDownload.
CacheManager::CacheManager()
    : _Items(new ItemDownloads([this](const CacheStatusEvent& event) { dispatchEvent(event); },
                               [this] { completeDownload(); }, this))
{
}

CacheManager::~CacheManager()
{
    // The downloads go first: their callbacks point at this object.
    delete _Items;
}

void CacheManager::initialize(std::shared_ptr<ICache> cache, double appId)
{
    _AppId = appId;
    _Cache = std::move(cache);
    _Lookup.reset(_Cache);
    // Makes every chain still under way stale, so that a late answer meant for the former cache is
    // not written into the new one.
    ++_Generation;
    _Items->reset(_Cache);
}

CacheManager::ICacheItemRequester* CacheManager::cacheItemRequester() const
{
    // A requester registered with a context is handed out only while that context pointer is set;
    // one registered without a context is returned as it is.
    if (_CacheItemRequesterHasContext && !_CacheItemRequesterContext)
        return nullptr;
    return _CacheItemRequester;
}

void CacheManager::setCacheItemRequester(ICacheItemRequester* requester, QObject* context)
{
    _CacheItemRequester = requester;
    _CacheItemRequesterContext = context;
    // Remembers that a context was given, because a context that has gone and one that never
    // existed both read as null.
    _CacheItemRequesterHasContext = context != nullptr;
}

void CacheManager::dispatchEvent(const CacheStatusEvent& event)
{
    Core::EventGuard::run("CacheManager::cacheStatusChanged", [&] { Q_EMIT cacheStatusChanged(event); });
}

void CacheManager::dispatchEvent(const CacheErrorEvent& event)
{
    Core::EventGuard::run("CacheManager::cacheError", [&] { Q_EMIT cacheError(event); });
}

void CacheManager::dispatchStatus(const QString& status)
{
    dispatchEvent(CacheStatusEvent(status));
}

bool CacheManager::isCurrent(const std::shared_ptr<Chain>& chain) const
{
    // Compares generations only. Handlers that must also stop after an ending test chain->ended
    // themselves.
    return chain && chain->generation == _Generation;
}

void CacheManager::store(const QString& key, const XmlElement& document)
{
    // Without a cache the document is dropped silently and the request chain carries on.
    if (_Cache)
        _Cache->saveXML(key, document);
}

void CacheManager::endChain(const std::shared_ptr<Chain>& chain, const CacheErrorEvent& error)
{
    // The state is settled before the event goes out: a listener may start a new download from its
    // handler, and clearing _IsLoading afterwards would undo that start.
    chain->ended = true;
    _IsLoading = false;
    qCDebug(lcCache).noquote() << (QStringLiteral("CacheManager: download ended: %1 %2").arg(error.error(), error.code().value_or(QString())));
    dispatchEvent(error);
}

// --- The request chain ---

void CacheManager::downloadData(bool silent)
{
    qCDebug(lcCache).noquote() << (QStringLiteral("CacheManager::downloadData"));
    _IsLoading = true;
    _Silent = silent;
    auto chain = std::make_shared<Chain>();
    // The generation is copied here, not raised, so a second download on the same cache does not
    // make an earlier chain stale.
    chain->generation = _Generation;
    chain->silent = silent;

    Controller* controller = Controller::instance();
    try {
        // Opens the group that the requests below join; nothing goes out before sendRequests. The
        // first callback runs for a finished group, the second for a failed one, and each request
        // has its own answer handler besides.
        controller->initializeRequest(
            [this, chain] { onSettingsGroupFinished(chain); },
            [this, chain](const std::shared_ptr<ErrorResponse>& error) { onSettingsFailed(chain, error); }, silent,
            this);
    } catch (const std::exception& e) {
        // Another caller holds a group open: nothing was sent, and the
        // download ends at once rather than waiting for an answer.
        qCDebug(lcCache).noquote() << (QStringLiteral("CacheManager::downloadData: %1").arg(QString::fromUtf8(e.what())));
        endChain(chain, CacheErrorEvent(CacheErrorEvent::CacheError_Settings));
        return;
    }
    // Queued ahead of the settings request and given no handler, as its answer is not used here.
    controller->addRequest(std::make_shared<ClearSessionRequest>(), {}, this);
    controller->addRequest(std::make_shared<SettingsRequest>(_AppId),
                           [this, chain](const TransferRecord& response) { onSettingsReceived(chain, response); },
                           this);
    controller->sendRequests();
    dispatchStatus(CacheStatusEvent::CacheStatus_Settings);
}

void CacheManager::onSettingsFailed(const std::shared_ptr<Chain>& chain, const std::shared_ptr<ErrorResponse>& error)
{
    if (!isCurrent(chain) || chain->ended)
        return;
    // Set before the event, so that a finish callback arriving later for the same group does not
    // report the failure again.
    chain->ended = true;
    std::optional<QString> code;
    // An empty code is passed on as no code, the same way onSettingsGroupFinished treats it.
    if (error && !error->Code().isEmpty())
        code = error->Code();
    qCDebug(lcCache).noquote() << (QStringLiteral("CacheManager::onSettingsFailed: %1").arg(code.value_or(QString())));
    // isLoading stays: the loading box goes on showing the failure and its retry.
    dispatchEvent(CacheErrorEvent(CacheErrorEvent::CacheError_Settings, code));
}

void CacheManager::onSettingsReceived(const std::shared_ptr<Chain>& chain, const TransferRecord& response)
{
    if (!isCurrent(chain) || chain->ended)
        return;
    const auto settings = std::dynamic_pointer_cast<SettingsResponse>(response);
    // The refusal code has to be kept before the throw. The throw leaves languageGroupOpened
    // unset, and onSettingsGroupFinished then ends the chain with this code.
    if (!settings) {
        if (const auto refusal = std::dynamic_pointer_cast<ErrorResponse>(response))
            chain->settingsRefusal = refusal->Code();
        throw Error(QStringLiteral("SettingsResponse is expected!"));
    }
    store(KEY_SETTINGS, settings->ToXML().copy());
    if (_Cache) {
        // The settings are applied from the stored document, not from the answer. Without a cache,
        // or when loading gives a null element, SettingManager keeps the settings it has.
        if (const XmlElement stored = _Cache->loadXML(KEY_SETTINGS); !stored.isNull())
            SettingManager::instance().loadFromXML(stored);
    }

    Controller* controller = Controller::instance();
    // The next group is opened from inside the answer handler, because the end of the settings
    // group checks whether this has happened.
    controller->initializeRequest([this, chain] { onLanguageGroupFinished(chain); }, {}, chain->silent, this);
    controller->addRequest(std::make_shared<MapDisplayDataStatusRequest>(_AppId),
                           [this, chain](const TransferRecord& r) {
                               // Only the generation is checked, not chain->ended: a map status or
                               // timetable that arrives after the chain has ended is still worth
                               // keeping.
                               if (isCurrent(chain))
                                   onMapDisplayDataStatusReceived(r);
                           },
                           this);
    for (const QString& type : Util::Data::TimetableType::values()) {
        controller->addRequest(std::make_shared<TimetableRequest>(_AppId, type),
                               [this, chain](const TransferRecord& r) {
                                   if (isCurrent(chain))
                                       onTimetableReceived(r);
                               },
                               this);
    }
    controller->addRequest(std::make_shared<AppLanguageListRequest>(_AppId),
                           [this, chain](const TransferRecord& r) { onLanguageListReceived(chain, r); }, this);
    controller->sendRequests();
    // Set after sending, so that an exception in the lines above leaves it false and
    // onSettingsGroupFinished reports the failure.
    chain->languageGroupOpened = true;
    dispatchStatus(CacheStatusEvent::CacheStatus_LanguageList);
}

void CacheManager::onSettingsGroupFinished(const std::shared_ptr<Chain>& chain)
{
    // An opened language group has taken over the chain, so the end of the settings group then has
    // nothing to report.
    if (!isCurrent(chain) || chain->ended || chain->languageGroupOpened)
        return;
    // The answer came, but without settings that could be used.
    std::optional<QString> code = chain->settingsRefusal;
    if (code && code->isEmpty())
        code.reset();
    endChain(chain, CacheErrorEvent(CacheErrorEvent::CacheError_Settings, code));
}

void CacheManager::onMapDisplayDataStatusReceived(const TransferRecord& response)
{
    const auto status = std::dynamic_pointer_cast<MapDisplayDataStatusResponse>(response);
    if (!status)
        throw Error(QStringLiteral("MapDisplayDataStatusResponse is expected!"));
    store(KEY_MAP_DISPLAY_DATA_STATUS, status->ToXML().copy());
    // The list is also held in memory, where it replaces the former one together with entries
    // added by addMapDispalyDataStatus.
    _MapDisplayDataStatusList = status->StatusList();
}

void CacheManager::onTimetableReceived(const TransferRecord& response)
{
    const auto timetable = std::dynamic_pointer_cast<TimetableResponse>(response);
    if (!timetable)
        throw Error(QStringLiteral("TimetableResponse is expected!"));
    const XmlElement table = timetable->Timetable();
    if (table.isNull())
        return; // the older document of that type stays
    // The key is the prefix plus the type named by the answer; getTimetable builds the same key to
    // read it back.
    store(KEY_TIMETABLE + timetable->Type(), table.copy());
}

void CacheManager::onLanguageListReceived(const std::shared_ptr<Chain>& chain, const TransferRecord& response)
{
    if (!isCurrent(chain) || chain->ended)
        return;
    const auto languages = std::dynamic_pointer_cast<LanguageListResponse>(response);
    if (!languages)
        throw Error(QStringLiteral("LanguageListResponse is expected!"));
    // Stored before the ids are looked at, so a list without one usable id still replaces the
    // older document.
    store(KEY_LANGUAGE_LIST, languages->ToXML().copy());

    QList<double> ids;
    for (const XmlElement& language : languages->ToXML().children()) {
        const auto text = language.attribute(QStringLiteral("LanguageId"));
        // A missing attribute becomes NaN, so that it is passed over by the same check as an id
        // that does not parse.
        const double id = text ? NumberText::toNumber(*text) : NaN;
        if (std::isnan(id)) {
            qCDebug(lcCache).noquote() << (QStringLiteral("CacheManager::onLanguageListReceived: a language without an id is passed over"));
            continue;
        }
        ids.append(id);
    }
    if (ids.isEmpty())
        return; // no group without a request: the language group's end reports it

    Controller* controller = Controller::instance();
    controller->initializeRequest([this, chain] { onDownloadComplete(chain); }, {}, chain->silent, this);
    // Two requests per language: three languages make a group of six. Ids are not compared with
    // each other, so a repeated id is requested again.
    for (double id : ids) {
        controller->addRequest(std::make_shared<AppStringTableRequest>(id),
                               [this, chain](const TransferRecord& r) {
                                   if (isCurrent(chain))
                                       onAppStringTableReceived(r);
                               },
                               this);
        controller->addRequest(std::make_shared<EntireContentViewRequest>(_AppId, id),
                               [this, chain](const TransferRecord& r) {
                                   if (isCurrent(chain))
                                       onEntireContentViewReceived(r);
                               },
                               this);
    }
    controller->sendRequests();
    // As with the language group, the flag follows the sending: if opening or filling the group
    // throws, onLanguageGroupFinished ends the chain with an error.
    chain->contentGroupOpened = true;
    dispatchStatus(CacheStatusEvent::CacheStatus_Content);
}

void CacheManager::onLanguageGroupFinished(const std::shared_ptr<Chain>& chain)
{
    // An unset contentGroupOpened covers several cases at once: no language list came, it had the
    // wrong type, or it held no usable id.
    if (!isCurrent(chain) || chain->ended || chain->contentGroupOpened)
        return;
    endChain(chain, CacheErrorEvent(CacheErrorEvent::CacheError_Content, CacheErrorEvent::CONTENT_NOT_LOADED));
}

void CacheManager::onAppStringTableReceived(const TransferRecord& response)
{
    const auto table = std::dynamic_pointer_cast<StringTableResponse>(response);
    if (!table)
        throw Error(QStringLiteral("StringTableResponse is expected!"));
    // The key takes the language the answer says it loaded, not the id that was requested.
    store(KEY_APP_STRING_TABLE + idText(table->LoadedLanguageId()), table->ToXML().copy());
}

void CacheManager::onEntireContentViewReceived(const TransferRecord& response)
{
    const auto view = std::dynamic_pointer_cast<EntireContentViewResponse>(response);
    if (!view)
        throw Error(QStringLiteral("EntireContentViewResponse is expected!"));
    // Read where it is: the stored document is never changed, and a content
    // view is megabytes.
    const XmlElement contents = view->contentsInPlace(); // fails unless there is exactly one
    store(ContentLookup::contentKey(view->LanguageId()), contents);
    // Indexes built from the replaced document must go, or lookups would go on answering from the
    // old contents.
    _Lookup.dropIndexes();

    // A cache that holds no media still gets the contents above, but nothing is planned for the
    // item step.
    if (!_Cache || !_Cache->supportsMediaItemCaching())
        return;
    // Read only after the contents are stored: if this fails, the new contents stay and no items
    // are planned from this answer.
    const XmlElement mediaItems = view->mediaItemsInPlace(); // fails unless there is exactly one
    planMediaItems(mediaItems);
    planBaseMapTiles(contents);
    // Planning runs for every content answer, so with three languages the host is asked three
    // times and the same tiles can be offered three times.
    planHostItems();
    _Items->fixTotals();
}

void CacheManager::onDownloadComplete(const std::shared_ptr<Chain>& chain)
{
    if (!isCurrent(chain) || chain->ended)
        return;
    // The request chain is over here; what follows is the item step, which reports through the
    // callbacks given to ItemDownloads.
    chain->ended = true;
    if (_Items->waiting() > 0) {
        // Sent before start, so that listeners see zero progress against the full totals before
        // the first item reports.
        dispatchEvent(CacheStatusEvent(CacheStatusEvent::CacheStatus_MediaItems, 0, _Items->total(), 0,
                                       _Items->totalSize()));
        _Items->start();
        return;
    }
    if (_Items->running() > 0)
        return; // the item step of an earlier chain is running; it completes the download
    // Reached when no item is waiting or running, for instance with a cache that takes no media;
    // the download is then complete without an item step.
    completeDownload();
}

void CacheManager::completeDownload()
{
    // Cleared before the event, so a listener that asks or starts again finds the download
    // finished. The event carries no outcome of the items; failures are counted by
    // cacheItemsFailed.
    _IsLoading = false;
    dispatchStatus(CacheStatusEvent::CacheStatus_Complete);
}

// --- Planning ---

void CacheManager::planMediaItems(const XmlElement& mediaItems)
{
    for (const XmlElement& item : mediaItems.children(QStringLiteral("MediaItem")))
        addCacheItem(std::make_shared<MediaCacheItem>(item));
}

void CacheManager::planBaseMapTiles(const XmlElement& contents)
{
    const Geo::MapType* mapType = SettingManager::instance().mapType();
    // Tiles are planned only while the settings select one of the two base map types; with another
    // map type the areas in the contents are ignored.
    if (mapType != Geo::MapType::BASEMAP() && mapType != Geo::MapType::BASEMAP_OFFLINE())
        return;
    QList<int> levels = Geo::MapType::BASEMAP_OFFLINE()->levels();
    // Highest level first. When the tile limit is reached within an area, its detailed levels are
    // already planned and the coarser ones are left out.
    std::sort(levels.begin(), levels.end(), std::greater<int>());

    const Geo::MapPoint fixedNorthWest(FIXED_BOX_NORTH, FIXED_BOX_WEST);
    const Geo::MapPoint fixedSouthEast(FIXED_BOX_SOUTH, FIXED_BOX_EAST);
    // Counts the tiles of this one call, so the limit applies to each content answer separately.
    // Tiles planned for two areas count twice.
    qint64 planned = 0;
    for (const XmlElement& child : contents.children()) {
        // Only areas are read as areas; every other content is passed over cheaply.
        if (child.firstChild(Geo::MapOfflineData::TYPE).isNull())
            continue;
        const auto area = Geo::MapOfflineData::fromXML(child);
        if (!area)
            continue;
        const double areaLevel = area->level();
        const double radius = area->radius();
        for (int level : levels) {
            // Both owners live in the loop body because from and to may point into them until
            // toTilePoints has run.
            std::unique_ptr<Geo::MapPoint> northWest;
            std::unique_ptr<Geo::MapPoint> southEast;
            // Low levels keep this default whatever the area is, so with two areas the tiles of
            // the fixed box are offered twice.
            const Geo::MapPoint* from = &fixedNorthWest;
            const Geo::MapPoint* to = &fixedSouthEast;
            if (level > FIXED_BOX_MAX_LEVEL) {
                // Levels above the area's own use its exact box; its own level and those below it
                // use a wider one.
                if (double(level) > areaLevel) {
                    northWest = area->getNorthWestMapPoint();
                    southEast = area->getSouthEastMapPoint();
                } else {
                    // The radius is changed on a clone, since the area itself serves the remaining
                    // levels with its original radius.
                    const auto wider = Geo::MapOfflineData::clone(area.get());
                    if (!wider)
                        continue;
                    // The box grows as the level falls. For radius 1000 and area level 14, level
                    // 14 gives 1000 * 1.5 * 1 = 1500 and level 12 gives 1000 * 1.5 * 3 = 4500.
                    wider->setRadius(radius * 1.5 * (1 + areaLevel - level));
                    northWest = wider->getNorthWestMapPoint();
                    southEast = wider->getSouthEastMapPoint();
                }
                if (!northWest || !southEast)
                    continue;
                from = northWest.get();
                to = southEast.get();
            }
            const QList<QPoint> tiles = from->toTilePoints(to, level);
            // Checked before anything of this level is added, so a level is planned whole or not
            // at all. The return also drops all later levels and areas, even those that would
            // still fit.
            if (planned + tiles.size() > MAX_PLANNED_TILES) {
                qCWarning(lcCache).noquote() << QStringLiteral(
                                            "CacheManager: more than %1 offline tiles in one answer; the rest is left out")
                                            .arg(MAX_PLANNED_TILES);
                return;
            }
            planned += tiles.size();
            // x is the column and y the row, which is the argument order of BaseMapCacheItem.
            for (const QPoint& tile : tiles)
                addCacheItem(std::make_shared<BaseMapCacheItem>(level, tile.x(), tile.y()));
        }
    }
}

void CacheManager::planHostItems()
{
    ICacheItemRequester* requester = cacheItemRequester();
    if (!requester)
        return;
    QList<std::shared_ptr<ICacheItem>> items;
    // The host fills the list passed to it, and its items then join the same queue as media and
    // tiles.
    requester->requestCacheItems(items);
    for (const auto& item : items)
        addCacheItem(item);
}

void CacheManager::addCacheItem(const std::shared_ptr<ICacheItem>& item)
{
    _Items->add(item);
}

// --- The item step, as the progress sums see it ---

int CacheManager::numCacheItemsDownloading() const
{
    // Despite the name, this counts items that still wait to start; those being fetched are
    // counted by numCacheItemsProcessing.
    return _Items->waiting();
}

double CacheManager::sizeCacheItemsDownloading() const
{
    // The size of the waiting items only, matching numCacheItemsDownloading; running items are not
    // in it.
    return _Items->waitingSize();
}

int CacheManager::numCacheItemsProcessing() const
{
    return _Items->running();
}

int CacheManager::numCacheItemsOrphaned() const
{
    return _Items->orphaned();
}

double CacheManager::cacheItemsTotal() const
{
    return _Items->total();
}

double CacheManager::cacheItemsTotalSize() const
{
    return _Items->totalSize();
}

int CacheManager::cacheItemsStored() const
{
    return _Items->stored();
}

double CacheManager::cacheItemsStoredSize() const
{
    return _Items->storedSize();
}

int CacheManager::cacheItemsFailed() const
{
    return _Items->failed();
}

// --- Lookups ---

double CacheManager::defaultLanguageId()
{
    return ContentLookup::defaultLanguageId();
}

CacheManager::ContentPtr CacheManager::getContent(double contentId, double languageId)
{
    return _Lookup.getContent(contentId, languageId);
}

bool CacheManager::hasContent(double contentId, double languageId)
{
    return getContent(contentId, languageId) != nullptr;
}

CacheManager::ContentList CacheManager::getContents(double languageId, const std::optional<QString>& type)
{
    return _Lookup.getContents(languageId, type);
}

CacheManager::ContentPtr CacheManager::getRootPage(double languageId)
{
    return _Lookup.getRootPage(languageId);
}

double CacheManager::getRootPageId(double languageId)
{
    const ContentPtr page = getRootPage(languageId);
    // NaN stands for no root page, so test the result with std::isnan; a comparison with == never
    // matches it.
    return page ? page->contentId() : NaN;
}

bool CacheManager::hasRootPage(double languageId)
{
    return getRootPage(languageId) != nullptr;
}

CacheManager::ContentPtr CacheManager::getRootContent(double languageId, const std::optional<QString>& type)
{
    return _Lookup.getRootContent(languageId, type);
}

bool CacheManager::hasRootContent(double languageId, const std::optional<QString>& type)
{
    return getRootContent(languageId, type) != nullptr;
}

CacheManager::ContentList CacheManager::getRootContents(double languageId, const std::optional<QString>& type)
{
    // Root contents are stored as the children of parent id -1.
    return getChildContents(-1, languageId, type);
}

CacheManager::ContentList CacheManager::getChildContents(double parentId, double languageId,
                                                         const std::optional<QString>& type)
{
    return _Lookup.getChildContents(parentId, languageId, type);
}

double CacheManager::getLastContentUpdateTime(double languageId) const
{
    return _Lookup.getLastContentUpdateTime(languageId);
}

bool CacheManager::isNewerContentAvailable(double time, double languageId) const
{
    // A caller without a known time has nothing to compare, so any content counts as newer, even
    // if none is stored.
    if (std::isnan(time))
        return true;
    const double built = getLastContentUpdateTime(languageId);
    // An unknown update time counts as not newer, and so does an equal one: for time 1000, a
    // content time of 1000 gives false and 1001 gives true.
    return !std::isnan(built) && built > time;
}

double CacheManager::getContentLayer(const Content* content)
{
    return _Lookup.getContentLayer(content);
}

void CacheManager::setContent(const ContentPtr& content, double languageId)
{
    _Lookup.setContent(content, languageId);
}

const QList<CacheManager::MapDisplayDataStatus>& CacheManager::mapDisplayDataStatusList()
{
    // Created empty on first use, so callers always get a list. The reference points into this
    // object, and a later status answer or addition changes what it shows.
    if (!_MapDisplayDataStatusList)
        _MapDisplayDataStatusList.emplace();
    return *_MapDisplayDataStatusList;
}

void CacheManager::addMapDispalyDataStatus(const MapDisplayDataStatus& status)
{
    if (!_MapDisplayDataStatusList)
        _MapDisplayDataStatusList.emplace();
    // Added in memory only: the stored status document is not touched, and the next status answer
    // replaces the whole list.
    _MapDisplayDataStatusList->append(status);
}

XmlElement CacheManager::settings() const
{
    // Without a cache this and the three getters below return a null element, so callers must test
    // isNull.
    return _Cache ? _Cache->loadXML(KEY_SETTINGS) : XmlElement();
}

XmlElement CacheManager::languageList() const
{
    return _Cache ? _Cache->loadXML(KEY_LANGUAGE_LIST) : XmlElement();
}

XmlElement CacheManager::getStringTable(double languageId) const
{
    // Uses the same idText as the storing side; a different number format here would miss the
    // stored document.
    return _Cache ? _Cache->loadXML(KEY_APP_STRING_TABLE + idText(languageId)) : XmlElement();
}

XmlElement CacheManager::getTimetable(const QString& type) const
{
    return _Cache ? _Cache->loadXML(KEY_TIMETABLE + type) : XmlElement();
}

std::optional<QString> CacheManager::getMediaItemURL(double mediaItemId, double mediaItemTypeId) const
{
    if (std::isnan(mediaItemId))
        return std::nullopt;
    // When there is a cache its answer is final, even if it has no address; the online address is
    // used only without a cache.
    if (_Cache)
        return _Cache->getMediaItemURL(mediaItemId, mediaItemTypeId);
    return SettingManager::instance().getMediaItemURLOnline(mediaItemId);
}

std::optional<QString> CacheManager::getFileURL(const QString& name) const
{
    // A store without files refuses the lookup: it has no address to give.
    if (!_Cache || !_Cache->supportsMediaItemCaching())
        return std::nullopt;
    return _Cache->getFileURL(name);
}

std::optional<QString> CacheManager::getRootURL() const
{
    if (!_Cache || !_Cache->supportsMediaItemCaching())
        return std::nullopt;
    return _Cache->getRootURL();
}

void CacheManager::getImageURL(const std::optional<Util::Data::ServiceImageData>& imageData,
                               ICache::ImageCallback callback, QObject* context)
{
    if (!callback)
        return;
    // The callback is moved into the cache call and must not be used here afterwards, hence the
    // return.
    if (_Cache && _Cache->supportsMediaItemCaching()) {
        _Cache->getImageURL(imageData, std::move(callback), context);
        return;
    }
    if (!imageData) {
        // Without image data the callback still runs, with an empty result, so the caller is not
        // left waiting.
        callback(ICache::ImageResult());
        return;
    }
    // The lambda refers to the callback parameter of this function, so it is valid only until this
    // call returns; getImageURLOnline has to invoke it before then. The context plays no part on
    // this path.
    SettingManager::instance().getImageURLOnline(*imageData, [&callback](const QString& address) {
        callback(ICache::ImageResult(address));
    });
}

} // namespace Vantel::Pagora::BL

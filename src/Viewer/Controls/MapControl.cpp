/*
 * Holds the list of map records a page shows, derives from it on each read what is drawn and what
 * the filter panel lists, and runs the own-position marker, the info cards and the scroll lock.
 * The constructor makes the skin and queues one deferred build; that build refills the list from
 * the page's element, sets the view and then turns to the own position. Adding a record raises
 * mapDataChanged, and listeners read the lists back instead of receiving them. The map and the
 * card group are fetched by name from the skin at each use and tested for null.
 */
#include "MapControl.h"

#include "BL/AppStringTableManager.h"
#include "BL/Geo/Category.h"
#include "BL/Geo/GPSTracker.h"
#include "BL/Geo/MapType.h"
#include "BL/Geo/PointOfInterest.h"
#include "BL/Geo/Route.h"
#include "BL/MapDataManager.h"
#include "BL/SettingManager.h"
#include "Core/Components/VantelApplication.h"
#include "Core/Components/ViewerScale.h"
#include "Core/EventGuard.h"
#include "Core/Time/Deferred.h"
#include "MapControlSkin.h"
#include "ServiceAccess/Transfer/Objects/Content.h"
#include "Viewer/Component/Map.h"
#include "Viewer/Component/MapDataFilter.h"
#include "Viewer/Component/MapDisplayDataInfo.h"
#include "Viewer/Event/MapDataEvent.h"

#include <QApplication>
#include <QGridLayout>
#include <QSet>

namespace Vantel::Pagora::Viewer::Controls {

using BL::MapDataManager;
using BL::Geo::Category;
using BL::Geo::GPSTracker;
using BL::Geo::MapDisplayData;
using BL::Geo::MapType;
using BL::Geo::MapVector;
using BL::Geo::PointOfInterest;
using Component::MapDisplayDataInfo;

namespace {

// The function-local static is created at the first call, so it does not depend on the
// initialisation order of other files. It is shared by all map controls; an empty function tests
// false, which sends initializeMap to the platform's own tracker.
MapControl::TrackerFactory& trackerFactory()
{
    static MapControl::TrackerFactory factory;
    return factory;
}

const QString kTrue = QStringLiteral("true");

// An absent attribute is an empty optional, which compares unequal to kTrue, so it reads as false
// just as "True" or "1" does.
bool flag(const Core::Xml::XmlElement& element, const QString& name)
{
    return element.attribute(name) == kTrue;
}

} // namespace

// The new factory is consulted at the next initializeMap; a tracker that is already running stays
// in place until then.
void MapControl::setTrackerFactory(TrackerFactory factory)
{
    trackerFactory() = std::move(factory);
}

MapControl::MapControl(QWidget* parent)
    : Control(parent)
{
    setObjectName(QStringLiteral("mapControl"));
    // The manager gets the language before createChildren queues the build that reads its records.
    MapDataManager::instance()->setLanguageId(BL::AppStringTableManager::Instance()->currentLanguageId());
    createChildren();
}

MapControl::~MapControl()
{
    stopTracker();
    // The filter is still installed when the control is destroyed while shown. qApp is null once
    // the application object is gone, hence the second test.
    if (_OnStage && qApp)
        qApp->removeEventFilter(this);
}

QSize MapControl::sizeHint() const
{
    return QSize(Core::Components::ViewerScale::scaled(320), Core::Components::ViewerScale::scaled(320));
}

Core::Components::Skin* MapControl::createDefaultSkin()
{
    return new MapControlSkin;
}

void MapControl::createChildren()
{
    // Both the constructor and initializeControl come here. Without the flag a second run would
    // connect onOrientationChanged twice, and each turn would clear the list twice.
    if (_ChildrenCreated)
        return;
    _ChildrenCreated = true;
    skin();
    connect(this, &Control::orientationChanged, this, &MapControl::onOrientationChanged);
    deferInitializeMap();
}

void MapControl::initializeControl()
{
    // The constructor has already run createChildren, so this returns at the flag and does not
    // queue another build.
    createChildren();
}

void MapControl::deferInitializeMap()
{
    // Requests made while a build is waiting are merged: two device turns before the next frame
    // lead to one initializeMap.
    if (_InitializePending)
        return;
    _InitializePending = true;
    Core::Time::Deferred::callInXFrames(1,
        Core::EventGuard::wrap("MapControl::initializeMap",
            [this] {
                // Cleared before the build runs, so a request raised during the build queues a new
                // one instead of being swallowed.
                _InitializePending = false;
                initializeMap();
            }),
        this);
}

// --- What the page shows ---

const MapType* MapControl::mapType() const
{
    const MapType* type = BL::SettingManager::instance().mapType();
    auto* manager = MapDataManager::instance();
    // Types are compared by address, so BASEMAP() has to return the same object at each call. The
    // replacement is worked out per read; the setting itself stays as it is.
    if (type == MapType::BASEMAP() && manager->hasMapOfflineData() && manager->hasMapOfflineUrl())
        return MapType::BASEMAP_OFFLINE();
    return type;
}

MapControl::MapDisplayDataList MapControl::mapDisplayData() const
{
    MapDisplayDataList collected;
    QSet<QString> uids;
    // The first record with a uid wins. Records without a uid share the empty string as their key,
    // so at most one of them is kept.
    auto take = [&](const MapDisplayDataPtr& item) {
        const QString uid = item->uid().value_or(QString());
        if (uids.contains(uid))
            return;
        uids.insert(uid);
        collected.append(item);
    };
    for (const MapDataPtr& item : _MapData)
        if (auto category = std::dynamic_pointer_cast<Category>(item))
            for (const MapDisplayDataPtr& child : category->mapDisplayDataDescendants())
                take(child);
    for (const MapDataPtr& item : _MapData)
        if (auto object = std::dynamic_pointer_cast<MapDisplayData>(item))
            take(object);
    // Selection is tested after the duplicates are gone. If a category holds an unselected record
    // with uid "7" and a separate selected record "7" is listed too, the category's one was taken
    // first and nothing is drawn for "7".
    MapDisplayDataList result;
    for (const MapDisplayDataPtr& item : collected)
        if (item->selected())
            result.append(item);
    return result;
}

MapControl::MapDataList MapControl::mapFilterData() const
{
    MapDataList collected;
    QSet<QString> uids;
    auto take = [&](const MapDataPtr& item) {
        const QString uid = item->uid().value_or(QString());
        if (uids.contains(uid))
            return;
        uids.insert(uid);
        collected.append(item);
    };
    // A category goes in ahead of its descendants, and objects listed on their own follow after
    // all categories. This order is the order of the returned rows.
    for (const MapDataPtr& item : _MapData) {
        if (auto category = std::dynamic_pointer_cast<Category>(item)) {
            take(category);
            for (const MapDataPtr& child : category->mapDataDescendants())
                take(child);
        }
    }
    for (const MapDataPtr& item : _MapData)
        if (std::dynamic_pointer_cast<MapDisplayData>(item))
            take(item);
    // As in mapDisplayData the test comes after the duplicates are removed, but here it is
    // displayed() that decides, not selected().
    MapDataList result;
    for (const MapDataPtr& item : collected)
        if (item->displayed())
            result.append(item);
    return result;
}

MapControl::MapDisplayDataPtr MapControl::target() const
{
    // An empty list and a list of two both give no target. A single category gives none either,
    // because the cast to MapDisplayData fails.
    if (_MapData.size() != 1)
        return nullptr;
    return std::dynamic_pointer_cast<MapDisplayData>(_MapData.first());
}

bool MapControl::hasMapDisplayData(const MapDisplayDataPtr& item) const
{
    return MapVector::containsMapData(&_MapData, item);
}

bool MapControl::hasCategory(const CategoryPtr& category) const
{
    return MapVector::containsMapData(&_MapData, category);
}

bool MapControl::hasMapData(const MapDataPtr& item) const
{
    return MapVector::containsMapData(&_MapData, item);
}

void MapControl::addMapDisplayData(const MapDisplayDataPtr& item, bool selected)
{
    // A null, invalid or already listed record is dropped without a signal. For a listed one this
    // also means that its selection is not touched by the second call.
    if (!item || !item->isValid() || hasMapDisplayData(item))
        return;
    if (auto* route = qobject_cast<BL::Geo::Route*>(item.get()))
        route->loadRoute();
    item->setLevel(0);
    // The state is set before the append and the signal, because the skin's slot reads selected()
    // back at once through mapDisplayData.
    item->setSelected(selected);
    _MapData.append(item);
    Q_EMIT mapDataChanged();
}

void MapControl::addCategory(const CategoryPtr& category, bool selected, bool expanded)
{
    if (!category || !category->isValid() || hasCategory(category))
        return;
    category->setLevel(0);
    category->setSelected(selected);
    category->setExpanded(expanded);
    _MapData.append(category);
    // The signal goes out once per added record: a page with 3 categories and 5 separate objects
    // makes the skin refresh 8 times.
    Q_EMIT mapDataChanged();
}

void MapControl::addMapData(const MapDataPtr& item, bool selected, bool expanded)
{
    if (!item)
        return;
    // Only categories can be expanded, so the flag is dropped for an object. A record that is
    // neither kind is ignored.
    if (auto object = std::dynamic_pointer_cast<MapDisplayData>(item))
        addMapDisplayData(object, selected);
    else if (auto category = std::dynamic_pointer_cast<Category>(item))
        addCategory(category, selected, expanded);
}

void MapControl::addAllMapData(const MapDataList& items, bool selected, bool expanded)
{
    for (const MapDataPtr& item : items)
        addMapData(item, selected, expanded);
}

// --- Building the map ---

void MapControl::initializeMap()
{
    Component::Map* theMap = map();
    Content* page = content();
    // The build runs a frame after it was asked for, so the control may have been disposed in
    // between. Returning here leaves the list, the view and the marker untouched and raises no
    // signal.
    if (_Disposed || !theMap || !page || page->data().isNull())
        return;
    _MapData.clear();
    auto* manager = MapDataManager::instance();
    const Core::Xml::XmlElement data = page->data();
    const Core::Xml::XmlElement all = data.firstChild(QStringLiteral("MapDataAll"));
    if (!all.isNull()) {
        // The flags of the one element apply to every record added below.
        const bool selected = flag(all, QStringLiteral("selected"));
        const bool expanded = flag(all, QStringLiteral("expanded"));
        for (const CategoryPtr& category : manager->getRootCategories())
            addCategory(category, selected, expanded);
        for (const MapDisplayDataPtr& item : manager->getMapDisplayData())
            addMapDisplayData(item, selected);
    } else {
        const QList<Core::Xml::XmlElement> named = data.children(QStringLiteral("MapData"));
        // Both passes look up every uid, and a record of the other kind fails the cast. Elements
        // naming object "a" and then category "b" therefore end up in _MapData as b, a.
        for (const Core::Xml::XmlElement& element : named) {
            const std::optional<QString> uid = element.attribute(QStringLiteral("uid"));
            if (!uid)
                continue;
            if (auto category = std::dynamic_pointer_cast<Category>(manager->getMapDataById(*uid)))
                addCategory(
                    category, flag(element, QStringLiteral("selected")), flag(element, QStringLiteral("expanded")));
        }
        for (const Core::Xml::XmlElement& element : named) {
            const std::optional<QString> uid = element.attribute(QStringLiteral("uid"));
            if (!uid)
                continue;
            if (auto object = std::dynamic_pointer_cast<MapDisplayData>(manager->getMapDataById(*uid)))
                addMapDisplayData(object, flag(element, QStringLiteral("selected")));
        }
    }
    // Nothing was added: the map and the panel still hear of the empty page.
    if (_MapData.isEmpty())
        Q_EMIT mapDataChanged();

    // The target; without one the first view is the map's own (it covers
    // what it draws), and a rebuild returns to a view of the drawn objects
    // (the map's initial extent when it draws none).
    if (const MapDisplayDataPtr single = target()) {
        theMap->zoomToMapData(single);
    } else if (_MapBuilt) {
        // The drawn objects are cloned into a throwaway category, so the listed records themselves
        // are not added to it. A clone that comes back null is left out. This variable hides the
        // XML element of the same name above.
        auto all = std::make_shared<Category>();
        for (const MapDisplayDataPtr& item : mapDisplayData())
            if (auto copy = MapDisplayData::clone(item.get()))
                all->addMapDisplayData(MapDisplayDataPtr(std::move(copy)));
        theMap->zoomToMapData(all->mapDisplayDataChildren().isEmpty() ? MapDataPtr() : MapDataPtr(all));
    }
    // Set after the view step, so the first complete build leaves the view to the map. A build
    // that returned early does not count as one.
    _MapBuilt = true;

    if (!BL::SettingManager::instance().mapRoutingEnabled())
        return;

    std::unique_ptr<GPSTracker> tracker;
    // A factory that is set takes precedence over the platform check. If it returns null, the code
    // goes on to the position from the settings.
    if (trackerFactory()) {
        tracker = trackerFactory()();
    } else {
        auto* app = Core::Components::VantelApplication::isInitialized()
            ? Core::Components::VantelApplication::instance()
            : nullptr;
        if (app && (app->isAndroid() || app->isIOS()) && GPSTracker::isSupported())
            tracker = std::make_unique<GPSTracker>();
    }
    if (tracker) {
        // After a device turn the tracker of the previous build is still held. It is stopped
        // before its place is taken, so that two trackers do not report side by side.
        stopTracker();
        _GPSTracker = std::move(tracker);
        // The callback holds a QPointer, which turns null when the control is destroyed, so a late
        // report is then ignored.
        QPointer<MapControl> self(this);
        _GPSTracker->startTracking(
            [self](const GEOLocationData& position) {
                if (self)
                    self->updateMarkerMe(position);
            },
            {}, TRACKING_INTERVAL);
        // With a tracker the settings' position is not used; the marker waits for the first
        // report.
        return;
    }
    const auto& settings = BL::SettingManager::instance();
    updateMarkerMe(GEOLocationData(settings.latPosition(), settings.longPosition()));
}

void MapControl::updateMarkerMe(const std::optional<GEOLocationData>& position)
{
    Component::Map* theMap = map();
    if (!theMap)
        return;
    // The old marker goes first, while me() still leads to it. A missing or invalid position then
    // ends the method with no marker on the map, and the objects keep the distances computed last.
    if (theMap->me()) {
        theMap->removeMapDisplayData(theMap->me());
        theMap->setMe(nullptr);
    }
    if (!position || !position->isValid())
        return;
    auto me = std::make_shared<PointOfInterest>();
    me->setIsMe(true);
    me->setShowStatus(false);
    me->setLatitude(position->latitude);
    me->setLongitude(position->longitude);
    theMap->setMe(me);
    // Objects inside categories are reached through the descendants. as_const keeps the loop from
    // detaching the implicitly shared list.
    for (const MapDataPtr& item : std::as_const(_MapData)) {
        if (auto object = std::dynamic_pointer_cast<MapDisplayData>(item)) {
            object->calculateDistance(me.get());
        } else if (auto category = std::dynamic_pointer_cast<Category>(item)) {
            for (const MapDisplayDataPtr& child : category->mapDisplayDataDescendants())
                child->calculateDistance(me.get());
        }
    }
}

void MapControl::onOrientationChanged()
{
    // Map and panel are emptied at once and stay so until the deferred build. That build sets
    // selection and expansion from the element's flags again, so what the user changed on the
    // listed records is not kept.
    _MapData.clear();
    Q_EMIT mapDataChanged();
    deferInitializeMap();
}

// --- Leaving the page ---

void MapControl::stopTracker()
{
    // Used for a final stop: the tracker is deleted too and resumeControl finds nothing to resume.
    // A second call does nothing.
    if (_GPSTracker) {
        _GPSTracker->stopTracking();
        _GPSTracker.reset();
    }
}

void MapControl::unloadControl()
{
    // Held for a return to the page; a second stop answers false.
    if (_GPSTracker)
        _GPSTracker->stopTracking();
    Control::unloadControl();
}

void MapControl::resumeControl()
{
    Control::resumeControl();
    // The state test lets only a tracker halted by unloadControl resume; one that is still running
    // is left alone.
    if (!_Disposed && _GPSTracker && _GPSTracker->state() == GPSTracker::State::Stopped)
        _GPSTracker->resumeTracking();
}

void MapControl::disposeControl()
{
    // Set first, so that a build still waiting returns without touching the map.
    _Disposed = true;
    stopTracker();
    // infoCards returns a list of its own, so closing a card, which takes it out of the group,
    // does not disturb the loop.
    for (MapDisplayDataInfo* card : infoCards())
        onMapDisplayDataInfoClose(card);
    Control::disposeControl();
}

// --- Events of the skin ---

void MapControl::onMapDataExpanded(const Event::MapDataEvent&)
{
    // Expanding a category changes only the rows of the panel, so the map is not given its objects
    // again.
    Q_EMIT mapFilterDataChanged();
}

void MapControl::onMapDataSelected(const Event::MapDataEvent&)
{
    // A selection changes what is drawn; the skin refreshes the panel on this signal as well.
    Q_EMIT mapDataChanged();
}

void MapControl::onMapDataZoom(const Event::MapDataEvent& event)
{
    if (Component::Map* theMap = map())
        theMap->zoomToMapData(event.mapData());
}

void MapControl::onMapDataClick(const Event::MapDataEvent& event)
{
    const MapDisplayDataPtr item = event.mapDisplayData();
    Component::Map* theMap = map();
    QWidget* group = infoGroup();
    // The own-position marker can be tapped like other drawn objects but gets no card.
    if (!item || !theMap || !group || item == theMap->me())
        return;
    theMap->centerAtMapData(item);
    // The card is made without a parent; addWidget or setParent below gives it to the group, which
    // owns it from then on.
    auto* card = new MapDisplayDataInfo;
    card->setContentEventHandler(contentEventHandler());
    card->setMapDisplayData(item);
    QPointer<MapDisplayDataInfo> guarded(card);
    connect(card, &MapDisplayDataInfo::closeRequested, this, [this, guarded] {
        if (guarded)
            onMapDisplayDataInfoClose(guarded);
    });
    auto* layout = qobject_cast<QGridLayout*>(group->layout());
    // Every card goes into the same cell, so a card opened while another is still there shares its
    // place, and the earlier one is not closed here.
    if (layout)
        layout->addWidget(card, 0, 0);
    else
        card->setParent(group);
    group->show();
    group->raise();
    card->show();
}

void MapControl::onMapDisplayDataInfoClose(MapDisplayDataInfo* info)
{
    QWidget* group = infoGroup();
    // The parent test turns away a card that was closed before: it has lost its parent but lives
    // on until deleteLater takes effect, and may ask to be closed again.
    if (!info || !group || info->parentWidget() != group)
        return;
    if (group->layout())
        group->layout()->removeWidget(info);
    info->hide();
    // The card leaves the group before the count below, so it is not counted itself. With two
    // cards open, the first close leaves the group visible and the second hides it.
    info->setParent(nullptr);
    // The call can come from the card's own closeRequested signal, so the card must not be deleted
    // before that returns.
    info->deleteLater();
    if (infoCards().isEmpty())
        group->hide();
}

// --- Parts ---

Component::Map* MapControl::map() const
{
    // skin() is not const because it makes the skin on first use.
    auto* own = const_cast<MapControl*>(this);
    return qobject_cast<Component::Map*>(own->skin()->part(QStringLiteral("map")));
}

QWidget* MapControl::infoGroup() const
{
    auto* own = const_cast<MapControl*>(this);
    return own->skin()->part(QStringLiteral("grpInfo"));
}

Component::MapDataFilter* MapControl::filterPanel() const
{
    // The panel is not registered as a part, so it is searched by object name among the skin's
    // descendants.
    auto* own = const_cast<MapControl*>(this);
    return own->skin()->findChild<Component::MapDataFilter*>(QStringLiteral("mapDataFilter"));
}

QList<MapDisplayDataInfo*> MapControl::infoCards() const
{
    QWidget* group = infoGroup();
    // Only direct children count as open cards, which matches the parent test in
    // onMapDisplayDataInfoClose.
    return group ? group->findChildren<MapDisplayDataInfo*>(Qt::FindDirectChildrenOnly) : QList<MapDisplayDataInfo*> {};
}

// --- Scrolling while a finger is on the map ---

void MapControl::showEvent(QShowEvent* event)
{
    Control::showEvent(event);
    onAddedToStage();
}

void MapControl::hideEvent(QHideEvent* event)
{
    onRemovedFromStage();
    Control::hideEvent(event);
}

void MapControl::onAddedToStage()
{
    if (_OnStage)
        return;
    _OnStage = true;
    // Presses are delivered to the child widgets, so the filter sits on the application. All its
    // events pass through eventFilter while the control is shown, which is why it is removed on
    // hiding.
    qApp->installEventFilter(this);
}

void MapControl::onRemovedFromStage()
{
    if (!_OnStage)
        return;
    _OnStage = false;
    qApp->removeEventFilter(this);
    // If the control is hidden while a finger is down, the release is no longer seen here; without
    // this line the page would stay locked.
    setAllowVerticalScroll(true);
}

void MapControl::onMouseDown()
{
    setAllowVerticalScroll(false);
}

void MapControl::onMouseUp()
{
    setAllowVerticalScroll(true);
}

bool MapControl::eventFilter(QObject* watched, QEvent* event)
{
    // An application-wide filter also sees objects that are not widgets, and the cast below is
    // valid only for widgets.
    if (_OnStage && watched->isWidgetType()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::TouchBegin:
            // isAncestorOf is false for the widget itself, so the control is tested separately.
            if (watched == this || isAncestorOf(static_cast<QWidget*>(watched)))
                onMouseDown();
            break;
        case QEvent::MouseButtonRelease:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
            // The release counts wherever it lands, since a finger may leave the control before it
            // is lifted. The test skips releases that have no lock to undo.
            if (!allowVerticalScroll())
                onMouseUp();
            break;
        default:
            break;
        }
    }
    // This code consumes no event; presses and releases still reach their widgets.
    return Control::eventFilter(watched, event);
}

} // namespace Vantel::Pagora::Viewer::Controls

// The map page's control: what a Map element shows (one point, one category,
// everything, duplicates, flags), the map type with and without an offline
// area and a cache folder, the own position with routing on and off, the
// info card over the map, the filter panel's events, a device turn and
// leaving the page.

#include "BL/AppStringTableManager.h"
#include "BL/CacheManager.h"
#include "BL/DeviceCache.h"
#include "BL/Geo/Category.h"
#include "BL/Geo/GPSTracker.h"
#include "BL/Geo/MapType.h"
#include "BL/Geo/PointOfInterest.h"
#include "BL/InMemoryCache.h"
#include "BL/MapDataManager.h"
#include "BL/SettingManager.h"
#include "Core/Files/StorageFolder.h"
#include "ServiceAccess/Transfer/Objects/Content.h"
#include "Support/Clocks.h"
#include "Support/RecordingTileSource.h"
#include "Support/ScaledApplication.h"
#include "Support/Xml.h"
#include "Viewer/Component/IconButton.h"
#include "Viewer/Component/Map.h"
#include "Viewer/Component/MapDataFilter.h"
#include "Viewer/Component/MapDisplayDataInfo.h"
#include "Viewer/Component/MapDisplayDataInfoSkin.h"
#include "Viewer/ControlFactory.h"
#include "Viewer/Controls/MapControl.h"
#include "Viewer/Event/MapDataEvent.h"
#include "Viewer/Interface/IContentEventHandler.h"

#include <QGeoPositionInfoSource>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace Vantel::Pagora::BL::Geo;
using Vantel::Core::Xml::XmlElement;
using Vantel::Pagora::BL::AppStringTableManager;
using Vantel::Pagora::BL::CacheManager;
using Vantel::Pagora::BL::InMemoryCache;
using Vantel::Pagora::BL::MapDataManager;
using Vantel::Pagora::BL::SettingManager;
using Vantel::Pagora::ServiceAccess::Transfer::Objects::Content;
using Vantel::Pagora::Viewer::Component::Map;
using Vantel::Pagora::Viewer::Component::MapDisplayDataInfo;
using Vantel::Pagora::Viewer::Component::MapDisplayDataInfoSkin;
using Vantel::Pagora::Viewer::Controls::MapControl;
using Vantel::Pagora::Viewer::Event::MapDataEvent;
using Vantel::Tests::xml;

namespace {

// cat-a holds poi-1 and cat-b, cat-b holds poi-2, and poi-free lies outside any category. poi-1
// links to content 12, which exists here, and poi-2 to 99, which does not. %1 takes further
// contents from store, so no other % marker followed by a digit may be added.
const char* const kContents = R"(<Contents>
<ContentItem contentId="1" parentId="-1"><Page label="root"/></ContentItem>
<ContentItem contentId="12" parentId="1"><Page label="linked"/></ContentItem>
<ContentItem contentId="10" parentId="-1" position="1"><Category uid="cat-a" name="A"/></ContentItem>
<ContentItem contentId="11" parentId="10" position="1"><PointOfInterest uid="poi-1" name="One" lat="47" long="15" link="12"/></ContentItem>
<ContentItem contentId="13" parentId="10" position="2"><Category uid="cat-b" name="B"/></ContentItem>
<ContentItem contentId="14" parentId="13" position="1"><PointOfInterest uid="poi-2" name="Two" lat="47.1" long="15.1" link="99"/></ContentItem>
<ContentItem contentId="20" parentId="-1" position="2"><PointOfInterest uid="poi-free" name="Free" lat="47.2" long="15.2"/></ContentItem>
%1
</Contents>)";

// Passed to store as the extra contents. It has all four values, so it counts as an offline area.
const char* const kOfflineArea
    = R"(<ContentItem contentId="30" parentId="-1"><MapOfflineData lat="47" long="15" level="13" radius="1"/></ContentItem>)";

// The edges count as inside, so a point exactly on the border of the view is held.
bool holds(const Vantel::Core::Map::Extent& extent, double x, double y)
{
    return extent.xmin <= x && x <= extent.xmax && extent.ymin <= y && y <= extent.ymax;
}

// Keeps the order and shows a missing uid as "(none)", so expected lists check sorting and gaps
// too.
template <class List> QStringList uids(const List& list)
{
    QStringList result;
    for (const auto& item : list)
        result << item->uid().value_or(QStringLiteral("(none)"));
    return result;
}

// Records the navigation of the page.
struct Navigation final : Vantel::Pagora::Viewer::Interface::IContentEventHandler
{
    // Only navigation to a content is recorded; the other two calls are ignored, so a test would
    // not notice them.
    void navigateToApp(double, const std::optional<QStringList>&) override { }
    void navigateToContent(double contentId, const std::optional<QStringList>&) override { contents << contentId; }
    void navigateToTemp(Content*, Content*) override { }
    QList<double> contents;
};

// A position source that tells what was asked of it.
class ScriptedSource final : public QGeoPositionInfoSource
{
public:
    // The counter belongs to the test and has to outlive the source, which writes to it when it
    // starts and stops.
    explicit ScriptedSource(int* running)
        : QGeoPositionInfoSource(nullptr)
        , _Running(running)
    {
    }
    // Stops first, so a source deleted while running is no longer counted. The class is final, so
    // the call made here reaches the right stopUpdates.
    ~ScriptedSource() override { stopUpdates(); }
    void setUpdateInterval(int msec) override { QGeoPositionInfoSource::setUpdateInterval(msec); }
    // Returns an invalid position, so no marker can come from a last known place; the first one
    // comes from report.
    QGeoPositionInfo lastKnownPosition(bool = false) const override { return {}; }
    PositioningMethods supportedPositioningMethods() const override { return AllPositioningMethods; }
    int minimumUpdateInterval() const override { return 100; }
    Error error() const override { return NoError; }
    void startUpdates() override
    {
        // A second start without a stop between them counts once. The same flag keeps a stop
        // without a start from taking the counter below zero.
        if (!_Started)
            ++*_Running;
        _Started = true;
    }
    void stopUpdates() override
    {
        if (_Started)
            --*_Running;
        _Started = false;
    }
    void requestUpdate(int = 0) override { }
    // The caller gives the time, which lets a test send readings in a known order on the manual
    // clock.
    void report(double latitude, double longitude, const QDateTime& time)
    {
        Q_EMIT positionUpdated(QGeoPositionInfo(QGeoCoordinate(latitude, longitude), time));
    }

private:
    int* _Running;
    bool _Started = false;
};

} // namespace

// Each test builds a real page through page() and then looks at the control, its map and its
// panel. Events are mostly dispatched directly, and frames advance only when the test runs them,
// so pending builds can be observed.
class TestMapPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void registeredForTheMapElement();
    void whatThePageShows_data();
    void whatThePageShows();
    void onePointIsTheTarget();
    void mapTypeWithAnOfflineArea_data();
    void mapTypeWithAnOfflineArea();
    void positionFromTheSettings_data();
    void positionFromTheSettings();
    void trackerFollowsThePageUntilItIsLeft();
    void tapOpensTheCardAndATapBesideClosesIt();
    void cardLinks_data();
    void cardLinks();
    void filterEventsChangeTheMap();
    void deviceTurnBuildsThePageAnew();

private:
    // A map page of the element, shown in a 600 x 400 window and built.
    MapControl* page(const QString& mapElement);
    void store(const QString& extra = QString());

    // The order of the members matters if cleanup did not run: they are destroyed from the last to
    // the first, so the window goes before the contents, the application and the clocks it needs.
    std::unique_ptr<Vantel::Tests::ManualClocks> _Clocks;
    std::unique_ptr<Vantel::Tests::ScaledApplication> _App;
    // Held through the interface, because most tests use the memory cache and the offline rows a
    // device cache.
    std::shared_ptr<Vantel::Pagora::BL::Interface::ICache> _Cache;
    // The control gets only a raw pointer to this content, so it has to live longer than the
    // window.
    std::unique_ptr<Content> _Content;
    std::unique_ptr<QWidget> _Window;
    // Notes the pointers handed to the maps; clearing the list deletes no source.
    QList<Vantel::Tests::RecordingTileSource*> _Sources;
    QList<Map::BaseLayerSource> _Layers;
    Navigation _Navigation;
};

// The clocks and the application are made first, before a singleton or widget can need them.
void TestMapPage::init()
{
    _Clocks = std::make_unique<Vantel::Tests::ManualClocks>();
    _App = std::make_unique<Vantel::Tests::ScaledApplication>(1.0);
    MapDataManager::resetInstance();
    CacheManager::resetInstance();
    SettingManager::resetInstance();
    AppStringTableManager::Instance()->LoadLanguageListFromXML(
        xml("<LanguageListResponse><Language LanguageId=\"1\" Key=\"DE\"/></LanguageListResponse>"));
    // The pages read their contents in the current language, so it has to be set before the first
    // page is built.
    AppStringTableManager::Instance()->setCurrentLanguageId(1);
    // Replaces the tile source of all maps by a recording one and notes which base layer was asked
    // for. The lambda holds this, so cleanup has to remove it before the test object is gone.
    Map::setTileSourceFactory([this](const Map::BaseLayerSource& source) {
        _Layers.append(source);
        auto* recording = new Vantel::Tests::RecordingTileSource;
        _Sources.append(recording);
        return recording;
    });
    // The recorder is a member shared by all tests, so entries of the test before are removed.
    _Navigation.contents.clear();
}

// Takes things down from the user to the used: first the window with the control, then the content
// the control points to. The order should be kept when something is added.
void TestMapPage::cleanup()
{
    _Window.reset();
    _Content.reset();
    // Objects handed to deleteLater are destroyed now, while the application, the singletons and
    // the factories still exist. Without this they would stay until some later event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // An empty function removes the factory of a test. It captures local variables of that test by
    // reference and must not be called again.
    MapControl::setTrackerFactory({});
    Map::setTileSourceFactory({});
    _Sources.clear();
    _Layers.clear();
    MapDataManager::resetInstance();
    CacheManager::resetInstance();
    SettingManager::resetInstance();
    _Cache.reset();
    _App.reset();
    _Clocks.reset();
}

// Saves the contents as language 1 and has the cache manager read them. A cache set by the test
// beforehand is kept, which is how the offline rows put these contents into a device cache.
void TestMapPage::store(const QString& extra)
{
    if (!_Cache)
        _Cache = std::make_shared<InMemoryCache>();
    _Cache->saveXML(QStringLiteral("Content.1"), xml(QString::fromUtf8(kContents).arg(extra)));
    CacheManager::instance()->initialize(_Cache);
    // Moves time on after the reading, so that the load caused by the page is later than it.
    _Clocks->now.advance(1000);
}

MapControl* TestMapPage::page(const QString& mapElement)
{
    // Contents a test has stored itself, for instance with an offline area, are not overwritten.
    if (!_Cache)
        store();
    // The page is content 7, which is not among the cached contents; the control receives it
    // directly.
    _Content = Content::fromXML(XmlElement::parse(
        QStringLiteral("<ContentItem contentId=\"7\" parentId=\"1\" isActive=\"true\">%1</ContentItem>")
            .arg(mapElement)));
    _Window = std::make_unique<QWidget>();
    // The window owns the control, so the returned pointer is valid until _Window is reset.
    auto* control = new MapControl(_Window.get());
    // Content and handler are set before initializeControl, which starts from them.
    control->setContent(_Content.get());
    control->setContentEventHandler(&_Navigation);
    control->initializeControl();
    control->resize(600, 400);
    _Window->resize(600, 400);
    _Window->show();
    // Building is spread over frames, so some are run here. The caller gets a page that is ready,
    // with its lists, map and panel filled.
    _Clocks->runFrames(6);
    return control;
}

void TestMapPage::registeredForTheMapElement()
{
    // The returned owner is kept in a variable; both checks look at the object through it.
    const auto made = Vantel::Pagora::Viewer::ControlFactory::getControl(QStringLiteral("Map"));
    QVERIFY(qobject_cast<MapControl*>(made.get()));
    QVERIFY(qobject_cast<MapControl*>(made.get())->allowFullscreen());
}

// "held" are the items the page keeps, "drawn" the objects on the map, and "rows" the lines of the
// filter panel. The three differ on purpose: closing a category removes its rows but not its
// points from the map, while switching it off removes the points but leaves its own row.
void TestMapPage::whatThePageShows_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QStringList>("held");
    QTest::addColumn<QStringList>("drawn");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<bool>("panelShown");

    QTest::newRow("one category, closed")
        << R"(<Map><MapData uid="cat-a" selected="true"/></Map>)" << QStringList { "cat-a" }
        << QStringList { "poi-1", "poi-2" } << QStringList { "cat-a" } << true;
    // The expanded flag reaches the nested category too: poi-2 has a row although only cat-a is
    // named.
    QTest::newRow("one category, open") << R"(<Map><MapData uid="cat-a" selected="true" expanded="true"/></Map>)"
                                        << QStringList { "cat-a" } << QStringList { "poi-1", "poi-2" }
                                        << QStringList { "cat-a", "poi-1", "cat-b", "poi-2" } << true;
    // "True" and "1" both count as false. cat-a therefore draws nothing and stays closed, but
    // keeps its row so the user can switch it on.
    QTest::newRow("switched off unless exactly true")
        << R"(<Map><MapData uid="cat-a" selected="True" expanded="1"/><MapData uid="poi-free" selected="true"/></Map>)"
        << QStringList { "cat-a", "poi-free" } << QStringList { "poi-free" } << QStringList { "cat-a", "poi-free" }
        << true;
    // cat-b moves ahead of poi-free although it is named later. The second mention of each has no
    // selected flag and does not switch the first one off again.
    QTest::newRow("categories before objects, duplicates once, unknown skipped")
        << R"(<Map><MapData uid="poi-free" selected="true"/><MapData uid="nowhere"/><MapData uid="cat-b" selected="true"/>)"
           R"(<MapData uid="poi-free"/><MapData uid="cat-b"/></Map>)"
        << QStringList { "cat-b", "poi-free" } << QStringList { "poi-2", "poi-free" }
        << QStringList { "cat-b", "poi-free" } << true;
    // poi-1 is held twice over, on its own and through cat-a. On the map and in the rows it
    // appears once, at its place under the category.
    QTest::newRow("an object under a category is drawn once, from it")
        << R"(<Map><MapData uid="poi-1" selected="true"/><MapData uid="cat-a" selected="true" expanded="true"/></Map>)"
        << QStringList { "cat-a", "poi-1" } << QStringList { "poi-1", "poi-2" }
        << QStringList { "cat-a", "poi-1", "cat-b", "poi-2" } << true;
    // Held are the root category and each object, also the nested ones; cat-b is not listed since
    // it lies under cat-a. The flags of the second MapDataAll, which has none, do not replace
    // those of the first.
    QTest::newRow("everything, the first MapDataAll counts, MapData ignored")
        << R"(<Map><MapData uid="poi-1"/><MapDataAll selected="true" expanded="true"/><MapDataAll/></Map>)"
        << QStringList { "cat-a", "poi-1", "poi-2", "poi-free" } << QStringList { "poi-1", "poi-2", "poi-free" }
        << QStringList { "cat-a", "poi-1", "cat-b", "poi-2", "poi-free" } << true;
    // poi-1 and poi-2 are held but have no rows, because they lie under a category that is closed.
    // poi-free has no category and gets its own row.
    QTest::newRow("everything switched off")
        << R"(<Map><MapDataAll/></Map>)" << QStringList { "cat-a", "poi-1", "poi-2", "poi-free" } << QStringList {}
        << QStringList { "cat-a", "poi-free" } << true;
    QTest::newRow("nothing named") << R"(<Map/>)" << QStringList {} << QStringList {} << QStringList {} << false;
}

void TestMapPage::whatThePageShows()
{
    QFETCH(QString, element);
    QFETCH(QStringList, held);
    QFETCH(QStringList, drawn);
    QFETCH(QStringList, rows);
    QFETCH(bool, panelShown);
    MapControl* control = page(element);
    QCOMPARE(uids(control->mapData()), held);
    QCOMPARE(uids(control->mapDisplayData()), drawn);
    QCOMPARE(uids(control->mapFilterData()), rows);
    // An item counts as a root on the page even if it is nested in the contents. cat-b has level 1
    // in the full tree and 0 when a page names it.
    for (const auto& item : control->mapData())
        QCOMPARE(item->level(), 0.0);
    // The map and the panel got the same lists.
    QCOMPARE(uids(control->map()->mapDisplayData()), drawn);
    // The panel's rows are optional, so their presence is checked before they are read.
    QVERIFY(control->filterPanel()->mapFilterData());
    QCOMPARE(uids(*control->filterPanel()->mapFilterData()), rows);
    QCOMPARE(control->filterPanel()->showFilter(), panelShown);
    // No single object: no target and no target button.
    QVERIFY(!control->target());
    // None of the rows names exactly one object, which is what would give a target.
    QVERIFY(!control->map()->targetVisible());
    // The page's copies are its own.
    if (!held.isEmpty()) {
        // Where the first item is selected, this switches the page's copy off. The manager still
        // answers with true, so the page did not change the shared data.
        const auto item = control->mapData().first();
        item->setSelected(!item->selected());
        QVERIFY(MapDataManager::instance()->getMapDataById(*item->uid())->selected());
    }
}

// An element that names exactly one object makes it the target. The flag selected is missing here,
// so the point is off, yet it must be drawn.
void TestMapPage::onePointIsTheTarget()
{
    MapControl* control = page(R"(<Map><MapData uid="poi-2"/></Map>)");
    QVERIFY(control->target());
    QCOMPARE(*control->target()->uid(), QStringLiteral("poi-2"));
    QVERIFY(!control->target()->selected());
    // The same object, not an equal copy: changes to the control's target are seen by the map as
    // well.
    QVERIFY(control->map()->target() == control->target());
    QVERIFY(control->map()->targetVisible());
    QVERIFY(control->map()->targetButton()->isVisibleTo(control->map()));
    // Drawn although switched off, as the target; no panel for one object.
    QVERIFY(control->map()->mapDisplayData().contains(control->target()));
    // With one object there is nothing to filter.
    QVERIFY(!control->filterPanel()->showFilter());
    // The map shows the point's square.
    const auto point = WebMercatorPoint::fromGeographic(47.1, 15.1);
    // Latitude and longitude of poi-2, converted to the map's own coordinates before they are
    // compared with the view.
    QVERIFY(holds(control->map()->extent(), point.x, point.y));
}

// The offline layer needs three things at once: the base map as setting, an offline area in the
// contents and a cache with a folder. Each further row takes away or changes one of them and
// expects the web layer.
void TestMapPage::mapTypeWithAnOfflineArea_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<bool>("area");
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QString>("type");
    // The enum is compared as int, which the test data can store and print without registering a
    // type.
    QTest::addColumn<int>("kind");
    QTest::newRow("base map, area, folder")
        << "basemap" << true << true << "basemapoffline" << int(Map::BaseLayerSource::Kind::Offline);
    QTest::newRow("base map, area, memory cache")
        << "basemap" << true << false << "basemap" << int(Map::BaseLayerSource::Kind::Web);
    QTest::newRow("base map, no area, folder")
        << "basemap" << false << true << "basemap" << int(Map::BaseLayerSource::Kind::Web);
    QTest::newRow("outdoor map, area, folder")
        << "outdooractive" << true << true << "outdooractive" << int(Map::BaseLayerSource::Kind::Web);
}

void TestMapPage::mapTypeWithAnOfflineArea()
{
    QFETCH(QString, setting);
    QFETCH(bool, area);
    QFETCH(bool, folder);
    QFETCH(QString, type);
    QFETCH(int, kind);
    // Declared at the top, so the folder is removed only after everything that uses it has been
    // released at the end of the function.
    QTemporaryDir storage;
    if (folder) {
        Vantel::Core::Files::StorageFolder::setPath(storage.path());
        auto device = std::make_shared<Vantel::Pagora::BL::DeviceCache>(storage.path());
        device->initialize(QStringLiteral("key"));
        // Set before store runs, which then fills this cache instead of making a memory cache.
        _Cache = device;
    }
    // The page picks its map type while it is built, so the setting comes first.
    SettingManager::instance().loadFromXML(xml(
        QStringLiteral("<SettingsResponse><Setting key=\"mapType\" value=\"%1\"/></SettingsResponse>").arg(setting)));
    store(area ? QString::fromUtf8(kOfflineArea) : QString());
    MapControl* control = page(R"(<Map><MapData uid="cat-a" selected="true"/></Map>)");
    QVERIFY(control->mapType());
    QCOMPARE(control->mapType()->name(), type);
    QCOMPARE(control->map()->mapType(), control->mapType());
    QVERIFY(!_Layers.isEmpty());
    // The factory may have been asked more than once while the page was built; the last request is
    // the layer now in use.
    QCOMPARE(int(_Layers.last().kind), kind);
    // The window, this test's reference and the cache manager let go of the device cache here,
    // while its folder still exists. cleanup would come too late, as the folder is removed when
    // this function returns.
    _Window.reset();
    _Cache.reset();
    CacheManager::resetInstance();
}

// NaN stands for no position, so (0, 0) remains a valid place. Latitude 91 lies beyond the limit
// of 90 and is treated like a missing position. With routing off even a valid position is not
// used.
void TestMapPage::positionFromTheSettings_data()
{
    QTest::addColumn<QString>("routing");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<bool>("marker");
    QTest::newRow("routing on, a position") << "true" << 47.0 << 15.0 << true;
    QTest::newRow("routing on, no position") << "true" << qQNaN() << qQNaN() << false;
    QTest::newRow("routing on, (0, 0) is a place") << "true" << 0.0 << 0.0 << true;
    QTest::newRow("routing on, out of range") << "true" << 91.0 << 15.0 << false;
    QTest::newRow("routing off") << "false" << 47.0 << 15.0 << false;
}

void TestMapPage::positionFromTheSettings()
{
    QFETCH(QString, routing);
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(bool, marker);
    // Routing and position are read while the page is built, so all of them are set before page().
    SettingManager::instance().loadFromXML(
        xml(QStringLiteral("<SettingsResponse><Setting key=\"mapRoutingEnabled\" value=\"%1\"/></SettingsResponse>")
                .arg(routing)));
    SettingManager::instance().setLatPosition(latitude);
    SettingManager::instance().setLongPosition(longitude);
    MapControl* control = page(R"(<Map><MapData uid="cat-a" selected="true"/><MapData uid="poi-free"/></Map>)");
    // On the desktop no tracker is made.
    QVERIFY(!control->tracker());
    // The marker, its button and the distances go together: either all are there or none.
    QCOMPARE(bool(control->map()->me()), marker);
    QCOMPARE(control->map()->meButton()->isVisibleTo(control->map()), marker);
    // Categories come first in the page's list, so poi-free is last and cat-a first, whatever the
    // order in the element.
    const auto free = std::dynamic_pointer_cast<MapDisplayData>(control->mapData().last());
    const auto inCategory
        = std::dynamic_pointer_cast<Category>(control->mapData().first())->mapDisplayDataDescendants();
    QCOMPARE(inCategory.size(), 2);
    // Distances have to be set on objects inside a category, here poi-1 and poi-2, as well as on
    // one held directly. poi-free is switched off and gets its distance all the same.
    for (const auto& item : inCategory + MapDisplayDataList { free }) {
        // Without a position the distance is NaN and not 0, which would read as being at the
        // place.
        QCOMPARE(!std::isnan(item->distance()), marker);
    }
    if (marker) {
        QCOMPARE(control->map()->me()->latitude(), latitude);
        QVERIFY(control->map()->me()->isMe());
        QVERIFY(!control->map()->me()->showStatus());
        // A tap on the marker opens no card.
        MapDataEvent tap(MapDataEvent::CLICK);
        tap.setMapData(control->map()->me());
        tap.dispatch(control->map());
        QVERIFY(control->infoCards().isEmpty());
    }
}

// Follows the number of running sources through the life of a page. "made" counts trackers and
// "running" started sources, so a tracker replaced, paused or left behind shows up as a
// difference.
void TestMapPage::trackerFollowsThePageUntilItIsLeft()
{
    int running = 0;
    QList<ScriptedSource*> sources;
    int made = 0;
    // Set before the page is built, since the control asks for its tracker during the build. The
    // lambdas refer to variables of this function; disposeControl at the end stops the last source
    // before they go.
    MapControl::setTrackerFactory([&] {
        ++made;
        GPSTracker::SourceFactory factory = [&]() -> QGeoPositionInfoSource* {
            auto* source = new ScriptedSource(&running);
            sources.append(source);
            return source;
        };
        // The tracker gets the manual clock, so the age of a reading follows test time and not the
        // time of the machine.
        GPSTracker::Clock clock = [&] { return _Clocks->now.now().toUTC(); };
        return std::make_unique<GPSTracker>(factory, clock);
    });
    MapControl* control = page(R"(<Map><MapData uid="cat-a" selected="true"/></Map>)");
    QVERIFY(control->tracker());
    QCOMPARE(control->tracker()->interval(), MapControl::TRACKING_INTERVAL);
    QCOMPARE(running, 1);
    // A running source alone draws no marker; that takes a first reading.
    QVERIFY(!control->map()->me());
    const QDateTime now = _Clocks->now.now().toUTC();
    sources.last()->report(47.05, 15.05, now);
    QVERIFY(control->map()->me());
    QCOMPARE(control->map()->me()->latitude(), 47.05);
    const auto first
        = std::dynamic_pointer_cast<Category>(control->mapData().first())->mapDisplayDataDescendants().first();
    // A comparison with NaN is false, so this also proves that the distance was set.
    QVERIFY(first->distance() >= 0);
    // A reading with no number moves nothing and draws nothing at (0, 0).
    sources.last()->report(qQNaN(), 15.0, now.addSecs(1));
    // That reading was a second newer than the last one, so it was ignored for its missing
    // latitude and not for its age.
    QCOMPARE(control->map()->me()->latitude(), 47.05);

    // A device turn starts a new tracker in place of the old one.
    control->setOrientation(QStringLiteral("landscape"));
    // The new tracker is made by the build in these frames. Afterwards 2 were made and 1 runs, so
    // the old one was stopped.
    _Clocks->runFrames(3);
    QCOMPARE(made, 2);
    QCOMPARE(running, 1);

    // The page is left: nothing follows the sensor any more, and a build
    // still pending after that starts nothing.
    control->unloadControl();
    // Unloading pauses the tracker and does not discard it: resumeControl starts it again without
    // making another, as "made" is still 2 at the end.
    QCOMPARE(running, 0);
    control->resumeControl();
    QCOMPARE(running, 1);
    // The turn requests a build, and the page is disposed before a frame can run it. The frames
    // afterwards must not bring a third tracker to life.
    control->setOrientation(QStringLiteral("portrait"));
    control->disposeControl();
    _Clocks->runFrames(3);
    QCOMPARE(running, 0);
    QCOMPARE(made, 2);
    QVERIFY(!control->tracker());
}

// Opens the card with an event sent from the map and closes it with real mouse clicks, because
// closing depends on which widget lies on top at that place.
void TestMapPage::tapOpensTheCardAndATapBesideClosesIt()
{
    MapControl* control = page(R"(<Map><MapData uid="cat-a" selected="true"/></Map>)");
    const auto item
        = std::dynamic_pointer_cast<Category>(control->mapData().first())->mapDisplayDataDescendants().first();
    MapDataEvent tap(MapDataEvent::CLICK);
    tap.setMapData(item);
    tap.dispatch(control->map());
    QCOMPARE(control->infoCards().size(), 1);
    MapDisplayDataInfo* card = control->infoCards().first();
    QVERIFY(card->mapDisplayData() == item);
    // The card gets the page's navigation handler, without which its links would lead nowhere.
    QCOMPARE(card->contentEventHandler(), &_Navigation);
    QVERIFY(control->infoGroup()->isVisible());
    // The card component covers the whole page, so the space beside the visible card belongs to it
    // and not to the map.
    QCOMPARE(card->geometry(), control->infoGroup()->rect());
    // The map is centred at the object.
    const auto point = WebMercatorPoint::fromGeographic(47, 15);
    // Less than one map unit away from poi-1, which allows for rounding in the conversion.
    QVERIFY(std::abs(control->map()->center().x() - point.x) < 1);

    // A tap beside the card closes it; the map below sees no press.
    auto* skin = qobject_cast<MapDisplayDataInfoSkin*>(card->skin());
    QVERIFY(skin);
    // Counts presses and returns false, so the map still receives each event as usual. Qt drops
    // the filter by itself when the counter is destroyed at the end of the test.
    struct PressCounter : QObject
    {
        int presses = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::MouseButtonPress)
                ++presses;
            return false;
        }
    } counter;
    control->map()->installEventFilter(&counter);
    const QPoint beside(5, 5);
    // Makes sure that the corner really lies outside the card. If the layout changed, the click
    // would otherwise test something else.
    QVERIFY(!skin->card()->geometry().contains(beside));
    QCOMPARE(control->childAt(beside), skin->modal());
    // The click goes to the widget found at that place, so its position is converted from the
    // control's coordinates to those of the modal layer.
    QTest::mouseClick(control->childAt(beside), Qt::LeftButton, {}, skin->modal()->mapFrom(control, beside));
    QCOMPARE(counter.presses, 0);
    // The card is removed with deferred deletion, so these events are delivered before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(control->infoCards().isEmpty());
    QVERIFY(!control->infoGroup()->isVisible());
    // With the card gone the map takes taps again.
    QTest::mouseClick(control->childAt(beside), Qt::LeftButton, {}, beside);
    // childAt now finds the map or a part of it, so the press reaches the filter.
    QVERIFY(counter.presses > 0);
}

// Content 99 does not exist in the cached contents, so a tap on that card must not navigate at
// all.
void TestMapPage::cardLinks_data()
{
    QTest::addColumn<QString>("uid");
    QTest::addColumn<QList<double>>("navigation");
    QTest::newRow("link 12") << "poi-1" << QList<double> { 12 };
    QTest::newRow("link to a missing content") << "poi-2" << QList<double> {};
}

void TestMapPage::cardLinks()
{
    QFETCH(QString, uid);
    QFETCH(QList<double>, navigation);
    MapControl* control = page(R"(<Map><MapData uid="cat-a" selected="true"/></Map>)");
    MapDisplayDataPtr item;
    // Searches through all levels, since poi-2 lies in the nested category cat-b.
    for (const auto& child :
        std::dynamic_pointer_cast<Category>(control->mapData().first())->mapDisplayDataDescendants())
        if (child->uid() == uid)
            item = child;
    QVERIFY(item);
    MapDataEvent tap(MapDataEvent::CLICK);
    tap.setMapData(item);
    tap.dispatch(control->map());
    MapDisplayDataInfo* card = control->infoCards().first();
    auto* skin = qobject_cast<MapDisplayDataInfoSkin*>(card->skin());
    // A tap beside the card does not navigate; one on the content does.
    QTest::mouseClick(skin->contentList(), Qt::LeftButton, {}, QPoint(4, 4));
    // The full list is compared, so a tap that navigated twice would fail too.
    QCOMPARE(_Navigation.contents, navigation);
}

// The flags are changed on the page's own items first and then announced with an event from the
// panel. The control works out its lists again when the event arrives, not when the flag changes.
void TestMapPage::filterEventsChangeTheMap()
{
    MapControl* control = page(R"(<Map><MapData uid="cat-a" selected="true" expanded="true"/></Map>)");
    // The spies start after the page is built, so they count only the changes made here.
    QSignalSpy changes(control, &MapControl::mapDataChanged);
    QSignalSpy rows(control, &MapControl::mapFilterDataChanged);
    const auto category = std::dynamic_pointer_cast<Category>(control->mapData().first());
    const auto nested = category->categoryChildren().first();
    // A row switched the nested category off: the map draws one point less.
    nested->setSelected(false);
    // poi-2 lies under cat-b, which is now off, so poi-1 alone is left on the map.
    MapDataEvent selected(MapDataEvent::SELECTED);
    selected.setMapData(nested);
    selected.dispatch(control->filterPanel());
    QCOMPARE(changes.size(), 1);
    QCOMPARE(uids(control->map()->mapDisplayData()), QStringList { "poi-1" });
    // A row closed the category: its rows go.
    category->setExpanded(false);
    MapDataEvent expanded(MapDataEvent::EXPANDED);
    expanded.setMapData(category);
    expanded.dispatch(control->filterPanel());
    QCOMPARE(rows.size(), 1);
    // Four rows shrink to one: the closed category hides poi-1, cat-b and the row of poi-2, which
    // lies a level deeper.
    QCOMPARE(uids(*control->filterPanel()->mapFilterData()), QStringList { "cat-a" });
    // A touched row zooms the map to its item.
    MapDataEvent zoom(MapDataEvent::ZOOM);
    zoom.setMapData(category->mapDisplayDataChildren().first());
    zoom.dispatch(control->filterPanel());
    const auto point = WebMercatorPoint::fromGeographic(47, 15);
    QVERIFY(holds(control->map()->extent(), point.x, point.y));
    // Holding the point is not enough, since the wide view before the zoom holds it as well. The
    // limit on the width shows that the map moved closer.
    QVERIFY(control->map()->extent().width() < 10000);
}

// A turn throws the page's state away and builds it from the element again, so what the user had
// switched off is on again afterwards.
void TestMapPage::deviceTurnBuildsThePageAnew()
{
    MapControl* control = page(R"(<Map><MapData uid="cat-a" selected="true"/><MapData uid="poi-free"/></Map>)");
    const auto before = control->mapData();
    std::dynamic_pointer_cast<Category>(before.first())->setSelected(false);
    // Moves the view near the origin of the map's coordinates, far from the objects. A view that
    // holds them later can only come from the new build.
    control->map()->setExtent(Vantel::Core::Map::Extent { 0, 0, 1000, 1000 });
    QSignalSpy changes(control, &MapControl::mapDataChanged);
    control->setOrientation(QStringLiteral("landscape"));
    // At once the map and the panel are cleared; the next frame builds anew.
    QVERIFY(control->mapData().isEmpty());
    // The old objects leave the map together with the control's list, so nothing outdated is drawn
    // until the next frame.
    QVERIFY(control->map()->mapDisplayData().isEmpty());
    _Clocks->runFrames(2);
    QCOMPARE(uids(control->mapData()), (QStringList { "cat-a", "poi-free" }));
    // The old list is still held in "before", so its objects are alive and a new one cannot get
    // the same address by chance.
    QVERIFY(control->mapData().first() != before.first());
    // cat-a is selected again as the element says, although its old copy was switched off.
    // poi-free is held but not drawn, since it has no selected flag.
    QCOMPARE(uids(control->mapDisplayData()), (QStringList { "poi-1", "poi-2" }));
    // No target: the view returns to the drawn objects.
    for (const auto& [lat, lon] : {std::pair {47.0, 15.0}, std::pair {47.1, 15.1}}) {
        const auto at = WebMercatorPoint::fromGeographic(lat, lon);
        QVERIFY(holds(control->map()->extent(), at.x, at.y));
    }
    // The two points are 0.1 degree apart, about 11,100 map units from west to east, so this limit
    // proves a close view and not one of the whole world.
    QVERIFY(control->map()->extent().width() < 100000);
    // A lower limit, so that a further signal during the build does not break the test.
    QVERIFY(changes.size() >= 3);
}

// This test shows widgets and therefore needs the full application, not the one without a display.
// The moc file below belongs to the Q_OBJECT class defined in this source file.
QTEST_MAIN(TestMapPage)
#include "tst_MapPage.moc"

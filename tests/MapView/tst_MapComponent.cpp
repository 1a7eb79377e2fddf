/*
 * Drives the map widget inside a 600 x 400 parent and checks its base layers, first view, objects
 * and buttons. MapFixture puts in a tile source factory that records what the map asks for, and
 * its manual clocks hold creation back until a test runs frames. What should shape the first view
 * is therefore set before complete(); later steps go through setters, emitted button signals or
 * mouse clicks. Map events that reach the parent end up in EventCatcher, while squares() and
 * covers() turn "the points are in view" into a comparison of extents. Factory and settings
 * outlive a single test, so the fixture and cleanup() reset them.
 */
#include "Assets/Symbol.h"
#include "BL/Geo/MapStyle.h"
#include "BL/Geo/MapType.h"
#include "BL/Geo/PointOfInterest.h"
#include "BL/Geo/Route.h"
#include "BL/SettingManager.h"
#include "Core/Map/Layers.h"
#include "Support/Clocks.h"
#include "Support/RecordingTileSource.h"
#include "Viewer/Component/IconButton.h"
#include "Viewer/Component/Map.h"
#include "Viewer/Event/MapDataEvent.h"

#include <QSignalSpy>
#include <QtTest>

using namespace Vantel::Pagora::BL::Geo;
using Vantel::Core::Map::Extent;
using Vantel::Core::Map::GraphicsLayer;
using Vantel::Pagora::Viewer::Component::Map;
using Vantel::Pagora::Viewer::Event::MapDataEvent;
using Vantel::Tests::ManualClocks;
using Vantel::Tests::RecordingTileSource;

namespace {

// Builds a point that has nothing but a position. A test that needs a point without one makes the
// PointOfInterest directly, as invalidTargetIsNone() does.
std::shared_ptr<PointOfInterest> poi(double latitude, double longitude)
{
    auto point = std::make_shared<PointOfInterest>();
    point->setLatitude(latitude);
    point->setLongitude(longitude);
    return point;
}

// Catches the map data events that reach a widget.
class EventCatcher final : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The type has to be tested before the cast: static_cast checks nothing at run time, so a
        // paint or mouse event would otherwise be read as a map event.
        if (event->type() == MapDataEvent::eventType()) {
            auto* e = static_cast<MapDataEvent*>(event);
            // Both lists grow together, so the same index in types and items belongs to the same
            // event.
            types.append(e->typeName());
            items.append(e->mapDisplayData());
        }
        // False passes the event on to the widget. True would swallow it, and the parent would no
        // longer behave as it does without the catcher.
        return false;
    }
    QStringList types;
    MapDisplayDataList items;
};

// A map of 600 x 400 pixels in a parent, its base layers from recording
// sources, on a manual frame clock.
struct MapFixture
{
    MapFixture()
    {
        // The lambda holds a pointer to this fixture. That is why the destructor takes the factory
        // out again: a map made later would otherwise write into a list that is gone.
        Map::setTileSourceFactory([this](const Map::BaseLayerSource& source) {
            sources.append(source);
            last = new RecordingTileSource;
            // The map receives the source from here; the fixture keeps a plain pointer to the
            // newest one and does not delete it.
            return last;
        });
        // The factory is in place before the map exists, so a source can't be requested ahead of
        // the recording.
        map = new Map(&parent);
        parent.resize(600, 400);
        map->resize(600, 400);
        // The filter sits on the parent and not on the map, so a caught event has made its way out
        // of the map to the widget around it.
        parent.installEventFilter(&catcher);
    }
    ~MapFixture() { Map::setTileSourceFactory({}); }

    // Creation complete, both layers built, the first layer loaded.
    void complete() { clocks.runFrames(4); }
    GraphicsLayer* graphics() const { return qobject_cast<GraphicsLayer*>(map->layer(Map::GRAPHICS_LAYER)); }
    // Gives -1 while there is no graphics layer, so that a check for 0 drawn objects can't pass
    // just because the layers have not been built.
    int drawn() const { return graphics() ? int(graphics()->graphics().size()) : -1; }
    // Puts a square of 2000 map units around every point (1000 to each side), joins the squares
    // and widens the result with expanded(1.5). The list must hold at least one point, because an
    // empty one would leave the optional without a value to read at the end.
    static Extent squares(const QList<std::pair<double, double>>& points)
    {
        std::optional<Extent> all;
        for (auto [lat, lon] : points) {
            const WebMercatorPoint p = WebMercatorPoint::fromGeographic(lat, lon);
            const Extent e { p.x - 1000, p.y - 1000, p.x + 1000, p.y + 1000 };
            all = all ? all->united(e) : e;
        }
        return all->expanded(1.5);
    }

    // Declared first on purpose of order: members are destroyed in reverse, so the clocks are
    // there before the widgets are made and still there while the parent deletes the map.
    ManualClocks clocks;
    QWidget parent;
    // A child of parent, which deletes it.
    Map* map;
    EventCatcher catcher;
    QList<Map::BaseLayerSource> sources;
    RecordingTileSource* last = nullptr;
};

// Compares side by side and lets each side fall short by 1e-6, so that rounding in the projection
// does not fail a view that just touches the points.
bool covers(const Extent& outer, const Extent& inner)
{
    return outer.xmin <= inner.xmin + 1e-6 && outer.xmax >= inner.xmax - 1e-6 && outer.ymin <= inner.ymin + 1e-6
        && outer.ymax >= inner.ymax - 1e-6;
}

} // namespace

class TestMapComponent : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this after every test function and also after every data row, so settings read
    // or changed in one run do not reach the next.
    void cleanup() { Vantel::Pagora::BL::SettingManager::resetInstance(); }
    void beforeAnyTypeItIsTheImageryService();
    void baseLayerByType_data();
    void baseLayerByType();
    void offlineLevelsStepTwoTileLevels();
    void styleButtonSwapsPicturesAndView();
    void firstViewCoversAllPoints();
    void onlyUnloadedRoutesStartAtTheInitialExtent();
    void invalidTargetIsNone();
    void validTargetIsDrawnOutsideTheList();
    void nullListKeepsTargetAndMarker();
    void sameObjectOnceCopyTwice();
    void tapReportsTheFirstMatchingObject();
    void zoomDrawsTheObjectsAgain();
    void buttonsZoomAndCentre();
    void buttonsAreWholeInTheOverlay();
};


void TestMapComponent::beforeAnyTypeItIsTheImageryService()
{
    MapFixture f;
    QCOMPARE(f.map->mapType(), MapType::BING());
    QCOMPARE(f.map->mapStyle(), MapStyle::ROAD());
    QVERIFY(!f.map->isCreationComplete());
    // Before the frames run there is no base layer to find, yet type and style already answer with
    // their defaults. complete() then has to produce exactly one source, not one per default that
    // was set.
    QVERIFY(!f.map->layer(Map::MAP_LAYER));
    f.complete();
    QVERIFY(f.map->isCreationComplete());
    QCOMPARE(f.sources.size(), 1);
    QCOMPARE(f.sources.at(0).kind, Map::BaseLayerSource::Kind::Imagery);
    QCOMPARE(f.sources.at(0).culture, QStringLiteral("de-DE"));
    QCOMPARE(f.sources.at(0).imageryStyle, QStringLiteral("road"));
    // The graphics layer lies above the base layer.
    QCOMPARE(f.map->layers().size(), 2);
    QCOMPARE(f.map->layers().at(0)->id(), Map::MAP_LAYER);
    QCOMPARE(f.map->layers().at(1)->id(), Map::GRAPHICS_LAYER);
}

void TestMapComponent::baseLayerByType_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("styleVisible");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("subDomains");
    // The addresses are copied into the rows here, ahead of the runs. cleanup() resets the
    // settings between rows, so the comparison holds as long as a new instance gives the same
    // addresses.
    auto& settings = Vantel::Pagora::BL::SettingManager::instance();
    // The kind travels as int because an enum column would need its own meta type registration.
    QTest::newRow("imagery") << "bing" << true << int(Map::BaseLayerSource::Kind::Imagery) << QString() << QStringList();
    QTest::newRow("base map") << "basemap" << true << int(Map::BaseLayerSource::Kind::Web) << settings.mapBaseMapUrl()
                              << QStringList();
    QTest::newRow("outdoor") << "outdooractive" << false << int(Map::BaseLayerSource::Kind::Web)
                             << settings.mapOutdooractiveUrl() << QStringList { "s0", "s1", "s2", "s3" };
    QTest::newRow("offline") << "basemapoffline" << false << int(Map::BaseLayerSource::Kind::Offline)
                             << settings.mapCacheRelativeUrl() << QStringList();
}

void TestMapComponent::baseLayerByType()
{
    QFETCH(QString, type);
    QFETCH(bool, styleVisible);
    QFETCH(int, kind);
    QFETCH(QString, pattern);
    QFETCH(QStringList, subDomains);
    MapFixture f;
    QSignalSpy typeChanges(f.map, &Map::mapTypeChanged);
    f.map->setMapType(MapType::getMapType(type));
    // The second call with the same type must stay silent. Imagery is the type a new map already
    // has, so even its first call is no change: 0 signals there, 1 for the other types.
    f.map->setMapType(MapType::getMapType(type));
    QCOMPARE(typeChanges.size(), type == QLatin1String("bing") ? 0 : 1);
    f.complete();
    QCOMPARE(f.map->mapStyleVisible(), styleVisible);
    QCOMPARE(f.map->mapStyleButton()->isVisibleTo(f.map), styleVisible);
    // The type was set before the frames ran, so the default imagery source must not have been
    // requested on the way.
    QCOMPARE(f.sources.size(), 1);
    QCOMPARE(int(f.sources.at(0).kind), kind);
    QCOMPARE(f.sources.at(0).pattern, pattern);
    QCOMPARE(f.sources.at(0).subDomains, subDomains);
    // The map's levels are the type's, renumbered from 0.
    const QList<int> served = MapType::getMapType(type)->levels();
    QCOMPARE(f.map->levelsOfDetail().size(), served.size());
    // A map level is an index into the type's own list. For the offline type, map level 0 reads
    // tile level 5, level 1 reads 7 and level 6 reads 17.
    for (int i = 0; i < served.size(); ++i) {
        QCOMPARE(f.map->levelsOfDetail().at(i).level, i);
        QCOMPARE(f.map->levelsOfDetail().at(i).tileLevel, served.at(i));
    }
}

void TestMapComponent::offlineLevelsStepTwoTileLevels()
{
    MapFixture f;
    f.map->setMapType(MapType::BASEMAP_OFFLINE());
    f.complete();
    QCOMPARE(f.map->levelsOfDetail().size(), 7);
    f.map->setMapLevel(0);
    QList<int> tileLevels;
    // Nine rounds for seven levels: rounds 0 to 6 read map levels 0 to 6, and the last three
    // clicks find no further level. The contains() check keeps the repeated readings of tile level
    // 17 out of the list.
    for (int i = 0; i < 9; ++i) {
        for (const auto& key : f.map->visibleTiles())
            if (!tileLevels.contains(key.level))
                tileLevels.append(key.level);
        Q_EMIT f.map->zoomInButton()->clicked();
    }
    QCOMPARE(tileLevels, (QList<int> { 5, 7, 9, 11, 13, 15, 17 }));
    // The clicks beyond the end leave the map on its last level instead of running past it.
    QCOMPARE(f.map->mapLevel(), 6.0);
}

void TestMapComponent::styleButtonSwapsPicturesAndView()
{
    MapFixture f;
    f.map->setMapType(MapType::BASEMAP());
    f.complete();
    // Two opposite corners are enough to describe the box. Web Mercator x grows evenly with
    // longitude, so the expected centre lies at 13.25 degrees, half-way between 9.5 and 17.
    const Extent box = MapFixture::squares({ { 47, 17 }, { 48, 9.5 } });
    QVERIFY(covers(f.map->extent(), box));
    QVERIFY(qAbs(f.map->center().x() - box.center().x()) < 1e-3);
    QCOMPARE(f.map->mapStyleButton()->iconSource(), Vantel::Pagora::Assets::Symbol::mapRoad);
    // Away from the box, then the button.
    f.map->setMapLevel(2);
    // Moving far off first gives the checks below something to prove; without it the view would
    // still cover the box from the start.
    f.map->centerAt(WebMercatorPoint { 0, 0 });
    Q_EMIT f.map->mapStyleButton()->clicked();
    QCOMPARE(f.map->mapStyle(), MapStyle::SATELLITE());
    QCOMPARE(f.map->mapStyleButton()->iconSource(), Vantel::Pagora::Assets::Symbol::mapSatellite);
    // The new base layer is built on frames, so the second source can't be expected straight after
    // the click.
    f.clocks.runFrames(2);
    QCOMPARE(f.sources.size(), 2);
    QCOMPARE(f.sources.at(1).pattern, Vantel::Pagora::BL::SettingManager::instance().mapBaseMapOrthoUrl());
    QVERIFY(covers(f.map->extent(), box));
    QVERIFY(qAbs(f.map->center().x() - box.center().x()) < 1e-3);
    // Still one base layer, the graphics layer on top.
    QCOMPARE(f.map->layers().size(), 2);
    QCOMPARE(f.map->layers().last()->id(), Map::GRAPHICS_LAYER);
}

void TestMapComponent::firstViewCoversAllPoints()
{
    MapFixture f;
    f.map->setMapType(MapType::BASEMAP());
    // Set before complete(), since these points are meant to decide the first view.
    f.map->setMapDisplayData(MapDisplayDataList { poi(47.07, 15.44), poi(47.2, 15.6) });
    f.complete();
    const Extent all = MapFixture::squares({ { 47.07, 15.44 }, { 47.2, 15.6 } });
    QVERIFY(covers(f.map->extent(), all));
    QVERIFY(qAbs(f.map->center().x() - all.center().x()) < 1e-3);
    // Much closer than the country box.
    QVERIFY(f.map->extent().width() < MapFixture::squares({ { 47, 17 }, { 48, 9.5 } }).width());
    QCOMPARE(f.drawn(), 2);
}

void TestMapComponent::onlyUnloadedRoutesStartAtTheInitialExtent()
{
    MapFixture f;
    f.map->setMapType(MapType::OUTDOORACTIVE());
    auto route = std::make_shared<Route>(); // no routeId: never loaded, never drawn
    // The route does have a position, so what keeps it out of the view and the drawing is that it
    // was not loaded.
    route->setLatitude(47);
    route->setLongitude(15);
    f.map->setMapDisplayData(MapDisplayDataList { route });
    f.complete();
    // The initial extent is the world: the first level, about its centre.
    QCOMPARE(f.map->initialExtent(), Vantel::Core::Map::TileScheme::worldExtent());
    QCOMPARE(f.map->extent().center(), QPointF(0, 0));
    QCOMPARE(f.map->mapLevel(), 0.0);
    QCOMPARE(f.drawn(), 0);
}

void TestMapComponent::invalidTargetIsNone()
{
    MapFixture f;
    f.complete();
    QSignalSpy changes(f.map, &Map::targetChanged);
    f.map->setTarget(std::make_shared<PointOfInterest>()); // no position
    QVERIFY(!f.map->target());
    QVERIFY(!f.map->targetVisible());
    QVERIFY(!f.map->targetButton()->isVisibleTo(f.map));
    // The target was null before and is null after, so there is no change to signal.
    QCOMPARE(changes.size(), 0);
    QVERIFY(f.map->mapDisplayData().isEmpty());
}

void TestMapComponent::validTargetIsDrawnOutsideTheList()
{
    MapFixture f;
    f.map->setMapDisplayData(MapDisplayDataList { poi(47, 15) });
    f.complete();
    const auto target = poi(47.5, 15.5);
    f.map->setTarget(target);
    QVERIFY(f.map->targetButton()->isVisibleTo(f.map));
    // One point from the list plus the target. In mapDisplayData() the target comes last, after
    // the list's own entries.
    QCOMPARE(f.drawn(), 2);
    QCOMPARE(f.map->mapDisplayData().last(), MapDisplayDataPtr(target));
    // A new target takes the old one off.
    f.map->setTarget(poi(46, 14));
    // Still two: had the old target stayed, there would be three.
    QCOMPARE(f.drawn(), 2);
    QVERIFY(!f.map->mapDisplayData().contains(MapDisplayDataPtr(target)));
}

void TestMapComponent::nullListKeepsTargetAndMarker()
{
    MapFixture f;
    f.complete();
    const auto target = poi(47.5, 15.5);
    auto me = poi(47.1, 15.1);
    me->setIsMe(true);
    f.map->setTarget(target);
    f.map->setMe(me);
    QVERIFY(f.map->meButton()->isVisibleTo(f.map));
    f.map->addMapDisplayData(poi(47, 15));
    // Target, own marker and the added point. After the null list the first two remain, because
    // they are held apart from the list.
    QCOMPARE(f.map->mapDisplayData().size(), 3);
    f.map->setMapDisplayData(std::nullopt);
    QCOMPARE(f.map->mapDisplayData().size(), 2);
    QVERIFY(f.map->mapDisplayData().contains(MapDisplayDataPtr(target)));
    QVERIFY(f.map->mapDisplayData().contains(MapDisplayDataPtr(me)));
    f.clocks.runFrames(1);
    QCOMPARE(f.drawn(), 2);
}

void TestMapComponent::sameObjectOnceCopyTwice()
{
    MapFixture f;
    f.complete();
    const auto point = poi(47, 15);
    QSignalSpy changes(f.map, &Map::mapDisplayDataChanged);
    f.map->addMapDisplayData(point);
    f.map->addMapDisplayData(point);
    QCOMPARE(f.drawn(), 1);
    // The second add of the same pointer neither draws nor signals.
    QCOMPARE(changes.size(), 1);
    const MapDisplayDataPtr copy(PointOfInterest::clone(point.get()));
    // Equal uids do not make two objects the same: the copy is drawn beside the original, so
    // objects are told apart by identity.
    QCOMPARE(copy->uid(), point->uid());
    f.map->addMapDisplayData(copy);
    QCOMPARE(f.drawn(), 2);
    QVERIFY(f.map->removeMapDisplayData(copy));
    // Removal reports whether something was taken out, so a repeated removal and a null pointer
    // both give false.
    QVERIFY(!f.map->removeMapDisplayData(copy));
    QVERIFY(!f.map->removeMapDisplayData(nullptr));
    QCOMPARE(f.drawn(), 1);
}

void TestMapComponent::tapReportsTheFirstMatchingObject()
{
    MapFixture f;
    f.parent.show();
    f.complete();
    const auto first = poi(47, 15);
    const MapDisplayDataPtr copy(PointOfInterest::clone(first.get()));
    f.map->addMapDisplayData(first);
    // The copy lies exactly on the first point, so one click hits both. One event with the object
    // added first is expected.
    f.map->addMapDisplayData(copy);
    f.map->centerAtMapData(first);
    // The map is centred on the point, so this is near 300, 200 on the 600 x 400 map, and the
    // click beside it near 400, 300 is still on the map.
    const QPointF at = f.map->toScreen({ first->toWebMercatorMapPoint().x, first->toWebMercatorMapPoint().y });
    QTest::mouseClick(f.map, Qt::LeftButton, {}, at.toPoint());
    QCOMPARE(f.catcher.types, QStringList { MapDataEvent::CLICK });
    QCOMPARE(f.catcher.items.first(), MapDisplayDataPtr(first));
    // Beside every object: nothing.
    QTest::mouseClick(f.map, Qt::LeftButton, {}, (at + QPointF(100, 100)).toPoint());
    QCOMPARE(f.catcher.types.size(), 1);
}

void TestMapComponent::zoomDrawsTheObjectsAgain()
{
    MapFixture f;
    f.complete();
    const auto target = poi(47.5, 15.5);
    f.map->setTarget(target);
    f.map->addMapDisplayData(poi(47, 15));
    f.map->addMapDisplayData(poi(47.2, 15.2));
    // Holds the target as well as the two points, so the comparison after the zoom covers the
    // order of the three.
    const MapDisplayDataList before = f.map->mapDisplayData();
    Q_EMIT f.map->zoomInButton()->clicked();
    // The list is back after the zoom, in order, and drawn again on the next frame.
    QCOMPARE(f.map->mapDisplayData(), before);
    f.clocks.runFrames(2);
    QCOMPARE(f.drawn(), 3);
}

void TestMapComponent::buttonsZoomAndCentre()
{
    MapFixture f;
    f.complete();
    // Set before the spy is made, so this change of level is not counted with the click's.
    f.map->setMapLevel(5);
    QSignalSpy levels(f.map, &Map::levelChanged);
    Q_EMIT f.map->zoomInButton()->clicked();
    QCOMPARE(f.map->mapLevel(), 6.0);
    QCOMPARE(levels.size(), 1);
    Q_EMIT f.map->zoomOutButton()->clicked();
    Q_EMIT f.map->zoomOutButton()->clicked();
    QCOMPARE(f.map->mapLevel(), 4.0);
    const auto target = poi(47.5, 15.5);
    f.map->setTarget(target);
    Q_EMIT f.map->targetButton()->clicked();
    QVERIFY(qAbs(f.map->center().x() - target->toWebMercatorMapPoint().x) < 1e-6);
    // Lies away from the target in both directions, so the check of y fails if the button leaves
    // the map where it was.
    auto me = poi(46, 14);
    f.map->setMe(me);
    Q_EMIT f.map->meButton()->clicked();
    QVERIFY(qAbs(f.map->center().y() - me->toWebMercatorMapPoint().y) < 1e-6);
}

// The overlay takes touches only where its buttons are (its mask): a mask
// made before the buttons were placed cut them down to a sliver.
void TestMapComponent::buttonsAreWholeInTheOverlay()
{
    MapFixture f;
    f.complete();
    f.map->setTarget(poi(47.5, 15.5));
    // Showing the target button changes the overlay's layout, which gets its frames here before
    // sizes are read.
    f.clocks.runFrames(2);
    QWidget* overlay = f.map->overlay();
    QVERIFY(overlay);
    int shown = 0;
    for (Vantel::Pagora::Viewer::Component::IconButton* button : { f.map->zoomInButton(), f.map->zoomOutButton(), f.map->mapStyleButton(),
                                f.map->targetButton(), f.map->meButton() }) {
        if (!button->isVisibleTo(f.map))
            continue;
        ++shown;
        const QRect place(button->mapTo(overlay, QPoint(0, 0)), button->size());
        // A squeezed button would differ from its size hint; the message then gives the size it
        // really had.
        QVERIFY2(button->size() == button->sizeHint(),
                 qPrintable(QStringLiteral("%1x%2").arg(button->width()).arg(button->height())));
        QVERIFY(overlay->mask().contains(place));
    }
    QCOMPARE(shown, 4); // zoom in, zoom out, style, target (no own marker)
}

// The test class with Q_OBJECT stands in a .cpp, so its moc output has to be included below for
// the class to link.
QTEST_MAIN(TestMapComponent)
#include "tst_MapComponent.moc"

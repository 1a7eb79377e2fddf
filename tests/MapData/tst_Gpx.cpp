// Routes and their GPX tracks: the reader (namespaces, first track only,
// segments as paths, elevations, hostile and broken files, a million points),
// loading a route's file from the device cache (reloads, the last load wins,
// zoom while loading), drawing.

#include "BL/AppStringTableManager.h"
#include "BL/CacheManager.h"
#include "BL/DeviceCache.h"
#include "BL/Geo/GpxReader.h"
#include "BL/Geo/Route.h"
#include "BL/Geo/RouteFileLoader.h"
#include "BL/Geo/Track.h"
#include "BL/Geo/TrackPoint.h"
#include "BL/InMemoryCache.h"
#include "BL/Interface/IOutputStream.h"
#include "BL/SettingManager.h"
#include "StandIn/ContentStandIn.h"
#include "Core/Files/StorageFolder.h"
#include "Support/Clocks.h"
#include "Support/FakeMap.h"
#include "Support/Settings.h"
#include "Support/Xml.h"
#include "Core/Utils/Values.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using namespace Vantel::Pagora::BL::Geo;
using Vantel::NaN;
using Vantel::Core::Files::StorageFolder;
using Vantel::Pagora::BL::CacheManager;
using Vantel::Pagora::BL::DeviceCache;
using Vantel::Pagora::ServiceAccess::Transfer::Objects::Content;
using Vantel::Tests::FakeGraphicsLayer;
using Vantel::Tests::FakeMapView;
using Vantel::Tests::ManualClocks;
using Vantel::Tests::xml;

namespace {

// Counts the warnings of the map category; the rest goes on as before.
struct MapWarnings
{
    // A Qt message handler is a plain function pointer without user data, so the count and the
    // previous handler have to be static. Only one instance may live at a time: a second one would
    // get `handler` itself back as `previous`, and the next message would call it without end.
    static inline int count = 0;
    static inline QtMessageHandler previous = nullptr;
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        // The category may be null, hence the check. Wrapping it in a QByteArray compares the
        // characters; comparing the two pointers would not do.
        if (type == QtWarningMsg && context.category && QByteArray(context.category) == "pagora.map")
            ++count;
        if (previous)
            previous(type, context, message);
    }
    MapWarnings()
    {
        // The count outlives the object because it is static, so each new instance starts it at
        // zero. Without this a data row would also see the warnings of the row before.
        count = 0;
        previous = qInstallMessageHandler(handler);
    }
    ~MapWarnings() { qInstallMessageHandler(previous); }
};

// The expected values in several tests come from here: the first track has segments of two and one
// points, the third point carries both an `elevation` attribute and an `ele`, and the second track
// lies far to the south-west, where it would move the extent if it were read.
const char* const kTwoSegments = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
"<gpx version=\"1.1\" creator=\"test\" xmlns=\"http://www.topografix.com/GPX/1/1\"\n"
"     xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
"  <trk><name>Runde</name>\n"
"    <trkseg>\n"
"      <trkpt lat=\"47.0\" lon=\"15.0\"><ele>312.5</ele></trkpt>\n"
"      <trkpt lat=\"47.1\" lon=\"15.2\"><ele>320</ele></trkpt>\n"
"    </trkseg>\n"
"    <trkseg>\n"
"      <trkpt lat=\"47.2\" lon=\"15.1\" elevation=\"400\"><ele>330</ele></trkpt>\n"
"    </trkseg>\n"
"  </trk>\n"
"  <trk><trkseg><trkpt lat=\"10\" lon=\"10\"/></trkseg></trk>\n"
"</gpx>";

QByteArray trackOf(const QString& points)
{
    return QStringLiteral("<gpx><trk><trkseg>%1</trkseg></trk></gpx>").arg(points).toUtf8();
}

QByteArray generatedTrack(int points)
{
    QByteArray text = "<?xml version=\"1.0\"?>\n<gpx xmlns=\"http://www.topografix.com/GPX/1/1\"><trk><trkseg>\n";
    // A point's line is 64 bytes long, as both coordinates always print as nine characters; the
    // 200 cover the head and the end. The text is thus built without growing again, even for a
    // million points.
    text.reserve(points * 64 + 200);
    for (int i = 0; i < points; ++i) {
        text += "<trkpt lat=\"";
        text += QByteArray::number(47.0 + (i % 1000) * 0.0001, 'f', 6);
        text += "\" lon=\"";
        text += QByteArray::number(15.0 + (i / 1000) * 0.0001, 'f', 6);
        text += "\"><ele>300.5</ele></trkpt>\n";
    }
    text += "</trkseg></trk></gpx>\n";
    return text;
}

// The route's own point (46.5, 14.5) differs from the first point of `kTwoSegments` (47, 15), so a
// test can tell from the latitude alone whether a track has taken over. The attributes are put
// into the Route element as they are and must already be valid XML.
std::unique_ptr<Content> routeContent(const QString& attributes)
{
    return Content::fromXML(xml(QStringLiteral("<ContentItem contentId=\"30\" parentId=\"-1\"><Route uid=\"r-1\" "
                                               "name=\"Übungsrunde\" lat=\"46.5\" long=\"14.5\" %1/></ContentItem>")
                                    .arg(attributes)));
}

} // namespace

class TestGpx : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test function and each data row, so none sees files or a cache of another.
    // The storage path is set before the cache is made, and the manager is reset before it gets
    // the new cache.
    void init()
    {
        _Clocks = std::make_unique<ManualClocks>();
        _Storage = std::make_unique<QTemporaryDir>();
        StorageFolder::setPath(_Storage->path());
        CacheManager::resetInstance();
        _Cache = std::make_shared<DeviceCache>(_Storage->path());
        _Cache->initialize(QStringLiteral("test"));
        // The manager gets the very object that `storeGpx` writes to; a file stored by a test is
        // therefore the one a route finds.
        CacheManager::instance()->initialize(_Cache);
    }
    void cleanup()
    {
        // Takes away the loader that `theLastLoadWins` installs. That lambda holds references to
        // locals of the test, so it must not outlive it; here it also goes when a failed check has
        // left the test early.
        RouteFileLoader::install({});
        CacheManager::resetInstance();
        _Cache.reset();
        _Clocks.reset();
        // Comes last because QTemporaryDir deletes its directory when destroyed, and the cache
        // working in that directory has to be gone by then.
        _Storage.reset();
    }

    // --- the reader ---

    void namespacesTakenOut_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("left");
        // Only the attribute itself goes. The blank before it stays, which is why the result reads
        // `<gpx >`.
        QTest::newRow("default") << QByteArray("<gpx xmlns=\"http://x\"><trk/></gpx>") << QByteArray("<gpx ><trk/></gpx>");
        QTest::newRow("any case") << QByteArray("<gpx XmlNs=\"a\"/>") << QByteArray("<gpx />");
        QTest::newRow("prefixed stays") << QByteArray("<gpx xmlns:xsi=\"a\"/>") << QByteArray("<gpx xmlns:xsi=\"a\"/>");
        // A blank after the equals sign is accepted. The blanks on both sides of the attribute
        // remain, so two stand before `b`.
        QTest::newRow("blank before the value") << QByteArray("<g xmlns= \"a\" b=\"c\"/>") << QByteArray("<g  b=\"c\"/>");
        QTest::newRow("two") << QByteArray("<a xmlns=\"1\"><b xmlns=\"2\"/></a>") << QByteArray("<a ><b /></a>");
        // After a cut the search has to go on at the place of the cut; stepping ahead first would
        // miss the second declaration, which has just moved there.
        QTest::newRow("side by side") << QByteArray("xmlns=\"1\"xmlns=\"2\"!") << QByteArray("!");
        QTest::newRow("no closing quote") << QByteArray("<a xmlns=\"1/>") << QByteArray("<a xmlns=\"1/>");
        QTest::newRow("single quotes stay") << QByteArray("<a xmlns='1'/>") << QByteArray("<a xmlns='1'/>");
        // The removal works on the bytes and knows no XML structure, so character data is hit as
        // well, and in the next row the tail of a longer attribute name.
        QTest::newRow("in a text too") << QByteArray("<a>xmlns=\"x\"</a>") << QByteArray("<a></a>");
        QTest::newRow("word ends another") << QByteArray("<a bxmlns=\"1\"/>") << QByteArray("<a b/>");
        QTest::newRow("empty") << QByteArray() << QByteArray();
    }
    void namespacesTakenOut()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, left);
        GpxReader::removeDefaultNamespaces(text);
        QCOMPARE(text, left);
    }

    void firstTrackSegmentsAsPaths()
    {
        const GpxReader::Result read = GpxReader::read(kTwoSegments);
        QVERIFY(read.track);
        QVERIFY(read.problem.isEmpty());
        const auto segments = read.track->children();
        QCOMPARE(int(segments.size()), 2);
        const auto paths = read.track->getPathArray();
        QCOMPARE(paths.size(), 2);
        QCOMPARE(paths.at(0).size(), 2);
        QCOMPARE(paths.at(1).size(), 1);
        const WebMercatorPoint first = WebMercatorPoint::fromGeographic(47.0, 15.0);
        QCOMPARE(paths.at(0).at(0).x, first.x);
        QCOMPARE(paths.at(0).at(0).y, first.y);
        // The second track is not read: its point (10, 10) is not in the extent.
        const std::optional<MapExtent> extent = read.track->getExtent();
        // Each side of the extent can come from another point: west and south from the first, east
        // from the second (15.2), north from the third (47.2) in the other segment. Bounds taken
        // from one segment only would fail here.
        QVERIFY(extent);
        QCOMPARE(extent->xmin, first.x);
        QCOMPARE(extent->ymin, first.y);
        QCOMPARE(extent->xmax, WebMercatorPoint::fromGeographic(47.1, 15.2).x);
        QCOMPARE(extent->ymax, WebMercatorPoint::fromGeographic(47.2, 15.1).y);
        // Points read through the readers.
        const auto points = segments.at(0)->children();
        QCOMPARE(points.at(0)->latitude(), 47.0);
        QCOMPARE(points.at(0)->longitude(), 15.0);
        QCOMPARE(points.at(0)->elevation(), 312.5);
        QVERIFY(points.at(0)->isValid());
        QCOMPARE(segments.at(1)->children().at(0)->elevation(), 400.0); // the attribute before `ele`
        // The readers share the file's elements.
        QCOMPARE(points.at(0)->data().parent(), segments.at(0)->data());
    }

    void sameWithAndWithoutNamespace()
    {
        QByteArray plain(kTwoSegments);
        // Takes out just the default declaration and keeps the `xsi` one, so the two files differ
        // in nothing else.
        plain.replace("xmlns=\"http://www.topografix.com/GPX/1/1\"", "");
        const auto withNamespace = GpxReader::read(kTwoSegments).track->getPathArray();
        const auto without = GpxReader::read(plain).track->getPathArray();
        QCOMPARE(withNamespace.size(), without.size());
        QCOMPARE(withNamespace.at(0).at(1).x, without.at(0).at(1).x);
        // A prefixed track element is another element.
        const auto prefixed = GpxReader::read("<g:gpx xmlns:g=\"x\"><g:trk><g:trkseg/></g:trk></g:gpx>");
        // The file is well-formed, so there is a track object, but names are compared with their
        // prefix: `g:trk` does not match and the track stays empty.
        QVERIFY(prefixed.track);
        QVERIFY(!prefixed.track->hasChildren());
    }

    void elevations_data()
    {
        QTest::addColumn<QString>("point");
        QTest::addColumn<double>("elevation");
        QTest::newRow("ele") << "<trkpt lat=\"1\" lon=\"2\"><ele>312.5</ele></trkpt>" << 312.5;
        // An elevation is read from the leading number and what follows is dropped, unlike a
        // coordinate, where `15a` is no number at all.
        QTest::newRow("ele with unit") << "<trkpt lat=\"1\" lon=\"2\"><ele> 312.5m</ele></trkpt>" << 312.5;
        QTest::newRow("ele negative") << "<trkpt lat=\"1\" lon=\"2\"><ele>-3e2</ele></trkpt>" << -300.0;
        QTest::newRow("attribute first") << "<trkpt lat=\"1\" lon=\"2\" elevation=\"5\"><ele>7</ele></trkpt>" << 5.0;
        // The first `ele` decides even if it holds no number; there is no search for a better one.
        QTest::newRow("second ele ignored") << "<trkpt lat=\"1\" lon=\"2\"><ele>x</ele><ele>7</ele></trkpt>" << NaN;
        QTest::newRow("none") << "<trkpt lat=\"1\" lon=\"2\"/>" << NaN;
        QTest::newRow("empty ele") << "<trkpt lat=\"1\" lon=\"2\"><ele/></trkpt>" << NaN;
    }
    void elevations()
    {
        QFETCH(QString, point);
        QFETCH(double, elevation);
        TrackPoint trackPoint(xml(point));
        const double actual = trackPoint.elevation();
        // NaN is unequal to itself under `==`, so rows that expect "no elevation" need
        // `sameValue`.
        QVERIFY2(Vantel::Core::Utils::sameValue(actual, elevation), qPrintable(QString::number(actual)));
        // Validity depends on the elevation too: the row "none" has a latitude and a longitude and
        // is still not valid.
        QCOMPARE(trackPoint.isValid(), !std::isnan(elevation));
        QSignalSpy changed(&trackPoint, &Content::dataChanged);
        trackPoint.setElevation(9);
        // Setting the same value again must not signal, so the two calls give one `dataChanged`.
        trackPoint.setElevation(9);
        QCOMPARE(trackPoint.elevation(), 9.0);
        QCOMPARE(changed.count(), 1);
    }

    void numbersAsTheRecordsReadThem_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<double>("number");
        QTest::newRow("decimal") << QByteArray("47.123456") << 47.123456;
        QTest::newRow("negative") << QByteArray("-0.5") << -0.5;
        QTest::newRow("blanks around") << QByteArray(" 15 ") << 15.0;
        QTest::newRow("plus") << QByteArray("+15") << 15.0;
        QTest::newRow("hex") << QByteArray("0x10") << 16.0;
        QTest::newRow("blank") << QByteArray("  ") << NaN;
        QTest::newRow("empty") << QByteArray("") << NaN;
        QTest::newRow("form feed") << QByteArray("\f") << NaN;
        // A form feed counts as white space: alone it leaves nothing to read, in front of a number
        // it is skipped.
        QTest::newRow("form feed before") << QByteArray("\f15") << 15.0;
        QTest::newRow("junk") << QByteArray("15a") << NaN;
        // The C library's `strtod` accepts `inf`, so a reader built on it has to turn this word
        // away itself.
        QTest::newRow("inf is no number") << QByteArray("inf") << NaN;
        QTest::newRow("nan") << QByteArray("nan") << NaN;
    }
    void numbersAsTheRecordsReadThem()
    {
        QFETCH(QByteArray, text);
        QFETCH(double, number);
        // The reader gets a bare pointer and no length, so it relies on the zero byte that
        // QByteArray keeps behind its data, also when the array is empty.
        const double fast = GpxReader::readNumber(text.constData());
        QVERIFY2(Vantel::Core::Utils::sameValue(fast, number), qPrintable(QString::number(fast)));
        // The same as a map point reads the attribute.
        MapPoint point;
        point.data().setAttribute(QStringLiteral("lat"), QString::fromUtf8(text));
        QVERIFY(Vantel::Core::Utils::sameValue(point.latitude(), fast));
    }

    void refusedFiles_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("track"); // a track (without segments) or none
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("not well-formed") << QByteArray("<gpx><trk><trkseg></trk></gpx>") << false;
        QTest::newRow("not XML") << QByteArray("lat=47, lon=15") << false;
        // The first 200 bytes end behind the track's name, where every tag so far is complete but
        // `trk` and `gpx` are still open. The missing end alone has to refuse the file.
        QTest::newRow("truncated") << QByteArray(kTwoSegments).left(200) << false;
        QTest::newRow("no track") << QByteArray("<gpx><wpt lat=\"1\" lon=\"2\"/></gpx>") << true;
    }
    void refusedFiles()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, track);
        const GpxReader::Result read = GpxReader::read(text);
        QCOMPARE(bool(read.track), track);
        // A problem is reported in both cases. A track in the result therefore does not mean that
        // the file was in order; callers have to look at both.
        QVERIFY(!read.problem.isEmpty());
        if (read.track) {
            QVERIFY(!read.track->hasChildren());
            // An empty track answers each question with "nothing" (no extent, no paths, no first
            // point), so code that draws or zooms can ask without checking for segments first.
            QVERIFY(!read.track->getExtent());
            QVERIFY(read.track->getPathArray().isEmpty());
            QVERIFY(!read.track->firstPoint());
        }
    }

    void hostileFilesExpandNothing_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("external entity") << QByteArray("<?xml version=\"1.0\"?>\n"
"<!DOCTYPE gpx [ <!ENTITY xxe SYSTEM \"file:///etc/passwd\"> ]>\n"
"<gpx><trk><name>&xxe;</name><trkseg><trkpt lat=\"47\" lon=\"15\"/></trkseg></trk></gpx>");
        QByteArray laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE gpx [\n<!ENTITY lol \"lol\">\n";
        // Each entity holds ten references to the one before; for `i` = 1 the number is left out
        // and it refers to `lol`. Fully expanded, `lol9` would be 10^9 copies of three characters,
        // about 3 GB.
        for (int i = 1; i <= 9; ++i)
            laughs += QStringLiteral("<!ENTITY lol%1 \"%2\">\n")
                          .arg(i)
                          .arg(QStringLiteral("&lol%1;").arg(i == 1 ? QString() : QString::number(i - 1)).repeated(10))
                          .toUtf8();
        laughs += "]>\n<gpx><trk><name>&lol9;</name><trkseg><trkpt lat=\"47\" lon=\"15\"/></trkseg></trk></gpx>";
        QTest::newRow("billion laughs") << laughs;
        // Points at the loopback address, so even a reader that did follow it would not leave the
        // machine.
        QTest::newRow("parameter entity") << QByteArray("<?xml version=\"1.0\"?>\n"
"<!DOCTYPE gpx [ <!ENTITY % remote SYSTEM \"http://127.0.0.1:9/evil.dtd\"> %remote; ]>\n"
"<gpx><trk><name>x</name><trkseg><trkpt lat=\"47\" lon=\"15\"/></trkseg></trk></gpx>");
    }
    void hostileFilesExpandNothing()
    {
        QFETCH(QByteArray, text);
        QElapsedTimer timer;
        timer.start();
        const GpxReader::Result read = GpxReader::read(text);
        // Expanding the entities or waiting for a remote one would show as time, and expanded text
        // would show in the length of the name below.
        QVERIFY(timer.elapsed() < 2000);
        QVERIFY(read.track);
        const QString name = read.track->data().firstChild(QStringLiteral("name")).text();
        QVERIFY2(name.size() < 20, qPrintable(name.left(80)));
        QVERIFY(!name.contains(QStringLiteral("root:")));
        // The declarations must not cost the user the track: its one point is still read.
        QCOMPARE(read.track->getPathArray().value(0).size(), 1);
    }

    void aMillionPointsInLinearTime()
    {
        // Ten times the points must not take a hundred times as long.
        const QByteArray small = generatedTrack(100'000);
        const QByteArray large = generatedTrack(1'000'000);
        const auto measure = [](const QByteArray& text, int points) {
            QElapsedTimer timer;
            timer.start();
            const GpxReader::Result read = GpxReader::read(text);
            const auto paths = read.track->getPathArray();
            const auto extent = read.track->getExtent();
            const qint64 elapsed = timer.elapsed();
            // QCOMPARE and QVERIFY leave a function with a plain `return;`, which does not compile
            // in a lambda that returns a number. The inner lambda returns nothing and so can hold
            // them. The time has been taken before, so the checks do not count.
            [&] {
                QCOMPARE(paths.value(0).size(), points);
                QVERIFY(extent);
            }();
            return elapsed;
        };
        measure(small, 100'000); // warm up
        // The floor of 5 ms keeps a very fast small run, which may read as 0 ms, from making the
        // limit below zero. With it the limit is at least 150 ms.
        const qint64 smallMs = std::max<qint64>(measure(small, 100'000), 5);
        const qint64 largeMs = measure(large, 1'000'000);
        qInfo("100,000 points: %lld ms; 1,000,000 points: %lld ms", smallMs, largeMs);
        // Ten times the points cost about ten times the time if the work is linear and about a
        // hundred times if it is quadratic. The factor 30 lies between the two and leaves room for
        // a busy machine.
        QVERIFY2(largeMs < smallMs * 30, qPrintable(QStringLiteral("%1 ms against %2 ms").arg(largeMs).arg(smallMs)));
    }

    // --- routes ---

    void routeAttributes()
    {
        QVERIFY(!Route::create(Content::fromXML(xml("<ContentItem contentId=\"3\"><Route uid=\"r\" routeId=\"9\"/>"
                                                    "</ContentItem>"))
                                   .get()));
        // The content is a temporary that is destroyed at the end of this statement, so the route
        // must not depend on the pointer it was made from.
        auto route = Route::create(routeContent(QString()).get());
        QVERIFY(route);
        QCOMPARE(route->color(), quint32(0xFF0000));
        QVERIFY(std::isnan(route->routeId()));
        // The default colour written again is no change.
        QSignalSpy colourChanged(route.get(), &Route::routeColorChanged);
        route->setColor(0xFF0000);
        QCOMPARE(colourChanged.count(), 0);
        // Setting the colour that already applies writes nothing either: the default stays implied
        // by the missing attribute.
        QVERIFY(!route->data().hasAttribute(QStringLiteral("color")));
        QCOMPARE(Route::create(routeContent("color=\"255\"").get())->color(), quint32(0x0000FF));
        // Text that is no number gives 0 (black), not the red that a missing attribute gives.
        QCOMPARE(Route::create(routeContent("color=\"blue\"").get())->color(), quint32(0));
        QCOMPARE(Route::create(routeContent("color=\"0x00FF00\"").get())->color(), quint32(0x00FF00));
        // No track: no extent, an empty graphic that is not added.
        FakeGraphicsLayer layer;
        const MapGraphicPtr graphic = route->drawToGraphicsLayer(&layer);
        QVERIFY(graphic);
        QCOMPARE(graphic->symbol, MapGraphic::Symbol::None);
        QVERIFY(layer.graphics.isEmpty());
        QVERIFY(!route->getExtent());
        // Removing gives back the same graphic although it was never in the layer.
        QCOMPARE(route->removeFromGraphicsLayer(&layer), graphic);
    }

    void loadsFromTheDeviceCache()
    {
        storeGpx(77, kTwoSegments);
        auto route = Route::create(routeContent("routeId=\"77\" color=\"255\"").get());
        // The spies are made before the load starts, so that no signal can be missed.
        QSignalSpy loaded(route.get(), &Route::routeLoaded);
        QSignalSpy trackChanged(route.get(), &Route::trackChanged);
        route->loadRoute();
        QVERIFY(route->isLoading());
        QVERIFY(!route->track()); // the answer comes on a later frame
        _Clocks->runFrames(2);
        QCOMPARE(loaded.count(), 1);
        QCOMPARE(trackChanged.count(), 1);
        QVERIFY(route->track());
        QVERIFY(!route->isLoading());
        // The route's point is now the track's first point.
        QCOMPARE(route->latitude(), 47.0);
        QCOMPARE(route->longitude(), 15.0);
        MapPoint north(48, 15);
        // From 47 to 48 degrees on the same meridian is one degree, 6378.137 km * pi / 180 =
        // 111.3195 km. With the route's own latitude of 46.5 it would be more than one and a half
        // degrees.
        QCOMPARE(std::round(route->calculateDistance(&north) * 10000) / 10000, 111.3195);
        // Drawn as one polyline of two paths in its colour.
        FakeGraphicsLayer layer;
        const MapGraphicPtr line = route->drawToGraphicsLayer(&layer);
        QCOMPARE(layer.graphics, QList<MapGraphicPtr> { line });
        QCOMPARE(line->symbol, MapGraphic::Symbol::Line);
        QCOMPARE(line->paths.size(), 2);
        QCOMPARE(line->lineColor, quint32(0x0000FF));
        QCOMPARE(line->lineWidth, 5.0);
        QCOMPARE(line->lineOpacity, 1.0);
        QCOMPARE(line->tooltip, QStringLiteral("Übungsrunde"));
        QCOMPARE(line->id, QStringLiteral("r-1"));
        route->removeFromGraphicsLayer(&layer);
        QVERIFY(layer.graphics.isEmpty());
        // A clone made now shares the track.
        auto copy = Route::clone(route.get());
        QCOMPARE(copy->track(), route->track());
        QCOMPARE(copy->graphic(), route->graphic());
    }

    void noFileNoLoad()
    {
        // Nothing is stored under 78. The load ends within the call, so the route is never left
        // loading; the frames afterwards show that no late answer comes.
        auto route = Route::create(routeContent("routeId=\"78\"").get());
        QSignalSpy loaded(route.get(), &Route::routeLoaded);
        route->loadRoute();
        QVERIFY(!route->isLoading());
        _Clocks->runFrames(3);
        QCOMPARE(loaded.count(), 0);
        auto withoutId = Route::create(routeContent(QString()).get());
        withoutId->loadRoute();
        QVERIFY(!withoutId->isLoading());
    }

    void brokenFilesGiveOneLine_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("loaded");
        QTest::newRow("not well-formed") << QByteArray("<gpx><trk>") << false;
        QTest::newRow("empty") << QByteArray() << false;
        // A well-formed file without a track counts as loaded, with an empty track, and still
        // gives the one warning.
        QTest::newRow("no track") << QByteArray("<gpx/>") << true;
    }
    void brokenFilesGiveOneLine()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, loaded);
        // Even the empty text creates a file, so the load does start. That sets this case apart
        // from `noFileNoLoad`, where it does not.
        storeGpx(79, text);
        auto route = Route::create(routeContent("routeId=\"79\"").get());
        QSignalSpy loadedSpy(route.get(), &Route::routeLoaded);
        // Made only after the file is stored and the route created, so that only warnings of the
        // load are counted.
        MapWarnings warnings;
        route->loadRoute();
        _Clocks->runFrames(2);
        QCOMPARE(MapWarnings::count, 1);
        QCOMPARE(loadedSpy.count(), loaded ? 1 : 0);
        QCOMPARE(bool(route->track()), loaded);
        // The route keeps its own point.
        QCOMPARE(route->latitude(), 46.5);
        QVERIFY(!route->getExtent());
    }

    void newColourLoadsAgain()
    {
        storeGpx(80, kTwoSegments);
        auto route = Route::create(routeContent("routeId=\"80\"").get());
        route->loadRoute();
        _Clocks->runFrames(2);
        QVERIFY(route->track());
        QSignalSpy loaded(route.get(), &Route::routeLoaded);
        QSignalSpy colour(route.get(), &Route::routeColorChanged);
        // A new colour drops the track at once and starts the load by itself; nobody calls
        // `loadRoute` here. Until the answer comes the route has no track.
        route->setColor(0x00FF00);
        QVERIFY(!route->track());
        QCOMPARE(colour.count(), 1);
        _Clocks->runFrames(2);
        QCOMPARE(loaded.count(), 1);
        QVERIFY(route->track());
        route->setColor(0x00FF00);
        QCOMPARE(colour.count(), 1);
        QVERIFY(route->track());
        // A new routeId loads that file.
        QSignalSpy data(route.get(), &Content::dataChanged);
        // No file is stored under 81. What counts is that the old track goes at once, so the route
        // never shows the track of another id, and that the change is signalled once.
        route->setRouteId(81);
        QVERIFY(!route->track());
        QCOMPARE(data.count(), 1);
    }

    void theLastLoadWins()
    {
        // Answers that the test hands out itself, in any order.
        QList<RouteFileLoader::Answer> pending;
        QList<QPointer<QObject>> contexts;
        // Only collects the answers, so the test decides when and in which order they come. The
        // contexts are held as QPointer, which turns null when the object is destroyed and does
        // not keep it alive.
        RouteFileLoader::install([&](const QString&, QObject* context, RouteFileLoader::Answer answer) {
            pending.append(std::move(answer));
            contexts.append(context);
        });
        storeGpx(82, kTwoSegments);
        auto route = Route::create(routeContent("routeId=\"82\"").get());
        QSignalSpy loaded(route.get(), &Route::routeLoaded);
        route->loadRoute();
        route->setColor(0x00FF00); // a second load before the first answered
        QCOMPARE(pending.size(), 2);
        const QByteArray other = trackOf(QStringLiteral("<trkpt lat=\"10\" lon=\"20\"/>"));
        // The second load answers first and is taken. Index 0 belongs to `loadRoute`, index 1 to
        // the load that `setColor` started.
        pending.at(1)(QByteArray(kTwoSegments), QString());
        QCOMPARE(loaded.count(), 1);
        pending.at(0)(other, QString()); // the replaced load answers late
        QCOMPARE(loaded.count(), 1);
        // Had the late answer been taken, the latitude would be 10, the point of the other track.
        QCOMPARE(route->latitude(), 47.0);
        // A route that is gone takes no answer: the context is the route.
        route->loadRoute();
        QCOMPARE(contexts.last().data(), static_cast<QObject*>(route.get()));
        route.reset();
        QVERIFY(contexts.last().isNull());
    }

    void disposedRouteDropsItsAnswer()
    {
        storeGpx(83, kTwoSegments);
        auto route = Route::create(routeContent("routeId=\"83\"").get());
        route->loadRoute();
        // The answer is still outstanding here, as it needs frames that have not run yet.
        route.reset();
        _Clocks->runFrames(3); // nothing runs on the freed route (the sanitizer watches)
    }

    void zoomWhileLoading()
    {
        storeGpx(84, kTwoSegments);
        auto route = Route::create(routeContent("routeId=\"84\"").get());
        FakeMapView map;
        route->zoomIn(&map); // no track, no load yet: waits
        QVERIFY(map.extents.isEmpty());
        route->loadRoute();
        QVERIFY(map.extents.isEmpty());
        _Clocks->runFrames(2);
        QCOMPARE(map.extents.size(), 1);
        const MapExtent track = *route->getExtent();
        // The zoom leaves a margin: it shows the track's extent enlarged by the factor 1.5, not
        // the bare extent.
        QCOMPARE(map.extents.first(), track.expand(1.5));
        // Once only.
        route->setColor(1);
        // The reload brings a track again, but the waiting zoom was used up by the first one.
        // Otherwise each change of colour would move the user's map.
        _Clocks->runFrames(2);
        QCOMPARE(map.extents.size(), 1);
        route->zoomIn(&map);
        QCOMPARE(map.extents.size(), 2);
        // A map that is gone before the track comes is not touched.
        auto other = std::make_unique<FakeMapView>();
        // The new colour drops the track, so the following `zoomIn` has to wait; with a track it
        // would zoom at once and the case would not arise.
        route->setColor(2);
        route->zoomIn(other.get());
        other.reset();
        _Clocks->runFrames(2);
        // Without a routeId nothing waits.
        auto bare = Route::create(routeContent(QString()).get());
        bare->zoomIn(&map);
        QCOMPARE(map.extents.size(), 2);
    }

    // The in-memory cache gives the image service's address of the file.
    void loadsFromTheImageService_data()
    {
        QTest::addColumn<double>("routeId");
        QTest::addColumn<bool>("loaded");
        QTest::newRow("the town loop") << 5201.0 << true;
        QTest::newRow("no such file") << 5299.0 << false;
    }
    void loadsFromTheImageService()
    {
        QFETCH(double, routeId);
        QFETCH(bool, loaded);
        Vantel::Tools::StandIn::ContentStandIn service(QStringLiteral(VANTEL_DEMO_CONTENT_DIR));
        QVERIFY(service.listen());
        // Comes after `listen`, because the address of the service is asked for only once it is
        // running.
        Vantel::Pagora::BL::SettingManager::instance().loadFromXML(Vantel::Tests::settingsDocument(
            { { QStringLiteral("imageServiceURL"), service.imageServiceUrl().toString() } }));
        // Replaces the device cache that `init` set, so the file is now fetched over HTTP and not
        // from the storage directory.
        CacheManager::instance()->initialize(std::make_shared<Vantel::Pagora::BL::InMemoryCache>());
        auto route = Route::create(routeContent(QStringLiteral("routeId=\"%1\"").arg(routeId)).get());
        QSignalSpy routeLoaded(route.get(), &Route::routeLoaded);
        MapWarnings warnings;
        route->loadRoute();
        QVERIFY(route->isLoading());
        QTRY_VERIFY_WITH_TIMEOUT(!route->isLoading() || !routeLoaded.isEmpty() || MapWarnings::count > 0, 10000);
        // The wait before also ends when the route merely stops loading. This one waits for the
        // outcome itself, a signal or a warning, so the counts below are not read too early.
        QTRY_VERIFY_WITH_TIMEOUT(routeLoaded.count() + MapWarnings::count >= 1, 10000);
        QCOMPARE(routeLoaded.count(), loaded ? 1 : 0);
        QCOMPARE(MapWarnings::count, loaded ? 0 : 1);
        if (loaded) {
            QCOMPARE(route->track()->getPathArray().size(), 1);
            QCOMPARE(route->latitude(), 51.7063);
        }
        Vantel::Pagora::BL::SettingManager::resetInstance();
    }

private:
    // Writes the file through the device cache as a route's media item; the id has to equal the
    // `routeId` of the route that is to load it. A failed check leaves only this helper, marks the
    // test as failed and lets the caller run on.
    void storeGpx(double id, const QByteArray& text)
    {
        std::unique_ptr<Vantel::Pagora::BL::Interface::IOutputStream> stream =
            _Cache->getMediaItemOutputStream(id, Route::GPX_MEDIA_TYPE);
        QVERIFY(stream && stream->isOpen());
        if (!text.isEmpty())
            QVERIFY(stream->writeBytes(text));
        // Closed before the lookup below, so that the manager is asked about a finished file.
        QVERIFY(stream->close());
        QVERIFY(CacheManager::instance()->getMediaItemURL(id, Route::GPX_MEDIA_TYPE));
    }

    std::unique_ptr<ManualClocks> _Clocks;
    std::unique_ptr<QTemporaryDir> _Storage;
    std::shared_ptr<DeviceCache> _Cache;
};

// Runs on a QCoreApplication, so the tests need no display. The moc file is included behind it
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestGpx)
#include "tst_Gpx.moc"

#include "Core/Files/StorageFolder.h"
#include "Core/Map/Layers.h"
#include "Core/Map/MapView.h"
#include "Core/Map/NetworkTileSource.h"
#include "Core/Map/OfflineTileSource.h"
#include "Core/Map/TileScheme.h"
#include "StandIn/ContentStandIn.h"
#include "Support/RecordingTileSource.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace Vantel::Core::Map;
using Vantel::Tests::RecordingTileSource;

// Lets a QVariant carry a TileKey, which is how a spy on tileLoaded hands back the first argument
// of the signal.
Q_DECLARE_METATYPE(Vantel::Core::Map::TileKey)

namespace {

// Gives a picture that is not null, which is what counts as a good answer; a null QImage stands
// for a failed or empty tile. The edge of 256 pixels is that of a tile in the scheme.
QImage tilePicture(QColor color = Qt::green)
{
    QImage picture(256, 256, QImage::Format_ARGB32);
    picture.fill(color);
    return picture;
}

// A map of 512 x 512 pixels with one tile layer from a recording source,
// loaded.
struct MapFixture
{
    explicit MapFixture(int maxTileLevel = 20)
    {
        view.resize(512, 512);
        source = new RecordingTileSource;
        tiles = new TileLayer(QStringLiteral("mapLayer"), source, maxTileLevel);
        view.addLayer(tiles);
        // The view does not count as loaded straight after addLayer, so the event loop runs here
        // until it does. Tests that set a level or an extent rely on this having happened.
        QTRY_VERIFY(view.isLoaded());
    }
    MapView view;
    // Plain pointers for the tests to look through. The fixture deletes neither object itself.
    RecordingTileSource* source;
    TileLayer* tiles;
};

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data fills the
// table for the slot of the same name without the ending, which then runs once for each row.
class TestTiledMap : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void levelsFollowTheScheme();
    void rowsClampAndColumnsWrap_data();
    void rowsClampAndColumnsWrap();
    void extentGrowsAndJoins();
    void templateTakesNumbersAndSubDomains();
    void onlyWebTemplatesFetch_data();
    void onlyWebTemplatesFetch();
    void nonWebTemplateAnswersEmptyOnce();
    void offlineTilesComeFromTheFolder();
    void offlineNamesStayInTheFolder();
    void failedTileIsRetriedBoundedThenEmpty();
    void tilesOffScreenAreCancelled();
    void loadOnceAndTrimmedLevelsAreStepped();
    void farZoomAsksOnlyExistingTiles();
    void setExtentShowsItWhole();
    void centreWrapsAtTheSeam();
    void hitTestByPixel_data();
    void hitTestByPixel();
    void tapReportsTheTopmostGraphic();
    void dragPansWithoutClick();
    void wheelZoomsAboutThePointer();
    void rubberBandZoomsToTheBox();
    void standInTilesOverHttp();
    void requestsInFlightAreBounded();
};

void TestTiledMap::levelsFollowTheScheme()
{
    // The argument is the highest level, not a count: 0 to 20 makes 21 entries.
    const QList<LevelOfDetail> levels = TileScheme::webMercatorLevels(20);
    QCOMPARE(levels.size(), 21);
    // At level 0 the whole world, two half worlds wide, fits one tile of 256 pixels. Each level
    // after that halves the resolution.
    QCOMPARE(levels.at(0).resolution, 2 * TileScheme::HALF_WORLD / 256);
    QCOMPARE(levels.at(5).tileLevel, 5);
    QVERIFY(qFuzzyCompare(levels.at(1).resolution * 2, levels.at(0).resolution));
    // Limits out of range are clamped, not refused: 99 ends at the highest level of the scheme,
    // and -3 still leaves level 0.
    QCOMPARE(TileScheme::webMercatorLevels(99).size(), TileScheme::MAX_TILE_LEVEL + 1);
    QCOMPARE(TileScheme::webMercatorLevels(-3).size(), 1);
}

void TestTiledMap::rowsClampAndColumnsWrap_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    // Level 3 has 8 rows and 8 columns. Rows stop at the poles, so -2 becomes 0 and 9 becomes 7.
    // Columns go round the world, so -2 becomes 6 and 9 becomes 1.
    QTest::newRow("inside") << 3 << 5 << 5 << 5;
    QTest::newRow("north of the world") << 3 << -2 << 0 << 6;
    QTest::newRow("south of the world") << 3 << 9 << 7 << 1;
    QTest::newRow("one world west") << 2 << -1 << 0 << 3;
    // Level 2 has 4 columns, and 13 lies more than one world away: 13 mod 4 is 1. Adding or taking
    // off a single world would not be enough here.
    QTest::newRow("far east") << 2 << 13 << 3 << 1;
    // Two to the power of 40 does not fit an int, so the level has to be limited before a tile
    // count is made from it.
    QTest::newRow("level beyond the scheme") << 40 << 1 << 1 << 1;
}

void TestTiledMap::rowsClampAndColumnsWrap()
{
    QFETCH(int, level);
    QFETCH(int, value);
    QFETCH(int, row);
    QFETCH(int, col);
    QCOMPARE(TileScheme::clampRow(level, value), row);
    QCOMPARE(TileScheme::wrapColumn(level, value), col);
}

void TestTiledMap::extentGrowsAndJoins()
{
    const Extent a { 0, 0, 100, 50 };
    // The factor applies to the full size about the centre: a width of 100 becomes 150, so 25 is
    // added on either side, and a height of 50 becomes 75, so 12.5 is added above and below.
    QCOMPARE(a.expanded(1.5), (Extent { -25, -12.5, 125, 62.5 }));
    QCOMPARE(a.united({ -10, 20, 40, 80 }), (Extent { -10, 0, 100, 80 }));
    // The arguments are level, row, column. Rows count from the north while map y grows
    // northwards, so row 0 and column 1 of level 1 is the north-east quarter of the world.
    const Extent tile = TileScheme::tileExtent(1, 0, 1);
    QCOMPARE(tile, (Extent { 0, 0, TileScheme::HALF_WORLD, TileScheme::HALF_WORLD }));
}

void TestTiledMap::templateTakesNumbersAndSubDomains()
{
    // The address has column before row, while a TileKey is written level, row, column. The
    // distinct numbers 5 and 11 would show a mix-up.
    const QString pattern = QStringLiteral("http://{subDomain}.tiles.test/{level}/{col}/{row}.png");
    const QStringList subs { "s0", "s1", "s2", "s3" };
    QSet<QString> seen;
    for (int col = 0; col < 8; ++col) {
        const QString url = TileUrlTemplate::fill(pattern, { 5, 11, col }, subs);
        QVERIFY(url.endsWith(QStringLiteral("/5/%1/11.png").arg(col)));
        seen.insert(url.section(QLatin1Char('.'), 0, 0).mid(7));
        // The same tile has always the same address.
        QCOMPARE(TileUrlTemplate::fill(pattern, { 5, 11, col }, subs), url);
    }
    // Eight neighbouring columns must spread over the four sub-domains, leaving none unused.
    QCOMPARE(seen, (QSet<QString> { "s0", "s1", "s2", "s3" }));
    // Large numbers must go in as plain digits, without group separators. The list of sub-domains
    // may be left out when the pattern names none.
    QCOMPARE(TileUrlTemplate::fill(QStringLiteral("map/{level}/{row}/{col}.mi"), { 17, 45000, 70000 }),
             QStringLiteral("map/17/45000/70000.mi"));
}

void TestTiledMap::onlyWebTemplatesFetch_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("web");
    // Only http and https count as web. The other rows have a different scheme or none at all.
    QTest::newRow("http") << "http://127.0.0.1:9/{level}/{row}/{col}.png" << true;
    QTest::newRow("https") << "https://tiles.test/{level}/{row}/{col}.png" << true;
    QTest::newRow("file") << "file:///etc/{level}/{row}/{col}.png" << false;
    QTest::newRow("ftp") << "ftp://tiles.test/{level}.png" << false;
    QTest::newRow("relative") << "map/{level}/{row}/{col}.mi" << false;
    QTest::newRow("empty") << "" << false;
}

void TestTiledMap::onlyWebTemplatesFetch()
{
    QFETCH(QString, pattern);
    QFETCH(bool, web);
    QCOMPARE(TileUrlTemplate::isWeb(pattern), web);
}

void TestTiledMap::nonWebTemplateAnswersEmptyOnce()
{
    // Declared before the source that uses it, so it is destroyed after the source.
    QNetworkAccessManager network;
    NetworkTileSource source(QStringLiteral("file:///tmp/{level}/{row}/{col}.png"), {}, &network);
    QSignalSpy answers(&source, &TileSource::tileLoaded);
    source.request({ 1, 0, 0 });
    // Asking twice for a tile that is still unanswered must lead to one answer, not two.
    source.request({ 1, 0, 0 });
    // Checked before the event loop runs: a template that is not web never takes up a network
    // slot.
    QCOMPARE(source.inFlightCount(), 0);
    QTRY_COMPARE(answers.size(), 1);
    QVERIFY(answers.at(0).at(1).value<QImage>().isNull());
    // Gives a wrong second answer time to turn up before the count is checked again.
    QTest::qWait(20);
    QCOMPARE(answers.size(), 1);
    QCOMPARE(source.pendingCount(), 0);
}

void TestTiledMap::offlineTilesComeFromTheFolder()
{
    QTemporaryDir root;
    // QImage::save makes no folders, so the path has to exist first.
    QVERIFY(QDir(root.path()).mkpath(QStringLiteral("map/7/44/69")));
    // The format is named because the ending .mi tells QImage nothing about it.
    QVERIFY(tilePicture(Qt::blue).save(root.filePath(QStringLiteral("map/7/44/69.mi")), "PNG"));
    OfflineTileSource source(root.path(), QStringLiteral("map/{level}/{row}/{col}.mi"));
    QSignalSpy answers(&source, &TileSource::tileLoaded);
    source.request({ 7, 44, 69 });
    // There is no file for column 70. The source still has to answer, with a null picture, or a
    // caller would wait for ever.
    source.request({ 7, 44, 70 });
    QTRY_COMPARE(answers.size(), 2);
    // The answers are expected in the order of the requests, the found tile first.
    QCOMPARE(answers.at(0).at(1).value<QImage>().pixelColor(10, 10), QColor(Qt::blue));
    QVERIFY(answers.at(1).at(1).value<QImage>().isNull());
}

void TestTiledMap::offlineNamesStayInTheFolder()
{
    QTemporaryDir root;
    OfflineTileSource escape(root.path(), QStringLiteral("../{level}/{row}/{col}.mi"));
    // An empty path is how the source refuses a name. Here the filled template would climb out of
    // the root through "..", and the next one is an absolute path.
    QVERIFY(escape.filePath({ 1, 0, 0 }).isEmpty());
    OfflineTileSource absolute(root.path(), QStringLiteral("/etc/{level}.mi"));
    QVERIFY(absolute.filePath({ 1, 0, 0 }).isEmpty());
    OfflineTileSource noRoot(QString(), QStringLiteral("map/{level}/{row}/{col}.mi"));
    QVERIFY(noRoot.filePath({ 1, 0, 0 }).isEmpty());
    OfflineTileSource fine(root.path(), QStringLiteral("map/{level}/{row}/{col}.mi"));
    QCOMPARE(fine.filePath({ 1, 0, 1 }), QDir(root.path()).filePath(QStringLiteral("map/1/0/1.mi")));
}

void TestTiledMap::failedTileIsRetriedBoundedThenEmpty()
{
    auto* source = new RecordingTileSource;
    TileLayer layer(QStringLiteral("t"), source);
    const TileKey key { 3, 2, 1 };
    // Asking the layer for a tile it does not hold returns a null pointer and sends the request to
    // the source as a side effect.
    QVERIFY(!layer.tile(key));
    // Runs MAX_RETRIES + 1 times: the first try and then the retries. Each null answer but the
    // last must bring exactly one new request, at once and without the event loop.
    for (int attempt = 0; attempt <= TileLayer::MAX_RETRIES; ++attempt) {
        QCOMPARE(source->pending.size(), 1);
        source->answer(key, QImage());
    }
    QCOMPARE(source->requests.size(), 1 + TileLayer::MAX_RETRIES);
    // The two kinds of null differ. A null pointer means that the tile is not there yet; a pointer
    // to a null image means that the layer has given up and the tile is known to be empty.
    const QImage* given = layer.tile(key);
    QVERIFY(given);
    QVERIFY(given->isNull());
    // Never asked for again.
    layer.tile(key);
    QCOMPARE(source->requests.size(), 1 + TileLayer::MAX_RETRIES);
    QCOMPARE(source->pending.size(), 0);

    // A good answer is kept and not asked for again.
    const TileKey other { 3, 2, 2 };
    layer.tile(other);
    source->answer(other, tilePicture());
    // The pointer is tested first, so a missing tile fails the check instead of being
    // dereferenced.
    QVERIFY(layer.tile(other) && !layer.tile(other)->isNull());
    QCOMPARE(source->requests.count(other), 1);
}

void TestTiledMap::tilesOffScreenAreCancelled()
{
    MapFixture map;
    map.view.setExtent(TileScheme::tileExtent(10, 300, 500));
    QImage canvas(512, 512, QImage::Format_ARGB32_Premultiplied);
    {
        // The inner block ends the painter before the next one opens on the same canvas, as a
        // paint device takes one active painter at a time.
        QPainter painter(&canvas);
        map.view.render(painter);
    }
    // A copy, because the pending list of the source changes with the next rendering.
    const QList<TileKey> first = map.source->pending;
    QVERIFY(!first.isEmpty());
    // 512 pixels touch at most three tiles of 256 in each direction, so 3 x 3.
    QVERIFY(first.size() <= 9);
    // Far away: the earlier requests go.
    map.view.centerAt(TileScheme::tileExtent(map.view.level(), 10, 10).center());
    {
        QPainter painter(&canvas);
        map.view.render(painter);
    }
    for (const TileKey& key : first)
        QVERIFY(map.source->cancels.contains(key));
    // The layer and the source must agree on what is still open; a cancelled tile left in the
    // count of the layer would show here.
    QCOMPARE(map.tiles->requestedCount(), map.source->pending.size());
    // Answers painted: no request stays for a tile already given.
    for (const TileKey& key : QList<TileKey>(map.source->pending))
        map.source->answer(key, tilePicture());
    {
        QPainter painter(&canvas);
        map.view.render(painter);
    }
    QCOMPARE(map.source->pending.size(), 0);
}

void TestTiledMap::loadOnceAndTrimmedLevelsAreStepped()
{
    MapView view;
    view.resize(512, 512);
    QSignalSpy loads(&view, &MapView::loaded);
    // The listener keeps tile levels 5, 7, ..., 17 and renumbers them.
    connect(&view, &MapView::loaded, &view, [&view] {
        // A reference to the list of the view itself, so the changes made here decide which levels
        // the view can step through.
        auto& levels = view.levelsOfDetail();
        // Goes backwards because removeAt moves the later entries down; going forwards would skip
        // the one after each removal.
        for (qsizetype i = levels.size() - 1; i >= 0; --i)
            if (levels.at(i).level < 5 || levels.at(i).level > 17 || levels.at(i).level % 2 == 0)
                levels.removeAt(i);
        for (qsizetype i = 0; i < levels.size(); ++i)
            levels[i].level = int(i);
    });
    auto* source = new RecordingTileSource;
    view.addLayer(new TileLayer(QStringLiteral("a"), source));
    // The second layer is there to show that loaded is sent once for the view, not once for each
    // layer.
    view.addLayer(new TileLayer(QStringLiteral("b"), new RecordingTileSource));
    QTRY_COMPARE(loads.size(), 1);
    QTest::qWait(10);
    QCOMPARE(loads.size(), 1);
    QCOMPARE(view.levelsOfDetail().size(), 7);
    view.setLevel(0);
    QSignalSpy starts(&view, &MapView::zoomStart);
    QSignalSpy ends(&view, &MapView::zoomEnd);
    QList<int> tileLevels;
    // Eight calls of zoomIn on seven steps: the first six move from 0 to 6, and the last two find
    // no closer level and must send no zoom signals.
    for (int i = 0; i < 8; ++i) {
        QImage canvas(512, 512, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&canvas);
        view.render(painter);
        // The requests list keeps growing over the rounds, so a tile level is noted only when
        // first seen. This leaves the levels in the order they were reached.
        for (const TileKey& key : source->requests)
            if (!tileLevels.contains(key.level))
                tileLevels.append(key.level);
        view.zoomIn();
    }
    QCOMPARE(view.level(), 6);
    QCOMPARE(starts.size(), 6);
    QCOMPARE(ends.size(), 6);
    QCOMPARE(tileLevels, (QList<int> { 5, 7, 9, 11, 13, 15, 17 }));
    view.setLevel(99);
    QCOMPARE(view.level(), 6);
    view.setLevel(-4);
    QCOMPARE(view.level(), 0);
}

void TestTiledMap::farZoomAsksOnlyExistingTiles()
{
    MapFixture map(20);
    // At level 0 the world is 256 pixels wide, so this view spans nearly twelve worlds. Even so,
    // at most three keys may be listed.
    map.view.resize(3000, 2000);
    map.view.setLevel(0);
    // Ten half worlds north is far off the map; the row must still be 0.
    map.view.centerAt({ 0, TileScheme::HALF_WORLD * 10 });
    for (const TileKey& key : map.view.visibleTiles()) {
        QCOMPARE(key.level, 0);
        QCOMPARE(key.row, 0);
        QCOMPARE(TileScheme::wrapColumn(0, key.col), 0);
    }
    QVERIFY(map.view.visibleTiles().size() <= 3);
    // The fixture was built with 20 as its highest tile level, so 40 ends there.
    map.view.setLevel(40);
    QCOMPARE(map.view.level(), 20);
    for (const TileKey& key : map.view.visibleTiles()) {
        QCOMPARE(key.level, 20);
        QVERIFY(key.row >= 0 && key.row < TileScheme::tileCount(20));
    }
}

void TestTiledMap::setExtentShowsItWhole()
{
    MapFixture map;
    QSignalSpy changes(&map.view, &MapView::extentChanged);
    const Extent box { 1000000, 5900000, 1100000, 6000000 };
    map.view.setExtent(box);
    // The box is 100000 units wide. Over 512 pixels level 10, at about 153 units a pixel, shows
    // only some 78000, so level 9 is taken, at about 306 units a pixel and some 156500 in all.
    const Extent shown = map.view.extent();
    QVERIFY(shown.xmin <= box.xmin && shown.xmax >= box.xmax);
    QVERIFY(shown.ymin <= box.ymin && shown.ymax >= box.ymax);
    // One level closer would not hold it.
    QVERIFY(shown.width() / 2 < box.width() || shown.height() / 2 < box.height());
    QCOMPARE(map.view.center(), box.center());
    QVERIFY(changes.size() >= 1);
    // The first extent set is the initial one.
    QCOMPARE(map.view.initialExtent(), box);
    // A later extent moves the view but must not replace the initial one, which the next call goes
    // back to.
    map.view.setExtent({ 0, 0, 10, 10 });
    map.view.showInitialExtent();
    QCOMPARE(map.view.extent(), shown);
}

void TestTiledMap::centreWrapsAtTheSeam()
{
    MapFixture map;
    // At level 3 the world is 2048 pixels wide, so a 512 pixel view on the seam sees both edge
    // columns, 0 and 7, and not the whole world.
    map.view.setLevel(3);
    // 1000 units past the eastern edge is the same place as 1000 units in from the western one.
    map.view.centerAt({ TileScheme::HALF_WORLD + 1000, 0 });
    QVERIFY(qAbs(map.view.center().x() - (-TileScheme::HALF_WORLD + 1000)) < 1e-3);
    // Tiles either side of the seam, each a tile of the scheme.
    bool west = false;
    bool east = false;
    for (const TileKey& key : map.view.visibleTiles()) {
        // Keys are wrapped before comparing, so the check holds whether or not the view lists
        // columns beyond the edge of the world.
        const int col = TileScheme::wrapColumn(key.level, key.col);
        west = west || col == 0;
        east = east || col == TileScheme::tileCount(3) - 1;
    }
    QVERIFY(west && east);
    // Without wrapping the centre is held at the edge: three half worlds east becomes one.
    map.view.setWrapAround(false);
    map.view.centerAt({ TileScheme::HALF_WORLD * 3, 0 });
    QCOMPARE(map.view.center().x(), TileScheme::HALF_WORLD);
}

void TestTiledMap::hitTestByPixel_data()
{
    QTest::addColumn<QPointF>("pixel");
    QTest::addColumn<QString>("id");
    QTest::newRow("marker centre") << QPointF(256, 256) << "top";
    // A marker of 36 pixels reaches 18 from its centre, so 17 is a hit and 19 a miss.
    QTest::newRow("marker edge") << QPointF(256 + 17, 256 - 17) << "top";
    QTest::newRow("outside the marker") << QPointF(256 + 19, 256) << "";
    // The lower marker is centred at x 226 and covers 208 to 244, while the top one starts at 238.
    // This pixel therefore lies under the lower one alone.
    QTest::newRow("under the top marker only") << QPointF(256 - 30, 256) << "below";
    QTest::newRow("on the line") << QPointF(100, 400) << "line";
    // Half of the line width of 5 is only 2.5, so a hit at 5 pixels shows that lines are given
    // some tolerance. At 10 pixels it must have ended.
    QTest::newRow("near the line") << QPointF(100, 400 + 5) << "line";
    QTest::newRow("beside the line") << QPointF(100, 400 + 10) << "";
}

void TestTiledMap::hitTestByPixel()
{
    QFETCH(QPointF, pixel);
    QFETCH(QString, id);
    MapFixture map;
    map.view.setLevel(10);
    map.view.centerAt({ 0, 0 });
    auto* layer = new GraphicsLayer(QStringLiteral("graphicsLayer"));
    map.view.addLayer(layer);
    auto marker = [&](const QString& name, QPointF at) {
        auto g = std::make_shared<Graphic>();
        g->kind = Graphic::Kind::Marker;
        g->id = name;
        // Turns the pixel into a map point with the present level and centre, so both must be set
        // before a graphic is made and left alone until the hit test.
        g->point = map.view.toMap(at);
        g->size = QSizeF(36, 36);
        g->picture = tilePicture();
        layer->add(g);
    };
    marker(QStringLiteral("below"), QPointF(256 - 30, 256));
    marker(QStringLiteral("top"), QPointF(256, 256));
    auto line = std::make_shared<Graphic>();
    line->kind = Graphic::Kind::Polyline;
    line->id = QStringLiteral("line");
    line->lineWidth = 5;
    line->paths = { QPolygonF({ map.view.toMap({ 20, 400 }), map.view.toMap({ 300, 400 }) }) };
    layer->add(line);
    const GraphicPtr hit = map.view.hitTest(pixel);
    // No hit gives a null QString, which compares equal to the empty id in the table.
    QCOMPARE(hit ? hit->id : QString(), id);
}

void TestTiledMap::tapReportsTheTopmostGraphic()
{
    MapFixture map;
    map.view.setLevel(8);
    auto* layer = new GraphicsLayer(QStringLiteral("graphicsLayer"));
    map.view.addLayer(layer);
    for (const QString& name : { QStringLiteral("first"), QStringLiteral("second") }) {
        auto g = std::make_shared<Graphic>();
        g->kind = Graphic::Kind::Marker;
        g->id = name;
        // Both markers lie on the same point, so only the order of adding decides: the later one
        // is on top.
        g->point = map.view.center();
        g->size = QSizeF(36, 36);
        g->picture = tilePicture();
        layer->add(g);
    }
    QSignalSpy taps(&map.view, &MapView::graphicClicked);
    QTest::mouseClick(&map.view, Qt::LeftButton, {}, QPoint(256, 256));
    QCOMPARE(taps.size(), 1);
    QCOMPARE(taps.at(0).at(0).value<GraphicPtr>()->id, QStringLiteral("second"));
    // Far from both markers, so the count has to stay at 1.
    QTest::mouseClick(&map.view, Qt::LeftButton, {}, QPoint(20, 20));
    QCOMPARE(taps.size(), 1);
}

void TestTiledMap::dragPansWithoutClick()
{
    MapFixture map;
    map.view.setLevel(8);
    auto* layer = new GraphicsLayer(QStringLiteral("graphicsLayer"));
    map.view.addLayer(layer);
    auto g = std::make_shared<Graphic>();
    g->kind = Graphic::Kind::Marker;
    g->point = map.view.center();
    g->size = QSizeF(36, 36);
    g->picture = tilePicture();
    layer->add(g);
    const QPointF before = map.view.center();
    QSignalSpy taps(&map.view, &MapView::graphicClicked);
    QTest::mousePress(&map.view, Qt::LeftButton, {}, QPoint(256, 256));
    // A move has no button of its own, hence NoButton, but carries the left one as held, which
    // marks it as a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(306, 236), map.view.mapToGlobal(QPointF(306, 236)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(&map.view, &move);
    // The marker moves along with the map, so the release is over it again, as the press was. Only
    // the distance dragged tells this from a click.
    QTest::mouseRelease(&map.view, Qt::LeftButton, {}, QPoint(306, 236));
    QCOMPARE(taps.size(), 0);
    const double r = map.view.resolution();
    // The map follows the pointer, so the centre goes the other way: 50 pixels to the right moves
    // it west. The pointer went 20 pixels up, which moves the centre south, to a smaller y.
    QVERIFY(qAbs(map.view.center().x() - (before.x() - 50 * r)) < 1e-6);
    QVERIFY(qAbs(map.view.center().y() - (before.y() - 20 * r)) < 1e-6);
}

void TestTiledMap::wheelZoomsAboutThePointer()
{
    MapFixture map;
    map.view.setLevel(6);
    // Away from the centre on purpose. Zooming about the centre at (256, 256) would double the
    // offset and put the anchor at (-56, 544).
    const QPointF pixel(100, 400);
    const QPointF anchor = map.view.toMap(pixel);
    // An angle delta of 120 is one notch of a common wheel and must give one level.
    QWheelEvent wheel(pixel, map.view.mapToGlobal(pixel), {}, QPoint(0, 120), Qt::NoButton, {}, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(&map.view, &wheel);
    QCOMPARE(map.view.level(), 7);
    const QPointF after = map.view.toScreen(anchor);
    QVERIFY(qAbs(after.x() - pixel.x()) < 1e-6 && qAbs(after.y() - pixel.y()) < 1e-6);
}

void TestTiledMap::rubberBandZoomsToTheBox()
{
    MapFixture map;
    map.view.setLevel(4);
    // The corners are taken before the zoom; afterwards the same pixels stand for other map
    // points.
    const QPointF a = map.view.toMap({ 100, 100 });
    const QPointF b = map.view.toMap({ 164, 164 });
    // Shift is what turns the drag into a box instead of a pan.
    QTest::mousePress(&map.view, Qt::LeftButton, Qt::ShiftModifier, QPoint(100, 100));
    QMouseEvent move(QEvent::MouseMove, QPointF(164, 164), map.view.mapToGlobal(QPointF(164, 164)), Qt::NoButton,
                     Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(&map.view, &move);
    QTest::mouseRelease(&map.view, Qt::LeftButton, Qt::ShiftModifier, QPoint(164, 164));
    // A box of 64 pixels in a 512 pixel view: three levels closer.
    QCOMPARE(map.view.level(), 7);
    QVERIFY(qAbs(map.view.center().x() - (a.x() + b.x()) / 2) < 1e-6);
}

void TestTiledMap::standInTilesOverHttp()
{
    Vantel::Tools::StandIn::ContentStandIn standIn(QStringLiteral(VANTEL_DEMO_CONTENT_DIR));
    QVERIFY(standIn.listen());
    // The server must be listening before its root address goes into the template below.
    QNetworkAccessManager network;
    NetworkTileSource source(standIn.serviceRoot() + QStringLiteral("/tiles/outdoor/{level}/{col}/{row}.png"), {},
                             &network);
    QSignalSpy answers(&source, &TileSource::tileLoaded);
    source.request({ 13, 2878, 4447 });
    source.request({ 2, 0, 9 }); // no such column: 404
    source.request({ 5, 1, 1 });
    // Three requests but two answers: a cancelled tile is not answered at all, not even with a
    // null picture. The wait further down gives a late answer time to show.
    source.cancel({ 5, 1, 1 });
    QTRY_COMPARE(answers.size(), 2);
    QTest::qWait(50);
    QCOMPARE(answers.size(), 2);
    for (const auto& answer : answers) {
        const TileKey key = answer.at(0).value<TileKey>();
        const QImage picture = answer.at(1).value<QImage>();
        if (key.level == 13)
            QCOMPARE(picture.size(), QSize(256, 256));
        else
            QVERIFY(picture.isNull());
    }
    QCOMPARE(source.pendingCount(), 0);
}

void TestTiledMap::requestsInFlightAreBounded()
{
    Vantel::Tools::StandIn::ContentStandIn standIn(QStringLiteral(VANTEL_DEMO_CONTENT_DIR));
    QVERIFY(standIn.listen());
    QNetworkAccessManager network;
    NetworkTileSource source(standIn.serviceRoot() + QStringLiteral("/tiles/base/{level}/{row}/{col}.png"), {},
                             &network);
    int most = 0;
    int good = 0;
    connect(&source, &TileSource::tileLoaded, this, [&](const TileKey&, const QImage& picture) {
        // Null pictures are not counted, so 20 good ones mean that no request was dropped or
        // failed.
        good += picture.isNull() ? 0 : 1;
    });
    // The loop never returns to the event loop, so no reply can finish in between. The count
    // climbs to the limit and the other requests wait their turn.
    for (int col = 0; col < 20; ++col) {
        source.request({ 6, 20, col });
        most = std::max(most, source.inFlightCount());
    }
    QCOMPARE(most, NetworkTileSource::MAX_IN_FLIGHT);
    // Waiting requests must start as earlier ones finish, or the count would stop at the limit.
    QTRY_COMPARE(good, 20);
    QCOMPARE(source.pendingCount(), 0);
}

// The test class is declared in a .cpp file, so its moc code is included here, after the class.
QTEST_MAIN(TestTiledMap)
#include "tst_TiledMap.moc"

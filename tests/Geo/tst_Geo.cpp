/*
 * Checks the geographic value types of the BL library: named map types and styles, points stored
 * as XML attributes, the tile, distance and Mercator arithmetic on them, address lookup and
 * offline areas. Qt Test runs the private slots of one class; a slot whose name ends in _data
 * fills a table, and the slot of the same name without the suffix runs once per row and fetches
 * the columns by name and type. Content objects are built from small XML texts, and address
 * lookups go through a fake locator that lets the test choose when the answer arrives. The slots
 * share no fields, so they can run singly or in another order.
 */
#include "BL/Geo/IAddressLocator.h"
#include "BL/Geo/MapOfflineData.h"
#include "BL/Geo/MapPoint.h"
#include "BL/Geo/MapStyle.h"
#include "BL/Geo/MapType.h"
#include "BL/Geo/NullAddressLocator.h"
#include "BL/Geo/WebMercatorPoint.h"
#include "Support/Xml.h"
#include "Core/Utils/Values.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>

using Vantel::Core::Xml::XmlElement;
using Vantel::Pagora::ServiceAccess::Transfer::Objects::Content;
using namespace Vantel::Pagora::BL::Geo;

using OptText = std::optional<QString>;
using Vantel::Tests::xml;
using Vantel::NaN;
// QTest columns store their cells through Qt's meta-type system, so the optional text and the two
// pointer types are declared here for addColumn and QFETCH.
Q_DECLARE_METATYPE(OptText)
Q_DECLARE_METATYPE(const MapType*)
Q_DECLARE_METATYPE(const MapStyle*)

namespace {


// A NaN on either side makes the comparison false, so a NaN result fails instead of slipping
// through. A tolerance of 0 demands equal values.
bool near(double actual, double expected, double tolerance)
{
    return std::abs(actual - expected) <= tolerance;
}

// Prints both values with 12 digits, since a plain failure would not show how far off the result
// was. The arguments occur twice in the expansion, so they must have no side effects. QVERIFY2
// returns from the enclosing function on failure, so the macro belongs directly in a test slot,
// not in a helper that returns a value.
#define VERIFY_NEAR(actual, expected, tolerance)                                                                       \
    QVERIFY2(near((actual), (expected), (tolerance)),                                                                  \
             qPrintable(QStringLiteral("%1 is not %2 (±%3)").arg((actual), 0, 'g', 12).arg((expected), 0, 'g', 12).arg(tolerance)))

// Wraps one data element, or none for an empty text, in an active content item with id 3; tests
// that look for contentId 3 rely on that number. The caller owns the result, and a bare
// contentOf(...).get() is valid only until the end of the full expression.
std::unique_ptr<Content> contentOf(const QString& data)
{
    return Content::fromXML(xml(QStringLiteral("<ContentItem contentId=\"3\" isActive=\"true\">%1</ContentItem>").arg(data)));
}

// A geocoder that keeps the request and answers when told.
class FakeLocator final : public IAddressLocator
{
public:
    // Only records the request; neither callback runs here, so a test can change or destroy things
    // before the answer. A second request replaces the callbacks of the first.
    void findLocations(const QString& address, const QString& culture, const QString& accessKey, QObject* context,
                       Found found, Failed failed) override
    {
        lastAddress = address;
        lastCulture = culture;
        lastKey = accessKey;
        lastContext = context;
        _Found = std::move(found);
        _Failed = std::move(failed);
    }
    // Needs an earlier findLocations, which is the only place where the callbacks are set. They
    // are not cleared after use, so one request can be answered and failed in turn.
    void answer(const QList<QPointF>& locations) { _Found(locations); }
    void fail() { _Failed(QStringLiteral("down")); }

    QString lastAddress, lastCulture, lastKey;
    // Kept only for comparing addresses. It may outlive the object it points to, so it must not be
    // dereferenced.
    QObject* lastContext = nullptr;

private:
    Found _Found;
    Failed _Failed;
};

} // namespace

// QFETCH needs exactly the name and type given to addColumn; when a column changes, change both
// slots of the pair.
class TestGeo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mapTypeByName_data()
    {
        QTest::addColumn<OptText>("name");
        QTest::addColumn<const MapType*>("type");
        // The cast gives the cell the exact column type; a bare nullptr has a type of its own and
        // would not match. An absent name and a present but empty one are separate rows, and both
        // must find nothing.
        QTest::newRow("none") << OptText() << static_cast<const MapType*>(nullptr);
        QTest::newRow("empty") << OptText(QString()) << static_cast<const MapType*>(nullptr);
        QTest::newRow("unknown") << OptText(QStringLiteral("osm")) << static_cast<const MapType*>(nullptr);
        QTest::newRow("bing") << OptText(QStringLiteral("bing")) << MapType::BING();
        // This row and the next two show that letter case is ignored in the lookup.
        QTest::newRow("mixed case") << OptText(QStringLiteral("BaseMap")) << MapType::BASEMAP();
        QTest::newRow("offline") << OptText(QStringLiteral("BASEMAPOFFLINE")) << MapType::BASEMAP_OFFLINE();
        QTest::newRow("outdoor") << OptText(QStringLiteral("outdooractive")) << MapType::OUTDOORACTIVE();
        // The name is not trimmed, so a single leading blank is enough to find nothing.
        QTest::newRow("blank around") << OptText(QStringLiteral(" bing")) << static_cast<const MapType*>(nullptr);
    }
    void mapTypeByName()
    {
        QFETCH(OptText, name);
        QFETCH(const MapType*, type);
        // Compares addresses, not names: the lookup must hand out the very object that the
        // accessor returns, so callers can compare types by pointer.
        QCOMPARE(MapType::getMapType(name), type);
    }

    void mapTypeLevels_data()
    {
        QTest::addColumn<const MapType*>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("road");
        QTest::addColumn<bool>("satellite");
        QTest::addColumn<bool>("offline");
        QTest::addColumn<QList<int>>("levels");

        // Both ends are included: range(10, 17) gives the eight levels 10 to 17.
        const auto range = [](int from, int to) {
            QList<int> list;
            for (int i = from; i <= to; ++i)
                list << i;
            return list;
        };
        QTest::newRow("bing") << MapType::BING() << "bing" << true << true << false << range(1, 18);
        QTest::newRow("basemap") << MapType::BASEMAP() << "basemap" << true << true << true << range(5, 18);
        // The levels go in steps of two, so they are listed by hand. Code that walks from minLevel
        // to maxLevel by one would hit levels that this type does not have.
        QTest::newRow("basemapoffline") << MapType::BASEMAP_OFFLINE() << "basemapoffline" << true << false << true
                                        << QList<int>{5, 7, 9, 11, 13, 15, 17};
        QTest::newRow("outdooractive") << MapType::OUTDOORACTIVE() << "outdooractive" << true << false << false
                                       << range(10, 17);
    }
    void mapTypeLevels()
    {
        QFETCH(const MapType*, type);
        QFETCH(QString, name);
        QFETCH(bool, road);
        QFETCH(bool, satellite);
        QFETCH(bool, offline);
        QFETCH(QList<int>, levels);

        QCOMPARE(type->name(), name);
        QCOMPARE(type->toString(), name);
        QCOMPARE(type->hasRoad(), road);
        QCOMPARE(type->hasSatellite(), satellite);
        QCOMPARE(type->hasOffline(), offline);
        QCOMPARE(type->levels(), levels);
        // Taking the first and last entry as the limits works only because the expected lists are
        // ascending.
        QCOMPARE(type->minLevel(), levels.first());
        QCOMPARE(type->maxLevel(), levels.last());
        // Closes the circle: the name a type reports must lead back to the same object.
        QCOMPARE(MapType::getMapType(name), type);

        // A caller may reorder its list; the type's order stays ascending.
        QList<int> walked = type->levels();
        std::reverse(walked.begin(), walked.end());
        QCOMPARE(type->levels(), levels);
    }

    void mapStyleByName_data()
    {
        QTest::addColumn<OptText>("name");
        QTest::addColumn<const MapStyle*>("style");
        QTest::newRow("none") << OptText() << static_cast<const MapStyle*>(nullptr);
        QTest::newRow("empty") << OptText(QString()) << static_cast<const MapStyle*>(nullptr);
        QTest::newRow("unknown") << OptText(QStringLiteral("hybrid")) << static_cast<const MapStyle*>(nullptr);
        QTest::newRow("road") << OptText(QStringLiteral("road")) << MapStyle::ROAD();
        QTest::newRow("Satellite") << OptText(QStringLiteral("Satellite")) << MapStyle::SATELLITE();
    }
    void mapStyleByName()
    {
        QFETCH(OptText, name);
        QFETCH(const MapStyle*, style);
        QCOMPARE(MapStyle::getMapStyle(name), style);
        // Rows that expect no style have nothing to call toString on, and the "none" row has no
        // name to dereference either. For "Satellite" the style must report "satellite", its own
        // spelling and not the caller's.
        if (style)
            QCOMPARE(style->toString(), name->toLower());
    }

    void pointAttributes()
    {
        MapPoint empty;
        // A new point already owns an element, just without attributes. Absent coordinates read as
        // NaN, which is also what makes the point invalid.
        QCOMPARE(empty.data().toString(), QStringLiteral("<MapPoint/>"));
        QVERIFY(std::isnan(empty.latitude()));
        QVERIFY(std::isnan(empty.longitude()));
        QVERIFY(empty.isInvalid());
        QCOMPARE(empty.toString(), QStringLiteral("Latitude=NaN Longitude=NaN"));

        // The longitude left out must not be written as an attribute; a text such as long="NaN"
        // would otherwise end up in the data.
        const MapPoint half(47.5);
        QCOMPARE(half.data().toString(), QStringLiteral("<MapPoint lat=\"47.5\"/>"));

        const MapPoint full(47.5, 15);
        QCOMPARE(full.toString(), QStringLiteral("Latitude=47.5 Longitude=15"));
        QCOMPARE(full.type(), OptText(QStringLiteral("MapPoint")));
        QVERIFY(full.isValid());

        // `lon` is read when `long` is absent; a write goes to `long`.
        MapPoint gpx;
        gpx.setData(xml("<MapPoint lat=\"47.1\" lon=\"15.4\"/>"));
        QCOMPARE(gpx.longitude(), 15.4);
        QSignalSpy longitudeSpy(&gpx, &MapPoint::longitudeChanged);
        // The value equals the one read through `lon`, so it counts as no change: no signal is
        // raised.
        gpx.setLongitude(15.4);
        QCOMPARE(longitudeSpy.count(), 0);
        gpx.setLongitude(15.5);
        QCOMPARE(gpx.data().attributeText(QStringLiteral("long")), QStringLiteral("15.5"));
        // The old `lon` stays in the element with its stale 15.4. That does no harm to reading,
        // because `long` takes precedence as soon as it exists.
        QCOMPARE(gpx.data().attributeText(QStringLiteral("lon")), QStringLiteral("15.4"));
        QCOMPARE(gpx.longitude(), 15.5);

        // Blank or junk texts are no number.
        gpx.setData(xml("<MapPoint lat=\"\" long=\"abc\"/>"));
        QVERIFY(std::isnan(gpx.latitude()));
        QVERIFY(std::isnan(gpx.longitude()));
    }

    // Fixes the order of signals: the one for the coordinate comes first, then the general
    // dataChanged. Three setter calls give four entries, because setting 47 on a point already at
    // 47 is silent.
    void pointChangeEvents()
    {
        MapPoint point(47, 15);
        QStringList log;
        connect(&point, &MapPoint::latitudeChanged, &point, [&] { log << "latitudeChanged"; });
        connect(&point, &MapPoint::longitudeChanged, &point, [&] { log << "longitudeChanged"; });
        connect(&point, &Content::dataChanged, &point, [&] { log << "dataChanged"; });
        point.setLatitude(47);
        point.setLatitude(48);
        point.setLongitude(16);
        QCOMPARE(log, QStringList({"latitudeChanged", "dataChanged", "longitudeChanged", "dataChanged"}));
        QCOMPARE(point.property("latitude").toDouble(), 48.0);

        // Without a data element nothing is written or raised.
        log.clear();
        point.setData(XmlElement());
        // Cleared again because replacing the data may raise signals itself; only what setLatitude
        // does should count.
        log.clear();
        point.setLatitude(1);
        QVERIFY(log.isEmpty());
        QVERIFY(std::isnan(point.latitude()));
    }

    void pointValidity_data()
    {
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<bool>("valid");
        // The limits belong to the valid range: 90 and 180 pass with either sign, while 90.0001
        // and 180.5 do not.
        QTest::newRow("corner") << 90.0 << -180.0 << true;
        QTest::newRow("other corner") << -90.0 << 180.0 << true;
        QTest::newRow("origin") << 0.0 << 0.0 << true;
        QTest::newRow("latitude beyond") << 90.0001 << 0.0 << false;
        QTest::newRow("longitude beyond") << 0.0 << 180.5 << false;
        // A single NaN coordinate is enough to make the point invalid, whichever of the two it is.
        QTest::newRow("no latitude") << NaN << 15.0 << false;
        QTest::newRow("no longitude") << 47.0 << NaN << false;
    }
    void pointValidity()
    {
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(bool, valid);
        const MapPoint point(latitude, longitude);
        QCOMPARE(point.isValid(), valid);
        QCOMPARE(point.isInvalid(), !valid);
    }

    void pointFromContent()
    {
        // create answers with null rather than an invalid point. The three cases are no content at
        // all, an element of another name despite good coordinates, and a MapPoint whose latitude
        // of 91 is out of range.
        QVERIFY(!MapPoint::create(nullptr));
        QVERIFY(!MapPoint::create(contentOf(QStringLiteral("<PointOfInterest lat=\"47\" long=\"15\"/>")).get()));
        QVERIFY(!MapPoint::create(contentOf(QStringLiteral("<MapPoint lat=\"91\" long=\"15\"/>")).get()));

        // The source content is destroyed at the end of this statement, so everything checked
        // below must live on in the point without it.
        const auto point = MapPoint::create(contentOf(QStringLiteral("<MapPoint lat=\"47\" long=\"15\"/>")).get());
        QVERIFY(point);
        QCOMPARE(point->contentId(), 3.0);
        QCOMPARE(point->latitude(), 47.0);
        // Filling the point from content must not count as an edit.
        QVERIFY(!point->isChanged());

        QVERIFY(!MapPoint::clone(nullptr));
        const auto copy = MapPoint::clone(point.get());
        QCOMPARE(copy->toString(), point->toString());
        QCOMPARE(copy->contentId(), 3.0);
    }

    void tiles_data()
    {
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<double>("level");
        QTest::addColumn<QPoint>("tile");
        QTest::newRow("level 0") << 47.0 << 15.0 << 0.0 << QPoint(0, 0);
        QTest::newRow("level 0 far south") << -85.0 << -179.0 << 0.0 << QPoint(0, 0);
        QTest::newRow("origin, level 1") << 0.0 << 0.0 << 1.0 << QPoint(1, 1);
        // Level 13 has 8192 columns: (15 + 180) / 360 * 8192 is 4437.33, which is cut to column
        // 4437. Rows count from the north, so 2881 lies in the upper half.
        QTest::newRow("Styria, level 13") << 47.0 << 15.0 << 13.0 << QPoint(4437, 2881);
        QTest::newRow("Sydney, level 10") << -33.8688 << 151.2093 << 10.0 << QPoint(942, 614);
        // The formula gives column 4 of the columns 0 to 3 here, so the result has to be held at
        // the last one. The rows for the poles check the same for the tile rows, where the
        // projection runs beyond the square.
        QTest::newRow("longitude 180: last column") << 0.0 << 180.0 << 2.0 << QPoint(3, 2);
        QTest::newRow("beyond the Mercator limit: first row") << 85.1 << 0.0 << 1.0 << QPoint(1, 0);
        QTest::newRow("north pole") << 90.0 << 0.0 << 3.0 << QPoint(4, 0);
        QTest::newRow("south pole: last row") << -90.0 << 0.0 << 3.0 << QPoint(4, 7);
        // The level must not be rounded up: at level 2 the origin would lie in tile (2, 2).
        QTest::newRow("fractional level") << 0.0 << 0.0 << 1.7 << QPoint(1, 1);
    }
    void tiles()
    {
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(double, level);
        QFETCH(QPoint, tile);
        // QCOMPARE wants the same type on both sides, hence the explicit optional.
        QCOMPARE(MapPoint(latitude, longitude).toTilePoint(level), std::optional<QPoint>(tile));
    }

    void noTiles()
    {
        const MapPoint valid(47, 15);
        const MapPoint invalid(95, 15);
        // A tile needs a valid point and a finite level from 0 to 30; 30 itself is accepted in
        // hugeTileRectanglesListNothing, and 31 is refused here. The single form answers with no
        // value, the list form with an empty list.
        QVERIFY(!valid.toTilePoint(NaN));
        QVERIFY(!invalid.toTilePoint(5));
        QVERIFY(valid.toTilePoints(nullptr, 5).isEmpty());
        QVERIFY(valid.toTilePoints(&invalid, 5).isEmpty());
        QVERIFY(invalid.toTilePoints(&valid, 5).isEmpty());
        QVERIFY(valid.toTilePoints(&valid, NaN).isEmpty());
        // The same point as both corners still covers one tile, since the corner tiles belong to
        // the rectangle.
        QCOMPARE(valid.toTilePoints(&valid, 13), QList<QPoint>({QPoint(4437, 2881)}));
        QVERIFY(!valid.toTilePoint(std::numeric_limits<double>::infinity()));
        QVERIFY(!valid.toTilePoint(31));
        QVERIFY(!valid.toTilePoint(-1));
        QVERIFY(!MapPoint(NaN, 15).toTilePoint(5));
        QVERIFY(!MapPoint(47, std::numeric_limits<double>::infinity()).toTilePoint(5));
    }

    void hugeTileRectanglesListNothing()
    {
        // The whole world at level 20 would be 2^40 tiles.
        const MapPoint northWest(85, -179.9);
        const MapPoint southEast(-85, 179.9);
        // Has to stand before the call that warns. It also makes the warning compulsory, as Qt
        // Test fails the slot if the announced message does not come.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("too many"));
        QVERIFY(northWest.toTilePoints(&southEast, 20).isEmpty());
        // Level 2 has 4 by 4 tiles and the corners reach all of them, so the limit must leave such
        // ordinary rectangles alone.
        QCOMPARE(northWest.toTilePoints(&southEast, 2).size(), 16);
        // Level 30: the last tile numbers still fit.
        QCOMPARE(MapPoint(-90, 180).toTilePoint(30), std::optional<QPoint>(QPoint((1 << 30) - 1, (1 << 30) - 1)));
    }

    void tileRectangle()
    {
        // Corner tiles (10, 20) and (11, 21) at level 5, in either order.
        const auto centreOf = [](int column, int row, int level) {
            // Inverts the tile formula to get a point in the middle of a tile. The added half
            // keeps it away from the edges, where rounding could tip it into a neighbour. Column
            // 10 at level 5 gives 10.5 / 32 * 360 - 180 = -61.875 degrees.
            const double n = std::pow(2.0, level);
            const double longitude = (column + 0.5) / n * 360 - 180;
            // The inverse of the Mercator projection. Row 20 of 32 gives 1 - 2 * 20.5 / 32 =
            // -0.28125, which is negative and so lies south of the equator.
            const double latitude = std::atan(std::sinh(std::numbers::pi * (1 - 2 * (row + 0.5) / n))) * 180 / std::numbers::pi;
            return std::make_unique<MapPoint>(latitude, longitude);
        };
        const auto a = centreOf(10, 20, 5);
        const auto b = centreOf(11, 21, 5);
        // The list runs column by column, with the rows ascending inside each column. Swapping the
        // corners must change neither the content nor the order.
        const QList<QPoint> expected{{10, 20}, {10, 21}, {11, 20}, {11, 21}};
        QCOMPARE(a->toTilePoints(b.get(), 5), expected);
        QCOMPARE(b->toTilePoints(a.get(), 5), expected);

        const MapPoint northWest(49.050667, 8.85298);
        const MapPoint southEast(46.327968, 17.250964);
        const QList<QPoint> level5 = northWest.toTilePoints(&southEast, 5);
        QCOMPARE(level5, QList<QPoint>({{16, 10}, {16, 11}, {17, 10}, {17, 11}}));
        const QList<QPoint> level9 = northWest.toTilePoints(&southEast, 9);
        // Columns 268 to 280 are 13 and rows 175 to 181 are 7, which makes 91 tiles. Index 7 is
        // therefore the first tile of the second column.
        QCOMPARE(level9.size(), 91);
        QCOMPARE(level9.first(), QPoint(268, 175));
        QCOMPARE(level9.at(1), QPoint(268, 176));
        QCOMPARE(level9.at(7), QPoint(269, 175));
        QCOMPARE(level9.last(), QPoint(280, 181));
    }

    void distances_data()
    {
        QTest::addColumn<double>("lat1");
        QTest::addColumn<double>("lon1");
        QTest::addColumn<double>("lat2");
        QTest::addColumn<double>("lon2");
        QTest::addColumn<double>("km");
        QTest::addColumn<double>("tolerance");
        // The expected lengths are for a sphere: half the equator at 20037.5083 km divided by pi
        // gives a radius of 6378.137 km, and one degree is 20037.5083 / 180 = 111.3195 km.
        QTest::newRow("one degree north") << 47.0 << 15.0 << 48.0 << 15.0 << 111.3195 << 0.0001;
        // With tolerance 0 the result must be exactly zero, so neither rounding noise nor NaN is
        // accepted.
        QTest::newRow("same point") << 47.0 << 15.0 << 47.0 << 15.0 << 0.0 << 0.0;
        QTest::newRow("London-Paris") << 51.5074 << -0.1278 << 48.8566 << 2.3522 << 343.94 << 0.01;
        QTest::newRow("Vienna-Graz") << 48.2082 << 16.3738 << 47.0707 << 15.4395 << 144.72 << 0.01;
        QTest::newRow("New York-Sydney") << 40.7128 << -74.0060 << -33.8688 << 151.2093 << 16006.67 << 0.01;
        QTest::newRow("half the equator") << 0.0 << 0.0 << 0.0 << 180.0 << 20037.5083 << 0.0001;
        // The points are one degree apart across the date line, not 359 degrees the other way
        // round.
        QTest::newRow("across the date line") << 0.0 << 179.5 << 0.0 << -179.5 << 111.3195 << 0.0001;
    }
    void distances()
    {
        QFETCH(double, lat1);
        QFETCH(double, lon1);
        QFETCH(double, lat2);
        QFETCH(double, lon2);
        QFETCH(double, km);
        QFETCH(double, tolerance);
        const MapPoint a(lat1, lon1);
        const MapPoint b(lat2, lon2);
        VERIFY_NEAR(a.calculateDistance(&b), km, tolerance);
        // The static form gets the points swapped, so this line checks both that it agrees with
        // the member and that direction does not matter.
        VERIFY_NEAR(MapPoint::calculateDistance(&b, &a), km, tolerance);
    }

    void noDistance()
    {
        const MapPoint valid(47, 15);
        const MapPoint invalid;
        // An unusable point, whether null or invalid, on either side gives NaN. Callers have to
        // test for it, since 0 is a real distance.
        QVERIFY(std::isnan(valid.calculateDistance(&invalid)));
        QVERIFY(std::isnan(valid.calculateDistance(nullptr)));
        QVERIFY(std::isnan(invalid.calculateDistance(&valid)));
        QVERIFY(std::isnan(MapPoint::calculateDistance(nullptr, &valid)));
        QVERIFY(std::isnan(MapPoint::calculateDistance(&valid, &invalid)));
    }

    void derivedPositions_data()
    {
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<double>("distance");
        QTest::addColumn<double>("bearing");
        QTest::addColumn<double>("toLatitude");
        QTest::addColumn<double>("toLongitude");
        // 10 km are 10 / 111.3195 = 0.08983 degrees of latitude. Bearings are in degrees, with 0
        // as north and 90 as east.
        QTest::newRow("10 km north") << 47.0 << 15.0 << 10.0 << 0.0 << 47.08983 << 15.0;
        // The latitude drops slightly although the bearing is due east, because the path is a
        // great circle and not a parallel.
        QTest::newRow("10 km east") << 47.0 << 15.0 << 10.0 << 90.0 << 46.99992 << 15.13172;
        // 20 km are 0.1797 degrees here: -179.95 - 0.1797 = -180.1297, and adding 360 gives
        // 179.8703.
        QTest::newRow("west over the date line") << 0.0 << -179.95 << 20.0 << 270.0 << 0.0 << 179.8703;
        QTest::newRow("east over the date line") << 0.0 << 179.95 << 20.0 << 90.0 << 0.0 << -179.8703;
        QTest::newRow("nowhere") << 47.0 << 15.0 << 0.0 << 45.0 << 47.0 << 15.0;
        // The distance is one degree in full precision, so the step lands on the date line itself,
        // which has to come out as -180.
        QTest::newRow("to 180 gives -180") << 0.0 << 179.0 << 111.31949079327357 << 90.0 << 0.0 << -180.0;
    }
    void derivedPositions()
    {
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(double, distance);
        QFETCH(double, bearing);
        QFETCH(double, toLatitude);
        QFETCH(double, toLongitude);
        const MapPoint from(latitude, longitude);
        const auto to = from.calculateDerivedPosition(distance, bearing);
        QVERIFY(to);
        // The tolerances follow the decimals in the table: five for latitudes, but only four for
        // some longitudes.
        VERIFY_NEAR(to->latitude(), toLatitude, 0.000005);
        VERIFY_NEAR(to->longitude(), toLongitude, 0.00005);
        // A calculated point is new content and has the id -1.
        QCOMPARE(to->contentId(), -1.0);
        QCOMPARE(to->type(), OptText(QStringLiteral("MapPoint")));
        // Longitudes are wrapped into a half-open range, so the date line has a single spelling in
        // results, even though a point given 180 is valid too.
        QVERIFY(to->longitude() >= -180 && to->longitude() < 180);
    }

    void noDerivedPosition()
    {
        const MapPoint valid(47, 15);
        // No distance, no bearing or no valid start gives null. The static form adds the null
        // start to these cases.
        QVERIFY(!valid.calculateDerivedPosition(NaN, 0));
        QVERIFY(!valid.calculateDerivedPosition(1, NaN));
        QVERIFY(!MapPoint().calculateDerivedPosition(1, 0));
        QVERIFY(!MapPoint::calculateDerivedPosition(nullptr, 1, 0));
        QVERIFY(MapPoint::calculateDerivedPosition(&valid, 1, 0));

        // Whatever the class of the start, the result is a plain point.
        MapOfflineData area;
        area.setLatitude(47);
        area.setLongitude(15);
        area.setLevel(13);
        area.setRadius(10);
        const auto derived = area.calculateDerivedPosition(1, 0);
        // Comparing meta-objects tells the exact class, where a cast to the base would succeed for
        // an offline area as well.
        QCOMPARE(derived->getClass(), &MapPoint::staticMetaObject);
    }

    void webMercator_data()
    {
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::newRow("origin") << 0.0 << 0.0 << 0.0 << 0.0;
        // A longitude of 45 is a quarter of 180, so x is 20037508.3428 / 4 = 5009377.0857. The y
        // value is larger because Mercator stretches towards the poles.
        QTest::newRow("45, 45") << 45.0 << 45.0 << 5009377.0857 << 5621521.4862;
        QTest::newRow("date line") << 0.0 << 180.0 << 20037508.3428 << 0.0;
        // At this latitude y equals the x of longitude 180, which is what makes the projected
        // world a square.
        QTest::newRow("top of the square") << 85.0511287798066 << 0.0 << 0.0 << 20037508.3428;
        QTest::newRow("Graz") << 47.07 << 15.44 << 1718772.9378 << 5953507.3482;
        // The projection of a pole is infinite, so the latitude is held at the limit before it is
        // projected. The longitude of -180 keeps its sign and is not turned into 180.
        QTest::newRow("pole held at the square") << 90.0 << -180.0 << -20037508.3428 << 20037508.3428;
    }
    void webMercator()
    {
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(double, x);
        QFETCH(double, y);
        MapPoint point(latitude, longitude);
        const WebMercatorPoint mercator = point.toWebMercatorMapPoint();
        VERIFY_NEAR(mercator.x, x, 0.001);
        VERIFY_NEAR(mercator.y, y, 0.001);

        // And back, within the square.
        const auto back = MapPoint::fromWebMercatorMapPoint(&mercator);
        // The pole row does not survive the round trip: it comes back as the limit latitude, not
        // as 90. The minimum covers the northern side only, so a row south of the negative limit
        // would need a matching maximum.
        VERIFY_NEAR(back->latitude(), std::min(latitude, WebMercatorPoint::MaxLatitude), 1e-9);
        VERIFY_NEAR(back->longitude(), longitude, 1e-9);
    }

    void addressLookup()
    {
        // The built-in locator never answers with a place.
        NullAddressLocator none;
        MapPoint point(47, 15);
        int successes = 0;
        int failures = 0;
        point.findAddress(&none, QStringLiteral("Graz"), QStringLiteral("key"), [&] { ++successes; },
                          [&] { ++failures; });
        // The counters are read right after the call, so this locator has to report its failure
        // before findAddress returns.
        QCOMPARE(successes, 0);
        QCOMPARE(failures, 1);
        QCOMPARE(point.latitude(), 47.0);
        // No locator at all is reported through the failure callback too, and an empty success
        // callback must be accepted.
        point.findAddress(nullptr, QStringLiteral("Graz"), QStringLiteral("key"), std::function<void()>(),
                          [&] { ++failures; });
        QCOMPARE(failures, 2);

        FakeLocator locator;
        point.findAddress(&locator, QStringLiteral("Herrengasse 16, Graz"), QStringLiteral("key"), [&] { ++successes; },
                          [&] { ++failures; });
        QCOMPARE(locator.lastAddress, QStringLiteral("Herrengasse 16, Graz"));
        // The caller passes no culture; findAddress supplies this one itself.
        QCOMPARE(locator.lastCulture, QStringLiteral("de-DE"));
        QCOMPARE(locator.lastKey, QStringLiteral("key"));
        // The point passes itself as context, which lets a locator tie the request to the life of
        // the point.
        QCOMPARE(locator.lastContext, &point);
        // A location holds the longitude in x and the latitude in y, the reverse of the MapPoint
        // constructor. Of several locations the first one counts; (1, 2) is ignored.
        locator.answer({QPointF(15.44, 47.07), QPointF(1, 2)});
        QCOMPARE(successes, 1);
        QCOMPARE(point.latitude(), 47.07);
        QCOMPARE(point.longitude(), 15.44);

        // An empty answer is a failure and keeps the coordinates.
        point.findAddress(&locator, QStringLiteral("nowhere"), QString(), [&] { ++successes; }, [&] { ++failures; });
        locator.answer({});
        QCOMPARE(failures, 3);
        QCOMPARE(point.latitude(), 47.07);

        // An answer after the point is gone is dropped.
        auto gone = std::make_unique<MapPoint>(1, 2);
        gone->findAddress(&locator, QStringLiteral("x"), QString(), [&] { ++successes; }, [&] { ++failures; });
        // The locator still holds the callbacks of the destroyed point. Running both of them must
        // neither touch that point nor reach the caller, so the counters stay at 1 and 3.
        gone.reset();
        locator.answer({QPointF(3, 4)});
        locator.fail();
        QCOMPARE(successes, 1);
        QCOMPARE(failures, 3);

        // The static form hands over a new point.
        std::shared_ptr<MapPoint> found;
        MapPoint::findAddress(&locator, QStringLiteral("y"), QString(),
                              [&](std::shared_ptr<MapPoint> made) { found = std::move(made); }, [&] { ++failures; });
        // The pointer found stays null until this answer runs the callback, so it also shows that
        // the callback was called. The callback receives shared ownership, and the point lives on
        // after it returns.
        locator.answer({QPointF(15.5, 47.5)});
        QVERIFY(found);
        QCOMPARE(found->latitude(), 47.5);
        QCOMPARE(found->longitude(), 15.5);
    }

    void offlineArea()
    {
        const auto area = MapOfflineData::fromXML(
            xml("<ContentItem contentId=\"40\" isActive=\"true\">"
                "<MapOfflineData lat=\"47.07\" long=\"15.44\" level=\"13\" radius=\"10\"/></ContentItem>"));
        QVERIFY(area);
        QCOMPARE(area->type(), OptText(QStringLiteral("MapOfflineData")));
        QCOMPARE(area->level(), 13.0);
        // The radius appears under the label Range in the text.
        QCOMPARE(area->toString(), QStringLiteral("Latitude=47.07 Longitude=15.44 Level=13 Range=10"));

        const auto northWest = area->getNorthWestMapPoint();
        const auto southEast = area->getSouthEastMapPoint();
        // 10 km north alone would give 47.07 + 0.08983 = 47.15983. The westward part follows a
        // great circle and bends towards the equator, which leaves 47.15976.
        VERIFY_NEAR(northWest->latitude(), 47.15976, 0.000005);
        VERIFY_NEAR(northWest->longitude(), 15.30789, 0.000005);
        VERIFY_NEAR(southEast->latitude(), 46.98009, 0.000005);
        VERIFY_NEAR(southEast->longitude(), 15.57167, 0.000005);
        const auto northEast = area->getNorthEastMapPoint();
        const auto southWest = area->getSouthWestPoint();
        VERIFY_NEAR(northEast->latitude(), northWest->latitude(), 1e-9);
        // Not equal to the longitude of the north-west corner: meridians lie further apart in the
        // south, so 10 km span 0.13167 degrees here against 0.13211 there. The four corners thus
        // form no exact rectangle in degrees.
        VERIFY_NEAR(southWest->longitude(), 15.30833, 0.00001);
        QCOMPARE(northWest->getClass(), &MapPoint::staticMetaObject);

        // A clone is independent of its source.
        const auto clone = MapOfflineData::clone(area.get());
        QCOMPARE(clone->getClass(), &MapOfflineData::staticMetaObject);
        // The larger radius must move only the corners of the clone. The source keeps its 10 and
        // has to repeat its earlier corner exactly, hence the tolerance of 0 below.
        clone->setRadius(15);
        QCOMPARE(area->radius(), 10.0);
        QVERIFY(clone->getNorthWestMapPoint()->latitude() > northWest->latitude());
        VERIFY_NEAR(area->getNorthWestMapPoint()->latitude(), northWest->latitude(), 0);
        QVERIFY(!MapOfflineData::clone(nullptr));

        MapOfflineData still;
        still.setLatitude(47.07);
        still.setLongitude(15.44);
        still.setLevel(5);
        // Zero is a valid radius, unlike an absent one; the corners then all fall on the centre.
        still.setRadius(0);
        QVERIFY(still.isValid());
        VERIFY_NEAR(still.getNorthWestMapPoint()->latitude(), 47.07, 1e-9);
        VERIFY_NEAR(still.getSouthEastMapPoint()->longitude(), 15.44, 1e-9);
    }

    void notOfflineAreas_data()
    {
        QTest::addColumn<QString>("data");
        // Has all four values, so only the element name can be the reason for the refusal.
        QTest::newRow("map point") << "<MapPoint lat=\"47\" long=\"15\" level=\"13\" radius=\"10\"/>";
        QTest::newRow("no radius") << "<MapOfflineData lat=\"47\" long=\"15\" level=\"13\"/>";
        QTest::newRow("level no number") << "<MapOfflineData lat=\"47\" long=\"15\" level=\"x\" radius=\"10\"/>";
        QTest::newRow("no centre") << "<MapOfflineData lat=\"47\" level=\"13\" radius=\"10\"/>";
        // Leaves the content item without any data element.
        QTest::newRow("no data") << "";
    }
    void notOfflineAreas()
    {
        QFETCH(QString, data);
        const auto content = contentOf(data);
        QVERIFY(!MapOfflineData::create(content.get()));
        // The same text goes through the direct XML route as well, since both ways in must refuse
        // it alike.
        QVERIFY(!MapOfflineData::fromXML(
            xml(QStringLiteral("<ContentItem contentId=\"3\" isActive=\"true\">%1</ContentItem>").arg(data))));
        QVERIFY(!MapOfflineData::create(nullptr));

        MapOfflineData invalid;
        // An area without values has no corners, so these calls return null and callers must check
        // before using them.
        QVERIFY(!invalid.getNorthWestMapPoint());
        QVERIFY(!invalid.getSouthWestPoint());
    }

    void offlineAreaEvents()
    {
        MapOfflineData area;
        QSignalSpy level(&area, &MapOfflineData::levelChanged);
        QSignalSpy radius(&area, &MapOfflineData::radiusChanged);
        QSignalSpy data(&area, &Content::dataChanged);
        area.setLevel(13);
        // Repeating the value raises neither the level signal nor dataChanged.
        area.setLevel(13);
        QCOMPARE(level.count(), 1);
        QCOMPARE(data.count(), 1);
        area.setRadius(10);
        QCOMPARE(radius.count(), 1);
        QCOMPARE(data.count(), 2);
        // Attributes that were never set do not appear, so the element has no coordinates. The
        // text form still prints them, as NaN.
        QCOMPARE(area.data().toString(), QStringLiteral("<MapOfflineData level=\"13\" radius=\"10\"/>"));
        QCOMPARE(area.toString(), QStringLiteral("Latitude=NaN Longitude=NaN Level=13 Range=10"));
    }
};

// Runs the slots with a core application only, so no display is needed. The moc file is included
// after it because a class with Q_OBJECT is defined in this source file rather than in a header.
QTEST_GUILESS_MAIN(TestGeo)
#include "tst_Geo.moc"

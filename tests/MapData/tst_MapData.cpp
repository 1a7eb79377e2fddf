// The map data records: display data (identity, attributes, status, glow,
// labels, extents), the category tree and the list helpers.

#include "BL/CacheManager.h"
#include "BL/Geo/Category.h"
#include "BL/Geo/MapDisplayData.h"
#include "BL/Geo/MapVector.h"
#include "BL/Geo/PointOfInterest.h"
#include "BL/Geo/Route.h"
#include "BL/SettingManager.h"
#include "Core/Components/GlowFilter.h"
#include "Core/Time/Clock.h"
#include "Support/FakeMap.h"
#include "Support/Settings.h"
#include "Support/Xml.h"
#include "Core/Utils/Values.h"

#include <QSignalSpy>
#include <QtTest>

#include <cmath>

using namespace Vantel::Pagora::BL::Geo;
using Vantel::NaN;
using Vantel::Core::Components::GlowFilter;
using Vantel::Core::Time::ManualClock;
using Vantel::Core::Time::ScopedClock;
using Vantel::Pagora::BL::CacheManager;
using Vantel::Pagora::ServiceAccess::Transfer::Objects::Content;
using Vantel::Pagora::ServiceAccess::Transfer::Objects::MapDisplayDataStatus;
using Vantel::Tests::FakeGraphicsLayer;
using Vantel::Tests::FakeMapView;
using Vantel::Tests::xml;

namespace {

// The data text goes in with the last .arg call, so a percent marker inside it is not filled by
// the id or the parent. The default id 3 is what createByKind later expects as contentId 3.0.
std::unique_ptr<Content> contentOf(const QString& data, int id = 3, int parent = -1)
{
    return Content::fromXML(xml(QStringLiteral("<ContentItem contentId=\"%1\" parentId=\"%2\">%3</ContentItem>")
                                    .arg(id)
                                    .arg(parent)
                                    .arg(data)));
}

std::shared_ptr<PointOfInterest> poi(const QString& uid, double lat = 47, double lon = 15)
{
    auto content = contentOf(QStringLiteral("<PointOfInterest uid=\"%1\" lat=\"%2\" long=\"%3\"/>")
                                 .arg(uid, QString::number(lat), QString::number(lon)));
    return std::shared_ptr<PointOfInterest>(PointOfInterest::create(content.get()));
}

// The uid serves as the name too. The id becomes the category's contentId, which its children
// later report as their parentId.
std::shared_ptr<Category> category(const QString& uid, int id = 10)
{
    auto content = contentOf(QStringLiteral("<Category uid=\"%1\" name=\"%1\"/>").arg(uid), id);
    return std::shared_ptr<Category>(Category::create(content.get()));
}

// Turns a list into text that QCOMPARE can print. A null entry or a missing uid becomes a marker
// word, so it shows up as a mismatch instead of being dereferenced.
template <class List>
QStringList uids(const List& list)
{
    QStringList result;
    for (const auto& item : list)
        result << (item ? item->uid().value_or(QStringLiteral("(none)")) : QStringLiteral("(null)"));
    return result;
}

// Now is a whole minute, so that the stamps' minutes fall where the test puts them.
constexpr qint64 kNowMs = 1'767'261'600'000; // 2026-01-01 10:00 UTC

// Counts back from kNowMs, not from the real clock, so it only makes sense under a clock set to
// kNowMs. The text is in local time: 25 * 60 minutes is 90,000,000 ms, which in UTC gives
// 31.12.2025 09:00. Negative minutes give a stamp in the future.
QString stampMinutesAgo(double minutes)
{
    return QDateTime::fromMSecsSinceEpoch(kNowMs - qint64(minutes * 60000)).toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

// The stamp is taken as text, not as a time, so that a test can also pass forms that cannot be
// read.
MapDisplayDataStatus statusRecord(const QString& id, double status, const QString& stamp)
{
    MapDisplayDataStatus record;
    record.MapDisplayDataStatusId = id;
    record.AppId = 103;
    record.Status = status;
    record.Timestamp = stamp;
    return record;
}

// The tree A(p1, p2; B(p3; C(p4)), D(p5)).
struct Tree
{
    // The numbers are contentIds. The tree keeps its own pointer to each node, so a test can reach
    // a deep one without walking down from a.
    std::shared_ptr<Category> a = category("A", 1), b = category("B", 2), c = category("C", 3), d = category("D", 4);
    // Only p1 and p2 have positions of their own; the other three share the default 47, 15.
    std::shared_ptr<PointOfInterest> p1 = poi("p1", 46, -10), p2 = poi("p2", 48, -12), p3 = poi("p3"), p4 = poi("p4"),
                                     p5 = poi("p5");
    // The order of the calls matters: siblings of one kind appear in the expected lists in the
    // order they are added here. Nodes are attached from the root down, so a subtree grows after
    // its top already hangs in the tree.
    Tree()
    {
        a->addMapDisplayData(p1);
        a->addMapDisplayData(p2);
        a->addCategory(b);
        b->addMapDisplayData(p3);
        b->addCategory(c);
        c->addMapDisplayData(p4);
        a->addCategory(d);
        d->addMapDisplayData(p5);
    }
};

} // namespace

// QtTest runs each private slot as a test, and a slot named with _data supplies the rows for the
// slot of the same name. Tests share the two singletons, which init and cleanup reset, and
// _Events, which links attributeSettersAnnounce to record().
class TestMapData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test and each data row. Without the reset, a status record or an age limit
    // from one row would still count in the next.
    void init()
    {
        CacheManager::resetInstance();
        Vantel::Pagora::BL::SettingManager::resetInstance();
    }
    // Runs after a failed row too, so the singletons are also cleared when a test stops halfway.
    void cleanup()
    {
        CacheManager::resetInstance();
        Vantel::Pagora::BL::SettingManager::resetInstance();
    }

    // --- display data ---

    void newPointOfInterest()
    {
        // A point made without a content record gets a generated uid. The 36 characters are the
        // length of a UUID written with hyphens and without braces.
        PointOfInterest point;
        QVERIFY(point.uid());
        QCOMPARE(point.uid()->size(), 36);
        QVERIFY(point.selected() && point.expanded() && point.displayed());
        QCOMPARE(point.level(), 0.0);
        // Minus one means that no content record stands behind the point.
        QCOMPARE(point.contentId(), -1.0);
        // A new point has no position yet; it turns valid once both coordinates are set.
        QVERIFY(!point.isValid());
        point.setLatitude(47);
        point.setLongitude(15);
        QVERIFY(point.isValid());
        QVERIFY(PointOfInterest().uid() != point.uid());
        // A number drawn on a point is shifted by this offset; pointMarkers finds the same -12 as
        // the offsetY of the number graphic.
        QCOMPARE(point.numberOffset(), -12.0);
        QCOMPARE(Route().numberOffset(), 0.0);
    }

    // Each refused row fails for one reason: the uid, the position or the element's name.
    void createByKind_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("kind"); // the class made, "" for none
        QTest::newRow("point") << "<PointOfInterest uid=\"u\" lat=\"47\" long=\"15\"/>" << "PointOfInterest";
        QTest::newRow("route") << "<Route uid=\"u\" lat=\"47\" long=\"15\" routeId=\"9\"/>" << "Route";
        QTest::newRow("point without uid") << "<PointOfInterest lat=\"47\" long=\"15\"/>" << "";
        QTest::newRow("point with empty uid") << "<PointOfInterest uid=\"\" lat=\"47\" long=\"15\"/>" << "";
        // Latitude ends at 90, so 97 is refused although uid and longitude are fine.
        QTest::newRow("point out of range") << "<PointOfInterest uid=\"u\" lat=\"97\" long=\"15\"/>" << "";
        QTest::newRow("route without coordinates") << "<Route uid=\"u\" routeId=\"9\"/>" << "";
        // Uid and coordinates are both in order here, so it is the element name alone that rules
        // the record out.
        QTest::newRow("page") << "<Page uid=\"u\" lat=\"47\" long=\"15\"/>" << "";
        // A category is map data but not display data, so this factory returns null for it;
        // Category::create is the one that makes it.
        QTest::newRow("category") << "<Category uid=\"u\"/>" << "";
    }
    void createByKind()
    {
        QFETCH(QString, data);
        QFETCH(QString, kind);
        auto content = contentOf(data);
        std::unique_ptr<MapDisplayData> item = MapDisplayData::create(content.get());
        // className() includes the namespaces, so the last section after "::" is compared, for
        // example Route. A null item gives a null string, which QCOMPARE treats as equal to the
        // empty text in the rows.
        QCOMPARE(item ? QString::fromLatin1(item->metaObject()->className()).section(QStringLiteral("::"), -1) : QString(),
                 kind);
        if (item) {
            QCOMPARE(item->uid(), std::optional<QString>(QStringLiteral("u")));
            QCOMPARE(item->contentId(), 3.0);
        }
        QVERIFY(!MapDisplayData::create(nullptr));
    }

    // Checks which signals a setter raises and in which order, by letting record() collect their
    // names. The connections are direct, so the list is complete as soon as the setter returns.
    void attributeSettersAnnounce()
    {
        auto point = poi("u");
        QStringList events;
        for (const char* name : { "nameChanged", "descriptionChanged", "iconChanged", "showStatusChanged",
                                  "linkToContentChanged", "dataChanged", "addressChanged" }) {
            // The leading "2" is what Qt's SIGNAL() macro puts before a signature. It is added by
            // hand because the names come from a list at run time, giving for example
            // "2nameChanged()".
            const QByteArray signal = QByteArray("2") + name + "()";
            connect(point.get(), signal.constData(), this, SLOT(record()));
        }
        // From here on record() writes into the local list; until then it ignores signals.
        _Events = &events;
        point->setName(QStringLiteral("Übungsplatz"));
        QCOMPARE(events, (QStringList { "nameChanged", "dataChanged" }));
        point->setName(QStringLiteral("Übungsplatz"));
        // Setting the value already held raises nothing, so the count stays at two.
        QCOMPARE(events.size(), 2);
        events.clear();
        // The two calls pass separate objects with the same id. Only one pair of events follows,
        // so the setter compares by value and not by identity.
        point->setIcon(ServiceImageDataFor(5104));
        point->setIcon(ServiceImageDataFor(5104));
        QCOMPARE(events, (QStringList { "iconChanged", "dataChanged" }));
        QCOMPARE(point->data().attributeText(QStringLiteral("icon")), QStringLiteral("id=5104"));
        events.clear();
        // No icon means that the attribute is gone, not that it is present with empty text.
        point->setIcon(std::nullopt);
        QVERIFY(!point->data().hasAttribute(QStringLiteral("icon")));
        events.clear();
        point->setLinkToContent(42);
        QCOMPARE(point->data().attributeText(QStringLiteral("link")), QStringLiteral("42"));
        QCOMPARE(point->linkToContent(), 42.0);
        // NaN stands for "no link". It removes the attribute and is announced like any other
        // change, which gives the second pair of events below.
        point->setLinkToContent(NaN);
        QVERIFY(!point->data().hasAttribute(QStringLiteral("link")));
        QCOMPARE(events, (QStringList { "linkToContentChanged", "dataChanged", "linkToContentChanged", "dataChanged" }));
        events.clear();
        point->setAddress(QStringLiteral("Hauptstraße 1"));
        // The address raises only its own signal, without the dataChanged that follows a name,
        // icon or link.
        QCOMPARE(events, QStringList { "addressChanged" });
        // A content record's text that holds no valid image id is no icon.
        auto content = contentOf("<PointOfInterest uid=\"u\" lat=\"47\" long=\"15\" icon=\"id=abc\"/>");
        QVERIFY(!PointOfInterest::create(content.get())->icon());
        // The list dies with this function while the test object lives on, so the pointer must not
        // stay behind.
        _Events = nullptr;
    }

    // Only the word "true" counts, in any mix of cases. Other texts that often mean yes, such as
    // "yes" or "1", leave the status hidden, as does a missing attribute.
    void showStatusReading_data()
    {
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<bool>("shown");
        QTest::newRow("true") << "showStatus=\"true\"" << true;
        QTest::newRow("TRUE") << "showStatus=\"TRUE\"" << true;
        QTest::newRow("True") << "showStatus=\"True\"" << true;
        QTest::newRow("yes") << "showStatus=\"yes\"" << false;
        QTest::newRow("1") << "showStatus=\"1\"" << false;
        QTest::newRow("empty") << "showStatus=\"\"" << false;
        QTest::newRow("absent") << "" << false;
    }
    void showStatusReading()
    {
        QFETCH(QString, attribute);
        QFETCH(bool, shown);
        auto content = contentOf(QStringLiteral("<PointOfInterest uid=\"u\" lat=\"47\" long=\"15\" %1/>").arg(attribute));
        auto point = PointOfInterest::create(content.get());
        QCOMPARE(point->showStatus(), shown);
        auto graphic = std::make_shared<MapGraphic>();
        // The graphic starts with one glow already on it. When the status is shown there must
        // still be exactly one afterwards, so a repeated call does not pile up filters; when it is
        // hidden the old glow must be taken off.
        graphic->filters.append(std::make_shared<GlowFilter>());
        point->drawStatus(graphic);
        QCOMPARE(graphic->filters.size(), shown ? 1 : 0);
    }

    // Expected -1 means undefined: the record did not match, its stamp could not be used, or it
    // was too old. The rows at 23 and 25 hours enclose the default limit.
    void statusByAge_data()
    {
        QTest::addColumn<QString>("recordId");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("stamp");
        QTest::addColumn<double>("limit"); // minutes; NaN keeps the default
        QTest::addColumn<double>("status");
        QTest::newRow("open, 23 hours ago") << "poi-1" << 1.0 << stampMinutesAgo(23 * 60) << NaN << 1.0;
        QTest::newRow("open, 25 hours ago") << "poi-1" << 1.0 << stampMinutesAgo(25 * 60) << NaN << -1.0;
        QTest::newRow("closed, fresh") << "poi-1" << 0.0 << stampMinutesAgo(1) << NaN << 0.0;
        QTest::newRow("id in upper case") << "POI-1" << 1.0 << stampMinutesAgo(5) << NaN << 1.0;
        QTest::newRow("another id") << "poi-2" << 1.0 << stampMinutesAgo(5) << NaN << -1.0;
        // A stamp ten minutes ahead of the clock is not taken as fresh; the status stays
        // undefined.
        QTest::newRow("in the future") << "poi-1" << 1.0 << stampMinutesAgo(-10) << NaN << -1.0;
        QTest::newRow("unreadable") << "poi-1" << 1.0 << "yesterday" << NaN << -1.0;
        // In UTC this time is only one hour old, so it is the form of the text and not its age
        // that makes it unusable.
        QTest::newRow("ISO form") << "poi-1" << 1.0 << "2026-01-01 09:00" << NaN << -1.0;
        QTest::newRow("empty") << "poi-1" << 1.0 << "" << NaN << -1.0;
        // With a limit of 20 minutes, a stamp 30 minutes old is obsolete, while the next row's 10
        // minutes are still within it. Both would pass under the default.
        QTest::newRow("a short limit") << "poi-1" << 1.0 << stampMinutesAgo(30) << 20.0 << -1.0;
        QTest::newRow("within a short limit") << "poi-1" << 1.0 << stampMinutesAgo(10) << 20.0 << 1.0;
    }
    void statusByAge()
    {
        QFETCH(QString, recordId);
        QFETCH(double, value);
        QFETCH(QString, stamp);
        QFETCH(double, limit);
        QFETCH(double, status);
        // Fixes the present at kNowMs, the moment from which stampMinutesAgo counts back. With the
        // real clock the ages in the rows would mean nothing.
        ManualClock clock(kNowMs);
        ScopedClock scope(clock);
        // The limit has to be in the settings before the status is read below. NaN skips the step,
        // so the default applies.
        if (!std::isnan(limit))
            setSetting(QStringLiteral("mapDisplayDataStatusUpdateLimit"), QString::number(limit));
        auto point = poi("poi-1");
        QCOMPARE(point->status(), -1.0); // nothing applied yet
        // Nothing hands the record to the point directly. The cache finds the point by its uid,
        // ignoring case, which is why the row with POI-1 still matches.
        CacheManager::instance()->addMapDispalyDataStatus(statusRecord(recordId, value, stamp));
        QCOMPARE(point->status(), status);
    }

    // Both records carry the same stamp, so the second wins by arriving later and not by being
    // newer. Its id is also written in another case.
    void laterStatusRecordWins()
    {
        ManualClock clock(kNowMs);
        ScopedClock scope(clock);
        auto point = poi("poi-1");
        QSignalSpy loaded(point.get(), &MapDisplayData::loadedFromXml);
        CacheManager::instance()->addMapDispalyDataStatus(statusRecord("poi-1", 1, stampMinutesAgo(5)));
        CacheManager::instance()->addMapDispalyDataStatus(statusRecord("Poi-1", 0, stampMinutesAgo(5)));
        QCOMPARE(point->status(), 0.0);
        // The signal comes once for each applied record, so listeners hear of the second one as
        // well.
        QCOMPARE(loaded.count(), 2);
        // A clone keeps the applied status; it turns undefined once obsolete.
        auto copy = PointOfInterest::clone(point.get());
        QCOMPARE(copy->lastStatusUpdate(), point->lastStatusUpdate());
        // No further record arrives. Moving the clock alone makes the stamp 25 hours and 5 minutes
        // old, past the default limit, and the copied status reads as undefined.
        clock.advance(qint64(25) * 3600 * 1000);
        QCOMPARE(copy->status(), -1.0);
    }

    // NaN in the value column means that no record is sent at all, so the point keeps its
    // undefined status and glows in the first color.
    void glowByStatus_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<quint32>("color");
        QTest::newRow("undefined") << NaN << quint32(0xFF8A3D);
        QTest::newRow("closed") << 0.0 << quint32(0xFF2323);
        QTest::newRow("open") << 1.0 << quint32(0x1CFF1C);
    }
    void glowByStatus()
    {
        QFETCH(double, value);
        QFETCH(quint32, color);
        ManualClock clock(kNowMs);
        ScopedClock scope(clock);
        auto point = poi("poi-1");
        // Without this the attribute is absent and counts as false. The setter also writes it into
        // the data, in lower case.
        point->setShowStatus(true);
        QCOMPARE(point->data().attributeText(QStringLiteral("showStatus")), QStringLiteral("true"));
        if (!std::isnan(value))
            CacheManager::instance()->addMapDispalyDataStatus(statusRecord("poi-1", value, stampMinutesAgo(1)));
        const auto filters = point->createGlowEffect();
        QCOMPARE(filters.size(), 1);
        // The list holds filters by a base type, so the cast both proves that this one is a glow
        // and gives access to its fields.
        const auto* glow = dynamic_cast<const GlowFilter*>(filters.first().get());
        QVERIFY(glow);
        QCOMPARE(glow->color, color);
        QCOMPARE(glow->strength, 10.0);
        QCOMPARE(glow->blurX, 6.0);
        QCOMPARE(glow->blurY, 6.0);
    }

    // The label falls back in steps: a name that is not blank, then the two coordinates, then the
    // uid. A single coordinate is not enough for the second step, as the last row shows.
    void labels_data()
    {
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<QString>("text");
        QTest::newRow("name") << "name=\"Prüfstelle\" lat=\"47.1\" long=\"15.4\"" << "Prüfstelle";
        QTest::newRow("empty name") << "name=\"\" lat=\"47.1\" long=\"15.4\"" << "47.1, 15.4";
        QTest::newRow("one blank") << "name=\" \" lat=\"47.1\" long=\"15.4\"" << "47.1, 15.4";
        QTest::newRow("no name") << "lat=\"47.1\" long=\"15.4\"" << "47.1, 15.4";
        QTest::newRow("no coordinates") << "" << "u-1";
        QTest::newRow("latitude only") << "lat=\"47.1\"" << "u-1";
    }
    void labels()
    {
        QFETCH(QString, attributes);
        QFETCH(QString, text);
        // Built empty and filled by setData, because create() would return null for the rows
        // without a full position. The uid from the data replaces the generated one.
        PointOfInterest point;
        point.setData(xml(QStringLiteral("<PointOfInterest uid=\"u-1\" %1/>").arg(attributes)));
        QCOMPARE(point.text(), text);
        FakeGraphicsLayer layer;
        // The tooltip must be the same text as the label, including the fallbacks.
        QCOMPARE(point.drawToGraphicsLayer(&layer)->tooltip, text);
    }

    void extentsZoomAndCentre()
    {
        auto point = poi("u", 47, 15);
        const WebMercatorPoint at = point->toWebMercatorMapPoint();
        FakeMapView map;
        // Zooming without a map does nothing; the single extent counted below comes from the
        // second call.
        point->zoomIn(nullptr);
        point->zoomIn(&map);
        QCOMPARE(map.extents.size(), 1);
        // A point has no size of its own, so it shows a square of 3000 map units, 1500 to each
        // side of its projected position.
        QCOMPARE(map.extents.first(), (MapExtent { at.x - 1500, at.y - 1500, at.x + 1500, at.y + 1500 }));
        QCOMPARE(map.centres.size(), 1); // a point of interest centres on itself after the zoom
        QCOMPARE(map.centres.first().x, at.x);
        point->centerAt(&map);
        QCOMPARE(map.centres.size(), 2);
        // A point without a position has no extent to show.
        PointOfInterest nowhere;
        // With no position there is nothing to build the square around, so the result is empty
        // rather than a square at the origin.
        QVERIFY(!nowhere.getExtent());
    }

    void distances()
    {
        auto point = poi("u", 47, 15);
        // NaN marks a distance that was never calculated; zero would look like a real result.
        QVERIFY(std::isnan(point->distance()));
        MapPoint north(48, 15);
        // One degree along a meridian on a sphere of radius 6378.137 km is 6378.137 * pi / 180 =
        // 111.3195, so the unit is kilometres. Rounding to four decimals keeps floating-point
        // noise out of the comparison.
        QCOMPARE(std::round(point->calculateDistance(&north) * 10000) / 10000, 111.3195);
        QCOMPARE(std::round(point->distance() * 10000) / 10000, 111.3195);
        // The static form records it on the first point too.
        MapPoint self(47, 15);
        // Both points lie at 47, 15, so the result is 0, and it replaces the 111.3195 kept from
        // before.
        QCOMPARE(MapPoint::calculateDistance(point.get(), &self), 0.0);
        QCOMPARE(point->distance(), 0.0);
        MapPoint invalid;
        // A default MapPoint has no position. The failed calculation overwrites the stored 0 with
        // NaN instead of leaving an outdated distance.
        QVERIFY(std::isnan(point->calculateDistance(&invalid)));
        QVERIFY(std::isnan(point->distance()));
    }

    void pointMarkers()
    {
        auto point = poi("u", 47, 15);
        FakeGraphicsLayer layer;
        // Drawing again adds a new graphic and does not move or reuse the earlier one, so the
        // layer holds two.
        const MapGraphicPtr first = point->drawToGraphicsLayer(&layer);
        const MapGraphicPtr second = point->drawToGraphicsLayer(&layer);
        QVERIFY(first != second);
        QCOMPARE(layer.graphics.size(), 2);
        QCOMPARE(second->symbol, MapGraphic::Symbol::PictureMarker);
        QCOMPARE(second->picture, PointOfInterest::TARGET_PICTURE);
        QCOMPARE(second->markerWidth, 36.0);
        QCOMPARE(second->id, QStringLiteral("u"));
        // The point remembers only its latest graphic. Removing it takes that one off the layer,
        // and the first one stays.
        QCOMPARE(point->removeFromGraphicsLayer(&layer), second);
        QCOMPARE(layer.graphics, QList<MapGraphicPtr> { first });
        // isMe shows on the next drawing only.
        point->setIsMe(true);
        QCOMPARE(first->picture, PointOfInterest::TARGET_PICTURE);
        // Drawing without a layer still builds and returns a graphic, now with the other picture.
        QCOMPARE(point->drawToGraphicsLayer(nullptr)->picture, PointOfInterest::POSITION_PICTURE);
        // A copy takes isMe and the last marker.
        auto copy = PointOfInterest::clone(point.get());
        QVERIFY(copy->isMe());
        // The copy points to the very same graphic object, not to a duplicate of it.
        QCOMPARE(copy->graphic(), point->graphic());
        // The number graphic.
        const MapGraphicPtr number = point->drawNumber(&layer, 7);
        QCOMPARE(number->symbol, MapGraphic::Symbol::Text);
        QCOMPARE(number->text, QStringLiteral("7"));
        QCOMPARE(number->offsetY, -12.0);
        QVERIFY(number->bold);
        QCOMPARE(number->textSize, 18.0);
    }

    // The copy is made through the base class and must still come out as a PointOfInterest. It
    // keeps the uid of its source instead of getting a new one, since the list helpers and the
    // category's removal recognise items by uid.
    void copiesKeepIdentityAndState()
    {
        auto point = poi("same");
        point->setSelected(false);
        point->setLevel(3);
        MapPoint there(48, 15);
        point->calculateDistance(&there);
        auto copy = MapDisplayData::clone(point.get());
        QCOMPARE(copy->uid(), point->uid());
        QVERIFY(!copy->selected());
        QCOMPARE(copy->level(), 3.0);
        QCOMPARE(copy->distance(), point->distance());
        // The source never had a name, so it would show one only if the two shared their data.
        copy->setName(QStringLiteral("changed"));
        QVERIFY(!point->name());
        QVERIFY(qobject_cast<PointOfInterest*>(copy.get()));
    }

    // --- category tree ---

    void descendantLists_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("expected");
        // The walk goes depth first: B, then C inside it, and only then D. The category asked is
        // not part of its own list.
        QTest::newRow("categoryDescendants") << "categoryDescendants" << QStringList { "B", "C", "D" };
        QTest::newRow("mapDisplayDataDescendants")
            << "mapDisplayDataDescendants" << QStringList { "p1", "p2", "p3", "p4", "p5" };
        QTest::newRow("mapDataChildren") << "mapDataChildren" << QStringList { "p1", "p2", "B", "D" };
        // Each category stands directly before its own content: B is followed by p3, then C with
        // p4, before D begins.
        QTest::newRow("mapDataDescendants")
            << "mapDataDescendants" << QStringList { "p1", "p2", "B", "p3", "C", "p4", "D", "p5" };
    }
    void descendantLists()
    {
        QFETCH(QString, list);
        QFETCH(QStringList, expected);
        Tree tree;
        // A point added twice stands twice among the children only.
        tree.a->addMapDisplayData(poi("p1"));
        // The extra point is another object with the uid p1. The plain list of children takes it,
        // giving p1, p2, p1, while the combined lists compared below name each uid once.
        QCOMPARE(tree.a->mapDisplayDataChildren().size(), 3);
        QStringList actual;
        if (list == "categoryDescendants")
            actual = uids(tree.a->categoryDescendants());
        else if (list == "mapDisplayDataDescendants")
            actual = uids(tree.a->mapDisplayDataDescendants());
        else if (list == "mapDataChildren")
            actual = uids(tree.a->mapDataChildren());
        else
            actual = uids(tree.a->mapDataDescendants());
        QCOMPARE(actual, expected);
    }

    // A category switches its children off before it announces its own change, subcategories first
    // and then points. Someone hearing a category's signal can therefore rely on everything below
    // it being done.
    void switchingOffPassesDown()
    {
        Tree tree;
        QStringList order;
        connectSelected(tree.a.get(), "A", order);
        connectSelected(tree.b.get(), "B", order);
        connectSelected(tree.c.get(), "C", order);
        connectSelected(tree.d.get(), "D", order);
        connectSelected(tree.p1.get(), "p1", order);
        connectSelected(tree.p3.get(), "p3", order);
        connectSelected(tree.p4.get(), "p4", order);
        connectSelected(tree.p5.get(), "p5", order);
        tree.a->setSelected(false);
        // Reading the order from the bottom: C switches off p4 and then reports, B goes on with
        // p3, D does the same with p5, and p1 comes just before A. No listener is connected to p2,
        // so it is checked by its state.
        QCOMPARE(order, (QStringList { "p4", "C", "p3", "B", "p5", "D", "p1", "A" }));
        QVERIFY(!tree.p2->selected());
        order.clear();
        // The value does not change this time, so nothing is passed down and no signal is raised.
        tree.a->setSelected(false);
        QVERIFY(order.isEmpty());
    }

    // Passing down depends on a real change at each level, so a point switched on again by hand
    // below a category that is off survives when the top is switched off.
    void childSwitchedOffAloneKeepsItsChildren()
    {
        Tree tree;
        tree.b->setSelected(false); // B, p3, C, p4 off
        tree.p3->setSelected(true); // p3 on again by itself
        tree.a->setSelected(false);
        // B was off already: the change stops there.
        QVERIFY(tree.p3->selected());
        QVERIFY(!tree.p1->selected());
        QVERIFY(!tree.d->selected());
    }

    void expandingAndDisplaying()
    {
        Tree tree;
        // Closing a category hides what is below it but not the category itself.
        tree.a->setExpanded(false);
        QVERIFY(tree.a->displayed());
        QVERIFY(!tree.b->displayed() && !tree.d->displayed() && !tree.p1->displayed());
        // The grandchildren follow through each child whose displayed changed.
        QVERIFY(!tree.c->displayed() && !tree.p3->displayed() && !tree.p4->displayed());
        // Opening shows the whole subtree again, down to p4, because B, C and D are still
        // expanded.
        tree.a->setExpanded(true);
        QVERIFY(tree.b->displayed() && tree.c->displayed() && tree.p4->displayed());
        // Opening a hidden category shows none of its children.
        tree.a->setDisplayed(false);
        // While A is hidden, its expanded flag can change both ways without any effect on the
        // children.
        tree.a->setExpanded(false);
        tree.a->setExpanded(true);
        QVERIFY(!tree.b->displayed() && !tree.p1->displayed());
        // A closed child keeps its children hidden when the parent shows again.
        tree.a->setDisplayed(true);
        // B stays visible as a closed entry, while p3 and C below it disappear.
        tree.b->setExpanded(false);
        QVERIFY(tree.b->displayed() && !tree.p3->displayed() && !tree.c->displayed());
    }

    void levelsAndParents()
    {
        auto parent = category("P", 40);
        parent->setLevel(2);
        auto child = category("K", 41);
        auto grandchild = category("G", 42);
        auto point = poi("q");
        child->addCategory(grandchild);
        // The child is filled before it is attached, so attaching it has to renumber the whole
        // subtree: P is at level 2, K becomes 3, and G and q become 4.
        child->addMapDisplayData(point);
        QSignalSpy parentChanged(child.get(), &Category::categoryParentChanged);
        parent->addCategory(child);
        QCOMPARE(child->level(), 3.0);
        QCOMPARE(grandchild->level(), 4.0);
        QCOMPARE(point->level(), 4.0);
        // The parentId is the parent's contentId, here the 40 given to P, and not its uid.
        QCOMPARE(child->parentId(), 40.0);
        QCOMPARE(child->categoryParent(), parent.get());
        QCOMPARE(parentChanged.count(), 1);
        QCOMPARE(point->parentId(), 41.0);
        // Removal by uid: a copy of the child names it.
        QSignalSpy childrenChanged(parent.get(), &Category::categoryChildrenChanged);
        // The clone is a different object with the same uid, and it is enough to take the real
        // child out.
        parent->removeCategory(CategoryPtr(Category::clone(child.get())));
        QVERIFY(parent->categoryChildren().isEmpty());
        QCOMPARE(childrenChanged.count(), 1);
        QCOMPARE(child->categoryParent(), parent.get()); // keeps its parent reference
        // The child has already gone, so the second removal changes nothing and raises no signal.
        parent->removeCategory(child);
        QCOMPARE(childrenChanged.count(), 1);
        // Points are removed by uid as well: this is a new object that merely shares the uid q.
        child->removeMapDisplayData(poi("q"));
        QVERIFY(child->mapDisplayDataChildren().isEmpty());
    }

    // From level 0 on, the name is indented by 2 * (level + 1) blanks and a dash, so level 2 gives
    // six blanks. Level -1 leaves the bare name.
    void levelnames_data()
    {
        QTest::addColumn<double>("level");
        QTest::addColumn<QString>("levelname");
        QTest::newRow("-1") << -1.0 << "Fahrschulen";
        QTest::newRow("0") << 0.0 << "  - Fahrschulen";
        QTest::newRow("1") << 1.0 << "    - Fahrschulen";
        QTest::newRow("2") << 2.0 << "      - Fahrschulen";
    }
    void levelnames()
    {
        QFETCH(double, level);
        QFETCH(QString, levelname);
        Category item;
        item.setName(QStringLiteral("Fahrschulen"));
        item.setLevel(level);
        QCOMPARE(item.levelname(), levelname);
    }

    void centres_data()
    {
        QTest::addColumn<QList<QPointF>>("points"); // (latitude, longitude)
        QTest::addColumn<double>("longitude");
        QTest::addColumn<double>("latitude");
        // Both longitudes are negative, so a search for bounds that began at 0 would give -6 in
        // place of -11. The next row does the same for the positive side, where the middle is 16.
        QTest::newRow("west") << QList<QPointF> { { 46, -10 }, { 48, -12 } } << -11.0 << 47.0;
        QTest::newRow("east") << QList<QPointF> { { 47, 15 }, { 48, 17 } } << 16.0 << 47.5;
        QTest::newRow("one") << QList<QPointF> { { 47.07, 15.44 } } << 15.44 << 47.07;
        QTest::newRow("none") << QList<QPointF> {} << 0.0 << 0.0;
    }
    void centres()
    {
        QFETCH(QList<QPointF>, points);
        QFETCH(double, longitude);
        QFETCH(double, latitude);
        auto group = category("G");
        // An empty subcategory has no position to offer and must not shift the centre, not even in
        // the row without points.
        group->addCategory(category("only sub-categories count not"));
        int n = 0;
        // The rows abuse QPointF as a pair: x is the latitude and y the longitude, in the order
        // that poi() takes them.
        for (const QPointF& p : points)
            group->addMapDisplayData(poi(QStringLiteral("p%1").arg(++n), p.x(), p.y()));
        // The middle is formed in degrees and projected afterwards. Projecting first would give
        // another y, because the Mercator scale grows with latitude.
        const WebMercatorPoint expected = WebMercatorPoint::fromGeographic(latitude, longitude);
        const WebMercatorPoint centre = group->toWebMercatorMapPoint();
        QVERIFY(std::abs(centre.x - expected.x) < 1e-6 && std::abs(centre.y - expected.y) < 1e-6);
        FakeMapView map;
        group->zoomIn(&map);
        if (points.isEmpty()) {
            QVERIFY(!group->getExtent());
            // Without points there is no extent, so zooming falls back to the map's initial view.
            QCOMPARE(map.initialExtentShown, 1);
            QVERIFY(map.extents.isEmpty());
        } else {
            QCOMPARE(map.extents.size(), 1);
            QCOMPARE(map.extents.first().center().x, group->getExtent()->center().x);
        }
        group->centerAt(&map);
        // One centring in total shows that zoomIn on a category does not centre by itself, unlike
        // a point's zoomIn. The empty group centres too, as its centre is defined as 0, 0.
        QCOMPARE(map.centres.size(), 1);
    }

    // The clone repeats the whole subtree with new objects under the same uids, so a change that
    // passes down in the copy must not reach the source.
    void clonesAreIndependent()
    {
        Tree tree;
        auto copy = Category::clone(tree.a.get());
        QCOMPARE(uids(copy->mapDataDescendants()), uids(tree.a->mapDataDescendants()));
        QVERIFY(copy->categoryChildren().first() != tree.b);
        copy->setSelected(false);
        QVERIFY(tree.a->selected() && tree.b->selected() && tree.p4->selected());
        // Follows the copy from B to C to p4, to show that switching off passes down through the
        // cloned children.
        QVERIFY(!copy->categoryChildren().first()->categoryChildren().first()->mapDisplayDataChildren().first()->selected());
        // Each clone keeps the parent reference of its source.
        QCOMPARE(copy->categoryChildren().first()->categoryParent(), tree.a.get());
    }

    // The two flags travel in opposite directions: a category counts as used when something below
    // it is used, while marking it deleted passes down to all that the test checks below it.
    void usedBelow()
    {
        Tree tree;
        QVERIFY(!tree.a->isUsed());
        tree.p4->setIsUsed(true); // three levels below A
        QVERIFY(tree.a->isUsed() && tree.b->isUsed() && tree.c->isUsed());
        QVERIFY(!tree.d->isUsed());
        tree.a->setIsDeleted(true);
        QVERIFY(tree.c->isDeleted() && tree.p5->isDeleted());
    }

    // Mirrors the rules for points: a missing uid or another element's name gives null, while a
    // category made directly gets a generated uid.
    void categoryCreation()
    {
        auto withoutUid = contentOf("<Category name=\"x\"/>");
        QVERIFY(!Category::create(withoutUid.get()));
        auto point = contentOf("<PointOfInterest uid=\"u\" lat=\"47\" long=\"15\"/>");
        QVERIFY(!Category::create(point.get()));
        Category fresh;
        QCOMPARE(fresh.uid()->size(), 36);
        QCOMPARE(fresh.type(), std::optional<QString>(QStringLiteral("Category")));
    }

    // --- list helpers ---

    void pushAndFind()
    {
        auto a = poi("a"), b = poi("b");
        MapDataList list { a, b };
        auto aCopy = MapDataPtr(MapDisplayData::clone(a.get()));
        // The copy has the uid of an item already in the list, so the push is dropped although the
        // object is a different one.
        MapVector::pushMapData(&list, aCopy);
        QCOMPARE(list.size(), 2);
        QVERIFY(MapVector::containsMapData(&list, aCopy));
        QCOMPARE(MapVector::indexOfMapData(&list, aCopy), 0);
        list.append(aCopy); // by other means
        // Two entries now share the uid; the search returns the first.
        QCOMPARE(MapVector::indexOfMapData(&list, aCopy), 0);
        QCOMPARE(MapVector::indexOfMapData(nullptr, a), -1);
        QCOMPARE(MapVector::indexOfMapData(&list, nullptr), -1);
        // A null item or a null list is ignored, so the size stays at the three entries from
        // before.
        MapVector::pushMapData(&list, nullptr);
        MapVector::pushMapData(nullptr, a);
        QCOMPARE(list.size(), 3);
    }

    // Valid positions run from 0 to the length, where the length means append. An index outside
    // that range drops the item and is not clamped to the nearest end.
    void pushAt_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("front") << 0 << QStringList { "c", "a", "b" };
        QTest::newRow("middle") << 1 << QStringList { "a", "c", "b" };
        QTest::newRow("length appends") << 2 << QStringList { "a", "b", "c" };
        QTest::newRow("past the end") << 3 << QStringList { "a", "b" };
        QTest::newRow("negative") << -1 << QStringList { "a", "b" };
    }
    void pushAt()
    {
        QFETCH(int, index);
        QFETCH(QStringList, expected);
        MapDataList list { poi("a"), poi("b") };
        MapVector::pushMapDataAt(&list, poi("c"), index);
        QCOMPARE(uids(list), expected);
        MapVector::pushMapDataAt(&list, poi("a"), 0); // held already
        QCOMPARE(uids(list), expected);
        // The other two families follow the same rule.
        MapDisplayDataList objects { poi("a"), poi("b") };
        MapVector::pushMapDisplayDataAt(&objects, poi("c"), index);
        QCOMPARE(uids(objects), expected);
        CategoryList categories { category("a"), category("b") };
        MapVector::pushCategoryAt(&categories, category("c"), index);
        QCOMPARE(uids(categories), expected);
    }

    // Here the length itself is out of range, unlike in pushAt, because no item stands there. A
    // bad index returns null and leaves the list as it was.
    void popAt_data()
    {
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("popped"); // "" for null
        QTest::addColumn<QStringList>("left");
        QTest::newRow("middle") << QStringList { "a", "b", "c" } << 1 << "b" << QStringList { "a", "c" };
        QTest::newRow("first") << QStringList { "a", "b", "c" } << 0 << "a" << QStringList { "b", "c" };
        QTest::newRow("at the length") << QStringList { "a", "b", "c" } << 3 << "" << QStringList { "a", "b", "c" };
        QTest::newRow("negative") << QStringList { "a", "b" } << -1 << "" << QStringList { "a", "b" };
        QTest::newRow("empty") << QStringList {} << 0 << "" << QStringList {};
    }
    void popAt()
    {
        QFETCH(QStringList, list);
        QFETCH(int, index);
        QFETCH(QString, popped);
        QFETCH(QStringList, left);
        CategoryList categories;
        for (const QString& uid : list)
            categories.append(category(uid));
        const CategoryPtr item = MapVector::popCategoryAt(&categories, index);
        // A null result is mapped to an empty string so that it can be compared with the "" in the
        // rows.
        QCOMPARE(item ? *item->uid() : QString(), popped);
        QCOMPARE(uids(categories), left);
        QVERIFY(!MapVector::popCategoryAt(nullptr, 0));
    }

    void concatKeepsTheFirstOfAUid()
    {
        auto a = poi("a"), b = poi("b");
        MapDataList source { a, b, MapDataPtr(MapDisplayData::clone(a.get())) };
        MapDataList target;
        MapVector::concatMapData(&target, &source);
        QCOMPARE(uids(target), (QStringList { "a", "b" }));
        // Compares pointers, not uids: the entry kept is the first object and not its clone
        // further back.
        QCOMPARE(target.first(), MapDataPtr(a));
        MapVector::concatMapData(&target, &source);
        QCOMPARE(target.size(), 2);
        MapVector::concatMapData(nullptr, &source);
        // The cast gives the null pointer a list type, which a bare nullptr does not carry.
        MapVector::concatMapData(&target, static_cast<const MapDataList*>(nullptr));
        CategoryList left { category("x") }, right { category("x"), category("y") };
        MapVector::concatCategories(&left, &right);
        QCOMPARE(uids(left), (QStringList { "x", "y" }));
    }

    void castToMapData()
    {
        CategoryList categories { category("a"), category("b") };
        const std::optional<MapDataList> cast = MapVector::castToMapData(&categories);
        QVERIFY(cast);
        QCOMPARE(uids(*cast), (QStringList { "a", "b" }));
        // One null entry makes the whole cast fail; the result is none and not a shortened list.
        categories.append(nullptr);
        QVERIFY(!MapVector::castToMapData(&categories));
        QList<std::shared_ptr<QObject>> objects { std::make_shared<QObject>() };
        // A plain QObject is not map data, so this list cannot be cast either.
        QVERIFY(!MapVector::castToMapData(&objects));
        // A null list is different from one that cannot be cast: it yields an empty list, not
        // none.
        QVERIFY(MapVector::castToMapData(static_cast<const CategoryList*>(nullptr))->isEmpty());
        // A none result joins nothing.
        MapDataList target { poi("t") };
        MapVector::concatMapData(&target, MapVector::castToMapData(&categories));
        QCOMPARE(target.size(), 1);
    }

    // Notes the name of the signal that called it, without parentheses, for example nameChanged.
    // As a private slot it is also run by QtTest as a test of its own; there is no sender then,
    // and the null check on _Events keeps it from asking for one.
    void record()
    {
        if (_Events)
            *_Events << QString::fromLatin1(sender()->metaObject()->method(senderSignalIndex()).name());
    }

private:
    static std::optional<Vantel::Pagora::Util::Data::ServiceImageData> ServiceImageDataFor(double id)
    {
        return Vantel::Pagora::Util::Data::ServiceImageData(id);
    }
    // Category and MapDisplayData each have their own selectedChanged, so the type is found out
    // first. The name is captured by value and the list by reference, so the list must still exist
    // whenever the object's selection changes. The object is also the connection's context, which
    // ends the connection with it.
    static void connectSelected(QObject* object, const QString& name, QStringList& order)
    {
        if (auto* c = qobject_cast<Category*>(object))
            QObject::connect(c, &Category::selectedChanged, c, [&order, name] { order << name; });
        else if (auto* p = qobject_cast<MapDisplayData*>(object))
            QObject::connect(p, &MapDisplayData::selectedChanged, p, [&order, name] { order << name; });
    }
    // Loads a settings document with this single entry, the same way that real settings come in.
    // The next reset of the SettingManager drops it again.
    static void setSetting(const QString& key, const QString& value)
    {
        Vantel::Pagora::BL::SettingManager::instance().loadFromXML(Vantel::Tests::settingsDocument({ { key, value } }));
    }

    // Points to the list of the test that is collecting signals, and does not own it. Null means
    // that record() ignores what arrives.
    QStringList* _Events = nullptr;
};

// Starts the tests without a GUI application, which is enough because maps and layers are fakes.
// The class with Q_OBJECT stands in a source file, so its moc output has to be included at the
// end.
QTEST_GUILESS_MAIN(TestMapData)
#include "tst_MapData.moc"

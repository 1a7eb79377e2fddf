// The map data manager: the tree and the flat lists of a language built from
// the cached contents, copies handed out, reading again only when needed,
// isUsed, the offline tile address; broken trees (parent cycles, deep nests);
// a generated cache of 100 categories, 5,000 points and 50 routes; the demo
// school.

#include "BL/AppStringTableManager.h"
#include "BL/CacheManager.h"
#include "BL/DeviceCache.h"
#include "BL/InMemoryCache.h"
#include "BL/MapDataManager.h"
#include "BL/SettingManager.h"
#include "Core/Files/StorageFolder.h"
#include "Core/Time/Clock.h"
#include "Support/Xml.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using namespace Vantel::Pagora::BL::Geo;
using Vantel::Core::Time::ManualClock;
using Vantel::Core::Time::ScopedClock;
using Vantel::Pagora::BL::AppStringTableManager;
using Vantel::Pagora::BL::CacheManager;
using Vantel::Pagora::BL::DeviceCache;
using Vantel::Pagora::BL::InMemoryCache;
using Vantel::Pagora::BL::MapDataManager;
using Vantel::Tests::xml;

namespace {

// Language 1 as cached XML. Content 2 names poi-used and cat-b on a Map page, content 3 asks for
// everything with MapDataAll, and content 6 is an offline area without a radius, set against the
// complete one in content 5. Contents 10 to 16 form the tree cat-a > cat-b with its objects. The
// rest are edge cases: a category without uid with children, and one uid shared by a category and
// a point. Many expected lists below depend on the order and the positions here, so an added
// element usually means changes in several tests.
const char* const kGerman = R"(<Contents>
<ContentItem contentId="1" parentId="-1"><Page label="root"/></ContentItem>
<ContentItem contentId="2" parentId="1" position="1"><Map><MapData uid="poi-used"/><MapData uid="cat-b"/></Map></ContentItem>
<ContentItem contentId="3" parentId="1" position="2"><Map><MapDataAll/></Map></ContentItem>
<ContentItem contentId="5" parentId="-1"><MapOfflineData lat="47.07" long="15.44" level="13" radius="10"/></ContentItem>
<ContentItem contentId="6" parentId="-1"><MapOfflineData lat="47.07" long="15.44" level="13"/></ContentItem>
<ContentItem contentId="10" parentId="-1" isActive="false"><Category uid="cat-a" name="A"/></ContentItem>
<ContentItem contentId="11" parentId="10" position="1"><PointOfInterest uid="poi-1" lat="47" long="15"/></ContentItem>
<ContentItem contentId="12" parentId="10" position="2"><Category uid="cat-b" name="B"/></ContentItem>
<ContentItem contentId="13" parentId="12" position="1"><Route uid="route-1" lat="47" long="15" routeId="900"/></ContentItem>
<ContentItem contentId="14" parentId="12" position="2"><Page label="not map data"/></ContentItem>
<ContentItem contentId="15" parentId="12" position="3"><PointOfInterest uid="poi-used" lat="47.1" long="15.1"/></ContentItem>
<ContentItem contentId="16" parentId="10" position="3"><PointOfInterest uid="poi-no-coordinates"/></ContentItem>
<ContentItem contentId="20" parentId="-1"><Category name="no uid"/></ContentItem>
<ContentItem contentId="21" parentId="20"><PointOfInterest uid="poi-orphan" lat="46" long="14"/></ContentItem>
<ContentItem contentId="22" parentId="20"><Category uid="cat-under-no-uid"/></ContentItem>
<ContentItem contentId="30" parentId="-1"><Category uid="shared" name="shared uid"/></ContentItem>
<ContentItem contentId="31" parentId="-1" validTo="2001-01-01 00:00:00"><PointOfInterest uid="shared" lat="46" long="14"/></ContentItem>
</Contents>)";

// Language 2 uses content ids 40 and 41, which do not occur in the German contents, so nothing
// here replaces a German record. The German categories are therefore expected after cat-en when
// language 2 is read.
const char* const kEnglish = R"(<Contents>
<ContentItem contentId="40" parentId="-1"><Category uid="cat-en" name="English"/></ContentItem>
<ContentItem contentId="41" parentId="40"><PointOfInterest uid="poi-en" lat="48" long="16"/></ContentItem>
</Contents>)";

// Keeps the order of the list, so a comparison with the result also checks sorting. An item
// without a uid appears as "(none)" instead of vanishing, which would hide it from the comparison.
template <class List>
QStringList uids(const List& list)
{
    QStringList result;
    for (const auto& item : list)
        result << item->uid().value_or(QStringLiteral("(none)"));
    return result;
}

// Counts the warnings of the map category.
struct MapWarnings
{
    // Qt takes a plain function pointer as message handler, so the handler is static and what it
    // collects has to be static as well. For that reason one MapWarnings object may live at a
    // time: a second one would clear the lines of the first and store the handler itself as the
    // previous one.
    static inline QStringList lines;
    static inline QtMessageHandler previous = nullptr;
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        // The category pointer can be null, so it is tested before it is compared. Warnings of
        // other categories are not counted, which keeps unrelated output from changing the
        // expected number.
        if (type == QtWarningMsg && context.category && QByteArray(context.category) == "pagora.map")
            lines << message;
        // Each message is also passed on, counted or not, so the test log still shows it.
        if (previous)
            previous(type, context, message);
    }
    MapWarnings()
    {
        // Lines of an earlier test are dropped here and not in the destructor, so each count
        // starts at zero with a new object.
        lines.clear();
        previous = qInstallMessageHandler(handler);
    }
    // Puts back the handler that was active before. A null pointer here would make Qt return to
    // its default handler.
    ~MapWarnings() { qInstallMessageHandler(previous); }
};

// Builds one content element for the generated caches. The data is inserted as it stands, without
// escaping, so it has to be well-formed XML with its own placeholders already filled. It goes in
// as the last argument, so no later arg call can replace a % marker inside it.
QByteArray item(int id, int parent, int position, const QString& data)
{
    return QStringLiteral("<ContentItem contentId=\"%1\" parentId=\"%2\" position=\"%3\">%4</ContentItem>\n")
        .arg(id)
        .arg(parent)
        .arg(position)
        .arg(data)
        .toUtf8();
}

} // namespace

// Each test starts from new singletons and the two small languages above. Tests that need other
// contents initialize the cache manager again with a cache of their own, which takes the place of
// the one from init.
class TestMapDataManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this before each test function and before each data row, so a row never sees
    // what an earlier one loaded.
    void init()
    {
        // Time stands still unless a test advances it, so load times can be compared for equality.
        // The scope is built from this clock, hence the clock is made first.
        _Clock = std::make_unique<ManualClock>(1'767'261'600'000);
        _Scope = std::make_unique<ScopedClock>(*_Clock);
        MapDataManager::resetInstance();
        CacheManager::resetInstance();
        Vantel::Pagora::BL::SettingManager::resetInstance();
        // The ids 1 and 2 tie the languages to the cache entries Content.1 and Content.2 saved
        // below.
        AppStringTableManager::Instance()->LoadLanguageListFromXML(
            xml("<LanguageListResponse><Language LanguageId=\"1\" Key=\"DE\"/><Language LanguageId=\"2\" Key=\"EN\"/>"
                "</LanguageListResponse>"));
        _Cache = std::make_shared<InMemoryCache>();
        // The entries are saved before the cache manager is initialized with the cache, because
        // that call reads the contents.
        _Cache->saveXML(QStringLiteral("Content.1"), xml(kGerman));
        _Cache->saveXML(QStringLiteral("Content.2"), xml(kEnglish));
        CacheManager::instance()->initialize(_Cache);
        // Puts a second between the reading of the cache and whatever a test loads later, so the
        // two moments differ.
        _Clock->advance(1000);
    }
    // The singletons go while the manual clock is still in force. The scope is released before the
    // clock it was built from; the other order would leave it referring to a destroyed clock.
    void cleanup()
    {
        MapDataManager::resetInstance();
        CacheManager::resetInstance();
        Vantel::Pagora::BL::SettingManager::resetInstance();
        _Scope.reset();
        _Clock.reset();
    }

    void onlyThroughInstance()
    {
        QCOMPARE(MapDataManager::instance(), MapDataManager::instance());
        QCOMPARE(QString::fromLatin1(MapDataManager::INSTANTIATION_REFUSAL),
                 QStringLiteral("No Instantiation allowed. Use 'instance' instead of 'new'."));
    }

    // Without a language the getters answer with empty lists or null, and NaN as update time means
    // that nothing was loaded. A comparison with == would never match NaN, hence std::isnan.
    void nothingBeforeALanguage()
    {
        MapDataManager* manager = MapDataManager::instance();
        QVERIFY(manager->getRootCategories().isEmpty());
        QVERIFY(manager->getMapData().isEmpty());
        QVERIFY(!manager->getMapDataById(QStringLiteral("cat-a")));
        QVERIFY(std::isnan(manager->lastUpdateTime()));
        // A language given to a getter reads that language.
        QCOMPARE(uids(manager->getRootCategories(1)), (QStringList { "cat-a", "shared" }));
        // The argument of the getter is kept: it became the manager's language, as if
        // setLanguageId(1) had been called.
        QCOMPARE(manager->languageId(), 1.0);
    }

    // Checks the tree against the flat lists. cat-under-no-uid is expected in neither category
    // list because its parent has no uid, while poi-orphan, a point under that same parent, does
    // appear among the flat points.
    void treeAndFlatLists()
    {
        MapDataManager* manager = MapDataManager::instance();
        manager->setLanguageId(1);
        // Inactive and expired contents count like any other.
        QCOMPARE(uids(manager->getCategories()), (QStringList { "cat-a", "cat-b", "shared" }));
        // cat-b is missing here since it hangs under cat-a.
        QCOMPARE(uids(manager->getRootCategories()), (QStringList { "cat-a", "shared" }));
        QCOMPARE(uids(manager->getRoutes()), QStringList { "route-1" });
        QCOMPARE(uids(manager->getPointOfInterests()), (QStringList { "poi-1", "poi-used", "poi-orphan", "shared" }));
        // The order is by kind: 3 categories, then 1 route, then 4 points, 8 in all. The uid
        // "shared" appears twice, once for the category and once for the point. The display list
        // in the next check is the same without the 3 categories.
        QCOMPARE(uids(manager->getMapData()),
                 (QStringList { "cat-a", "cat-b", "shared", "route-1", "poi-1", "poi-used", "poi-orphan", "shared" }));
        QCOMPARE(uids(manager->getMapDisplayData()), (QStringList { "route-1", "poi-1", "poi-used", "poi-orphan", "shared" }));
        // The two Map pages, contents 2 and 3.
        QCOMPARE(manager->maps().size(), 2);

        const CategoryPtr a = manager->getRootCategories().first();
        // Children come by position across kinds: poi-1 has position 1 and cat-b position 2. The
        // third child, poi-no-coordinates, is left out because it has no lat and long.
        QCOMPARE(uids(a->mapDataChildren()), (QStringList { "poi-1", "cat-b" }));
        // The Page below B is not attached; the route under B is a record of
        // its own beside the flat one.
        const CategoryPtr b = a->categoryChildren().first();
        QCOMPARE(uids(b->mapDataChildren()), (QStringList { "route-1", "poi-used" }));
        // Levels count from 0 at a root: cat-a is 0, cat-b 1 and the route under it 2.
        QCOMPARE(b->level(), 1.0);
        QCOMPARE(b->mapDisplayDataChildren().first()->level(), 2.0);
        // The parent id is the content id of cat-a, 10, not a uid.
        QCOMPARE(b->parentId(), 10.0);
        QVERIFY(qobject_cast<Route*>(b->mapDisplayDataChildren().first().get()));
        // The nested category stands on its own in getCategories, with its children.
        QCOMPARE(uids(manager->getCategories().at(1)->mapDataChildren()), (QStringList { "route-1", "poi-used" }));

        // A category wins over a record of the same uid.
        QVERIFY(qobject_cast<Category*>(manager->getMapDataById(QStringLiteral("shared"))->object()));
        // The lookup among display data leaves categories out, so the same uid finds the point
        // here.
        QVERIFY(qobject_cast<PointOfInterest*>(manager->getMapDisplayDataById(QStringLiteral("shared")).get()));
        // Uids are compared with regard to case. The point without coordinates, asked for next, is
        // not found by its uid either.
        QVERIFY(!manager->getMapDataById(QStringLiteral("SHARED")));
        QVERIFY(!manager->getMapDataById(QStringLiteral("poi-no-coordinates")));

        // Offline areas: the valid one only.
        QCOMPARE(manager->getMapOfflineData().size(), 1);
        // Content 6 has the same place and level as content 5 but no radius, so it does not count
        // as an area.
        QVERIFY(manager->hasMapOfflineData());
        QCOMPARE(manager->getMapOfflineData().first()->radius(), 10.0);
    }

    // Use passes from a child up to the categories around it, not down from a category to its
    // contents. Content 2 names poi-used and cat-b, and cat-a becomes used through them.
    void usedByMapPages()
    {
        MapDataManager* manager = MapDataManager::instance();
        manager->setLanguageId(1);
        const CategoryList categories = manager->getCategories();
        QVERIFY(categories.at(0)->isUsed());  // A: through B and poi-used
        QVERIFY(categories.at(1)->isUsed());  // B: named
        QVERIFY(!categories.at(2)->isUsed()); // shared: a MapDataAll page marks nothing
        const auto points = manager->getPointOfInterests();
        // poi-1 lies under cat-a, which is used, and is still unused itself.
        QVERIFY(!points.at(0)->isUsed());
        QVERIFY(points.at(1)->isUsed());
        // The route lies directly under cat-b, which a page names, and is not marked by that.
        QVERIFY(!manager->getRoutes().first()->isUsed());
    }

    // Each getter call hands out a deep copy, so a page may switch and open items without touching
    // another page or the manager.
    void copiesAreTheCallers()
    {
        MapDataManager* manager = MapDataManager::instance();
        manager->setLanguageId(1);
        const CategoryList first = manager->getRootCategories();
        const CategoryList second = manager->getRootCategories();
        QVERIFY(first.first() != second.first());
        QCOMPARE(uids(first), uids(second));
        first.first()->setSelected(false);
        first.first()->setExpanded(false);
        QVERIFY(second.first()->selected() && second.first()->expanded());
        // The nested categories are copied too, not shared between the two trees.
        QVERIFY(second.first()->categoryChildren().first()->selected());
        // This copy is taken after the change to the first one, so it shows that the stored tree
        // kept its flags.
        const CategoryList third = manager->getRootCategories();
        QVERIFY(third.first()->selected() && third.first()->categoryChildren().first()->displayed());
        // Only the list owns the root. A child holding an owning reference to its parent, or the
        // manager keeping the copy, would raise the count and could keep the tree alive after the
        // caller drops it.
        QCOMPARE(first.first().use_count(), 1);
        const auto points = manager->getPointOfInterests();
        points.first()->setName(QStringLiteral("renamed"));
        QVERIFY(manager->getPointOfInterests().first()->name() != points.first()->name());
    }

    // The manager loads lazily: setting a language only marks the data as outdated, and the next
    // getter reads. The tests tell a new load by lastUpdateTime, so the clock is moved before each
    // step that might load.
    void readsAgainOnlyWhenNeeded()
    {
        MapDataManager* manager = MapDataManager::instance();
        QSignalSpy changed(manager, &MapDataManager::languageIdChanged);
        manager->setLanguageId(1);
        QCOMPARE(changed.count(), 1);
        manager->getRootCategories();
        const double loaded = manager->lastUpdateTime();
        QVERIFY(!std::isnan(loaded));
        _Clock->advance(1000);
        manager->getRootCategories();
        // Setting the same language again neither emits the signal nor drops the loaded data.
        manager->setLanguageId(1);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(manager->lastUpdateTime(), loaded); // nothing read

        // Another language: its own category first, the default language's after.
        manager->setLanguageId(2);
        QCOMPARE(changed.count(), 2);
        // The change of language discards the old load at once, before any getter is called.
        QVERIFY(std::isnan(manager->lastUpdateTime()));
        QCOMPARE(uids(manager->getRootCategories()), (QStringList { "cat-en", "cat-a", "shared" }));

        // New content read into the cache manager: the next getter reads it.
        _Clock->advance(1000);
        // Saving to the cache alone is not enough. The cache manager has to be initialized again,
        // at a time later than the last load, for the manager to see newer content. The clock
        // moves once more afterwards, so the coming load is later than that reading.
        _Cache->saveXML(QStringLiteral("Content.2"),
                        xml("<Contents><ContentItem contentId=\"40\" parentId=\"-1\"><Category uid=\"cat-new\"/>"
                            "</ContentItem></Contents>"));
        CacheManager::instance()->initialize(_Cache);
        _Clock->advance(1000);
        // Only the first entry is compared, since the German categories still follow it.
        QCOMPARE(uids(manager->getRootCategories()).first(), QStringLiteral("cat-new"));
    }

    // The address of offline tiles exists only when the cache lies in a folder. The test changes
    // from the memory cache to a device cache on a temporary folder.
    void offlineTileAddress()
    {
        MapDataManager* manager = MapDataManager::instance();
        QVERIFY(!manager->getMapOfflineUrl()); // the in-memory cache has no folder
        QVERIFY(!manager->hasMapOfflineUrl());
        QTemporaryDir storage;
        Vantel::Core::Files::StorageFolder::setPath(storage.path());
        auto device = std::make_shared<DeviceCache>(storage.path());
        device->initialize(QStringLiteral("key"));
        CacheManager::instance()->initialize(device);
        const std::optional<QString> root = CacheManager::instance()->getRootURL();
        // The optional is checked before it is dereferenced in the next comparison.
        QVERIFY(root);
        // {level}, {row} and {col} stay in the address as literal placeholders.
        QCOMPARE(manager->getMapOfflineUrl(), std::optional<QString>(*root + QStringLiteral("/map/{level}/{row}/{col}.mi")));
        QVERIFY(manager->hasMapOfflineUrl());
        // The manager is not reset here, so a new value of this setting has to count at the next
        // call.
        Vantel::Pagora::BL::SettingManager::instance().loadFromXML(
            xml("<SettingsResponse><Setting key=\"mapCacheRelativeUrl\" value=\"\"/></SettingsResponse>"));
        QVERIFY(!manager->getMapOfflineUrl());
    }

    // In the first row the German record hangs content 1 under itself, so the descent from "self"
    // meets content 1 again and has to stop. In the second the descent goes 1, 2, then 3 from the
    // German contents, whose child is 2 again. Each loop ends with one warning, and the expected
    // uids show that the English record of an id wins: "a" appears, "a-de" does not.
    void brokenTreesEnd_data()
    {
        QTest::addColumn<QString>("german");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QStringList>("categories");
        QTest::addColumn<int>("warnings");
        // In English a root category; the default language names it as its own parent.
        QTest::newRow("its own parent")
            << "<ContentItem contentId=\"1\" parentId=\"1\"><Category uid=\"de-self\"/></ContentItem>"
            << "<ContentItem contentId=\"1\" parentId=\"-1\"><Category uid=\"self\"/></ContentItem>"
            << QStringList { "self" } << 1;
        // A under B under A, through the default language's records.
        QTest::newRow("A under B under A")
            << "<ContentItem contentId=\"3\" parentId=\"2\"><Category uid=\"b\"/></ContentItem>"
               "<ContentItem contentId=\"2\" parentId=\"3\"><Category uid=\"a-de\"/></ContentItem>"
            << "<ContentItem contentId=\"1\" parentId=\"-1\"><Category uid=\"root\"/></ContentItem>"
               "<ContentItem contentId=\"2\" parentId=\"1\"><Category uid=\"a\"/></ContentItem>"
            << QStringList { "root", "a", "b" } << 1;
    }
    void brokenTreesEnd()
    {
        QFETCH(QString, german);
        QFETCH(QString, english);
        QFETCH(QStringList, categories);
        QFETCH(int, warnings);
        auto cache = std::make_shared<InMemoryCache>();
        cache->saveXML(QStringLiteral("Content.1"), xml(QStringLiteral("<Contents>%1</Contents>").arg(german)));
        cache->saveXML(QStringLiteral("Content.2"), xml(QStringLiteral("<Contents>%1</Contents>").arg(english)));
        CacheManager::instance()->initialize(cache);
        // The counter is installed before the getter, because the tree is built, and the warning
        // given, inside that call.
        MapWarnings log;
        // Language 2 is asked for, and the records of language 1 are drawn in with it; the loops
        // exist only in that mix.
        QCOMPARE(uids(MapDataManager::instance()->getCategories(2)), categories);
        QCOMPARE(MapWarnings::lines.size(), warnings);
    }

    // A chain without a loop: content 1 is a root and each content i hangs under i - 1. The 70
    // links have to stay more than MAX_DEPTH, otherwise nothing is cut and no warning comes.
    void deepNestsAreCut()
    {
        QByteArray text = "<Contents>\n";
        for (int i = 1; i <= 70; ++i)
            text += item(i, i == 1 ? -1 : i - 1, 1, QStringLiteral("<Category uid=\"c%1\"/>").arg(i));
        text += "</Contents>";
        auto cache = std::make_shared<InMemoryCache>();
        cache->saveXML(QStringLiteral("Content.1"), xml(QString::fromUtf8(text)));
        CacheManager::instance()->initialize(cache);
        MapWarnings log;
        const CategoryList categories = MapDataManager::instance()->getCategories(1);
        QCOMPARE(categories.size(), MapDataManager::MAX_DEPTH);
        // One warning for the cut, not one for each category left out.
        QCOMPARE(MapWarnings::lines.size(), 1);
        // Levels start at 0, so the deepest category kept has MAX_DEPTH - 1.
        QCOMPARE(categories.last()->level(), double(MapDataManager::MAX_DEPTH - 1));
    }

    void generatedCache()
    {
        // 10 root categories with 9 sub-categories each (100), 50 points of
        // interest in each, and 50 routes among the roots.
        QByteArray text = "<Contents>\n";
        // Ids run on through all kinds. One root takes 1 + 5 + 9 + 500 = 515 ids, so the first
        // root has id 1 and the second 516.
        int id = 1;
        int points = 0;
        int routes = 0;
        for (int root = 0; root < 10; ++root) {
            const int rootId = id++;
            text += item(rootId, -1, root, QStringLiteral("<Category uid=\"cat-%1\" name=\"Kategorie %1\"/>").arg(rootId));
            // Positions from 100 for routes and from 200 for points place them after the
            // sub-categories, which have 1 to 9.
            for (int r = 0; r < 5; ++r, ++routes)
                text += item(id++, rootId, 100 + r,
                             QStringLiteral("<Route uid=\"route-%1\" lat=\"47.%2\" long=\"15.%2\" routeId=\"%3\" color=\"255\"/>")
                                 .arg(routes)
                                 .arg(r)
                                 .arg(9000 + routes));
            for (int sub = 0; sub < 10; ++sub) {
                // Pass 0 adds no category: its 50 points hang directly under the root. Ten passes
                // thus give 9 sub-categories and 500 points.
                const int parent = sub == 0 ? rootId : id++;
                if (sub > 0)
                    text += item(parent, rootId, sub, QStringLiteral("<Category uid=\"cat-%1\"/>").arg(parent));
                // The remainder and the quotient by 100 spread the points over a grid of 100 by
                // 50, so no two share a place. Point 4999 gets lat 47 + 99 * 0.001 = 47.099 and
                // long 15 + 49 * 0.001 = 15.049.
                for (int p = 0; p < 50; ++p, ++points)
                    text += item(id++, parent, 200 + p,
                                 QStringLiteral("<PointOfInterest uid=\"poi-%1\" name=\"Punkt %1\" lat=\"%2\" long=\"%3\" "
                                                "showStatus=\"true\"/>")
                                     .arg(points)
                                     .arg(47 + (points % 100) * 0.001)
                                     .arg(15 + (points / 100) * 0.001));
            }
        }
        text += "</Contents>";
        QCOMPARE(points, 5000);
        auto cache = std::make_shared<InMemoryCache>();
        cache->saveXML(QStringLiteral("Content.1"), xml(QString::fromUtf8(text)));
        CacheManager::instance()->initialize(cache);
        MapDataManager* manager = MapDataManager::instance();
        manager->setLanguageId(1);
        QElapsedTimer timer;
        timer.start();
        // The first getter does the loading, so this time covers building the tree and copying the
        // categories. The times are only logged; no limit is checked, as it would depend on the
        // machine.
        QCOMPARE(manager->getCategories().size(), 100);
        const qint64 loadMs = timer.restart();
        const Vantel::Pagora::BL::Geo::MapDataList all = manager->getMapData();
        const qint64 copyMs = timer.elapsed();
        qInfo("built in %lld ms, getMapData in %lld ms", loadMs, copyMs);
        QCOMPARE(all.size(), 100 + 50 + 5000);
        QCOMPARE(manager->getRootCategories().size(), 10);
        QCOMPARE(manager->getPointOfInterests().size(), 5000);
        QCOMPARE(manager->getRoutes().size(), 50);
        const CategoryList roots = manager->getRootCategories();
        // Descendants reach through all levels: 5 routes and 500 points. The direct children
        // checked below are 5 routes, 50 points and 9 categories.
        QCOMPARE(roots.first()->mapDisplayDataDescendants().size(), 5 + 500);
        QCOMPARE(roots.first()->categoryDescendants().size(), 9);
        QCOMPARE(roots.first()->mapDataChildren().size(), 5 + 50 + 9);
        QCOMPARE(manager->getMapDisplayDataById(QStringLiteral("poi-4999"))->name(), std::optional<QString>("Punkt 4999"));
    }

    // Runs against the demo content, whose folder the build passes in as a macro. Roots and points
    // are checked with lower limits so the content can grow, but the number of routes is exact.
    void demoSchool()
    {
        QFile file(QStringLiteral(VANTEL_DEMO_CONTENT_DIR "/content-de.xml"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        auto cache = std::make_shared<InMemoryCache>();
        cache->saveXML(QStringLiteral("Content.1"), xml(QString::fromUtf8(file.readAll())));
        CacheManager::instance()->initialize(cache);
        MapDataManager* manager = MapDataManager::instance();
        manager->setLanguageId(1);
        const CategoryList roots = manager->getRootCategories();
        QVERIFY(roots.size() >= 2);
        int routes = 0;
        int points = 0;
        for (const CategoryPtr& root : roots)
            for (const MapDisplayDataPtr& item : root->mapDisplayDataDescendants()) {
                // Counting through the trees and through the flat list below has to give the same
                // 2 routes, so no route may lie outside a root category.
                routes += qobject_cast<Route*>(item.get()) ? 1 : 0;
                points += qobject_cast<PointOfInterest*>(item.get()) ? 1 : 0;
                QVERIFY(!item->name().value_or(QString()).isEmpty());
            }
        QCOMPARE(routes, 2);
        QVERIFY(points >= 5);
        QCOMPARE(manager->getRoutes().size(), 2);
        for (const auto& route : manager->getRoutes())
            QCOMPARE(route->routeId() > 0, true);
    }

private:
    // Declared before the scope, so it is also destroyed after it if cleanup did not run.
    std::unique_ptr<ManualClock> _Clock;
    std::unique_ptr<ScopedClock> _Scope;
    // Kept with its concrete type so a test can save new contents into the cache already in use.
    std::shared_ptr<InMemoryCache> _Cache;
};

// No widgets are used, so a core application without a display is enough. The moc file is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestMapDataManager)
#include "tst_MapDataManager.moc"

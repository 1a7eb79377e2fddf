// The cache manager end to end: downloads from the stand-in content and image
// service on 127.0.0.1 into a device cache in a temporary storage folder, the
// ways a download ends, and the lookups on a filled cache.

#include "BL/AppStringTableManager.h"
#include "BL/CacheManager.h"
#include "BL/Controller.h"
#include "BL/DeviceCache.h"
#include "BL/Geo/MapOfflineData.h"
#include "BL/InMemoryCache.h"
#include "BL/SettingManager.h"
#include "Core/Error.h"
#include "Core/Files/StorageFolder.h"
#include "Core/Time/Clock.h"
#include "Core/Time/FrameClock.h"
#include "Core/Utils/NumberText.h"
#include "Core/Xml/XmlElement.h"
#include "ServiceAccess/Service/DataService.h"
#include "ServiceAccess/Soap/SoapClient.h"
#include "ServiceAccess/Transfer/DeviceCredentials.h"
#include "ServiceAccess/Transfer/EntireContentViewResponse.h"
#include "StandIn/ContentStandIn.h"
#include "Support/Credentials.h"
#include "Support/Envelopes.h"
#include "Support/DemoContent.h"
#include "Support/Files.h"
#include "Support/Xml.h"
#include "Util/Data/TimetableType.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <memory>

using namespace Vantel::Pagora;
using Vantel::Core::Error;
using Vantel::Core::Files::StorageFolder;
using Vantel::Core::Time::Clock;
using Vantel::Core::Time::FrameClock;
using Vantel::Core::Time::ManualClock;
using Vantel::Core::Time::ScopedClock;
using Vantel::Core::Utils::NumberText;
using Vantel::Core::Xml::XmlElement;
using Vantel::Pagora::BL::AppStringTableManager;
using Vantel::Pagora::BL::CacheManager;
using Vantel::Pagora::BL::Controller;
using Vantel::Pagora::BL::DeviceCache;
using Vantel::Pagora::BL::InMemoryCache;
using Vantel::Pagora::BL::SettingManager;
using Vantel::Pagora::BL::Event::CacheErrorEvent;
using Vantel::Pagora::BL::Event::CacheStatusEvent;
using Vantel::Pagora::BL::Interface::ICache;
using Vantel::Pagora::Util::Data::ServiceImageData;
using Vantel::Pagora::Util::Data::TimetableType;
using Vantel::Tools::StandIn::ContentStandIn;
using Vantel::Tools::StandIn::Fault;
using Vantel::Tests::copyFolder;
using Vantel::Tests::readFile;
using Vantel::Tests::writeFile;
using Vantel::Tests::requestKinds;
using Vantel::Tests::signIn;
using Vantel::Tests::xml;

namespace {

// The device cache puts this prefix before the names of its documents once it is initialized with
// it, so Settings is stored as id103Settings. Media files carry no prefix. A test that leaves out
// cache->initialize(kKey) finds the documents under their bare names.
const QString kKey = QStringLiteral("id103");

// The names of stored media files: videos end in ".mp4", all else in ".mi".
const QStringList kMediaFiles{QStringLiteral("*.mi"), QStringLiteral("*.mp4")};

// Must agree with the name the device cache gives a stored item, because the size and content
// checks look files up by it. Item 5001 of type 1 gives 5001.mi; an item 77 of type 9 gives
// 77.mp4.
QString storedMediaName(const XmlElement& item)
{
    const bool video = item.attributeText(QStringLiteral("MediaItemTypeId")) == QLatin1String("9");
    return item.attributeText(QStringLiteral("MediaItemId")) + (video ? QStringLiteral(".mp4") : QStringLiteral(".mi"));
}

// What the manager announced, in order.
struct Recorder
{
    // Holds status names and errors in one list, so that a test can compare the whole course of a
    // download, its order and its end, with a single list.
    QStringList statuses;
    // Kept as whole events beside the names, because the progress tests need the counts and sizes
    // each one carried.
    QList<CacheStatusEvent> mediaEvents;
    QList<CacheErrorEvent> errors;
    // The highest number of downloads seen at once. It is sampled, at status events and at frames,
    // so it is a lower bound of the true peak.
    int maxRunning = 0;
    // A count and not a flag, so that a second completion of the same download would show.
    int completes = 0;

    // Once per manager; the connections go with it.
    void follow(CacheManager* manager)
    {
        // The handler writes into this recorder, so the recorder must outlive the manager.
        // Following the same manager twice would record each event twice.
        QObject::connect(manager, &CacheManager::cacheStatusChanged, manager,
                         [this, manager](const CacheStatusEvent& event) {
                             statuses << event.status();
                             if (event.status() == CacheStatusEvent::CacheStatus_MediaItems)
                                 mediaEvents << event;
                             if (event.status() == CacheStatusEvent::CacheStatus_Complete)
                                 ++completes;
                             sample(manager);
                         });
        QObject::connect(manager, &CacheManager::cacheError, manager, [this](const CacheErrorEvent& event) {
            // An error becomes one text such as error:CacheError_Settings:ContentInactive, which
            // the expected lists spell out. An error without a code leaves the text ending in a
            // colon.
            statuses << QStringLiteral("error:") + event.error() + QLatin1Char(':') + event.code().value_or(QString());
            errors << event;
        });
        // Downloads also start and end between two status events; the frame signal gives samples
        // there too.
        QObject::connect(&FrameClock::instance(), &FrameClock::frame, manager, [this, manager] { sample(manager); });
    }
    void sample(CacheManager* manager)
    {
        // Downloads left over from an earlier initialize still run, so they are added in: the
        // limit on parallel downloads is checked for both kinds together.
        maxRunning = std::max(maxRunning, manager->numCacheItemsProcessing() + manager->numCacheItemsOrphaned());
    }
    // A download reports its end by signal, as a completion or as an error, and run() waits for
    // whichever comes. Until clear() is called the old end still counts, so a second run() without
    // it would return at once.
    bool ended() const { return completes > 0 || !errors.isEmpty(); }
    void clear()
    {
        // Clears the records but leaves the connections in place. After clear() the same manager
        // is still followed; only a newly created manager needs follow() again.
        statuses.clear();
        mediaEvents.clear();
        errors.clear();
        maxRunning = 0;
        completes = 0;
    }
};

} // namespace

class CacheManagerTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls init() before and cleanup() after every test function and every data row.
    void init();
    void cleanup();

    void onlyOneInstance();
    // A slot ending in _data supplies the rows for the slot of the same name without that ending.
    void statusEventNumbers_data();
    void statusEventNumbers();

    // Downloads.
    void fullDownload();
    void documentsUnderTheirKeys_data();
    void documentsUnderTheirKeys();
    void progressOfTwentyFiveItems();
    void secondRunDownloadsOnlyWhatIsMissing();
    void inMemoryCacheCompletesWithoutItems();
    void offlineTilesArePlannedOnce();
    void interruptedDownloadIsCompletedByTheNextRun();
    void failedItemsCountAsDoneAndComeAgainAfterInitialize();
    void answersOfAnEarlierInitializeAreIgnored();
    void downloadsOfAnEarlierInitializeAreIgnored();
    void downloadEndsWithOneEvent_data();
    void downloadEndsWithOneEvent();
    void tooLargeAnswerLeavesTheCacheAsItWas();
    void syncTool_data();
    void syncTool();

    // Lookups.
    void contentFallsBackToTheDefaultLanguage();
    void childrenMergeAndSort();
    void positionsAreRenumberedInTheIndex();
    void rootContentsAndRootPage();
    void treeWalks();
    void brokenTreesEnd();
    void indexBuildTime();
    void documentsAndAddresses();

private:
    // Asks for the instance on every call instead of keeping a pointer, because resetInstance()
    // destroys the manager and the next call here creates a new one.
    CacheManager* manager() { return CacheManager::instance(); }
    // Each call gives a new cache object over the same folder. Two calls in one test thus act like
    // two starts of the app on the same files, while reusing one pointer keeps the same cache.
    std::shared_ptr<DeviceCache> deviceCache() { return std::make_shared<DeviceCache>(_Storage->path()); }
    QString stored(const QString& name) const { return _Storage->path() + QLatin1Char('/') + name; }
    QString content(const QString& name) const { return _Content->path() + QLatin1Char('/') + name; }
    // Starts a download and waits for its completion or error. It returns false when neither came
    // in time.
    bool run(int timeoutMs = 30000);
    void writeMediaList(int count);
    // The sizes of the demo school's media files by the name the device
    // cache stores each under.
    QMap<QString, qint64> demoMediaSizes() const;
    void loadLanguages();

    std::unique_ptr<QTemporaryDir> _Content;
    std::unique_ptr<QTemporaryDir> _Storage;
    std::unique_ptr<ContentStandIn> _Service;
    // The envelopes of the service calls in the order they arrived, one entry for each call. One
    // entry can hold a group of several requests.
    QStringList _Received;
    Recorder _Events;
};

// A failed QVERIFY in here makes Qt Test skip the test function, so no test runs on a partly
// prepared setup.
void CacheManagerTest::init()
{
    _Content = std::make_unique<QTemporaryDir>();
    _Storage = std::make_unique<QTemporaryDir>();
    QVERIFY(copyFolder(QStringLiteral(VANTEL_DEMO_CONTENT_DIR), _Content->path()));
    // These tests count the demo school's media items and plan offline areas
    // of their own: the school's own area is taken out of their copy.
    QVERIFY(Vantel::Tests::dropOfflineAreas(_Content->path()));
    StorageFolder::setPath(_Storage->path());
    _Service = std::make_unique<ContentStandIn>(_Content->path());
    // The service must be listening before its address is read for the settings below.
    QVERIFY(_Service->listen());
    _Received.clear();
    connect(_Service.get(), &ContentStandIn::callReceived, this, [this](const QString& text) { _Received << text; });
    SettingManager::instance().setServiceWSDL(_Service->wsdlUrl());
    SettingManager::instance().setServiceRequestTimeout(10);
    // The sign-in has to be in place before a download starts, since the envelopes carry the
    // credentials.
    Controller::instance()->setCredentials(signIn());
    _Events.clear();
    // The first use of manager() creates the instance for this test, because cleanup() removed the
    // one before. Following it here means the recorder's handlers are connected before those a
    // test adds itself.
    _Events.follow(manager());
}

void CacheManagerTest::cleanup()
{
    // The manager goes first, while the recorder, the controller and the folders it works with
    // still exist. The service goes before the content folder it serves from, and the folders are
    // deleted last.
    CacheManager::resetInstance();
    Controller::resetInstance();
    ServiceAccess::Service::DataService::resetInstance();
    AppStringTableManager::resetInstance();
    // The settings object is reset in place. Otherwise the service address set in init() and the
    // settings taken over from a downloaded answer would reach the next test.
    SettingManager::instance().resetForTest();
    _Service.reset();
    _Storage.reset();
    _Content.reset();
}

bool CacheManagerTest::run(int timeoutMs)
{
    // Does not clear the recorder and does not initialize the manager; both are left to the test,
    // since some tests depend on what an earlier run left behind.
    manager()->downloadData(false);
    return QTest::qWaitFor([this] { return _Events.ended(); }, timeoutMs);
}

// media.xml listing `count` pictures (ids 6001...), the demo's files in turn.
void CacheManagerTest::writeMediaList(int count)
{
    // Sorted by name, so that the same id gets the same file on every run. The folder must hold at
    // least one file, as the loop divides by their number; with three files, 6004 would get the
    // first one again.
    const QStringList files = QDir(content(QStringLiteral("media"))).entryList(QDir::Files, QDir::Name);
    QByteArray text = "<MediaItems>";
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("<MediaItem MediaItemId=\"%1\" MediaItemTypeId=\"1\" file=\"media/%2\"/>")
                    .arg(6001 + i)
                    .arg(files.at(i % files.size()))
                    .toUtf8();
    text += "</MediaItems>";
    QVERIFY(writeFile(content(QStringLiteral("media.xml")), text));
}

// The demo's media items: id -> size of the file.
QMap<QString, qint64> CacheManagerTest::demoMediaSizes() const
{
    // Read from the test's own media.xml, so it describes the list as it stands at the time of the
    // call. Its size serves as the number of media items, which holds as long as no id appears
    // twice.
    QMap<QString, qint64> sizes;
    const XmlElement media = XmlElement::parse(readFile(content(QStringLiteral("media.xml"))));
    for (const XmlElement& item : media.children())
        sizes.insert(storedMediaName(item), QFileInfo(content(item.attributeText(QStringLiteral("file")))).size());
    return sizes;
}

void CacheManagerTest::loadLanguages()
{
    // Language 2 is listed first, yet 1 must come out as the default. The lookup tests rely on
    // this: they use 1 as the default language and 2 as the one that falls back to it.
    AppStringTableManager::Instance()->LoadLanguageListFromXML(
        xml("<LanguageListResponse><Language LanguageId=\"2\" Key=\"EN\"/><Language LanguageId=\"1\" Key=\"DE\"/>"
            "</LanguageListResponse>"));
    QCOMPARE(CacheManager::defaultLanguageId(), 1.0);
}

void CacheManagerTest::onlyOneInstance()
{
    QCOMPARE(CacheManager::instance(), CacheManager::instance());
    QCOMPARE(CacheManager::existingInstance(), CacheManager::instance());
    QVERIFY(!manager()->isLoading());
    // NaN stands for no app id. It is unequal to itself, hence the test with isnan.
    QVERIFY(std::isnan(manager()->appId()));
    QVERIFY(manager()->mapDisplayDataStatusList().isEmpty());
}

void CacheManagerTest::statusEventNumbers_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<double>("loaded");
    QTest::addColumn<double>("total");
    QTest::addColumn<double>("percentage");
    QTest::addColumn<QString>("text");
    const double nan = std::nan("");
    // A step without counts has NaN for both, and then no percentage either.
    QTest::newRow("settings") << CacheStatusEvent::CacheStatus_Settings << nan << nan << nan
                              << QStringLiteral("[CacheStatus_Settings]");
    // 10 of 25 gives 10 / 25 * 100 = 40.
    QTest::newRow("media 10 of 25") << CacheStatusEvent::CacheStatus_MediaItems << 10.0 << 25.0 << 40.0
                                    << QStringLiteral("[CacheStatus_MediaItems]");
    // With nothing to load the percentage is NaN, neither 0 nor 100.
    QTest::newRow("total 0") << CacheStatusEvent::CacheStatus_MediaItems << 0.0 << 0.0 << nan
                             << QStringLiteral("[CacheStatus_MediaItems]");
    // The completed status has no text of its own, although its percentage is known.
    QTest::newRow("complete") << CacheStatusEvent::CacheStatus_Complete << 3.0 << 3.0 << 100.0 << QString();
    // An empty status gives an empty text, not a pair of empty brackets, and a missing loaded
    // count makes the percentage NaN even though the total is given.
    QTest::newRow("empty") << QString() << nan << 4.0 << nan << QString();
}

void CacheManagerTest::statusEventNumbers()
{
    QFETCH(QString, status);
    QFETCH(double, loaded);
    QFETCH(double, total);
    QFETCH(double, percentage);
    QFETCH(QString, text);
    const CacheStatusEvent event(status, loaded, total);
    QCOMPARE(event.type(), QStringLiteral("cacheStatusChanged"));
    QCOMPARE(event.status(), status);
    if (std::isnan(percentage))
        QVERIFY(std::isnan(event.percentage()));
    else
        QCOMPARE(event.percentage(), percentage);
    // The sizes were not passed, so they are NaN and cannot be taken for a size of 0.
    QVERIFY(std::isnan(event.loadedSize()) && std::isnan(event.totalSize()));
    // Without a table in force a key shows in brackets.
    QCOMPARE(event.statusText(), text);
    QCOMPARE(CacheErrorEvent(CacheErrorEvent::CacheError_Content).type(), QStringLiteral("cacheError"));
    // An error made without a code holds no value at all, which differs from an empty code.
    QVERIFY(!CacheErrorEvent(CacheErrorEvent::CacheError_Content).code());
}

// --- Downloads ---

void CacheManagerTest::fullDownload()
{
    // No app id is passed here; the check of the requests further down depends on that.
    manager()->initialize(deviceCache());
    QVERIFY(run());
    QVERIFY(!manager()->isLoading());

    const int media = demoMediaSizes().size();
    QStringList expected{CacheStatusEvent::CacheStatus_Settings, CacheStatusEvent::CacheStatus_LanguageList,
                         CacheStatusEvent::CacheStatus_Content};
    // One event more than there are items: the first announces the list with nothing loaded, then
    // one follows for each item that ends. Three items would give four events.
    for (int i = 0; i <= media; ++i)
        expected << CacheStatusEvent::CacheStatus_MediaItems;
    expected << CacheStatusEvent::CacheStatus_Complete;
    QCOMPARE(_Events.statuses, expected);

    // Three groups, one after another, in this order; no request names the app.
    QCOMPARE(_Received.size(), 3);
    // The settings travel alone in the first group. The later groups depend on earlier answers:
    // the last one asks for strings and content once for each language in the list.
    QCOMPARE(requestKinds(_Received.at(0)), (QStringList{"ClearSessionRequest", "SettingsRequest"}));
    QCOMPARE(requestKinds(_Received.at(1)),
             (QStringList{"MapDisplayDataStatusRequest", "TimetableRequest", "TimetableRequest", "TimetableRequest",
                          "AppLanguageListRequest"}));
    QCOMPARE(requestKinds(_Received.at(2)), (QStringList{"AppStringTableRequest", "EntireContentViewRequest",
                                                        "AppStringTableRequest", "EntireContentViewRequest"}));
    // The credentials travel in the same envelope but are no request, so they are left out of the
    // check.
    for (const QString& envelope : _Received)
        for (const XmlElement& request : XmlElement::parse(envelope).children())
            if (request.name() != QStringLiteral("DeviceCredentials"))
                QVERIFY2(!request.hasAttribute(QStringLiteral("AppId")), qPrintable(request.toString()));

    // The settings of the service rule from the settings step on.
    QCOMPARE(SettingManager::instance().mapTypeName(), QStringLiteral("basemap"));
    // Filled from the status answer of the second group; before a download the list is empty.
    QCOMPARE(manager()->mapDisplayDataStatusList().size(), 2);

    // Every media item stored whole; the sizes add up in the events.
    const QMap<QString, qint64> sizes = demoMediaSizes();
    qint64 totalSize = 0;
    for (auto it = sizes.cbegin(); it != sizes.cend(); ++it) {
        QCOMPARE(readFile(stored(it.key())).size(), it.value());
        totalSize += it.value();
    }
    // Exactly one request for each item, so nothing was fetched twice or tried again.
    QCOMPARE(_Service->imageRequestCount(), media);
    // The last event must agree with the files on the disk in count and in bytes, and the
    // manager's own counters below must give the same numbers.
    const CacheStatusEvent& last = _Events.mediaEvents.last();
    QCOMPARE(last.loaded(), double(media));
    QCOMPARE(last.totalSize(), double(totalSize));
    QCOMPARE(last.loadedSize(), double(totalSize));
    QCOMPARE(last.percentage(), 100.0);
    QCOMPARE(_Events.mediaEvents.first().loaded(), 0.0);
    QCOMPARE(_Events.mediaEvents.first().loadedSize(), 0.0);
    QCOMPARE(manager()->cacheItemsStored(), media);
    QCOMPARE(manager()->cacheItemsStoredSize(), double(totalSize));
    QCOMPARE(manager()->cacheItemsFailed(), 0);
    // Only an upper bound, because quick answers may never let the full number of downloads
    // overlap.
    QVERIFY(_Events.maxRunning <= CacheManager::MAX_PARALLEL_DOWNLOADS);
    QVERIFY(!Controller::instance()->hasPendingRequests());

    // The media addresses now point at the stored files.
    const auto address = manager()->getMediaItemURL(5001, 1);
    QVERIFY(address);
    // Compared as absolute local paths, so that the way the URL is written does not matter.
    QCOMPARE(QUrl(*address).toLocalFile(), QFileInfo(stored(QStringLiteral("5001.mi"))).absoluteFilePath());
    ServiceImageData picture(5001);
    picture.setOriginal(true);
    std::optional<ICache::ImageResult> answer;
    // The device cache answers later, from the event loop, so the test has to wait. The handler
    // refers to the local variable, which must live until the answer has come.
    manager()->getImageURL(picture, [&](const ICache::ImageResult& result) { answer = result; });
    QTRY_VERIFY(answer.has_value());
    // The answer holds a string when there is an address and monostate when there is none.
    QVERIFY(std::holds_alternative<QString>(*answer));
    QCOMPARE(QUrl(std::get<QString>(*answer)).toLocalFile(), QFileInfo(stored(QStringLiteral("5001.mi"))).absoluteFilePath());
}

void CacheManagerTest::documentsUnderTheirKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("element");
    QTest::newRow("settings") << "Settings" << "SettingsResponse";
    QTest::newRow("map status") << "MapDisplayDataStatus" << "MapDisplayDataStatusResponse";
    QTest::newRow("timetable") << "Timetable.School.TimeTable" << "Timetable";
    QTest::newRow("changes") << "Timetable.School.TimeTableChanges" << "TimetableChanges";
    // Changes and substitution share the root element TimetableChanges, so only the key tells
    // these two documents apart.
    QTest::newRow("substitution") << "Timetable.School.TimeTableSubstitution" << "TimetableChanges";
    QTest::newRow("languages") << "LanguageList" << "LanguageListResponse";
    QTest::newRow("strings de") << "AppStringTable.1" << "StringTableResponse";
    QTest::newRow("strings en") << "AppStringTable.2" << "StringTableResponse";
    // Only the Contents element of the content answer is stored, so the root name is not that of
    // the whole answer.
    QTest::newRow("content de") << "Content.1" << "Contents";
    QTest::newRow("content en") << "Content.2" << "Contents";
}

void CacheManagerTest::documentsUnderTheirKeys()
{
    QFETCH(QString, key);
    QFETCH(QString, element);
    auto cache = deviceCache();
    // The key is set before the manager gets the cache, so that every document of this run is
    // written with the prefix.
    cache->initialize(kKey);
    manager()->initialize(cache);
    QVERIFY(run());
    cache->waitForWrites(); // documents are written behind the sync
    // Checks the file itself first, then reads the document through the cache, so both the file
    // name and the lookup by the bare key are covered.
    QVERIFY2(QFile::exists(stored(kKey + key)), qPrintable(key));
    const XmlElement document = cache->loadXML(key);
    QCOMPARE(document.name(), element);
    // The prefix AppStringTable. is 15 characters long, so mid(15) leaves the language id, 1 or 2.
    if (key.startsWith(QStringLiteral("AppStringTable.")))
        QCOMPARE(document.attributeText(QStringLiteral("LoadedLanguageId")), key.mid(15));
    // The prefix Timetable. is 10 characters long; the rest, such as School.TimeTable, is the type
    // getTimetable() takes to build the same key again.
    if (key.startsWith(QStringLiteral("Timetable.")))
        QCOMPARE(manager()->getTimetable(key.mid(10)).toString(), document.toString());
}

void CacheManagerTest::progressOfTwentyFiveItems()
{
    writeMediaList(25);
    // Slow answers, so that the downloads overlap.
    _Service->setFault(Fault::delay(60), ContentStandIn::Target::Images);
    manager()->initialize(deviceCache());
    QVERIFY(run());

    QList<double> loaded;
    QList<double> percentages;
    for (const CacheStatusEvent& event : _Events.mediaEvents) {
        loaded << event.loaded();
        percentages << event.percentage();
        QCOMPARE(event.total(), 25.0);
    }
    // Loaded means all items no longer waiting, so running ones are included. After the opening 0,
    // ten downloads start. When the first ends, 15 still wait, which gives 10. Each end is
    // announced before the next start, so the count climbs by one up to 24. The other ten ends
    // find nothing waiting and report 25. These numbers belong to a limit of ten and must change
    // with it.
    QList<double> expected{0};
    for (int i = 10; i <= 24; ++i)
        expected << i;
    for (int i = 0; i < 10; ++i)
        expected << 25;
    QCOMPARE(loaded, expected);
    // 0, 10 and 11 of 25 give 0, 40 and 44 percent.
    QCOMPARE(percentages.mid(0, 3), (QList<double>{0, 40, 44}));
    // Entry 0 is the opening event and entry 1 stands for 10 loaded, so entry 15 stands for 24 of
    // 25, which is 96 percent.
    QCOMPARE(percentages.at(15), 96.0);
    QCOMPARE(percentages.last(), 100.0);
    QCOMPARE(_Events.statuses.last(), CacheStatusEvent::CacheStatus_Complete);
    // With slow answers and 25 items the limit must be reached, not just respected, so this
    // compares for equality.
    QCOMPARE(_Events.maxRunning, CacheManager::MAX_PARALLEL_DOWNLOADS);
    QCOMPARE(_Service->imageRequestCount(), 25);
    for (int i = 0; i < 25; ++i)
        QVERIFY(QFile::exists(stored(QString::number(6001 + i) + QStringLiteral(".mi"))));

    // The sizes: the items planned last go first, so after each event the
    // first (total - loaded) items of the list are the ones still waiting.
    QList<double> sizes;
    // Sizes are gathered in the order of the list, 6001 first, because the sums below depend on
    // which items come first.
    for (int i = 0; i < 25; ++i)
        sizes << double(QFileInfo(stored(QString::number(6001 + i) + QStringLiteral(".mi"))).size());
    double totalSize = 0;
    for (double size : sizes)
        totalSize += size;
    for (const CacheStatusEvent& event : _Events.mediaEvents) {
        double waiting = 0;
        // With 10 loaded, the first 15 entries, 6001 to 6015, are still waiting. Their bytes are
        // taken off the total, and running downloads count as loaded with their full size.
        for (int i = 0; i < 25 - int(event.loaded()); ++i)
            waiting += sizes.at(i);
        QCOMPARE(event.totalSize(), totalSize);
        QCOMPARE(event.loadedSize(), totalSize - waiting);
    }
    // When the download is over, no bytes may be left counted as under way.
    QCOMPARE(manager()->sizeCacheItemsDownloading(), 0.0);
}

void CacheManagerTest::secondRunDownloadsOnlyWhatIsMissing()
{
    // The same cache object serves both parts of this test, so a new download after initialize()
    // is the work of the manager, not of a new cache.
    auto cache = deviceCache();
    manager()->initialize(cache);
    QVERIFY(run());
    const int media = demoMediaSizes().size();
    QCOMPARE(_Service->imageRequestCount(), media);

    // Without initialize, an item queued once is not queued again, even when its file went.
    QVERIFY(QFile::remove(stored(QStringLiteral("5001.mi"))));
    QVERIFY(QFile::remove(stored(QStringLiteral("5104.mi"))));
    // The timetable answer without its table leaves the stored one.
    XmlElement timetables = XmlElement::parse(readFile(content(QStringLiteral("timetables.xml"))));
    // The edit is made through the loop's copy of the element and relies on it being a handle to
    // the shared document, which is then written out as a whole.
    for (XmlElement table : timetables.children())
        if (table.attributeText(QStringLiteral("Type")) == TimetableType::TIMETABLE_SUBSTITUTION)
            table.removeChildren();
    QVERIFY(writeFile(content(QStringLiteral("timetables.xml")), timetables.toUtf8()));
    // Needed before the second run(), which would otherwise see the first completion and return at
    // once.
    _Events.clear();
    QVERIFY(run());
    // No media status at all: the two missing files were queued once before, so the list of items
    // to fetch is empty.
    QCOMPARE(_Events.statuses, (QStringList{CacheStatusEvent::CacheStatus_Settings,
                                            CacheStatusEvent::CacheStatus_LanguageList,
                                            CacheStatusEvent::CacheStatus_Content,
                                            CacheStatusEvent::CacheStatus_Complete}));
    // The counter runs on over the whole test, so the same number means that not one more request
    // came.
    QCOMPARE(_Service->imageRequestCount(), media);
    QVERIFY(!manager()->getTimetable(TimetableType::TIMETABLE_SUBSTITUTION).isNull());

    // After initialize only the two missing files are fetched.
    manager()->initialize(cache);
    _Events.clear();
    QVERIFY(run());
    // The counter still holds the first run's requests; the two deleted files add two.
    QCOMPARE(_Service->imageRequestCount(), media + 2);
    // The opening event and one for each of the two files. The total names only what has to be
    // fetched, not all items the content lists.
    QCOMPARE(_Events.mediaEvents.size(), 3);
    QCOMPARE(_Events.mediaEvents.first().total(), 2.0);
    QVERIFY(QFile::exists(stored(QStringLiteral("5001.mi"))));
    QVERIFY(QFile::exists(stored(QStringLiteral("5104.mi"))));
}

void CacheManagerTest::inMemoryCacheCompletesWithoutItems()
{
    auto cache = std::make_shared<InMemoryCache>();
    manager()->initialize(cache);
    QVERIFY(run());
    // This cache stores no files, so no media items are planned and the chain goes from the
    // content straight to its completion.
    QCOMPARE(_Events.statuses, (QStringList{CacheStatusEvent::CacheStatus_Settings,
                                            CacheStatusEvent::CacheStatus_LanguageList,
                                            CacheStatusEvent::CacheStatus_Content,
                                            CacheStatusEvent::CacheStatus_Complete}));
    QVERIFY(!manager()->isLoading());
    QCOMPARE(_Service->imageRequestCount(), 0);
    // The document can be read back at once; there is no writer to wait for as with the device
    // cache.
    QVERIFY(!cache->loadXML(QStringLiteral("Content.2")).isNull());
    // The in-memory cache has no files: no root address, and media come from the image service.
    QVERIFY(!manager()->getRootURL());
    QVERIFY(!manager()->getFileURL(QStringLiteral("map/1/2/3.mi")));
    // value_or turns a missing address into an empty text, so the comparison fails with a message
    // instead of reading an empty optional.
    QCOMPARE(manager()->getMediaItemURL(5001, 1).value_or(QString()),
             _Service->imageServiceUrl().toString() + QStringLiteral("?id=5001&original=true"));
    std::optional<ICache::ImageResult> answer;
    manager()->getImageURL(ServiceImageData(5002), [&](const ICache::ImageResult& result) { answer = result; });
    // The in-memory cache calls back before getImageURL() returns, so nothing waits here, unlike
    // with the device cache.
    QVERIFY(answer && std::holds_alternative<QString>(*answer));
    // A picture not marked as original gets an address without the original parameter.
    QCOMPARE(std::get<QString>(*answer), _Service->imageServiceUrl().toString() + QStringLiteral("?id=5002"));
    // Without the reset the previous answer could pass for the next one.
    answer.reset();
    // Asking for no picture still calls back, with an empty answer, so a caller is not left
    // waiting.
    manager()->getImageURL(std::nullopt, [&](const ICache::ImageResult& result) { answer = result; });
    QVERIFY(answer && std::holds_alternative<std::monostate>(*answer));
}

void CacheManagerTest::offlineTilesArePlannedOnce()
{
    // Tiles are served by the image service here, one picture for every tile.
    XmlElement settings = XmlElement::parse(readFile(content(QStringLiteral("settings.xml"))));
    // The added setting sends the map's tile addresses to the image service. The placeholders for
    // level, row and column make each tile's address different, while the fixed id returns the
    // same picture for all.
    XmlElement url = settings.appendElement(QStringLiteral("Setting"));
    url.setAttribute(QStringLiteral("key"), QStringLiteral("mapBaseMapUrl"));
    url.setAttribute(QStringLiteral("value"),
                     QStringLiteral("{serviceRoot}/image?original=true&id=5101&tile={level}/{row}/{col}"));
    QVERIFY(writeFile(content(QStringLiteral("settings.xml")), settings.toUtf8()));
    // The first area has level 13, within the levels planned from the area itself, so its radius
    // is widened on some of them. The second has level 8, below them all, so its radius stays as
    // it is.
    const char* areas[] = {
        "<ContentItem contentId=\"900\" parentId=\"1\" position=\"9\">"
        "<MapOfflineData lat=\"48.2082\" long=\"16.3738\" level=\"13\" radius=\"0.5\"/></ContentItem>",
        "<ContentItem contentId=\"901\" parentId=\"1\" position=\"10\">"
        "<MapOfflineData lat=\"47.0707\" long=\"15.4395\" level=\"8\" radius=\"0.3\"/></ContentItem>",
    };
    XmlElement contents = XmlElement::parse(readFile(content(QStringLiteral("content-de.xml"))));
    for (const char* area : areas)
        contents.appendChild(xml(area));
    QVERIFY(writeFile(content(QStringLiteral("content-de.xml")), contents.toUtf8()));
    // The English content lists the first area too: its tiles are not queued twice.
    XmlElement english = XmlElement::parse(readFile(content(QStringLiteral("content-en.xml"))));
    english.appendChild(xml(areas[0]));
    QVERIFY(writeFile(content(QStringLiteral("content-en.xml")), english.toUtf8()));

    // The tiles each level should have: the area, widened below its level,
    // the fixed box from level 9 down.
    QSet<QString> expected;
    // Counts distinct tiles for each level; a tile that both areas need counts once.
    QMap<int, int> perLevel;
    const BL::Geo::MapPoint boxNorthWest(49.050667, 8.85298);
    const BL::Geo::MapPoint boxSouthEast(46.327968, 17.250964);
    for (const char* text : areas) {
        const auto area = BL::Geo::MapOfflineData::fromXML(xml(text));
        QVERIFY(area);
        // Repeats the planning rule independently of the manager. Levels 17 to 11 depend on the
        // area, while 9, 7 and 5 take the fixed box, which is the same for both areas and so adds
        // its tiles to the set once.
        for (int level : {17, 15, 13, 11, 9, 7, 5}) {
            QList<QPoint> tiles;
            if (level <= 9) {
                tiles = boxNorthWest.toTilePoints(&boxSouthEast, level);
            } else {
                // Works on a clone, because a radius changed on the area itself would carry over
                // into the next levels of this loop.
                const auto wider = BL::Geo::MapOfflineData::clone(area.get());
                // Each level further down makes the area wider. For level 13 and radius 0.5, level
                // 13 uses 0.5 * 1.5 * 1 = 0.75 and level 11 uses 0.5 * 1.5 * 3 = 2.25, while 17
                // and 15 keep 0.5.
                if (level <= area->level())
                    wider->setRadius(area->radius() * 1.5 * (1 + area->level() - level));
                tiles = wider->getNorthWestMapPoint()->toTilePoints(wider->getSouthEastMapPoint().get(), level);
            }
            // An empty list would leave nothing to check for this level and let the test pass
            // without testing it.
            QVERIFY(!tiles.isEmpty());
            for (const QPoint& tile : tiles) {
                // The path is level, then row, then column, so y comes before x.
                const QString name = QStringLiteral("map/%1/%2/%3.mi").arg(level).arg(tile.y()).arg(tile.x());
                if (!expected.contains(name))
                    ++perLevel[level];
                expected.insert(name);
            }
        }
    }
    // Neither area is widened on these two levels, so the finer grid must need more tiles for the
    // same ground. This guards the expected values themselves.
    QVERIFY(perLevel.value(17) > perLevel.value(15));

    manager()->initialize(deviceCache());
    // Allows twice the usual time because of the many tiles.
    QVERIFY(run(60000));
    QCOMPARE(_Events.statuses.last(), CacheStatusEvent::CacheStatus_Complete);
    // The demo's media items come too.
    const QMap<QString, qint64> media = demoMediaSizes();
    double mediaSize = 0;
    for (qint64 size : media)
        mediaSize += double(size);
    // Tiles and media items form one list, so they share the total and the progress.
    QCOMPARE(_Events.mediaEvents.first().total(), double(expected.size() + media.size()));
    // The first event comes before any tile has been fetched. Each tile enters the total with the
    // same fixed 16961, whatever its file turns out to be, while the media items enter with their
    // real sizes.
    QCOMPARE(_Events.mediaEvents.first().totalSize(), double(expected.size()) * 16961 + mediaSize);
    // One request for each distinct file shows that neither the shared box nor the area repeated
    // in the English content led to a second fetch.
    QCOMPARE(_Service->imageRequestCount(), int(expected.size() + media.size()));
    const QByteArray tile = readFile(content(QStringLiteral("media/icon-info.png")));
    for (const QString& name : expected)
        QVERIFY2(readFile(stored(name)) == tile, qPrintable(name));
    QVERIFY(_Events.maxRunning <= CacheManager::MAX_PARALLEL_DOWNLOADS);
    // The map data addresses the tiles below the root address.
    QCOMPARE(QUrl(manager()->getRootURL().value_or(QString())).toLocalFile(),
             QFileInfo(_Storage->path()).absoluteFilePath());
    QVERIFY(manager()->getFileURL(*expected.cbegin()));
    // Level 1 is not among the planned levels. A tile that is not stored has no address.
    QVERIFY(!manager()->getFileURL(QStringLiteral("map/1/0/0.mi")));
}

void CacheManagerTest::interruptedDownloadIsCompletedByTheNextRun()
{
    // A file left torn by an earlier crash does not count as stored.
    const QMap<QString, qint64> sizes = demoMediaSizes();
    // Half the length and other bytes than the real file, under the final name. A check for mere
    // existence would accept it and leave it broken.
    QVERIFY(writeFile(stored(QStringLiteral("5001.mi")), QByteArray(int(sizes.value("5001.mi") / 2), 'x')));

    // The media downloads hang at the service; the manager goes away in the middle.
    _Service->setFault(Fault::delay(5000), ContentStandIn::Target::Images);
    manager()->initialize(deviceCache());
    manager()->downloadData(false);
    QTRY_VERIFY_WITH_TIMEOUT(!_Events.mediaEvents.isEmpty(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(_Service->imageRequestCount() >= 1, 5000);
    // Every allowed download is started and hangs in the delayed service, so the manager is
    // destroyed with the most work under way.
    QCOMPARE(manager()->numCacheItemsProcessing(), CacheManager::MAX_PARALLEL_DOWNLOADS);
    // Destroys the manager without ending the download, and its connections to the recorder go
    // with it.
    CacheManager::resetInstance();
    // Nothing half-written is left as a media file.
    for (auto it = sizes.cbegin(); it != sizes.cend(); ++it) {
        const QFileInfo file(stored(it.key()));
        // The torn file planted above may still be there, since its replacement has not arrived.
        // No other item may have a file under its final name yet.
        QVERIFY(!file.exists() || it.key() == QStringLiteral("5001.mi"));
    }

    _Service->clearFaults();
    _Events.clear();
    // The recorder's old connections ended with the first manager, so the new one has to be
    // followed.
    _Events.follow(manager());
    // A new cache object on the same folder: what is still missing must be found from the files
    // alone, not from anything kept in memory.
    manager()->initialize(deviceCache());
    QVERIFY(run());
    QCOMPARE(_Events.statuses.last(), CacheStatusEvent::CacheStatus_Complete);
    // Every file whole, the torn one too.
    const XmlElement media = XmlElement::parse(readFile(content(QStringLiteral("media.xml"))));
    // Compares the bytes, not just the sizes, so a file of the right length with leftover filler
    // would be found.
    for (const XmlElement& item : media.children())
        QCOMPARE(readFile(stored(storedMediaName(item))),
                 readFile(content(item.attributeText(QStringLiteral("file")))));
    // No stray temporary files beside them: only the documents and the media files.
    const QSet<QString> documents{"Settings", "MapDisplayDataStatus", "Timetable.School.TimeTable",
                                  "Timetable.School.TimeTableChanges", "Timetable.School.TimeTableSubstitution",
                                  "LanguageList", "AppStringTable.1", "AppStringTable.2", "Content.1", "Content.2"};
    // Hidden files and subfolders are included, so that a temporary file cannot escape the check
    // by its name or place.
    QDirIterator files(_Storage->path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString name = QDir(_Storage->path()).relativeFilePath(files.next());
        // The document names carry no prefix here, because this test never initialized the cache
        // with a key.
        QVERIFY2(documents.contains(name) || sizes.contains(name), qPrintable(name));
    }
}

void CacheManagerTest::failedItemsCountAsDoneAndComeAgainAfterInitialize()
{
    // Refused with an HTTP error: one request each attempt (a dropped
    // connection may be tried again by the network layer itself).
    _Service->setFault(Fault::http500(), ContentStandIn::Target::Images);
    // The counter must start at 0, as the test computes the exact number of attempts.
    _Service->resetCounters();
    auto cache = deviceCache();
    manager()->initialize(cache);
    QVERIFY(run());
    const int media = demoMediaSizes().size();
    // Each item tried three times, each failure counted as done.
    QCOMPARE(_Events.statuses.last(), CacheStatusEvent::CacheStatus_Complete);
    // The three attempts of an item produce one event together, when it is finally given up, plus
    // the opening event of the list.
    QCOMPARE(_Events.mediaEvents.size(), media + 1);
    // In the events a failed item is as done as a stored one, so the count reaches the total
    // although nothing arrived. Only the counters checked below tell the difference.
    QCOMPARE(_Events.mediaEvents.last().loaded(), double(media));
    // Every attempt is one request at the image service.
    QCOMPARE(_Service->imageRequestCount(), 3 * media);
    // An error answer must not leave a file under a media name, or the next run would take the
    // item for stored.
    QVERIFY(QDir(_Storage->path()).entryList(kMediaFiles, QDir::Files).isEmpty());
    // Beside the events, the manager tells that none was stored.
    QCOMPARE(manager()->cacheItemsFailed(), media);
    QCOMPARE(manager()->cacheItemsStored(), 0);
    QCOMPARE(manager()->cacheItemsStoredSize(), 0.0);

    _Service->clearFaults();
    manager()->initialize(cache);
    // initialize() sets the failure counter back and forgets which items were queued, so the next
    // run may try all of them again.
    QCOMPARE(manager()->cacheItemsFailed(), 0);
    _Events.clear();
    QVERIFY(run());
    QCOMPARE(QDir(_Storage->path()).entryList(kMediaFiles, QDir::Files).size(), media);
    QCOMPARE(manager()->cacheItemsStored(), media);
    QCOMPARE(manager()->cacheItemsFailed(), 0);
}

void CacheManagerTest::answersOfAnEarlierInitializeAreIgnored()
{
    // Delays one call only, the settings request, so the second initialize() falls between that
    // request and its answer.
    _Service->setFault(Fault::delay(300).only(1));
    manager()->initialize(deviceCache());
    manager()->downloadData(false);
    // The first status is sent from within downloadData(), before any answer can have come.
    QCOMPARE(_Events.statuses, QStringList{CacheStatusEvent::CacheStatus_Settings});
    auto other = std::make_shared<InMemoryCache>();
    // Switches to another cache while the answer is still on its way. The late answer belongs to
    // the earlier cache and must not reach either of the two.
    manager()->initialize(other);
    QTRY_VERIFY_WITH_TIMEOUT(!Controller::instance()->hasPendingRequests(), 10000);
    // Leaves time for events that might still follow the late answer.
    QTest::qWait(50);
    // The settings answer came, but nothing of it was stored or went on.
    QCOMPARE(_Events.statuses, QStringList{CacheStatusEvent::CacheStatus_Settings});
    QVERIFY(other->loadXML(QStringLiteral("Settings")).isNull());
    QVERIFY(!QFile::exists(stored(QStringLiteral("Settings"))));
    // A single call shows that the chain stopped; otherwise the second group would have been
    // requested.
    QCOMPARE(_Received.size(), 1);
    // A new download runs on the new cache.
    QVERIFY(run());
    // The recorder was not cleared before this run. That works because the dropped download
    // recorded neither a completion nor an error.
    QCOMPARE(_Events.statuses.last(), CacheStatusEvent::CacheStatus_Complete);
    QVERIFY(!other->loadXML(QStringLiteral("Settings")).isNull());
}

void CacheManagerTest::downloadsOfAnEarlierInitializeAreIgnored()
{
    _Service->setFault(Fault::delay(400), ContentStandIn::Target::Images);
    auto cache = deviceCache();
    manager()->initialize(cache);
    manager()->downloadData(false);
    QTRY_VERIFY_WITH_TIMEOUT(!_Events.mediaEvents.isEmpty(), 20000);
    // The opening event only: because of the delay no item has ended yet when the manager is
    // initialized again.
    QCOMPARE(_Events.mediaEvents.size(), 1);
    manager()->initialize(cache);
    // The running downloads are not cancelled but moved to a count of their own, and the new state
    // starts with none.
    QCOMPARE(manager()->numCacheItemsOrphaned(), CacheManager::MAX_PARALLEL_DOWNLOADS);
    QCOMPARE(manager()->numCacheItemsDownloading(), 0);
    // They go on, are forgotten when they end, and report nothing.
    QTRY_COMPARE_WITH_TIMEOUT(manager()->numCacheItemsOrphaned(), 0, 10000);
    // The late ends add no progress event and no completion to the new state.
    QCOMPARE(_Events.mediaEvents.size(), 1);
    QCOMPARE(_Events.completes, 0);
    // The loading state outlasts initialize() here: the dropped download announced no end, so
    // nothing has set it back.
    QVERIFY(manager()->isLoading());
    // The leftover downloads report nothing, but they still store their files.
    QCOMPARE(QDir(_Storage->path()).entryList(kMediaFiles, QDir::Files).size(),
             CacheManager::MAX_PARALLEL_DOWNLOADS);

    // The next download fetches the rest, with the downloads of before out of the way.
    _Service->clearFaults();
    _Events.clear();
    QVERIFY(run());
    // The files stored by the leftover downloads count as present, so only the rest is planned.
    // This needs a demo with more media items than the limit of parallel downloads.
    QCOMPARE(_Events.mediaEvents.first().total(), double(demoMediaSizes().size() - CacheManager::MAX_PARALLEL_DOWNLOADS));
    QCOMPARE(_Events.completes, 1);
}

// Travels through the data table as a plain int, so the type need not be made known to Qt's meta
// system.
enum class Breakage { SettingsGroupRefused, SettingsRefusedInGroup, NoLanguage, LanguagesRefusedInGroup,
                      OneContentRefused, FailingListener };

void CacheManagerTest::downloadEndsWithOneEvent_data()
{
    QTest::addColumn<int>("breakage");
    QTest::addColumn<QStringList>("statuses");
    // Whether isLoading() still holds after the end. It stays true in just one row, where the
    // whole settings group is refused.
    QTest::addColumn<bool>("loading");
    const QString settings = CacheStatusEvent::CacheStatus_Settings;
    const QString languages = CacheStatusEvent::CacheStatus_LanguageList;
    const QString contents = CacheStatusEvent::CacheStatus_Content;
    const QString complete = CacheStatusEvent::CacheStatus_Complete;
    // The service refuses the whole call, so the error comes before any answer of the group is
    // looked at, and the manager still counts as loading.
    QTest::newRow("settings group refused")
        << int(Breakage::SettingsGroupRefused)
        << QStringList{settings, QStringLiteral("error:CacheError_Settings:ContentInactive")} << true;
    // The call itself succeeds and only the settings request inside it is refused, because its
    // file is missing. The error has the same name, but the manager no longer counts as loading.
    QTest::newRow("settings refused inside the group")
        << int(Breakage::SettingsRefusedInGroup)
        << QStringList{settings, QStringLiteral("error:CacheError_Settings:ContentNotFound")} << false;
    // Without a language there is no content to ask for, so the download ends with an error and
    // does not complete on nothing.
    QTest::newRow("no language")
        << int(Breakage::NoLanguage)
        << QStringList{settings, languages, QStringLiteral("error:CacheError_Content:ContentNotLoaded")} << false;
    // A refused list ends just as an empty one does: the language step is announced, then the
    // missing content is reported.
    QTest::newRow("language list refused inside the group")
        << int(Breakage::LanguagesRefusedInGroup)
        << QStringList{settings, languages, QStringLiteral("error:CacheError_Content:ContentNotLoaded")} << false;
    // One language without content is no failure of the download; the other one carries it to
    // completion.
    QTest::newRow("one content refused") << int(Breakage::OneContentRefused)
                                         << QStringList{settings, languages, contents, complete} << false;
    QTest::newRow("failing listener") << int(Breakage::FailingListener)
                                      << QStringList{settings, languages, contents, complete} << false;
}

void CacheManagerTest::downloadEndsWithOneEvent()
{
    QFETCH(int, breakage);
    QFETCH(QStringList, statuses);
    QFETCH(bool, loading);
    switch (Breakage(breakage)) {
    case Breakage::SettingsGroupRefused:
        // Limited to one answer, so it strikes the first group only.
        _Service->setFault(Fault::errorResponse(QStringLiteral("ContentInactive")).only(1));
        break;
    case Breakage::SettingsRefusedInGroup:
        QVERIFY(QFile::remove(content(QStringLiteral("settings.xml"))));
        break;
    case Breakage::NoLanguage:
        QVERIFY(writeFile(content(QStringLiteral("languages.xml")), "<LanguageListResponse/>"));
        break;
    case Breakage::LanguagesRefusedInGroup:
        QVERIFY(QFile::remove(content(QStringLiteral("languages.xml"))));
        break;
    case Breakage::OneContentRefused:
        QVERIFY(QFile::remove(content(QStringLiteral("content-en.xml"))));
        break;
    case Breakage::FailingListener:
        // Qt calls handlers in the order they were connected, so the recorder from init() notes
        // each status before this one throws. The manager has to catch the exception and carry on.
        // The handler stays connected for the second run as well.
        connect(manager(), &CacheManager::cacheStatusChanged, this,
                [](const CacheStatusEvent&) { throw Error(QStringLiteral("listener fails")); });
        break;
    }
    // In-memory: the chain alone, without file downloads.
    manager()->initialize(std::make_shared<InMemoryCache>());
    QVERIFY(run());
    QTest::qWait(100); // nothing more comes
    // Compares the whole list, so a second end event or a status after the end would fail.
    QCOMPARE(_Events.statuses, statuses);
    QCOMPARE(manager()->isLoading(), loading);
    // No group is left open or waiting at the controller.
    QVERIFY(!Controller::instance()->hasOpenRequest());
    // A group left behind here would block or mix with the next download, which the end of this
    // test starts right away.
    QVERIFY(!Controller::instance()->hasPendingRequests());
    QVERIFY(!Controller::instance()->hasHeldRequest());
    // A new download can start at once and goes through.
    _Service->clearFaults();
    // Puts back every file a row may have removed or replaced, from the original demo content.
    // Rows that changed none of them just write the same bytes.
    for (const char* name : {"settings.xml", "languages.xml", "content-en.xml"})
        QVERIFY(writeFile(content(QString::fromLatin1(name)),
                          readFile(QStringLiteral(VANTEL_DEMO_CONTENT_DIR "/") + QString::fromLatin1(name))));
    _Events.clear();
    // The same manager goes again without initialize(), so the failed attempt itself must have
    // left it ready.
    QVERIFY(run());
    QCOMPARE(_Events.statuses.last(), CacheStatusEvent::CacheStatus_Complete);
}

void CacheManagerTest::tooLargeAnswerLeavesTheCacheAsItWas()
{
    auto cache = deviceCache();
    // With a key set, the snapshot holds the documents under their prefixed names, which the check
    // of Content.2 below relies on.
    cache->initialize(kKey);
    manager()->initialize(cache);
    QVERIFY(run());
    // The documents are written in the background. Without the wait, a late write of the first run
    // would look like a change made by the second.
    cache->waitForWrites();
    const auto storedFiles = [this] {
        QMap<QString, QByteArray> files;
        // Takes every file with its full bytes, so added, removed and changed files all show in
        // one comparison.
        for (QDirIterator it(_Storage->path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
            const QString path = it.next();
            files.insert(path, readFile(path));
        }
        return files;
    };
    const QMap<QString, QByteArray> before = storedFiles();
    // Makes sure the document under test is in the snapshot; comparing two folders without it
    // would prove nothing.
    QVERIFY(before.contains(stored(kKey + QStringLiteral("Content.2"))));

    // A changed content tree whose answer is over the client's bound.
    XmlElement contents = XmlElement::parse(readFile(content(QStringLiteral("content-en.xml"))));
    // A mark to search for later: if any part of the refused answer were stored, this text would
    // appear.
    contents.firstChild().firstChild().setAttribute(QStringLiteral("label"), QStringLiteral("Changed"));
    // The note adds 512 KiB, which takes the answer past the bound of 256 KiB set below, while the
    // smaller answers before it still pass and the download gets as far as the content group.
    contents.setAttribute(QStringLiteral("note"), QString(512 * 1024, QLatin1Char('x')));
    QVERIFY(writeFile(content(QStringLiteral("content-en.xml")), contents.toUtf8()));
    // Set after the first run, which needs the full answers. The client belongs to the data
    // service, which cleanup() resets, so the bound ends with this test.
    ServiceAccess::Service::DataService::instance()->soapClient()->setMaxAnswerBytes(256 * 1024);
    // Must exist before the download starts, because a spy records only the signals sent after its
    // creation.
    QSignalSpy faults(Controller::instance(), &Controller::transferFault);
    _Events.clear();
    // Not run(), because this download does not complete: its last group stays at the controller.
    manager()->downloadData(false);
    // The content group is held for a retry; nothing of its answer is stored.
    QVERIFY(faults.wait(10000));
    // Allows for a second fault, which the count below would show.
    QTest::qWait(100);
    QCOMPARE(faults.size(), 1);
    const auto fault = faults.first().at(0).value<Vantel::Pagora::BL::Event::TransferFaultEvent>();
    QVERIFY2(fault.ErrorCode().contains(QStringLiteral("the answer is too large"), Qt::CaseInsensitive),
             qPrintable(fault.ErrorCode()));
    QVERIFY(Controller::instance()->hasHeldRequest());
    QCOMPARE(_Events.completes, 0);
    // The settings and languages were received again, so this also shows that their second copies
    // equal the first.
    QCOMPARE(storedFiles(), before);
    // The files alone are not enough; the cache could still hand out a new document from memory.
    QVERIFY(!cache->loadXML(QStringLiteral("Content.2")).toString().contains(QStringLiteral("Changed")));
}

void CacheManagerTest::syncTool_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("imageFault");
    // The role part of the key is a hash of the password in hex, so the password itself does not
    // appear in file names.
    const QString role = QStringLiteral("Role")
                         + QString::fromLatin1(QCryptographicHash::hash("demopass", QCryptographicHash::Sha256).toHex());
    // The key joins the way the app was named and the role: an id gives id103Role and the hash,
    // while an identifier begins with ident instead.
    QTest::newRow("by id") << QStringList{"--app-id", "103"} << "demopass" << 0 << "CacheStatus_Complete"
                           << QStringLiteral("id103") + role << QString();
    QTest::newRow("by identifier") << QStringList{"--app-identifier", "fahrschule-wendelau"} << "demopass" << 0
                                   << "CacheStatus_Complete" << QStringLiteral("identfahrschule-wendelau") + role
                                   << QString();
    // An empty key in a row means the checks of the folder are skipped, as nothing was stored
    // under a sign-in.
    QTest::newRow("wrong password") << QStringList{"--app-id", "103"} << "nope" << 1
                                    << "failed: CacheError_Settings (LoginInvalid)" << QString() << QString();
    // An empty password counts as a failed sign-in with status 1, not as a wrong use of the
    // options.
    QTest::newRow("no password") << QStringList{"--app-id", "103"} << "" << 1
                                 << "failed: CacheError_Settings (LoginInvalid)" << QString() << QString();
    // Naming no app and naming it twice are both errors of use with status 2, and the message has
    // to mention the option.
    QTest::newRow("no app") << QStringList{} << "demopass" << 2 << "--app-id" << QString() << QString();
    QTest::newRow("id and identifier") << QStringList{"--app-id", "103", "--app-identifier", "x"} << "demopass" << 2
                                       << "--app-id" << QString() << QString();
    QTest::newRow("help tells the exit statuses") << QStringList{"--help"} << "demopass" << 0
                                                  << "3 the download completed, but some files failed" << QString()
                                                  << QString();
    // The download completes, but no file can be stored.
    QTest::newRow("media refused") << QStringList{"--app-id", "103"} << "demopass" << 3
                                   << "files failed after their tries" << QStringLiteral("id103") + role
                                   << "http500";
    // Here the service does answer, but with more data than the item should have. The tool must
    // count that as a failure just like a refusal.
    QTest::newRow("media past their size") << QStringList{"--app-id", "103"} << "demopass" << 3
                                           << "files failed after their tries"
                                           << QStringLiteral("id103") + role << "oversized";
}

void CacheManagerTest::syncTool()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, password);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QFETCH(QString, key);
    QFETCH(QString, imageFault);
    // The faults concern the images only. The documents still arrive, so the download completes
    // and the tool must report the failed files by its exit status.
    if (imageFault == QLatin1String("http500"))
        _Service->setFault(Fault::http500(), ContentStandIn::Target::Images);
    else if (imageFault == QLatin1String("oversized"))
        _Service->setFault(Fault::oversizedStream(1 << 20), ContentStandIn::Target::Images);
    // A folder that does not exist yet, so the permissions checked below are those the tool itself
    // gave it.
    const QString folder = _Storage->path() + QStringLiteral("/sync");
    QProcess tool;
    // Starts from the system's environment and adds the password, so that the tool still finds
    // what it needs to run.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PAGORA_ROLE_PASSWORD"), password);
    tool.setProcessEnvironment(environment);
    tool.start(QStringLiteral(PAGORA_SYNC_EXE),
               QStringList{"--wsdl", _Service->wsdlUrl(), "--data-dir", folder} + arguments);
    QVERIFY(tool.waitForStarted());
    // The stand-in answers from this process: keep the event loop running.
    QTRY_VERIFY_WITH_TIMEOUT(tool.state() == QProcess::NotRunning, 60000);
    // The steps go to standard error, the help to standard output.
    const QString output = QString::fromUtf8(tool.readAllStandardError() + tool.readAllStandardOutput());
    // Tells a crash from an ordinary end; after a crash the exit code means nothing.
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    // The end of the output tells why (a long progress log would hide it).
    QVERIFY2(tool.exitCode() == exitCode,
             qPrintable(QStringLiteral("exit code %1: ").arg(tool.exitCode())
                        + (output.contains(QStringLiteral("Sanitizer"))
                               ? output.mid(output.indexOf(QStringLiteral("Sanitizer")), 2500)
                               : output.right(1500))));
    QVERIFY2(output.contains(message), qPrintable(output));
    // Holds for every row, including the help and the failures: the password must not show in
    // anything the tool prints.
    QVERIFY(!output.contains(QStringLiteral("demopass")));
    if (key.isEmpty())
        return;
    // Owner-only, as the app keeps its folder.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                            | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // Masks out the owner's rights and compares the rest with none at all.
    QCOMPARE(QFileInfo(folder).permissions() & others, QFileDevice::Permissions());
    // The documents lie under the key the app opens for this sign-in, the
    // media beside them; every one is on the disk when the tool has ended,
    // the last written too (the tool waits for the cache's writer).
    for (const char* document : {"Settings", "LanguageList", "MapDisplayDataStatus", "AppStringTable.1", "Content.1",
                                 "AppStringTable.2", "Content.2"})
        QVERIFY2(QFile::exists(folder + QLatin1Char('/') + key + QLatin1String(document)), document);
    const QMap<QString, qint64> sizes = demoMediaSizes();
    const QString media = QString::number(sizes.size());
    // The progress counts only the files stored.
    if (exitCode == 0) {
        // arg() fills in every place of the same marker, so 12 items give files 12/12 (100%).
        QVERIFY2(output.contains(QStringLiteral("files %1/%1 (100%)").arg(media)), qPrintable(output));
        QVERIFY2(!output.contains(QStringLiteral("failed")), qPrintable(output));
        for (auto it = sizes.cbegin(); it != sizes.cend(); ++it)
            QCOMPARE(QFileInfo(folder + QLatin1Char('/') + it.key()).size(), it.value());
    } else {
        // The tool's progress must stay at 0, although the manager's events count failed items as
        // done. It therefore has to go by what was stored.
        QVERIFY2(output.contains(QStringLiteral("files 0/%1 (0%)").arg(media)), qPrintable(output));
        QVERIFY2(output.contains(QStringLiteral("%1 of %1 files failed").arg(media)), qPrintable(output));
        // The full count must not appear even for a moment, not just be missing at the end.
        QVERIFY2(!output.contains(QStringLiteral("files %1/").arg(media)), qPrintable(output));
        QVERIFY(QDir(folder).entryList(kMediaFiles, QDir::Files).isEmpty());
    }
}

// --- Lookups ---

namespace {

// A parentId of -1 marks a root, here 1, 2 and 9, with positions that run against the document
// order. Content 20 is not listed itself, only its children, whose equal and negative positions
// serve the renumbering test.
const char* kGerman = R"(<Contents>
<ContentItem contentId="1" parentId="-1" position="5"><Page label="root-de"/></ContentItem>
<ContentItem contentId="2" parentId="-1" position="1"><Screensaver label="saver-de"/></ContentItem>
<ContentItem contentId="5" parentId="1" position="2"><Text label="five-de"/></ContentItem>
<ContentItem contentId="6" parentId="1" position="1"><Text label="six-de"/></ContentItem>
<ContentItem contentId="7" parentId="1" position="3"><Page label="seven-de"/></ContentItem>
<ContentItem contentId="70" parentId="7" position="1"><Text label="seventy-de"/></ContentItem>
<ContentItem contentId="9" parentId="-1" position="0"><Page label="nine-de"/></ContentItem>
<ContentItem contentId="21" parentId="20" position="3"><Text label="a"/></ContentItem>
<ContentItem contentId="22" parentId="20" position="-1"><Text label="b"/></ContentItem>
<ContentItem contentId="23" parentId="20" position="7"><Text label="c"/></ContentItem>
<ContentItem contentId="24" parentId="20" position="3"><Text label="d"/></ContentItem>
<ContentItem contentId="25" parentId="20" position="-1"><Text label="e"/></ContentItem>
</Contents>)";

// Lacks 2, 7, 70 and 9, so these have to come from the default language. Content 5 has position 4
// here instead of 2, which changes its place among its siblings.
const char* kEnglish = R"(<Contents>
<ContentItem contentId="1" parentId="-1" position="0"><Page label="root-en"/></ContentItem>
<ContentItem contentId="5" parentId="1" position="4"><Text label="five-en"/></ContentItem>
<ContentItem contentId="6" parentId="1" position="1"><Text label="six-en"/></ContentItem>
</Contents>)";

// A missing content gives the text none, so a failed lookup shows as a readable difference and is
// not read through a null pointer.
QString label(const CacheManager::ContentPtr& content)
{
    return content ? content->data().attributeText(QStringLiteral("label")) : QStringLiteral("none");
}

QStringList labels(const CacheManager::ContentList& contents)
{
    QStringList result;
    for (const auto& content : contents)
        result << label(content);
    return result;
}

} // namespace

void CacheManagerTest::contentFallsBackToTheDefaultLanguage()
{
    loadLanguages();
    auto cache = std::make_shared<InMemoryCache>();
    cache->saveXML(QStringLiteral("Content.1"), xml(kGerman));
    cache->saveXML(QStringLiteral("Content.2"), xml(kEnglish));
    manager()->initialize(cache);
    QCOMPARE(label(manager()->getContent(1, 2)), QStringLiteral("root-en"));
    // Content 70 exists in German only, so the lookup for language 2 falls back to the default.
    QCOMPARE(label(manager()->getContent(70, 2)), QStringLiteral("seventy-de"));
    QCOMPARE(label(manager()->getContent(70, 3)), QStringLiteral("seventy-de")); // a language without content
    QVERIFY(manager()->hasContent(9, 2));
    QVERIFY(!manager()->hasContent(99, 2));
    // NaN is no id and finds nothing, even in the default language.
    QVERIFY(!manager()->getContent(std::nan(""), 1));
    // The same records answer every lookup of the index.
    QCOMPARE(manager()->getContent(5, 2), manager()->getContent(5, 2));
    // setContent changes the index, not the document.
    auto added = std::shared_ptr<CacheManager::Content>(CacheManager::Content::fromXML(
        xml("<ContentItem contentId=\"50\" parentId=\"1\" position=\"9\"><Text label=\"added\"/></ContentItem>")));
    manager()->setContent(added, 2);
    QCOMPARE(manager()->getContent(50, 2), added);
    // The content was added for language 2 alone. The fallback goes from a language to the default
    // one, not the other way.
    QVERIFY(!manager()->getContent(50, 1));
    manager()->setContent(added, 3); // no stored content: nothing
    // Position 9 puts the added content behind 1, 3 and 4, so the children are sorted with it
    // included.
    QCOMPARE(labels(manager()->getChildContents(1, 2)).last(), QStringLiteral("added"));
    // A new initialize drops the index.
    manager()->initialize(cache);
    // The document in the cache never held content 50, so it is gone once the index is built from
    // the document again.
    QVERIFY(!manager()->getContent(50, 2));
}

void CacheManagerTest::childrenMergeAndSort()
{
    loadLanguages();
    auto cache = std::make_shared<InMemoryCache>();
    cache->saveXML(QStringLiteral("Content.1"), xml(kGerman));
    cache->saveXML(QStringLiteral("Content.2"), xml(kEnglish));
    manager()->initialize(cache);
    // The language's own 5 and 6, the default language's 7, by position.
    QCOMPARE(labels(manager()->getChildContents(1, 2)), (QStringList{"six-en", "seven-de", "five-en"}));
    // In German the positions 1, 2 and 3 put five before seven. In the merged list above, the
    // English five has position 4 and comes after it.
    QCOMPARE(labels(manager()->getChildContents(1, 1)), (QStringList{"six-de", "five-de", "seven-de"}));
    // The kind is the name of the element inside the content item, and it filters the merged list.
    QCOMPARE(labels(manager()->getChildContents(1, 2, QStringLiteral("Page"))), QStringList{"seven-de"});
    // The parent itself may come from the default language too.
    QCOMPARE(labels(manager()->getChildContents(7, 2)), QStringList{"seventy-de"});
    QVERIFY(manager()->getChildContents(70, 2).isEmpty());
    QVERIFY(manager()->getChildContents(1, 2, QStringLiteral("Video")).isEmpty());
}

void CacheManagerTest::positionsAreRenumberedInTheIndex()
{
    loadLanguages();
    auto cache = std::make_shared<InMemoryCache>();
    cache->saveXML(QStringLiteral("Content.1"), xml(kGerman));
    manager()->initialize(cache);
    // The document gives the positions 3, -1, 7, 3 and -1, in the order of ids 21 to 25.
    const CacheManager::ContentList children = manager()->getChildContents(20, 1);
    QList<double> positions;
    for (const auto& child : children)
        positions << child->position();
    // Sorted, the positions are -1, -1, 3, 3, 7. Each one is raised to at least one more than the
    // one before, starting from 0: -1 becomes 0, the second -1 becomes 1, 3 stays, the second 3
    // becomes 4, and 7 stays.
    QCOMPARE(positions, (QList<double>{0, 1, 3, 4, 7}));
    // Equal positions keep the document order.
    QCOMPARE(labels(children), (QStringList{"b", "e", "a", "d", "c"}));
    // The new position is in the indexed record itself, so a lookup by id sees it as well.
    QCOMPARE(manager()->getContent(24, 1)->position(), 4.0);
    // A second call changes nothing more, since the positions are already distinct and rising.
    QCOMPARE(labels(manager()->getChildContents(20, 1)), (QStringList{"b", "e", "a", "d", "c"}));
}

void CacheManagerTest::rootContentsAndRootPage()
{
    loadLanguages();
    auto cache = std::make_shared<InMemoryCache>();
    cache->saveXML(QStringLiteral("Content.1"), xml(kGerman));
    cache->saveXML(QStringLiteral("Content.2"), xml(kEnglish));
    manager()->initialize(cache);
    // Document order, whatever the positions say; then the default language's additions.
    QCOMPARE(labels(manager()->getRootContents(1)), (QStringList{"root-de", "saver-de", "nine-de"}));
    // The English root takes the place of the German one with the same id, and the roots 2 and 9,
    // missing in English, follow it.
    QCOMPARE(labels(manager()->getRootContents(2)), (QStringList{"root-en", "saver-de", "nine-de"}));
    QCOMPARE(manager()->getRootContents(1).at(1)->position(), 1.0); // not renumbered
    QCOMPARE(label(manager()->getRootContent(2, QStringLiteral("Screensaver"))), QStringLiteral("saver-de"));
    QVERIFY(manager()->hasRootContent(2, QStringLiteral("Screensaver")));
    QVERIFY(!manager()->hasRootContent(2, QStringLiteral("UserProfile")));
    // The first root of kind Page in this order. The page nine-de has the lower position, 0, but
    // does not win by it.
    QCOMPARE(label(manager()->getRootPage(2)), QStringLiteral("root-en"));
    // Without a language the default one is used.
    QCOMPARE(label(manager()->getRootPage()), QStringLiteral("root-de"));
    QCOMPARE(manager()->getRootPageId(), 1.0);
    QVERIFY(manager()->hasRootPage());

    // Without a language the default one alone counts.
    auto englishOnly = std::make_shared<InMemoryCache>();
    englishOnly->saveXML(QStringLiteral("Content.2"), xml(kEnglish));
    // The default language does have a root here, but of kind Text, so it offers no root page.
    englishOnly->saveXML(QStringLiteral("Content.1"),
                         xml("<Contents><ContentItem contentId=\"3\" parentId=\"-1\"><Text/></ContentItem></Contents>"));
    manager()->initialize(englishOnly);
    // NaN says that there is no root page. Content in another language is not searched, but asking
    // for language 2 below finds it.
    QVERIFY(std::isnan(manager()->getRootPageId()));
    QVERIFY(!manager()->hasRootPage());
    QCOMPARE(manager()->getRootPageId(2), 1.0);
}

void CacheManagerTest::treeWalks()
{
    loadLanguages();
    auto cache = std::make_shared<InMemoryCache>();
    cache->saveXML(QStringLiteral("Content.1"), xml(kGerman));
    cache->saveXML(QStringLiteral("Content.2"), xml(kEnglish));
    manager()->initialize(cache);
    // Depth first: a parent comes before its children, and siblings go by position. Page seven is
    // therefore followed by its child seventy before five, and the other roots come last.
    QCOMPARE(labels(manager()->getContents(2)),
             (QStringList{"root-en", "six-en", "seven-de", "seventy-de", "five-en", "saver-de", "nine-de"}));
    // The filter decides what is listed, not where the walk goes, so seventy is found below a page
    // that is itself left out.
    QCOMPARE(labels(manager()->getContents(2, QStringLiteral("Text"))),
             (QStringList{"six-en", "seventy-de", "five-en"}));
    // Counts the content and its ancestors: 70, 7 and 1 make three layers. Contents 7 and 70 come
    // from the default language, and the root from English.
    QCOMPARE(manager()->getContentLayer(manager()->getContent(70, 2).get()), 3.0);
    QCOMPARE(manager()->getContentLayer(manager()->getContent(1, 2).get()), 1.0);
    // No content is layer 0, which sets it apart from a root on layer 1.
    QCOMPARE(manager()->getContentLayer(nullptr), 0.0);
}

void CacheManagerTest::brokenTreesEnd()
{
    loadLanguages();
    auto cache = std::make_shared<InMemoryCache>();
    // A root without an id (its children would be the roots again), a content
    // that is its own parent, two contents that are each other's parent, and a
    // content whose parent in the current language leads into the default
    // language's cycle.
    cache->saveXML(QStringLiteral("Content.1"), xml(R"(<Contents>
<ContentItem contentId="1" parentId="-1"><Page label="root"/></ContentItem>
<ContentItem parentId="-1"><Page label="no id"/></ContentItem>
<ContentItem contentId="3" parentId="1" position="1"><Page label="three"/></ContentItem>
<ContentItem contentId="4" parentId="4"><Text label="four-de"/></ContentItem>
<ContentItem contentId="8" parentId="9"><Text label="eight"/></ContentItem>
<ContentItem contentId="9" parentId="8"><Text label="nine"/></ContentItem>
<ContentItem contentId="12" parentId="404"><Text label="orphan"/></ContentItem>
</Contents>)"));
    cache->saveXML(QStringLiteral("Content.2"), xml(R"(<Contents>
<ContentItem contentId="4" parentId="3"><Text label="four-en"/></ContentItem>
<ContentItem contentId="8" parentId="4"><Text label="eight-en"/></ContentItem>
</Contents>)"));
    manager()->initialize(cache);
    // The walk starts at the roots, so contents 4, 8, 9 and 12, whose parents do not lead to one,
    // are not listed. The root without an id is listed but gets no children.
    QCOMPARE(labels(manager()->getContents(1)), (QStringList{"root", "three", "no id"}));
    // English places 4 below 3 and 8 below 4, and the German 9 hangs below 8. That joins the cycle
    // to the tree as one chain, and each content is listed just once.
    QCOMPARE(labels(manager()->getContents(2)), (QStringList{"root", "three", "four-en", "eight-en", "nine", "no id"}));
    // Content 4 is its own parent, so the count stops at 1 instead of going round.
    QCOMPARE(manager()->getContentLayer(manager()->getContent(4, 1).get()), 1.0);
    // From 8 the way leads to 9 and back to 8, where the count ends with two contents seen.
    QCOMPARE(manager()->getContentLayer(manager()->getContent(8, 1).get()), 2.0);
    // A parent that does not exist ends the count, so the orphan is on layer 1 like a root.
    QCOMPARE(manager()->getContentLayer(manager()->getContent(12, 1).get()), 1.0);
    // In English the parents are 3 and then 1, which gives three layers.
    QCOMPARE(manager()->getContentLayer(manager()->getContent(4, 2).get()), 3.0);
}

void CacheManagerTest::indexBuildTime()
{
    ManualClock clock(1000);
    // Puts the manual clock in force until the end of the test, so the build times are exact
    // numbers.
    ScopedClock scoped(clock);
    loadLanguages();
    auto cache = std::make_shared<InMemoryCache>();
    cache->saveXML(QStringLiteral("Content.1"), xml(kGerman));
    manager()->initialize(cache);
    // NaN means the caller has no content yet, so there is something newer even before an index is
    // built.
    QVERIFY(manager()->isNewerContentAvailable(std::nan(""), 1));
    QVERIFY(!manager()->isNewerContentAvailable(0, 1)); // never built
    QVERIFY(std::isnan(manager()->getLastContentUpdateTime(1)));
    // The first lookup builds the index and stamps it with the clock's 1000.
    QVERIFY(manager()->getContent(1, 1));
    QCOMPARE(manager()->getLastContentUpdateTime(1), 1000.0);
    QVERIFY(manager()->isNewerContentAvailable(999, 1));
    // An equal time does not count as newer; 999 does, one line above.
    QVERIFY(!manager()->isNewerContentAvailable(1000, 1));
    // A content answer drops the index; the next lookup builds and stamps it anew.
    clock.advance(500);
    auto response = std::make_shared<ServiceAccess::Transfer::EntireContentViewResponse>();
    response->FromXML(xml(R"(<EntireContentViewResponse LanguageId="1"><Contents>
<ContentItem contentId="1" parentId="-1"><Page label="new"/></ContentItem></Contents><MediaItems/>
</EntireContentViewResponse>)"));
    // Hands the answer straight to the manager's handler, so no service or download takes part.
    manager()->onEntireContentViewReceived(response);
    QCOMPARE(manager()->getLastContentUpdateTime(1), 1000.0); // kept until the rebuild
    QCOMPARE(label(manager()->getContent(1, 1)), QStringLiteral("new"));
    // 1000 plus the 500 by which the clock was advanced. The stamp is the time of the rebuild, not
    // of the answer.
    QCOMPARE(manager()->getLastContentUpdateTime(1), 1500.0);
    // 1200 lies between the two builds: someone who last looked then has not seen the new content.
    QVERIFY(manager()->isNewerContentAvailable(1200, 1));
    // Records of another kind, or without exactly one Contents, are refused and store nothing.
    QVERIFY_THROWS_EXCEPTION(Error, manager()->onEntireContentViewReceived(
                                        std::make_shared<ServiceAccess::Transfer::ErrorResponse>()));
    auto broken = std::make_shared<ServiceAccess::Transfer::EntireContentViewResponse>();
    broken->FromXML(xml("<EntireContentViewResponse LanguageId=\"1\"><MediaItems/></EntireContentViewResponse>"));
    QVERIFY_THROWS_EXCEPTION(Error, manager()->onEntireContentViewReceived(broken));
    // The refused answers left the stored content as it was.
    QCOMPARE(label(manager()->getContent(1, 1)), QStringLiteral("new"));
    manager()->initialize(cache);
    // The build time belongs to the index and is dropped with it.
    QVERIFY(std::isnan(manager()->getLastContentUpdateTime(1)));
}

void CacheManagerTest::documentsAndAddresses()
{
    // Without a cache, media come from the image service; a NaN id has no address.
    QVERIFY(!manager()->getMediaItemURL(std::nan(""), 9));
    // Only the end is compared, because the part before it depends on the service.
    QVERIFY(manager()->getMediaItemURL(5, 1).value_or(QString()).endsWith(QStringLiteral("?id=5&original=true")));
    QVERIFY(manager()->settings().isNull());
    QVERIFY(!manager()->getRootURL());

    // The documents are saved before the manager gets the cache, so the lookups below need no
    // download.
    auto cache = deviceCache();
    cache->initialize(kKey);
    cache->saveXML(QStringLiteral("Settings"), xml("<SettingsResponse><Setting key=\"a\" value=\"1\"/></SettingsResponse>"));
    cache->saveXML(QStringLiteral("LanguageList"), xml("<LanguageListResponse/>"));
    cache->saveXML(QStringLiteral("AppStringTable.2"), xml("<StringTableResponse LoadedLanguageId=\"2\"/>"));
    cache->saveXML(QStringLiteral("Timetable.School.TimeTable"), xml("<Timetable/>"));
    // The app id is optional; here it is passed and must come back from appId().
    manager()->initialize(cache, 103);
    QCOMPARE(manager()->appId(), 103.0);
    QCOMPARE(manager()->settings().firstChild().attributeText(QStringLiteral("key")), QStringLiteral("a"));
    QCOMPARE(manager()->languageList().name(), QStringLiteral("LanguageListResponse"));
    QCOMPARE(manager()->getStringTable(2).name(), QStringLiteral("StringTableResponse"));
    // A table that is not stored gives a null element; another language's table does not take its
    // place.
    QVERIFY(manager()->getStringTable(1).isNull());
    QCOMPARE(manager()->getTimetable(TimetableType::TIMETABLE).name(), QStringLiteral("Timetable"));
    QVERIFY(manager()->getTimetable(TimetableType::TIMETABLE_CHANGES).isNull());
    // Read anew on every call.
    cache->saveXML(QStringLiteral("LanguageList"), xml("<LanguageListResponse><Language LanguageId=\"1\"/></LanguageListResponse>"));
    // The list saved first was empty, so the one child shows that the manager kept no copy of it.
    QCOMPARE(manager()->languageList().childCount(), 1);

    // A video that is not stored has no address; a stored one has its file's.
    QVERIFY(!manager()->getMediaItemURL(77, 9));
    // Written straight into the folder, past the cache: the lookup must find the file by its name
    // on the disk.
    QVERIFY(writeFile(stored(QStringLiteral("77.mp4")), "video"));
    QCOMPARE(QUrl(manager()->getMediaItemURL(77, 9).value_or(QString())).toLocalFile(),
             QFileInfo(stored(QStringLiteral("77.mp4"))).absoluteFilePath());
    // A picture that is not stored: none.
    std::optional<ICache::ImageResult> answer;
    manager()->getImageURL(ServiceImageData(4711), [&](const ICache::ImageResult& result) { answer = result; });
    // The missing picture is also reported through the handler, so the wait ends with an empty
    // answer and not with the timeout.
    QTRY_VERIFY(answer.has_value());
    QVERIFY(std::holds_alternative<std::monostate>(*answer));

    // The status list: empty until a download or an addition.
    ServiceAccess::Transfer::Objects::MapDisplayDataStatus status;
    status.MapDisplayDataStatusId = QStringLiteral("x");
    manager()->addMapDispalyDataStatus(status);
    // An entry can be added by hand, without any download having run.
    QCOMPARE(manager()->mapDisplayDataStatusList().size(), 1);
}

// Supplies main() with the application object that the event loop needs. The class with Q_OBJECT
// is declared in this source file, so its generated meta-object code has to be included below.
QTEST_MAIN(CacheManagerTest)
#include "tst_CacheManager.moc"

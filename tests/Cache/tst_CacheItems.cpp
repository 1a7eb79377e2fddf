// The downloadable items and the download of one item (CacheItem) into the
// device cache, against the stand-in image service on 127.0.0.1.

#include "BL/BaseMapCacheItem.h"
#include "BL/CacheItem.h"
#include "BL/DeviceCache.h"
#include "BL/InMemoryCache.h"
#include "BL/MapCacheItem.h"
#include "BL/MediaCacheItem.h"
#include "BL/SettingManager.h"
#include "BL/VariableContainer/SettingVariableContainer.h"
#include "Core/Error.h"
#include "Core/Time/FrameClock.h"
#include "Core/Xml/XmlElement.h"
#include "StandIn/ContentStandIn.h"
#include "Support/Files.h"
#include "Core/Utils/Values.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <limits>

using namespace Vantel::Pagora;
using namespace Vantel::Pagora::BL;
using Vantel::Core::Error;
using Vantel::Core::Time::FrameClock;
using Vantel::Core::Time::ManualFrameClock;
using Vantel::Core::Xml::XmlElement;
using Vantel::Tools::StandIn::ContentStandIn;
using Vantel::Tools::StandIn::Fault;
using Vantel::Tests::copyFolder;
using Vantel::Tests::filesUnder;
using Vantel::Tests::readFile;
using Vantel::Tests::writeFile;
using Vantel::NaN;

Q_DECLARE_METATYPE(Fault)

namespace {

constexpr double VIDEO_ID = 7001;
constexpr int VIDEO_SIZE = 120000;

QStringList g_messages;
void collect(QtMsgType, const QMessageLogContext&, const QString& message)
{
    g_messages << message;
}

struct ProgressCall
{
    QString kind;
    quint32 bytes;
};

class RecordingProgress : public Interface::ICacheProgress
{
public:
    void reportProgress(const Interface::ICacheItem&, quint32 bytes) override { calls.append({"progress", bytes}); }
    void reportCompletion(const Interface::ICacheItem&, quint32 bytes) override { calls.append({"complete", bytes}); }
    void reportRetry(const Interface::ICacheItem&) override { calls.append({"retry", 0}); }
    void reportError(const Interface::ICacheItem&) override { calls.append({"error", 0}); }

    QStringList kinds() const
    {
        QStringList list;
        for (const ProgressCall& call : calls)
            if (call.kind != QLatin1String("progress"))
                list << call.kind;
        return list;
    }
    QList<ProgressCall> calls;
};

// A server that announces a body of `announced` bytes, sends `sent` of them and
// closes the connection: a transfer torn in the middle.
class TearingServer : public QTcpServer
{
public:
    TearingServer(int announced, int sent) : _Announced(announced), _Sent(sent)
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    if (!socket->readAll().contains("\r\n\r\n"))
                        return;
                    ++requests;
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: "
                                  + QByteArray::number(_Announced) + "\r\n\r\n");
                    socket->write(QByteArray(_Sent, 'x'));
                    socket->flush();
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    int requests = 0;

private:
    int _Announced;
    int _Sent;
};

// An item of any address, stored as a named file.
class AddressItem : public Interface::ICacheItem
{
public:
    AddressItem(QString address, QString file) : _Address(std::move(address)), _File(std::move(file)) {}
    QString downloadUrl() const override { return _Address; }
    QString name() const override { return _File; }
    double size() const override { return NaN; }
    bool isCached(const Interface::ICache& cache) const override { return cache.isFileCached(_File, 0); }
    bool isValid() const override { return true; }
    std::unique_ptr<Interface::IOutputStream> getOutputStream(Interface::ICache& cache) const override
    {
        return cache.getFileOutputStream(_File);
    }

private:
    QString _Address;
    QString _File;
};

// A stream that accepts the first write and fails every later one.
class FailingStream : public Interface::IOutputStream
{
public:
    explicit FailingStream(int* closes) : _Closes(closes) {}
    bool isOpen() const override { return true; }
    bool writeBytes(const QByteArray&, quint32, quint32) override { return _Writes++ == 0; }
    bool close() override
    {
        ++*_Closes;
        return false;
    }
    void cancel() override {}

private:
    int _Writes = 0;
    int* _Closes;
};

class FailingStreamItem : public AddressItem
{
public:
    using AddressItem::AddressItem;
    std::unique_ptr<Interface::IOutputStream> getOutputStream(Interface::ICache&) const override
    {
        return std::make_unique<FailingStream>(&closes);
    }
    mutable int closes = 0;
};

} // namespace

class CacheItemsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void mediaItemFromElement_data();
    void mediaItemFromElement();
    void mediaItemIsCachedBySize();
    void mapItems();
    void fillTemplate_data();
    void fillTemplate();

    void downloadsMediaItems_data();
    void downloadsMediaItems();
    void largeDownloadIsWrittenInSlices();
    void tenDownloadsRunAtOnce();
    void downloadsTileUnderMapPath();
    void httpErrorIsNeverStored();
    void droppedConnectionLeavesNoFile();
    void tornTransferLeavesFileAsBefore();
    void refusedDownloadsCompleteLaterOnce_data();
    void refusedDownloadsCompleteLaterOnce();
    void retryAfterOneFailureSucceeds();
    void destroyedItemCallsNothing();
    void writeFailureIsRetriedAndNotStored();
    void stalledTransferFails();
    void logsLeaveOutAccessKeys();
    void redirectsAreBounded_data();
    void redirectsAreBounded();
    void answerPastDeclaredSizeFails_data();
    void answerPastDeclaredSizeFails();
    void undeclaredSizeIsNoBound_data();
    void undeclaredSizeIsNoBound();
    void callbackMayDestroyTheItem_data();
    void callbackMayDestroyTheItem();

private:
    // Steps the frames and runs the event loop until the download completed.
    bool waitForCompletion(const CacheItem& download, int timeoutMs = 10000);
    QString imageUrl() const { return _Service->imageServiceUrl().toString(); }
    void setDefaults(const std::function<void(VariableContainer::SettingVariableContainer&)>& change);

    std::unique_ptr<QTemporaryDir> _ContentFolder;
    std::unique_ptr<QTemporaryDir> _StorageFolder;
    std::unique_ptr<ContentStandIn> _Service;
    std::unique_ptr<ManualFrameClock> _Frames;
    std::shared_ptr<DeviceCache> _Cache;
    QByteArray _Video;
};

void CacheItemsTest::initTestCase()
{
    _Video.resize(VIDEO_SIZE);
    for (qsizetype i = 0; i < _Video.size(); ++i)
        _Video[i] = char(QRandomGenerator::global()->bounded(256));
}

void CacheItemsTest::init()
{
    _ContentFolder = std::make_unique<QTemporaryDir>();
    QVERIFY(copyFolder(QStringLiteral(VANTEL_DEMO_CONTENT_DIR), _ContentFolder->path()));
    // One video of 120,000 bytes beside the demo's pictures.
    const QString mediaList = _ContentFolder->filePath(QStringLiteral("media.xml"));
    QByteArray list = readFile(mediaList);
    list.replace("</MediaItems>", "<MediaItem MediaItemId=\"7001\" MediaItemTypeId=\"9\" file=\"media/clip.mp4\"/></MediaItems>");
    QVERIFY(writeFile(mediaList, list));
    QVERIFY(writeFile(_ContentFolder->filePath(QStringLiteral("media/clip.mp4")), _Video));

    _Service = std::make_unique<ContentStandIn>(_ContentFolder->path());
    QVERIFY(_Service->listen());
    _StorageFolder = std::make_unique<QTemporaryDir>();
    _Cache = std::make_shared<DeviceCache>(_StorageFolder->path());
    _Frames = std::make_unique<ManualFrameClock>();
    FrameClock::install(_Frames.get());
    const QString images = imageUrl();
    setDefaults([&](auto& settings) { settings.setImageServiceURL(images); });
}

void CacheItemsTest::cleanup()
{
    FrameClock::install(nullptr);
    _Frames.reset();
    _Cache.reset();
    _Service.reset();
    _StorageFolder.reset();
    _ContentFolder.reset();
    SettingManager::instance().resetForTest();
}

void CacheItemsTest::setDefaults(const std::function<void(VariableContainer::SettingVariableContainer&)>& change)
{
    auto defaults = std::make_shared<VariableContainer::SettingVariableContainer>();
    if (const QString images = imageUrl(); !images.isEmpty())
        defaults->setImageServiceURL(images);
    change(*defaults);
    SettingManager::instance().setDefaultSettings(defaults);
    SettingManager::instance().clean();
}

bool CacheItemsTest::waitForCompletion(const CacheItem& download, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!download.isComplete() && timer.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        _Frames->step();
    }
    return download.isComplete();
}

void CacheItemsTest::mediaItemFromElement_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("size");
    QTest::addColumn<bool>("valid");

    QTest::newRow("complete") << R"(<MediaItem MediaItemId="5001" MediaItemTypeId="1" Size="2441"/>)" << "5001" << 2441.0 << true;
    QTest::newRow("no size") << R"(<MediaItem MediaItemId="5001" MediaItemTypeId="1"/>)" << "5001" << NaN << true;
    QTest::newRow("type 0") << R"(<MediaItem MediaItemId="5001" MediaItemTypeId="0" Size="1"/>)" << "5001" << 1.0 << false;
    QTest::newRow("no type") << R"(<MediaItem MediaItemId="5001" Size="1"/>)" << "5001" << 1.0 << false;
    QTest::newRow("no id") << R"(<MediaItem MediaItemTypeId="1" Size="1"/>)" << "NaN" << 1.0 << false;
    QTest::newRow("negative id") << R"(<MediaItem MediaItemId="-3" MediaItemTypeId="1"/>)" << "-3" << NaN << false;
    QTest::newRow("id not a number") << R"(<MediaItem MediaItemId="abc" MediaItemTypeId="9"/>)" << "NaN" << NaN << false;
}

void CacheItemsTest::mediaItemFromElement()
{
    QFETCH(QString, element);
    QFETCH(QString, name);
    QFETCH(double, size);
    QFETCH(bool, valid);

    const MediaCacheItem item(XmlElement::parse(element));
    QCOMPARE(item.name(), name);
    if (std::isnan(size))
        QVERIFY(std::isnan(item.size()));
    else
        QCOMPARE(item.size(), size);
    QCOMPARE(item.isValid(), valid);
    if (item.name() != QLatin1String("NaN"))
        QCOMPARE(item.downloadUrl(), imageUrl() + QStringLiteral("?id=") + name + QStringLiteral("&original=true"));
}

void CacheItemsTest::mediaItemIsCachedBySize()
{
    QVERIFY(writeFile(_StorageFolder->filePath(QStringLiteral("5001.mi")), QByteArray(1000, 'a')));
    QVERIFY(MediaCacheItem(5001, 1, 1000).isCached(*_Cache));
    QVERIFY(!MediaCacheItem(5001, 1, 2000).isCached(*_Cache));
    // An item without a size matches no stored file.
    QVERIFY(!MediaCacheItem(XmlElement::parse(QStringLiteral("<MediaItem MediaItemId=\"5001\" MediaItemTypeId=\"1\"/>")))
                 .isCached(*_Cache));
    // A video is looked for under ".mp4".
    QVERIFY(!MediaCacheItem(5001, 9, 1000).isCached(*_Cache));
    // The in-memory cache has every item.
    InMemoryCache memory;
    QVERIFY(MediaCacheItem(1, 1, NaN).isCached(memory));
}

void CacheItemsTest::mapItems()
{
    setDefaults([](auto& settings) {
        settings.setMapBaseMapUrl(QStringLiteral("https://tiles.example/{level}/{col}/{row}.png"));
    });
    const BaseMapCacheItem tile(13, 44, 28);
    QCOMPARE(tile.level(), 13);
    QCOMPARE(tile.col(), 44);
    QCOMPARE(tile.row(), 28);
    QCOMPARE(tile.name(), QStringLiteral("map/13/28/44.mi"));
    QCOMPARE(tile.downloadUrl(), QStringLiteral("https://tiles.example/13/44/28.png"));
    QCOMPARE(tile.size(), 16961.0);
    QVERIFY(tile.isValid());

    QVERIFY(!tile.isCached(*_Cache));
    QVERIFY(writeFile(_StorageFolder->filePath(QStringLiteral("map/13/28/44.mi")), "x"));
    QVERIFY(tile.isCached(*_Cache)); // any size counts

    const MapCacheItem plain(1, 2, 3);
    QCOMPARE(plain.name(), QStringLiteral("map/1/3/2.mi"));
    QVERIFY_THROWS_EXCEPTION(Error, plain.downloadUrl());
    QVERIFY_THROWS_EXCEPTION(Error, plain.size());
    try {
        plain.downloadUrl();
    } catch (const Error& e) {
        QCOMPARE(e.message(), QStringLiteral("Not implemented!"));
    }
    QVERIFY(!MapCacheItem(-1, 0, 0).isValid());
    QVERIFY(!MapCacheItem(0, -1, 0).isValid());
    QVERIFY(!MapCacheItem(0, 0, -1).isValid());
    QVERIFY(MapCacheItem(0, 0, 0).isValid());
}

void CacheItemsTest::fillTemplate_data()
{
    QTest::addColumn<QString>("tileTemplate");
    QTest::addColumn<QString>("filled");
    QTest::newRow("default") << "map/{level}/{row}/{col}.mi" << "map/5/7/9.mi";
    QTest::newRow("doubled") << "{level}-{level}/{row}{row}/{col}" << "5-{level}/7{row}/9";
    QTest::newRow("none") << "tiles/x.png" << "tiles/x.png";
}

void CacheItemsTest::fillTemplate()
{
    QFETCH(QString, tileTemplate);
    QFETCH(QString, filled);
    QCOMPARE(MapCacheItem::fillTemplate(tileTemplate, 5, 7, 9), filled);
}

void CacheItemsTest::downloadsMediaItems_data()
{
    QTest::addColumn<double>("id");
    QTest::addColumn<double>("type");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("source");
    QTest::newRow("picture") << 5001.0 << 1.0 << "5001.mi" << "media/road.png";
    QTest::newRow("video") << VIDEO_ID << 9.0 << "7001.mp4" << "media/clip.mp4";
}

void CacheItemsTest::downloadsMediaItems()
{
    QFETCH(double, id);
    QFETCH(double, type);
    QFETCH(QString, file);
    QFETCH(QString, source);

    const QByteArray expected = readFile(_ContentFolder->filePath(source));
    auto item = std::make_shared<MediaCacheItem>(id, type, double(expected.size()));
    QVERIFY(!item->isCached(*_Cache));
    int calls = 0;
    CacheItem download(_Cache, item, nullptr, [&](CacheItem&) { ++calls; });
    QVERIFY(waitForCompletion(download));
    QVERIFY(download.succeeded());
    QCOMPARE(calls, 1);
    QCOMPARE(filesUnder(_StorageFolder->path()), QStringList{file});
    QCOMPARE(readFile(_StorageFolder->filePath(file)), expected);
    QVERIFY(item->isCached(*_Cache));
    QCOMPARE(_Cache->getMediaItemURL(id, type),
             std::optional<QString>(QUrl::fromLocalFile(_StorageFolder->filePath(file)).toString()));
}

void CacheItemsTest::largeDownloadIsWrittenInSlices()
{
    auto item = std::make_shared<MediaCacheItem>(VIDEO_ID, 9, double(VIDEO_SIZE));
    RecordingProgress progress;
    CacheItem download(_Cache, item, &progress, {});
    QVERIFY(waitForCompletion(download));
    QVERIFY(download.succeeded());

    quint64 total = 0;
    for (const ProgressCall& call : progress.calls) {
        if (call.kind == QLatin1String("progress")) {
            QVERIFY(call.bytes > 0);
            QVERIFY(call.bytes <= CacheItem::MAX_WRITE_BYTE_COUNT);
            total += call.bytes;
        }
    }
    QCOMPARE(total, quint64(VIDEO_SIZE));
    QVERIFY(progress.calls.size() >= 4); // at least three slices and the completion
    QCOMPARE(progress.kinds(), QStringList{"complete"});
    QCOMPARE(progress.calls.last().bytes, 0u);
    QCOMPARE(readFile(_StorageFolder->filePath(QStringLiteral("7001.mp4"))), _Video);
}

void CacheItemsTest::tenDownloadsRunAtOnce()
{
    // Every answer comes late: all ten requests must reach the service while
    // the first answers are still held back (Qt's HTTP access alone would
    // send only six to one host at a time).
    constexpr int kAnswerDelayMs = 2500;
    _Service->setFault(Fault::delay(kAnswerDelayMs), ContentStandIn::Target::Images);
    const QList<double> ids{5001, 5002, 5003, 5004, 5005, 5006, 5101, 5102, 5103, 5104};
    std::vector<std::unique_ptr<CacheItem>> downloads;
    for (double id : ids)
        downloads.push_back(std::make_unique<CacheItem>(_Cache, std::make_shared<MediaCacheItem>(id, 1, 0), nullptr,
                                                        CacheItem::CompletionCallback()));
    QElapsedTimer timer;
    timer.start();
    while (_Service->imageRequestCount() < int(ids.size()) && timer.elapsed() < kAnswerDelayMs - 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCOMPARE(_Service->imageRequestCount(), int(ids.size()));
    for (const auto& download : downloads) {
        QVERIFY(waitForCompletion(*download));
        QVERIFY(download->succeeded());
    }
    QCOMPARE(filesUnder(_StorageFolder->path()).size(), ids.size());
}

void CacheItemsTest::downloadsTileUnderMapPath()
{
    // The image service stands in for the tile server: level 1 fetches 5001.
    const QString tiles = imageUrl() + QStringLiteral("?id=500{level}&original=true&row={row}&col={col}");
    setDefaults([&](auto& settings) { settings.setMapBaseMapUrl(tiles); });
    auto tile = std::make_shared<BaseMapCacheItem>(1, 44, 28);
    CacheItem download(_Cache, tile, nullptr, {});
    QVERIFY(waitForCompletion(download));
    QVERIFY(download.succeeded());
    QCOMPARE(filesUnder(_StorageFolder->path()), QStringList{"map/1/28/44.mi"});
    QCOMPARE(readFile(_StorageFolder->filePath(QStringLiteral("map/1/28/44.mi"))),
             readFile(_ContentFolder->filePath(QStringLiteral("media/road.png"))));
    QVERIFY(tile->isCached(*_Cache));
}

void CacheItemsTest::httpErrorIsNeverStored()
{
    QVERIFY(writeFile(_StorageFolder->filePath(QStringLiteral("5001.mi")), "old picture"));
    _Service->setFault(Fault::http500(), ContentStandIn::Target::Images);
    auto item = std::make_shared<MediaCacheItem>(5001, 1, 2441);
    RecordingProgress progress;
    int calls = 0;
    CacheItem download(_Cache, item, &progress, [&](CacheItem&) { ++calls; });
    QVERIFY(waitForCompletion(download));
    QCOMPARE(calls, 1);
    QVERIFY(!download.succeeded());
    QCOMPARE(download.startCount(), 3);
    QCOMPARE(_Service->imageRequestCount(), 3);
    QCOMPARE(progress.kinds(), (QStringList{"retry", "retry", "error"}));
    QCOMPARE(readFile(_StorageFolder->filePath(QStringLiteral("5001.mi"))), QByteArray("old picture"));
    QCOMPARE(filesUnder(_StorageFolder->path()), QStringList{"5001.mi"});

    // An unknown id (404) is not stored either.
    auto unknown = std::make_shared<MediaCacheItem>(999, 1, 10);
    _Service->clearFaults();
    CacheItem missing(_Cache, unknown, nullptr, {});
    QVERIFY(waitForCompletion(missing));
    QVERIFY(!missing.succeeded());
    QCOMPARE(filesUnder(_StorageFolder->path()), QStringList{"5001.mi"});
}

void CacheItemsTest::droppedConnectionLeavesNoFile()
{
    _Service->setFault(Fault::dropConnection(), ContentStandIn::Target::Images);
    auto item = std::make_shared<MediaCacheItem>(VIDEO_ID, 9, double(VIDEO_SIZE));
    int calls = 0;
    CacheItem download(_Cache, item, nullptr, [&](CacheItem&) { ++calls; });
    QVERIFY(waitForCompletion(download));
    for (int i = 0; i < 5; ++i) {
        _Frames->step();
        QCoreApplication::processEvents();
    }
    QCOMPARE(calls, 1);
    QVERIFY(!download.succeeded());
    QCOMPARE(download.startCount(), 3);
    QCOMPARE(filesUnder(_StorageFolder->path()), QStringList());
    QVERIFY(!item->isCached(*_Cache));
}

void CacheItemsTest::tornTransferLeavesFileAsBefore()
{
    TearingServer server(VIDEO_SIZE, VIDEO_SIZE / 2);
    QVERIFY(server.listen(QHostAddress::LocalHost));
    QVERIFY(writeFile(_StorageFolder->filePath(QStringLiteral("clip.bin")), "complete old file"));
    auto item = std::make_shared<AddressItem>(QStringLiteral("http://127.0.0.1:%1/clip").arg(server.serverPort()),
                                              QStringLiteral("clip.bin"));
    int calls = 0;
    CacheItem download(_Cache, item, nullptr, [&](CacheItem&) { ++calls; });
    QVERIFY(waitForCompletion(download));
    QCOMPARE(calls, 1);
    QVERIFY(!download.succeeded());
    QCOMPARE(server.requests, 3);
    // Neither the half file nor a temporary file stays behind.
    QCOMPARE(filesUnder(_StorageFolder->path()), QStringList{"clip.bin"});
    QCOMPARE(readFile(_StorageFolder->filePath(QStringLiteral("clip.bin"))), QByteArray("complete old file"));
}

void CacheItemsTest::refusedDownloadsCompleteLaterOnce_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("warning");

    QTest::newRow("name leaves the folder") << "IMAGES?id=5001&original=true" << "../outside.mi"
                                            << "DeviceCache::getFileOutputStream";
    QTest::newRow("absolute name") << "IMAGES?id=5001&original=true" << "/tmp/outside.mi"
                                   << "DeviceCache::getFileOutputStream";
    QTest::newRow("file address") << "file:///etc/hostname" << "copy.mi" << "CacheItem::start";
    QTest::newRow("ftp address") << "ftp://127.0.0.1/x" << "copy.mi" << "CacheItem::start";
    QTest::newRow("no address") << "" << "copy.mi" << "CacheItem::start";
}

void CacheItemsTest::refusedDownloadsCompleteLaterOnce()
{
    QFETCH(QString, address);
    QFETCH(QString, file);
    QFETCH(QString, warning);
    address.replace(QStringLiteral("IMAGES"), imageUrl());

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(warning)));
    if (warning.startsWith(QLatin1String("DeviceCache")))
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("CacheItem::start")));
    auto item = std::make_shared<AddressItem>(address, file);
    RecordingProgress progress;
    int calls = 0;
    CacheItem download(_Cache, item, &progress, [&](CacheItem& done) {
        ++calls;
        QCOMPARE(&done, &download);
    });
    QCOMPARE(calls, 0); // never from inside the constructor
    _Frames->step();
    QCOMPARE(calls, 1);
    _Frames->step(3);
    QCoreApplication::processEvents();
    QCOMPARE(calls, 1);
    QVERIFY(download.isComplete());
    QVERIFY(!download.succeeded());
    QCOMPARE(download.startCount(), 1);
    QCOMPARE(progress.kinds(), QStringList{"error"});
    QCOMPARE(_Service->imageRequestCount(), 0);
    QCOMPARE(filesUnder(_StorageFolder->path()), QStringList());
}

void CacheItemsTest::retryAfterOneFailureSucceeds()
{
    _Service->setFault(Fault::http500().only(1), ContentStandIn::Target::Images);
    auto item = std::make_shared<MediaCacheItem>(5002, 1, NaN);
    RecordingProgress progress;
    CacheItem download(_Cache, item, &progress, {});
    QVERIFY(waitForCompletion(download));
    QVERIFY(download.succeeded());
    QCOMPARE(download.startCount(), 2);
    QCOMPARE(progress.kinds(), (QStringList{"retry", "complete"}));
    QCOMPARE(readFile(_StorageFolder->filePath(QStringLiteral("5002.mi"))),
             readFile(_ContentFolder->filePath(QStringLiteral("media/sign-give-way.png"))));

    // A map tile itself cannot be downloaded: given up without a request.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("CacheItem::start: .*Not implemented!")));
    auto tile = std::make_shared<MapCacheItem>(1, 2, 3);
    int calls = 0;
    CacheItem plain(_Cache, tile, nullptr, [&](CacheItem&) { ++calls; });
    _Frames->step(2);
    QCOMPARE(calls, 1);
    QVERIFY(!plain.succeeded());
}

void CacheItemsTest::destroyedItemCallsNothing()
{
    _Service->setFault(Fault::delay(300), ContentStandIn::Target::Images);
    auto item = std::make_shared<MediaCacheItem>(5001, 1, 2441);
    int calls = 0;
    {
        CacheItem download(_Cache, item, nullptr, [&](CacheItem&) { ++calls; });
        QCoreApplication::processEvents();
    }
    {
        CacheItem cancelled(_Cache, item, nullptr, [&](CacheItem&) { ++calls; });
        cancelled.cancel();
        QTest::qWait(600);
        _Frames->step(2);
        QVERIFY(!cancelled.isComplete());
    }
    QTest::qWait(100);
    _Frames->step(2);
    QCOMPARE(calls, 0);
    QCOMPARE(filesUnder(_StorageFolder->path()), QStringList());
}

void CacheItemsTest::writeFailureIsRetriedAndNotStored()
{
    // Two slices at least: the second write fails.
    auto item = std::make_shared<FailingStreamItem>(imageUrl() + QStringLiteral("?id=7001&original=true"),
                                                    QStringLiteral("clip.mp4"));
    int calls = 0;
    CacheItem download(_Cache, item, nullptr, [&](CacheItem&) { ++calls; });
    QVERIFY(waitForCompletion(download));
    _Frames->step(2);
    QCoreApplication::processEvents();
    QCOMPARE(calls, 1);
    QVERIFY(!download.succeeded());
    QCOMPARE(download.startCount(), 3);
    QCOMPARE(item->closes, 0); // a stream that failed is never committed
    QCOMPARE(filesUnder(_StorageFolder->path()), QStringList());
}

void CacheItemsTest::stalledTransferFails()
{
    CacheItem::setTransferTimeoutMs(150);
    _Service->setFault(Fault::delay(3000), ContentStandIn::Target::Images);
    auto item = std::make_shared<MediaCacheItem>(5001, 1, 2441);
    int calls = 0;
    CacheItem download(_Cache, item, nullptr, [&](CacheItem&) { ++calls; });
    const bool completed = waitForCompletion(download, 5000);
    CacheItem::setTransferTimeoutMs(0);
    QVERIFY(completed);
    QCOMPARE(calls, 1);
    QVERIFY(!download.succeeded());
    QCOMPARE(download.startCount(), 3);
    QCOMPARE(filesUnder(_StorageFolder->path()), QStringList());
    QCOMPARE(CacheItem::transferTimeoutMs(), CacheItem::TRANSFER_TIMEOUT_MS);
}

void CacheItemsTest::logsLeaveOutAccessKeys()
{
    const QString tiles = imageUrl() + QStringLiteral("?id=500{level}&original=true&key=SECRET{row}{col}");
    setDefaults([&](auto& settings) { settings.setMapBaseMapUrl(tiles); });
    _Service->setFault(Fault::http500(), ContentStandIn::Target::Images);
    g_messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collect);
    CacheItem failing(_Cache, std::make_shared<BaseMapCacheItem>(1, 2, 3), nullptr, {});
    const bool completed = waitForCompletion(failing);
    CacheItem refused(_Cache, std::make_shared<AddressItem>(QStringLiteral("ftp://user:SECRET@host/x?key=SECRET"),
                                                            QStringLiteral("x.mi")),
                      nullptr, {});
    _Frames->step(2);
    qInstallMessageHandler(previous);
    QVERIFY(completed);
    QVERIFY(refused.isComplete());
    QVERIFY(g_messages.size() >= 4);
    QCOMPARE(g_messages.filter(QStringLiteral("SECRET")), QStringList());
}

void CacheItemsTest::redirectsAreBounded_data()
{
    QTest::addColumn<int>("hops");
    QTest::addColumn<bool>("stored");
    QTest::newRow("one") << 1 << true;
    QTest::newRow("as many as allowed") << CacheItem::MAX_REDIRECTS << true;
    QTest::newRow("one too many") << CacheItem::MAX_REDIRECTS + 1 << false;
    QTest::newRow("a long chain") << 200 << false;
}

void CacheItemsTest::redirectsAreBounded()
{
    QFETCH(int, hops);
    QFETCH(bool, stored);
    QVERIFY(writeFile(_StorageFolder->filePath(QStringLiteral("5001.mi")), "old picture"));
    const QByteArray picture = readFile(_ContentFolder->filePath(QStringLiteral("media/road.png")));
    _Service->setFault(Fault::redirect(hops), ContentStandIn::Target::Images);
    auto item = std::make_shared<MediaCacheItem>(5001, 1, double(picture.size()));
    CacheItem download(_Cache, item, nullptr, {});
    QVERIFY(waitForCompletion(download));
    QCOMPARE(download.succeeded(), stored);
    const int attempts = stored ? 1 : CacheItem::ATTEMPTS;
    QCOMPARE(download.startCount(), attempts);
    QCOMPARE(_Service->imageRequestCount(), attempts);
    // Every attempt follows the allowed hops and none goes further. (Qt's
    // HTTP may send a request once more when the stand-in closed the
    // connection just then, so the count is a lower bound.)
    const int followed = std::min(hops, CacheItem::MAX_REDIRECTS);
    QVERIFY2(_Service->redirectRequestCount() >= attempts * followed,
             qPrintable(QString::number(_Service->redirectRequestCount())));
    QCOMPARE(hops - _Service->fewestHopsLeft(), followed);
    QCOMPARE(readFile(_StorageFolder->filePath(QStringLiteral("5001.mi"))), stored ? picture : QByteArray("old picture"));
    QCOMPARE(filesUnder(_StorageFolder->path()), QStringList{"5001.mi"});
}

void CacheItemsTest::answerPastDeclaredSizeFails_data()
{
    QTest::addColumn<Fault>("fault");
    // The stream goes on far longer than a test could read: only an
    // attempt that stops where the declared size is passed completes in time.
    QTest::newRow("announced length") << Fault::oversizedBody(8 << 20);
    QTest::newRow("announced length, one byte more") << Fault::oversizedBody(1);
    QTest::newRow("stream without length") << Fault::oversizedStream(qint64(64) << 30);
    QTest::newRow("stream, one byte more") << Fault::oversizedStream(1);
}

void CacheItemsTest::answerPastDeclaredSizeFails()
{
    QFETCH(Fault, fault);
    QVERIFY(writeFile(_StorageFolder->filePath(QStringLiteral("7001.mp4")), "old clip"));
    _Service->setFault(fault, ContentStandIn::Target::Images);
    auto item = std::make_shared<MediaCacheItem>(VIDEO_ID, 9, double(VIDEO_SIZE));
    RecordingProgress progress;
    int calls = 0;
    CacheItem download(_Cache, item, &progress, [&](CacheItem&) { ++calls; });
    QVERIFY(waitForCompletion(download, 20000));
    QCOMPARE(calls, 1);
    QVERIFY(!download.succeeded());
    QCOMPARE(download.startCount(), CacheItem::ATTEMPTS);
    QCOMPARE(_Service->imageRequestCount(), CacheItem::ATTEMPTS);
    QCOMPARE(progress.kinds(), (QStringList{"retry", "retry", "error"}));
    // No attempt wrote a byte past the declared size.
    quint64 written = 0;
    for (const ProgressCall& call : progress.calls)
        written += call.bytes;
    QVERIFY2(written <= quint64(CacheItem::ATTEMPTS) * VIDEO_SIZE, qPrintable(QString::number(written)));
    // The stored file stays as it was, and nothing else is left.
    QCOMPARE(readFile(_StorageFolder->filePath(QStringLiteral("7001.mp4"))), QByteArray("old clip"));
    QCOMPARE(filesUnder(_StorageFolder->path()), QStringList{"7001.mp4"});
}

void CacheItemsTest::undeclaredSizeIsNoBound_data()
{
    QTest::addColumn<bool>("tile");
    QTest::addColumn<double>("declared");
    QTest::addColumn<QString>("file");
    QTest::newRow("media without size") << false << NaN << "7001.mp4";
    QTest::newRow("media of size 0") << false << 0.0 << "7001.mp4";
    QTest::newRow("media declared larger") << false << 2.0 * VIDEO_SIZE << "7001.mp4";
    // A tile's fixed estimate (16961 bytes) is only for the progress sums.
    QTest::newRow("tile past its estimate") << true << NaN << "map/1/2/3.mi";
}

void CacheItemsTest::undeclaredSizeIsNoBound()
{
    QFETCH(bool, tile);
    QFETCH(double, declared);
    QFETCH(QString, file);
    const QString tiles = imageUrl() + QStringLiteral("?id=700{level}&original=true&row={row}&col={col}");
    setDefaults([&](auto& settings) { settings.setMapBaseMapUrl(tiles); });
    std::shared_ptr<Interface::ICacheItem> item;
    if (tile)
        item = std::make_shared<BaseMapCacheItem>(1, 3, 2);
    else
        item = std::make_shared<MediaCacheItem>(VIDEO_ID, 9, declared);
    CacheItem download(_Cache, item, nullptr, {});
    QVERIFY(waitForCompletion(download));
    QVERIFY(download.succeeded());
    QCOMPARE(readFile(_StorageFolder->filePath(file)), _Video);
}

void CacheItemsTest::callbackMayDestroyTheItem_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("fault");
    QTest::addColumn<bool>("succeeds");
    QTest::newRow("success") << "IMAGES?id=5001&original=true" << false << true;
    QTest::newRow("http error") << "IMAGES?id=5001&original=true" << true << false;
    QTest::newRow("refused") << "ftp://127.0.0.1/x" << false << false;
}

void CacheItemsTest::callbackMayDestroyTheItem()
{
    QFETCH(QString, address);
    QFETCH(bool, fault);
    QFETCH(bool, succeeds);
    address.replace(QStringLiteral("IMAGES"), imageUrl());
    if (fault)
        _Service->setFault(Fault::http500(), ContentStandIn::Target::Images);
    if (address.startsWith(QLatin1String("ftp")))
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("CacheItem::start")));

    std::unique_ptr<CacheItem> download;
    int calls = 0;
    bool succeeded = false;
    download = std::make_unique<CacheItem>(_Cache, std::make_shared<AddressItem>(address, QStringLiteral("x.mi")),
                                           nullptr, [&](CacheItem& done) {
                                               ++calls;
                                               succeeded = done.succeeded();
                                               download.reset();
                                           });
    QElapsedTimer timer;
    timer.start();
    while (download && timer.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        _Frames->step();
    }
    QCOMPARE(calls, 1);
    QCOMPARE(succeeded, succeeds);
    QCOMPARE(_Cache->isFileCached(QStringLiteral("x.mi"), 0), succeeds);
}

QTEST_MAIN(CacheItemsTest)
#include "tst_CacheItems.moc"

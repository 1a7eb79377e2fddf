// The two stores behind ICache (device files and memory), the content index
// of one language, and the picture scaling of the device cache.

#include "BL/ContentCache.h"
#include "BL/DeviceCache.h"
#include "BL/DeviceFileStream.h"
#include "BL/InMemoryCache.h"
#include "BL/SettingManager.h"
#include "BL/VariableContainer/SettingVariableContainer.h"
#include "Core/Components/PictureDecoder.h"
#include "Core/Error.h"
#include "Core/Files/ReadAhead.h"
#include "Core/Files/StorageFolder.h"
#include "Core/Time/FrameClock.h"
#include "Core/Xml/XmlElement.h"
#include "Support/Files.h"
#include "Util/Data/ServiceImageData.h"
#include "Util/Lib/BitmapDataUtil.h"
#include "Core/Utils/Values.h"

#include <QDirIterator>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <limits>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace Vantel::Pagora;
using namespace Vantel::Pagora::BL;
using Vantel::Core::Error;
using Vantel::Core::Components::PictureDecoder;
using Vantel::Core::Time::FrameClock;
using Vantel::Core::Time::ManualFrameClock;
using Vantel::Core::Xml::XmlElement;
using Vantel::Pagora::Util::Data::ServiceImageData;
using Vantel::Pagora::Util::Lib::BitmapDataUtil;
using ImageResult = Interface::ICache::ImageResult;
using Vantel::Tests::filesUnder;
using Vantel::Tests::readFile;
using Vantel::Tests::writeFile;
using Vantel::NaN;

Q_DECLARE_METATYPE(std::shared_ptr<Interface::ICache>)

namespace {

// init() installs this as the default image service address, and inMemoryCache() builds its
// expected addresses from it, so the two stay in step.
const QString IMAGE_SERVICE = QStringLiteral("http://images.test/image");

// A picture with four coloured quarters, so that crops can be told apart.
QImage quarters(int width, int height)
{
    // A QImage made from a size and a format starts with undefined pixels, so the four rectangles
    // have to cover it completely. The right and lower ones take what the halving leaves over: at
    // height 5 the upper half is 2 rows and the lower one 3.
    QImage image(width, height, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height / 2, Qt::red);
    painter.fillRect(width / 2, 0, width - width / 2, height / 2, Qt::green);
    painter.fillRect(0, height / 2, width / 2, height - height / 2, Qt::blue);
    painter.fillRect(width / 2, height / 2, width - width / 2, height - height / 2, Qt::yellow);
    return image;
}

// Turns an answer into a short text, so that a test can collect answers in a string list and
// compare their number, order and content in one step. An address gives "url:...", a picture only
// its size, such as "image:200x150", and an answer that holds neither gives "none".
QString describe(const ImageResult& result)
{
    if (std::holds_alternative<QString>(result))
        return QStringLiteral("url:") + std::get<QString>(result);
    if (std::holds_alternative<QImage>(result)) {
        const QImage& image = std::get<QImage>(result);
        return QStringLiteral("image:%1x%2").arg(image.width()).arg(image.height());
    }
    return QStringLiteral("none");
}

// Builds a request for a picture without a crop. A width or height of 0 leaves that side open, as
// the rows of scaledPictureNames and resizeImage show.
ServiceImageData sized(double id, double width, double height)
{
    ServiceImageData data(id);
    data.setWidth(width);
    data.setHeight(height);
    return data;
}

} // namespace

// Runs the cache against real files in a temporary folder, with a clock that is stepped by hand.
// Qt Test calls init() before each test function and again before each data row, and cleanup()
// after it, so that no row finds files or queued pictures of another. A slot ending in _data
// supplies the rows for the slot of the same name. Documents go through a writer off the GUI
// thread, so tests call waitForWrites() before they look at the disk; scaled pictures need
// frames() before they are answered.
class DeviceCacheTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void documentsUnderKeys_data();
    void documentsUnderKeys();
    void deviceDocumentFiles();
    void unreadableDocumentIsNone();
    void documentNamesStayInFolder();
    void documentsAreWrittenInOrderOffTheGuiThread();
    void largeDocumentIsReadAheadAtTheNextStart();
    void mediaItemFileNames_data();
    void mediaItemFileNames();
    void fileSizesAndAddresses();
    void streamStoresOnlyWhenClosed();
    void streamsWriteTemporaryFilesOfTheirOwn();
    void killedDownloadLeavesTheStoredFile();
    void namesLeavingTheFolderAreRefused_data();
    void namesLeavingTheFolderAreRefused();
    void inMemoryCache();
    void scaledPictureNames_data();
    void scaledPictureNames();
    void pictureAnswersAtOnce();
    void picturesAreScaledLastRequestFirst();
    void pictureFailuresAnswerNone();
    void pictureOfDroppedContextIsSkipped();
    void damagedPictureCountsAsNotStored();
    void resizeImage_data();
    void resizeImage();
    void resizeImageCropsPixels();
    void contentIndex();

private:
    // The test's own temporary folder; the cache folder lies two levels
    // inside it, so that a name that climbs out of the cache folder still
    // lands in the test's folder, where a scan finds it.
    std::unique_ptr<QTemporaryDir> _Root;
    // The cache folder itself, home/cache under _Root. Most checks read and write files here
    // directly, past the cache, to see what is really on the disk.
    QDir _Folder;
    // Owned here, while FrameClock::install() is given only the bare pointer. It has to outlive
    // that installation, which is why cleanup() uninstalls before it destroys.
    std::unique_ptr<ManualFrameClock> _Frames;
    // Runs frames, each followed by the picture decodes it started (they
    // run off the GUI thread and answer on a later turn of the event loop).
    void frames(int count = 1)
    {
        // Stepping and waiting alternate, so the answer of one frame has arrived before the next
        // frame starts another picture. With all steps first and one wait at the end, the tests
        // could not tell which frame brought which answer.
        for (int i = 0; i < count; ++i) {
            _Frames->step();
            QVERIFY(Vantel::Core::Components::PictureDecoder::instance().waitForIdle());
        }
    }
    // Held as a shared pointer so that documentsUnderKeys() can use it through the ICache
    // interface in the same way as the in-memory store.
    std::shared_ptr<DeviceCache> _Cache;
};

void DeviceCacheTest::init()
{
    _Root = std::make_unique<QTemporaryDir>();
    QVERIFY(_Root->isValid());
    // QTemporaryDir makes only the root, so mkpath() has to create both levels below it before the
    // cache is built on the folder.
    _Folder = QDir(_Root->filePath(QStringLiteral("home/cache")));
    QVERIFY(QDir().mkpath(_Folder.path()));
    _Cache = std::make_shared<DeviceCache>(_Folder.path());
    _Frames = std::make_unique<ManualFrameClock>();
    FrameClock::install(_Frames.get());
    // The setting manager is reached through instance() and outlives a single test. Each test
    // therefore gets defaults of its own here, holding the image service address, and cleanup()
    // resets the manager.
    auto defaults = std::make_shared<VariableContainer::SettingVariableContainer>();
    defaults->setImageServiceURL(IMAGE_SERVICE);
    SettingManager::instance().setDefaultSettings(defaults);
    SettingManager::instance().clean();
}

void DeviceCacheTest::cleanup()
{
    // The order matters: the clock is uninstalled while it still exists, so no installed pointer
    // is left to a destroyed object, and the cache goes before the folder it works on is deleted.
    FrameClock::install(nullptr);
    _Frames.reset();
    _Cache.reset();
    _Root.reset();
    SettingManager::instance().resetForTest();
}

void DeviceCacheTest::documentsUnderKeys_data()
{
    // One set of steps runs against both stores, so their common behaviour is checked once. The
    // flag also tells the test where they differ, which is after a change of sign-in.
    QTest::addColumn<bool>("device");
    QTest::newRow("device cache") << true;
    QTest::newRow("in-memory cache") << false;
}

void DeviceCacheTest::documentsUnderKeys()
{
    QFETCH(bool, device);
    // The two branches need a common type. Pointers to DeviceCache and to InMemoryCache do not
    // convert to each other, so the first is turned into an ICache pointer explicitly and the
    // second then follows it.
    std::shared_ptr<Interface::ICache> cache = device ? std::shared_ptr<Interface::ICache>(_Cache)
                                                      : std::make_shared<InMemoryCache>();
    const XmlElement first = XmlElement::parse(QStringLiteral("<Settings><Setting key=\"a\" value=\"1\"/></Settings>"));
    const XmlElement second = XmlElement::parse(QStringLiteral("<Settings><Setting key=\"a\" value=\"2\"/></Settings>"));

    cache->initialize(QStringLiteral("P"));
    QVERIFY(cache->loadXML(QStringLiteral("Settings")).isNull());
    cache->saveXML(QStringLiteral("Settings"), first);
    // A second key is stored between the two versions of the first one, to show below that
    // replacing one document leaves its neighbour alone.
    cache->saveXML(QStringLiteral("LanguageList"), XmlElement::create(QStringLiteral("LanguageListResponse")));
    QCOMPARE(cache->loadXML(QStringLiteral("Settings")).toString(), first.toString());
    cache->saveXML(QStringLiteral("Settings"), second);
    QCOMPARE(cache->loadXML(QStringLiteral("Settings")).toString(), second.toString());
    QCOMPARE(cache->loadXML(QStringLiteral("LanguageList")).toString(), QStringLiteral("<LanguageListResponse/>"));
    QVERIFY(cache->loadXML(QStringLiteral("Other")).isNull());

    // Another sign-in does not see these documents.
    cache->initialize(QStringLiteral("Q"));
    QVERIFY(cache->loadXML(QStringLiteral("Settings")).isNull());
    cache->initialize(QStringLiteral("P"));
    // This is where the stores part. The device cache finds the document of P again, because its
    // files are named by sign-in, while the in-memory cache has lost it through initialize(). The
    // device row thus expects isNull() to be false and the other row expects true.
    QCOMPARE(cache->loadXML(QStringLiteral("Settings")).isNull(), !device);
}

void DeviceCacheTest::deviceDocumentFiles()
{
    // The text given to initialize() is put in front of the key with nothing between them. Here
    // that makes 9 + 64 characters of prefix and 9 of key, a file name of 82 characters.
    _Cache->initialize(QStringLiteral("id103Role") + QString(64, QLatin1Char('a')));
    const XmlElement document = XmlElement::parse(QStringLiteral(
        "<?xml version=\"1.0\"?>\n<Contents>\n  <ContentItem contentId=\"1\"><Page label=\"Über\"/></ContentItem>\n</Contents>"));
    _Cache->saveXML(QStringLiteral("Content.1"), document);
    // saveXML() only queues the write. Without this wait the folder could still be empty when it
    // is listed.
    _Cache->waitForWrites();
    const QString file = QStringLiteral("id103Role") + QString(64, QLatin1Char('a')) + QStringLiteral("Content.1");
    QCOMPARE(filesUnder(_Folder.path()), QStringList{file});
    // Compact UTF-8, no byte-order mark, no declaration.
    QCOMPARE(readFile(_Folder.filePath(file)),
             QStringLiteral("<Contents><ContentItem contentId=\"1\"><Page label=\"Über\"/></ContentItem></Contents>").toUtf8());

    // A null document changes nothing.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Unhandled error: ")));
    // The refusal is reported as a warning, and the document saved before stays in place. The
    // expected message has to be announced before the call that causes it, and Qt Test fails the
    // test if it never comes.
    _Cache->saveXML(QStringLiteral("Content.1"), XmlElement());
    QCOMPARE(_Cache->loadXML(QStringLiteral("Content.1")).toString(), document.toString());
}

// A content view of a few megabytes read at one start is read ahead at the
// next; what is handed over is always the file as it is when it is asked
// for, and a hint that leaves the folder reads nothing.
void DeviceCacheTest::largeDocumentIsReadAheadAtTheNextStart()
{
    using Vantel::Core::Files::ReadAhead;
    // Builds a document whose size is known well enough to pass the 8 MB mark. An item has 62
    // fixed characters with the label "first" plus its number twice, so 120000 items come to about
    // 8.66 million bytes, against the 8388608 checked below. The longer label "second" adds
    // another 120000.
    const auto contents = [](const QString& label) {
        QString items;
        // Over 8 MB: read ahead in parts, on several threads.
        for (int i = 0; i < 120000; ++i)
            items += QStringLiteral("<ContentItem contentId=\"%1\"><Page label=\"%2 %1\"/></ContentItem>").arg(i).arg(label);
        return XmlElement::parse(QStringLiteral("<Contents>") + items + QStringLiteral("</Contents>"));
    };
    const XmlElement first = contents(QStringLiteral("first"));
    _Cache->initialize(QStringLiteral("P"));
    _Cache->saveXML(QStringLiteral("Content.1"), first);
    _Cache->saveXML(QStringLiteral("Settings"), XmlElement::create(QStringLiteral("Settings")));
    _Cache->waitForWrites();
    const QString file = _Folder.filePath(QStringLiteral("PContent.1"));
    // Guards the premise of the test: if the items were ever made shorter, the file could drop
    // below the size that is read in parts, and the rest would pass without testing that.
    QVERIFY(QFileInfo(file).size() >= 8 * 1024 * 1024);

    // The first start reads it as usual and names it for the next; a small
    // document does not take its place.
    QVERIFY(!ReadAhead::take(file));
    // Loading the large document is what writes the hint file. The small one is loaded after it on
    // purpose, since a hint that merely named the last document read would now say PSettings.
    QCOMPARE(_Cache->loadXML(QStringLiteral("Content.1")).toString(), first.toString());
    QVERIFY(!_Cache->loadXML(QStringLiteral("Settings")).isNull());
    const QString hint = _Folder.filePath(QString::fromLatin1(ReadAhead::READ_AHEAD_FILE));
    // The hint holds the bare file name, with no folder and no line end. It is taken relative to
    // the folder given to start().
    QCOMPARE(readFile(hint), QByteArray("PContent.1"));

    // The next start: the same document, from the read ahead.
    ReadAhead::start(_Folder.path());
    const std::optional<XmlElement> ahead = ReadAhead::take(file);
    // Stops the test here if nothing was read ahead, because the next line dereferences the
    // optional.
    QVERIFY(ahead);
    QCOMPARE(ahead->toString(), first.toString());
    QVERIFY(!ReadAhead::take(file)); // handed over once

    // The file changed after the read began: the new one is read.
    ReadAhead::start(_Folder.path());
    // The read ahead is already started when the new version is built and saved, so what it holds
    // may come from the old file. The load below has to give the new text, whichever of the two
    // finished first.
    const XmlElement second = contents(QStringLiteral("second"));
    _Cache->saveXML(QStringLiteral("Content.1"), second);
    _Cache->waitForWrites();
    QCOMPARE(_Cache->loadXML(QStringLiteral("Content.1")).toString(), second.toString());

    // Dropped, it is not handed over; through the cache it is read as usual.
    ReadAhead::start(_Folder.path());
    // After drop() a result that is under way or complete is gone, and take() gives nothing. The
    // cache then falls back to reading the file, so dropping costs time but no content.
    ReadAhead::drop();
    QVERIFY(!ReadAhead::take(file));
    QCOMPARE(_Cache->loadXML(QStringLiteral("Content.1")).toString(), second.toString());

    // A hint that leaves the folder reads nothing.
    const QString outside = _Root->filePath(QStringLiteral("home/PContent.1"));
    // The copy makes the hinted path real: from home/cache, "../PContent.1" leads to
    // home/PContent.1. Without an existing file there, an empty result would prove nothing about
    // the refusal.
    QVERIFY(QFile::copy(file, outside));
    QVERIFY(Vantel::Core::Files::StorageFolder::writeAtomically(hint, QByteArray("../PContent.1")));
    ReadAhead::start(_Folder.path());
    QVERIFY(!ReadAhead::take(outside));
    // The read ahead is reached through static functions and is not tied to this test's objects,
    // so nothing of it is left behind for the next test.
    ReadAhead::drop();
}

void DeviceCacheTest::unreadableDocumentIsNone()
{
    _Cache->initialize(QStringLiteral("P"));
    // Written past the cache, under the sign-in P followed by the key, to stand for a document
    // that was cut off in the middle.
    QVERIFY(writeFile(_Folder.filePath(QStringLiteral("PSettings")), "<Settings><Setting"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Unhandled error: DeviceCache::loadXML")));
    // A broken file gives the same answer as a missing one, a null element, and the parse error
    // goes to the log instead of to the caller.
    QVERIFY(_Cache->loadXML(QStringLiteral("Settings")).isNull());
    // A good document replaces the broken file.
    _Cache->saveXML(QStringLiteral("Settings"), XmlElement::create(QStringLiteral("Settings")));
    _Cache->waitForWrites();
    QCOMPARE(readFile(_Folder.filePath(QStringLiteral("PSettings"))), QByteArray("<Settings/>"));
}

void DeviceCacheTest::documentsAreWrittenInOrderOffTheGuiThread()
{
    _Cache->initialize(QStringLiteral("P"));
    // A large document and then many small versions of one key: every read
    // answers the last saved one, and the file ends as the last one.
    QByteArray large = "<Contents>";
    // About 1.3 MB of items, queued first to keep the writer busy while the thirty small versions
    // are saved behind it.
    for (int i = 0; i < 20000; ++i)
        large += "<Content contentId=\"" + QByteArray::number(i) + "\"><Text text=\"Vorfahrt achten\"/></Content>";
    large += "</Contents>";
    const XmlElement contents = XmlElement::parse(large);
    _Cache->saveXML(QStringLiteral("Content.1"), contents);
    // Equality here means the same document, not the same text: further down, a copy parsed from
    // the file has the same content and still compares unequal. This check therefore shows that a
    // pending document is handed back as it was saved, without a detour through the disk.
    QVERIFY(_Cache->loadXML(QStringLiteral("Content.1")) == contents); // before it is written: the document saved
    for (int version = 1; version <= 30; ++version) {
        XmlElement settings = XmlElement::create(QStringLiteral("Settings"));
        settings.setAttribute(QStringLiteral("version"), QString::number(version));
        _Cache->saveXML(QStringLiteral("Settings"), settings);
        // Read back at once after each save, while older versions may still wait to be written. An
        // answer taken from the file would lag behind here.
        QCOMPARE(_Cache->loadXML(QStringLiteral("Settings")).attribute(QStringLiteral("version")),
                 std::optional<QString>(QString::number(version)));
    }
    // Shows that saving does not wait for the disk. If saveXML() wrote the file itself, nothing
    // would be pending at this point.
    QVERIFY(_Cache->pendingWrites() > 0);
    _Cache->waitForWrites();
    QCOMPARE(_Cache->pendingWrites(), 0);
    // The last version saved is the one that remains. A writer that let an older version finish
    // after a newer one would leave a lower number here.
    QCOMPARE(readFile(_Folder.filePath(QStringLiteral("PSettings"))), QByteArray("<Settings version=\"30\"/>"));
    QCOMPARE(readFile(_Folder.filePath(QStringLiteral("PContent.1"))), contents.toUtf8());
    // Read back from the file now, not the document saved.
    const XmlElement stored = _Cache->loadXML(QStringLiteral("Content.1"));
    // Once the write is done the cache lets go of the saved object and parses the file, which
    // gives a different document with the same 20000 children.
    QVERIFY(!(stored == contents));
    QCOMPARE(stored.childCount(), 20000);

    // A document that does not read back (a name no reader takes) leaves the
    // stored file as it was.
    _Cache->saveXML(QStringLiteral("Settings"), XmlElement::create(QStringLiteral("not a name")));
    // Announced after saveXML() but before the wait, because the error is reported while
    // waitForWrites() runs.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Unhandled error: DeviceCache::saveXML: Settings: ")));
    _Cache->waitForWrites();
    QCOMPARE(readFile(_Folder.filePath(QStringLiteral("PSettings"))), QByteArray("<Settings version=\"30\"/>"));
    // The two documents, and the name of the large one to read ahead at the next start.
    QStringList files = filesUnder(_Folder.path());
    // Sorted here so that the comparison does not depend on the order in which the folder is
    // listed. The third name is there because Content.1, at about 1.3 MB, was loaded from its file
    // above and counts as large.
    files.sort();
    QCOMPARE(files, (QStringList{QStringLiteral("PContent.1"), QStringLiteral("PSettings"),
                                 QString::fromLatin1(Vantel::Core::Files::ReadAhead::READ_AHEAD_FILE)}));

    // A write that fails is reported where the cache lives, and the document
    // read afterwards is the one on the disk (none here).
    QVERIFY(QDir().mkpath(_Folder.filePath(QStringLiteral("PBlocked"))));
    _Cache->saveXML(QStringLiteral("Blocked"), XmlElement::create(QStringLiteral("Settings")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Unhandled error: DeviceCache::saveXML: Blocked: ")));
    _Cache->waitForWrites();
    // The document that failed is not kept in memory as if it had been stored: once the write is
    // settled, the answer comes from the disk again.
    QVERIFY(_Cache->loadXML(QStringLiteral("Blocked")).isNull());
}

void DeviceCacheTest::documentNamesStayInFolder()
{
    // The target folder really exists, so an escaping write would succeed and show up in the scan
    // at the end. If it were missing, the test could pass merely because the write failed.
    QVERIFY(QDir().mkpath(_Root->filePath(QStringLiteral("home/elsewhere"))));
    const QString escape = QStringLiteral("../elsewhere/");
    // The escape sits in the sign-in, not in the key. initialize() takes it without a warning, and
    // the refusal comes when the full name is used, on saving as well as on loading.
    _Cache->initialize(escape);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("DeviceCache::saveXML: refused")));
    _Cache->saveXML(QStringLiteral("Settings"), XmlElement::create(QStringLiteral("Settings")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("DeviceCache::loadXML: refused")));
    QVERIFY(_Cache->loadXML(QStringLiteral("Settings")).isNull());
    QCOMPARE(filesUnder(_Root->path()), QStringList());
}

void DeviceCacheTest::mediaItemFileNames_data()
{
    QTest::addColumn<double>("id");
    QTest::addColumn<double>("type");
    QTest::addColumn<QString>("name");
    QTest::newRow("picture") << 5001.0 << 1.0 << "5001.mi";
    QTest::newRow("sound") << 3.0 << 3.0 << "3.mi";
    // Type 9 is the one type in these rows that gets the ending .mp4; the others, and a missing
    // type, get .mi.
    QTest::newRow("video") << 7.0 << 9.0 << "7.mp4";
    // An id of seven digits checks how the number is written. A conversion with the usual six
    // significant digits would give 1.23457e+06 instead of 1234567.
    QTest::newRow("route") << 1234567.0 << 10.0 << "1234567.mi";
    QTest::newRow("no type") << 12.0 << NaN << "12.mi";
    // Without an id there is no name, whatever the type says.
    QTest::newRow("no id") << NaN << 9.0 << "";
}

void DeviceCacheTest::mediaItemFileNames()
{
    QFETCH(double, id);
    QFETCH(double, type);
    QFETCH(QString, name);
    // A missing name is turned into an empty string, so that a row can state it in the same column
    // as the real names.
    QCOMPARE(DeviceCache::getMediaItemFileName(id, type).value_or(QString()), name);
    if (name.isEmpty()) {
        QVERIFY(!_Cache->isMediaItemCached(id, type, 0));
        QCOMPARE(_Cache->getMediaItemURL(id, type), std::nullopt);
        return;
    }
    QVERIFY(!_Cache->isMediaItemCached(id, type, 0));
    QCOMPARE(_Cache->getMediaItemURL(id, type), std::nullopt);
    // The whole way of a download: ask for a stream, write ten bytes, close it, and then find the
    // item by its size and its address. The two checks above have shown that none of this was
    // there before.
    auto stream = _Cache->getMediaItemOutputStream(id, type);
    QVERIFY(stream->isOpen());
    QVERIFY(stream->writeBytes(QByteArray(10, 'm')));
    QVERIFY(stream->close());
    QCOMPARE(filesUnder(_Folder.path()), QStringList{name});
    QVERIFY(_Cache->isMediaItemCached(id, type, 10));
    QCOMPARE(_Cache->getMediaItemURL(id, type),
             std::optional<QString>(QUrl::fromLocalFile(_Folder.filePath(name)).toString()));
}

void DeviceCacheTest::fileSizesAndAddresses()
{
    QVERIFY(writeFile(_Folder.filePath(QStringLiteral("5001.mi")), QByteArray(1000, 'a')));
    QVERIFY(_Cache->isMediaItemCached(5001, 1, 1000));
    // An expected size of 0 means that the size is not known, and any stored file will do.
    QVERIFY(_Cache->isMediaItemCached(5001, 1, 0));
    QVERIFY(!_Cache->isMediaItemCached(5001, 1, 2000));
    // NaN is not treated like 0: it equals no size, so the file counts as not stored.
    QVERIFY(!_Cache->isMediaItemCached(5001, 1, NaN));
    // The type is part of the name. Type 9 asks for 5001.mp4, and only 5001.mi is there.
    QVERIFY(!_Cache->isMediaItemCached(5001, 9, 0));
    QVERIFY(_Cache->isFileCached(QStringLiteral("5001.mi"), 0));
    QVERIFY(!_Cache->isFileCached(QStringLiteral("5002.mi"), 0));
    // A folder is no file.
    QVERIFY(QDir(_Folder.path()).mkpath(QStringLiteral("map")));
    QVERIFY(!_Cache->isFileCached(QStringLiteral("map"), 0));

    QCOMPARE(_Cache->getFileURL(QStringLiteral("5002.mi")), std::nullopt);
    const QString root = _Cache->getRootURL();
    QVERIFY(root.startsWith(QLatin1String("file:///")));
    QCOMPARE(QUrl(root).toLocalFile(), QDir::cleanPath(_Folder.path()));
    // The root address ends without a slash, so whoever joins a name to it has to add one, as is
    // done here.
    QCOMPARE(_Cache->getFileURL(QStringLiteral("5001.mi")), std::optional<QString>(root + QStringLiteral("/5001.mi")));
    QCOMPARE(QUrl(*_Cache->getFileURL(QStringLiteral("5001.mi"))).toLocalFile(), _Folder.filePath(QStringLiteral("5001.mi")));
}

void DeviceCacheTest::streamStoresOnlyWhenClosed()
{
    // None of the folders map/13/28 exists yet; the stream has to create them.
    const QString tile = QStringLiteral("map/13/28/44.mi");
    {
        auto stream = _Cache->getFileOutputStream(tile);
        QVERIFY(stream->isOpen());
        // The arguments after the data are an offset and a length. Three bytes from offset 2 of
        // "0123456789" are "234". In the next call the length is left out, so everything from
        // offset 4 of "abcdef" is taken, which is "ef". The stored file is therefore "234ef".
        QVERIFY(stream->writeBytes(QByteArray("0123456789"), 2, 3));
        QVERIFY(stream->writeBytes(QByteArray("abcdef"), 4));
        // Half written: not stored, not found.
        QVERIFY(!_Cache->isFileCached(tile, 0));
        QCOMPARE(_Cache->getFileURL(tile), std::nullopt);
        QVERIFY(stream->close());
        // A stream can be closed once. After that both closing and writing answer false, so a late
        // write cannot touch the stored file.
        QVERIFY(!stream->close());
        QVERIFY(!stream->writeBytes("late"));
    }
    QCOMPARE(readFile(_Folder.filePath(tile)), QByteArray("234ef"));

    {
        // Cancelled and destroyed streams leave the stored file as it was.
        auto cancelled = _Cache->getFileOutputStream(tile);
        // One stream is cancelled and then refuses to close; the other is simply destroyed at the
        // end of the block. Both had data written, and neither that data nor a temporary file may
        // remain.
        QVERIFY(cancelled->writeBytes("new"));
        cancelled->cancel();
        QVERIFY(!cancelled->close());
        auto dropped = _Cache->getFileOutputStream(tile);
        QVERIFY(dropped->writeBytes("newer"));
    }
    QCOMPARE(readFile(_Folder.filePath(tile)), QByteArray("234ef"));
    QCOMPARE(filesUnder(_Folder.path()), QStringList{tile});

    // An offset beyond the buffer is a failed write: nothing is stored.
    auto broken = _Cache->getFileOutputStream(tile);
    // The buffer has three bytes, so offset 4 lies past its end. The failure sticks to the stream:
    // close() refuses as well, so an incomplete file cannot replace a good one.
    QVERIFY(!broken->writeBytes("abc", 4));
    QVERIFY(!broken->close());
    QCOMPARE(readFile(_Folder.filePath(tile)), QByteArray("234ef"));
}

void DeviceCacheTest::streamsWriteTemporaryFilesOfTheirOwn()
{
    const QString name = QStringLiteral("5001.mi");
    QVERIFY(writeFile(_Folder.filePath(name), "old"));
    DeviceFileStream first(_Folder.filePath(name));
    DeviceFileStream second(_Folder.filePath(name));
    QVERIFY(first.isOpen() && second.isOpen());
    // Hidden files beside the target, one for each stream, never the target.
    QVERIFY(first.temporaryPath() != second.temporaryPath());
    // The temporary file has to lie in the target's own folder, so that putting it in place is a
    // rename within one file system and not a copy that could stop half way.
    for (const DeviceFileStream* stream : {&first, &second}) {
        const QFileInfo temporary(stream->temporaryPath());
        QCOMPARE(temporary.absolutePath(), QFileInfo(_Folder.filePath(name)).absolutePath());
        QVERIFY(DeviceFileStream::isTemporaryName(temporary.fileName()));
        QVERIFY(temporary.fileName().startsWith(QLatin1Char('.')));
        // Neither the group nor others may read or write the unfinished file. The mask picks out
        // those four bits, and the result must be 0.
        QCOMPARE(int(temporary.permissions() & (QFileDevice::ReadOther | QFileDevice::WriteOther
                                                | QFileDevice::ReadGroup | QFileDevice::WriteGroup)),
                 0);
    }
    const QByteArray large(300 * 1024, 'n');
    QVERIFY(first.writeBytes(large));
    QVERIFY(second.writeBytes("second"));
    // Until a stream closes, the stored file is the old one.
    QVERIFY(_Cache->isFileCached(name, 3));
    QCOMPARE(readFile(_Folder.filePath(name)), QByteArray("old"));

    // An existing file is replaced; the stream closed last wins, whole.
    QVERIFY(first.close());
    QCOMPARE(readFile(_Folder.filePath(name)), large);
    QVERIFY(second.close());
    // The six bytes of "second" have replaced 300 KB. Nothing of the longer file remains behind
    // them, so the file was exchanged and not overwritten in place.
    QCOMPARE(readFile(_Folder.filePath(name)), QByteArray("second"));
    QCOMPARE(filesUnder(_Folder.path()), QStringList{name});

    // The names of the temporary files and nothing else.
    QVERIFY(DeviceFileStream::isTemporaryName(QStringLiteral(".5001.mi.0123456789ab.part")));
    QVERIFY(!DeviceFileStream::isTemporaryName(QStringLiteral("5001.mi")));
    QVERIFY(!DeviceFileStream::isTemporaryName(QStringLiteral("notes.part")));
    QVERIFY(!DeviceFileStream::isTemporaryName(QStringLiteral(".5001.mi.0123456789AB.part")));
    QVERIFY(!DeviceFileStream::isTemporaryName(QStringLiteral(".5001.mi.0123456789ab.part.mi")));
}

void DeviceCacheTest::killedDownloadLeavesTheStoredFile()
{
#ifdef Q_OS_UNIX
    const QString name = QStringLiteral("map/13/28/44.mi");
    QVERIFY(writeFile(_Folder.filePath(name), "complete old tile"));
    // These two come close to the shape of a temporary name, but the first has no leading dot and
    // neither has the twelve characters. The clean-up further down must leave both alone.
    QVERIFY(writeFile(_Folder.filePath(QStringLiteral("notes.part")), "kept"));
    QVERIFY(writeFile(_Folder.filePath(QStringLiteral("map/.44.mi.part")), "kept"));

    // A process killed in the middle of a download.
    const pid_t child = fork();
    QVERIFY(child >= 0);
    // The child writes 200 KB and kills itself. SIGKILL cannot be caught, so no destructor and no
    // exit handler runs, and the temporary file stays behind as it would after a real kill. The
    // _exit() keeps the child from running on into the parent's test if the signal should fail.
    if (child == 0) {
        auto* stream = new DeviceFileStream(_Folder.filePath(name));
        stream->writeBytes(QByteArray(200 * 1024, 'x'));
        raise(SIGKILL);
        _exit(1); // not reached
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    // Makes sure the child died by the signal and did not leave in an orderly way, which would
    // make the checks below meaningless.
    QVERIFY(WIFSIGNALED(status));

    // The stored file is the old one and counts as stored; the leftover of
    // the killed process does not count as anything.
    QCOMPARE(readFile(_Folder.filePath(name)), QByteArray("complete old tile"));
    // "complete old tile" is 17 bytes long, so the stored tile is found with its full size.
    QVERIFY(_Cache->isFileCached(name, 17));
    QStringList leftovers;
    for (const QString& file : filesUnder(_Folder.path()))
        if (DeviceFileStream::isTemporaryName(QFileInfo(file).fileName()))
            leftovers << file;
    // There is exactly one leftover, and it lies in the folder of the tile it was meant for. The
    // clean-up therefore has to search the folders below the cache folder too.
    QCOMPARE(leftovers.size(), 1);
    QVERIFY(leftovers.first().startsWith(QStringLiteral("map/13/28/.44.mi.")));

    // The next run removes it on initialising its cache, but not the
    // temporary file of a download running in this process, nor other files.
    auto running = _Cache->getFileOutputStream(QStringLiteral("5002.mi"));
    // This stream is open during the clean-up. Its temporary name has the same shape as the
    // leftover, so the name alone cannot decide what is deleted.
    QVERIFY(running->writeBytes("running"));
    _Cache->initialize(QStringLiteral("id103"));
    // The cache's writer clears them away, beside the start.
    _Cache->waitForWrites();
    const QStringList files = filesUnder(_Folder.path());
    // Four files remain: the tile, the two lookalikes and the temporary file of the running
    // download. Just the leftover is gone.
    QCOMPARE(files.size(), 4);
    QVERIFY(files.contains(name) && files.contains(QStringLiteral("notes.part"))
            && files.contains(QStringLiteral("map/.44.mi.part")));
    // The cache hands out the stream through its interface, so a cast is needed to ask for the
    // temporary path. That path is made relative because filesUnder() lists names relative to the
    // folder.
    QVERIFY(files.contains(QDir(_Folder.path()).relativeFilePath(
        static_cast<DeviceFileStream*>(running.get())->temporaryPath())));
    // The running download can still finish, which shows that its temporary file was left intact
    // and not merely present.
    QVERIFY(running->close());
    QCOMPARE(readFile(_Folder.filePath(QStringLiteral("5002.mi"))), QByteArray("running"));
    QCOMPARE(filesUnder(_Folder.path()),
             (QStringList{QStringLiteral("5002.mi"), QStringLiteral("map/.44.mi.part"), name,
                          QStringLiteral("notes.part")}));
#else
    QSKIP("needs fork()");
#endif
}

void DeviceCacheTest::namesLeavingTheFolderAreRefused_data()
{
    QTest::addColumn<QString>("name");
    // ROOT stands for the test's own temporary folder.
    QTest::newRow("parent") << "../outside.mi";
    // Two levels up from home/cache is exactly _Root, the highest place the scan in the test can
    // see.
    QTest::newRow("grandparent") << "../../outside.mi";
    // Starts inside the folder and leaves it later: map/../../outside.mi ends up in home. A check
    // of the first part alone would let it through.
    QTest::newRow("nested parent") << "map/../../outside.mi";
    QTest::newRow("absolute") << "ROOT/outside.mi";
    // On Unix a backslash is an ordinary character in a name, on Windows it separates folders. The
    // name is refused on both, so the rule does not depend on the platform.
    QTest::newRow("backslash") << "..\\outside.mi";
    QTest::newRow("scheme") << "file:ROOT/outside.mi";
    QTest::newRow("empty") << "";
}

void DeviceCacheTest::namesLeavingTheFolderAreRefused()
{
    QFETCH(QString, name);
    // The rows are built before init() has made the temporary folder, so its path can be filled in
    // only here.
    name.replace(QStringLiteral("ROOT"), _Root->path());
    const QRegularExpression warning(QStringLiteral("^DeviceCache::\\w+: refused the file name"));
    // One announcement covers one message, so it is repeated before each of the three calls. The
    // pattern leaves the method name open because every method reports its own.
    QTest::ignoreMessage(QtWarningMsg, warning);
    QVERIFY(!_Cache->isFileCached(name, 0));
    QTest::ignoreMessage(QtWarningMsg, warning);
    QCOMPARE(_Cache->getFileURL(name), std::nullopt);
    QTest::ignoreMessage(QtWarningMsg, warning);
    auto stream = _Cache->getFileOutputStream(name);
    // A refusal still gives a stream, but one that is not open and fails on writing and on
    // closing. Callers can use it without a check for null.
    QVERIFY(stream);
    QVERIFY(!stream->isOpen());
    QVERIFY(!stream->writeBytes("x"));
    QVERIFY(!stream->close());
    QCOMPARE(filesUnder(_Root->path()).filter(QStringLiteral("outside")), QStringList());
}

void DeviceCacheTest::inMemoryCache()
{
    InMemoryCache cache;
    QVERIFY(!cache.supportsMediaItemCaching());
    const XmlElement document = XmlElement::create(QStringLiteral("Settings"));
    cache.saveXML(QStringLiteral("Settings"), document);
    // The store keeps the very element it was given and makes no text of it. A parsed copy would
    // not compare equal.
    QVERIFY(cache.loadXML(QStringLiteral("Settings")) == document); // the object itself
    // The name of the sign-in does not matter to this store. It simply starts empty after each
    // initialize(), so documents of one sign-in cannot reach the next.
    cache.initialize(QStringLiteral("ignored"));
    QVERIFY(cache.loadXML(QStringLiteral("Settings")).isNull());

    // There is nothing to download for this store, so it reports media items as present, whatever
    // the id, type or size, NaN included.
    QVERIFY(cache.isMediaItemCached(1, 9, 12345));
    QVERIFY(cache.isMediaItemCached(NaN, NaN, NaN));
    // The address leads to the image service and asks for the original. The type, 9 here, does not
    // appear in it; without an id there is no address.
    QCOMPARE(cache.getMediaItemURL(42, 9), std::optional<QString>(IMAGE_SERVICE + QStringLiteral("?id=42&original=true")));
    QCOMPARE(cache.getMediaItemURL(NaN, 9), std::nullopt);

    // Runs a call that has to throw. Reaching the line after the call means that no error came,
    // and the text is compared so that some other Error does not pass for the expected one.
    const auto expectNotSupported = [](const std::function<void()>& call) {
        try {
            call();
            QFAIL("no error");
        } catch (const Error& e) {
            QCOMPARE(e.message(), QStringLiteral("Not supported!"));
        }
    };
    expectNotSupported([&] { cache.getRootURL(); });
    expectNotSupported([&] { cache.getFileURL(QStringLiteral("a")); });
    expectNotSupported([&] { cache.isFileCached(QStringLiteral("a"), 0); });
    expectNotSupported([&] { cache.getFileOutputStream(QStringLiteral("a")); });
    expectNotSupported([&] { cache.getMediaItemOutputStream(1, 1); });

    QStringList answers;
    // The callbacks run within the call, as no frame is stepped before the answers are compared.
    // The third request has an empty callback, which has to be left uncalled, since calling an
    // empty std::function throws.
    cache.getImageURL(sized(815, 200, 100), [&](const ImageResult& r) { answers << describe(r); });
    cache.getImageURL(std::nullopt, [&](const ImageResult& r) { answers << describe(r); });
    cache.getImageURL(ServiceImageData(1), {});
    QCOMPARE(answers, (QStringList{"url:" + IMAGE_SERVICE + "?id=815&width=200&height=100", "none"}));
}

void DeviceCacheTest::scaledPictureNames_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<bool>("crop");
    QTest::addColumn<QString>("name");
    // The name is a size part, an optional crop part of x, y, width and height, and the file name.
    // An open width is written as X and an open height as Y, so 200 by 0 gives 200xY. Crop and
    // size both belong in the name, or two cuts of one picture would share a file. The doubled
    // slashes are part of the text; as a path they count as one.
    QTest::newRow("both, crop") << 200.0 << 100.0 << true << "200x100//10-20-300-400//123.mi";
    QTest::newRow("both") << 200.0 << 100.0 << false << "200x100//123.mi";
    QTest::newRow("width") << 200.0 << 0.0 << false << "200xY//123.mi";
    QTest::newRow("width, crop") << 200.0 << 0.0 << true << "200xY//10-20-300-400//123.mi";
    QTest::newRow("height") << 0.0 << 100.0 << false << "Xx100//123.mi";
    QTest::newRow("neither, crop") << 0.0 << 0.0 << true << "XxY//10-20-300-400//123.mi";
}

void DeviceCacheTest::scaledPictureNames()
{
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(bool, crop);
    QFETCH(QString, name);
    ServiceImageData data = crop ? ServiceImageData(123, 10, 20, 300, 400) : ServiceImageData(123);
    data.setWidth(width);
    data.setHeight(height);
    QCOMPARE(DeviceCache::getImageFile(data), name);
}

void DeviceCacheTest::pictureAnswersAtOnce()
{
    QStringList answers;
    const auto record = [&](const ImageResult& r) { answers << describe(r); };
    // The format is given by name, because Qt cannot derive it from the ending .mi.
    QVERIFY(quarters(40, 20).save(_Folder.filePath(QStringLiteral("5001.mi")), "PNG"));
    const QString original = QUrl::fromLocalFile(_Folder.filePath(QStringLiteral("5001.mi"))).toString();

    _Cache->getImageURL(ServiceImageData(5001), {}); // no callback: nothing
    _Cache->getImageURL(std::nullopt, record);
    _Cache->getImageURL(sized(5002, 10, 10), record); // not stored
    _Cache->getImageURL(ServiceImageData(5001), record); // full size
    // The request has a crop and a width as well, but asking for the original outweighs both: the
    // answer is the address of the full-size file.
    ServiceImageData originalWanted(5001, 0, 0, 10, 10);
    originalWanted.setWidth(5);
    originalWanted.setOriginal(true);
    _Cache->getImageURL(originalWanted, record);
    // Five calls give four answers, since the first had no callback. All came within their calls,
    // without a frame being stepped.
    QCOMPARE(answers, (QStringList{"none", "none", "url:" + original, "url:" + original}));
    QCOMPARE(_Cache->pendingImageRequests(), 0);

    // A scaled picture stored under its name is answered without decoding.
    QVERIFY(QDir(_Folder.path()).mkpath(QStringLiteral("10x5")));
    // Placed where the cache looks for a 10 by 5 version. The answer is the address of this file
    // and not a picture, which shows that nothing was decoded.
    QVERIFY(quarters(10, 5).save(_Folder.filePath(QStringLiteral("10x5/5001.mi")), "PNG"));
    _Cache->getImageURL(sized(5001, 10, 5), record);
    QCOMPARE(answers.last(), "url:" + QUrl::fromLocalFile(_Folder.filePath(QStringLiteral("10x5/5001.mi"))).toString());
}

void DeviceCacheTest::picturesAreScaledLastRequestFirst()
{
    QVERIFY(quarters(400, 300).save(_Folder.filePath(QStringLiteral("5001.mi")), "PNG"));
    QStringList answers;
    // The picture is 400 by 300. A has to fit into 200 by 200, so the smaller factor 0.5 applies
    // and gives 200x150. B fixes only the width, factor 0.25, and gives 100x75. C cuts out 200x150
    // and does not scale.
    _Cache->getImageURL(sized(5001, 200, 200), [&](const ImageResult& r) { answers << "A " + describe(r); });
    _Cache->getImageURL(sized(5001, 100, 0), [&](const ImageResult& r) { answers << "B " + describe(r); });
    _Cache->getImageURL(ServiceImageData(5001, 0, 0, 200, 150),
                        [&](const ImageResult& r) { answers << "C " + describe(r); });
    QCOMPARE(answers, QStringList()); // decoded later
    // The first request is already being worked on, and the other two wait. From here the latest
    // goes first, so C overtakes B, while A cannot be overtaken any more.
    QCOMPARE(_Cache->pendingImageRequests(), 2);
    frames();
    QCOMPARE(answers, QStringList{"A image:200x150"});
    frames();
    QCOMPARE(answers, (QStringList{"A image:200x150", "C image:200x150"}));
    frames();
    QCOMPARE(answers, (QStringList{"A image:200x150", "C image:200x150", "B image:100x75"}));
    // Further frames bring no second answer to any request.
    frames(3);
    QCOMPARE(answers.size(), 3);
    // The scaled picture is not written.
    QCOMPARE(filesUnder(_Folder.path()), QStringList{"5001.mi"});
    // Asked for again: made before and still in memory, answered within the call.
    answers.clear();
    _Cache->getImageURL(sized(5001, 200, 200), [&](const ImageResult& r) { answers << "again " + describe(r); });
    QCOMPARE(answers, QStringList{"again image:200x150"});
    // A new full-size file is another picture: made again.
    QVERIFY(quarters(40, 30).save(_Folder.filePath(QStringLiteral("5001.mi")), "PNG"));
    // The new 40 by 30 file is enlarged five times and comes out at 200x150 again, so the size
    // cannot tell the two pictures apart. What shows the difference is that no answer arrives
    // within the call: the list still has one entry until a frame has run.
    _Cache->getImageURL(sized(5001, 200, 200), [&](const ImageResult& r) { answers << "new " + describe(r); });
    QCOMPARE(answers.size(), 1);
    frames();
    QCOMPARE(answers, (QStringList{"again image:200x150", "new image:200x150"}));
}

void DeviceCacheTest::pictureFailuresAnswerNone()
{
    QVERIFY(writeFile(_Folder.filePath(QStringLiteral("5003.mi")), "no picture at all"));
    QVERIFY(quarters(20, 20).save(_Folder.filePath(QStringLiteral("5004.mi")), "PNG"));
    QStringList answers;
    // The good picture is started first. Of the waiting two the last goes first, so the throwing
    // callback runs before the undecodable file has its turn. The answer "bad none" can therefore
    // arrive only if the queue went on after the exception.
    _Cache->getImageURL(sized(5004, 10, 10), [&](const ImageResult& r) { answers << "good " + describe(r); });
    _Cache->getImageURL(sized(5003, 10, 10), [&](const ImageResult& r) { answers << "bad " + describe(r); });
    _Cache->getImageURL(sized(5004, 5, 5), [&](const ImageResult&) { throw Error(QStringLiteral("listener failed")); });
    // Two warnings are expected: the text of the exception, and the report for the file that is no
    // picture.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("listener failed")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Unhandled Error: ")));
    frames(4);
    // A failing callback does not stop the queue.
    QCOMPARE(answers, (QStringList{"good image:10x10", "bad none"}));
}

void DeviceCacheTest::pictureOfDroppedContextIsSkipped()
{
    QVERIFY(quarters(20, 20).save(_Folder.filePath(QStringLiteral("5001.mi")), "PNG"));
    QStringList answers;
    auto page = std::make_unique<QObject>();
    _Cache->getImageURL(sized(5001, 10, 10), [&](const ImageResult& r) { answers << "first " + describe(r); });
    // The page is the context of this request and is destroyed before the request has its turn.
    // Its callback must not run then, since it might use things that went with the page. The
    // request after it names the test object, which lives on, and is answered as usual.
    _Cache->getImageURL(sized(5001, 4, 4), [&](const ImageResult& r) { answers << "gone " + describe(r); }, page.get());
    _Cache->getImageURL(sized(5001, 2, 2), [&](const ImageResult& r) { answers << "kept " + describe(r); }, this);
    page.reset();
    frames(4);
    QCOMPARE(answers, (QStringList{"first image:10x10", "kept image:2x2"}));
}

// A picture cut short on the way has the length the list announced: it
// would count as stored for ever. Once it fails to decode it goes, so the
// next refresh downloads it again; a file outside the cache, or one in no
// format this build knows, stays.
void DeviceCacheTest::damagedPictureCountsAsNotStored()
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(quarters(64, 64).save(&buffer, "PNG"));
    // The first half keeps the PNG signature at the start, so the file is recognised as a PNG but
    // cannot be decoded completely. That is what sets it apart from the text file below, whose
    // format is not recognised at all.
    const QByteArray cut = png.left(png.size() / 2);
    const QString damaged = _Folder.filePath(QStringLiteral("5005.mi"));
    const QString outside = _Root->filePath(QStringLiteral("5005.mi"));
    const QString unknown = _Folder.filePath(QStringLiteral("5006.mi"));
    QVERIFY(writeFile(damaged, cut));
    QVERIFY(writeFile(outside, cut));
    QVERIFY(writeFile(unknown, "no picture at all"));
    // Before anything tries to decode it, the damaged file passes as stored, because its length is
    // the one asked for.
    QVERIFY(_Cache->isFileCached(QStringLiteral("5005.mi"), double(cut.size())));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("does not decode.*5005\\.mi")));
    int answers = 0;
    // The same damaged bytes lie inside and outside the cache folder, so the place alone decides
    // between those two files. The third lies inside and differs in its content.
    for (const QString& path : {damaged, outside, unknown}) {
        PictureDecoder::Request request;
        request.file = path;
        request.quiet = true;
        PictureDecoder::instance().decode(request, this, [&](const PictureDecoder::Result& result) {
            answers += result.picture.isNull() ? 1 : 0;
        });
    }
    QVERIFY(PictureDecoder::instance().waitForIdle());
    // Each of the three requests is answered with a null picture. A failure is thus always
    // reported to the caller, whether or not the file is removed.
    QCOMPARE(answers, 3);
    QVERIFY(!QFile::exists(damaged));
    QVERIFY(!_Cache->isFileCached(QStringLiteral("5005.mi"), double(cut.size())));
    QVERIFY(QFile::exists(outside));
    QVERIFY(QFile::exists(unknown));
}

void DeviceCacheTest::resizeImage_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<QRectF>("crop");
    QTest::addColumn<QSize>("result");

    // A null rectangle stands for a request without a crop; the test picks the constructor by it.
    const QRectF none;
    // The smaller of the two factors is used so that the whole picture fits: 200/400 is 0.5 and
    // 200/300 about 0.67, so 0.5 gives 200x150 and keeps the proportions.
    QTest::newRow("fit into a square") << QSize(400, 300) << 200.0 << 200.0 << none << QSize(200, 150);
    QTest::newRow("width only") << QSize(400, 300) << 200.0 << 0.0 << none << QSize(200, 150);
    // The height gives the factor 100/300, and 400 times that is 133.3, rounded to 133.
    QTest::newRow("height only") << QSize(400, 300) << 0.0 << 100.0 << none << QSize(133, 100);
    // Pictures are enlarged too. The factors are 4 and 8, and the smaller one gives 400x200.
    QTest::newRow("enlarged") << QSize(100, 50) << 400.0 << 400.0 << none << QSize(400, 200);
    // 200 times 1/3 is 66.7 and becomes 67, so sizes are rounded when scaling and not cut off.
    QTest::newRow("rounded") << QSize(300, 200) << 100.0 << 100.0 << none << QSize(100, 67);
    QTest::newRow("crop alone") << QSize(400, 300) << 0.0 << 0.0 << QRectF(100, 50, 200, 100) << QSize(200, 100);
    // The crop comes first and the fit works on what is left: 200x100 scaled by 0.5 is 100x50.
    // Fitting the whole picture would have given 100x75.
    QTest::newRow("crop then fit") << QSize(400, 300) << 100.0 << 100.0 << QRectF(100, 50, 200, 100) << QSize(100, 50);
    // Unlike scaled sizes, the sides of a crop are cut down to whole pixels: 10.9 becomes 10 and
    // 20.5 becomes 20.
    QTest::newRow("fractional crop") << QSize(400, 300) << 0.0 << 0.0 << QRectF(0, 0, 10.9, 20.5) << QSize(10, 20);
    QTest::newRow("unchanged") << QSize(400, 300) << 0.0 << 0.0 << none << QSize(400, 300);
    // A negative size, like NaN in the next row, counts as not given, so the picture keeps its
    // size.
    QTest::newRow("negative size") << QSize(400, 300) << -5.0 << -5.0 << none << QSize(400, 300);
    QTest::newRow("NaN size") << QSize(400, 300) << NaN << NaN << none << QSize(400, 300);
}

void DeviceCacheTest::resizeImage()
{
    QFETCH(QSize, picture);
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(QRectF, crop);
    QFETCH(QSize, result);

    const QImage image = quarters(picture.width(), picture.height());
    ServiceImageData data = crop.isNull() ? ServiceImageData(1)
                                          : ServiceImageData(1, crop.x(), crop.y(), crop.width(), crop.height());
    data.setWidth(width);
    data.setHeight(height);
    const QImage resized = BitmapDataUtil::resizeImage(image, data);
    QCOMPARE(resized.size(), result);
    if (crop.isNull() && result == picture)
        QCOMPARE(resized, image); // the given picture itself
}

void DeviceCacheTest::resizeImageCropsPixels()
{
    const QImage image = quarters(400, 300);
    // The lower right quarter, then half its size.
    ServiceImageData data(1, 200, 150, 200, 150);
    // The crop starts at the exact middle of the 400 by 300 picture, so both of its opposite
    // corners must be yellow. An offset of one pixel too few would bring in another colour at the
    // first corner.
    QImage cut = BitmapDataUtil::resizeImage(image, data);
    QCOMPARE(cut.size(), QSize(200, 150));
    QCOMPARE(QColor(cut.pixel(0, 0)), QColor(Qt::yellow));
    QCOMPARE(QColor(cut.pixel(199, 149)), QColor(Qt::yellow));
    data.setWidth(100);
    data.setHeight(100);
    const QImage scaled = BitmapDataUtil::resizeImage(image, data);
    QCOMPARE(scaled.size(), QSize(100, 75));
    // Taken from the middle of the scaled picture, far from its edges, where smoothing could mix
    // colours.
    QCOMPARE(QColor(scaled.pixel(50, 37)), QColor(Qt::yellow));

    // A crop reaching past the picture leaves the rest transparent.
    const ServiceImageData past(1, 350, 0, 100, 10);
    // The crop covers columns 350 to 449 of a picture 400 wide. Column 10 of the result is column
    // 360 of the picture, in the green quarter; column 90 would be column 440, which does not
    // exist. The result keeps the requested width of 100 all the same.
    const QImage edge = BitmapDataUtil::resizeImage(image, past);
    QCOMPARE(edge.size(), QSize(100, 10));
    QCOMPARE(QColor(edge.pixel(10, 5)), QColor(Qt::green));
    QCOMPARE(qAlpha(edge.pixel(90, 5)), 0);
}

void DeviceCacheTest::contentIndex()
{
    const XmlElement contents = XmlElement::parse(QStringLiteral(
        "<Contents>"
        "<ContentItem contentId=\"1\" parentId=\"-1\" position=\"1\"><Page label=\"Root\"/></ContentItem>"
        "<ContentItem contentId=\"5\" parentId=\"1\" position=\"2\"><Text text=\"first\"/></ContentItem>"
        "<ContentItem contentId=\"6\" parentId=\"1\" position=\"1\"><Image id=\"5001\"/></ContentItem>"
        "<ContentItem contentId=\"5\" parentId=\"1\" position=\"3\"><Text text=\"second\"/></ContentItem>"
        "</Contents>"));
    // The document has one id twice, and its positions do not follow the order of the items, so
    // that the lookups below can show which rule they use.
    ContentCache index(contents);

    // Writes a list as id@position, which keeps the two records with the id 5 apart. A missing
    // list comes out empty here, so the difference between the two is checked separately below.
    const auto ids = [](const std::optional<QList<ContentCache::ContentPtr>>& list) {
        QStringList result;
        for (const auto& content : list.value_or(QList<ContentCache::ContentPtr>()))
            result << QString::number(content->contentId()) + QLatin1Char('@') + QString::number(content->position());
        return result;
    };
    // The last of a doubled id wins the id map; the parent's list keeps all.
    QCOMPARE(index.getContent(5)->data().attributeText(QStringLiteral("text")), QStringLiteral("second"));
    // The children come in the order of the document and not by position: 6 with position 1 stands
    // between the two records of 5.
    QCOMPARE(ids(index.getChildContents(1)), (QStringList{"5@2", "6@1", "5@3"}));
    // The type is the name of the element inside the item, so the Image of item 6 drops out.
    QCOMPARE(ids(index.getChildContents(1, QStringLiteral("Text"))), (QStringList{"5@2", "5@3"}));
    QCOMPARE(ids(index.getChildContents(-1)), QStringList{"1@1"});
    QVERIFY(!index.getContent(99));
    // An unknown parent gives no list at all without a type, but an empty list with one. Callers
    // of the first form have to check before they use the list.
    QCOMPARE(index.getChildContents(99), std::nullopt);
    QCOMPARE(index.getChildContents(99, QStringLiteral("Text")), std::optional<QList<ContentCache::ContentPtr>>(QList<ContentCache::ContentPtr>()));

    // Records are made once and shared: the same record by id and in its
    // parent's list, and a change is seen by later lookups.
    ContentCache fresh(contents);
    QCOMPARE(fresh.getChildContents(1)->at(1).get(), fresh.getContent(6).get());
    QCOMPARE(fresh.getContent(1).get(), fresh.getChildContents(-1)->at(0).get());
    index.getContent(6)->setPosition(7);
    // Changing a position does not sort the list again: record 6 is still second and simply shows
    // its new position.
    QCOMPARE(index.getChildContents(1)->at(1)->position(), 7.0);

    // setContent of a new record.
    auto added = std::make_shared<ContentCache::Content>();
    // The parent has to be set before setContent(), which files the record under it. Item 6 had no
    // children until now, so its list is created on the way. A null record is accepted without
    // effect.
    added->setParentId(6);
    index.setContent(added);
    QCOMPARE(index.getChildContents(6)->size(), 1);
    index.setContent(nullptr);

    // The records never write into the document they were read from, and a
    // new index of it reads the values as stored.
    const QString stored = contents.toString();
    // Three kinds of change are made: an attribute, an added element and a new parent. If the
    // records shared their elements with the document, at least the first two would show up in its
    // text.
    index.getContent(5)->data().setAttribute(QStringLiteral("text"), QStringLiteral("edited"));
    index.getContent(1)->data().appendElement(QStringLiteral("Extra"));
    index.getContent(1)->setParentId(9);
    QVERIFY(index.getContent(5)->isChanged());
    QCOMPARE(contents.toString(), stored);
    ContentCache again(contents);
    QCOMPARE(again.getContent(5)->data().attributeText(QStringLiteral("text")), QStringLiteral("second"));
    QCOMPARE(again.getContent(1)->data().toString(), QStringLiteral("<Page label=\"Root\"/>"));
    // The position is 1 again, although the other index had set it to 7. Two indexes of one
    // document do not share their records.
    QCOMPARE(again.getContent(6)->position(), 1.0);

    // Ids match as numbers: NaN matches NaN, -0 matches 0, 1.0 matches 1.
    ContentCache odd(XmlElement::parse(QStringLiteral(
        "<Contents>"
        "<ContentItem contentId=\"x\" parentId=\"-0\"><Page/></ContentItem>"
        "<ContentItem contentId=\"1.0\" parentId=\"0x10\"><Text/></ContentItem>"
        "</Contents>")));
    // The id "x" is no number and becomes NaN. An ordinary comparison would never find it, since
    // NaN is not equal to itself, so the lookup has to treat NaN as a key of its own.
    QVERIFY(odd.getContent(std::numeric_limits<double>::quiet_NaN()));
    QCOMPARE(odd.getChildContents(0)->size(), 1);
    // The parent id 0x10 is read as hexadecimal, which is 16.
    QCOMPARE(odd.getChildContents(16)->size(), 1);
    QCOMPARE(odd.getContent(1)->type(), std::optional<QString>(QStringLiteral("Text")));

    // An empty or missing contents element gives an empty index.
    ContentCache empty{XmlElement()};
    // Even the parent -1, under which the root item was found above, has no list here.
    QCOMPARE(empty.getChildContents(-1), std::nullopt);
}

// Qt Test needs an application object, because pictures are drawn and answers arrive through the
// event loop. The moc file is included below because the class with Q_OBJECT is declared in this
// source file and not in a header.
QTEST_MAIN(DeviceCacheTest)
#include "tst_DeviceCache.moc"

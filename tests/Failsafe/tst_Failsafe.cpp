#include "Core/Components/BitmapImage.h"
#include "Core/Components/FailsafeImage.h"
#include "Core/Components/FixedDataGroup.h"
#include "Core/Components/VantelApplication.h"
#include "Core/Error.h"
#include "Core/EventGuard.h"
#include "Core/Time/FrameClock.h"
#include "StandIn/ContentStandIn.h"
#include "Support/Files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>
#include <memory>

using namespace Vantel::Core;
using namespace Vantel::Core::Components;
using Vantel::Tools::StandIn::ContentStandIn;
using Vantel::Tools::StandIn::Fault;
using Vantel::Tests::copyFolder;

// Lets a Fault travel in a QVariant, which the data column of oversizedAnswerFails needs. The
// macro specialises a Qt template and so stands outside the unnamed namespace.
Q_DECLARE_METATYPE(Fault)

namespace {

// An application that records the error messages it is asked to show.
class RecordingApplication : public VantelApplication
{
public:
    void showErrorMessage(const QString& message) override
    {
        // Throws before the append, so a message that could not be shown is not in the list
        // either.
        if (throwOnMessage)
            throw Error(QStringLiteral("cannot show"));
        messages.append(message);
    }
    QStringList messages;
    bool throwOnMessage = false;
};

// Opens the element's counters to the test.
class ProbeImage : public FailsafeImage
{
public:
    using FailsafeImage::_FailedSource;
    using FailsafeImage::_ReloadCount;
};

// Answers every request with a redirect to `target`, an address of another
// origin (another port).
class RedirectServer : public QTcpServer
{
public:
    explicit RedirectServer(const QString& target) : _Target(target)
    {
        // The lambdas have the server or the socket as context object, so Qt drops each connection
        // together with that object.
        connect(this, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, so the loop takes them until
            // none is left.
            while (QTcpSocket* socket = nextPendingConnection()) {
                // A socket is a child of the server and would stay until the server goes; this
                // frees it as soon as the client has left.
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // A request may arrive in pieces, so the bytes are gathered until the blank
                    // line that ends the header. One buffer serves all connections, so requests
                    // have to come one after another.
                    _Request += socket->readAll();
                    if (!_Request.contains("\r\n\r\n"))
                        return;
                    _Request.clear();
                    // The zero length tells the client that no body follows, so it can go to the
                    // new address without waiting.
                    socket->write("HTTP/1.1 302 Found\r\nLocation: " + _Target.toUtf8()
                                  + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                    // Closes only after the bytes just written have been sent.
                    socket->disconnectFromHost();
                });
            }
        });
    }

private:
    QString _Target;
    QByteArray _Request;
};

// Makes a picture of one colour. The default of 40 x 30 is the size that the bitmap rows expect to
// see on show.
QImage filled(QColor colour, QSize size = QSize(40, 30))
{
    QImage bitmap(size, QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(colour);
    return bitmap;
}

} // namespace

class FailsafeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // FailsafeImage
    void failingAddressIsTriedFourTimes_data();
    void failingAddressIsTriedFourTimes();
    void recoversAfterTwoFailures();
    void sameAddressAgainKeepsTheCount_data();
    void sameAddressAgainKeepsTheCount();
    void bitmapDataIsShownWithoutReloads_data();
    void bitmapDataIsShownWithoutReloads();
    void smoothingIsRestoredAfterTrustedLoad_data();
    void smoothingIsRestoredAfterTrustedLoad();
    void untrustedSourceKeepsPlatformSmoothing_data();
    void untrustedSourceKeepsPlatformSmoothing();
    void redirectsAreBounded_data();
    void redirectsAreBounded();
    void oversizedAnswerFails_data();
    void oversizedAnswerFails();
    void forbiddenAddressesAreSecurityErrors_data();
    void forbiddenAddressesAreSecurityErrors();
    void replacedSourceDropsTheLateLoad_data();
    void replacedSourceDropsTheLateLoad();
    void destroyedElementGetsNoCallback_data();
    void destroyedElementGetsNoCallback();
    void failingReportStaysInsideTheCompletion();

    // FixedDataGroup
    void groupKeepsScrollPositionWhenItemsChange_data();
    void groupKeepsScrollPositionWhenItemsChange();
    void groupRestoresThePositionOfTheLastChange();
    void groupWithNewListDoesNotRestore();
    void groupOutlivesItsList();

private:
    QString imageUrl(int id) const;
    QString localFile(const QString& name) const;
    static void settle(const BitmapImage& image);

    // FixedDataGroup helpers
    std::unique_ptr<FixedDataGroup> makeGroup(QStringListModel* model);
    static void runCommitPass();

    QTemporaryDir _Folder;
    // Serves files out of _Folder. The folder is declared first and therefore destroyed last, also
    // when a failed setup leaves cleanup to the destructor.
    std::unique_ptr<ContentStandIn> _StandIn;
    // Owned here, while FrameClock is handed a plain pointer, so the clock must be uninstalled
    // before this is freed.
    std::unique_ptr<Time::ManualFrameClock> _Frames;
    std::unique_ptr<RecordingApplication> _App;
};

void FailsafeTest::initTestCase()
{
    QVERIFY(_Folder.isValid());
    // Works on a copy, so the broken pictures written below never reach the demo content itself.
    QVERIFY(copyFolder(QStringLiteral(VANTEL_DEMO_CONTENT_DIR), _Folder.path()));

    // Local files: a text that is no picture, and a picture cut off after
    // its header.
    QFile text(localFile(QStringLiteral("not-a-picture.png")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("this is plain text, not a picture\n");
    text.close();
    QFile whole(localFile(QStringLiteral("media/road.png")));
    QVERIFY(whole.open(QIODevice::ReadOnly));
    QFile cut(localFile(QStringLiteral("truncated.png")));
    QVERIFY(cut.open(QIODevice::WriteOnly));
    // The signature and IHDR chunk of a PNG take 8 + 25 = 33 bytes. With 200 bytes the picture
    // size can still be read, but the pixel data ends early.
    cut.write(whole.read(200));
    cut.close();

    _StandIn = std::make_unique<ContentStandIn>(_Folder.path());
    // The port is known only from here on. Data functions run after initTestCase, so they can
    // already build addresses with imageUrl().
    QVERIFY(_StandIn->listen());

    _Frames = std::make_unique<Time::ManualFrameClock>();
    Time::FrameClock::install(_Frames.get());
    _App = std::make_unique<RecordingApplication>();
}

// Takes things down in reverse order. The clock is uninstalled between the application and its own
// release, so that FrameClock never points to a freed object.
void FailsafeTest::cleanupTestCase()
{
    _App.reset();
    Time::FrameClock::install(nullptr);
    _Frames.reset();
    _StandIn.reset();
}

void FailsafeTest::init()
{
    _StandIn->clearFaults();
    // The cases compare total request counts, such as 4 or 4 + 1, and so rely on starting from
    // zero.
    _StandIn->resetCounters();
    _App->messages.clear();
    _App->throwOnMessage = false;
    FailsafeImage::showErrorMessage = false;
}

void FailsafeTest::cleanup()
{
    // The flag is static and shared by every element. It is turned off here because a failed check
    // leaves a case before any line at its end.
    FailsafeImage::showErrorMessage = false;
}

// Builds the address of one picture: id 5001 gives the service address with the query
// id=5001&original=true. Rows that compare source() or _FailedSource rely on the same id giving
// the same text each time.
QString FailsafeTest::imageUrl(int id) const
{
    QUrl url = _StandIn->imageServiceUrl();
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("id"), QString::number(id));
    query.addQueryItem(QStringLiteral("original"), QStringLiteral("true"));
    url.setQuery(query);
    return url.toString();
}

QString FailsafeTest::localFile(const QString& name) const
{
    return QDir(_Folder.path()).filePath(name);
}

// Waits until no load is under way: the element has shown its picture or
// given up.
void FailsafeTest::settle(const BitmapImage& image)
{
    // Polls while events run, for at most ten seconds. It relies on isLoading() staying true
    // between a failure and its reload. On a timeout the macro leaves only this helper: the case
    // is marked failed but its next lines still run.
    QTRY_VERIFY_WITH_TIMEOUT(!image.isLoading(), 10000);
    // One more turn delivers what was posted while the load was ending, before the caller counts
    // signals.
    QCoreApplication::processEvents();
}

// ---------------------------------------------------------------- FailsafeImage

void FailsafeTest::failingAddressIsTriedFourTimes_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("serverFails");
    QTest::addColumn<int>("requests");
    QTest::addColumn<bool>("reporting");

    const struct
    {
        const char* name;
        QString address;
        bool serverFails;
        int requests;
    } sources[] = {
        {"http 500", imageUrl(5001), true, 4},
        {"missing local file", QUrl::fromLocalFile(localFile(QStringLiteral("missing.png"))).toString(), false, 0},
        {"local file that is no picture", QUrl::fromLocalFile(localFile(QStringLiteral("not-a-picture.png"))).toString(),
         false, 0},
        {"picture cut off after its header", QUrl::fromLocalFile(localFile(QStringLiteral("truncated.png"))).toString(),
         false, 0},
    };
    for (const auto& source : sources) {
        // Each of the four sources runs with reporting off and on, which makes eight rows, named
        // for example "http 500, silent".
        for (const bool reporting : {false, true}) {
            QTest::addRow("%s, %s", source.name, reporting ? "reporting" : "silent")
                << source.address << source.serverFails << source.requests << reporting;
        }
    }
}

void FailsafeTest::failingAddressIsTriedFourTimes()
{
    QFETCH(QString, address);
    QFETCH(bool, serverFails);
    QFETCH(int, requests);
    QFETCH(bool, reporting);

    if (serverFails)
        _StandIn->setFault(Fault::http500(), ContentStandIn::Target::Images);
    FailsafeImage::showErrorMessage = reporting;
    ProbeImage image;
    // The spies are set up before the source is given, so they see the first failure as well.
    QSignalSpy errors(&image, &BitmapImage::ioError);
    QSignalSpy completions(&image, &BitmapImage::complete);

    image.setSource(address);
    settle(image);

    // Loads 1 to 3 fail and each starts a reload, taking the count from 0 to 3. Load 4 fails with
    // the count at 3 and the element gives up: four errors, three reloads.
    QCOMPARE(errors.count(), 4);
    QCOMPARE(completions.count(), 0);
    QCOMPARE(_StandIn->imageRequestCount(), requests);
    QCOMPARE(image._ReloadCount, 3.0);
    QCOMPARE(image._FailedSource, std::optional<QString>(address));
    // Giving up does not clear the source: the address stays readable although no picture is
    // shown.
    QCOMPARE(image.source().toString(), address);
    QVERIFY(!image.hasPicture());
    QVERIFY(image.image().isNull());
    const QString lastError = errors.last().at(0).toString();
    QVERIFY2(lastError.contains(address), qPrintable(lastError));
    // Four errors were signalled, but the application is given only the text of the last one.
    // Failures that a reload follows are not shown.
    QCOMPARE(_App->messages, reporting ? QStringList{lastError} : QStringList{});
}

void FailsafeTest::recoversAfterTwoFailures()
{
    // The fault covers two answers only, so the third request succeeds: 2 failures + 1 picture = 3
    // requests.
    _StandIn->setFault(Fault::http500().only(2), ContentStandIn::Target::Images);
    ProbeImage image;
    QSignalSpy errors(&image, &BitmapImage::ioError);
    QSignalSpy completions(&image, &BitmapImage::complete);

    image.setSource(imageUrl(5001));
    settle(image);
    QCOMPARE(errors.count(), 2);
    QCOMPARE(completions.count(), 1);
    QCOMPARE(_StandIn->imageRequestCount(), 3);
    // A success does not set the count back. It stays at 2 until another address is given.
    QCOMPARE(image._ReloadCount, 2.0);
    QVERIFY(image.trustedSource());
    QCOMPARE(image.image().size(), QSize(640, 400));
    // Images of different formats do not compare equal, so the file is first brought to the format
    // the element holds.
    QCOMPARE(image.image(), QImage(localFile(QStringLiteral("media/road.png"))).convertToFormat(image.image().format()));

    // A new address starts counting again, and the picture on show makes way.
    image.setSource(imageUrl(5101));
    // Read before any event runs: the count, the remembered address and the picture on show all
    // change inside setSource() itself, not when the new picture arrives.
    QCOMPARE(image._ReloadCount, 0.0);
    QCOMPARE(image._FailedSource, std::optional<QString>(imageUrl(5101)));
    QVERIFY(!image.hasPicture());
    settle(image);
    // The spies count over both loads, so the second adds one completion to the first and leaves
    // the two earlier errors as they were.
    QCOMPARE(completions.count(), 2);
    QCOMPARE(errors.count(), 2);
    QCOMPARE(image._ReloadCount, 0.0);
    QCOMPARE(image.image().size(), QSize(128, 128));
    QVERIFY(_App->messages.isEmpty());
}

void FailsafeTest::sameAddressAgainKeepsTheCount_data()
{
    // What the element is given between the failed address and that address
    // once more, and how many requests it then makes for the address.
    QTest::addColumn<QString>("between");
    QTest::addColumn<int>("moreRequests");
    QTest::addColumn<double>("countBefore");
    // The source is already this address, so setting it again starts no load.
    QTest::newRow("nothing: the address again at once") << QStringLiteral("nothing") << 0 << 3.0;
    // Now the source does change, so the address is loaded again. The count still stands at 3,
    // which leaves no reload: one more request, 5 in all.
    QTest::newRow("no picture") << QStringLiteral("none") << 1 << 3.0;
    QTest::newRow("bitmap data") << QStringLiteral("bitmap") << 1 << 3.0;
    // An empty text is an address of its own: the count starts again.
    QTest::newRow("empty text") << QStringLiteral("empty") << 4 << 0.0;
}

void FailsafeTest::sameAddressAgainKeepsTheCount()
{
    QFETCH(QString, between);
    QFETCH(int, moreRequests);
    QFETCH(double, countBefore);
    const QString address = imageUrl(5002);
    _StandIn->setFault(Fault::http500(), ContentStandIn::Target::Images);
    ProbeImage image;
    QSignalSpy errors(&image, &BitmapImage::ioError);
    image.setSource(address);
    settle(image);
    QCOMPARE(image._ReloadCount, 3.0);
    QCOMPARE(_StandIn->imageRequestCount(), 4);

    if (between == QLatin1String("none"))
        image.setSource(QVariant());
    else if (between == QLatin1String("bitmap"))
        image.setSource(filled(Qt::green));
    else if (between == QLatin1String("empty"))
        image.setSource(QString());
    // Checked before the address returns, as afterwards every row ends at 3 again and the
    // difference would not show.
    QCOMPARE(image._ReloadCount, countBefore);

    image.setSource(address);
    settle(image);
    QCOMPARE(_StandIn->imageRequestCount(), 4 + moreRequests);
    // Every one of these requests fails, so errors and requests grow by the same number.
    QCOMPARE(errors.count(), 4 + moreRequests);
    QCOMPARE(image._ReloadCount, 3.0);
    QCOMPARE(image._FailedSource, std::optional<QString>(address));
    QVERIFY(!image.hasPicture());
}

void FailsafeTest::bitmapDataIsShownWithoutReloads_data()
{
    QTest::addColumn<QVariant>("bitmap");
    QTest::newRow("image") << QVariant(filled(QColor(0, 128, 255)));
    QTest::newRow("pixmap") << QVariant(QPixmap::fromImage(filled(QColor(0, 128, 255))));
}

void FailsafeTest::bitmapDataIsShownWithoutReloads()
{
    QFETCH(QVariant, bitmap);
    _StandIn->setFault(Fault::http500(), ContentStandIn::Target::Images);
    const QString address = imageUrl(5003);
    ProbeImage image;
    // As large as the bitmap, so the pixel read at (20, 15) below lies in the middle of the
    // picture.
    image.resize(40, 30);
    image.setSource(address);
    // The element has used up its reloads here. The spies are made only afterwards and so leave
    // out those four errors.
    settle(image);
    QSignalSpy errors(&image, &BitmapImage::ioError);
    QSignalSpy completions(&image, &BitmapImage::complete);

    image.setSource(bitmap);
    // No event has run since setSource(): bitmap data is on show at once, counts as trusted and is
    // never in a loading state.
    QVERIFY(image.hasPicture());
    QVERIFY(image.trustedSource());
    QVERIFY(!image.isLoading());
    QCOMPARE(image.image().size(), QSize(40, 30));
    QCOMPARE(image.grab().toImage().pixelColor(20, 15), QColor(0, 128, 255));
    QCoreApplication::processEvents();
    QCOMPARE(errors.count(), 0);
    // Bitmap data gives no completion signal, not even after a turn of the event loop, so callers
    // cannot wait for one.
    QCOMPARE(completions.count(), 0);
    // All 4 requests belong to the failing address from before; the bitmap adds none.
    QCOMPARE(_StandIn->imageRequestCount(), 4);
    // Showing a bitmap leaves the remembered address and its count alone. This is why the "bitmap
    // data" row of sameAddressAgainKeepsTheCount gets a single request.
    QCOMPARE(image._FailedSource, std::optional<QString>(address));
    QCOMPARE(image._ReloadCount, 3.0);
}

void FailsafeTest::smoothingIsRestoredAfterTrustedLoad_data()
{
    QTest::addColumn<QString>("address");
    // 1 switches smoothing on, 0 switches it on and then off again, so that the last value given
    // is false.
    QTest::addColumn<int>("smooth"); // -1: never given
    QTest::addColumn<QString>("quality"); // empty: never given
    QTest::addColumn<bool>("expectedSmooth");
    QTest::addColumn<QString>("expectedQuality");

    const QString local = QUrl::fromLocalFile(localFile(QStringLiteral("media/icon-info.png"))).toString();
    const QString web = imageUrl(5101);
    QTest::newRow("nothing given, local file") << local << -1 << QString() << false << QStringLiteral("default");
    QTest::newRow("smooth high, local file") << local << 1 << QStringLiteral("high") << true << QStringLiteral("high");
    QTest::newRow("smooth only, http") << web << 1 << QString() << true << QStringLiteral("default");
    QTest::newRow("high only, http") << web << -1 << QStringLiteral("high") << false << QStringLiteral("high");
    QTest::newRow("smooth off again, http") << web << 0 << QStringLiteral("high") << false << QStringLiteral("high");
}

void FailsafeTest::smoothingIsRestoredAfterTrustedLoad()
{
    QFETCH(QString, address);
    QFETCH(int, smooth);
    QFETCH(QString, quality);
    QFETCH(bool, expectedSmooth);
    QFETCH(QString, expectedQuality);

    FailsafeImage image;
    BitmapImage plain;
    // Both elements go through the same steps, so any difference at the end comes from
    // FailsafeImage. The cast gives the braced list one element type, without which the loop would
    // not compile.
    for (BitmapImage* element : {static_cast<BitmapImage*>(&image), &plain}) {
        if (smooth == 0) {
            element->setSmooth(true);
            element->setSmooth(false);
        } else if (smooth == 1) {
            element->setSmooth(true);
        }
        if (!quality.isEmpty())
            element->setSmoothingQuality(quality);
        QSignalSpy completions(element, &BitmapImage::complete);
        element->setSource(address);
        // The spy exists before setSource(), so wait() cannot miss the completion.
        QVERIFY(completions.wait(10000));
        QVERIFY(element->trustedSource());
        QCOMPARE(element->image().size(), QSize(128, 128));
    }

    // The values given before the load are back after it. A value never given stays at the
    // default, as with "smooth only", where the quality reads "default".
    QCOMPARE(image.smooth(), expectedSmooth);
    QCOMPARE(image.smoothingQuality(), expectedQuality);
    // The platform element alone forgets them with each load.
    QCOMPARE(plain.smooth(), false);
    QCOMPARE(plain.smoothingQuality(), QStringLiteral("default"));
}

void FailsafeTest::untrustedSourceKeepsPlatformSmoothing_data()
{
    QTest::addColumn<bool>("reporting");
    QTest::newRow("silent") << false;
    QTest::newRow("reporting") << true;
}

void FailsafeTest::untrustedSourceKeepsPlatformSmoothing()
{
    QFETCH(bool, reporting);
    RedirectServer redirect(imageUrl(5101));
    QVERIFY(redirect.listen(QHostAddress::LocalHost));
    // listen() was given no port and lets the system choose one, so serverPort() can be read only
    // after it.
    const QString address = QStringLiteral("http://127.0.0.1:%1/elsewhere.png").arg(redirect.serverPort());
    FailsafeImage::showErrorMessage = reporting;

    FailsafeImage image;
    image.setSmooth(true);
    image.setSmoothingQuality(QStringLiteral("high"));
    QSignalSpy completions(&image, &BitmapImage::complete);
    image.setSource(address);
    QVERIFY(completions.wait(10000));

    QCOMPARE(_StandIn->imageRequestCount(), 1);
    QVERIFY(!image.trustedSource());
    QCOMPARE(image.image().size(), QSize(128, 128));
    // The values set above are not brought back for an untrusted picture, so the element shows
    // what the platform leaves after a load.
    QCOMPARE(image.smooth(), false);
    QCOMPARE(image.smoothingQuality(), QStringLiteral("default"));
    // The picture loads and is still reported, once. The text names the address that was asked
    // for, not the one the redirect led to.
    QCOMPARE(_App->messages,
             reporting ? QStringList{QStringLiteral("Loaded image '") + address
                                     + QStringLiteral("' from untrusted source!")}
                       : QStringList{});
}

void FailsafeTest::redirectsAreBounded_data()
{
    QTest::addColumn<int>("hops");
    QTest::addColumn<bool>("loads");
    // The limit itself must still load and one hop more must fail, which pins the comparison on
    // both sides.
    QTest::newRow("as many as allowed") << BitmapImage::MAX_REDIRECTS << true;
    QTest::newRow("one too many") << BitmapImage::MAX_REDIRECTS + 1 << false;
    QTest::newRow("a long chain") << 200 << false;
}

void FailsafeTest::redirectsAreBounded()
{
    QFETCH(int, hops);
    QFETCH(bool, loads);
    _StandIn->setFault(Fault::redirect(hops), ContentStandIn::Target::Images);
    BitmapImage image;
    QSignalSpy errors(&image, &BitmapImage::ioError);
    QSignalSpy completions(&image, &BitmapImage::complete);
    image.setSource(imageUrl(5101));
    settle(image);
    QCOMPARE(completions.count(), loads ? 1 : 0);
    // A plain BitmapImage does not reload, so one failure gives one error here where FailsafeImage
    // would give four.
    QCOMPARE(errors.count(), loads ? 0 : 1);
    QCOMPARE(_StandIn->imageRequestCount(), 1);
    // Requests after the first are counted apart. With 200 hops the element follows MAX_REDIRECTS
    // of them and then stops, so the smaller number is expected.
    QCOMPARE(_StandIn->redirectRequestCount(), std::min(hops, BitmapImage::MAX_REDIRECTS));
    QCOMPARE(image.hasPicture(), loads);
    if (loads) {
        QVERIFY(image.trustedSource()); // the hops stay on the origin asked
        QCOMPARE(image.image().size(), QSize(128, 128));
    }
}

void FailsafeTest::oversizedAnswerFails_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::newRow("announced length") << Fault::oversizedBody(BitmapImage::MAX_PICTURE_BYTES);
    // Sent as long as the client takes it: only a load that stops ends.
    QTest::newRow("endless stream") << Fault::oversizedStream(qint64(64) * 1024 * 1024 * 1024);
}

void FailsafeTest::oversizedAnswerFails()
{
    QFETCH(Fault, fault);
    _StandIn->setFault(fault, ContentStandIn::Target::Images);
    BitmapImage image;
    QSignalSpy errors(&image, &BitmapImage::ioError);
    QSignalSpy completions(&image, &BitmapImage::complete);
    image.setSource(imageUrl(5101));
    // Waits for the error itself, since an endless stream would never end by finishing.
    QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 1, 20000);
    QVERIFY2(errors.first().first().toString().contains(QLatin1String("the answer is too large")),
             qPrintable(errors.first().first().toString()));
    // Gives a second error or a late completion the chance to arrive before the counts are checked
    // again.
    settle(image);
    QCOMPARE(completions.count(), 0);
    QCOMPARE(errors.count(), 1);
    QVERIFY(!image.hasPicture());
}

void FailsafeTest::forbiddenAddressesAreSecurityErrors_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("reporting");
    QTest::newRow("ftp") << QStringLiteral("ftp://127.0.0.1/picture.png") << true;
    QTest::newRow("data") << QStringLiteral("data:image/png;base64,iVBORw0KGgo=") << false;
    // The content folder does hold a file at this path, but without a scheme the address is
    // refused and not looked up there.
    QTest::newRow("no scheme") << QStringLiteral("media/road.png") << true;
    QTest::newRow("resource") << QStringLiteral("qrc:/picture.png") << false;
}

void FailsafeTest::forbiddenAddressesAreSecurityErrors()
{
    QFETCH(QString, address);
    QFETCH(bool, reporting);
    FailsafeImage::showErrorMessage = reporting;
    ProbeImage image;
    QSignalSpy security(&image, &BitmapImage::securityError);
    QSignalSpy errors(&image, &BitmapImage::ioError);

    image.setSource(address);
    // A refused address never counts as loading, so settle() would return too early here; the case
    // waits for the signal instead.
    QVERIFY(!image.isLoading());
    QCOMPARE(security.count(), 0); // reported asynchronously, like every load
    QVERIFY(security.wait(5000));
    QCoreApplication::processEvents();

    QCOMPARE(security.count(), 1);
    QCOMPARE(errors.count(), 0);
    // A refusal is not retried: no reload is counted and no ioError is sent.
    QCOMPARE(image._ReloadCount, 0.0);
    QVERIFY(!image.hasPicture());
    const QString text = security.first().at(0).toString();
    QVERIFY2(text.contains(address), qPrintable(text));
    // With no reload to follow, the message is shown at the first error.
    QCOMPARE(_App->messages, reporting ? QStringList{text} : QStringList{});
}

void FailsafeTest::replacedSourceDropsTheLateLoad_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QVariant>("replacement");
    QTest::addColumn<QSize>("shownSize");
    QTest::addColumn<int>("completions");

    const QString local = QUrl::fromLocalFile(localFile(QStringLiteral("media/road.png"))).toString();
    const QString slow = imageUrl(5001); // the stand-in delays it
    const QString otherLocal = QUrl::fromLocalFile(localFile(QStringLiteral("media/icon-car.png"))).toString();
    // Neither the dropped load nor the bitmap gives a completion, hence 0.
    QTest::newRow("local, then bitmap") << local << QVariant(filled(Qt::red)) << QSize(40, 30) << 0;
    QTest::newRow("local, then none") << local << QVariant() << QSize(0, 0) << 0;
    // The one completion expected belongs to the second file; a 2 would mean that the first load
    // got through.
    QTest::newRow("local, then another file") << local << QVariant(otherLocal) << QSize(128, 128) << 1;
    QTest::newRow("http, then another file") << slow << QVariant(otherLocal) << QSize(128, 128) << 1;
    QTest::newRow("forbidden, then bitmap") << QStringLiteral("ftp://x/y.png") << QVariant(filled(Qt::red))
                                            << QSize(40, 30) << 0;
}

void FailsafeTest::replacedSourceDropsTheLateLoad()
{
    QFETCH(QString, first);
    QFETCH(QVariant, replacement);
    QFETCH(QSize, shownSize);
    QFETCH(int, completions);

    // Keeps the http answer waiting while the source is replaced.
    _StandIn->setFault(Fault::delay(100), ContentStandIn::Target::Images);
    ProbeImage image;
    QSignalSpy completeSpy(&image, &BitmapImage::complete);
    QSignalSpy errors(&image, &BitmapImage::ioError);
    QSignalSpy security(&image, &BitmapImage::securityError);
    image.setSource(first);
    // No event runs between the two calls, so the first load cannot have delivered anything yet.
    // What is tested is that it stays silent later.
    image.setSource(replacement);
    settle(image);
    // Give the first load time to end, were it still running.
    QTest::qWait(250);

    QCOMPARE(completeSpy.count(), completions);
    QCOMPARE(errors.count(), 0);
    QCOMPARE(security.count(), 0);
    // source() gives back the variant as it was set, be it a bitmap, an address or nothing.
    QCOMPARE(image.source(), replacement);
    QCOMPARE(image.image().size(), shownSize);
}

void FailsafeTest::destroyedElementGetsNoCallback_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("reachesServer");
    QTest::newRow("http") << imageUrl(5001) << true;
    QTest::newRow("local file") << QUrl::fromLocalFile(localFile(QStringLiteral("media/road.png"))).toString() << false;
    // Its security error is still to be delivered when the element goes, so this row covers a
    // waiting report instead of a running load.
    QTest::newRow("forbidden") << QStringLiteral("gopher://x/y.png") << false;
}

void FailsafeTest::destroyedElementGetsNoCallback()
{
    QFETCH(QString, address);
    QFETCH(bool, reachesServer);
    _StandIn->setFault(Fault::delay(100), ContentStandIn::Target::Images);
    // The counter runs on through the whole program, so only its change within the case means
    // anything.
    const int caught = EventGuard::caughtCount();
    // Reporting is on so that a callback after the destruction would leave a message behind.
    FailsafeImage::showErrorMessage = true;
    auto image = std::make_unique<FailsafeImage>();
    image->setSource(address);
    if (reachesServer)
        QTRY_COMPARE(_StandIn->imageRequestCount(), 1);
    image.reset();
    QTest::qWait(250);
    QCOMPARE(EventGuard::caughtCount(), caught);
    QVERIFY(_App->messages.isEmpty());
}

void FailsafeTest::failingReportStaysInsideTheCompletion()
{
    // The application cannot show the message: the error ends the handling
    // of that completion and the event loop goes on.
    _StandIn->setFault(Fault::http500(), ContentStandIn::Target::Images);
    // The error text itself cannot be shown, so showErrorMessage throws inside the handler of the
    // failed load.
    _App->throwOnMessage = true;
    FailsafeImage::showErrorMessage = true;
    const int caught = EventGuard::caughtCount();
    ProbeImage image;
    image.setSource(imageUrl(5004));
    settle(image);
    QCOMPARE(_StandIn->imageRequestCount(), 4);
    // Four loads failed but the guard caught one exception: only the last failure asks the
    // application to show something.
    QCOMPARE(EventGuard::caughtCount(), caught + 1);
}

// ---------------------------------------------------------------- FixedDataGroup

namespace {

// Gives numbered entries: items(3) is "Item 0", "Item 1", "Item 2". Another prefix makes two lists
// of equal length differ in content.
QStringList items(int count, const QString& prefix = QStringLiteral("Item"))
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list.append(prefix + QLatin1Char(' ') + QString::number(i));
    return list;
}

} // namespace

// Returns a shown group that is already laid out, so its scroll range can be used at once. The
// model stays with the caller.
std::unique_ptr<FixedDataGroup> FailsafeTest::makeGroup(QStringListModel* model)
{
    auto group = std::make_unique<FixedDataGroup>();
    // A height of 300 leaves most of a hundred rows out of view, without which there would be
    // nothing to scroll.
    group->resize(200, 300);
    group->setDataProvider(model);
    group->show();
    runCommitPass();
    return group;
}

// Lets the view lay its items out and the group run its pass.
void FailsafeTest::runCommitPass()
{
    // Handling one event may post another, so a single turn could stop before the group has
    // restored its position.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

void FailsafeTest::groupKeepsScrollPositionWhenItemsChange_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("notifications");
    QTest::newRow("insert above") << QStringLiteral("insertAbove") << 1;
    QTest::newRow("insert below") << QStringLiteral("insertBelow") << 1;
    QTest::newRow("remove above") << QStringLiteral("removeAbove") << 1;
    QTest::newRow("remove below") << QStringLiteral("removeBelow") << 1;
    QTest::newRow("reset with more items") << QStringLiteral("resetMore") << 1;
    QTest::newRow("data of one item") << QStringLiteral("data") << 1;
    QTest::newRow("move") << QStringLiteral("move") << 1;
    QTest::newRow("sort") << QStringLiteral("sort") << 1;
    // Two separate model changes are two notifications, though both are settled by one later pass.
    QTest::newRow("insert and remove") << QStringLiteral("insertRemove") << 2;
}

void FailsafeTest::groupKeepsScrollPositionWhenItemsChange()
{
    QFETCH(QString, change);
    QFETCH(int, notifications);
    QStringListModel model(items(100));
    auto group = makeGroup(&model);
    QScrollBar* bar = group->verticalScrollBar();
    // Makes sure that half the range is more than 500, far enough from both ends for the rows to
    // lie above or below it.
    QVERIFY(bar->maximum() > 1000);
    const int half = bar->maximum() / 2;
    group->setVerticalScrollPosition(half);
    QCOMPARE(group->verticalScrollPosition(), double(half));
    // Made after the setup, so notifications from setting the list are not counted.
    QSignalSpy changes(group.get(), &FixedDataGroup::dataProviderChanged);

    if (change == QLatin1String("insertAbove")) {
        model.insertRows(0, 3);
    } else if (change == QLatin1String("insertBelow")) {
        model.insertRows(95, 1);
    } else if (change == QLatin1String("removeAbove")) {
        model.removeRows(0, 3);
    } else if (change == QLatin1String("removeBelow")) {
        model.removeRows(90, 1);
    } else if (change == QLatin1String("resetMore")) {
        // Resets the model, which replaces all rows in one step, and the position must survive
        // that too.
        model.setStringList(items(120, QStringLiteral("Other")));
    } else if (change == QLatin1String("data")) {
        model.setData(model.index(50), QStringLiteral("Changed"));
    } else if (change == QLatin1String("move")) {
        // Takes rows 0 to 4 from above the position to just before row 80, below it.
        model.moveRows({}, 0, 5, {}, 80);
    } else if (change == QLatin1String("sort")) {
        model.sort(0, Qt::DescendingOrder);
    } else if (change == QLatin1String("insertRemove")) {
        model.insertRows(0, 1);
        model.removeRows(10, 2);
    }
    // Checked before any event runs: the group notifies during the model change itself and leaves
    // only the scroll position to the later pass.
    QCOMPARE(changes.count(), notifications);
    runCommitPass();
    // The number is kept, not the item: after three rows are inserted above, the same position
    // shows entries from three rows earlier.
    QCOMPARE(group->verticalScrollPosition(), double(half));
    // Restoring the position is not a change of the list and sends no further notification.
    QCOMPARE(changes.count(), notifications);
}

void FailsafeTest::groupRestoresThePositionOfTheLastChange()
{
    QStringListModel model(items(100));
    auto group = makeGroup(&model);
    // (Removing rows above makes the list view itself jump.)
    group->setVerticalScrollPosition(600);
    model.removeRows(0, 1);
    // Both removals happen before the pass. The second notes 900 over the 600 of the first, and
    // 900 is what the pass restores.
    group->setVerticalScrollPosition(900);
    model.removeRows(0, 1);
    runCommitPass();
    QCOMPARE(group->verticalScrollPosition(), 900.0);

    // Scrolling without a change of the list is left alone.
    group->setVerticalScrollPosition(300);
    runCommitPass();
    // The noted position was used up by the earlier pass; otherwise this one would jump back to
    // 900.
    QCOMPARE(group->verticalScrollPosition(), 300.0);
}

void FailsafeTest::groupWithNewListDoesNotRestore()
{
    QStringListModel first(items(100));
    QStringListModel second(items(100, QStringLiteral("Second")));
    auto group = makeGroup(&first);
    group->setVerticalScrollPosition(800);
    QSignalSpy changes(group.get(), &FixedDataGroup::dataProviderChanged);

    // Giving the list it has changes nothing.
    group->setDataProvider(&first);
    runCommitPass();
    QCOMPARE(group->verticalScrollPosition(), 800.0);

    // A change of the old list is still waiting when the new list comes.
    first.insertRows(0, 1);
    QCOMPARE(changes.count(), 1);
    // Goes through setModel() of the view, and dataProvider() must follow it just as if
    // setDataProvider() had been called.
    group->setModel(&second);
    QCOMPARE(group->dataProvider(), &second);
    runCommitPass();
    // The 800 noted for the old list is dropped with it, and the new list starts at the top.
    QCOMPARE(group->verticalScrollPosition(), 0.0);

    // The old list is no longer followed.
    group->setVerticalScrollPosition(400);
    first.removeRows(0, 10);
    first.setStringList(items(5));
    runCommitPass();
    // Still 1: neither the switch to the new list nor the changes of the old one are notified.
    QCOMPARE(changes.count(), 1);
    QCOMPARE(group->verticalScrollPosition(), 400.0);

    // The new one is.
    second.insertRows(0, 2);
    QCOMPARE(changes.count(), 2);
    runCommitPass();
    QCOMPARE(group->verticalScrollPosition(), 400.0);
}

void FailsafeTest::groupOutlivesItsList()
{
    auto model = std::make_unique<QStringListModel>(items(50));
    auto group = makeGroup(model.get());
    model->insertRows(0, 1);
    // The model is freed while a restore is still waiting, so the pass below runs without a list.
    model.reset();
    runCommitPass();
    // The group must not hand out a pointer to the freed model.
    QCOMPARE(group->dataProvider(), nullptr);
    // Declared after the group, so it is destroyed first and the group outlives a list once more
    // at the end of the case.
    QStringListModel next(items(10));
    group->setDataProvider(&next);
    QCOMPARE(group->model(), &next);
}

// Creates the application object with widget support, which the image elements, the group and
// QPixmap need.
QTEST_MAIN(FailsafeTest)
#include "tst_Failsafe.moc"

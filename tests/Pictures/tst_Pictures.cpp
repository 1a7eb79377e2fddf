// Pictures off the GUI thread and the zoom view: the decoder and its cache,
// the picture element drawing a file at its shown size, and the zoom view's
// fit, zoom, drag and spring-back driven by synthesised input.

#include "Core/Components/BitmapImage.h"
#include "Core/Components/FailsafeImage.h"
#include "Core/Components/PictureCache.h"
#include "Core/Components/PictureDecoder.h"
#include "Core/Components/VantelApplication.h"
#include "Core/Components/ZoomView.h"
#include "Core/Time/FrameClock.h"
#include "Support/Clocks.h"
#include "Support/Pictures.h"

#include <QImageReader>
#include <QImageWriter>
#include <QBuffer>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPointingDevice>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QWheelEvent>
#include <QtEndian>
#include <QtTest>
#include <atomic>
#include <latch>
#include <thread>
#include <memory>

using namespace Vantel::Core::Components;
using Vantel::Core::Events::ZoomEvent;

namespace {

// A picture with four coloured quarters and a diagonal, so that scaling shows.
QImage quarters(int w, int h)
{
    // The image starts with undefined pixels, so the four fills must cover it all. The right and
    // lower quarters take the remainder, which leaves no gap at odd sizes: a width of 333 splits
    // into 166 and 167.
    QImage image(w, h, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, w / 2, h / 2, Qt::red);
    painter.fillRect(w / 2, 0, w - w / 2, h / 2, Qt::green);
    painter.fillRect(0, h / 2, w / 2, h - h / 2, Qt::blue);
    painter.fillRect(w / 2, h / 2, w - w / 2, h - h / 2, Qt::yellow);
    painter.setPen(QPen(Qt::black, 3));
    painter.drawLine(0, 0, w, h);
    return image;
}

// The checksum that PNG requires for its chunks, worked bit by bit: it starts from all ones, and
// the result is inverted at the end.
quint32 crc32(const QByteArray& data)
{
    quint32 crc = 0xffffffffu;
    for (char c : data) {
        // The cast to quint8 matters where char is signed: a byte such as 0x89 would otherwise be
        // extended and flip the upper 24 bits as well.
        crc ^= quint8(c);
        // The mask in the loop is all ones when the low bit is set and zero otherwise, so the
        // polynomial is mixed in only for a set bit, without a branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Builds one PNG chunk: length, type, body, checksum. The type must be a terminated string of four
// letters, because its length is taken from the terminator.
QByteArray chunk(const char* type, const QByteArray& body)
{
    QByteArray out;
    // The length counts the body alone, while the checksum below covers type and body. Both
    // numbers are stored with the high byte first, so they are swapped before their raw bytes are
    // appended.
    quint32 length = qToBigEndian(quint32(body.size()));
    out.append(reinterpret_cast<const char*>(&length), 4);
    const QByteArray typed = QByteArray(type) + body;
    out.append(typed);
    quint32 crc = qToBigEndian(crc32(typed));
    out.append(reinterpret_cast<const char*>(&crc), 4);
    return out;
}

// An RGB PNG of w x h pixels with the given filtered rows (all zero bytes
// when none: then only its header is right).
QByteArray pngOf(quint32 w, quint32 h, const QByteArray& rows = {})
{
    // The header's body is 13 bytes: width and height of 4 bytes each, then 8 bits per channel,
    // colour type 2 for RGB, and zeros for compression, filter and interlacing.
    QByteArray header;
    quint32 bw = qToBigEndian(w), bh = qToBigEndian(h);
    header.append(reinterpret_cast<const char*>(&bw), 4);
    header.append(reinterpret_cast<const char*>(&bh), 4);
    header.append(char(8)).append(char(2)).append(char(0)).append(char(0)).append(char(0));
    // qCompress puts the length before a zlib stream.
    const QByteArray data = rows.isEmpty() ? QByteArray(16, '\0') : qCompress(rows).mid(4);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", data)
        + chunk("IEND", QByteArray());
}

// A PNG whose header claims a picture of w x h pixels (its data is a few bytes).
QByteArray claimingPng(quint32 w, quint32 h)
{
    return pngOf(w, h);
}

// The application with a scale factor of choice.
class ScaledApp final : public VantelApplication
{
public:
    explicit ScaledApp(double factor) : _Factor(factor) {}
    double scaleFactor() const override { return _Factor; }

private:
    double _Factor;
};

// A widget that counts the mouse releases that reach it.
class Surround final : public QWidget
{
public:
    int releases = 0;

protected:
    // QWidget would ignore the press and let it travel on to the window; accepting it ends its way
    // here.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // Counts only what the zoom view lets through, so a drag whose release is held back leaves
        // the number unchanged.
        ++releases;
        event->accept();
    }
};

// A child of a fixed natural size.
class Block final : public QWidget
{
public:
    explicit Block(QSize size) : natural(size) {}
    QSize sizeHint() const override { return natural; }
    // Changes the size hint while the widget is shown. updateGeometry tells the parent by a posted
    // request, so a new fit comes with a later turn of the event loop and not within this call.
    void setNatural(QSize size)
    {
        natural = size;
        updateGeometry();
    }
    QSize natural;
};

// Turns the wheel by delta at a point of the window, 120 being one notch. The event goes straight
// to the target and is handled before the call returns, so its effect can be checked on the next
// line.
void sendWheel(QWidget* target, QPointF windowPosition, int delta)
{
    QWidget* window = target->window();
    // Mapped anew for each event, since zooming moves the view and the same window point then has
    // other local coordinates.
    const QPointF local = target->mapFrom(window, windowPosition);
    QWheelEvent event(local, window->mapToGlobal(windowPosition), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

} // namespace

// Qt Test runs the slots in the order they are declared, with init and cleanup around each data
// row. The first two cases depend on that order: they need a process in which no image plugin has
// been loaded, so no case that may load one can be moved above them.
class PicturesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    // decoding and the cache
    void cachedPngLoadsNoImagePlugin();
    void firstDecodesOfPluginFormatsAtOnce();
    void filesWithoutSuffixDecode_data();
    void filesWithoutSuffixDecode();
    void scaledDecodeLooksLikeAScaledCopy_data();
    void scaledDecodeLooksLikeAScaledCopy();
    void decodesOffTheGuiThread();
    void hugeHeaderIsRefusedOnce();
    void answerForAGoneContextIsDropped();
    void cacheIsBoundedByBytes();
    // the picture element
    void fileIsDecodedAtItsShownSize_data();
    void fileIsDecodedAtItsShownSize();
    void pictureSeenBeforeIsDrawnInTheFirstFrame();
    void brokenFilesFail_data();
    void brokenFilesFail();
    // the zoom view
    void fit_data();
    void fit();
    void fitFollowsParentAndChild();
    void wheelZoomsAboutThePointer();
    void pinchFactor_data();
    void pinchFactor();
    void springBackOfTheScale();
    void springBackOfThePosition();
    void dragAtTheFitHoldsBackTheClick();
    void zoomedDragLeavesNoGap();
    void maxWidthMovesVertically();
    void scaleNeverReachesZero();
    void twoFingersPinch();
    void nativeZoomGesture();
    void zoomChangedOnlyWhenListened();
    void applicationScaleTurnsPixelsIntoUnits();

private:
    QString writePicture(const QString& name, const QImage& image);
    // Both are made by init and released by cleanup for each row, so no file and no clock state
    // passes from one row to the next.
    std::unique_ptr<QTemporaryDir> _Dir;
    std::unique_ptr<Vantel::Tests::ManualClocks> _Clocks;
};

void PicturesTest::initTestCase()
{
    // Qt's allocation limit holds for the whole process, so setting it once ahead of the first
    // decode is enough.
    PictureDecoder::applyAllocationLimit();
    QCOMPARE(QImageReader::allocationLimit(), PictureDecoder::ALLOCATION_LIMIT_MB);
}

void PicturesTest::init()
{
    _Dir = std::make_unique<QTemporaryDir>();
    // Frames of the spring-back advance by step() on these clocks, which lets a case check the
    // exact value after one frame.
    _Clocks = std::make_unique<Vantel::Tests::ManualClocks>();
    // The cache is shared by the whole process. A picture left by an earlier row would let a later
    // one pass without decoding.
    PictureCache::instance().clear();
    // cacheIsBoundedByBytes lowers the capacity and leaves it so; without this line the cases
    // after it would run with a cache of 300 KB.
    PictureCache::instance().setCapacity(PictureCache::DEFAULT_CAPACITY);
}

void PicturesTest::cleanup()
{
    // A decoder thread may still be reading a file of the directory, so the decoder has to be idle
    // before _Dir is removed below.
    QVERIFY(PictureDecoder::instance().waitForIdle());
    // No event loop runs between cases, so objects given to deleteLater are deleted here, while
    // the clocks still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    _Clocks.reset();
    _Dir.reset();
}

QString PicturesTest::writePicture(const QString& name, const QImage& image)
{
    // The format is PNG whatever suffix the name has. A failed save gives an empty path instead of
    // failing the case here.
    const QString path = _Dir->filePath(name);
    if (!image.save(path, "PNG"))
        return {};
    return path;
}

// --- decoding and the cache ------------------------------------------------

// A PNG in the device cache (no suffix) is read by Qt's own PNG handler:
// asking every image plugin about it loaded them all, a good part of the
// app's start. Runs first, before anything else loaded a plugin.
void PicturesTest::cachedPngLoadsNoImagePlugin()
{
    // Made by hand: Qt's own writer would ask the plugins too.
    QByteArray rows;
    // Each row is one filter byte of 0 (no filter) and 40 RGB pixels, 121 bytes in all. The grey
    // value rises by 8 per row up to 29 * 8 = 232, which still fits a byte.
    for (int y = 0; y < 30; ++y)
        rows += char(0) + QByteArray(40 * 3, char(y * 8));
    const QString path = _Dir->filePath(QStringLiteral("5001.mi"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(pngOf(40, 30, rows));
    file.close();
    PictureDecoder::Request request;
    request.file = path;
    request.scaled = true;
    // Exactly half of 40 x 30, so the expected size needs no rounding. The scaled path is taken
    // too, to show that it needs no plugin either.
    request.box = QSize(20, 15);
    const PictureDecoder::Result result = PictureDecoder::read(request);
    QVERIFY2(result.error.isEmpty(), qPrintable(result.error));
    QCOMPARE(result.picture.size(), QSize(20, 15));
    // Linux lists each mapped library here with its path, and Qt keeps its image plugins in a
    // directory named imageformats. Elsewhere the case ends as skipped, after the decode itself
    // has been checked.
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        QSKIP("no /proc/self/maps here");
    QVERIFY(!maps.readAll().contains("/imageformats/"));
}

// The first pictures of a process load Qt's image plugins; several decoder
// threads doing that at the same moment once freed the same memory twice.
// This case runs first, before anything in the program loaded a plugin.
void PicturesTest::firstDecodesOfPluginFormatsAtOnce()
{
    const QByteArray gif = QByteArray::fromBase64("R0lGODlhAQABAIAAAP///wAAACH5BAEAAAAALAAAAAABAAEAAAICRAEAOw==");
    const QByteArray svg("<svg xmlns='http://www.w3.org/2000/svg' width='8' height='6'><rect width='8' height='6'/></svg>");
    constexpr int threads = 12;
    // No thread passes the latch before all 12 have arrived, so the reads begin as close together
    // as possible; started one by one, the first could finish loading before the next began.
    std::latch start(threads);
    std::vector<std::thread> workers;
    // Sized before the threads start, with one element per thread, so the workers write without a
    // lock and nothing is reallocated under them.
    std::vector<QString> errors(threads);
    std::vector<QSize> sizes(threads);
    for (int i = 0; i < threads; ++i) {
        workers.emplace_back([&, i] {
            PictureDecoder::Request request;
            // Odd threads read the SVG and even ones the GIF, six each, so two different plugins
            // are wanted at the same time.
            request.data = i % 2 ? svg : gif;
            start.arrive_and_wait();
            const PictureDecoder::Result result = PictureDecoder::read(request);
            // The outcome is only stored here and checked after the join: a failed QVERIFY merely
            // returns from the function it stands in, which would be this lambda.
            errors[i] = result.error;
            sizes[i] = result.picture.size();
        });
    }
    // After the joins all writes to errors and sizes are visible to this thread.
    for (std::thread& worker : workers)
        worker.join();
    for (int i = 0; i < threads; ++i) {
        QVERIFY2(errors[i].isEmpty(), qPrintable(errors[i]));
        QCOMPARE(sizes[i], i % 2 ? QSize(8, 6) : QSize(1, 1));
    }
}

// The device cache's files are named <id>.mi: the format comes from the bytes.
void PicturesTest::filesWithoutSuffixDecode_data()
{
    QTest::addColumn<QByteArray>("format");
    // What formatOfFile should tell from the file's first bytes. It is empty for SVG, which must
    // decode all the same.
    QTest::addColumn<QByteArray>("sniffed");
    QTest::newRow("png") << QByteArray("png") << QByteArray("png");
    QTest::newRow("jpeg") << QByteArray("jpeg") << QByteArray("jpeg");
    QTest::newRow("gif") << QByteArray("gif") << QByteArray("gif");
    QTest::newRow("bmp") << QByteArray("bmp") << QByteArray("bmp");
    QTest::newRow("webp") << QByteArray("webp") << QByteArray("webp");
    QTest::newRow("svg (found by the plugins)") << QByteArray("svg") << QByteArray();
}

void PicturesTest::filesWithoutSuffixDecode()
{
    QFETCH(QByteArray, format);
    QFETCH(QByteArray, sniffed);
    QByteArray bytes;
    // Qt has no image writer for SVG, so its text is written by hand, with the same 40 x 30 as the
    // other formats.
    if (format == "svg") {
        bytes = "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='30'><rect width='40' height='30'/></svg>";
    } else {
        // Which formats can be written depends on the installed plugins, webp for one. Only the
        // row concerned is skipped.
        if (!QImageWriter::supportedImageFormats().contains(format))
            QSKIP("no writer for this format here");
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(quarters(40, 30).save(&buffer, format.constData()));
    }
    // The same name for all formats, so the suffix can give no hint.
    const QString path = _Dir->filePath(QStringLiteral("5001.mi"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    QCOMPARE(PictureDecoder::formatOfFile(path), sniffed);
    PictureDecoder::Request request;
    request.file = path;
    const PictureDecoder::Result result = PictureDecoder::read(request);
    QVERIFY2(result.error.isEmpty(), qPrintable(result.error));
    QCOMPARE(result.picture.size(), QSize(40, 30));
}

void PicturesTest::scaledDecodeLooksLikeAScaledCopy_data()
{
    QTest::addColumn<QSize>("natural");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QSize>("decoded");
    // The tighter side decides: 400 / 800 is 0.5 but 200 / 600 is a third, and 800 / 3 is cut to
    // 266.
    QTest::newRow("letterbox, wider box") << QSize(800, 600) << QSize(400, 200) << int(Qt::KeepAspectRatio)
                                          << QSize(266, 200);
    QTest::newRow("letterbox, exact") << QSize(800, 600) << QSize(200, 150) << int(Qt::KeepAspectRatio)
                                      << QSize(200, 150);
    // Expanding takes the larger ratio, 300 / 600 = 0.5 rather than 300 / 800, so the picture
    // covers the box and its width of 400 goes beyond it.
    QTest::newRow("zoom covers") << QSize(800, 600) << QSize(300, 300) << int(Qt::KeepAspectRatioByExpanding)
                                 << QSize(400, 300);
    QTest::newRow("stretch") << QSize(800, 600) << QSize(100, 300) << int(Qt::IgnoreAspectRatio) << QSize(100, 300);
    // A height of 0 sets no bound: 320 / 640 = 0.5 decides alone and gives 400 * 0.5 = 200.
    QTest::newRow("width only") << QSize(640, 400) << QSize(320, 0) << int(Qt::KeepAspectRatio) << QSize(320, 200);
    // The box would allow 400 x 200, but a decode does not enlarge; that is left to the drawing.
    QTest::newRow("larger box: natural size") << QSize(100, 50) << QSize(400, 400) << int(Qt::KeepAspectRatio)
                                              << QSize(100, 50);
}

void PicturesTest::scaledDecodeLooksLikeAScaledCopy()
{
    QFETCH(QSize, natural);
    QFETCH(QSize, box);
    QFETCH(int, mode);
    QFETCH(QSize, decoded);
    const QString path = writePicture(QStringLiteral("p.png"), quarters(natural.width(), natural.height()));
    PictureDecoder::Request request;
    request.file = path;
    request.scaled = true;
    request.box = box;
    request.mode = Qt::AspectRatioMode(mode);
    const PictureDecoder::Result result = PictureDecoder::read(request);
    QVERIFY2(result.error.isEmpty(), qPrintable(result.error));
    // The natural size is reported beside the scaled picture, so a caller can lay out by it
    // without a full decode.
    QCOMPARE(result.natural, natural);
    QCOMPARE(result.picture.size(), decoded);
    // The same pixels as the full picture scaled smoothly, as drawing at the
    // quality "high" made them before.
    const QImage expected = QImage(path).scaled(decoded, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                .convertToFormat(result.picture.format());
    // QImage compares formats as well as pixels, hence the conversion above. PNG loses nothing, so
    // exact equality can be asked for.
    QCOMPARE(result.picture, expected);
}

void PicturesTest::decodesOffTheGuiThread()
{
    const QString path = writePicture(QStringLiteral("p.png"), quarters(64, 48));
    // Written on a decoder thread and read on this one, so it has to be atomic.
    std::atomic<QThread*> worker{ nullptr };
    PictureDecoder::Request request;
    request.identity = PictureCache::fileIdentity(path);
    request.file = path;
    // Runs on the decoder's thread and holds a reference to a local variable, so the case must not
    // leave before the decoder is idle.
    request.transform = [&worker](const QImage& image) {
        worker = QThread::currentThread();
        return image.copy(0, 0, 10, 10);
    };
    // A key of its own keeps the cut picture apart from the plain one of the same file, whose
    // identity it extends.
    request.transformKey = request.identity + QStringLiteral("|cut");
    QObject context;
    QList<QSize> answers;
    QThread* answeredOn = nullptr;
    // The callback changes plain locals without a lock. That is right only because answers arrive
    // on the thread that asked, which is checked below.
    PictureDecoder::instance().decode(request, &context, [&](const PictureDecoder::Result& result) {
        answers.append(result.picture.size());
        answeredOn = QThread::currentThread();
    });
    QCOMPARE(answers.size(), 0); // never within the call
    QCOMPARE(PictureDecoder::instance().pendingCount(), 1);
    // The answer must have been delivered when this returns, since no event loop is turned between
    // here and the next check.
    QVERIFY(PictureDecoder::instance().waitForIdle());
    QCOMPARE(answers, QList<QSize>{ QSize(10, 10) });
    // The first half shows that the transformation ran at all, the second that it ran on another
    // thread.
    QVERIFY(worker.load() && worker.load() != QThread::currentThread());
    QCOMPARE(answeredOn, QThread::currentThread());
    // Kept under the transformation's key, the natural size under the identity.
    QCOMPARE(PictureCache::instance().find(request.transformKey).size(), QSize(10, 10));
    QCOMPARE(PictureCache::instance().naturalSize(request.identity), std::optional<QSize>(QSize(64, 48)));
}

void PicturesTest::hugeHeaderIsRefusedOnce()
{
    const QString path = _Dir->filePath(QStringLiteral("bomb.png"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A few bytes on disk claim 2,500 million pixels, so the refusal has to come from the header,
    // before memory is taken for the picture.
    file.write(claimingPng(50000, 50000));
    file.close();
    QTest::failOnWarning(QRegularExpression(QStringLiteral("bomb\\.png.*bomb\\.png")));
    // ignoreMessage also fails the case if the warning does not come, so this demands the text
    // with the claimed size. It has to be set before the load starts.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("bomb\\.png is not shown: .*50000 x 50000")));

    FailsafeImage image;
    image.resize(200, 200);
    image.show();
    QSignalSpy errors(&image, &BitmapImage::ioError);
    QSignalSpy completions(&image, &BitmapImage::complete);
    image.setSource(QUrl::fromLocalFile(path).toString());
    // FailsafeImage reports four errors for a single source that cannot be shown. Waiting for the
    // end of loading as well keeps the checks from running between two of them.
    QTRY_VERIFY_WITH_TIMEOUT(!image.isLoading() && errors.size() == 4, 10000);
    QCOMPARE(completions.size(), 0);
    QVERIFY(!image.hasPicture());
    QVERIFY(errors.last().at(0).toString().contains(QStringLiteral("more than 50 million")));
}

void PicturesTest::answerForAGoneContextIsDropped()
{
    const QString path = writePicture(QStringLiteral("p.png"), quarters(300, 200));
    int answers = 0;
    {
        // The context dies at the end of this block while decodes are outstanding. The counter
        // lives outside it, so a late answer would be counted and not write to a dead variable.
        QObject context;
        for (int i = 0; i < 20; ++i) {
            PictureDecoder::Request request;
            request.identity = PictureCache::fileIdentity(path);
            request.file = path;
            request.scaled = true;
            // Sizes from 10 x 10 to 29 x 29, all different, so no request can be served by the
            // result of another.
            request.box = QSize(10 + i, 10 + i);
            PictureDecoder::instance().decode(request, &context, [&](const PictureDecoder::Result&) { ++answers; });
        }
    }
    // Decodes not yet begun are dropped at once; the others end unheard.
    QVERIFY(PictureDecoder::instance().waitForIdle());
    // Gives an answer still in the queue its chance to arrive; without this turn a count of 0
    // could just mean that it had not been delivered yet.
    QCoreApplication::processEvents();
    QCOMPARE(answers, 0);
    QCOMPARE(PictureDecoder::instance().pendingCount(), 0);
}

void PicturesTest::cacheIsBoundedByBytes()
{
    PictureCache& cache = PictureCache::instance();
    // Room for exactly four of the pictures below: 256 * 256 * 4 bytes are 262,144, a quarter of
    // the capacity.
    cache.setCapacity(1024 * 1024);
    QImage picture(256, 256, QImage::Format_RGB32); // 256 KB
    picture.fill(Qt::white);
    for (int i = 0; i < 6; ++i) {
        // copy() gives each entry its own pixels; plain copies of a QImage would share one block
        // of memory.
        cache.insert(QStringLiteral("p%1").arg(i), picture.copy());
        if (i == 2)
            QVERIFY(!cache.find(QStringLiteral("p0")).isNull()); // p0 is used again
    }
    QVERIFY(cache.bytes() <= cache.capacity());
    // The lookup of p0 after p2 makes p1 the one unused for longest. p3 fills the cache, p4 pushes
    // out p1 and p5 pushes out p2, which leaves p0, p3, p4 and p5.
    QCOMPARE(cache.count(), 4);
    QVERIFY(!cache.find(QStringLiteral("p0")).isNull());
    QVERIFY(cache.find(QStringLiteral("p1")).isNull());
    QVERIFY(cache.find(QStringLiteral("p2")).isNull());
    QVERIFY(!cache.find(QStringLiteral("p5")).isNull());
    // A picture larger than a quarter of the bound is not kept.
    cache.insert(QStringLiteral("large"), QImage(600, 600, QImage::Format_RGB32));
    // 600 * 600 * 4 bytes are 1,440,000, far over the quarter of 262,144. The smaller pictures are
    // exactly a quarter and are kept.
    QVERIFY(cache.find(QStringLiteral("large")).isNull());
    // Lowering the capacity drops pictures at once, without waiting for an insert: 307,200 bytes
    // hold one picture of 262,144. It stays although it is now more than a quarter, as that rule
    // is applied when a picture is inserted.
    cache.setCapacity(300 * 1024);
    QCOMPARE(cache.count(), 1);
}

// --- the picture element -----------------------------------------------------

void PicturesTest::fileIsDecodedAtItsShownSize_data()
{
    QTest::addColumn<QString>("quality");
    QTest::addColumn<QSize>("decoded");
    // 800 x 600 fitted into the element's 300 x 150 gives 200 x 150, the height being the tighter
    // side.
    QTest::newRow("high: at the shown size") << QStringLiteral("high") << QSize(200, 150);
    QTest::newRow("default: natural size") << QStringLiteral("default") << QSize(800, 600);
}

void PicturesTest::fileIsDecodedAtItsShownSize()
{
    QFETCH(QString, quality);
    QFETCH(QSize, decoded);
    const QString path = writePicture(QStringLiteral("p.png"), quarters(800, 600));
    QWidget window;
    window.resize(300, 150);
    auto* image = new FailsafeImage(&window);
    image->setGeometry(0, 0, 300, 150);
    image->setSmooth(true);
    image->setSmoothingQuality(quality);
    window.show();
    // The shown size is needed for the scaled decode, so the window has to be up before the source
    // is set.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy completions(image, &BitmapImage::complete);
    image->setSource(QUrl::fromLocalFile(path).toString());
    // Setting the source only starts the load, even for a local file; the picture comes with a
    // later turn of the event loop.
    QVERIFY(image->isLoading());
    QTRY_COMPARE_WITH_TIMEOUT(completions.size(), 1, 10000);
    // The complete signal alone is not relied on here: shownPicture and the grab below need the
    // decoder's work to have reached the element.
    QVERIFY(Vantel::Tests::settlePictures(image));
    // pictureSize stays the natural size at both qualities; only shownPicture tells what was
    // decoded.
    QCOMPARE(image->pictureSize(), QSize(800, 600));
    QCOMPARE(image->shownPicture().size(), decoded);
    // What is drawn is what the element drew when it decoded on the GUI thread.
    const QImage shot = image->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QImage expected(300, 150, QImage::Format_RGB32);
    // The corner pixel lies in the empty band of (300 - 200) / 2 = 50 pixels left of the picture,
    // so the expected background follows the platform's palette.
    expected.fill(shot.pixel(0, 0));
    {
        QPainter painter(&expected);
        const QImage full = QImage(path);
        // The two qualities scale by different routes, a smooth copy made beforehand or the
        // painter while it draws. Their pixels differ, so each needs its own expected image.
        if (quality == QLatin1String("high")) {
            painter.drawImage(QPoint(50, 0), full.scaled(200, 150, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        } else {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(QRect(50, 0, 200, 150), full);
        }
    }
    QCOMPARE(shot, expected);
}

void PicturesTest::pictureSeenBeforeIsDrawnInTheFirstFrame()
{
    const QString path = writePicture(QStringLiteral("p.png"), quarters(800, 600));
    const QString address = QUrl::fromLocalFile(path).toString();
    QWidget window;
    window.resize(200, 150);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QImage first;
    {
        // The first element is gone at the end of this block, so only the cache can hand its
        // picture on to the second.
        FailsafeImage image(&window);
        image.setGeometry(0, 0, 200, 150);
        image.setSmooth(true);
        image.setSmoothingQuality(QStringLiteral("high"));
        image.show();
        image.setSource(address);
        QTRY_VERIFY_WITH_TIMEOUT(!image.isLoading(), 10000);
        QVERIFY(Vantel::Tests::settlePictures(&image));
        first = image.grab().toImage();
    }
    // The page again: its element knows the picture's size at once and draws
    // it from the cache on its first paint, with no decode.
    FailsafeImage again(&window);
    // Size and quality must match the first element's, since another shown size would need another
    // decode.
    again.setGeometry(0, 0, 200, 150);
    again.setSmooth(true);
    again.setSmoothingQuality(QStringLiteral("high"));
    again.show();
    again.setSource(address);
    QCoreApplication::processEvents(); // the load ends on the next turn
    QVERIFY(!again.isLoading());
    QCOMPARE(again.pictureSize(), QSize(800, 600));
    const QImage shot = again.grab().toImage();
    // Checked after the grab, because it is painting that could have asked for a decode.
    QCOMPARE(PictureDecoder::instance().pendingCount(), 0);
    QCOMPARE(shot, first);
}

void PicturesTest::brokenFilesFail_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("truncated") << QStringLiteral("truncated");
    QTest::newRow("no picture") << QStringLiteral("text");
    QTest::newRow("missing") << QStringLiteral("missing");
}

void PicturesTest::brokenFilesFail()
{
    QFETCH(QString, kind);
    const QString path = _Dir->filePath(QStringLiteral("broken.png"));
    // A missing file is neither written nor given an expected warning; the other two kinds must
    // each log one.
    if (kind != QLatin1String("missing")) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        quarters(300, 300).save(&buffer, "PNG");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The first third of the PNG keeps its header intact, so the size can be read and the
        // failure only comes in the pixel data.
        file.write(kind == QLatin1String("text") ? QByteArray("no picture at all") : bytes.left(bytes.size() / 3));
        file.close();
        // Registered before the source is set, since the warning comes while the file is being
        // loaded.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("broken\\.png is not shown")));
    }
    QWidget window;
    window.resize(100, 100);
    auto* image = new FailsafeImage(&window);
    image->setGeometry(0, 0, 100, 100);
    window.show();
    QSignalSpy errors(image, &BitmapImage::ioError);
    image->setSource(QUrl::fromLocalFile(path).toString());
    QTRY_VERIFY_WITH_TIMEOUT(errors.size() == 4 && !image->isLoading(), 10000);
    QVERIFY(!image->hasPicture());
    // No part of a truncated picture is kept: the upper rows that did decode are not shown either.
    QVERIFY(image->shownPicture().isNull());
}

// --- the zoom view ----------------------------------------------------------

namespace {

// A window with a margin of 20 pixels around the parent, which holds the zoom view and its child.
// Parent and view belong to the window through Qt's ownership and die with it, so the raw pointers
// are valid just as long as the stage.
struct ZoomStage
{
    QWidget window;
    Surround* parent;
    ZoomView* view;
    Block* child;
    ZoomStage(QSize parentSize, QSize childSize, bool useMaxWidth = false)
    {
        window.resize(parentSize + QSize(40, 40));
        parent = new Surround;
        parent->setParent(&window);
        parent->setGeometry(QRect(QPoint(20, 20), parentSize));
        view = new ZoomView(parent);
        // Set before the child, so that the first fit already follows the chosen mode.
        view->setUseMaxWidth(useMaxWidth);
        child = new Block(childSize);
        view->setChild(child);
        window.show();
    }
    // A point of the parent's coordinates in the window.
    QPoint inWindow(QPointF p) const { return (p + QPointF(20, 20)).toPoint(); }
};

} // namespace

void PicturesTest::fit_data()
{
    QTest::addColumn<QSize>("child");
    QTest::addColumn<QSize>("parent");
    QTest::addColumn<bool>("useMaxWidth");
    QTest::addColumn<double>("scale"); // NaN: no fit
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    // The smaller of 400 / 800 and 300 / 450 is 0.5. The child is then 225 high, and half of the
    // 75 left over is 37.5, cut to 37.
    QTest::newRow("800x450 in 400x300") << QSize(800, 450) << QSize(400, 300) << false << 0.5 << 0.0 << 37.0;
    // 333 / 1000 is kept to two decimals, 0.33, so the child is 330 wide. That leaves (333 - 330)
    // / 2 = 1.5, cut to 1, and (500 - 330) / 2 = 85.
    QTest::newRow("1000x1000 in 333x500") << QSize(1000, 1000) << QSize(333, 500) << false << 0.33 << 1.0 << 85.0;
    // Only the width counts: 800 / 400 = 2. The child is then 1800 high, more than the parent's
    // 600, and starts at the top.
    QTest::newRow("max width 400x900 in 800x600") << QSize(400, 900) << QSize(800, 600) << true << 2.0 << 0.0 << 0.0;
    QTest::newRow("zero in zero") << QSize(0, 0) << QSize(0, 0) << false << qQNaN() << 0.0 << 0.0;
    // 10 / 10000 would be 0.001 and is raised to 0.01. At 100 x 100 the child is larger than the
    // parent, so it is put at 0 and not at a negative offset.
    QTest::newRow("tiny parent: the floor") << QSize(10000, 10000) << QSize(10, 10) << false << 0.01 << 0.0 << 0.0;
}

void PicturesTest::fit()
{
    QFETCH(QSize, child);
    QFETCH(QSize, parent);
    QFETCH(bool, useMaxWidth);
    QFETCH(double, scale);
    QFETCH(double, x);
    QFETCH(double, y);
    ZoomStage stage(parent, child, useMaxWidth);
    // Without a size there is no default scale at all, and the view stays at 1, so the remaining
    // columns have no meaning for this row.
    if (std::isnan(scale)) {
        QVERIFY(!stage.view->defaultScale());
        QCOMPARE(stage.view->viewScaleX(), 1.0);
        return;
    }
    QCOMPARE(*stage.view->defaultScale(), scale);
    QCOMPARE(stage.view->viewScaleX(), scale);
    QCOMPARE(stage.view->viewScaleY(), scale);
    QCOMPARE(stage.view->defaultX(), x);
    QCOMPARE(stage.view->defaultY(), y);
    QCOMPARE(stage.view->viewX(), x);
    QCOMPARE(stage.view->viewY(), y);
    // The view lays itself out at that scale; the child fills it.
    QCOMPARE(stage.view->geometry(), QRect(int(x), int(y), int(std::lround(child.width() * scale)),
                                           int(std::lround(child.height() * scale))));
    QCOMPARE(stage.child->geometry(), QRect(QPoint(0, 0), stage.view->size()));
    QVERIFY(!stage.view->isZoomed());
}

void PicturesTest::fitFollowsParentAndChild()
{
    ZoomStage stage(QSize(400, 300), QSize(800, 450));
    // From the fit of 0.5 to 1.0. The resize below must discard this zoom, as a new parent size
    // starts from a new fit.
    stage.view->zoomBy(2, QPointF(0, 0));
    QVERIFY(stage.view->isZoomed());
    stage.parent->resize(200, 300); // turned
    // 200 / 800 = 0.25 is smaller than 300 / 450, so the width decides.
    QCOMPARE(*stage.view->defaultScale(), 0.25);
    QVERIFY(!stage.view->isZoomed());
    // The child's picture arrives in another size: fitted again.
    stage.child->setNatural(QSize(100, 100));
    // 200 / 100 = 2 against 300 / 100 = 3. Waited for, because the child's new size reaches the
    // view by a posted request.
    QTRY_COMPARE(*stage.view->defaultScale(), 2.0);
}

void PicturesTest::wheelZoomsAboutThePointer()
{
    ZoomStage stage(QSize(400, 300), QSize(800, 450));
    QVERIFY(QTest::qWaitForWindowExposed(&stage.window));
    const QPointF pointer(150, 100); // parent coordinates
    // The child's point under the pointer, in child units.
    auto childPoint = [&] {
        // The inverse of how the view places its child. At the fit the pointer is over ((150 - 0)
        // / 0.5, (100 - 37) / 0.5) = (300, 126), and zooming must leave that point where it is.
        return QPointF((pointer.x() - stage.view->viewX()) / stage.view->viewScaleX(),
                       (pointer.y() - stage.view->viewY()) / stage.view->viewScaleY());
    };
    const QPointF before = childPoint();
    // Each notch upwards multiplies by 1.2, so the scale goes from 0.5 to 0.6 and then 0.72. To
    // keep the point under the pointer, x becomes 150 - 300 * 0.72 = -66.
    sendWheel(stage.view, stage.inWindow(pointer), 120);
    sendWheel(stage.view, stage.inWindow(pointer), 120);
    QCOMPARE(stage.view->viewScaleX(), 0.5 * 1.44);
    QVERIFY(stage.view->isZoomed());
    QVERIFY(std::abs(childPoint().x() - before.x()) < 1e-9 && std::abs(childPoint().y() - before.y()) < 1e-9);
    // A wheel of no delta does nothing; down zooms by 0.8.
    sendWheel(stage.view, stage.inWindow(pointer), 0);
    QCOMPARE(stage.view->viewScaleX(), 0.72);
    sendWheel(stage.view, stage.inWindow(pointer), -120);
    QCOMPARE(stage.view->viewScaleX(), 0.72 * 0.8);
}

void PicturesTest::pinchFactor_data()
{
    QTest::addColumn<double>("scaleX");
    QTest::addColumn<double>("scaleY");
    QTest::addColumn<double>("factor");
    // The axis further from 1 wins: 0.1 against 0.05.
    QTest::newRow("horizontal differs more") << 1.1 << 0.95 << 1.1;
    // Both are 0.5 away from 1. These values are exact in binary, so it is a true tie and not one
    // broken by rounding.
    QTest::newRow("a tie: the vertical") << 0.5 << 1.5 << 1.5;
    QTest::newRow("vertical differs more") << 1.05 << 0.7 << 0.7;
}

void PicturesTest::pinchFactor()
{
    QFETCH(double, scaleX);
    QFETCH(double, scaleY);
    QFETCH(double, factor);
    QCOMPARE(ZoomView::pinchFactor(scaleX, scaleY), factor);
}

void PicturesTest::springBackOfTheScale()
{
    ZoomStage stage(QSize(400, 300), QSize(800, 450));
    stage.view->zoomBy(0.84, QPointF(0, 0)); // 0.42, below the fit of 0.5
    QCOMPARE(stage.view->viewScaleX(), 0.42);
    _Clocks->frames.step();
    // The scale springs by 0.05 per frame. The remaining 0.03 is less than one step, so the next
    // frame lands on the fit exactly.
    QVERIFY(std::abs(stage.view->viewScaleX() - 0.47) < 1e-12);
    _Clocks->frames.step();
    QCOMPARE(stage.view->viewScaleX(), 0.5); // less than 0.05 remained
    QCOMPARE(stage.view->viewScaleY(), 0.5);
    // Pressed, nothing springs.
    stage.view->zoomBy(0.5, QPointF(0, 0));
    // At a scale of 0.25 the view is about 200 x 112 units, its top no lower than 18, so this
    // point still lies on it. A press beside the view would not hold the spring.
    QTest::mousePress(stage.window.windowHandle(), Qt::LeftButton, {}, stage.inWindow(QPointF(10, 40)));
    QVERIFY(stage.view->isPressed());
    _Clocks->frames.step(5);
    QCOMPARE(stage.view->viewScaleX(), 0.25);
    QTest::mouseRelease(stage.window.windowHandle(), Qt::LeftButton, {}, stage.inWindow(QPointF(10, 40)));
    // From 0.25 to 0.5 takes five frames of 0.05; the further frames show that it stays there.
    _Clocks->frames.step(10);
    QCOMPARE(stage.view->viewScaleX(), 0.5);
}

void PicturesTest::springBackOfThePosition()
{
    // The step: 5 plus a third of the distance, never past the target.
    QList<double> steps;
    double x = 100;
    // The exact comparison works because the last step lands on the target itself. The limit of 10
    // turns a spring that never arrives into a failure instead of a hang.
    while (x != 10 && steps.size() < 10) {
        x = ZoomView::springToward(x, 10);
        steps.append(x);
    }
    // From 100 the first step is 5 + 90 / 3 = 35, which gives 65. At 15.74 the step would be about
    // 6.9 for a distance of 5.74, so the fifth stops at 10.
    QCOMPARE(steps.size(), 5);
    QCOMPARE(steps[0], 65.0);
    QVERIFY(std::abs(steps[1] - 41.6667) < 1e-3);
    QVERIFY(std::abs(steps[2] - 26.1111) < 1e-3);
    QVERIFY(std::abs(steps[3] - 15.7407) < 1e-3);
    QCOMPARE(steps[4], 10.0);
    // Zoomed out and moved: both come back to the fit, frame by frame, held
    // inside the parent.
    ZoomStage stage(QSize(400, 300), QSize(380, 300));
    // The height allows a scale of 1 and the width slightly more, so the fit is 1 with (400 - 380)
    // / 2 = 10 at each side.
    QCOMPARE(stage.view->defaultX(), 10.0);
    stage.view->zoomBy(0.5, QPointF(400, 300)); // 0.5 about the far corner: x 205, y 150
    QCOMPARE(stage.view->viewX(), 205.0);
    QList<double> xs;
    // Position and scale spring together and may arrive in different frames, so the loop runs
    // until both have. 30 frames are the limit.
    for (int i = 0; i < 30 && (stage.view->viewX() != 10 || stage.view->viewScaleX() != 1); ++i) {
        _Clocks->frames.step();
        xs.append(stage.view->viewX());
        const double shown = 380 * stage.view->viewScaleX();
        // The permitted range shrinks as the view grows back: at half scale it is 190 wide and x
        // may be up to 210, at full scale only up to 20.
        QVERIFY(stage.view->viewX() >= 0 && stage.view->viewX() <= std::max(0.0, 400 - shown));
    }
    QCOMPARE(stage.view->viewScaleX(), 1.0);
    QCOMPARE(stage.view->viewX(), 10.0);
    QCOMPARE(stage.view->viewY(), 0.0);
    // More than three frames show a movement; a jump to the fit would satisfy all the checks
    // before this one.
    QVERIFY(xs.size() > 3);
}

void PicturesTest::dragAtTheFitHoldsBackTheClick()
{
    ZoomStage stage(QSize(400, 300), QSize(800, 450));
    QVERIFY(QTest::qWaitForWindowExposed(&stage.window));
    // Events go in at the window, so Qt picks the widget under the pointer and passes on what is
    // ignored, which the count of releases depends on.
    QWindow* window = stage.window.windowHandle();
    const QPoint from = stage.inWindow(QPointF(200, 100));
    QTest::mousePress(window, Qt::LeftButton, {}, from);
    QTest::mouseMove(window, from + QPoint(60, 30));
    QTest::mouseMove(window, from + QPoint(120, 50));
    QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(120, 50));
    // At the fit nothing moves, and the end of the drag is no click.
    QCOMPARE(stage.view->viewX(), 0.0);
    QCOMPARE(stage.view->viewY(), 37.0);
    QVERIFY(stage.view->holdsBackClick());
    QCOMPARE(stage.parent->releases, 0);
    // A tap passes on.
    QTest::mouseClick(window, Qt::LeftButton, {}, from);
    QVERIFY(!stage.view->holdsBackClick());
    QCOMPARE(stage.parent->releases, 1);
}

void PicturesTest::zoomedDragLeavesNoGap()
{
    ZoomStage stage(QSize(400, 300), QSize(800, 450));
    QVERIFY(QTest::qWaitForWindowExposed(&stage.window));
    stage.view->zoomBy(4, QPointF(0, 0)); // 2.0: 1600 x 900 over 400 x 300, at x 0, y 148
    QCOMPARE(stage.view->viewX(), 0.0);
    QWindow* window = stage.window.windowHandle();
    // One drag with a stop half way, so the view gets two moves between press and release.
    auto stroke = [&](QPoint from, QPoint to) {
        QTest::mousePress(window, Qt::LeftButton, {}, from);
        QTest::mouseMove(window, (from + to) / 2);
        QTest::mouseMove(window, to);
        QTest::mouseRelease(window, Qt::LeftButton, {}, to);
    };
    // Moves by 200 and 60. The view is larger than the parent both ways, so x may run from -1200
    // to 0 and y from -600 to 0; the y of 148 left by the zoom is brought into that range as well.
    stroke(stage.inWindow(QPointF(100, 200)), stage.inWindow(QPointF(300, 260)));
    QCOMPARE(stage.view->viewX(), 0.0); // no gap at the left
    QCOMPARE(stage.view->viewY(), 0.0); // nor at the top
    // Each stroke moves by -390 and -290, so four add up to -1560 and -1160, past both limits. One
    // stroke cannot go far enough, since it has to start and end inside the parent.
    for (int i = 0; i < 4; ++i)
        stroke(stage.inWindow(QPointF(390, 290)), stage.inWindow(QPointF(0, 0)));
    QCOMPARE(stage.view->viewX(), 400.0 - 1600.0); // none at the right
    QCOMPARE(stage.view->viewY(), 300.0 - 900.0); // nor at the bottom
    // Zoomed in, it stays where it was left.
    _Clocks->frames.step(20);
    QCOMPARE(stage.view->viewX(), -1200.0);
}

void PicturesTest::maxWidthMovesVertically()
{
    ZoomStage stage(QSize(800, 600), QSize(400, 900), true);
    QVERIFY(QTest::qWaitForWindowExposed(&stage.window));
    QWindow* window = stage.window.windowHandle();
    // Fitted at scale 2 the child is 1800 high, so y may run from 600 - 1800 = -1200 to 0.
    const QPoint from = stage.inWindow(QPointF(400, 500));
    QTest::mousePress(window, Qt::LeftButton, {}, from);
    QTest::mouseMove(window, from + QPoint(50, 80));
    QCOMPARE(stage.view->viewX(), 0.0); // at the fit: not sideways
    QCOMPARE(stage.view->viewY(), 0.0); // and not below the top
    QTest::mouseMove(window, from - QPoint(0, 400));
    // The drag counts from the last pointer position and not from the press: from 80 below the
    // start to 400 above it is 480. The part held back at the top is not made up for.
    QCOMPARE(stage.view->viewY(), -480.0);
    // Far outside the window; the pressed view still gets the move, and the limit has to hold
    // however large it is.
    QTest::mouseMove(window, QPoint(from.x(), -5000));
    QCOMPARE(stage.view->viewY(), -1200.0);
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(from.x(), -5000));
    _Clocks->frames.step(10);
    QCOMPARE(stage.view->viewY(), -1200.0); // no vertical spring with useMaxWidth
}

void PicturesTest::scaleNeverReachesZero()
{
    ZoomStage stage(QSize(400, 300), QSize(800, 450));
    // 0.5 * 1e-9 would be almost nothing and is raised to MIN_SCALE. A scale of 0 could not be
    // zoomed up again by any factor.
    stage.view->zoomBy(1e-9, QPointF(10, 10));
    QVERIFY(stage.view->viewScaleX() >= ZoomView::MIN_SCALE);
    // Factors of zero, below zero or not a number must leave scale and position as they are.
    stage.view->zoomBy(0, QPointF(10, 10));
    stage.view->zoomBy(-2, QPointF(10, 10));
    stage.view->zoomBy(qQNaN(), QPointF(10, 10));
    QCOMPARE(stage.view->viewScaleX(), ZoomView::MIN_SCALE);
    // Only NaN differs from itself, so this shows that the bad factors did not reach the position.
    QVERIFY(stage.view->viewX() == stage.view->viewX());
}

void PicturesTest::twoFingersPinch()
{
    ZoomStage stage(QSize(400, 300), QSize(800, 450));
    QVERIFY(QTest::qWaitForWindowExposed(&stage.window));
    // Static, so that the device is made once and stays registered as long as the process runs.
    static QPointingDevice* screen = QTest::createTouchDevice();
    QWidget* target = &stage.window;
    const QPoint centre = stage.inWindow(QPointF(200, 150));
    // Both points travel in one touch event, sent at the end of the statement. The fingers lie on
    // a horizontal line, so only their horizontal distance changes, from 100 to 150 pixels.
    QTest::touchEvent(target, screen).press(0, centre - QPoint(50, 0)).press(1, centre + QPoint(50, 0));
    QVERIFY(stage.view->isPressed());
    QTest::touchEvent(target, screen).move(0, centre - QPoint(75, 0)).move(1, centre + QPoint(75, 0));
    QVERIFY(std::abs(stage.view->viewScaleX() - 0.75) < 1e-9); // 0.5 × 1.5
    QVERIFY(stage.view->holdsBackClick());
    _Clocks->frames.step(3);
    QVERIFY(std::abs(stage.view->viewScaleX() - 0.75) < 1e-9); // pressed: no spring
    // Released where they last were, so the lift adds no further pinch.
    QTest::touchEvent(target, screen).release(0, centre - QPoint(75, 0)).release(1, centre + QPoint(75, 0));
    QVERIFY(!stage.view->isPressed());
    QVERIFY(stage.view->isZoomed());
}

void PicturesTest::nativeZoomGesture()
{
    ZoomStage stage(QSize(400, 300), QSize(800, 450));
    static QPointingDevice* pad = QTest::createTouchDevice(QInputDevice::DeviceType::TouchPad);
    const QPointF local(100, 50);
    const QPointF global = stage.view->mapToGlobal(local);
    // Sends the gesture to the view directly, with the positions worked out before the first zoom,
    // so all three events share one place.
    auto send = [&](Qt::NativeGestureType type, double value) {
        QNativeGestureEvent event(type, pad, 2, local, stage.view->mapTo(&stage.window, local), global, value,
                                  QPointF());
        QApplication::sendEvent(stage.view, &event);
    };
    send(Qt::BeginNativeGesture, 0);
    QVERIFY(stage.view->isPressed());
    // The value is an increment: 1.0 means a factor of 1 + 1.0 = 2, which takes the fit of 0.5 to
    // 1.0.
    send(Qt::ZoomNativeGesture, 1.0);
    QCOMPARE(stage.view->viewScaleX(), 1.0);
    send(Qt::EndNativeGesture, 0);
    QVERIFY(!stage.view->isPressed());
}

void PicturesTest::zoomChangedOnlyWhenListened()
{
    ZoomStage stage(QSize(400, 300), QSize(800, 450));
    // The spy is the listener here, and has to be connected before the first zoom.
    QSignalSpy changes(stage.view, &ZoomView::zoomChanged);
    stage.view->zoomIn();
    stage.view->zoomOut();
    stage.view->zoomReset();
    // One signal per call, the reset included.
    QCOMPARE(changes.size(), 3);
    QCOMPARE(changes.first().at(0).value<ZoomEvent>().type(), QStringLiteral("zoomChanged"));
}

void PicturesTest::applicationScaleTurnsPixelsIntoUnits()
{
    // Declared before the stage, so the factor holds from the view's first layout on and outlives
    // the view.
    ScaledApp app(2);
    ZoomStage stage(QSize(400, 300), QSize(800, 450)); // 200 x 150 units
    // The parent's 400 pixels are 200 units, and 200 / 800 = 0.25.
    QCOMPARE(*stage.view->defaultScale(), 0.25);
    QCOMPARE(stage.view->defaultY(), 18.0); // floor((150 - 112.5) / 2)
    // Back in pixels everything is doubled: y is 18 * 2 = 36, the width 800 * 0.25 * 2 = 400 and
    // the height 450 * 0.25 * 2 = 225.
    QCOMPARE(stage.view->geometry(), QRect(0, 36, 400, 225));
    QVERIFY(QTest::qWaitForWindowExposed(&stage.window));
    // The centre of the parent in units. x becomes 100 - 100 * 4 = -300, half way between its
    // limits of -600 and 0, so the drag below is not cut short.
    stage.view->zoomBy(4, QPointF(100, 75));
    QWindow* window = stage.window.windowHandle();
    // inWindow takes pixels, so the same centre is (200, 150) here.
    const QPoint from = stage.inWindow(QPointF(200, 150));
    const double x = stage.view->viewX();
    QTest::mousePress(window, Qt::LeftButton, {}, from);
    QTest::mouseMove(window, from + QPoint(20, 0));
    QCOMPARE(stage.view->viewX(), x + 10); // 20 pixels are 10 units
    QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(20, 0));
}

// The test class is declared in a source file, so the moc output for its Q_OBJECT has to be
// included after it, as the next line does.
QTEST_MAIN(PicturesTest)
#include "tst_Pictures.moc"

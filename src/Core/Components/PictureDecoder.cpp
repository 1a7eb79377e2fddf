/*
 * Decodes pictures on a small thread pool and hands the results back on the thread of the decoder
 * object. decode() joins requests of equal signature into one pending entry, a worker runs read(),
 * and a queued call brings the result to finished(), which fills PictureCache and answers the
 * waiters. The pending table is touched only on the decoder's own thread, so it has no lock; what
 * the worker shares with it is the atomic started flag.
 */
#include "PictureDecoder.h"

#include "Core/EventGuard.h"
#include "Core/Logging/Categories.h"
#include "PictureCache.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QImageReader>
#include <QMutex>
#include <QThread>
#include <exception>

namespace Vantel::Core::Components {

namespace {

// Drawing is fastest from these two formats; the conversion is made on the worker.
QImage drawable(QImage picture)
{
    if (picture.isNull())
        return picture;
    const QImage::Format format =
        picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    if (picture.format() != format)
        picture.convertTo(format);
    return picture;
}

bool turnsSideways(QImageIOHandler::Transformations transformation)
{
    // The rotations by 90 and 270 degrees, mirrored or not, contain this flag; they are the ones
    // that swap width and height.
    return transformation.testFlag(QImageIOHandler::TransformationRotate90);
}

} // namespace

PictureDecoder& PictureDecoder::instance()
{
    static PictureDecoder decoder;
    return decoder;
}

PictureDecoder::PictureDecoder()
{
    // Two workers: the decodes of a page run side by side, the GUI thread
    // keeps a core of its own, and no more than two pictures lie decoded at
    // their full size at once.
    _Pool.setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 1, 2));
    _Pool.setObjectName(QStringLiteral("PictureDecoder"));
}

PictureDecoder::~PictureDecoder()
{
    // Decodes still queued are dropped and running ones are waited for, because their runnables
    // use this object.
    _Pool.clear();
    _Pool.waitForDone();
}

void PictureDecoder::applyAllocationLimit()
{
    QImageReader::setAllocationLimit(ALLOCATION_LIMIT_MB);
}

QByteArray PictureDecoder::formatOf(const QByteArray& head)
{
    if (head.startsWith("\x89PNG\r\n\x1a\n"))
        return QByteArrayLiteral("png");
    if (head.startsWith("\xff\xd8\xff"))
        return QByteArrayLiteral("jpeg");
    if (head.startsWith("GIF87a") || head.startsWith("GIF89a"))
        return QByteArrayLiteral("gif");
    if (head.startsWith("BM") && head.size() >= 14)
        return QByteArrayLiteral("bmp");
    if (head.size() >= 12 && head.startsWith("RIFF") && head.mid(8, 4) == "WEBP")
        return QByteArrayLiteral("webp");
    return {};
}

QByteArray PictureDecoder::formatOfFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return formatOf(file.read(16));
}

QSize PictureDecoder::shownSize(const QSize& natural, const QSize& box, Qt::AspectRatioMode mode)
{
    if (natural.isEmpty())
        return natural;
    if (box.width() <= 0 && box.height() <= 0)
        return natural;
    // A side of 0 or less is derived from the other: 400 x 300 in a box of 200 x 0 gives 200 x
    // 150. The lower bound of 1 keeps very flat pictures visible, as 1000 x 2 at width 100 would
    // round to height 0.
    if (box.height() <= 0)
        return QSize(box.width(), std::max(1, int(std::lround(double(box.width()) * natural.height() / natural.width()))));
    if (box.width() <= 0)
        return QSize(std::max(1, int(std::lround(double(box.height()) * natural.width() / natural.height()))), box.height());
    if (mode == Qt::IgnoreAspectRatio)
        return box;
    return natural.scaled(box, mode);
}

QSize PictureDecoder::decodeSize(const QSize& natural, const QSize& shown)
{
    // Enlarging is left to the drawing: a picture of 100 x 80 shown at 200 x 160 is decoded at 100
    // x 80.
    if (shown.isEmpty() || shown.width() > natural.width() || shown.height() > natural.height())
        return natural;
    return shown;
}

PictureDecoder::Result PictureDecoder::read(const Request& request)
{
    Result result;
    QBuffer buffer;
    QImageReader reader;
    QByteArray format;
    if (!request.file.isEmpty()) {
        reader.setFileName(request.file);
        format = formatOfFile(request.file);
    } else {
        buffer.setData(request.data);
        buffer.open(QIODevice::ReadOnly);
        reader.setDevice(&buffer);
        format = formatOf(request.data.left(16));
    }
    if (!format.isEmpty()) {
        // Without detection Qt asks only that format's handler; with it, it
        // first lets every plugin look at the bytes, loading them all.
        reader.setFormat(format);
        reader.setAutoDetectImageFormat(false);
    }
    reader.setAutoTransform(true);
    // canRead() picks the image plugin and makes its handler; Qt's plugin
    // loader is not safe when two threads load plugins at once (it freed the
    // same memory twice), so only that step is taken one thread at a time.
    bool readable = false;
    {
        static QMutex handlerMaking;
        const QMutexLocker lock(&handlerMaking);
        readable = reader.canRead();
    }
    if (!readable) {
        result.error = reader.errorString();
        // Only data whose first bytes name a known format counts as damaged; a missing file or
        // some other content is just an error.
        result.damaged = !format.isEmpty();
        return result;
    }
    QSize stored = reader.size();
    // Checked before the pixels are decoded, and in 64 bits, since 50000 x 50000 would overflow an
    // int. A reader that cannot tell its size in advance passes this check.
    if (stored.isValid() && qint64(stored.width()) * stored.height() > MAX_PIXELS) {
        result.error = QStringLiteral("the picture claims %1 x %2 pixels, more than %3 million")
                           .arg(stored.width())
                           .arg(stored.height())
                           .arg(MAX_PIXELS / 1000000);
        return result;
    }
    // The reader reports the size as stored, before the automatic turn. A photo stored as 4000 x
    // 3000 with a quarter turn has the natural size 3000 x 4000, and a wanted size must be turned
    // back before it goes to setScaledSize().
    const bool sideways = turnsSideways(reader.transformation());
    QSize natural = sideways ? stored.transposed() : stored;
    QSize wanted;
    // A transform gets the picture at full size, whatever box the request carries.
    if (request.scaled && !request.transform && natural.isValid()) {
        wanted = decodeSize(natural, shownSize(natural, request.box, request.mode));
        if (wanted == natural || wanted.isEmpty())
            wanted = QSize();
    }
    // JPEG shrinks while it decodes; the others are decoded whole and scaled
    // here, exactly as a copy scaled smoothly on the GUI thread was.
    const bool shrinksWhileDecoding = reader.format() == "jpeg" || reader.format() == "jpg";
    if (wanted.isValid() && shrinksWhileDecoding)
        reader.setScaledSize(sideways ? wanted.transposed() : wanted);
    QImage picture = reader.read();
    if (picture.isNull()) {
        result.error = reader.errorString();
        result.damaged = !format.isEmpty();
        return result;
    }
    // Also catches a reader that did not deliver exactly the size asked for.
    if (wanted.isValid() && picture.size() != wanted)
        picture = picture.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Without a size in advance nothing was scaled, so the decoded picture has its natural size.
    if (!natural.isValid() || natural.isEmpty())
        natural = picture.size();
    result.natural = natural;
    // The pixels have been decoded by now, so a size is reported only for a picture that can be
    // read.
    if (request.sizeOnly)
        return result;
    if (request.transform) {
        // An exception must not leave the worker thread, where it would end the process, so it
        // becomes an error text.
        try {
            picture = request.transform(picture);
        } catch (const std::exception& e) {
            result.error = QString::fromUtf8(e.what());
            return result;
        }
        if (picture.isNull()) {
            result.error = QStringLiteral("the picture could not be made");
            return result;
        }
    }
    result.picture = drawable(std::move(picture));
    return result;
}

// Requests with equal signatures share one decode, so the text must hold whatever changes the
// result. It is not the cache key: for a 400 x 300 picture the boxes 200 x 0 and 200 x 150 are
// decoded separately, yet both results are stored under the size 200x150.
QString PictureDecoder::signature(const Request& request)
{
    if (request.transform)
        return QStringLiteral("T:") + request.transformKey;
    if (request.sizeOnly)
        return QStringLiteral("H:") + request.identity;
    if (!request.scaled)
        return QStringLiteral("N:") + request.identity;
    return QStringLiteral("S:%1|%2x%3|%4")
        .arg(request.identity)
        .arg(request.box.width())
        .arg(request.box.height())
        .arg(int(request.mode));
}

void PictureDecoder::decode(Request request, QObject* context, Done done)
{
    const QString key = signature(request);
    // Whether a context was given is kept apart from the pointer, because a null QPointer alone
    // could mean either none given or one destroyed since.
    Waiter waiter{ QPointer<QObject>(context), context != nullptr, std::move(done), {} };
    if (context) {
        waiter.watch = connect(context, &QObject::destroyed, this,
                               [this, key](QObject* gone) { contextGone(key, gone); });
    }
    auto found = _Pending.find(key);
    // A later request adds only its waiter; the file, data and quiet setting of the first one stay
    // in force.
    if (found != _Pending.end()) {
        found->waiters.append(std::move(waiter));
        return;
    }
    Pending pending;
    pending.waiters.append(std::move(waiter));
    pending.started = std::make_shared<std::atomic_bool>(false);
    auto started = pending.started;
    pending.runnable = QRunnable::create([this, key, request, started] {
        started->store(true);
        const Result result = read(request);
        // Queued, so that finished() runs on the thread of this object and not on the worker.
        QMetaObject::invokeMethod(
            this, [this, key, request, result] { finished(key, request, result); }, Qt::QueuedConnection);
    });
    // Read before the move, which leaves pending without dependable contents.
    QRunnable* runnable = pending.runnable;
    _Pending.insert(key, std::move(pending));
    _Pool.start(runnable);
}

void PictureDecoder::contextGone(const QString& key, QObject* context)
{
    auto found = _Pending.find(key);
    if (found == _Pending.end())
        return;
    // QPointers may already be null when destroyed() is emitted, so a null context counts as gone
    // too.
    found->waiters.removeIf([context](const Waiter& w) { return w.hasContext && (!w.context || w.context == context); });
    // The pool deletes a runnable after running it, so its pointer is used only while the flag
    // says it has not begun. A decode under way finishes and still fills the cache.
    if (!found->waiters.isEmpty() || found->started->load())
        return;
    // Nobody waits and the decode has not begun: it is not made at all.
    if (_Pool.tryTake(found->runnable)) {
        // tryTake() hands the runnable back to the caller, so it is deleted here. If a worker was
        // quicker, the entry stays for finished() to remove.
        delete found->runnable;
        _Pending.erase(found);
    }
}

void PictureDecoder::finished(const QString& key, const Request& request, const Result& result)
{
    // The entry is taken out before the answers, so a callback may ask for the same picture again
    // and starts a new decode.
    const QList<Waiter> waiters = _Pending.take(key).waiters;
    PictureCache& cache = PictureCache::instance();
    if (result.error.isEmpty()) {
        if (!request.identity.isEmpty() && result.natural.isValid())
            cache.setNaturalSize(request.identity, result.natural);
        if (!result.picture.isNull()) {
            if (request.transform)
                cache.insert(request.transformKey, result.picture);
            else
                cache.insert(PictureCache::sizedKey(request.identity, result.picture.size()), result.picture);
        }
    } else {
        if (result.damaged && !request.file.isEmpty())
            Q_EMIT damagedFile(request.file);
        const QString what = request.transform ? request.transformKey : request.identity;
        // A failing picture is logged once, not on each visit; the set is emptied when it grows
        // past 4096 names.
        if (!request.quiet && !_Reported.contains(what)) {
            if (_Reported.size() > 4096)
                _Reported.clear();
            _Reported.insert(what);
            const QString name = request.file.isEmpty() ? QStringLiteral("downloaded picture") : request.file;
            qCWarning(lcImages).noquote() << QStringLiteral("PictureDecoder: %1 is not shown: %2").arg(name, result.error);
        }
    }
    for (const Waiter& waiter : waiters) {
        if (waiter.watch)
            disconnect(waiter.watch);
        if (waiter.hasContext && !waiter.context)
            continue;
        if (waiter.done)
            EventGuard::run("PictureDecoder answer", [&] { waiter.done(result); });
    }
}

bool PictureDecoder::waitForIdle(int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!_Pending.isEmpty()) {
        if (deadline.hasExpired())
            return false;
        _Pool.waitForDone(20);
        // Results arrive as queued calls to this object, so waiting for the pool alone would never
        // empty _Pending. Only those calls are delivered, not the events of other objects.
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    }
    return true;
}

} // namespace Vantel::Core::Components

/*
 * Shows one picture in a widget, given as an address or as a bitmap in memory. A bitmap is shown
 * at once; a file or web address reports complete, ioError or securityError on a later turn of the
 * event loop, unless another source replaces it first. Loaded pictures are marked by a non-empty
 * _Identity, and paintEvent draws them from decodes that PictureDecoder makes or PictureCache
 * holds. Each change of source raises _LoadId, which timers and decode callbacks compare with the
 * number they captured before they act.
 */
#include "BitmapImage.h"

#include "Core/EventGuard.h"
#include "PictureCache.h"
#include "PictureDecoder.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QTimer>
#include <QUrl>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace Vantel::Core::Components {

namespace {

const QString kDefaultQuality = QStringLiteral("default");
const QString kHighQuality = QStringLiteral("high");

// One manager for every picture element of the application.
QNetworkAccessManager* networkAccess()
{
    // The manager is a child of the application object and dies with it. The QPointer then turns
    // null, so a later application object gets a new manager instead of a dangling pointer.
    static QPointer<QNetworkAccessManager> shared;
    if (!shared)
        shared = new QNetworkAccessManager(QCoreApplication::instance());
    return shared;
}

bool isLocalScheme(const QString& scheme)
{
    return scheme == QLatin1String("file");
}

// Compares exactly, so callers pass the scheme in lower case.
bool isWebScheme(const QString& scheme)
{
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

int defaultPort(const QString& scheme)
{
    return scheme == QLatin1String("https") ? 443 : 80;
}

bool sameOrigin(const QUrl& asked, const QUrl& answered)
{
    const QString scheme = asked.scheme().toLower();
    return scheme == answered.scheme().toLower() && asked.host().toLower() == answered.host().toLower()
        && asked.port(defaultPort(scheme)) == answered.port(defaultPort(scheme));
}

} // namespace

BitmapImage::BitmapImage(QWidget* parent)
    : QWidget(parent)
{
}

BitmapImage::~BitmapImage()
{
    // The reply is disconnected before abort, because abort emits finished at once and would call
    // back into an element that is being destroyed.
    if (QNetworkReply* reply = _Reply.data()) {
        _Reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        delete reply;
    }
}

void BitmapImage::setSource(const QVariant& value)
{
    if (value.typeId() == _Source.typeId() && value == _Source)
        return;
    // Must come before the new value is handled: it raises _LoadId, and the load started below
    // captures the new number.
    cancelLoad();
    _Source = value;
    switch (value.typeId()) {
    case QMetaType::QString: {
        const QString address = value.toString();
        if (address.isEmpty()) {
            _Trusted = false;
            clearPicture();
        } else {
            startLoad(address);
        }
        break;
    }
    // Bitmaps in memory need no load, so this branch and the next emit sourceChanged but not
    // complete.
    case QMetaType::QImage:
        showBitmap(value.value<QImage>());
        break;
    case QMetaType::QPixmap:
        showBitmap(value.value<QPixmap>().toImage());
        break;
    default:
        _Trusted = false;
        clearPicture();
        break;
    }
    emit sourceChanged();
}

void BitmapImage::setVisible(bool value)
{
    QWidget::setVisible(value);
}

void BitmapImage::setSmooth(bool value)
{
    if (_Smooth == value)
        return;
    _Smooth = value;
    update();
    emit smoothChanged();
}

void BitmapImage::setSmoothingQuality(const QString& value)
{
    // Any text is accepted and stored, but only "high" changes the drawing, and only while _Smooth
    // is on.
    if (_SmoothingQuality == value)
        return;
    _SmoothingQuality = value;
    update();
    emit smoothingQualityChanged();
}

void BitmapImage::setScaleMode(Qt::AspectRatioMode value)
{
    if (_ScaleMode == value)
        return;
    _ScaleMode = value;
    update();
}

void BitmapImage::setAlignment(Qt::Alignment value)
{
    if (_Alignment == value)
        return;
    _Alignment = value;
    update();
}

// Decodes a loaded picture at its natural size on the calling thread at the first call and keeps
// the result in _Image until the source changes or a load completes. If the decode fails, _Image
// stays null and the next call tries again.
QImage BitmapImage::image() const
{
    if (_Image.isNull() && !_Identity.isEmpty()) {
        PictureDecoder::Request request;
        request.identity = _Identity;
        request.file = _File;
        request.data = _Encoded;
        request.quiet = true;
        _Image = PictureDecoder::read(request).picture;
    }
    return _Image;
}

// For a loaded picture this is the decode at hand, which may be null before the first drawing or
// differ in size from the natural picture. Use image() for the full picture.
QImage BitmapImage::shownPicture() const
{
    return _Identity.isEmpty() ? _Image : _Decoded;
}

bool BitmapImage::highQuality() const
{
    return _Smooth && _SmoothingQuality == kHighQuality;
}

bool BitmapImage::drawsAtHighQuality() const
{
    return highQuality();
}

// A web load has two phases, the reply and then the decode. replyFinished goes from one to the
// other in a single call, so no event between them sees the element idle.
bool BitmapImage::isLoading() const
{
    return !_Reply.isNull() || _DecodedLoading;
}

QSize BitmapImage::sizeHint() const
{
    // Known as soon as a load is applied, even when no pixels have been decoded yet, so a layout
    // can already give the picture its room.
    return _PictureSize.isEmpty() ? QWidget::sizeHint() : _PictureSize;
}

void BitmapImage::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    const QSize natural = _Identity.isEmpty() ? _Image.size() : _PictureSize;
    if (natural.isEmpty())
        return;
    // Natural 400x200 in a 100x100 element gives 100x50 when the ratio is kept, 200x100 when it is
    // kept by expanding, and 100x100 when it is ignored.
    const QSize size = _ScaleMode == Qt::IgnoreAspectRatio ? rect().size() : natural.scaled(rect().size(), _ScaleMode);
    if (size.isEmpty())
        return;
    // The layout direction counts: a left alignment is mirrored to the right in a right-to-left
    // layout unless it is marked absolute.
    const QRect target = QStyle::alignedRect(layoutDirection(), _Alignment, size, rect());
    QPainter painter(this);
    if (!_Identity.isEmpty()) {
        // An encoded picture: drawn from its decode at the size it needs, which
        // is made off the GUI thread when neither this element nor the cache
        // holds it; meanwhile the last decode is drawn scaled.
        const bool high = highQuality();
        // Only high quality decodes to suit the shown size. Otherwise the natural size is wanted
        // and the painter scales it, so resizing the element needs no new decode.
        const QSize wanted = high ? PictureDecoder::decodeSize(natural, size) : natural;
        if (_Decoded.size() != wanted) {
            const QImage cached = PictureCache::instance().find(PictureCache::sizedKey(_Identity, wanted));
            if (!cached.isNull())
                _Decoded = cached;
            else
                requestDecode(high ? size : QSize());
        }
        // Nothing to draw yet; the callback in requestDecode calls update() when the decode
        // arrives.
        if (_Decoded.isNull())
            return;
        if (_Decoded.size() == size) {
            painter.drawImage(target.topLeft(), _Decoded);
        } else {
            painter.setRenderHint(QPainter::SmoothPixmapTransform, _Smooth);
            painter.drawImage(target, _Decoded);
        }
        return;
    }
    const QImage& picture = _Image;
    if (!_Smooth) {
        // Without the smooth-transform hint the painter samples by nearest pixel.
        painter.drawImage(target, picture);
    } else if (_SmoothingQuality == kHighQuality) {
        // The smooth scaling is costly, so its result is kept until the target size or the bitmap
        // changes. The cache key tells two bitmaps of equal size apart.
        if (_Scaled.size() != size || _ScaledKey != picture.cacheKey()) {
            _Scaled = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            _ScaledKey = picture.cacheKey();
        }
        painter.drawImage(target.topLeft(), _Scaled);
    } else {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, picture);
    }
}

void BitmapImage::requestDecode(const QSize& shown)
{
    // One decode at a time; when it comes back the element is drawn again and
    // asks for the size of then, should that differ.
    if (_DecodeInFlight)
        return;
    _DecodeInFlight = true;
    PictureDecoder::Request request;
    request.identity = _Identity;
    request.file = _File;
    request.data = _Encoded;
    // An invalid size, which paintEvent passes without high quality, asks for the natural size.
    request.scaled = shown.isValid() && !shown.isEmpty();
    request.box = shown;
    // paintEvent has already applied _ScaleMode to the shown size; applying a ratio here again
    // could miss that size.
    request.mode = Qt::IgnoreAspectRatio;
    const quint64 loadId = _LoadId;
    PictureDecoder::instance().decode(request, this, [this, loadId](const PictureDecoder::Result& result) {
        if (loadId != _LoadId)
            return;
        _DecodeInFlight = false;
        // A failed decode asks for no repaint. Calling update() here as well would make paintEvent
        // request the same failing decode over and over.
        if (!result.picture.isNull()) {
            _Decoded = result.picture;
            update();
        }
    });
}

void BitmapImage::cancelLoad()
{
    // Timers and decode callbacks that captured the old number now return without effect, so they
    // need not be stopped one by one.
    ++_LoadId;
    _PendingStart.reset();
    _DecodedLoading = false;
    _DecodeInFlight = false;
    if (QNetworkReply* reply = _Reply.data()) {
        _Reply = nullptr;
        // Disconnected first, since abort emits finished at once. The object itself goes by
        // deleteLater, as this code may run inside a slot called by that reply.
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

// Clears only the picture. Stopping a load and setting _Trusted are left to the callers.
void BitmapImage::clearPicture()
{
    _Image = QImage();
    _Identity.clear();
    _File.clear();
    _Encoded.clear();
    _Decoded = QImage();
    _PictureSize = QSize();
    _Scaled = QImage();
    updateGeometry();
    update();
}

void BitmapImage::showBitmap(const QImage& bitmap)
{
    _Trusted = true;
    _Image = bitmap;
    // With _Identity empty, paintEvent, image() and shownPicture() all work from _Image instead of
    // a decode.
    _Identity.clear();
    _File.clear();
    _Encoded.clear();
    _Decoded = QImage();
    _PictureSize = bitmap.size();
    _Scaled = QImage();
    updateGeometry();
    update();
}

void BitmapImage::startLoad(const QString& address)
{
    _Trusted = false;
    // Without _ClearOnLoad the former picture stays on show until the new one is applied, and also
    // when the new load fails.
    if (_ClearOnLoad)
        clearPicture();
    const QUrl url(address);
    const QString scheme = url.scheme().toLower();
    // An address needs a scheme: "pic.png" has none and "C:/pic.png" reads as scheme "c", so both
    // end in securityError.
    if (!url.isValid() || !(isLocalScheme(scheme) || isWebScheme(scheme))) {
        failLater(QStringLiteral("Image '%1' may not be loaded: only file, http and https addresses are allowed")
                      .arg(address),
                  true);
        return;
    }
    if (isLocalScheme(scheme)) {
        const QString path = url.toLocalFile();
        const QString identity = PictureCache::fileIdentity(path);
        if (identity.isEmpty()) {
            failLater(QStringLiteral("Image '%1' could not be loaded: there is no such file").arg(address), false);
            return;
        }
        beginDecodedLoad(identity, path, QByteArray(), true);
        return;
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(MAX_REDIRECTS);
    QNetworkReply* reply = networkAccess()->get(request);
    // Owned by the element: a destroyed element takes its load with it.
    reply->setParent(this);
    _Reply = reply;
    connect(reply, &QNetworkReply::finished, this,
            EventGuard::wrap("BitmapImage load", [this, reply] { replyFinished(reply); }));
    // A picture is read whole: an answer past the bound is cut off at once.
    connect(reply, &QNetworkReply::downloadProgress, this, [this, reply](qint64 received, qint64 total) {
        // The total is -1 while the server has not told the length; then the received count alone
        // decides. A told length past the bound ends the load at the first progress signal.
        if (reply != _Reply || (received <= MAX_PICTURE_BYTES && total <= MAX_PICTURE_BYTES))
            return;
        _TooLarge = true;
        // Queued, so that the reply is not aborted from within its own signal. The abort then
        // emits finished, and replyFinished reads _TooLarge to report the size instead of a
        // cancelled request.
        QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
    });
    _TooLarge = false;
}

void BitmapImage::replyFinished(QNetworkReply* reply)
{
    // Only the reply of the present load counts. _Reply is cleared before any signal goes out, so
    // a slot that sets a new source finds no old reply to cancel.
    if (reply != _Reply)
        return;
    _Reply = nullptr;
    reply->deleteLater();
    const QString address = _Source.toString();
    if (_TooLarge) {
        emit ioError(QStringLiteral("Image '%1' could not be loaded: the answer is too large (more than %2 MB)")
                         .arg(address)
                         .arg(MAX_PICTURE_BYTES / (1024 * 1024)));
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        emit ioError(QStringLiteral("Image '%1' could not be loaded: %2").arg(address, reply->errorString()));
        return;
    }
    const QByteArray data = reply->readAll();
    const QUrl asked = reply->request().url();
    // After redirects reply->url() is the final address. A picture redirected to another host is
    // still shown, but _Trusted becomes false for it.
    const bool trusted = isLocalScheme(asked.scheme().toLower()) || sameOrigin(asked, reply->url());

    if (data.isEmpty()) {
        emit ioError(QStringLiteral("Image '%1' could not be decoded: the answer is empty").arg(address));
        return;
    }
    beginDecodedLoad(PictureCache::dataIdentity(data), QString(), data, trusted);
}

// Common path of files and web answers: a file comes with its path and empty data, a web answer
// with its bytes and an empty path. The identity must not be empty, as it marks the element as
// holding an encoded picture.
void BitmapImage::beginDecodedLoad(const QString& identity, const QString& file, const QByteArray& data, bool trusted)
{
    _DecodedLoading = true;
    const quint64 loadId = _LoadId;
    if (const std::optional<QSize> natural = PictureCache::instance().naturalSize(identity)) {
        // Seen before: no header to read; the drawing finds its decode in the
        // cache. The picture and its size are there at once, so that the
        // first layout of a page seen before already gives it its room; the
        // load completes on the next turn, as every load does.
        applyDecodedLoad(identity, file, data, trusted, *natural, QImage());
        QTimer::singleShot(0, this, EventGuard::wrap("BitmapImage load", [this, loadId] {
                               if (loadId != _LoadId)
                                   return;
                               _DecodedLoading = false;
                               emit complete();
                           }));
        return;
    }
    // The decode starts once the element is laid out: on the next turn of the
    // event loop when it is on screen by then, else when it is shown, but at
    // the latest SHOW_WAIT_MS later.
    _PendingStart = PendingStart{ identity, file, data, trusted };
    QTimer::singleShot(0, this, EventGuard::wrap("BitmapImage load", [this, loadId] {
                           if (loadId == _LoadId)
                               startDecodedLoad(false);
                       }));
}

void BitmapImage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Before waiting is set, the first timer is still due and will find the element visible, by
    // then laid out. Starting here at that point would decode for a size that may still change.
    if (_PendingStart && _PendingStart->waiting)
        startDecodedLoad(true);
}

// Reached from the first timer with late false, and from showEvent or the SHOW_WAIT_MS timer with
// late true. Whichever starts the decode empties _PendingStart, so the others return at once. Late
// means only that waiting is over: an element still hidden or without width has its picture read
// for the size alone.
void BitmapImage::startDecodedLoad(bool late)
{
    if (!_PendingStart)
        return;
    const bool onScreen = isVisible() && width() > 0;
    const quint64 loadId = _LoadId;
    if (!onScreen && !late) {
        _PendingStart->waiting = true;
        QTimer::singleShot(SHOW_WAIT_MS, this, EventGuard::wrap("BitmapImage load", [this, loadId] {
                               if (loadId == _LoadId)
                                   startDecodedLoad(true);
                           }));
        return;
    }
    // Copied before the reset, which destroys the stored one.
    const PendingStart start = *_PendingStart;
    _PendingStart.reset();
    const QString identity = start.identity;
    const QString file = start.file;
    const QByteArray data = start.data;
    const bool trusted = start.trusted;
    PictureDecoder::Request request;
    request.identity = identity;
    request.file = file;
    request.data = data;
    if (onScreen && drawsAtHighQuality()) {
        // On screen: decoded at once at the size it is shown.
        request.scaled = true;
        request.box = size();
        // The natural size is not known yet, so the decoder gets the element's whole box and the
        // scale mode to work out the size itself.
        request.mode = _ScaleMode;
    } else if (onScreen) {
        request.scaled = false;
    } else {
        // Not on screen: read whole (a broken file fails the load) but only
        // its size is kept until it is drawn at the size it is shown.
        request.sizeOnly = true;
    }
    PictureDecoder::instance().decode(request, this, [=, this](const PictureDecoder::Result& result) {
        if (loadId != _LoadId)
            return;
        if (!result.error.isEmpty()) {
            // Cleared before the signal, so a slot sees isLoading() as false. The signal comes
            // last because a slot may set a new source.
            _DecodedLoading = false;
            emit ioError(QStringLiteral("Image '%1' could not be decoded: %2").arg(_Source.toString(), result.error));
            return;
        }
        completeDecodedLoad(identity, file, data, trusted, result.natural, result.picture);
    });
}

void BitmapImage::completeDecodedLoad(const QString& identity, const QString& file, const QByteArray& data,
                                      bool trusted, const QSize& natural, const QImage& picture)
{
    _DecodedLoading = false;
    applyDecodedLoad(identity, file, data, trusted, natural, picture);
    emit complete();
}

// Swaps in the loaded picture as a whole. The decode may be null, when only the size was read or
// the picture was seen before; paintEvent then finds or requests one. _Image is emptied so that
// image() does not return the former picture.
void BitmapImage::applyDecodedLoad(const QString& identity, const QString& file, const QByteArray& data,
                                   bool trusted, const QSize& natural, const QImage& picture)
{
    _Image = QImage();
    _Identity = identity;
    _File = file;
    _Encoded = data;
    _Decoded = picture;
    _DecodeInFlight = false;
    _PictureSize = natural;
    _Scaled = QImage();
    _Trusted = trusted;
    resetSmoothing();
    updateGeometry();
    update();
}

// Reports a failure on the next turn, after setSource has returned and emitted sourceChanged. A
// source set in the meantime drops the message. A refused address never counts as loading.
void BitmapImage::failLater(const QString& text, bool security)
{
    const quint64 loadId = _LoadId;
    // A file that cannot be read is a load under way until its failure is told.
    if (!security)
        _DecodedLoading = true;
    QTimer::singleShot(0, this, EventGuard::wrap("BitmapImage failure", [this, loadId, text, security] {
                           if (loadId != _LoadId)
                               return;
                           if (!security)
                               _DecodedLoading = false;
                           if (security)
                               emit securityError(text);
                           else
                               emit ioError(text);
                       }));
}

// Smoothing chosen before a load is lost when the picture is applied. Since complete is emitted
// after that, a slot on it can choose again. The qualified names call this class's own setters,
// whatever a derived class defines.
void BitmapImage::resetSmoothing()
{
    // A freshly loaded picture comes with the platform's defaults.
    BitmapImage::setSmooth(false);
    BitmapImage::setSmoothingQuality(kDefaultQuality);
}

} // namespace Vantel::Core::Components

// Kept in this file so that only users of the element need the network library.
#include "moc_BitmapImage.cpp"

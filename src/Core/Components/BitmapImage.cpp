#include "BitmapImage.h"

#include "Core/EventGuard.h"

#include <QBuffer>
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
    static QPointer<QNetworkAccessManager> shared;
    if (!shared)
        shared = new QNetworkAccessManager(QCoreApplication::instance());
    return shared;
}

bool isLocalScheme(const QString& scheme)
{
    return scheme == QLatin1String("file");
}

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

QImage decode(const QByteArray& data, QString* error = nullptr)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    QImage picture = reader.read();
    if (picture.isNull() && error)
        *error = reader.errorString();
    return picture;
}

// For decoding later: the picture's size when the data looks like a picture
// whose header tells it, else an empty size.
QSize peekSize(const QByteArray& data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    if (!reader.canRead())
        return {};
    return reader.size();
}

} // namespace

BitmapImage::BitmapImage(QWidget* parent)
    : QWidget(parent)
{
}

BitmapImage::~BitmapImage()
{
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

QImage BitmapImage::image() const
{
    if (_Image.isNull() && !_Encoded.isEmpty()) {
        _Image = decode(_Encoded);
        _Encoded.clear();
    }
    return _Image;
}

bool BitmapImage::isLoading() const
{
    return !_Reply.isNull();
}

QSize BitmapImage::sizeHint() const
{
    return _PictureSize.isEmpty() ? QWidget::sizeHint() : _PictureSize;
}

void BitmapImage::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    const QImage picture = image();
    if (picture.isNull())
        return;
    const QSize size =
        _ScaleMode == Qt::IgnoreAspectRatio ? rect().size() : picture.size().scaled(rect().size(), _ScaleMode);
    if (size.isEmpty())
        return;
    const QRect target = QStyle::alignedRect(layoutDirection(), _Alignment, size, rect());
    QPainter painter(this);
    if (!_Smooth) {
        // Without the smooth-transform hint the painter samples by nearest pixel.
        painter.drawImage(target, picture);
    } else if (_SmoothingQuality == kHighQuality) {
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

void BitmapImage::cancelLoad()
{
    ++_LoadId;
    if (QNetworkReply* reply = _Reply.data()) {
        _Reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void BitmapImage::clearPicture()
{
    _Image = QImage();
    _Encoded.clear();
    _PictureSize = QSize();
    _Scaled = QImage();
    updateGeometry();
    update();
}

void BitmapImage::showBitmap(const QImage& bitmap)
{
    _Trusted = true;
    _Image = bitmap;
    _Encoded.clear();
    _PictureSize = bitmap.size();
    _Scaled = QImage();
    updateGeometry();
    update();
}

void BitmapImage::startLoad(const QString& address)
{
    _Trusted = false;
    if (_ClearOnLoad)
        clearPicture();
    const QUrl url(address);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || !(isLocalScheme(scheme) || isWebScheme(scheme))) {
        failLater(QStringLiteral("Image '%1' may not be loaded: only file, http and https addresses are allowed")
                      .arg(address),
                  true);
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
        if (reply != _Reply || (received <= MAX_PICTURE_BYTES && total <= MAX_PICTURE_BYTES))
            return;
        _TooLarge = true;
        QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
    });
    _TooLarge = false;
}

void BitmapImage::replyFinished(QNetworkReply* reply)
{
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
    const bool trusted = isLocalScheme(asked.scheme().toLower()) || sameOrigin(asked, reply->url());

    QImage picture;
    // Decoded on load, else only when the header tells no size (or the data
    // is no picture).
    QSize size = _DecodingPolicy == DecodingPolicy::OnLoad ? QSize() : peekSize(data);
    if (size.isEmpty()) {
        QString error;
        picture = decode(data, &error);
        if (picture.isNull()) {
            emit ioError(QStringLiteral("Image '%1' could not be decoded: %2").arg(address, error));
            return;
        }
        size = picture.size();
    }

    _Image = picture;
    _Encoded = picture.isNull() ? data : QByteArray();
    _PictureSize = size;
    _Scaled = QImage();
    _Trusted = trusted;
    resetSmoothing();
    updateGeometry();
    update();
    emit complete();
}

void BitmapImage::failLater(const QString& text, bool security)
{
    const quint64 loadId = _LoadId;
    QTimer::singleShot(0, this, EventGuard::wrap("BitmapImage failure", [this, loadId, text, security] {
                           if (loadId != _LoadId)
                               return;
                           if (security)
                               emit securityError(text);
                           else
                               emit ioError(text);
                       }));
}

void BitmapImage::resetSmoothing()
{
    // A freshly loaded picture comes with the platform's defaults.
    BitmapImage::setSmooth(false);
    BitmapImage::setSmoothingQuality(kDefaultQuality);
}

} // namespace Vantel::Core::Components

// Kept in this file so that only users of the element need the network library.
#include "moc_BitmapImage.cpp"

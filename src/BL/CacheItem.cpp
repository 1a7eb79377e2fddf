#include "CacheItem.h"

#include "Core/EventGuard.h"
#include "Core/Time/Deferred.h"
#include "Core/Logging/Categories.h"

#include <QCoreApplication>
#include <QDebug>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <exception>

namespace Vantel::Pagora::BL {

using Core::EventGuard;
using Core::Time::Deferred;

namespace {

// Qt's HTTP/1.1 access opens at most six connections to one host per
// manager (each manager has its own connection pool and thread), so the
// downloads are spread over two managers: up to twelve transfers can really
// run at once, and the owner's limit of parallel downloads is the one that
// counts.
constexpr int SHARED_MANAGER_COUNT = 2;
struct SharedManager
{
    QPointer<QNetworkAccessManager> manager;
    int running = 0;
};
SharedManager g_sharedManagers[SHARED_MANAGER_COUNT];
QPointer<QNetworkAccessManager> g_testManager;
int g_transferTimeoutMs = CacheItem::TRANSFER_TIMEOUT_MS;

// The network reply never buffers more than a few slices: the bytes are
// moved to the file as they arrive.
constexpr qint64 READ_BUFFER_SIZE = 4 * qint64(CacheItem::MAX_WRITE_BYTE_COUNT);

bool isSuccessStatus(const QNetworkReply& reply)
{
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        return false;
    const int code = status.toInt();
    return code >= 200 && code < 300;
}

// An address as it may be logged: tile addresses may carry an access key in
// their query, so the query and any user info are left out.
QString loggable(const QUrl& url)
{
    return url.adjusted(QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment).toString();
}

// The failure text of a reply without the secrets of its address.
QString failureText(const QNetworkReply& reply)
{
    QString text = reply.errorString();
    const QUrl url = reply.request().url();
    for (const QString& form : {url.toString(), url.toString(QUrl::FullyEncoded), url.toDisplayString()})
        if (!form.isEmpty())
            text.replace(form, loggable(url));
    return text;
}

// The declared size of an item as a byte bound: the bound of undeclared
// items for none (NaN, 0 or less), never more than the largest item.
qint64 byteLimit(double declaredSize)
{
    if (!(declaredSize > 0) || std::isnan(declaredSize))
        return CacheItem::MAX_UNDECLARED_BYTES;
    if (declaredSize >= double(CacheItem::MAX_ITEM_BYTES))
        return CacheItem::MAX_ITEM_BYTES;
    return qint64(std::floor(declaredSize));
}

QString statusText(const QNetworkReply& reply)
{
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    return status.isValid() ? QStringLiteral("HTTP status %1").arg(status.toInt()) : QStringLiteral("no HTTP status");
}

} // namespace

CacheItem::CacheItem(std::shared_ptr<Interface::ICache> cache, std::shared_ptr<Interface::ICacheItem> item,
                     Interface::ICacheProgress* progress, CompletionCallback completionCallback, QObject* parent)
    : QObject(parent),
      _Item(std::move(item)),
      _CacheProgress(progress),
      _CompletionCallback(std::move(completionCallback)),
      _Cache(std::move(cache))
{
    start();
}

CacheItem::~CacheItem()
{
    closeUrlStream();
    closeFileStream(false);
}

namespace {

QNetworkAccessManager* sharedManager(int slot)
{
    SharedManager& shared = g_sharedManagers[slot];
    if (!shared.manager) {
        shared.manager = new QNetworkAccessManager(QCoreApplication::instance());
        shared.running = 0;
    }
    return shared.manager;
}

} // namespace

QNetworkAccessManager* CacheItem::networkAccessManager()
{
    if (g_testManager)
        return g_testManager;
    return sharedManager(0);
}

QNetworkAccessManager* CacheItem::acquireManager()
{
    releaseManager();
    if (g_testManager)
        return g_testManager;
    // The shared manager with the fewest transfers running.
    int slot = 0;
    for (int i = 1; i < SHARED_MANAGER_COUNT; ++i)
        if (!g_sharedManagers[i].manager || g_sharedManagers[i].running < g_sharedManagers[slot].running)
            slot = i;
    QNetworkAccessManager* manager = sharedManager(slot);
    ++g_sharedManagers[slot].running;
    _ManagerSlot = slot;
    return manager;
}

void CacheItem::releaseManager()
{
    if (_ManagerSlot < 0)
        return;
    SharedManager& shared = g_sharedManagers[_ManagerSlot];
    if (shared.running > 0)
        --shared.running;
    _ManagerSlot = -1;
}

void CacheItem::setNetworkAccessManager(QNetworkAccessManager* manager)
{
    g_testManager = manager;
}

int CacheItem::transferTimeoutMs()
{
    return g_transferTimeoutMs;
}

void CacheItem::setTransferTimeoutMs(int milliseconds)
{
    g_transferTimeoutMs = milliseconds > 0 ? milliseconds : TRANSFER_TIMEOUT_MS;
}

void CacheItem::cancel()
{
    if (_IsComplete || _Cancelled)
        return;
    _Cancelled = true;
    stop();
}

void CacheItem::start()
{
    ++_StartCount;
    _WriteFailed = false;
    _Failing = false;
    const QString name = itemName();
    qCDebug(lcCache).noquote() << QStringLiteral("Starting download item: ") + name;

    if (!_Item || !_Cache) {
        giveUpLater(QStringLiteral("CacheItem::start: no item or no cache"));
        return;
    }

    QString address;
    _ByteLimit = -1;
    _BytesReceived = 0;
    try {
        _FileStream = _Item->getOutputStream(*_Cache);
        address = _Item->downloadUrl();
        _ByteLimit = byteLimit(_Item->declaredSize());
    } catch (const std::exception& e) {
        closeFileStream(false);
        giveUpLater(QStringLiteral("CacheItem::start: %1: %2").arg(name, QString::fromUtf8(e.what())));
        return;
    }
    if (!_FileStream || !_FileStream->isOpen()) {
        closeFileStream(false);
        giveUpLater(QStringLiteral("CacheItem::start: the file of %1 cannot be opened").arg(name));
        return;
    }

    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        closeFileStream(false);
        giveUpLater(QStringLiteral("CacheItem::start: refused the address of %1: %2")
                        .arg(name, url.isValid() ? loggable(url) : QStringLiteral("not a valid address")));
        return;
    }

    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(MAX_REDIRECTS);
    // A transfer that stalls fails like a dropped connection, so that every
    // item completes.
    request.setTransferTimeout(g_transferTimeoutMs);
    QNetworkReply* reply = acquireManager()->get(request);
    reply->setReadBufferSize(READ_BUFFER_SIZE);
    _UrlStream = reply;
    // The header of the answer tells its length before any byte of the body.
    connect(reply, &QNetworkReply::metaDataChanged, this,
            EventGuard::wrap("CacheItem::onProgress", [this, reply] {
                if (reply == _UrlStream && !_Failing && passesDeclaredSize())
                    failPastDeclaredSize();
            }));
    connect(reply, &QNetworkReply::readyRead, this,
            EventGuard::wrap("CacheItem::onProgress", [this, reply] {
                if (reply == _UrlStream)
                    onReadyRead();
            }));
    connect(reply, &QNetworkReply::finished, this,
            EventGuard::wrap("CacheItem::onLoadComplete", [this, reply] {
                if (reply == _UrlStream)
                    onFinished();
            }));
}

void CacheItem::onReadyRead()
{
    if (!_UrlStream || !_FileStream || _Failing)
        return;
    // An error page is never written, not even to the temporary file.
    const QVariant status = _UrlStream->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && !isSuccessStatus(*_UrlStream)) {
        // Dropped as it comes; the completion reports the failure.
        _UrlStream->skip(_UrlStream->bytesAvailable());
        return;
    }
    if (passesDeclaredSize()) {
        failPastDeclaredSize();
        return;
    }
    while (const quint32 bytes = writeDataToDisk()) {
        if (passesDeclaredSize()) {
            failPastDeclaredSize();
            return;
        }
        if (_WriteFailed) {
            failLater(QStringLiteral("CacheItem::onIOError: the file of %1 cannot be written").arg(itemName()));
            return;
        }
        if (_CacheProgress)
            _CacheProgress->reportProgress(*_Item, bytes);
    }
}

bool CacheItem::passesDeclaredSize() const
{
    if (_ByteLimit < 0)
        return false;
    if (_BytesReceived > _ByteLimit)
        return true;
    if (!_UrlStream || !isSuccessStatus(*_UrlStream))
        return false;
    const QVariant announced = _UrlStream->header(QNetworkRequest::ContentLengthHeader);
    return announced.isValid() && announced.toLongLong() > _ByteLimit;
}

void CacheItem::failPastDeclaredSize()
{
    // Nothing more is read or written; the transfer is aborted with the attempt.
    failLater(QStringLiteral("CacheItem::onIOError: the answer for %1 passes its size bound of %2 bytes")
                  .arg(itemName())
                  .arg(_ByteLimit));
}

void CacheItem::failLater(const QString& text)
{
    // A reply must not be aborted from inside its own signal: the failure is
    // handled on the next turn of the event loop, and nothing more is written.
    _Failing = true;
    QMetaObject::invokeMethod(
        this,
        EventGuard::wrap("CacheItem::onIOError", [this, text, reply = _UrlStream] {
            if (reply && reply == _UrlStream)
                onFailure(text, true);
        }),
        Qt::QueuedConnection);
}

void CacheItem::onFinished()
{
    if (!_UrlStream || _Failing)
        return;
    const QNetworkReply::NetworkError error = _UrlStream->error();
    if (error != QNetworkReply::NoError) {
        const bool security = error == QNetworkReply::SslHandshakeFailedError
                              || error == QNetworkReply::InsecureRedirectError;
        onFailure(QStringLiteral("CacheItem::%1: %2 for %3")
                      .arg(security ? QStringLiteral("onSecurityError") : QStringLiteral("onIOError"),
                           failureText(*_UrlStream), itemName()),
                  true);
        return;
    }
    if (!isSuccessStatus(*_UrlStream)) {
        onFailure(QStringLiteral("CacheItem::onIOError: %1 for %2").arg(statusText(*_UrlStream), itemName()), true);
        return;
    }
    complete();
}

void CacheItem::complete()
{
    if (_IsComplete || _Cancelled || !_FileStream)
        return;
    const quint32 bytes = writeDataToDisk();
    if (passesDeclaredSize()) {
        onFailure(QStringLiteral("CacheItem::complete: the answer for %1 passes its size bound of %2 bytes")
                      .arg(itemName())
                      .arg(_ByteLimit),
                  true);
        return;
    }
    if (_WriteFailed) {
        onFailure(QStringLiteral("CacheItem::complete: the file of %1 cannot be written").arg(itemName()), true);
        return;
    }
    if (bytes > 0) {
        if (_CacheProgress)
            _CacheProgress->reportProgress(*_Item, bytes);
        Deferred::callInXFrames(1, [this] { complete(); }, this);
        return;
    }
    closeUrlStream();
    const bool stored = _FileStream->close();
    _FileStream.reset();
    if (!stored) {
        onFailure(QStringLiteral("CacheItem::complete: the file of %1 cannot be stored").arg(itemName()), true);
        return;
    }
    if (_CacheProgress)
        _CacheProgress->reportCompletion(*_Item, 0);
    finish(true);
}

quint32 CacheItem::writeDataToDisk()
{
    if (!_UrlStream || !_FileStream)
        return 0;
    const qint64 waiting = _UrlStream->bytesAvailable();
    if (waiting <= 0)
        return 0;
    // One slice buffer for the downloads of a thread, so that no slice costs
    // an allocation: each slice is written before the next one is read. A
    // stream that keeps the bytes shares the buffer; the next slice then
    // goes into a new one.
    thread_local QByteArray slice;
    if (slice.size() != qsizetype(MAX_WRITE_BYTE_COUNT) || !slice.isDetached())
        slice = QByteArray(MAX_WRITE_BYTE_COUNT, Qt::Uninitialized);
    const qint64 count = _UrlStream->read(slice.data(), std::min<qint64>(MAX_WRITE_BYTE_COUNT, waiting));
    if (count <= 0)
        return 0;
    _BytesReceived += count;
    // Bytes past the declared size are never written, not even to the
    // temporary file; the caller fails the attempt.
    if (passesDeclaredSize())
        return quint32(count);
    if (!_FileStream->writeBytes(slice, 0, quint32(count)))
        _WriteFailed = true;
    return quint32(count);
}

void CacheItem::onFailure(const QString& text, bool retry)
{
    qCDebug(lcCache).noquote() << text;
    retryOrClose(retry);
}

void CacheItem::retryOrClose(bool retry)
{
    if (_IsComplete || _Cancelled)
        return;
    _RetryCount = retry ? _RetryCount - 1 : 0;
    if (_RetryCount > 0) {
        if (_CacheProgress)
            _CacheProgress->reportRetry(*_Item);
        stop();
        start();
        return;
    }
    if (_CacheProgress && _Item)
        _CacheProgress->reportError(*_Item);
    stop();
    finish(false);
}

void CacheItem::giveUpLater(const QString& text)
{
    qCWarning(lcCache).noquote() << text;
    // The owner learns of the failure from the event loop, never from inside
    // the call that started the download.
    Deferred::callInXFrames(1, [this] { retryOrClose(false); }, this);
}

void CacheItem::finish(bool succeeded)
{
    if (_IsComplete)
        return;
    _IsComplete = true;
    _Succeeded = succeeded;
    // The callback may destroy this object: nothing touches it afterwards.
    CompletionCallback callback = std::move(_CompletionCallback);
    _CompletionCallback = nullptr;
    if (callback)
        callback(*this);
}

void CacheItem::stop()
{
    if (_UrlStream || _FileStream)
        qCDebug(lcCache).noquote() << QStringLiteral("Cancel download of item: ") + itemName();
    closeUrlStream();
    closeFileStream(false);
}

void CacheItem::closeUrlStream()
{
    if (QNetworkReply* reply = _UrlStream.data()) {
        _UrlStream = nullptr;
        disconnect(reply, nullptr, this, nullptr);
        if (reply->isRunning())
            reply->abort();
        reply->deleteLater();
    }
    releaseManager();
}

void CacheItem::closeFileStream(bool commit)
{
    if (!_FileStream)
        return;
    if (commit)
        _FileStream->close();
    else
        _FileStream->cancel();
    _FileStream.reset();
}

QString CacheItem::itemName() const
{
    if (!_Item)
        return QString();
    try {
        return _Item->name();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
}

} // namespace Vantel::Pagora::BL

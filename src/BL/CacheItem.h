#pragma once

#include "BL/Interface/ICache.h"
#include "BL/Interface/ICacheItem.h"
#include "BL/Interface/ICacheProgress.h"
#include "BL/Interface/IOutputStream.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

namespace Vantel::Pagora::BL {

// The download of one item into a cache: one plain GET of the item's
// `downloadUrl`, streamed into the stream of `getOutputStream` as the bytes
// arrive, in slices of at most MAX_WRITE_BYTE_COUNT bytes.
//
// The stream stores the file only when the transfer completed with an HTTP
// 2xx answer and every byte was written; an error page, a dropped connection
// or a failed write leaves the stored file as it was. A failed attempt is
// retried at once, three attempts in all. Only http and https addresses are
// fetched; an item whose address is refused or whose file cannot be opened
// is given up without retry. An attempt that stalls for TRANSFER_TIMEOUT_MS
// fails, so that every item completes.
//
// Bounds on what the server sends: an attempt follows at most MAX_REDIRECTS
// redirects, none of them from https to http; one more fails. When the item
// declares its size (ICacheItem::declaredSize), an answer whose announced
// length passes it fails as soon as its header arrives, and one that sends
// more bytes than declared fails as soon as they arrive: the transfer is
// aborted there, and the attempt counts as failed like any other. An item
// without a declared size is bounded the same way by MAX_UNDECLARED_BYTES,
// and no declared size counts beyond MAX_ITEM_BYTES.
//
// The completion callback is called exactly once, always from the event
// loop (never from inside the constructor), after success or after the last
// failure; succeeded() tells which. The callback may destroy the CacheItem.
// Destroying a CacheItem before its completion cancels the download and
// calls nothing.
class CacheItem final : public QObject
{
    Q_OBJECT

public:
    using CompletionCallback = std::function<void(CacheItem&)>;

    static constexpr quint32 MAX_WRITE_BYTE_COUNT = 51200;
    static constexpr int ATTEMPTS = 3;
    static constexpr int MAX_REDIRECTS = 5;
    // The bound of an item that declares no size (tiles, media without Size).
    static constexpr qint64 MAX_UNDECLARED_BYTES = qint64(512) * 1024 * 1024;
    // The largest item at all, whatever its declared size.
    static constexpr qint64 MAX_ITEM_BYTES = qint64(2) * 1024 * 1024 * 1024;
    // An attempt during which no byte moves for this long fails.
    static constexpr int TRANSFER_TIMEOUT_MS = 60000;

    // Stores its arguments and starts the download at once. `progress` is not
    // owned and may be null. The cache is kept alive while the download runs.
    CacheItem(std::shared_ptr<Interface::ICache> cache, std::shared_ptr<Interface::ICacheItem> item,
              Interface::ICacheProgress* progress, CompletionCallback completionCallback, QObject* parent = nullptr);
    ~CacheItem() override;

    const std::shared_ptr<Interface::ICacheItem>& item() const { return _Item; }
    const std::shared_ptr<Interface::ICache>& cache() const { return _Cache; }

    // Attempts left (3 at the start; lowered by each failure).
    int retryCount() const { return _RetryCount; }
    // Attempts started so far.
    int startCount() const { return _StartCount; }
    // The completion callback has been called.
    bool isComplete() const { return _IsComplete; }
    // The item was downloaded and stored.
    bool succeeded() const { return _Succeeded; }

    // Stops the running attempt for good and drops its partly written file;
    // the stored file stays as it was. The completion callback is not called
    // afterwards.
    void cancel();
    bool isCancelled() const { return _Cancelled; }

    // The network access of the downloads (made on first use, owned by the
    // application object; the downloads are spread over this one and a
    // second one, see CacheItem.cpp); tests may set their own, which then
    // carries every download (not owned; null goes back to the shared ones).
    static QNetworkAccessManager* networkAccessManager();
    static void setNetworkAccessManager(QNetworkAccessManager* manager);
    // The stall time-out of every attempt started from now on (0 or less:
    // back to TRANSFER_TIMEOUT_MS).
    static int transferTimeoutMs();
    static void setTransferTimeoutMs(int milliseconds);

private:
    void start();
    void onReadyRead();
    // The answer's announced length or the bytes received so far pass the
    // declared size of the item.
    bool passesDeclaredSize() const;
    void failPastDeclaredSize();
    void onFinished();
    void complete();
    quint32 writeDataToDisk();
    void onFailure(const QString& text, bool retry);
    void failLater(const QString& text);
    void retryOrClose(bool retry);
    void giveUpLater(const QString& text);
    void finish(bool succeeded);
    void stop();
    QString itemName() const;
    void closeUrlStream();
    void closeFileStream(bool commit);
    // The manager for the next attempt (the test manager, else the shared
    // one with the fewest transfers), counted as busy until releaseManager().
    QNetworkAccessManager* acquireManager();
    void releaseManager();

    std::shared_ptr<Interface::ICacheItem> _Item;
    Interface::ICacheProgress* _CacheProgress = nullptr;
    CompletionCallback _CompletionCallback;
    std::unique_ptr<Interface::IOutputStream> _FileStream;
    QPointer<QNetworkReply> _UrlStream;
    int _RetryCount = ATTEMPTS;
    std::shared_ptr<Interface::ICache> _Cache;

    // The shared manager of the running attempt; -1 for none.
    int _ManagerSlot = -1;
    int _StartCount = 0;
    // The declared size of the item in bytes; -1 when it declares none.
    qint64 _ByteLimit = -1;
    // Bytes of this attempt read from the answer.
    qint64 _BytesReceived = 0;
    bool _WriteFailed = false;
    bool _Failing = false;
    bool _IsComplete = false;
    bool _Succeeded = false;
    bool _Cancelled = false;
};

} // namespace Vantel::Pagora::BL

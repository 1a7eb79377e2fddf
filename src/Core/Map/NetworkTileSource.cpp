/*
 * Fetches tile pictures over HTTP with a queue in front of a small set of running requests.
 * request() appends a key, startNext() moves keys into free slots, and onFinished() decodes the
 * answer, raises tileLoaded() and fills the slot again. A key is in the queue or among the running
 * requests, not in both, and asking for it again meanwhile does nothing.
 */
#include "NetworkTileSource.h"

#include "Core/Logging/Categories.h"

#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace Vantel::Core::Map {

NetworkTileSource::NetworkTileSource(QString pattern, QStringList subDomains, QNetworkAccessManager* network,
                                     QObject* parent)
    : TileSource(parent)
    , _Web(TileUrlTemplate::isWeb(pattern))
    , _Network(network)
{
    if (!_Web && !pattern.isEmpty())
        qCWarning(lcMap) << "Map tile address is not http or https; no tiles are fetched";
    _Address = [pattern = std::move(pattern), subDomains = std::move(subDomains)](const TileKey& key) {
        return TileUrlTemplate::fill(pattern, key, subDomains);
    };
}

NetworkTileSource::NetworkTileSource(std::function<QString(const TileKey&)> address, QNetworkAccessManager* network,
                                     QObject* parent)
    : TileSource(parent)
    , _Address(std::move(address))
    , _Web(true)
    , _Network(network)
{
}

NetworkTileSource::~NetworkTileSource()
{
    // abort() raises finished at once, so each reply is disconnected first; otherwise onFinished()
    // would run during destruction.
    const auto running = _Running;
    _Running.clear();
    for (QNetworkReply* reply : running) {
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void NetworkTileSource::request(const TileKey& key)
{
    if (_Running.contains(key) || _Queue.contains(key))
        return;
    if (!_Web || !_Network) {
        _Queue.append(key);
        // The key waits in the queue so that cancel() can still withdraw it; the timer then finds
        // it gone and raises nothing.
        QTimer::singleShot(0, this, [this, key] {
            if (_Queue.removeOne(key))
                Q_EMIT tileLoaded(key, QImage());
        });
        return;
    }
    _Queue.append(key);
    startNext();
}

// A cancelled tile gets no tileLoaded(), because its reply is disconnected before it is aborted.
// The slot this frees goes to the next key in the queue.
void NetworkTileSource::cancel(const TileKey& key)
{
    if (_Queue.removeOne(key))
        return;
    if (QNetworkReply* reply = _Running.take(key)) {
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
        startNext();
    }
}

void NetworkTileSource::startNext()
{
    if (!_Web || !_Network)
        return;
    while (_Running.size() < MAX_IN_FLIGHT && !_Queue.isEmpty()) {
        const TileKey key = _Queue.takeFirst();
        QNetworkRequest request(QUrl(_Address(key)));
        // A redirect thus ends as an answer with a status other than 200, which onFinished()
        // reports as a null picture.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
        QNetworkReply* reply = _Network->get(request);
        _Running.insert(key, reply);
        // Stops an oversized download while it is still running. The abort raises finished, so the
        // key is still answered, with a null picture.
        connect(reply, &QNetworkReply::downloadProgress, this, [reply](qint64 received, qint64) {
            if (received > MAX_TILE_BYTES)
                reply->abort();
        });
        connect(reply, &QNetworkReply::finished, this, [this, reply] { onFinished(reply); });
    }
}

void NetworkTileSource::onFinished(QNetworkReply* reply)
{
    reply->deleteLater();
    // Looks the key up by its reply, a short scan as few requests run at once. Level -1 marks a
    // reply that is no longer listed.
    const TileKey key = _Running.key(reply, TileKey { -1, -1, -1 });
    if (key.level < 0)
        return;
    _Running.remove(key);
    QImage picture;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() == QNetworkReply::NoError && status == 200) {
        // Reading one byte past the limit is enough to tell an answer that is too big from one
        // that fits exactly.
        const QByteArray bytes = reply->read(MAX_TILE_BYTES + 1);
        if (bytes.size() <= MAX_TILE_BYTES)
            picture.loadFromData(bytes);
    }
    if (picture.isNull())
        qCDebug(lcMap) << "Map tile failed" << key.level << key.row << key.col << status;
    // The key has already left _Running, so a listener may ask for the same tile again from within
    // this signal.
    Q_EMIT tileLoaded(key, picture);
    startNext();
}

void NetworkTileSource::installDiskCache(QNetworkAccessManager* network, const QString& folder, qint64 maxBytes)
{
    // The manager is the cache's parent, so the cache goes when the manager does.
    auto* cache = new QNetworkDiskCache(network);
    cache->setCacheDirectory(folder);
    cache->setMaximumCacheSize(maxBytes);
    network->setCache(cache);
}

} // namespace Vantel::Core::Map

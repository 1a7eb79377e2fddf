#pragma once

#include "TileSource.h"

#include <QHash>
#include <QList>
#include <QNetworkAccessManager>
#include <QPointer>
#include <functional>


class QNetworkReply;

namespace Vantel::Core::Map {

// Tiles fetched over Qt Network from an address template (see
// TileUrlTemplate). At most MAX_IN_FLIGHT requests run at once, the others
// wait in order; a cancelled request is aborted or taken out of the queue.
// Answers bigger than MAX_TILE_BYTES, answers that are no picture and
// errors answer a null picture. A template that is not http or https fetches
// nothing: each request answers a null picture on the next turn of the event
// loop. Redirects are not followed. The access manager (not owned) may carry
// Qt's disk cache (installDiskCache); requests prefer the cache.
class NetworkTileSource final : public TileSource
{
    Q_OBJECT
public:
    static constexpr int MAX_IN_FLIGHT = 6;
    static constexpr qint64 MAX_TILE_BYTES = 2 * 1024 * 1024;

    NetworkTileSource(QString pattern, QStringList subDomains, QNetworkAccessManager* network,
                      QObject* parent = nullptr);
    // Addresses made by the function (which must give http or https ones).
    NetworkTileSource(std::function<QString(const TileKey&)> address, QNetworkAccessManager* network,
                      QObject* parent = nullptr);
    ~NetworkTileSource() override;

    void request(const TileKey& key) override;
    void cancel(const TileKey& key) override;
    int pendingCount() const override { return int(_Queue.size() + _Running.size()); }
    int inFlightCount() const { return int(_Running.size()); }

    // Gives the manager a disk cache in the folder, bounded to maxBytes.
    static void installDiskCache(QNetworkAccessManager* network, const QString& folder, qint64 maxBytes);

private:
    void startNext();
    void onFinished(QNetworkReply* reply);

    std::function<QString(const TileKey&)> _Address;
    bool _Web;
    QPointer<QNetworkAccessManager> _Network;
    QList<TileKey> _Queue;
    QHash<TileKey, QNetworkReply*> _Running;
};

} // namespace Vantel::Core::Map

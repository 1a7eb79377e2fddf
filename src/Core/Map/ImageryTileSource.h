#pragma once

#include "TileSource.h"

#include <QNetworkAccessManager>
#include <QPointer>



namespace Vantel::Core::Map {

class NetworkTileSource;

// The tiled layer of the aerial and road imagery service: its tiles are
// addressed by quadkey, in a culture and an imagery style ("road",
// "aerialWithLabels"), with an access key. Without a key it loads no tiles
// (requests never answer) and says so once in the log; the key itself is
// never logged.
class ImageryTileSource final : public TileSource
{
    Q_OBJECT
public:
    ImageryTileSource(const QString& accessKey, const QString& culture, const QString& imageryStyle,
                      QNetworkAccessManager* network, QObject* parent = nullptr);

    void request(const TileKey& key) override;
    void cancel(const TileKey& key) override;
    int pendingCount() const override;

    bool hasKey() const { return !_Key.isEmpty(); }
    static QString quadKey(const TileKey& key);

private:
    QString _Key;
    QString _Culture;
    QString _Style;
    QPointer<QNetworkAccessManager> _Network;
    NetworkTileSource* _Fetch = nullptr;
};

} // namespace Vantel::Core::Map

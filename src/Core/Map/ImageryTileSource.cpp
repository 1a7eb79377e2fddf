/*
 * Builds tile addresses for the imagery service and leaves the loading to an inner
 * NetworkTileSource. The constructor creates that fetcher only when there is a key; request,
 * cancel and pendingCount forward to it, and its tileLoaded signal is passed on as this object's
 * own.
 */
#include "ImageryTileSource.h"

#include "Core/Logging/Categories.h"
#include "NetworkTileSource.h"

#include <QNetworkAccessManager>

#include <QUrl>

namespace Vantel::Core::Map {

namespace {
// Said once per run, whatever the number of maps.
bool noKeyLogged = false;
} // namespace

ImageryTileSource::ImageryTileSource(const QString& accessKey, const QString& culture, const QString& imageryStyle,
                                     QNetworkAccessManager* network, QObject* parent)
    : TileSource(parent)
    , _Key(accessKey)
    , _Culture(culture)
    , _Style(imageryStyle)
    , _Network(network)
{
    if (_Key.isEmpty()) {
        if (!noKeyLogged) {
            noKeyLogged = true;
            qCWarning(lcMap) << "The imagery service has no access key; its map shows no tiles";
        }
        return;
    }
    const QString kind = _Style == QLatin1String("road") ? QStringLiteral("r") : QStringLiteral("h");
    // Encoded so that a character such as & cannot split the query.
    const QString mkt = QString::fromLatin1(QUrl::toPercentEncoding(_Culture));
    const QString key = QString::fromLatin1(QUrl::toPercentEncoding(_Key));
    _Fetch = new NetworkTileSource(
        [kind, mkt, key](const TileKey& tile) {
            // A single arg call fills all five places in one pass, so a sequence such as %2 inside
            // an encoded value is not taken for a place marker. Row 3 and column 4 give 7 % 4,
            // host number 3.
            return QStringLiteral("https://ecn.t%1.tiles.virtualearth.net/tiles/%2%3.jpeg?g=1&mkt=%4&key=%5")
                .arg(QString::number(unsigned(tile.row + tile.col) % 4u), kind, quadKey(tile), mkt, key);
        },
        network, this);
    connect(_Fetch, &TileSource::tileLoaded, this, &TileSource::tileLoaded);
}

// Gives one digit per level, highest bit first: the column bit adds 1, the row bit adds 2. Level
// 2, column 1, row 2 gives "21"; level 0 gives an empty text.
QString ImageryTileSource::quadKey(const TileKey& key)
{
    QString digits;
    for (int i = key.level; i > 0; --i) {
        int digit = 0;
        const int mask = 1 << (i - 1);
        if (key.col & mask)
            digit += 1;
        if (key.row & mask)
            digit += 2;
        digits.append(QChar(u'0' + digit));
    }
    return digits;
}

void ImageryTileSource::request(const TileKey& key)
{
    // Without a key nothing is asked for.
    if (_Fetch)
        _Fetch->request(key);
}

void ImageryTileSource::cancel(const TileKey& key)
{
    if (_Fetch)
        _Fetch->cancel(key);
}

int ImageryTileSource::pendingCount() const
{
    return _Fetch ? _Fetch->pendingCount() : 0;
}

} // namespace Vantel::Core::Map

/*
 * Turns a tile key into an address by plain text replacement, and tests whether a template is a
 * web address.
 */
#include "TileSource.h"

#include <QUrl>

namespace Vantel::Core::Map {

QString TileUrlTemplate::fill(const QString& pattern, const TileKey& key, const QStringList& subDomains)
{
    QString url = pattern;
    url.replace(QLatin1String("{level}"), QString::number(key.level));
    url.replace(QLatin1String("{row}"), QString::number(key.row));
    url.replace(QLatin1String("{col}"), QString::number(key.col));
    if (!subDomains.isEmpty()) {
        // Row 5, column 6 with four sub-domains gives 11 % 4 = 3, the last one; without
        // sub-domains the placeholder stays in the result.
        const qsizetype index = qsizetype(unsigned(key.row + key.col) % unsigned(subDomains.size()));
        url.replace(QLatin1String("{subDomain}"), subDomains.at(index));
    }
    return url;
}

bool TileUrlTemplate::isWeb(const QString& pattern)
{
    const QUrl url(pattern);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !url.host().isEmpty();
}

} // namespace Vantel::Core::Map

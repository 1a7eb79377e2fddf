/*
 * Identifies a map tile by level, row and column and turns these into the file name under which a
 * cache looks it up or writes it.
 */
#include "MapCacheItem.h"

#include "BL/Interface/ICache.h"
#include "BL/SettingManager.h"
#include "Core/Error.h"

namespace Vantel::Pagora::BL {

// Column comes before row here, but fillTemplate takes row before column; swapping two ints
// compiles and silently names another tile.
MapCacheItem::MapCacheItem(int level, int col, int row)
    : _Level(level), _Row(row), _Col(col)
{
}

QString MapCacheItem::downloadUrl() const
{
    throw Core::Error(QStringLiteral("Not implemented!"));
}

QString MapCacheItem::name() const
{
    return fillTemplate(SettingManager::instance().mapCacheRelativeUrl(), _Level, _Row, _Col);
}

double MapCacheItem::size() const
{
    throw Core::Error(QStringLiteral("Not implemented!"));
}

bool MapCacheItem::isCached(const Interface::ICache& cache) const
{
    // Size 0 asks for a file of any size, which also avoids size(), since that throws here.
    return cache.isFileCached(name(), 0);
}

bool MapCacheItem::isValid() const
{
    return _Level >= 0 && _Row >= 0 && _Col >= 0;
}

std::unique_ptr<Interface::IOutputStream> MapCacheItem::getOutputStream(Interface::ICache& cache) const
{
    return cache.getFileOutputStream(name());
}

QString MapCacheItem::fillTemplate(const QString& tileTemplate, int level, int row, int col)
{
    // With level 3, row 5 and column 7, "{level}/{row}/{col}" becomes "3/5/7". A placeholder the
    // template lacks is skipped.
    QString result = tileTemplate;
    const auto fillFirst = [&result](QLatin1StringView placeholder, int value) {
        const qsizetype at = result.indexOf(placeholder);
        if (at >= 0)
            result.replace(at, placeholder.size(), QString::number(value));
    };
    fillFirst(QLatin1StringView("{level}"), level);
    fillFirst(QLatin1StringView("{row}"), row);
    fillFirst(QLatin1StringView("{col}"), col);
    return result;
}

} // namespace Vantel::Pagora::BL

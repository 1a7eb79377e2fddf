/*
 * Fills the address template with level, row, column, whereas the constructor takes level, column,
 * row.
 */
#include "BaseMapCacheItem.h"

#include "BL/SettingManager.h"

namespace Vantel::Pagora::BL {

BaseMapCacheItem::BaseMapCacheItem(int level, int col, int row)
    : MapCacheItem(level, col, row)
{
}

QString BaseMapCacheItem::downloadUrl() const
{
    return fillTemplate(SettingManager::instance().mapBaseMapUrl(), _Level, _Row, _Col);
}

} // namespace Vantel::Pagora::BL

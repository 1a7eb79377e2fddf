#pragma once

#include "BL/MapCacheItem.h"

namespace Vantel::Pagora::BL {

// An offline tile of the road base map: fetched from the setting
// `mapBaseMapUrl` filled in, with a fixed size estimate for the progress sums.
class BaseMapCacheItem final : public MapCacheItem
{
public:
    static constexpr double ESTIMATED_SIZE = 16961;

    // Note the order: level, column, row.
    BaseMapCacheItem(int level, int col, int row);

    QString downloadUrl() const override;
    double size() const override { return ESTIMATED_SIZE; }
};

} // namespace Vantel::Pagora::BL

#pragma once

#include "BL/Interface/ICacheItem.h"

#include <QString>

namespace Vantel::Pagora::BL {

// One offline map tile, stored under the setting `mapCacheRelativeUrl`
// filled in with its level, row and column. It cannot be downloaded itself
// (downloadUrl and size fail with "Not implemented!"); BaseMapCacheItem can.
class MapCacheItem : public Interface::ICacheItem
{
public:
    // Note the order: level, column, row.
    MapCacheItem(int level, int col, int row);

    int level() const { return _Level; }
    int col() const { return _Col; }
    int row() const { return _Row; }

    QString downloadUrl() const override;
    // mapCacheRelativeUrl filled in.
    QString name() const override;
    double size() const override;
    // The tile's file exists, whatever its size.
    bool isCached(const Interface::ICache& cache) const override;
    // Level, row and column are all 0 or more.
    bool isValid() const override;
    std::unique_ptr<Interface::IOutputStream> getOutputStream(Interface::ICache& cache) const override;

    // Fills in a tile template: the first "{level}", then the first "{row}",
    // then the first "{col}", each in decimal; later copies stay.
    static QString fillTemplate(const QString& tileTemplate, int level, int row, int col);

protected:
    int _Level = -1;
    int _Row = -1;
    int _Col = -1;
};

} // namespace Vantel::Pagora::BL

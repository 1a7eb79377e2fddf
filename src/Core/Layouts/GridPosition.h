#pragma once

#include <cmath>
#include <limits>

namespace Vantel::Core::Layouts {

// A place found in the grid: the column and row of a block's top-left cell.
// Both are NaN while no place is known.
struct GridPosition
{
    double columnIndex = std::numeric_limits<double>::quiet_NaN();
    double rowIndex = std::numeric_limits<double>::quiet_NaN();

    bool isValid() const { return !std::isnan(columnIndex) && !std::isnan(rowIndex); }
};

} // namespace Vantel::Core::Layouts

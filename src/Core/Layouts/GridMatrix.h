#pragma once

#include <QtGlobal>

#include <limits>
#include <map>
#include <vector>

namespace Vantel::Core::Layouts {

// The occupancy of the grid during one pass of GridLayout: for each column,
// which rows are taken. A row that is not recorded is free; the matrix grows
// downwards without limit.
//
// Each column keeps its taken rows as runs (first row -> row after the last),
// so a block of many rows costs one entry and every query is bounded by the
// number of blocks taken, never by the size of a span. The number of columns
// is capped at MaxColumns.
class GridMatrix
{
public:
    // The most columns a matrix holds; larger counts are cut to it.
    static constexpr int MaxColumns = 128;
    static constexpr qint64 NoLimit = std::numeric_limits<qint64>::max();

    // One column for each whole index from 0 up to but not including
    // `columns` (at most MaxColumns); none for NaN, zero or below.
    static GridMatrix create(double columns);

    int columnCount() const { return static_cast<int>(_columns.size()); }

    // False outside the matrix's columns or above row 0.
    bool isTaken(int column, qint64 row) const;
    // True when every cell of the block is free; a block reaching outside the
    // matrix's columns is never free. A block without cells is free.
    bool isFree(int firstColumn, int columnCount, qint64 firstRow, qint64 rowCount) const;
    // Marks every cell of the block as taken (cells outside the matrix are
    // dropped).
    void take(int firstColumn, int columnCount, qint64 firstRow, qint64 rowCount);
    // The smallest row n at which the block of the given columns and rows
    // n to n + rowCount - 1 is free. The search gives up once n reaches
    // `stopAt` and returns a row at or above it. -1 when the columns reach
    // outside the matrix.
    qint64 findFreeRow(int firstColumn, int columnCount, qint64 rowCount, qint64 stopAt = NoLimit) const;

private:
    using Runs = std::map<qint64, qint64>;
    std::vector<Runs> _columns;
};

} // namespace Vantel::Core::Layouts

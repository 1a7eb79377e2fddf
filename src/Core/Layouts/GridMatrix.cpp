/*
 * Stores the taken rows of each column as ordered runs that neither overlap nor touch; take alone
 * adds to them and keeps that rule. Lookups lean on it: upper_bound gives the first run starting
 * after a row, and the run before it is the only one that can hold the row. findFreeRow marks
 * nothing, so a place it returns counts as taken only after a call to take.
 */
#include "GridMatrix.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace Vantel::Core::Layouts {

GridMatrix GridMatrix::create(double columns)
{
    GridMatrix matrix;
    // The negated test also catches NaN, which would slip through columns <= 0.
    if (!(columns > 0))
        return matrix;
    // A fraction gets a whole column: 2.5 gives columns 0, 1 and 2. Capping before the cast keeps
    // infinity and huge counts in range.
    const double count = std::min(std::ceil(columns), static_cast<double>(MaxColumns));
    matrix._columns.resize(static_cast<std::size_t>(count));
    return matrix;
}

bool GridMatrix::isTaken(int column, qint64 row) const
{
    if (column < 0 || column >= columnCount() || row < 0)
        return false;
    const Runs& runs = _columns[static_cast<std::size_t>(column)];
    auto it = runs.upper_bound(row);
    if (it == runs.begin())
        return false;
    --it;
    return row < it->second;
}

bool GridMatrix::isFree(int firstColumn, int count, qint64 firstRow, qint64 rowCount) const
{
    if (count <= 0 || rowCount <= 0)
        return true;
    // Subtracting instead of adding count to firstColumn avoids an integer overflow.
    if (firstColumn < 0 || firstColumn > columnCount() - count)
        return false;
    const qint64 end = firstRow + rowCount;
    for (int c = firstColumn; c < firstColumn + count; ++c) {
        const Runs& runs = _columns[static_cast<std::size_t>(c)];
        // The first run that ends after firstRow is the only one that can
        // overlap the block first.
        auto it = runs.upper_bound(firstRow);
        if (it != runs.begin() && std::prev(it)->second > firstRow)
            return false;
        if (it != runs.end() && it->first < end)
            return false;
    }
    return true;
}

void GridMatrix::take(int firstColumn, int count, qint64 firstRow, qint64 rowCount)
{
    if (rowCount <= 0)
        return;
    firstRow = std::max<qint64>(firstRow, 0);
    const int from = std::max(firstColumn, 0);
    const int to = std::min(firstColumn + std::max(count, 0), columnCount());
    for (int c = from; c < to; ++c) {
        Runs& runs = _columns[static_cast<std::size_t>(c)];
        qint64 start = firstRow;
        qint64 end = firstRow + rowCount;
        auto it = runs.upper_bound(start);
        if (it != runs.begin()) {
            auto prev = std::prev(it);
            // Equality counts too, so touching runs merge: with 0 -> 2 stored, taking rows 2 and 3
            // leaves the single run 0 -> 4.
            if (prev->second >= start) {
                start = prev->first;
                end = std::max(end, prev->second);
                runs.erase(prev);
            }
        }
        while (it != runs.end() && it->first <= end) {
            end = std::max(end, it->second);
            it = runs.erase(it);
        }
        // A run that began at start was erased above, so emplace always inserts.
        runs.emplace(start, end);
    }
}

qint64 GridMatrix::findFreeRow(int firstColumn, int count, qint64 rowCount, qint64 stopAt) const
{
    if (count <= 0)
        return 0;
    if (firstColumn < 0 || firstColumn > columnCount() - count)
        return -1;
    rowCount = std::max<qint64>(rowCount, 1);
    qint64 row = 0;
    // Each step moves the row past the end of one run that is in the way, and
    // a run passed is never met again: the search ends after at most as many
    // steps as there are runs.
    bool moved = true;
    // A move made for one column may run into a block in an earlier one, so the columns are
    // checked until a whole round moves nothing. With runs 0 -> 2 and 3 -> 5 in one column and
    // rowCount 2, the row goes 0, 2, 5, as the gap at row 2 is too short.
    while (moved && row < stopAt) {
        moved = false;
        for (int c = firstColumn; c < firstColumn + count && row < stopAt; ++c) {
            const Runs& runs = _columns[static_cast<std::size_t>(c)];
            auto it = runs.upper_bound(row);
            if (it != runs.begin() && std::prev(it)->second > row) {
                row = std::prev(it)->second;
                moved = true;
                it = runs.upper_bound(row);
            }
            if (it != runs.end() && it->first < row + rowCount) {
                row = it->second;
                moved = true;
            }
        }
    }
    return row;
}

} // namespace Vantel::Core::Layouts

/*
 * Places items in a grid of equal cells, in the order they were added, each in the topmost row
 * that has room and there in the leftmost column. One routine, runPass(), does both jobs: without
 * an origin it only measures, for sizeHint() and heightForWidth(); with one it also sets the
 * geometries, for setGeometry(). NaN as column width or row height means automatic, and
 * columnWidthFor() and rowHeightFor() resolve it against a given width. Measured sizes are
 * remembered per width until invalidate(), so a change to settings or items has to end there.
 */
#include "GridLayout.h"

#include "Core/Interfaces/IGridElement.h"
#include "GridMatrix.h"
#include "GridPosition.h"
#include "Core/Utils/Values.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

namespace Vantel::Core::Layouts {

namespace {

constexpr double PixelLimit = QWIDGETSIZE_MAX;

// A pixel coordinate: rounded, NaN as 0, never outside the toolkit's range.
int toPixel(double value)
{
    if (std::isnan(value))
        return 0;
    // Clamped before rounding, so that infinite or huge values still fit an int.
    return static_cast<int>(std::lround(std::clamp(value, -PixelLimit, PixelLimit)));
}

// A measured extent: the next whole pixel at or above the value.
int toMeasuredPixel(double value)
{
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::ceil(std::clamp(value, 0.0, PixelLimit)));
}

// The element's preferred height: its height for the block's width when it
// has one, else its size hint (which holds an explicit height). A block that
// the gaps make narrower than nothing asks for the height at width 0.
double preferredHeight(QLayoutItem* item, int blockWidth)
{
    if (item->hasHeightForWidth())
        return item->heightForWidth(std::max(0, blockWidth));
    return item->sizeHint().height();
}

} // namespace

GridLayout::GridLayout(QWidget* target)
    : QLayout(target)
{
    // Spacing around the grid is the layout's own padding.
    setContentsMargins(0, 0, 0, 0);
}

GridLayout::~GridLayout()
{
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void GridLayout::setGap(double value)
{
    // Keeps the gap a number not below 0; runPass() relies on that when it divides by cell height
    // plus gap.
    if (std::isnan(value) || value < 0 || value == _gap)
        return;
    _gap = value;
    changed();
}

void GridLayout::setPadding(double value)
{
    // Compared with the last value given here, not with the four sides: after setPadding(10) and
    // setPaddingLeft(4), another setPadding(10) leaves the left side at 4.
    if (Utils::sameValue(value, _padding))
        return;
    _padding = value;
    changed();
    setPaddingBottom(value);
    setPaddingLeft(value);
    setPaddingRight(value);
    setPaddingTop(value);
}

void GridLayout::setPaddingLeft(double value)
{
    setSide(_paddingLeft, value);
}

void GridLayout::setPaddingRight(double value)
{
    setSide(_paddingRight, value);
}

void GridLayout::setPaddingTop(double value)
{
    setSide(_paddingTop, value);
}

void GridLayout::setPaddingBottom(double value)
{
    setSide(_paddingBottom, value);
}

void GridLayout::setSide(double& field, double value)
{
    if (Utils::sameValue(field, value))
        return;
    field = value;
    changed();
}

void GridLayout::setColumns(double value)
{
    // At least one column, so the division in columnWidthFor() is sound. Fractions are kept.
    if (std::isnan(value) || value < 1 || value == _columns)
        return;
    _columns = value;
    changed();
}

double GridLayout::columnWidth() const
{
    if (parentWidget() && std::isnan(_columnWidth))
        return columnWidthFor(targetWidth());
    return _columnWidth;
}

void GridLayout::setColumnWidth(double value)
{
    // Zero, negative values and NaN all fail the comparison and switch back to the automatic
    // width.
    const double stored = value > 0 ? value : NaN;
    if (Utils::sameValue(stored, _columnWidth))
        return;
    _columnWidth = stored;
    changed();
}

double GridLayout::rowHeight() const
{
    if (parentWidget() && std::isnan(_rowHeight))
        return columnWidth();
    return _rowHeight;
}

void GridLayout::setRowHeight(double value)
{
    const double stored = value > 0 ? value : NaN;
    if (Utils::sameValue(stored, _rowHeight))
        return;
    _rowHeight = stored;
    changed();
}

double GridLayout::columnWidthFor(double width) const
{
    if (!std::isnan(_columnWidth))
        return _columnWidth;
    // Width 340, paddings of 10 on both sides, gap 10 and 3 columns give (340 - 20 - 20) / 3 =
    // 100. In a very narrow target the result can be negative.
    return (width - _paddingLeft - _paddingRight - _gap * (_columns - 1)) / _columns;
}

double GridLayout::rowHeightFor(double width) const
{
    if (!std::isnan(_rowHeight))
        return _rowHeight;
    // Without a row height of their own the cells are square.
    return columnWidthFor(width);
}

double GridLayout::targetWidth() const
{
    const QWidget* target = parentWidget();
    return target ? target->contentsRect().width() : NaN;
}

void GridLayout::changed()
{
    if (parentWidget())
        invalidate();
}

void GridLayout::addItem(QLayoutItem* item)
{
    if (!item)
        return;
    _items.append(item);
    invalidate();
}

QLayoutItem* GridLayout::itemAt(int index) const
{
    return index >= 0 && index < _items.size() ? _items.at(index) : nullptr;
}

QLayoutItem* GridLayout::takeAt(int index)
{
    if (index < 0 || index >= _items.size())
        return nullptr;
    QLayoutItem* item = _items.takeAt(index);
    invalidate();
    return item;
}

int GridLayout::count() const
{
    return static_cast<int>(_items.size());
}

QSize GridLayout::sizeHint() const
{
    if (!parentWidget())
        return QSize(0, 0);
    return measuredSize(targetWidth());
}

QSize GridLayout::minimumSize() const
{
    // Automatic columns shrink with the target, so they ask for no minimum; fixed ones need the
    // whole measured grid.
    if (!parentWidget() || std::isnan(_columnWidth))
        return QSize(0, 0);
    return sizeHint();
}

bool GridLayout::hasHeightForWidth() const
{
    // With a fixed column width neither cell size depends on the width offered, so the height does
    // not either.
    return std::isnan(_columnWidth);
}

int GridLayout::heightForWidth(int width) const
{
    if (!parentWidget())
        return -1;
    return measuredSize(width).height();
}

QSize GridLayout::measuredSize(double width) const
{
    if (const auto known = _measured.constFind(width); known != _measured.cend())
        return *known;
    const Extent extent = runPass(width, nullptr);
    const QSize size(toMeasuredPixel(extent.width), toMeasuredPixel(extent.height));
    // Resizing asks for many widths; emptying the store at 16 entries bounds it, at the price of
    // measuring again.
    if (_measured.size() >= 16)
        _measured.clear();
    _measured.insert(width, size);
    return size;
}

void GridLayout::invalidate()
{
    // Qt also calls this when a child's size hint changes, which no setter here notices, so the
    // sizes are dropped here and not in changed().
    _measured.clear();
    QLayout::invalidate();
}

void GridLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    if (!parentWidget())
        return;
    QSizeF content(0, 0);
    if (!_items.isEmpty()) {
        // A zero-sized call places nothing: the elements keep their bounds.
        if (rect.width() <= 0 || rect.height() <= 0)
            return;
        const QPoint origin = rect.topLeft();
        // The cells are computed from the target's width, as in sizeHint(); `rect` contributes
        // only the origin.
        const Extent extent = runPass(targetWidth(), &origin);
        content = QSizeF(extent.width, extent.height);
    }
    if (content != _contentSize) {
        // Stored before the signal, so that a slot reading the content size gets the new one.
        _contentSize = content;
        Q_EMIT contentSizeChanged();
    }
}

// Measuring and placing share this pass so that the size promised and the size used come from the
// same arithmetic. The extent includes the padding on all sides.
GridLayout::Extent GridLayout::runPass(double width, const QPoint* origin) const
{
    Extent extent;
    // Whole-column indices and spans never go past the matrix's cap.
    const double columns = std::min(_columns, static_cast<double>(GridMatrix::MaxColumns));
    GridMatrix matrix = GridMatrix::create(columns);
    const double cellWidth = columnWidthFor(width);
    const double cellHeight = rowHeightFor(width);

    for (QLayoutItem* item : _items) {
        // Hidden widgets count as empty: they take no cells and the later items move up.
        if (!item || item->isEmpty())
            continue;
        auto* element = item->widget() ? dynamic_cast<Interfaces::IGridElement*>(item->widget()) : nullptr;

        double columnSpan = element ? element->columnSpan() : 1;
        // Written as a negation so that NaN becomes 1 as well.
        if (!(columnSpan > 0))
            columnSpan = 1;
        columnSpan = std::min(columnSpan, columns);
        const double blockWidth = cellWidth * columnSpan + _gap * (columnSpan - 1);

        double givenSpan = element ? element->rowSpan() : 1;
        if (!(givenSpan > 0))
            givenSpan = 1;
        double rowSpan = givenSpan;
        const double blockHeight = std::ceil(cellHeight * givenSpan + _gap * (givenSpan - 1));
        if (blockHeight > 0) {
            // cellHeight + gap is above 0 here: blockHeight is span * (cellHeight
            // + gap) - gap with a span above 0 and a gap not below 0.
            const double preferred = preferredHeight(item, toPixel(blockWidth));
            // An item too tall for its rows gets more of them. With cell height 50, gap 10, span 1
            // and a preferred height of 130, it lacks 80; 80 / 60 rounds up to 2, so the span
            // becomes 3 and the block 170 high.
            if (preferred > blockHeight)
                rowSpan = givenSpan + std::ceil((preferred - blockHeight) / (cellHeight + _gap));
        }
        if (!(rowSpan >= givenSpan))
            rowSpan = givenSpan;
        // Bounded before the conversion to qint64 below, which is undefined for an infinite span.
        rowSpan = std::min(rowSpan, MaxRowSpan);

        // The cells a block takes are the whole indices from its first one to
        // first + span - 1, but at least one in each direction.
        const int columnCells = std::max(1, static_cast<int>(std::floor(columnSpan)));
        const qint64 rowCells = std::max<qint64>(1, static_cast<qint64>(std::floor(rowSpan)));

        const GridPosition place = findFreePosition(matrix, columns, columnSpan, columnCells, rowCells);
        if (!place.isValid())
            continue;
        // Marked before the next item is looked at, so that its search sees these cells as taken.
        matrix.take(static_cast<int>(place.columnIndex), columnCells, static_cast<qint64>(place.rowIndex), rowCells);

        const double w = blockWidth;
        const double h = cellHeight * rowSpan + _gap * (rowSpan - 1);
        const double x = _paddingLeft + (cellWidth + _gap) * place.columnIndex;
        const double y = _paddingTop + (cellHeight + _gap) * place.rowIndex;
        const double right = x + w + _paddingRight;
        const double bottom = y + h + _paddingBottom;
        if (right > extent.width)
            extent.width = right;
        if (bottom > extent.height)
            extent.height = bottom;

        if (origin) {
            const int left = toPixel(origin->x() + x);
            const int top = toPixel(origin->y() + y);
            // Taken from the rounded edges, not by rounding the width: two cells of 33.5 without a
            // gap get 34 and 33 pixels and meet exactly at 34.
            const int width = std::max(0, toPixel(origin->x() + x + w) - left);
            const int height = std::max(0, toPixel(origin->y() + y + h) - top);
            item->setGeometry(QRect(left, top, width, height));
        }
    }
    return extent;
}

// Tries the columns from left to right and keeps the smallest free row. With 3 columns a block of
// span 2 may start at 0 or 1, since 2 + 2 - 1 reaches 3. The caller has cut the span to the column
// count, so column 0 passes that test.
GridPosition GridLayout::findFreePosition(const GridMatrix& matrix, double columns, double columnSpan,
                                          int columnCells, qint64 rowCells) const
{
    GridPosition best;
    qint64 bestRow = GridMatrix::NoLimit;
    for (int k = 0; k < matrix.columnCount(); ++k) {
        // The block does not fit when it would reach past the last column;
        // neither does it at any later column.
        if (k + columnSpan - 1 >= columns)
            break;
        const qint64 row = matrix.findFreeRow(k, columnCells, rowCells, bestRow);
        if (row < 0)
            continue;
        // Only a strictly smaller row wins: ties keep the leftmost column.
        if (!best.isValid() || row < bestRow) {
            best.columnIndex = k;
            best.rowIndex = static_cast<double>(row);
            bestRow = row;
        }
        // No row lies above 0 and ties stay left, so later columns cannot win.
        if (bestRow == 0)
            break;
    }
    return best;
}

} // namespace Vantel::Core::Layouts

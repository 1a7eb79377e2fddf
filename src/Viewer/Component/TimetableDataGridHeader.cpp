/*
 * Paints and measures the column header cells through one renderer, and turns a press and release
 * on the same sortable cell into sortRequested. It sorts nothing itself: the grid answers the
 * signal, sets _ArrowColumn and calls prepareArrow(). The hovered, pressed and arrow columns are
 * kept as section indexes, with -1 for none, and painting derives each cell's look from them.
 */
#include "TimetableDataGridHeader.h"

#include "TimetableDataGrid.h"
#include "TimetableDataGridModel.h"

#include <QMouseEvent>
#include <QPainter>

namespace Vantel::Pagora::Viewer::Component {

TimetableDataGridHeader::TimetableDataGridHeader(TimetableDataGrid* grid)
    : QHeaderView(Qt::Horizontal, grid),
      _Grid(grid),
      _Renderer(new Renderer::TimetableDataGridHeaderRenderer(this))
{
    // Qt's own click handling is not used; the mouse handlers below follow presses themselves and
    // do not call the base class.
    setSectionsClickable(false);
    setSectionsMovable(false);
    setHighlightSections(false);
    setSortIndicatorShown(false);
    // Without tracking, moves arrive only while a button is down and hovering would not show.
    setMouseTracking(true);
    setMinimumSectionSize(Renderer::TimetableDataGridHeaderRenderer::MIN_SIZE);
}

bool TimetableDataGridHeader::isSortable(int logicalIndex) const
{
    const QList<TimetableDataGridColumn>& columns = _Grid->columns();
    // The range is checked before the list is indexed, as logicalIndexAt() gives -1 for a point
    // outside the sections.
    return _Grid->sortableColumns() && logicalIndex >= 0 && logicalIndex < columns.size()
        && columns[logicalIndex].sortable;
}

QString TimetableDataGridHeader::sectionState(int logicalIndex) const
{
    return Renderer::TimetableDataGridHeaderRenderer::stateFor(isSortable(logicalIndex), _Hovered == logicalIndex,
                                                               _Pressed == logicalIndex);
}

const Renderer::TimetableDataGridSortArrow* TimetableDataGridHeader::arrow(int logicalIndex) const
{
    // The first test matters when there is no arrow: an index of -1 would otherwise equal
    // _ArrowColumn.
    return logicalIndex >= 0 && logicalIndex == _ArrowColumn ? &_Arrow : nullptr;
}

void TimetableDataGridHeader::prepareArrow()
{
    // An arrow index outside the present columns is reset to -1, so a stale one draws nothing.
    const QList<TimetableDataGridColumn>& columns = _Grid->columns();
    if (_ArrowColumn >= 0 && _ArrowColumn < columns.size())
        _Arrow.prepare(columns[_ArrowColumn].sortDescending);
    else
        _ArrowColumn = -1;
    updateGeometry();
    viewport()->update();
}

void TimetableDataGridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    const QString text = model() ? model()->headerData(logicalIndex, Qt::Horizontal).toString() : QString();
    _Renderer->paint(painter, rect, text, font(), sectionState(logicalIndex), arrow(logicalIndex));
}

QSize TimetableDataGridHeader::sectionSizeFromContents(int logicalIndex) const
{
    const QString text = model() ? model()->headerData(logicalIndex, Qt::Horizontal).toString() : QString();
    // Measures at the width the section already has, so the text affects only the height.
    const int width = sectionSize(logicalIndex);
    return QSize(width, _Renderer->heightFor(text, font(), width, arrow(logicalIndex) != nullptr));
}

QSize TimetableDataGridHeader::sizeHint() const
{
    // As high as the highest cell needs at the widths the cells have.
    int height = Renderer::TimetableDataGridHeaderRenderer::MIN_SIZE;
    // A header without sections keeps the minimum size as its height.
    for (int i = 0; i < count(); ++i)
        height = std::max(height, sectionSizeFromContents(i).height());
    return QSize(length(), height);
}

void TimetableDataGridHeader::mousePressEvent(QMouseEvent* event)
{
    const int section = logicalIndexAt(event->position().toPoint());
    // A press on a cell that cannot sort is stored as -1, so its release asks for nothing.
    _Pressed = isSortable(section) ? section : -1;
    viewport()->update();
    event->accept();
}

void TimetableDataGridHeader::mouseReleaseEvent(QMouseEvent* event)
{
    // Cleared before the signal goes out, so the sort it starts no longer finds the cell pressed.
    // Pressing section 1 and releasing over section 2 sorts nothing.
    const int pressed = _Pressed;
    _Pressed = -1;
    viewport()->update();
    event->accept();
    if (pressed >= 0 && logicalIndexAt(event->position().toPoint()) == pressed)
        Q_EMIT sortRequested(pressed);
}

void TimetableDataGridHeader::mouseMoveEvent(QMouseEvent* event)
{
    const int section = logicalIndexAt(event->position().toPoint());
    // Repaints when the pointer crosses into another section, not at every move.
    if (section != _Hovered) {
        _Hovered = section;
        viewport()->update();
    }
    event->accept();
}

void TimetableDataGridHeader::leaveEvent(QEvent* event)
{
    // No move event follows once the pointer has left, so the last cell would stay highlighted.
    _Hovered = -1;
    viewport()->update();
    QHeaderView::leaveEvent(event);
}

} // namespace Vantel::Pagora::Viewer::Component

#pragma once

#include "Renderer/TimetableDataGridHeaderRenderer.h"

#include <QHash>
#include <QHeaderView>

namespace Vantel::Pagora::Viewer::Component {

class TimetableDataGrid;

// The header row of a TimetableDataGrid: one cell per column, drawn by a
// TimetableDataGridHeaderRenderer. A cell is sortable when the grid's
// sortableColumns and the column's own sortable flag are both true; a touch
// on a sortable cell asks the grid to sort by that column. The cell of the
// column the rows are sorted by shows the sort arrow; the arrow is made for
// a column once and kept while that column stays the sorted one.
class TimetableDataGridHeader : public QHeaderView
{
    Q_OBJECT
public:
    explicit TimetableDataGridHeader(TimetableDataGrid* grid);

    Renderer::TimetableDataGridHeaderRenderer* renderer() const { return _Renderer; }

    bool isSortable(int logicalIndex) const;
    // "normal", "hovered", "down" or "disabled".
    QString sectionState(int logicalIndex) const;
    // The arrow of the column, null while the rows are not sorted by it.
    const Renderer::TimetableDataGridSortArrow* arrow(int logicalIndex) const;
    // The arrow's column, -1 for none.
    int arrowColumn() const { return _ArrowColumn; }

    QSize sizeHint() const override;

Q_SIGNALS:
    void sortRequested(int logicalIndex);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    friend class TimetableDataGrid;
    // Called by the grid after each sort and each new list of rows or columns.
    void prepareArrow();

    TimetableDataGrid* _Grid;
    Renderer::TimetableDataGridHeaderRenderer* _Renderer;
    Renderer::TimetableDataGridSortArrow _Arrow;
    int _ArrowColumn = -1;
    int _Hovered = -1;
    int _Pressed = -1;
};

} // namespace Vantel::Pagora::Viewer::Component

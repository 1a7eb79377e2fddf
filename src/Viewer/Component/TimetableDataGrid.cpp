/*
 * Joins a model, a header and a cell renderer into one table view and keeps widths and heights in
 * step with their content. New columns, new rows and a new order go to the model first, then the
 * header prepares its arrow, and only then are heights measured, since they depend on both. A
 * touch comes back from the header as sortRequested and ends in sortByColumnTouch. The sorted
 * column's index lives in the header, its direction in the model's column.
 */
#include "TimetableDataGrid.h"

#include "Renderer/TimetableDataGridItemRenderer.h"
#include "TimetableDataGridHeader.h"
#include "TimetableDataGridModel.h"

#include "Core/Components/ViewerScale.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>

namespace Vantel::Pagora::Viewer::Component {

using Core::Components::ViewerScale;

// The three helpers are children of the grid and are deleted with it; setting a model or delegate
// on a view does not hand over ownership.
TimetableDataGrid::TimetableDataGrid(QWidget* parent)
    : QTableView(parent),
      _Model(new TimetableDataGridModel(this)),
      _Header(new TimetableDataGridHeader(this)),
      _ItemRenderer(new Renderer::TimetableDataGridItemRenderer(this))
{
    setObjectName(QStringLiteral("timetableDataGrid"));
    setHorizontalHeader(_Header);
    setModel(_Model);
    setItemDelegate(_ItemRenderer);
    verticalHeader()->hide();
    // Stops the user from dragging column edges; setColumnWidth() from code still works.
    _Header->setSectionResizeMode(QHeaderView::Fixed);
    _Header->setStretchLastSection(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::NoFocus);
    // Qt's own sorting stays off, so a touch sorts only by way of sortRequested.
    setSortingEnabled(false);
    setWordWrap(true);
    setCornerButtonEnabled(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setShowGrid(true);
    setGridStyle(Qt::SolidLine);
    setFrameShape(QFrame::Box);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Window, Qt::white);
    colours.setColor(QPalette::Mid, QColor(0xCC, 0xCC, 0xCC));
    setPalette(colours);
    setStyleSheet(QStringLiteral("QTableView { gridline-color: #CCCCCC; border: 1px solid #999999; }"));
    connect(_Header, &TimetableDataGridHeader::sortRequested, this, &TimetableDataGrid::sortByColumnTouch);
}

TimetableDataGrid::~TimetableDataGrid() = default;

void TimetableDataGrid::setFixedColumnWidth(double units)
{
    if (Core::Utils::sameValue(_ColumnWidth, units))
        return;
    _ColumnWidth = units;
    Q_EMIT columnWidthChanged();
    // NaN is not above 0, so an unset width changes nothing. With no columns yet, the width is
    // kept and setColumns() applies it.
    if (!_Model->columns().isEmpty() && _ColumnWidth > 0)
        applyColumnWidth();
}

void TimetableDataGrid::applyColumnWidth()
{
    // A tiny width could round to 0 pixels, which would hide the column.
    const int pixels = std::max(1, ViewerScale::scaled(_ColumnWidth));
    for (int i = 0; i < _Model->columns().size(); ++i)
        QTableView::setColumnWidth(i, pixels);
    // Both heights depend on where texts wrap, so they are measured after all widths are set.
    updateHeaderHeight();
    updateRowHeights();
}

bool TimetableDataGrid::hasData() const
{
    return !_Model->rows().isEmpty();
}

void TimetableDataGrid::setHeaderHeight(double units)
{
    if (Core::Utils::sameValue(_HeaderHeight, units))
        return;
    _HeaderHeight = units;
    updateHeaderHeight();
    Q_EMIT headerHeightChanged();
}

void TimetableDataGrid::setSortableColumns(bool value)
{
    if (_SortableColumns == value)
        return;
    _SortableColumns = value;
    // Whether a cell is sortable is looked up while painting, so a repaint is enough.
    _Header->viewport()->update();
    Q_EMIT sortableColumnsChanged();
}

const QList<TimetableDataGrid::Column>& TimetableDataGrid::columns() const
{
    return _Model->columns();
}

void TimetableDataGrid::setColumns(const QList<Column>& columns)
{
    _Model->setColumns(columns);
    // An index into the former columns could put the arrow on an unrelated one.
    _Header->_ArrowColumn = -1;
    if (_ColumnWidth > 0)
        applyColumnWidth();
    _Header->prepareArrow();
    // Also needed when no fixed width is set and applyColumnWidth() has not run.
    updateHeaderHeight();
    updateRowHeights();
}

const QList<Core::Xml::XmlElement>& TimetableDataGrid::rows() const
{
    return _Model->rows();
}

void TimetableDataGrid::setRows(const QList<Core::Xml::XmlElement>& rows)
{
    _Model->setRows(rows);
    // New rows come in their own order, not in that of the last touch.
    _Header->_ArrowColumn = -1;
    _Header->prepareArrow();
    updateRowHeights();
    Q_EMIT dataProviderChanged();
}

void TimetableDataGrid::sortByColumnTouch(int column)
{
    if (!_Header->isSortable(column))
        return;
    // A first touch on column 2 sorts ascending whatever direction the column holds. A second
    // finds the arrow there and sortDescending false, so it sorts descending; a third turns it
    // back.
    const bool again = _Header->_ArrowColumn == column;
    const bool descending = again && !_Model->columns()[column].sortDescending;
    _Model->sort(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    _Header->_ArrowColumn = column;
    // Must follow the sort, because the arrow takes its direction from the model's column.
    _Header->prepareArrow();
    updateHeaderHeight();
    updateRowHeights();
}

QSize TimetableDataGrid::minimumSizeHint() const
{
    return QSize(ViewerScale::scaled(MIN_WIDTH), ViewerScale::scaled(MIN_HEIGHT));
}

void TimetableDataGrid::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        if (isEnabled()) {
            // Setting an effect deletes the one before it, so null both restores full opacity and
            // frees the old effect.
            setGraphicsEffect(nullptr);
        } else {
            auto* effect = new QGraphicsOpacityEffect(this);
            effect->setOpacity(DISABLED_ALPHA);
            setGraphicsEffect(effect);
        }
    }
    QTableView::changeEvent(event);
}

void TimetableDataGrid::updateHeaderHeight()
{
    // NaN fails this test too, so an unset height falls back to what the header's texts need.
    if (_HeaderHeight > 0)
        _Header->setFixedHeight(std::max(1, ViewerScale::scaled(_HeaderHeight)));
    else
        _Header->setFixedHeight(_Header->sizeHint().height());
}

// Heights belong to row positions, not to the data in them, so a sort needs this as much as new
// rows do.
void TimetableDataGrid::updateRowHeights()
{
    // At most as many rows as the grid is given, each measured once per change.
    resizeRowsToContents();
}

} // namespace Vantel::Pagora::Viewer::Component

/*
 * Holds the rows and columns behind a grid and turns them into cell and header texts. The views
 * ask through data() and headerData(), which check role and range and shorten long texts with
 * LongText::cut. Replacing rows or columns resets the model and then raises a signal of its own.
 * sort() stores the direction in the column and reorders the row list itself, so rows() afterwards
 * returns the sorted order.
 */
#include "TimetableDataGridModel.h"

#include "Core/Utils/LongText.h"

#include <algorithm>

namespace Vantel::Pagora::Viewer::Component {

// Reduces every result to -1, 0 or 1. Without a compare function the attribute texts are compared
// by character code, not as numbers: "10" comes before "9", and "B" before "a".
int TimetableDataGridColumn::compareAscending(const Core::Xml::XmlElement& a, const Core::Xml::XmlElement& b) const
{
    if (compare) {
        const int result = compare(a, b);
        return result < 0 ? -1 : (result > 0 ? 1 : 0);
    }
    const int result = a.attributeText(dataField).compare(b.attributeText(dataField), Qt::CaseSensitive);
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

// Negation is harmless here because compareAscending returns just -1, 0 or 1; equal rows give 0 in
// both directions.
int TimetableDataGridColumn::compareInOrder(const Core::Xml::XmlElement& a, const Core::Xml::XmlElement& b) const
{
    const int result = compareAscending(a, b);
    return sortDescending ? -result : result;
}

TimetableDataGridModel::TimetableDataGridModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

// The rows stay as they are and are not sorted again. columnsChanged goes out after the reset has
// ended, so its listeners already read the new columns.
void TimetableDataGridModel::setColumns(const QList<Column>& columns)
{
    beginResetModel();
    _Columns = columns;
    endResetModel();
    Q_EMIT columnsChanged();
}

void TimetableDataGridModel::setRows(const QList<Row>& rows)
{
    beginResetModel();
    _Rows = rows;
    endResetModel();
    Q_EMIT rowsChanged();
}

// An index outside the current lists gives an empty text.
QString TimetableDataGridModel::cellText(int row, int column) const
{
    if (row < 0 || row >= _Rows.size() || column < 0 || column >= _Columns.size())
        return {};
    // Texts from outside: what a cell can show, whatever their length.
    return Core::Utils::LongText::cut(_Rows[row].attributeText(_Columns[column].dataField));
}

// A table has no child rows, so a valid parent gives 0.
int TimetableDataGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(_Rows.size());
}

int TimetableDataGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(_Columns.size());
}

QVariant TimetableDataGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    if (role == Qt::ToolTipRole)
        return {};
    return cellText(index.row(), index.column());
}

QVariant TimetableDataGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= _Columns.size())
        return {};
    return Core::Utils::LongText::cut(_Columns[section].headerText);
}

Qt::ItemFlags TimetableDataGridModel::flags(const QModelIndex& index) const
{
    // Shown, never selected or edited.
    return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

void TimetableDataGridModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= _Columns.size() || !_Columns[column].sortable)
        return;
    // A reference, not a copy: the direction must land in the stored column before sorting,
    // because compareInOrder reads it from there for each pair.
    Column& sorted = _Columns[column];
    sorted.sortDescending = order == Qt::DescendingOrder;
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::stable_sort(_Rows.begin(), _Rows.end(),
                     [&sorted](const Row& a, const Row& b) { return sorted.compareInOrder(a, b) < 0; });
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

} // namespace Vantel::Pagora::Viewer::Component

#pragma once

#include "TimetableDataGridColumn.h"

#include <QAbstractTableModel>
#include <QList>

namespace Vantel::Pagora::Viewer::Component {

// The rows and columns a TimetableDataGrid shows: one row per XML element,
// one column per TimetableDataGridColumn; a cell is the row's attribute named
// by the column's dataField (empty when the row lacks it), always plain text.
// Read-only. sort() orders the rows by one column with the column's compare
// (stable, so rows equal there keep their order) and records the direction
// in the column.
class TimetableDataGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using Column = TimetableDataGridColumn;
    using Row = Core::Xml::XmlElement;

    explicit TimetableDataGridModel(QObject* parent = nullptr);

    const QList<Column>& columns() const { return _Columns; }
    void setColumns(const QList<Column>& columns);
    const QList<Row>& rows() const { return _Rows; }
    void setRows(const QList<Row>& rows);

    // The cell's text: the attribute's text, "" without one.
    QString cellText(int row, int column) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Nothing for a column out of range or one that is not sortable.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

Q_SIGNALS:
    void columnsChanged();
    void rowsChanged();

private:
    QList<Column> _Columns;
    QList<Row> _Rows;
};

} // namespace Vantel::Pagora::Viewer::Component

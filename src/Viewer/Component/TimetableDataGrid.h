#pragma once

#include "TimetableDataGridColumn.h"
#include "Core/Utils/Values.h"

#include <QList>
#include <QPointer>
#include <QTableView>

namespace Vantel::Pagora::Viewer::Component {

class TimetableDataGridHeader;
class TimetableDataGridModel;
namespace Renderer {
class TimetableDataGridItemRenderer;
}

// A read-only table of rows (XML elements) and columns: no selection, no
// editing, no resizing of columns by the user. Every cell is drawn by a
// TimetableDataGridItemRenderer and every header cell by the header's
// TimetableDataGridHeaderRenderer, both shrinking a text that wraps. It
// knows nothing of timetables: it shows whatever it is given.
//
// columnWidth (units; NaN at first): when above 0, the width of every
// column, whether it is set before or after the columns arrive; otherwise
// the columns keep the grid's default width. sortableColumns: a touch on
// a sortable header cell sorts the rows by that column (first touch
// ascending, each further touch on the same column reverses), replacing any
// order the rows came in, and the header shows the arrow. hasData: the grid
// has at least one row. headerHeight (units, NaN at first): when above 0 the
// header row's height; the grid never sets it.
//
// Rows are as high as their cells' texts need (at most the renderer's
// lines). While disabled the whole grid is drawn at alpha 0.5.
class TimetableDataGrid : public QTableView
{
    Q_OBJECT
    Q_PROPERTY(double columnWidth READ fixedColumnWidth WRITE setFixedColumnWidth NOTIFY columnWidthChanged)
    Q_PROPERTY(bool hasData READ hasData NOTIFY dataProviderChanged)
    Q_PROPERTY(double headerHeight READ headerHeight WRITE setHeaderHeight NOTIFY headerHeightChanged)
    Q_PROPERTY(bool sortableColumns READ sortableColumns WRITE setSortableColumns NOTIFY sortableColumnsChanged)
public:
    using Column = TimetableDataGridColumn;

    static constexpr double DISABLED_ALPHA = 0.5;
    static constexpr double MIN_WIDTH = 89;
    static constexpr double MIN_HEIGHT = 84;

    explicit TimetableDataGrid(QWidget* parent = nullptr);
    ~TimetableDataGrid() override;

    double fixedColumnWidth() const { return _ColumnWidth; }
    void setFixedColumnWidth(double units);
    bool hasData() const;
    double headerHeight() const { return _HeaderHeight; }
    void setHeaderHeight(double units);
    bool sortableColumns() const { return _SortableColumns; }
    void setSortableColumns(bool value);

    // The columns as the grid holds them (with their sort direction).
    const QList<Column>& columns() const;
    void setColumns(const QList<Column>& columns);
    // The rows in the order shown.
    const QList<Core::Xml::XmlElement>& rows() const;
    void setRows(const QList<Core::Xml::XmlElement>& rows);

    // Sorts by the column as a touch on its header does; nothing for a
    // column that is not sortable here.
    void sortByColumnTouch(int column);

    TimetableDataGridModel* gridModel() const { return _Model; }
    TimetableDataGridHeader* header() const { return _Header; }
    Renderer::TimetableDataGridItemRenderer* itemRenderer() const { return _ItemRenderer; }

    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void columnWidthChanged();
    void dataProviderChanged();
    void headerHeightChanged();
    void sortableColumnsChanged();

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyColumnWidth();
    void updateRowHeights();
    void updateHeaderHeight();

    TimetableDataGridModel* _Model;
    TimetableDataGridHeader* _Header;
    Renderer::TimetableDataGridItemRenderer* _ItemRenderer;
    double _ColumnWidth = NaN;
    double _HeaderHeight = NaN;
    bool _SortableColumns = false;
};

} // namespace Vantel::Pagora::Viewer::Component

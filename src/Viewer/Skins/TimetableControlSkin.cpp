/*
 * Feeds one data grid from the timetable control that hosts the skin. Once attached, a change
 * signal of the host leads to one update method, which reads the whole current value from the host
 * again and hands it to the grid, so no copy is kept here. New entries and a new column width also
 * make the host announce a new preferred size to its layout. The update methods look the host up
 * anew and do nothing without one.
 */
#include "TimetableControlSkin.h"

#include "Viewer/Component/TimetableDataGrid.h"
#include "Viewer/Controls/TimetableControl.h"

#include <QResizeEvent>

namespace Vantel::Pagora::Viewer::Skins {

TimetableControlSkin::TimetableControlSkin(QWidget* parent)
    : Skin(parent)
    , _Grid(new Component::TimetableDataGrid(this))
{
    registerPart(QStringLiteral("dataGrid"), _Grid);
}

TimetableControlSkin::~TimetableControlSkin() = default;

Controls::TimetableControl* TimetableControlSkin::host() const
{
    return qobject_cast<Controls::TimetableControl*>(hostComponent());
}

void TimetableControlSkin::attached()
{
    Controls::TimetableControl* control = host();
    // The cast gives null without a host and also for a host of another class; the grid then stays
    // empty and unconnected.
    if (!control)
        return;
    connect(control, &Controls::TimetableControl::columnsChanged, this, &TimetableControlSkin::updateColumns);
    connect(control, &Controls::TimetableControl::entriesChanged, this, &TimetableControlSkin::updateEntries);
    connect(control, &Controls::TimetableControl::columnWidthChanged, this,
            &TimetableControlSkin::updateColumnWidth);
    connect(control, &Controls::TimetableControl::sortableColumnsChanged, this,
            &TimetableControlSkin::updateSortable);
    // The signals report only later changes, so what the host already holds is pulled once here.
    updateSortable();
    updateColumnWidth();
    updateColumns();
    updateEntries();
}

void TimetableControlSkin::updateColumns()
{
    if (Controls::TimetableControl* control = host())
        _Grid->setColumns(control->columns());
}

void TimetableControlSkin::updateEntries()
{
    if (Controls::TimetableControl* control = host()) {
        _Grid->setRows(control->entries());
        // The rows' heights make the control's preferred height.
        control->updateGeometry();
    }
}

void TimetableControlSkin::updateColumnWidth()
{
    if (Controls::TimetableControl* control = host()) {
        _Grid->setFixedColumnWidth(control->columnWidth());
        control->updateGeometry();
    }
}

void TimetableControlSkin::updateSortable()
{
    if (Controls::TimetableControl* control = host())
        _Grid->setSortableColumns(control->sortableColumns());
}

void TimetableControlSkin::resizeEvent(QResizeEvent* event)
{
    Skin::resizeEvent(event);
    _Grid->setGeometry(rect());
}

} // namespace Vantel::Pagora::Viewer::Skins

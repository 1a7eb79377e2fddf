#pragma once

#include "Core/Components/Skin.h"

#include <QPointer>

namespace Vantel::Pagora::Viewer::Component {
class TimetableDataGrid;
}
namespace Vantel::Pagora::Viewer::Controls {
class TimetableControl;
}

namespace Vantel::Pagora::Viewer::Skins {

// The look of Controls::TimetableControl: one part, "dataGrid" (a
// Component::TimetableDataGrid filling the skin and scrolling in both
// directions), that shows the host's columns and entries with the host's
// columnWidth and sortableColumns and follows their changes.
class TimetableControlSkin : public Core::Components::Skin
{
    Q_OBJECT
public:
    explicit TimetableControlSkin(QWidget* parent = nullptr);
    ~TimetableControlSkin() override;

    Component::TimetableDataGrid* dataGrid() const { return _Grid; }

protected:
    void attached() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Controls::TimetableControl* host() const;
    void updateColumns();
    void updateEntries();
    void updateColumnWidth();
    void updateSortable();

    Component::TimetableDataGrid* _Grid;
};

} // namespace Vantel::Pagora::Viewer::Skins

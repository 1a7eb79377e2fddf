#pragma once

#include "Core/Xml/XmlElement.h"

#include <QString>
#include <functional>

namespace Vantel::Pagora::Viewer::Component {

// One column of a TimetableDataGrid: the row attribute it shows, its header
// text, how two rows compare for it (ascending: a negative result puts the
// first row first), the direction it sorts in and whether a touch on its
// header may sort by it. The grid keeps its width.
struct TimetableDataGridColumn
{
    using Compare = std::function<int(const Core::Xml::XmlElement& a, const Core::Xml::XmlElement& b)>;

    QString dataField;
    QString headerText;
    // None: the attribute texts compared with case.
    Compare compare;
    bool sortDescending = false;
    bool sortable = true;

    // compare() or the text comparison, as -1, 0 or 1 for ascending order.
    int compareAscending(const Core::Xml::XmlElement& a, const Core::Xml::XmlElement& b) const;
    // The same, reversed when the column sorts descending.
    int compareInOrder(const Core::Xml::XmlElement& a, const Core::Xml::XmlElement& b) const;
};

} // namespace Vantel::Pagora::Viewer::Component

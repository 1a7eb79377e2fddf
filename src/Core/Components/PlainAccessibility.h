#pragma once

namespace Vantel::Core::Components {

// The accessibility interfaces of the app's own widgets, made at once.
//
// Qt makes an accessibility interface for every widget that is shown, with
// or without an assistive technology running. To find it, Qt's factory walks
// the widget's class chain and, class by class, compares the name with the
// forty-odd widget classes it knows; for the app's widgets (hundreds on a
// page) it ends at QWidget and gives QAccessibleWidget. The factory
// installed here gives that same interface at the first step for a widget
// whose nearest Qt class is QWidget itself, and leaves every other widget
// (labels, buttons, scroll areas, line edits) to Qt. Installed once per run.
void installPlainAccessibility();

} // namespace Vantel::Core::Components

#pragma once

#include <QEvent>
#include <QString>
#include <limits>

class QWidget;

namespace Vantel::Pagora::Viewer::Event {

// A page button was pressed while it had no content event handler (with a
// handler the button navigates instead). The button raises it on itself; the
// event does not bubble and cannot be cancelled: dispatch() delivers it to the
// raising widget only. It carries the content id of the pressed page button.
// Receivers see it in event() or through an event filter, as an event of
// eventType(). Nothing in the viewer listens to it; it is offered to the code
// that hosts the pages.
class MenuButtonPressedEvent final : public QEvent
{
public:
    static inline const QString TYPE = QStringLiteral("menuButtonPressedEvent");

    explicit MenuButtonPressedEvent(double contentId = std::numeric_limits<double>::quiet_NaN());

    // The event type registered for it with Qt, the same for every instance.
    static QEvent::Type eventType();

    // The system's name of the event, TYPE.
    QString typeName() const { return TYPE; }
    bool bubbles() const { return false; }
    bool cancelable() const { return false; }
    // The content id of the pressed page button.
    double ContentId() const { return _ContentId; }

    // Sends the event to `target` alone; nothing for null.
    void dispatch(QWidget* target);

    MenuButtonPressedEvent* clone() const override { return new MenuButtonPressedEvent(*this); }

private:
    MenuButtonPressedEvent(const MenuButtonPressedEvent& other) = default;

    double _ContentId;
};

} // namespace Vantel::Pagora::Viewer::Event

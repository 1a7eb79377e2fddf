#pragma once

#include <QEvent>
#include <QString>
#include <limits>

class QWidget;

namespace Vantel::Pagora::Viewer::Event {

// The add button of a junction wrapper was pressed: a junction is to be added
// at the content `contentId`. The event bubbles and cannot be cancelled:
// dispatch() delivers it to the widget that raises it and then to each of its
// ancestors in turn (the page, the view container, the application), whatever
// a receiver does with it. Receivers see it in event() or through an event
// filter, as an event of eventType().
class AddJunctionEvent final : public QEvent
{
public:
    static inline const QString ADD_JUNCTION = QStringLiteral("addJunction");

    explicit AddJunctionEvent(double contentId = std::numeric_limits<double>::quiet_NaN());

    // The event type registered for it with Qt, the same for every instance.
    static QEvent::Type eventType();

    // The system's name of the event, ADD_JUNCTION.
    QString typeName() const { return ADD_JUNCTION; }
    bool bubbles() const { return true; }
    bool cancelable() const { return false; }
    double contentId() const { return _ContentId; }

    // Sends the event to `target` and then up its parent chain, worked out
    // before the first delivery; an element destroyed on the way is skipped.
    void dispatch(QWidget* target);

    AddJunctionEvent* clone() const override { return new AddJunctionEvent(*this); }

private:
    AddJunctionEvent(const AddJunctionEvent& other) = default;

    double _ContentId;
};

} // namespace Vantel::Pagora::Viewer::Event

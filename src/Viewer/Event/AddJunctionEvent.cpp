/*
 * Delivers one event object synchronously to a widget and its ancestors, with nothing sent for a
 * null target.
 */
#include "AddJunctionEvent.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace Vantel::Pagora::Viewer::Event {

AddJunctionEvent::AddJunctionEvent(double contentId)
    : QEvent(eventType())
    , _ContentId(contentId)
{
}

QEvent::Type AddJunctionEvent::eventType()
{
    // Registered once, on first call; registering again would give a different type that receivers
    // could not match.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void AddJunctionEvent::dispatch(QWidget* target)
{
    // Guarded pointers, because a receiver may delete widgets further along the path.
    QList<QPointer<QWidget>> path;
    for (QWidget* widget = target; widget; widget = widget->parentWidget())
        path.append(widget);
    for (const QPointer<QWidget>& widget : path) {
        if (!widget)
            continue;
        // Not cancellable: a receiver that accepts or ignores it stops nothing.
        setAccepted(true);
        QCoreApplication::sendEvent(widget, this);
    }
}

} // namespace Vantel::Pagora::Viewer::Event

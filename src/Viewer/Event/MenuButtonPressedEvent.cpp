/*
 * Delivers the press of a page button straight to one widget, synchronously, under an event type
 * registered with Qt on first use.
 */
#include "MenuButtonPressedEvent.h"

#include <QCoreApplication>
#include <QWidget>

namespace Vantel::Pagora::Viewer::Event {

MenuButtonPressedEvent::MenuButtonPressedEvent(double contentId)
    : QEvent(eventType())
    , _ContentId(contentId)
{
}

QEvent::Type MenuButtonPressedEvent::eventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void MenuButtonPressedEvent::dispatch(QWidget* target)
{
    if (!target)
        return;
    // Clears a refusal left by an earlier dispatch of the same object.
    setAccepted(true);
    QCoreApplication::sendEvent(target, this);
}

} // namespace Vantel::Pagora::Viewer::Event

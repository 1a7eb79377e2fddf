/*
 * Builds and delivers map data events. One event object travels along a list of widgets, one
 * synchronous delivery after another; for a cancelable event, the accepted flag left by a receiver
 * decides whether the next widget gets it.
 */
#include "MapDataEvent.h"

#include "BL/Geo/Category.h"
#include "BL/Geo/MapDisplayData.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace Vantel::Pagora::Viewer::Event {

MapDataEvent::MapDataEvent(QString type, bool bubbles, bool cancelable)
    : QEvent(eventType())
    , _Type(std::move(type))
    , _Bubbles(bubbles)
    , _Cancelable(cancelable)
{
}

QEvent::Type MapDataEvent::eventType()
{
    // Registered once, at the first call; registering again would yield a different number that no
    // longer matches earlier events.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

BL::Geo::MapDisplayDataPtr MapDataEvent::mapDisplayData() const
{
    return std::dynamic_pointer_cast<BL::Geo::MapDisplayData>(_MapData);
}

BL::Geo::CategoryPtr MapDataEvent::category() const
{
    return std::dynamic_pointer_cast<BL::Geo::Category>(_MapData);
}

void MapDataEvent::dispatch(QWidget* target)
{
    QList<QPointer<QWidget>> path;
    // A null target gives an empty path, a non-bubbling event a path of one.
    for (QWidget* widget = target; widget; widget = _Bubbles ? widget->parentWidget() : nullptr)
        path.append(widget);
    for (const QPointer<QWidget>& widget : path) {
        if (!widget)
            continue;
        // The object is reused, so an earlier receiver's refusal would otherwise still be set.
        setAccepted(true);
        QCoreApplication::sendEvent(widget, this);
        if (_Cancelable && !isAccepted())
            return;
    }
}

} // namespace Vantel::Pagora::Viewer::Event

/*
 * Stacks the map, the filter panel and the card overlay, and carries data and events between them
 * and the host control. On a signal from the host it reads the lists afresh and hands them down.
 * Map events arriving at event() go up to the host's handlers, whose signals start the next
 * refresh. Without a MapControl as host the refreshes do nothing.
 */
#include "MapControlSkin.h"

#include "MapControl.h"
#include "Viewer/Component/Map.h"
#include "Viewer/Component/MapDataFilter.h"
#include "Viewer/Component/MapDataFilterSkin.h"
#include "Viewer/Event/MapDataEvent.h"

#include <QGridLayout>
#include <QPainter>

namespace Vantel::Pagora::Viewer::Controls {

using Event::MapDataEvent;

MapControlSkin::MapControlSkin(QWidget* parent)
    : Skin(parent)
    , _Map(new Component::Map(this))
    , _Filter(new Component::MapDataFilter(this))
    , _Info(new QWidget(this))
{
    // MapControl finds the map and the card group by the names registered below, so these must
    // match its lookups.
    _Map->setObjectName(QStringLiteral("map"));
    _Info->setObjectName(QStringLiteral("grpInfo"));
    auto* layout = new QGridLayout(_Info);
    layout->setContentsMargins(0, 0, 0, 0);
    // The group covers the whole control, so it stays hidden until the host puts a card in it.
    _Info->hide();
    registerPart(QStringLiteral("map"), _Map);
    registerPart(QStringLiteral("grpInfo"), _Info);
}

MapControl* MapControlSkin::host() const
{
    return qobject_cast<MapControl*>(hostComponent());
}

void MapControlSkin::attached()
{
    MapControl* control = host();
    if (!control)
        return;
    _Map->setMapType(control->mapType());
    connect(control, &MapControl::mapDataChanged, this, &MapControlSkin::updateMapData);
    connect(control, &MapControl::mapDisplayDataChanged, this, &MapControlSkin::updateMapData);
    connect(control, &MapControl::mapFilterDataChanged, this, &MapControlSkin::updateFilterData);
    // Signals raised before the connections were made are missed, so the current lists are read
    // once here.
    updateMapData();
}

void MapControlSkin::updateMapData()
{
    MapControl* control = host();
    if (!control)
        return;
    _Map->setMapDisplayData(control->mapDisplayData());
    _Map->setTarget(control->target());
    // The rows depend on the same records, so one mapDataChanged refreshes both;
    // mapFilterDataChanged comes in at updateFilterData alone.
    updateFilterData();
}

void MapControlSkin::updateFilterData()
{
    if (MapControl* control = host())
        _Filter->setMapFilterData(control->mapFilterData());
}

bool MapControlSkin::event(QEvent* event)
{
    // The type comparison is what makes the cast below valid.
    if (event->type() == MapDataEvent::eventType()) {
        auto* mapEvent = static_cast<MapDataEvent*>(event);
        MapControl* control = host();
        if (!control)
            return Skin::event(event);
        const QString& type = mapEvent->typeName();
        if (type == MapDataEvent::CLICK)
            control->onMapDataClick(*mapEvent);
        else if (type == MapDataEvent::EXPANDED)
            control->onMapDataExpanded(*mapEvent);
        else if (type == MapDataEvent::SELECTED)
            control->onMapDataSelected(*mapEvent);
        else if (type == MapDataEvent::ZOOM)
            control->onMapDataZoom(*mapEvent);
        else
            return Skin::event(event);
        // A forwarded event counts as handled; an unknown type name, like a missing host, goes to
        // the base class.
        return true;
    }
    return Skin::event(event);
}

void MapControlSkin::layoutParts()
{
    _Map->setGeometry(rect());
    int panelWidth = width();
    // The panel is never wider than the control: a full width of 250 gives 250 in a control of
    // 300, but 200 in one of 200. With another kind of skin it takes the whole width.
    if (auto* filterSkin = qobject_cast<Component::MapDataFilterSkin*>(_Filter->skin()))
        panelWidth = std::min(width(), filterSkin->fullWidth());
    _Filter->setGeometry(0, 0, panelWidth, height());
    _Info->setGeometry(rect());
    // The order of the two calls matters: the card group is raised last and so lies over the
    // panel.
    _Filter->raise();
    _Info->raise();
}

void MapControlSkin::resizeEvent(QResizeEvent* event)
{
    Skin::resizeEvent(event);
    layoutParts();
}

void MapControlSkin::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0xE8, 0xE8, 0xE8));
}

} // namespace Vantel::Pagora::Viewer::Controls

/*
 * Keeps the panel's pull-out distance and turns a handle drag into it. A press reaches startDrag
 * through onExpandDown or onCollapseDown, which stores the pointer's x in _LastX and installs an
 * application-wide event filter. That filter feeds onMove until the left button is released, then
 * runs onExpandUp or onCollapseUp, as chosen at the press. The skin state is computed from _LastX
 * and _ExpandedMove, so code that changes either must call invalidateSkinState afterwards.
 * Separately, event() turns the rows' item events into MapDataEvents sent from the panel itself.
 */
#include "MapDataFilter.h"

#include "BL/Geo/MapDisplayData.h"
#include "Core/Components/VantelApplication.h"
#include "Core/Interfaces/IViewerScale.h"
#include "MapDataFilterSkin.h"
#include "Renderer/MapDataFilterItemRendererBase.h"
#include "Viewer/Event/MapDataEvent.h"

#include <QApplication>
#include <QMouseEvent>

namespace Vantel::Pagora::Viewer::Component {

using Event::MapDataEvent;
using Renderer::MapDataFilterItemEvent;

MapDataFilter::MapDataFilter(QWidget* parent)
    : SkinnableComponent(parent)
{
    setObjectName(QStringLiteral("mapDataFilter"));
}

MapDataFilter::~MapDataFilter()
{
    stopListening();
}

Core::Components::Skin* MapDataFilter::createDefaultSkin()
{
    return new MapDataFilterSkin;
}

void MapDataFilter::setExpandedWidth(double value)
{
    if (Core::Utils::assign(_ExpandedWidth, value))
        Q_EMIT expandedWidthChanged();
}

// Stores the value unclamped and leaves the skin state alone; onMove does its own clamping, and
// the skin clamps again when it lays out.
void MapDataFilter::setExpandedMove(double value)
{
    if (Core::Utils::assign(_ExpandedMove, value))
        Q_EMIT expandedMoveChanged();
}

void MapDataFilter::setMapFilterData(const std::optional<MapDataList>& value)
{
    if (!value && !_MapFilterData)
        return;
    // Sharing is compared, not content: an equal list held in separate storage counts as new and
    // raises the signal.
    if (value && _MapFilterData && value->isSharedWith(*_MapFilterData) && value->size() == _MapFilterData->size())
        return;
    _MapFilterData = value;
    Q_EMIT mapFilterDataChanged();
}

MapDataFilter::MapDataList MapDataFilter::mapFilterList() const
{
    MapDataList list;
    if (_MapFilterData)
        for (const auto& item : *_MapFilterData)
            list.append(item);
    return list;
}

int MapDataFilter::numFilterData() const
{
    return _MapFilterData ? int(_MapFilterData->size()) : 0;
}

bool MapDataFilter::showFilter() const
{
    if (!_MapFilterData || _MapFilterData->isEmpty())
        return false;
    // Only a lone MapDisplayData hides the panel; a single item of another type, such as a
    // category, still shows it.
    if (_MapFilterData->size() == 1 && std::dynamic_pointer_cast<BL::Geo::MapDisplayData>(_MapFilterData->first()))
        return false;
    return true;
}

double MapDataFilter::viewerScaleFactor() const
{
    if (!Core::Components::VantelApplication::isInitialized())
        return 1;
    auto* scale = dynamic_cast<Core::Interfaces::IViewerScale*>(Core::Components::VantelApplication::instance());
    return scale ? scale->viewerScaleFactor() : 1;
}

void MapDataFilter::expand()
{
    // During a release _LastX is still set here, so the state computed next is still "dragged";
    // onExpandUp invalidates again once the drag is over.
    setExpandedMove(_ExpandedWidth);
    invalidateSkinState();
}

void MapDataFilter::collapse()
{
    setExpandedMove(0);
    invalidateSkinState();
}

QString MapDataFilter::getCurrentSkinState() const
{
    // A running drag wins over the position, so a panel dragged to either end keeps "dragged"
    // until the release. A position between the ends gives "dragged" even without a drag.
    if (!isDragging() && _ExpandedMove <= 0)
        return QStringLiteral("collapsed");
    if (!isDragging() && _ExpandedMove >= _ExpandedWidth)
        return QStringLiteral("expanded");
    return QStringLiteral("dragged");
}

void MapDataFilter::startDrag(const QPointF& stagePosition, Release release)
{
    _Release = release;
    // A second press during a drag only replaces the release action and the start point; the
    // filter is not installed twice.
    if (!_Listening) {
        qApp->installEventFilter(this);
        _Listening = true;
    }
    _LastX = stagePosition.x();
    invalidateSkinState();
}

void MapDataFilter::onExpandDown(const QPointF& stagePosition)
{
    startDrag(stagePosition, Release::Expand);
}

void MapDataFilter::onCollapseDown(const QPointF& stagePosition)
{
    startDrag(stagePosition, Release::Collapse);
}

void MapDataFilter::onMove(const QPointF& stagePosition)
{
    if (!isDragging())
        return;
    const double factor = viewerScaleFactor();
    // The pointer moves in screen pixels, _ExpandedMove counts unscaled units: at factor 2, 50
    // pixels move the panel by 25. A factor of 0 or less counts as 1, which avoids a division by
    // zero.
    const double movement = (stagePosition.x() - _LastX) / (factor > 0 ? factor : 1);
    const double next = _ExpandedMove + movement;
    if (next >= _ExpandedWidth)
        setExpandedMove(_ExpandedWidth);
    else if (next < 0)
        setExpandedMove(0);
    else
        setExpandedMove(next);
    // Updated even when the move was clamped, so overshoot is forgotten. At width 260, a panel at
    // 250 pulled by 30 stops at 260, and going back by 10 at once gives 250.
    _LastX = stagePosition.x();
}

void MapDataFilter::onExpandUp()
{
    stopListening();
    // With width 260, a release at 20 opens (a tap), at 100 closes, at 131 opens; exactly 130
    // still closes.
    if (_ExpandedMove < TAP_PULL || _ExpandedMove > _ExpandedWidth / 2)
        expand();
    else
        collapse();
    // Ends the drag for isDragging; only after this can the state leave "dragged", hence the
    // second invalidateSkinState.
    _LastX = NaN;
    invalidateSkinState();
}

void MapDataFilter::onCollapseUp()
{
    stopListening();
    collapse();
    _LastX = NaN;
    invalidateSkinState();
}

void MapDataFilter::stopListening()
{
    // qApp can be null when the panel is destroyed after the application object.
    if (_Listening && qApp)
        qApp->removeEventFilter(this);
    _Listening = false;
    _Release = Release::None;
}

bool MapDataFilter::eventFilter(QObject* watched, QEvent* event)
{
    // Qt passes a mouse event to the window object before the widget; the widget check skips that
    // first delivery. After a release _Listening is false, so the same release travelling on to a
    // parent is ignored.
    if (_Listening && (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonRelease)
        && watched->isWidgetType()) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A move that travels on to a parent is seen again at the same point:
        // it moves nothing the second time.
        onMove(mouse->globalPosition());
        if (event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton) {
            const Release release = _Release;
            if (release == Release::Expand)
                onExpandUp();
            else if (release == Release::Collapse)
                onCollapseUp();
        }
    }
    return SkinnableComponent::eventFilter(watched, event);
}

bool MapDataFilter::event(QEvent* event)
{
    if (event->type() == MapDataFilterItemEvent::eventType()) {
        auto* rowEvent = static_cast<MapDataFilterItemEvent*>(event);
        rowEvent->accept();
        // Row events end here even when nothing is sent on: without the list part, without a row,
        // or with another type name they are consumed silently.
        if (!skin()->part(QStringLiteral("fdgFilterItems")) || !rowEvent->row())
            return true;
        QString type;
        if (rowEvent->typeName() == MapDataFilterItemEvent::EXPAND)
            type = MapDataEvent::EXPANDED;
        else if (rowEvent->typeName() == MapDataFilterItemEvent::SELECT)
            type = MapDataEvent::SELECTED;
        else if (rowEvent->typeName() == MapDataFilterItemEvent::ITEM_CLICK)
            type = MapDataEvent::ZOOM;
        else
            return true;
        MapDataEvent out(type, true);
        out.setMapData(rowEvent->row()->mapData());
        out.dispatch(this);
        return true;
    }
    return SkinnableComponent::event(event);
}

} // namespace Vantel::Pagora::Viewer::Component

/*
 * Connects one item of the map data tree to a filter row and works out the row's state name from
 * the pointer and the item's flags. Changes from the item, the setters or a new item emit
 * dataChange first and then recompute the state, so listeners have refreshed their content before
 * applyState runs. Pointer changes go straight to the state. User actions are raised as events
 * that climb the parent widgets until one accepts them.
 */
#include "MapDataFilterItemRendererBase.h"

#include "BL/Geo/Category.h"
#include "BL/Geo/MapDisplayData.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QMetaMethod>
#include <QMouseEvent>

namespace Vantel::Pagora::Viewer::Component::Renderer {

namespace {

const QString kDown = QStringLiteral("down");
const QString kHovered = QStringLiteral("hovered");
const QString kNormal = QStringLiteral("normal");

// The signal and slot are looked up by name at run time, so both strings must be exact normalised
// signatures. A null object or an unknown name yields an empty connection, which can later be
// disconnected without effect.
QMetaObject::Connection follow(QObject* item, const char* signal, QObject* receiver, const char* slot)
{
    if (!item)
        return {};
    const int signalIndex = item->metaObject()->indexOfSignal(signal);
    const int slotIndex = receiver->metaObject()->indexOfSlot(slot);
    if (signalIndex < 0 || slotIndex < 0)
        return {};
    return QObject::connect(
        item, item->metaObject()->method(signalIndex), receiver, receiver->metaObject()->method(slotIndex));
}

} // namespace

MapDataFilterItemEvent::MapDataFilterItemEvent(QString type, MapDataFilterItemRendererBase* row)
    : QEvent(eventType())
    , _Type(std::move(type))
    , _Row(row)
{
    // A QEvent starts out accepted, which would read as already handled.
    setAccepted(false);
}

QEvent::Type MapDataFilterItemEvent::eventType()
{
    // The static registers the number once, so all these events share one type that receivers can
    // compare against.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void MapDataFilterItemEvent::dispatch()
{
    // A receiver may delete widgets while handling the event, so the path holds guarded pointers
    // and dead entries are skipped.
    QList<QPointer<QWidget>> path;
    for (QWidget* widget = _Row.data(); widget; widget = widget->parentWidget())
        path.append(widget);
    for (const QPointer<QWidget>& widget : path) {
        if (!widget)
            continue;
        // The flag is cleared before each delivery, so isAccepted reports on this receiver alone.
        setAccepted(false);
        QCoreApplication::sendEvent(widget, this);
        if (isAccepted())
            return;
    }
}

MapDataFilterItemRendererBase::MapDataFilterItemRendererBase(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_Hover);
    _CurrentState = kNormal;
}

MapDataFilterItemRendererBase::~MapDataFilterItemRendererBase() = default;

// Handing over the same item again does nothing; changes to its flags arrive through the followed
// signals. The old connections are cut first, or the previous item would go on refreshing this
// row. A null item is allowed and reads as level 0, without a name, unselected and collapsed.
void MapDataFilterItemRendererBase::setData(MapDataPtr item)
{
    if (item == _Item)
        return;
    disconnect(_SelectedConnection);
    disconnect(_ExpandedConnection);
    _Item = std::move(item);
    if (_Item) {
        _SelectedConnection = follow(_Item->object(), "selectedChanged()", this, "onItemChanged()");
        _ExpandedConnection = follow(_Item->object(), "expandedChanged()", this, "onItemChanged()");
    }
    Q_EMIT dataChange();
    invalidateRendererState();
}

void MapDataFilterItemRendererBase::onItemChanged()
{
    Q_EMIT dataChange();
    invalidateRendererState();
}

bool MapDataFilterItemRendererBase::isCategory() const
{
    return bool(std::dynamic_pointer_cast<BL::Geo::Category>(_Item));
}

bool MapDataFilterItemRendererBase::isMapDisplayData() const
{
    return bool(std::dynamic_pointer_cast<BL::Geo::MapDisplayData>(_Item));
}

double MapDataFilterItemRendererBase::level() const
{
    return _Item ? _Item->level() : 0;
}

std::optional<QString> MapDataFilterItemRendererBase::label() const
{
    return _Item ? _Item->name() : std::nullopt;
}

double MapDataFilterItemRendererBase::levelIndent() const
{
    if (isCategory())
        return categoryLevelIndent();
    if (isMapDisplayData())
        return mapDisplayDataLevelIndent();
    return 0;
}

// Levels 0, 1 and 2 give 0, 18 and 36.
double MapDataFilterItemRendererBase::categoryLevelIndent() const
{
    const double depth = level();
    return isCategory() && depth > 0 ? LEVEL_INDENT * depth : 0;
}

// Levels 1 and 2 give 36 and 54, that is 18 more than a category at the same level; level 0 gives
// 0.
double MapDataFilterItemRendererBase::mapDisplayDataLevelIndent() const
{
    const double depth = level();
    return isMapDisplayData() && depth > 0 ? MAP_DISPLAY_DATA_INDENT + LEVEL_INDENT * (depth - 1) : 0;
}

bool MapDataFilterItemRendererBase::selected() const
{
    return _Item && _Item->selected();
}

// The row refreshes itself here as well, so it stays right even when the item's object has no
// selectedChanged signal to follow. setExpanded works the same way.
void MapDataFilterItemRendererBase::setSelected(bool value)
{
    if (!_Item || _Item->selected() == value)
        return;
    _Item->setSelected(value);
    Q_EMIT dataChange();
    invalidateRendererState();
}

bool MapDataFilterItemRendererBase::expanded() const
{
    return _Item && _Item->expanded();
}

void MapDataFilterItemRendererBase::setExpanded(bool value)
{
    if (!_Item || _Item->expanded() == value)
        return;
    _Item->setExpanded(value);
    Q_EMIT dataChange();
    invalidateRendererState();
}

// Once an area is attached, the row's own press and hover flags are still recorded but no longer
// count.
bool MapDataFilterItemRendererBase::isPressed() const
{
    return _HasDetector ? _DetectorPointer == Pointer::Down : _OwnPressed;
}

bool MapDataFilterItemRendererBase::isHovered() const
{
    return _HasDetector ? _DetectorPointer == Pointer::Over : _OwnHovered;
}

QStringList MapDataFilterItemRendererBase::states() const
{
    return { kNormal, kHovered, kDown };
}

// A combined name is used only if states() lists it. A hovered row that is selected and expanded
// becomes "hovered" with the three base states. A press outranks hover.
QString MapDataFilterItemRendererBase::chooseState() const
{
    const QStringList known = states();
    const QString pointer = isPressed() ? kDown : (isHovered() ? kHovered : kNormal);
    const bool isSelected = selected();
    const bool isExpanded = expanded();
    if (isSelected && isExpanded && known.contains(pointer + QStringLiteral("AndSelectedAndExpanded")))
        return pointer + QStringLiteral("AndSelectedAndExpanded");
    if (isSelected && known.contains(pointer + QStringLiteral("AndSelected")))
        return pointer + QStringLiteral("AndSelected");
    if (isExpanded && known.contains(pointer + QStringLiteral("AndExpanded")))
        return pointer + QStringLiteral("AndExpanded");
    return pointer;
}

void MapDataFilterItemRendererBase::invalidateRendererState()
{
    const QString next = chooseState();
    if (next == _CurrentState)
        return;
    // The new name is stored before applyState and the signal, so code that reads currentState()
    // from either sees the new state.
    _CurrentState = next;
    applyState(next);
    Q_EMIT currentStateChanged(next);
}

// Replacing the area removes the filter from the old one, so only one area drives the pointer.
// Passing null returns the row to its own press and hover flags.
void MapDataFilterItemRendererBase::attachInteractionArea(QWidget* area)
{
    if (_InteractionArea)
        _InteractionArea->removeEventFilter(this);
    _InteractionArea = area;
    _HasDetector = area != nullptr;
    _DetectorPointer = Pointer::Up;
    if (area) {
        area->setAttribute(Qt::WA_Hover);
        area->installEventFilter(this);
    }
    invalidateRendererState();
}

bool MapDataFilterItemRendererBase::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sees each event before the area's own handler, so on a release the state has
    // already left "down" when a touch is reported. A leave while pressed is ignored: press, drag
    // out, release outside goes Down, Down, Up. Hover and enter events may both arrive, and the
    // second changes nothing.
    if (watched == _InteractionArea.data()) {
        const Pointer before = _DetectorPointer;
        switch (event->type()) {
        case QEvent::HoverEnter:
        case QEvent::Enter:
            if (_DetectorPointer == Pointer::Up)
                _DetectorPointer = Pointer::Over;
            break;
        case QEvent::HoverLeave:
        case QEvent::Leave:
            if (_DetectorPointer == Pointer::Over)
                _DetectorPointer = Pointer::Up;
            break;
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                _DetectorPointer = Pointer::Down;
            break;
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton)
                _DetectorPointer
                    = _InteractionArea->rect().contains(mouse->position().toPoint()) ? Pointer::Over : Pointer::Up;
            break;
        }
        default:
            break;
        }
        if (before != _DetectorPointer)
            invalidateRendererState();
    }
    return QWidget::eventFilter(watched, event);
}

void MapDataFilterItemRendererBase::enterEvent(QEnterEvent* event)
{
    _OwnHovered = true;
    invalidateRendererState();
    QWidget::enterEvent(event);
}

void MapDataFilterItemRendererBase::leaveEvent(QEvent* event)
{
    _OwnHovered = false;
    invalidateRendererState();
    QWidget::leaveEvent(event);
}

void MapDataFilterItemRendererBase::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        _OwnPressed = true;
        invalidateRendererState();
    }
    // The QWidget handler leaves the event ignored, so the press also travels on to the parent.
    QWidget::mousePressEvent(event);
}

void MapDataFilterItemRendererBase::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        _OwnPressed = false;
        invalidateRendererState();
    }
    QWidget::mouseReleaseEvent(event);
}

// This overload hides QWidget::raise() for calls made through this class. The event lives on the
// stack, and no member is used after dispatch.
void MapDataFilterItemRendererBase::raise(const QString& type)
{
    MapDataFilterItemEvent event(type, this);
    event.dispatch();
}

void MapDataFilterItemRendererBase::onClick()
{
    raise(MapDataFilterItemEvent::ITEM_CLICK);
}

// The flag is flipped before the event goes out, so listeners read the new value. Without an item
// nothing is flipped, but the event is still raised; onSelect follows the same order.
void MapDataFilterItemRendererBase::onExpand()
{
    setExpanded(!expanded());
    raise(MapDataFilterItemEvent::EXPAND);
}

void MapDataFilterItemRendererBase::onSelect()
{
    setSelected(!selected());
    raise(MapDataFilterItemEvent::SELECT);
}

} // namespace Vantel::Pagora::Viewer::Component::Renderer

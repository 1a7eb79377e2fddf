/*
 * Puts a control, boxed or bare, into the skin's content group and passes the control's spans and
 * measurements on to the grid. Attaching the first skin creates the element; a later skin only
 * gets the existing element placed again. Placing, and the group's filtered events, lead to
 * fitElement, which keeps the element as large as the group. Control and element are held by
 * QPointer, so either may vanish before the wrapper does.
 */
#include "JunctionWrapper.h"

#include "Control.h"
#include "ControlWrapper.h"
#include "Viewer/Event/AddJunctionEvent.h"
#include "Viewer/Skins/JunctionWrapperSkin.h"

#include <QEvent>

namespace Vantel::Pagora::Viewer::Controls {

JunctionWrapper::JunctionWrapper(Control* control, QWidget* parent)
    : SkinnableComponent(parent)
    , _Control(control)
{
    if (_Control) {
        // The setters below raise no change signal themselves; listeners of the wrapper hear of a
        // new span through these two connections.
        connect(_Control, &Control::rowSpanChanged, this, &JunctionWrapper::rowSpanChanged);
        connect(_Control, &Control::columnSpanChanged, this, &JunctionWrapper::columnSpanChanged);
    }
}

JunctionWrapper::~JunctionWrapper()
{
    // A box made here goes with the wrapper and hands the control back
    // itself; a bare control is handed back here.
    if (_Element && _Element != _Control)
        delete _Element.data();
    // Qt deletes child widgets with their parent, so a control still below the wrapper must be
    // released now. A control that has since moved to another parent keeps it.
    if (_Control && isAncestorOf(_Control))
        _Control->setParent(nullptr);
}

double JunctionWrapper::rowSpan() const
{
    return _Control ? _Control->rowSpan() : 1.0;
}

void JunctionWrapper::setRowSpan(double value)
{
    if (_Control)
        _Control->setRowSpan(value);
    // The grid measures its elements again.
    updateGeometry();
}

double JunctionWrapper::columnSpan() const
{
    return _Control ? _Control->columnSpan() : 1.0;
}

void JunctionWrapper::setColumnSpan(double value)
{
    if (_Control)
        _Control->setColumnSpan(value);
    // The grid measures its elements again.
    updateGeometry();
}

void JunctionWrapper::onAddJunction()
{
    Event::AddJunctionEvent event(_Control ? _Control->contentId() : -1.0);
    event.dispatch(this);
}

Core::Components::Skin* JunctionWrapper::createDefaultSkin()
{
    return new Skins::JunctionWrapperSkin;
}

void JunctionWrapper::partsAttached()
{
    if (_Group.attach(skin()))
        createChildren();
    else
        placeElement();
}

// For a bare control _Element and _Control point to the same widget; the destructor compares them
// to tell whether there is a box to delete.
void JunctionWrapper::createChildren()
{
    if (!_Control)
        return;
    if (_Control->allowWrapperBox())
        _Element = new ControlWrapper(_Control);
    else
        _Element = _Control.data();
    placeElement();
}

void JunctionWrapper::placeElement()
{
    _Group.place(_Element, [this] { fitElement(); });
}

void JunctionWrapper::fitElement()
{
    const QWidget* group = _Group.widget();
    // Geometry is relative to the parent, so the group's rectangle only fits an element that sits
    // directly in the group.
    if (_Element && group && _Element->parentWidget() == group)
        _Element->setGeometry(group->rect());
}

QSize JunctionWrapper::sizeHint() const
{
    // Until the element exists the control answers for itself, so the wrapper can be measured
    // before its skin is attached.
    return _Element ? _Element->sizeHint() : _Control ? _Control->sizeHint() : SkinnableComponent::sizeHint();
}

QSize JunctionWrapper::minimumSizeHint() const
{
    return _Element    ? _Element->minimumSizeHint()
           : _Control ? _Control->minimumSizeHint()
                      : SkinnableComponent::minimumSizeHint();
}

bool JunctionWrapper::hasHeightForWidth() const
{
    const QWidget* shown = _Element ? _Element.data() : _Control.data();
    return shown && shown->hasHeightForWidth();
}

int JunctionWrapper::heightForWidth(int width) const
{
    const QWidget* shown = _Element ? _Element.data() : _Control.data();
    return shown && shown->hasHeightForWidth() ? shown->heightForWidth(width)
                                               : SkinnableComponent::heightForWidth(width);
}

bool JunctionWrapper::eventFilter(QObject* watched, QEvent* event)
{
    // The group only observes here; whether the event is stopped is left to the base class.
    _Group.filter(watched, event, [this] { fitElement(); });
    return SkinnableComponent::eventFilter(watched, event);
}

} // namespace Vantel::Pagora::Viewer::Controls

/*
 * Keeps a wrapper tied to one named skin part while skins change. attach() must find the part
 * before place() can put a widget there; filter() then keeps the sizes of the two in step.
 */
#include "WrapperGroup.h"

#include "Core/Components/Skin.h"

#include <QEvent>
#include <utility>

namespace Vantel::Pagora::Viewer::Controls {

WrapperGroup::WrapperGroup(QWidget* wrapper, QString partName)
    : _Wrapper(wrapper)
    , _PartName(std::move(partName))
{
}

bool WrapperGroup::attach(Core::Components::Skin* skin)
{
    // The old part may still exist, so its filter comes off first; a deleted one has already
    // nulled the QPointer.
    if (_Group)
        _Group->removeEventFilter(_Wrapper);
    _Group = skin ? skin->part(_PartName) : nullptr;
    if (_Group)
        _Group->installEventFilter(_Wrapper);
    if (_ChildrenCreated)
        return false;
    _ChildrenCreated = true;
    return true;
}

void WrapperGroup::place(QWidget* shown, const std::function<void()>& fit)
{
    if (!shown || !_Group)
        return;
    if (shown->parentWidget() != _Group)
        shown->setParent(_Group);
    fit();
    // setParent() hides a widget, so a moved one must be shown again.
    shown->show();
    _Wrapper->updateGeometry();
}

void WrapperGroup::filter(const QObject* watched, const QEvent* event, const std::function<void()>& fit)
{
    if (!_Group || watched != _Group)
        return;
    if (event->type() == QEvent::Resize)
        fit();
    else if (event->type() == QEvent::LayoutRequest)
        _Wrapper->updateGeometry();
}

} // namespace Vantel::Pagora::Viewer::Controls

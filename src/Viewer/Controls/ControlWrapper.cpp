/*
 * Shows a control inside the skin's group and makes the box around it look, measure and react as
 * one with it. When a skin is attached, the control's box settings are taken over the first time,
 * and the control is placed in the group and fitted to it. Size questions go to the control and
 * come back enlarged by the distance between the group and the box edge. A press sets a flag that
 * the event filter uses to turn a release over the control into a release of the box.
 */
#include "ControlWrapper.h"

#include "BL/SettingManager.h"
#include "Control.h"
#include "Core/Utils/ColorUtil.h"
#include "Core/Utils/NumberText.h"
#include "Viewer/Skins/ControlWrapperSkin.h"

#include <QEvent>
#include <QMouseEvent>
#include <QTouchEvent>
#include <cmath>
#include <optional>

namespace Vantel::Pagora::Viewer::Controls {

ControlWrapper::ControlWrapper(Control* control, QWidget* parent)
    : SimpleButtonBase(parent)
    , _Control(control)
{
    const BL::SettingManager& settings = BL::SettingManager::instance();
    // Both start values pass through the setters, so a setting they refuse leaves the field's own
    // default: a boxAlpha of 75 gives 0.75, while 150 gives 1.5, is refused and leaves 1.
    setBackgroundColor(double(settings.boxColor()));
    // The setting is in percent.
    setBackgroundAlpha(double(settings.boxAlpha()) / 100.0);
    if (_Control) {
        connect(_Control, &Control::rowSpanChanged, this, &ControlWrapper::rowSpanChanged);
        connect(_Control, &Control::columnSpanChanged, this, &ControlWrapper::columnSpanChanged);
    }
}

// The control sits below the skin's group, and Qt deletes child widgets with their parent, so
// without this step the control would be deleted too. A control that has meanwhile been moved
// elsewhere is left where it is.
ControlWrapper::~ControlWrapper()
{
    // The page owns the control: hand it back before the skin goes.
    if (_Control && isAncestorOf(_Control))
        _Control->setParent(nullptr);
}

void ControlWrapper::setBackgroundColor(double value)
{
    if (std::isnan(value) || value < 0 || value == _BackgroundColor)
        return;
    _BackgroundColor = value;
    Q_EMIT bgColorChange();
}

// Worked out from the box colour at each read, so there is no second field to keep in step;
// bgColorChange covers both colours.
double ControlWrapper::borderColor() const
{
    return double(Core::Utils::ColorUtil::brightenHex(Core::Utils::NumberText::toUint32(_BackgroundColor),
                                                      BORDER_BRIGHTEN));
}

void ControlWrapper::setBackgroundAlpha(double value)
{
    if (std::isnan(value) || value < 0 || value > 1 || value == _BackgroundAlpha)
        return;
    _BackgroundAlpha = value;
    Q_EMIT propertyChange(QStringLiteral("backgroundAlpha"));
}

void ControlWrapper::setAllowTransition(bool value)
{
    if (value == _AllowTransition)
        return;
    _AllowTransition = value;
    // getCurrentSkinState() depends on the flag, so the skin state has to be asked for again after
    // the new value is stored.
    invalidateSkinState();
    Q_EMIT propertyChange(QStringLiteral("allowTransition"));
}

double ControlWrapper::rowSpan() const
{
    return _Control ? _Control->rowSpan() : 1.0;
}

// No signal is raised here: the control raises its own when the clamped value differs, and the
// constructor's connection passes it on. The box updates its own geometry as well, because the
// grid measures the box and not the control inside it.
void ControlWrapper::setRowSpan(double value)
{
    if (_Control)
        _Control->setRowSpan(value);
    // The grid measures its elements again.
    updateGeometry();
}

double ControlWrapper::columnSpan() const
{
    return _Control ? _Control->columnSpan() : 1.0;
}

void ControlWrapper::setColumnSpan(double value)
{
    if (_Control)
        _Control->setColumnSpan(value);
    // The grid measures its elements again.
    updateGeometry();
}

QString ControlWrapper::getCurrentSkinState() const
{
    const QString state = SimpleButtonBase::getCurrentSkinState();
    if (!_AllowTransition && (state == QLatin1String("over") || state == QLatin1String("down")))
        return QStringLiteral("up");
    return state;
}

Core::Components::Skin* ControlWrapper::createDefaultSkin()
{
    return new Skins::ControlWrapperSkin;
}

void ControlWrapper::partsAttached()
{
    if (_Group.attach(skin()))
        createChildren();
    else
        placeControl(); // another skin: the control moves into its group
}

void ControlWrapper::createChildren()
{
    if (!_Control)
        return;
    // A control that sets no colour or opacity returns NaN for both; the setters refuse that, and
    // the values from the settings stay.
    setBackgroundColor(_Control->backgroundColor());
    setBackgroundAlpha(_Control->backgroundAlpha());
    setAllowTransition(_Control->allowTransition());
    placeControl();
}

void ControlWrapper::placeControl()
{
    _Group.place(_Control, [this] { fitControl(); });
}

// A group of 300 by 200 and a control limited to 200 by 150 give a control of that size at (50,
// 25). With a minimum width of 400 the left edge becomes -50, so the control overhangs evenly. The
// parent test matters because setGeometry counts from the parent widget, and these numbers hold
// for the group alone.
void ControlWrapper::fitControl()
{
    const QWidget* group = _Group.widget();
    if (!_Control || !group || _Control->parentWidget() != group)
        return;
    // All of the group, within the control's own limits, centred.
    const QSize room = group->size();
    const QSize size = room.expandedTo(_Control->minimumSize()).boundedTo(_Control->maximumSize());
    _Control->setGeometry((room.width() - size.width()) / 2, (room.height() - size.height()) / 2, size.width(),
                          size.height());
}

// The space between the box edge and the group on each side. For a box of 320 by 240 with a group
// of 300 by 200 at (10, 20) it is 10 left and right, 20 top and bottom. Before either has a size
// there is nothing to measure and the margins are 0; a group reaching past the box also counts as
// 0 on that side.
QMargins ControlWrapper::insets() const
{
    const QWidget* group = _Group.widget();
    if (!group || width() <= 0 || height() <= 0 || group->width() <= 0 || group->height() <= 0)
        return {};
    const QPoint origin = group->mapTo(this, QPoint(0, 0));
    return QMargins(std::max(0, origin.x()), std::max(0, origin.y()),
                    std::max(0, width() - origin.x() - group->width()),
                    std::max(0, height() - origin.y() - group->height()));
}

QSize ControlWrapper::sizeHint() const
{
    if (!_Control)
        return SimpleButtonBase::sizeHint();
    const QSize hint = _Control->sizeHint();
    // An invalid hint means no preference and must stay invalid: (-1, -1) grown by 10 on each side
    // would become a real looking 19 by 19.
    if (!hint.isValid())
        return hint;
    return hint.grownBy(insets());
}

QSize ControlWrapper::minimumSizeHint() const
{
    if (!_Control)
        return SimpleButtonBase::minimumSizeHint();
    const QSize hint = _Control->minimumSizeHint();
    if (!hint.isValid())
        return hint;
    return hint.grownBy(insets());
}

bool ControlWrapper::hasHeightForWidth() const
{
    return _Control && _Control->hasHeightForWidth();
}

// The control is asked with the width left inside the border: 320 with 10 on each side asks for
// 300, and an answer of 150 with 20 above and below gives 190. A negative answer means no
// preference and is passed on without margins.
int ControlWrapper::heightForWidth(int width) const
{
    if (!hasHeightForWidth())
        return SimpleButtonBase::heightForWidth(width);
    const QMargins margins = insets();
    const int inner = _Control->heightForWidth(std::max(0, width - margins.left() - margins.right()));
    return inner < 0 ? inner : inner + margins.top() + margins.bottom();
}

void ControlWrapper::onMouseEvent(const MouseEvent& event)
{
    if (event.type == MouseEventType::MouseDown)
        _ReleasePending = true;
    SimpleButtonBase::onMouseEvent(event);
}

bool ControlWrapper::isOnControl(const QPointF& globalPosition) const
{
    if (!_Control || !_Control->isVisible())
        return false;
    QWidget* top = window();
    const QPoint local = top->mapFromGlobal(globalPosition.toPoint());
    if (!top->rect().contains(local))
        return false;
    // childAt returns the innermost visible child at the point, so a widget lying in front of the
    // control makes this false even within the control's area.
    const QWidget* under = top->childAt(local);
    return under && (under == _Control || _Control->isAncestorOf(under));
}

bool ControlWrapper::eventFilter(QObject* watched, QEvent* event)
{
    _Group.filter(watched, event, [this] { fitControl(); });
    // While a press of the box is held, the base listens to the whole
    // application and sees the release first, here; the same release seen
    // again on its way up is handled once.
    if (_ReleasePending) {
        std::optional<QPointF> at;
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // The release of another button leaves the flag set, so the box keeps waiting for the
            // left one.
            if (mouse->button() == Qt::LeftButton)
                at = mouse->globalPosition();
        } else if (event->type() == QEvent::TouchEnd) {
            const auto* touch = static_cast<QTouchEvent*>(event);
            if (!touch->points().isEmpty())
                at = touch->points().constFirst().globalPosition();
        } else if (event->type() == QEvent::TouchCancel) {
            _ReleasePending = false;
        }
        if (at) {
            // Cleared before the release is passed on and also when it falls outside the control,
            // so that a later release without a press on the box is not taken for this one.
            _ReleasePending = false;
            // Not when a scrolling container took the gesture over meanwhile.
            if ((hovered() || mouseCaptured()) && isOnControl(*at))
                onMouseEvent(MouseEvent{MouseEventType::MouseUp, _Control, false});
        }
    }
    // The base still gets the event and alone decides whether it is held back.
    return SimpleButtonBase::eventFilter(watched, event);
}

} // namespace Vantel::Pagora::Viewer::Controls

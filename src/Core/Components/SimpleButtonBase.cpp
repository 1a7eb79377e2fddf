/*
 * Turns mouse and touch input into one stream of pointer events and derives the skin state from
 * two flags, hovered and captured. The Qt handlers call dispatch(), onMouseEvent() updates the
 * flags and the two timers, and getCurrentSkinState() reads the result. In touch mode a press is
 * captured only after the touch delay, and a shorter tap gets its pressed look after the release
 * instead. While a press is pending or captured, an event filter on the application watches for
 * releases that land elsewhere.
 */
#include "SimpleButtonBase.h"

#include "OneShotTimer.h"
#include "VantelApplication.h"

#include <QApplication>
#include <QEnterEvent>
#include <QInputDevice>
#include <QMouseEvent>
#include <QTouchEvent>
#include <cmath>

namespace Vantel::Core::Components {

SimpleButtonBase::SimpleButtonBase(QWidget* parent)
    : SkinnableComponent(parent)
{
    setAttribute(Qt::WA_AcceptTouchEvents);
}

SimpleButtonBase::~SimpleButtonBase()
{
    removeReleaseListeners();
}

QString SimpleButtonBase::getCurrentSkinState() const
{
    if (!isEnabled())
        return QStringLiteral("disabled");
    // Capture alone is not enough: with the pointer dragged off while pressed, the state falls
    // through to "over" in mouse mode and "up" in touch mode.
    if (_MouseCaptured && _Hovered)
        return QStringLiteral("down");
    // A touch that ends on the button leaves _Hovered set, since no roll-out follows it. Touch
    // mode therefore skips "over", or the button would stay lit after the finger is gone.
    if (interactionMode() == QLatin1String("mouse") && (_Hovered || _MouseCaptured))
        return QStringLiteral("over");
    return QStringLiteral("up");
}

QString SimpleButtonBase::interactionMode() const
{
    // Any other styled value, including none, falls through to the platform and then to the last
    // noted input device.
    const QString styled = getStyle(QStringLiteral("interactionMode")).toString();
    if (styled == QLatin1String("mouse") || styled == QLatin1String("touch"))
        return styled;
    // instance() throws when there is no application object, so this check has to come first.
    if (VantelApplication::isInitialized()) {
        const VantelApplication* app = VantelApplication::instance();
        if (app->isIOS() || app->isAndroid())
            return QStringLiteral("touch");
    }
    return _TouchInput ? QStringLiteral("touch") : QStringLiteral("mouse");
}

double SimpleButtonBase::touchDelay() const
{
    bool ok = false;
    const double styled = getStyle(QStringLiteral("touchDelay")).toDouble(&ok);
    // An explicit 0 is kept and means no delay; a negative value has the same effect, because the
    // timers start only for a delay above 0.
    return ok && std::isfinite(styled) ? styled : DEFAULT_TOUCH_DELAY;
}

void SimpleButtonBase::setHovered(bool hovered)
{
    if (_Hovered == hovered)
        return;
    _Hovered = hovered;
    invalidateSkinState();
}

void SimpleButtonBase::setMouseCaptured(bool captured)
{
    if (_MouseCaptured == captured)
        return;
    _MouseCaptured = captured;
    invalidateSkinState();
    // Runs only on a real change from captured to free. A touch press that was never captured has
    // to drop its listeners elsewhere.
    if (!captured)
        removeReleaseListeners();
}

void SimpleButtonBase::onMouseEvent(const MouseEvent& event)
{
    switch (event.type) {
    case MouseEventType::RollOver:
        // A press that began elsewhere is being dragged over: not ours.
        if (event.buttonDown && !_MouseCaptured && !_PressedHere)
            return;
        setHovered(true);
        // Coming back during the held pressed look cancels the roll-out that was put off.
        _RollOutWhileFakingDownState = false;
        break;
    case MouseEventType::RollOut:
        // "down" needs the hover flag too, so clearing it now would cut the held look short. The
        // roll-out is remembered and carried out by onDeselectTimerComplete().
        if (_MouseUpDeselectTimer && _MouseUpDeselectTimer->isRunning())
            _RollOutWhileFakingDownState = true;
        else
            setHovered(false);
        break;
    case MouseEventType::MouseDown:
        // A hold left from the previous tap must not run out during this press, as it would
        // release the new capture.
        dropDeselectTimer();
        // Installed before any capture, because in touch mode a release elsewhere must also be
        // able to cancel the select timer while it is still waiting.
        addReleaseListeners();
        _PressedHere = true;
        if (interactionMode() == QLatin1String("touch"))
            startSelectAfterDelay();
        else
            setMouseCaptured(true);
        break;
    case MouseEventType::MouseUp:
        setHovered(true);
        // With a delay of 100, a press at 0 ms released at 40 ms never reached its capture: it is
        // captured now and looks pressed until 140 ms. A release after 100 ms finds the timer
        // finished and just ends the capture.
        if (_MouseDownSelectTimer && _MouseDownSelectTimer->isRunning()) {
            // A tap shorter than the touch delay: show the pressed look now
            // and hold it for one delay.
            dropSelectTimer();
            setMouseCaptured(true);
            startDeselectAfterDelay();
        } else {
            setMouseCaptured(false);
        }
        break;
    case MouseEventType::Click:
        // A disabled component never sees a click here: Qt delivers no
        // pointer events to it, so no listener above receives one either.
        return;
    }
    // Show the new look at once rather than on the next frame.
    validateSkinState();
}

void SimpleButtonBase::dispatch(MouseEventType type, QWidget* target, bool buttonDown)
{
    onMouseEvent(MouseEvent{type, target, buttonDown});
}

void SimpleButtonBase::touchInteractionStart()
{
    dropSelectTimer();
    // Forgetting the press means that a release arriving later produces no click.
    _PressedHere = false;
    setHovered(false);
    setMouseCaptured(false);
    // Needed besides setMouseCaptured(false), which returns early when the touch delay was still
    // running and nothing was captured yet.
    removeReleaseListeners();
}

void SimpleButtonBase::startSelectAfterDelay()
{
    const double delay = touchDelay();
    if (delay > 0) {
        // Leaves at most one select timer pending, so an earlier press cannot capture on behalf of
        // this one.
        dropSelectTimer();
        _MouseDownSelectTimer = new OneShotTimer(delay, this);
        connect(_MouseDownSelectTimer, &OneShotTimer::timeout, this, [this] { setMouseCaptured(true); });
        _MouseDownSelectTimer->start();
    } else {
        setMouseCaptured(true);
    }
}

void SimpleButtonBase::startDeselectAfterDelay()
{
    const double delay = touchDelay();
    if (delay > 0) {
        dropDeselectTimer();
        _MouseUpDeselectTimer = new OneShotTimer(delay, this);
        connect(_MouseUpDeselectTimer, &OneShotTimer::timeout, this, &SimpleButtonBase::onDeselectTimerComplete);
        _MouseUpDeselectTimer->start();
    } else {
        onDeselectTimerComplete();
    }
}

void SimpleButtonBase::onDeselectTimerComplete()
{
    // Ends the capture first, which also removes the release listeners, and then applies a
    // roll-out that came during the hold.
    setMouseCaptured(false);
    if (_RollOutWhileFakingDownState) {
        _RollOutWhileFakingDownState = false;
        setHovered(false);
    }
}

void SimpleButtonBase::dropSelectTimer()
{
    if (!_MouseDownSelectTimer)
        return;
    _MouseDownSelectTimer->stop();
    _MouseDownSelectTimer->deleteLater();
    // Cleared at once although the deletion waits for the event loop, so the isRunning() checks no
    // longer see the dropped timer.
    _MouseDownSelectTimer = nullptr;
}

void SimpleButtonBase::dropDeselectTimer()
{
    if (!_MouseUpDeselectTimer)
        return;
    _MouseUpDeselectTimer->stop();
    _MouseUpDeselectTimer->deleteLater();
    _MouseUpDeselectTimer = nullptr;
}

void SimpleButtonBase::addReleaseListeners()
{
    // The flag keeps installing and removing paired, however often a press repeats before the
    // release.
    if (_ReleaseListening || !qApp)
        return;
    _ReleaseListening = true;
    qApp->installEventFilter(this);
}

void SimpleButtonBase::removeReleaseListeners()
{
    if (!_ReleaseListening)
        return;
    _ReleaseListening = false;
    // The application object may already be gone when a button is destroyed late.
    if (qApp)
        qApp->removeEventFilter(this);
}

void SimpleButtonBase::onSystemRelease(const QPointF& globalPosition)
{
    if (isOwnTarget(widgetAtGlobal(globalPosition)))
        return; // the component's own release handling takes it
    // During the held look of a short tap the deselect timer ends the capture itself; ending it
    // here would make the pressed look flash by.
    if (!(_MouseUpDeselectTimer && _MouseUpDeselectTimer->isRunning()))
        setMouseCaptured(false);
    if (_MouseDownSelectTimer && _MouseDownSelectTimer->isRunning())
        dropSelectTimer();
    // Covers a touch press released elsewhere before its delay ran out: it was never captured, so
    // setMouseCaptured(false) did nothing and the listeners would stay installed.
    if (!_MouseCaptured && !_MouseDownSelectTimer)
        removeReleaseListeners();
}

bool SimpleButtonBase::eventFilter(QObject* watched, QEvent* event)
{
    if (_ReleaseListening) {
        // Seen before the target gets it, wherever it goes; handling the same
        // release more than once (as it travels up) changes nothing.
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton)
                onSystemRelease(mouse->globalPosition());
        } else if (event->type() == QEvent::TouchEnd) {
            const auto* touch = static_cast<QTouchEvent*>(event);
            if (!touch->points().isEmpty())
                onSystemRelease(touch->points().constFirst().globalPosition());
        }
    }
    // The filter only observes: the release still goes on to its real target.
    return SkinnableComponent::eventFilter(watched, event);
}

// Looks only inside the button's own window: null means the point is outside it, and the window
// itself is returned where no child lies.
QWidget* SimpleButtonBase::widgetAtGlobal(const QPointF& globalPosition) const
{
    QWidget* top = window();
    const QPoint local = top->mapFromGlobal(globalPosition.toPoint());
    if (!top->rect().contains(local))
        return nullptr;
    QWidget* child = top->childAt(local);
    return child ? child : top;
}

bool SimpleButtonBase::isOwnTarget(const QWidget* widget) const
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        // Must be tested before the stop conditions, because the button is itself a
        // SkinnableComponent and would be rejected by them.
        if (w == this)
            return true;
        if (qobject_cast<const SkinnableComponent*>(w) || (w->focusPolicy() & Qt::ClickFocus) || w->isWindow())
            return false;
    }
    return false;
}

void SimpleButtonBase::noteInputDevice(const QInputEvent* event)
{
    const QInputDevice* device = event->device();
    // An event without a device counts as mouse input.
    _TouchInput = device && device->type() == QInputDevice::DeviceType::TouchScreen;
}

void SimpleButtonBase::pointerReleased(const QPointF& globalPosition)
{
    QWidget* target = widgetAtGlobal(globalPosition);
    // Copied and cleared before anything is dispatched, so one press can give one click at most.
    const bool pressedHere = _PressedHere;
    _PressedHere = false;
    if (isOwnTarget(target)) {
        dispatch(MouseEventType::MouseUp, target);
        // Enabled is asked again after the MouseUp, whose handling may have disabled the button.
        if (pressedHere && isEnabled()) {
            dispatch(MouseEventType::Click, target);
            Q_EMIT clicked();
        }
    } else {
        onSystemRelease(globalPosition);
    }
}

void SimpleButtonBase::enterEvent(QEnterEvent* event)
{
    SkinnableComponent::enterEvent(event);
    // The device is left alone during a press, so interactionMode() does not switch between press
    // and release because of an enter event.
    if (!_PressedHere)
        noteInputDevice(event);
    dispatch(MouseEventType::RollOver, this, QGuiApplication::mouseButtons() != Qt::NoButton);
}

void SimpleButtonBase::leaveEvent(QEvent* event)
{
    SkinnableComponent::leaveEvent(event);
    dispatch(MouseEventType::RollOut, nullptr);
}

void SimpleButtonBase::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        SkinnableComponent::mousePressEvent(event);
        return;
    }
    event->accept();
    // Has to precede the MouseDown, whose handling picks delayed or immediate capture from the
    // interaction mode.
    noteInputDevice(event);
    QWidget* target = widgetAtGlobal(event->globalPosition());
    // A press can come without an enter event. Without this roll-over the button would be captured
    // but not hovered and could not show "down". It is sent with buttonDown false, since
    // _PressedHere is not set yet and the event would be ignored as a foreign drag.
    if (!_Hovered)
        dispatch(MouseEventType::RollOver, this);
    dispatch(MouseEventType::MouseDown, target);
}

void SimpleButtonBase::mouseMoveEvent(QMouseEvent* event)
{
    // While a press is held, crossing the edge counts as rolling out and back
    // over, whatever enter and leave events the platform sends.
    if (_PressedHere || _MouseCaptured) {
        const bool inside = rect().contains(event->position().toPoint());
        if (inside && !_Hovered)
            dispatch(MouseEventType::RollOver, this, true);
        else if (!inside && _Hovered)
            dispatch(MouseEventType::RollOut, nullptr, true);
    }
    SkinnableComponent::mouseMoveEvent(event);
}

void SimpleButtonBase::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        SkinnableComponent::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    pointerReleased(event->globalPosition());
}

bool SimpleButtonBase::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return handleTouch(static_cast<QTouchEvent*>(event));
    case QEvent::TouchCancel:
        // A cancelled touch gets no TouchEnd, so the press is dropped here without a click.
        touchInteractionStart();
        event->accept();
        return true;
    default:
        return SkinnableComponent::event(event);
    }
}

bool SimpleButtonBase::handleTouch(QTouchEvent* event)
{
    if (event->points().isEmpty())
        return SkinnableComponent::event(event);
    // Only the first point counts; further fingers neither press nor release the button.
    const QEventPoint& point = event->points().constFirst();
    const bool inside = rect().contains(point.position().toPoint());
    // Accepting the touch keeps Qt from synthesizing mouse events for it, which would handle the
    // same tap twice.
    event->accept();
    switch (event->type()) {
    case QEvent::TouchBegin:
        noteInputDevice(event);
        _TouchInside = true;
        dispatch(MouseEventType::RollOver, this);
        dispatch(MouseEventType::MouseDown, widgetAtGlobal(point.globalPosition()));
        break;
    case QEvent::TouchUpdate:
        // Updates arrive for every small movement; only crossing the edge is passed on.
        if (inside != _TouchInside) {
            _TouchInside = inside;
            dispatch(inside ? MouseEventType::RollOver : MouseEventType::RollOut, inside ? this : nullptr, true);
        }
        break;
    case QEvent::TouchEnd:
        pointerReleased(point.globalPosition());
        break;
    default:
        break;
    }
    return true;
}

void SimpleButtonBase::changeEvent(QEvent* event)
{
    SkinnableComponent::changeEvent(event);
    // Qt also sends this when an ancestor is enabled or disabled, so the look follows the
    // effective state.
    if (event->type() == QEvent::EnabledChange)
        invalidateSkinState();
}

} // namespace Vantel::Core::Components

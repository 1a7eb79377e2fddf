/*
 * Turns pointer, wheel, touch and gesture input into the scale and position of a view that carries
 * its child with it. The event handlers map positions to window coordinates and hand them to
 * pressAt, dragTo, release and pinch, or straight to zoomBy, which change the shared scale and
 * position; applyGeometry then turns those into pixels. fit sets the default scale and position,
 * so limits and spring-back take effect only after a first successful fit. The frame clock drives
 * frameStep, which works back toward those defaults unless a press or pinch holds it off.
 */
#include "ZoomView.h"

#include "Core/EventGuard.h"
#include "Core/Time/FrameClock.h"
#include "VantelApplication.h"

#include <QGestureEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPinchGesture>
#include <QTouchEvent>
#include <QWheelEvent>
#include <cmath>

namespace Vantel::Core::Components {

namespace {

// A pair of fingers closer than this on an axis gives no scale on that axis.
constexpr double kMinTouchSpan = 8;

// Fitted scales keep two decimals: 800 / 1200 = 0.6667 becomes 0.67. Rounding up can leave the
// child slightly larger than the room (1200 * 0.67 = 804), which place has to allow for.
double roundTo2(double value)
{
    return std::round(value * 100) / 100;
}

} // namespace

ZoomView::ZoomView(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_AcceptTouchEvents);
    addMouseListeners();
    addGestureListeners();
    // Passing this as the context object ends the connection when the view is destroyed, so the
    // clock cannot call into a dead view.
    connect(&Time::FrameClock::instance(), &Time::FrameClock::frame, this,
            EventGuard::wrap("ZoomView frame", [this] { frameStep(); }));
    // The parent given to the QWidget constructor was set before this class's event override could
    // run, so its filter is installed here; later changes arrive as ParentChange.
    watchParent();
}

ZoomView::~ZoomView() = default;

double ZoomView::applicationScale()
{
    double factor = 1;
    if (VantelApplication::isInitialized()) {
        // The base scaleFactor throws unless a subclass defines it; the view then works unscaled.
        try {
            factor = VantelApplication::instance()->scaleFactor();
        } catch (...) {
            factor = 1;
        }
    }
    // Callers divide by this value, so zero, negative and non-finite factors are replaced by 1.
    return std::isfinite(factor) && factor > 0 ? factor : 1;
}

void ZoomView::setChild(QWidget* child)
{
    if (child == _Child)
        return;
    // The old child is destroyed through deleteLater, once control returns to the event loop, so
    // replacing it from one of its own handlers does not delete it in mid-call.
    if (QWidget* old = _Child.data()) {
        old->removeEventFilter(this);
        old->hide();
        old->deleteLater();
    }
    _Child = child;
    if (child) {
        // The view becomes the owner. setParent hides a widget, hence the explicit show below; the
        // geometry is set first because fit returns early without a parent or a usable size.
        child->setParent(this);
        child->installEventFilter(this);
        child->setGeometry(rect());
        child->show();
        fit();
    }
}

bool ZoomView::isZoomed() const
{
    // False until the first fit, since there is no default to compare with.
    return _DefaultScale && (_ScaleX > *_DefaultScale || _ScaleY > *_DefaultScale);
}

double ZoomView::stageX() const
{
    // Measured from the parent's origin, not the view's, because the view itself moves and grows.
    const QWidget* parent = parentWidget();
    return parent ? parent->mapTo(parent->window(), QPoint(0, 0)).x() : 0;
}

double ZoomView::stageY() const
{
    const QWidget* parent = parentWidget();
    return parent ? parent->mapTo(parent->window(), QPoint(0, 0)).y() : 0;
}

void ZoomView::zoomIn()
{
    zoomBy(WHEEL_IN, QPointF(width() / 2.0, height() / 2.0));
}

void ZoomView::zoomOut()
{
    zoomBy(WHEEL_OUT, QPointF(width() / 2.0, height() / 2.0));
}

void ZoomView::zoomReset()
{
    fit();
}

QSizeF ZoomView::childSize() const
{
    if (!_Child)
        return {};
    // A widget without a size hint reports -1 by -1, which is raised to 0 here; fit then gets a
    // non-finite ratio and leaves the scale alone.
    const QSize hint = _Child->sizeHint();
    return QSizeF(std::max(0, hint.width()), std::max(0, hint.height()));
}

// Discards any zoom or drag and returns to the default placement. With a room of 800 x 600 and a
// child of 1000 x 500 the ratios are 0.8 and 1.2, so the scale is 0.8, x is 0 and y is floor((600
// - 400) / 2) = 100.
void ZoomView::fit()
{
    QWidget* parent = parentWidget();
    if (!parent || !_Child)
        return;
    const double k = applicationScale();
    const QSizeF room(parent->width() / k, parent->height() / k);
    const QSizeF child = childSize();
    _FitParent = room;
    const double byWidth = room.width() / child.width();
    const double byHeight = room.height() / child.height();
    double scale = _UseMaxWidth ? byWidth : std::min(byWidth, byHeight);
    if (!std::isfinite(scale))
        return;
    // Stored only once the scale is usable: after a failed fit it still differs from the child's
    // size, so the next LayoutRequest tries again.
    _FitChild = child;
    scale = std::max(MIN_SCALE, roundTo2(scale));
    _DefaultScale = scale;
    _ScaleX = _ScaleY = scale;
    setHandCursor(false);
    _DefaultX = std::max(0.0, std::floor((room.width() - child.width() * scale) / 2));
    _DefaultY = std::max(0.0, std::floor((room.height() - child.height() * scale) / 2));
    _X = _DefaultX;
    _Y = _DefaultY;
    applyGeometry();
    changed();
}

// The factor is limited before it is applied, so scale and position use the same value and the
// point stays put even at the floor. With x = 100, the point at 300 and a factor of 1.2, x becomes
// 300 - 200 * 1.2 = 60. The position is not held to the parent here; place does that on the next
// drag or spring step.
void ZoomView::zoomBy(double factor, const QPointF& point)
{
    if (!std::isfinite(factor) || factor <= 0 || !std::isfinite(point.x()) || !std::isfinite(point.y()))
        return;
    // The smaller scale never passes the floor.
    factor = std::max(factor, MIN_SCALE / std::min(_ScaleX, _ScaleY));
    _ScaleX *= factor;
    _ScaleY *= factor;
    _X = point.x() + (_X - point.x()) * factor;
    _Y = point.y() + (_Y - point.y()) * factor;
    applyGeometry();
    updateHandCursor();
    changed();
}

// One factor serves both axes, so the proportions stay. For 1.1 and 0.8 the distances from 1 are
// 0.1 and 0.2, so 0.8 wins.
double ZoomView::pinchFactor(double scaleX, double scaleY)
{
    return std::abs(1 - scaleX) > std::abs(1 - scaleY) ? scaleX : scaleY;
}

// From 30 away the step is 5 + 10 = 15. Within 7.5 the step covers the whole distance and the
// target itself is returned, which lets frameStep stop on an exact comparison.
double ZoomView::springToward(double value, double target)
{
    const double distance = target - value;
    const double step = 5 + std::abs(distance) / 3;
    if (step >= std::abs(distance))
        return target;
    return value + (distance > 0 ? step : -step);
}

// Limits one coordinate to its permitted range. For a room of 800 and a shown size of 1200 it runs
// from -400 to 0, so no gap opens at either edge; for a shown size of 600 it runs from 0 to 200.
double ZoomView::place(double value, bool vertical, Move move) const
{
    if (!_DefaultScale)
        return value;
    const double scale = vertical ? _ScaleY : _ScaleX;
    const double shown = (vertical ? _FitChild.height() : _FitChild.width()) * scale;
    const double room = vertical ? _FitParent.height() : _FitParent.width();
    const double defaultValue = vertical ? _DefaultY : _DefaultX;
    // With useMaxWidth the vertical axis skips this branch, so a child taller than the parent can
    // be dragged up and down even at the default scale.
    if (scale <= *_DefaultScale && !(vertical && _UseMaxWidth)) {
        if (move == Move::Drag)
            return defaultValue;
        // A spring step keeps its intermediate position instead of jumping to the default. The
        // inner max keeps the upper bound from falling below the lower one, which std::clamp
        // requires, when the rounded scale makes the child exceed the room.
        return std::clamp(value, 0.0, std::max(0.0, room - shown));
    }
    if (shown < room)
        return std::clamp(value, 0.0, room - shown);
    return std::clamp(value, room - shown, 0.0);
}

// Scale goes first, position follows once the scale is at or below the default. From 0.62 toward
// 0.8 the scale passes 0.67, 0.72 and 0.77, then snaps because only 0.03 remains. Position steps
// alone do not raise zoomChanged.
void ZoomView::frameStep()
{
    if (_Pressed || !_DefaultScale)
        return;
    const double target = *_DefaultScale;
    bool moved = false;
    if (_ScaleX < target) {
        if (target - _ScaleX < SPRING_SCALE_STEP)
            _ScaleX = _ScaleY = target;
        else
            _ScaleX = _ScaleY = std::min(_ScaleX + SPRING_SCALE_STEP, target);
        applyGeometry();
        updateHandCursor();
        changed();
    }
    if (_ScaleX <= target && _X != _DefaultX) {
        _X = place(springToward(_X, _DefaultX), false, Move::Spring);
        moved = true;
    }
    if (!_UseMaxWidth && _ScaleY <= target && _Y != _DefaultY) {
        _Y = place(springToward(_Y, _DefaultY), true, Move::Spring);
        moved = true;
    }
    if (moved)
        applyGeometry();
}

void ZoomView::applyGeometry()
{
    const double k = applicationScale();
    // Before the first fit _FitChild is invalid, so the child's current hint stands in.
    const QSizeF child = _FitChild.isValid() ? _FitChild : childSize();
    auto pixels = [](double value) {
        if (!std::isfinite(value))
            return 0;
        // The clamp comes before the conversion, as a value outside the integer range has no
        // defined result.
        return int(std::lround(std::clamp(value, -double(QWIDGETSIZE_MAX), double(QWIDGETSIZE_MAX))));
    };
    const QRect area(pixels(_X * k), pixels(_Y * k), std::max(0, pixels(child.width() * _ScaleX * k)),
                     std::max(0, pixels(child.height() * _ScaleY * k)));
    _Applying = true;
    setGeometry(area);
    if (_Child)
        _Child->setGeometry(QRect(QPoint(0, 0), area.size()));
    _Applying = false;
}

void ZoomView::changed()
{
    // The signal's method is looked up once and kept for later calls, since this runs on every
    // zoom step.
    static const QMetaMethod signal = QMetaMethod::fromSignal(&ZoomView::zoomChanged);
    if (isSignalConnected(signal))
        emit zoomChanged(Events::ZoomEvent());
}

void ZoomView::updateHandCursor()
{
    setHandCursor(_DefaultScale && _ScaleX > *_DefaultScale && underMouse());
}

void ZoomView::setHandCursor(bool on)
{
    if (_HandCursor == on)
        return;
    // Recorded before the phone check, so showsHandCursor reports the state even where no cursor
    // is set.
    _HandCursor = on;
    const bool phone = VantelApplication::isInitialized()
        && (VantelApplication::instance()->isAndroid() || VantelApplication::instance()->isIOS());
    if (phone)
        return;
    if (on)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void ZoomView::addMouseListeners()
{
    // Press, move, release, enter and leave test this flag; touch needs either this one or the
    // gesture flag.
    _MouseListening = true;
}

void ZoomView::removeMouseListeners()
{
    _MouseListening = false;
}

void ZoomView::addGestureListeners()
{
    if (_GestureListening)
        return;
    _GestureListening = true;
    grabGesture(Qt::PinchGesture);
}

void ZoomView::removeGestureListeners()
{
    if (!_GestureListening)
        return;
    _GestureListening = false;
    ungrabGesture(Qt::PinchGesture);
}

void ZoomView::watchParent()
{
    // Moves the resize filter from the former parent to the present one. The QPointer reads as
    // null if the former parent has been destroyed.
    QWidget* parent = parentWidget();
    if (parent == _WatchedParent)
        return;
    if (_WatchedParent)
        _WatchedParent->removeEventFilter(this);
    _WatchedParent = parent;
    if (parent)
        parent->installEventFilter(this);
}

// Inverse of the pixel layout: with a factor of 2 and the parent's origin at 100, window x 500
// becomes 200.
QPointF ZoomView::toParent(const QPointF& windowPosition) const
{
    const double k = applicationScale();
    return QPointF((windowPosition.x() - stageX()) / k, (windowPosition.y() - stageY()) / k);
}

// Positions are kept in window coordinates because the view moves under the pointer during a drag,
// which would shift local ones.
void ZoomView::pressAt(const QPointF& windowPosition)
{
    _Pressed = true;
    _HoldClick = false;
    _LastPosition = windowPosition;
}

void ZoomView::dragTo(const QPointF& windowPosition)
{
    // Without a press, or after a pinch has cleared the anchor, a move has nothing to measure
    // from.
    if (!_LastPosition)
        return;
    _HoldClick = true;
    const double k = applicationScale();
    _X = place(_X + (windowPosition.x() - _LastPosition->x()) / k, false, Move::Drag);
    _Y = place(_Y + (windowPosition.y() - _LastPosition->y()) / k, true, Move::Drag);
    // The anchor follows the pointer even when place held the view at an edge, so reversing
    // direction moves it at once.
    _LastPosition = windowPosition;
    applyGeometry();
}

void ZoomView::release()
{
    _Pressed = false;
    _LastPosition.reset();
}

void ZoomView::pinch(double scaleX, double scaleY, const QPointF& windowPosition, Qt::GestureState state)
{
    _HoldClick = true;
    // Dropping the drag anchor keeps the next one-finger move from jumping by the distance covered
    // during the pinch.
    _LastPosition.reset();
    if (state == Qt::GestureStarted)
        _Pressed = true;
    else if (state == Qt::GestureFinished || state == Qt::GestureCanceled)
        _Pressed = false;
    // Callers pass 1 and 1 to report only a start or an end; that changes the pressed state
    // without zooming.
    const double factor = pinchFactor(scaleX, scaleY);
    if (std::isfinite(factor) && factor > 0 && factor != 1)
        zoomBy(factor, toParent(windowPosition));
}

void ZoomView::mousePressEvent(QMouseEvent* event)
{
    if (!_MouseListening || event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    pressAt(mapTo(window(), event->position()));
    event->accept();
}

void ZoomView::mouseMoveEvent(QMouseEvent* event)
{
    if (!_MouseListening) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    dragTo(mapTo(window(), event->position()));
    event->accept();
}

void ZoomView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!_MouseListening) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    release();
    // A tap passes on to the widgets around the view; the end of a drag does not.
    if (_HoldClick)
        event->accept();
    else
        event->ignore();
}

void ZoomView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A second press: the same as the first for dragging.
    mousePressEvent(event);
}

void ZoomView::wheelEvent(QWheelEvent* event)
{
    // Only the sign of the delta counts, so each event is one step whatever its size. The
    // horizontal delta is used when there is no vertical one.
    const int delta = event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
    if (delta == 0) {
        event->ignore();
        return;
    }
    zoomBy(delta > 0 ? WHEEL_IN : WHEEL_OUT, toParent(mapTo(window(), event->position())));
    event->accept();
}

void ZoomView::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    if (_MouseListening)
        setHandCursor(_DefaultScale && _ScaleX > *_DefaultScale);
}

void ZoomView::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (!_MouseListening)
        return;
    // Leaving ends the drag, so spring-back can resume.
    release();
    setHandCursor(false);
}

bool ZoomView::touch(QTouchEvent* event)
{
    const QList<QEventPoint>& points = event->points();
    QList<QEventPoint> down;
    for (const QEventPoint& point : points) {
        if (point.state() != QEventPoint::Released)
            down.append(point);
    }
    // All fingers up, or a cancel, closes an open pinch before the press is released.
    if (event->type() == QEvent::TouchCancel || down.isEmpty()) {
        if (_TouchSpan)
            pinch(1, 1, QPointF(), Qt::GestureFinished);
        _TouchSpan.reset();
        release();
        return true;
    }
    if (down.size() >= 2) {
        const QPointF a = mapTo(window(), down[0].position());
        const QPointF b = mapTo(window(), down[1].position());
        const QPointF span(std::abs(a.x() - b.x()), std::abs(a.y() - b.y()));
        const QPointF centre = (a + b) / 2;
        // The first event with two fingers only records their distance, as there is nothing yet to
        // compare it with.
        if (!_TouchSpan) {
            _TouchSpan = span;
            pinch(1, 1, centre, Qt::GestureStarted);
            return true;
        }
        // Ratios are taken against the previous event, since zoomBy multiplies the current scale:
        // spans of 100, 110 and 121 give 1.1 twice. A span going from 4 to 9 on one axis counts as
        // 1, not 2.25, as it began under the minimum.
        const double scaleX = _TouchSpan->x() >= kMinTouchSpan ? span.x() / _TouchSpan->x() : 1;
        const double scaleY = _TouchSpan->y() >= kMinTouchSpan ? span.y() / _TouchSpan->y() : 1;
        _TouchSpan = span;
        pinch(scaleX, scaleY, centre, Qt::GestureUpdated);
        return true;
    }
    // One finger drags, as the mouse does.
    if (_TouchSpan) {
        pinch(1, 1, QPointF(), Qt::GestureFinished);
        _TouchSpan.reset();
    }
    const QPointF position = mapTo(window(), down[0].position());
    if (!_LastPosition) {
        // pressAt clears the click hold. When a finger remains after a pinch the hold is put back;
        // a new TouchBegin starts without it.
        const bool hold = _HoldClick;
        pressAt(position);
        _HoldClick = hold && event->type() != QEvent::TouchBegin;
    } else {
        dragTo(position);
    }
    return true;
}

bool ZoomView::nativeGesture(QNativeGestureEvent* event)
{
    const QPointF position = mapTo(window(), event->position());
    switch (event->gestureType()) {
    case Qt::BeginNativeGesture:
        pinch(1, 1, position, Qt::GestureStarted);
        return true;
    case Qt::EndNativeGesture:
        pinch(1, 1, position, Qt::GestureFinished);
        return true;
    case Qt::ZoomNativeGesture: {
        // The event carries a change, not a ratio: 0.05 becomes a factor of 1.05. pinch ignores a
        // result of 0 or less.
        const double factor = 1 + event->value();
        pinch(factor, factor, position, Qt::GestureUpdated);
        return true;
    }
    default:
        return false;
    }
}

bool ZoomView::gesture(QGestureEvent* event)
{
    auto* pinchGesture = static_cast<QPinchGesture*>(event->gesture(Qt::PinchGesture));
    if (!pinchGesture)
        return false;
    const double factor = pinchGesture->scaleFactor();
    const QPointF position = pinchGesture->centerPoint(); // screen coordinates
    pinch(factor, factor, window()->mapFromGlobal(position), pinchGesture->state());
    event->accept(pinchGesture);
    return true;
}

bool ZoomView::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        if (_GestureListening || _MouseListening) {
            // Qt sends the rest of a touch sequence only to a widget that accepted its TouchBegin.
            event->accept();
            return touch(static_cast<QTouchEvent*>(event));
        }
        break;
    case QEvent::NativeGesture:
        if (_GestureListening && nativeGesture(static_cast<QNativeGestureEvent*>(event)))
            return true;
        break;
    case QEvent::Gesture:
        if (_GestureListening && gesture(static_cast<QGestureEvent*>(event)))
            return true;
        break;
    case QEvent::ParentChange:
        watchParent();
        break;
    // Comparing sizes first keeps an unrelated layout request from undoing the user's zoom.
    case QEvent::LayoutRequest:
        // The child's natural size may have changed.
        if (_Child && childSize() != _FitChild)
            fit();
        break;
    // Polish comes before the widget is first shown, so it appears already fitted.
    case QEvent::Polish:
        fit();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

bool ZoomView::eventFilter(QObject* watched, QEvent* event)
{
    // The parent already has its new size when the event arrives. The event is only observed, so
    // the parent still handles its own resize.
    if (watched == _WatchedParent && event->type() == QEvent::Resize)
        fit();
    return QWidget::eventFilter(watched, event);
}

} // namespace Vantel::Core::Components

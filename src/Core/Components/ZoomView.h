#pragma once

#include "Core/Events/ZoomEvent.h"

#include <QPointF>
#include <QPointer>
#include <QWidget>
#include <optional>

class QNativeGestureEvent;
class QGestureEvent;
class QTouchEvent;

namespace Vantel::Core::Components {

// Holds one widget, its child, that the user enlarges, reduces and moves
// inside the view's parent: by the mouse wheel and by dragging on the
// desktop, by pinching (QPinchGesture, native zoom gestures, two fingers on a
// touch screen) and dragging with one finger. Left alone, it fits the child
// into the parent, centred; let go below that fit, it springs back to it frame
// by frame (on the frame clock). A drag does not count as a click for the
// widgets around the view.
//
// Units: the parent's coordinates are its pixels divided by the
// application's scale factor (VantelApplication::scaleFactor, 1 without an
// application), as if the parent sat in a group scaled by that factor. The
// view's scale and position (viewScaleX/Y, viewX/Y) are in those units; the
// view lays itself out at them (position × factor, child's natural size ×
// scale × factor) and the child fills it. The child's natural size is its
// sizeHint (a BitmapImage: the picture's size); a change of it (the child
// asks for a new layout) or of the parent's size fits the view again.
//
// Fit: scale = parent width ÷ child width (useMaxWidth), else the smaller of
// the width and height ratios; not finite: nothing changes. Rounded to two
// decimals (never below MIN_SCALE), it is the default scale; the default x
// and y are the larger of 0 and half the room left, rounded down.
//
// Zoom about a point: the scale is multiplied, the point stays in place; the
// scale never goes below MIN_SCALE. Wheel: 1.2 up, 0.8 down, about the
// pointer; a delta of 0 is ignored. Pinch: by the horizontal or the vertical
// scale of the gesture, whichever differs more from 1 (ties: the vertical).
//
// Drag: a move while the button is down moves the view by the pointer's
// distance in the parent's units, held inside the parent (zoomed in, with
// the child smaller than the parent) or covering it (child larger); at or
// below the default scale it stays at the default position (vertically only
// without useMaxWidth). A drag or a pinch holds back the click that ends it:
// its release goes no further than the view; a tap passes on to the parent.
//
// Spring-back, every frame while not pressed: below the default scale the
// scale grows by 0.05 (snapping to the default when less remains); at or
// below it, x (and y, without useMaxWidth) move toward the default by 5 plus
// a third of the distance, held in the parent. zoomChanged is raised after
// each fit, zoom step and spring-back step of the scale, and only made when
// connected. The hand cursor shows while zoomed in and the pointer is over
// the view (not on Android or iOS).
class ZoomView : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool isZoomed READ isZoomed NOTIFY zoomChanged)
public:
    static constexpr double MIN_SCALE = 0.01;
    static constexpr double WHEEL_IN = 1.2;
    static constexpr double WHEEL_OUT = 0.8;
    static constexpr double SPRING_SCALE_STEP = 0.05;

    explicit ZoomView(QWidget* parent = nullptr);
    ~ZoomView() override;

    QWidget* child() const { return _Child; }
    // The same child again does nothing; an old child is removed (and
    // destroyed), a new one is added and the view is fitted.
    void setChild(QWidget* child);

    bool useMaxWidth() const { return _UseMaxWidth; }
    void setUseMaxWidth(bool value) { _UseMaxWidth = value; }

    bool isZoomed() const;
    // The window position of the parent's origin, in pixels.
    double stageX() const;
    double stageY() const;

    void zoomIn();
    void zoomOut();
    void zoomReset();
    // Zooms by the factor about a point of the parent's coordinates.
    void zoomBy(double factor, const QPointF& point);

    void addMouseListeners();
    void removeMouseListeners();
    void addGestureListeners();
    void removeGestureListeners();

    // The view's scale and position in the parent's units.
    double viewScaleX() const { return _ScaleX; }
    double viewScaleY() const { return _ScaleY; }
    double viewX() const { return _X; }
    double viewY() const { return _Y; }
    // The fitted scale and position; none before the first fit.
    std::optional<double> defaultScale() const { return _DefaultScale; }
    double defaultX() const { return _DefaultX; }
    double defaultY() const { return _DefaultY; }
    bool isPressed() const { return _Pressed; }
    bool holdsBackClick() const { return _HoldClick; }
    bool showsHandCursor() const { return _HandCursor; }
    // The application's scale factor in force (1 without one).
    static double applicationScale();

    // The factor of a pinch with these scales (see above).
    static double pinchFactor(double scaleX, double scaleY);
    // One spring-back step from `value` toward `target`: 5 plus a third of
    // the distance, never past the target.
    static double springToward(double value, double target);

    // One frame of spring-back (the frame clock calls it).
    void frameStep();

Q_SIGNALS:
    void zoomChanged(const Vantel::Core::Events::ZoomEvent& event);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    enum class Move { Drag, Spring };
    void fit();
    void watchParent();
    QSizeF childSize() const;
    QPointF toParent(const QPointF& windowPosition) const;
    double place(double value, bool vertical, Move move) const;
    void applyGeometry();
    void changed();
    void updateHandCursor();
    void setHandCursor(bool on);
    void pressAt(const QPointF& windowPosition);
    void dragTo(const QPointF& windowPosition);
    void release();
    void pinch(double scaleX, double scaleY, const QPointF& windowPosition, Qt::GestureState state);
    bool touch(QTouchEvent* event);
    bool nativeGesture(QNativeGestureEvent* event);
    bool gesture(QGestureEvent* event);

    QPointer<QWidget> _Child;
    QPointer<QWidget> _WatchedParent;
    bool _UseMaxWidth = false;
    double _ScaleX = 1;
    double _ScaleY = 1;
    double _X = 0;
    double _Y = 0;
    std::optional<double> _DefaultScale;
    double _DefaultX = 0;
    double _DefaultY = 0;
    QSizeF _FitParent;
    QSizeF _FitChild;
    bool _Pressed = false;
    bool _HoldClick = false;
    std::optional<QPointF> _LastPosition;
    bool _HandCursor = false;
    bool _MouseListening = false;
    bool _GestureListening = false;
    // Two-finger pinch: the distances between the fingers at the last event.
    std::optional<QPointF> _TouchSpan;
    bool _Applying = false;
};

} // namespace Vantel::Core::Components

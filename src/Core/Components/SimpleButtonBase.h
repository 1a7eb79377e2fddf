#pragma once

#include "SkinnableComponent.h"

#include <QPointF>

class QInputEvent;
class QTouchEvent;

namespace Vantel::Core::Components {

class OneShotTimer;

// Gives any skinnable component the look and feel of a button: it tracks
// hover and press from mouse and touch input and exposes the four skin states
// "up", "over", "down" and "disabled". It has no label and only decides the
// skin state; clicked() is the component's ordinary click (a press and a
// release on it).
//
// Two values come from the component's styling: "interactionMode" ("mouse"
// or "touch") and "touchDelay" (milliseconds). Where no style gives them,
// the platform's values apply: touch mode on the phones and for an
// interaction begun by a touchscreen, else mouse mode; a touch delay of
// DEFAULT_TOUCH_DELAY.
//
// A press holds application-wide release listeners until the capture ends,
// so that a release anywhere else (even outside the window) ends it. A
// scrolling container that takes over the current touch gesture calls
// touchInteractionStart() (a QEvent::TouchCancel does the same).
class SimpleButtonBase : public SkinnableComponent
{
    Q_OBJECT
public:
    static constexpr double DEFAULT_TOUCH_DELAY = 100;

    explicit SimpleButtonBase(QWidget* parent = nullptr);
    ~SimpleButtonBase() override;

    QString getCurrentSkinState() const override;

    // "mouse" or "touch" for the interaction in progress.
    QString interactionMode() const;
    // Milliseconds; the style "touchDelay" when it is a finite number.
    double touchDelay() const;

public Q_SLOTS:
    // A scrolling container above has taken over the current touch gesture.
    void touchInteractionStart();

Q_SIGNALS:
    void clicked();

protected:
    // The five pointer events the button reacts to.
    enum class MouseEventType { RollOver, RollOut, MouseDown, MouseUp, Click };

    bool hovered() const { return _Hovered; }
    void setHovered(bool hovered);
    bool mouseCaptured() const { return _MouseCaptured; }
    void setMouseCaptured(bool captured);

    // One pointer event: its type, the widget under the pointer, and whether
    // a mouse button (or a finger) was down when it came.
    struct MouseEvent
    {
        MouseEventType type;
        QWidget* target = nullptr;
        bool buttonDown = false;
    };
    // Handles the roll-over, roll-out, press, release-on-the-component and
    // click events.
    virtual void onMouseEvent(const MouseEvent& event);

    // Whether a widget under the pointer counts as the component itself: the
    // component, its skin, and the plain parts inside them, but not a nested
    // component or a widget that takes the focus.
    bool isOwnTarget(const QWidget* widget) const;

    bool event(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void startSelectAfterDelay();
    void startDeselectAfterDelay();
    void onDeselectTimerComplete();
    void dropSelectTimer();
    void dropDeselectTimer();
    void addReleaseListeners();
    void removeReleaseListeners();
    void onSystemRelease(const QPointF& globalPosition);
    QWidget* widgetAtGlobal(const QPointF& globalPosition) const;
    void noteInputDevice(const QInputEvent* event);
    bool handleTouch(QTouchEvent* event);
    void pointerReleased(const QPointF& globalPosition);
    void dispatch(MouseEventType type, QWidget* target, bool buttonDown = false);

    bool _Hovered = false;
    bool _MouseCaptured = false;
    OneShotTimer* _MouseUpDeselectTimer = nullptr;
    OneShotTimer* _MouseDownSelectTimer = nullptr;
    bool _RollOutWhileFakingDownState = false;

    // Not fields of the button's state: where the current input comes from,
    // whether the press began here (for the click), and the listeners.
    bool _TouchInput = false;
    bool _PressedHere = false;
    bool _TouchInside = false;
    bool _ReleaseListening = false;
};

} // namespace Vantel::Core::Components

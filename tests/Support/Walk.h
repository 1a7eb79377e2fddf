#pragma once

#include "App/DovovorezeWendelau.h"
#include "Core/Components/Button.h"
#include "Core/Utils/Values.h"
#include "ServiceAccess/Transfer/Objects/Content.h"
#include "Support/Clocks.h"
#include "Viewer/Views/View.h"
#include "Viewer/Views/ViewContainer.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <functional>

// What the walk tests share: the app window driven as a learner drives it,
// with the frame clock and "now" stepped by the test.
namespace Vantel::Tests::Walk {

// Shown, with some of it inside its window.
inline bool onScreen(const QWidget* widget)
{
    if (!widget || !widget->isVisible())
        return false;
    const QWidget* window = widget->window();
    const QRect area(widget->mapTo(window, QPoint(0, 0)), widget->size());
    return area.intersects(window->rect()) && widget->width() > 0 && widget->height() > 0;
}

// The text a learner reads on a label or a button (the app's own buttons too).
inline QString textOf(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (const auto* button = qobject_cast<const Core::Components::Button*>(widget))
        return button->label();
    return {};
}

// Steps frames and lets the events run until `done`, then two frames more:
// what the condition saw is laid out and painted. False on time-out.
inline bool pump(ManualClocks& clocks, const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        clocks.frames.step();
        QTest::qWait(5);
    }
    clocks.runFrames(2);
    return true;
}

// Lets `ms` of "now" pass in steps of `stepMs`, the frames running between.
inline void idle(ManualClocks& clocks, qint64 ms, qint64 stepMs)
{
    for (qint64 passed = 0; passed < ms; passed += stepMs) {
        clocks.now.advance(std::min(stepMs, ms - passed));
        clocks.runFrames(2);
    }
    QTest::qWait(5);
    clocks.runFrames(2);
}

// The content id of the page on screen; NaN while none is.
inline double shownId(const Pagora::App::DovovorezeWendelau* app)
{
    const Pagora::Viewer::Views::ViewContainer* container = app ? app->viewContainer() : nullptr;
    const Pagora::Viewer::Views::View* view = container ? container->view() : nullptr;
    return view && view->isVisible() && view->content() ? view->content()->contentId() : NaN;
}

// The topmost widget under `root` on screen that shows `text` (pop-ups and
// later siblings are drawn above); null when none does.
inline QWidget* visibleText(const QWidget* root, const QString& text)
{
    QWidget* found = nullptr;
    for (QWidget* widget : root->findChildren<QWidget*>())
        if (textOf(widget) == text && onScreen(widget))
            found = widget;
    return found;
}

// Where the middle of `widget` is drawn in `window`.
inline QPoint whereDrawn(const QWidget* window, const QWidget* widget)
{
    return widget->mapTo(window, widget->rect().center());
}

// A click of the left button at `position` of the window, as the pointer
// gives it (moved there first), and the frames after it.
inline void clickAt(ManualClocks& clocks, QWidget* window, const QPoint& position)
{
    QWindow* handle = window->windowHandle();
    QTest::mouseMove(handle, position);
    QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, position);
    clocks.runFrames(3);
}

inline void pressKey(ManualClocks& clocks, QWidget* window, Qt::Key key)
{
    QTest::keyClick(window->windowHandle(), key);
    clocks.runFrames(3);
}

} // namespace Vantel::Tests::Walk

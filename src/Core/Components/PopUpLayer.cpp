/*
 * Keeps a stack of pop-ups as children of a layer over one window, the last entry being the
 * topmost, and steers pointer and keyboard by it. Adding or removing changes the stack, then
 * recomputes the area that takes the pointer (updateInput()), then settles the focus. The event
 * filter sits on the window, on the stacked pop-ups and, only while the stack is not empty, on the
 * application. forget() ends that application-wide listening and hides the layer once the last
 * entry goes.
 */
#include "PopUpLayer.h"

#include <QAction>
#include <QApplication>
#include <QChildEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QShortcut>

namespace Vantel::Core::Components {

PopUpLayer::PopUpLayer(QWidget* window)
    : QWidget(window)
{
    setObjectName(QStringLiteral("popUpLayer"));
    setAttribute(Qt::WA_AcceptTouchEvents);
    setAttribute(Qt::WA_NoMousePropagation);
    setFocusPolicy(Qt::NoFocus);
    hide();
    window->installEventFilter(this);
    followWindow();
}

PopUpLayer::~PopUpLayer()
{
    if (_Listening && qApp)
        qApp->removeEventFilter(this);
    // The pop-ups go with the layer; they must not call back into it then.
    for (const Entry& entry : _Entries) {
        if (entry.popUp) {
            disconnect(entry.popUp, nullptr, this, nullptr);
            entry.popUp->removeEventFilter(this);
        }
    }
    _Entries.clear();
}

void PopUpLayer::addPopUp(QWidget* popUp, bool modal)
{
    if (Entry* existing = entryOf(popUp)) {
        // Already here: to the top with the new mode.
        Entry moved = *existing;
        moved.modal = modal;
        // The copy above is needed because forget() removes the element that `existing` points to.
        // For a sole entry, forget() also hides the layer and stops listening; the common part
        // below undoes both.
        forget(popUp);
        _Entries.append(moved);
    } else {
        // Noted for the first pop-up only, so that later ones do not replace it with a focus
        // inside the layer.
        if (_Entries.isEmpty()) {
            QWidget* focus = QApplication::focusWidget();
            _FocusBefore = (focus && focus->window() == window()) ? focus : nullptr;
        }
        // The widget is held twice: the QPointer turns null when the pop-up is destroyed, while
        // the raw key still finds its entry and is compared, never dereferenced.
        _Entries.append(Entry{popUp, popUp, modal, false, nullptr});
        popUp->setParent(this);
        popUp->installEventFilter(this);
        connect(popUp, &QObject::destroyed, this, [this, popUp] {
            forget(popUp);
            updateInput();
            if (!_Entries.isEmpty())
                focusTop();
            Q_EMIT popUpsChanged();
        });
    }
    popUp->raise();
    popUp->show();
    if (!_Listening && qApp) {
        _Listening = true;
        qApp->installEventFilter(this);
    }
    followWindow();
    // Shown before updateInput(), because children of a hidden layer are not visible and would be
    // left out of the mask.
    show();
    raise();
    updateInput();
    focusTop();
    Q_EMIT popUpsChanged();
}

void PopUpLayer::removePopUp(QWidget* popUp)
{
    if (!entryOf(popUp))
        return;
    // Read before hide(), which takes the focus away from the pop-up.
    const bool hadFocus = popUp->isAncestorOf(QApplication::focusWidget()) || popUp->hasFocus();
    // Entry, connection and filter go first, so that the hiding and reparenting below no longer
    // count as changes to a stacked pop-up, and a later deletion by its owner does not call back
    // into the layer.
    forget(popUp);
    disconnect(popUp, &QObject::destroyed, this, nullptr);
    popUp->removeEventFilter(this);
    popUp->hide();
    popUp->setParent(nullptr);
    updateInput();
    if (!_Entries.isEmpty()) {
        focusTop();
    } else if (hadFocus || !QApplication::focusWidget()) {
        // The earlier focus comes back only if the pop-up had the focus or nothing has it now; a
        // focus that is elsewhere stays.
        if (QWidget* before = _FocusBefore; before && before->isVisible() && before->isEnabled())
            before->setFocus(Qt::OtherFocusReason);
    }
    Q_EMIT popUpsChanged();
}

void PopUpLayer::forget(QWidget* popUp)
{
    for (qsizetype i = 0; i < _Entries.size(); ++i) {
        if (_Entries[i].key == popUp) {
            _Entries.removeAt(i);
            break;
        }
    }
    if (_Entries.isEmpty()) {
        hide();
        if (_Listening && qApp) {
            _Listening = false;
            qApp->removeEventFilter(this);
        }
    }
}

void PopUpLayer::centrePopUp(QWidget* popUp)
{
    Entry* entry = entryOf(popUp);
    if (!entry)
        return;
    entry->centred = true;
    popUp->move((width() - popUp->width()) / 2, (height() - popUp->height()) / 2);
}

bool PopUpLayer::contains(const QWidget* popUp) const
{
    for (const Entry& entry : _Entries)
        if (entry.key == popUp && entry.popUp)
            return true;
    return false;
}

QList<QWidget*> PopUpLayer::popUps() const
{
    QList<QWidget*> result;
    for (const Entry& entry : _Entries)
        if (entry.popUp)
            result.append(entry.popUp);
    return result;
}

QWidget* PopUpLayer::topPopUp() const
{
    const Entry* entry = topEntry();
    return entry ? entry->popUp.data() : nullptr;
}

bool PopUpLayer::hasModalPopUp() const
{
    for (const Entry& entry : _Entries)
        if (entry.modal && entry.popUp)
            return true;
    return false;
}

const PopUpLayer::Entry* PopUpLayer::topEntry() const
{
    for (qsizetype i = _Entries.size() - 1; i >= 0; --i)
        if (_Entries[i].popUp)
            return &_Entries[i];
    return nullptr;
}

PopUpLayer::Entry* PopUpLayer::entryOf(const QWidget* popUp)
{
    for (Entry& entry : _Entries)
        if (entry.key == popUp)
            return &entry;
    return nullptr;
}

void PopUpLayer::followWindow()
{
    if (QWidget* window = parentWidget())
        setGeometry(window->rect());
    for (const Entry& entry : _Entries)
        if (entry.centred && entry.popUp)
            entry.popUp->move((width() - entry.popUp->width()) / 2, (height() - entry.popUp->height()) / 2);
    updateInput();
}

void PopUpLayer::updateInput()
{
    // A modal pop-up blocks the whole window; otherwise only the pop-ups'
    // own areas belong to the layer.
    if (hasModalPopUp()) {
        clearMask();
        setAttribute(Qt::WA_TransparentForMouseEvents, false);
    } else {
        // A pop-up covering x 10 to 109 and another covering 200 to 299 leave a click at 150 to
        // the window. With none visible the mask is cleared, and the transparent attribute lets
        // the pointer through instead.
        QRegion region;
        for (const Entry& entry : _Entries)
            if (entry.popUp && entry.popUp->isVisible())
                region += entry.popUp->geometry();
        setAttribute(Qt::WA_TransparentForMouseEvents, region.isEmpty());
        if (region.isEmpty())
            clearMask();
        else
            setMask(region);
    }
    update();
}

// Lower pop-ups count as beneath too, modal or not, so the keyboard stays with the top one.
// Widgets of other windows do not, so their keys and shortcuts pass.
bool PopUpLayer::isBeneath(const QWidget* widget) const
{
    // Everything of the window but the layer itself and the topmost pop-up.
    return widget && widget != this && widget->window() == window() && !isInTop(widget);
}

bool PopUpLayer::isInTop(const QWidget* widget) const
{
    const QWidget* top = topPopUp();
    return top && widget && (widget == top || top->isAncestorOf(widget));
}

// Leaves a focus already inside the top pop-up alone. Otherwise it tries, in order, the widget
// last focused there, the first visible and enabled Tab stop in the focus chain, and the pop-up
// itself.
void PopUpLayer::focusTop()
{
    const Entry* entry = topEntry();
    if (!entry || _Refocusing)
        return;
    QWidget* top = entry->popUp;
    if (isInTop(QApplication::focusWidget()))
        return;
    QWidget* target = entry->lastFocus;
    if (!target || !isInTop(target) || !target->isVisible() || !target->isEnabled()) {
        target = nullptr;
        for (QWidget* w = top->nextInFocusChain(); w && w != top; w = w->nextInFocusChain()) {
            if (top->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()) {
                target = w;
                break;
            }
        }
    }
    if (!target)
        target = top;
    // setFocus() can send focus events at once, which come back through eventFilter(); the flag
    // stops a nested call from starting another round.
    _Refocusing = true;
    target->setFocus(Qt::OtherFocusReason);
    _Refocusing = false;
}

bool PopUpLayer::moveFocusInTop(bool forward)
{
    QWidget* top = topPopUp();
    if (!top)
        return false;
    QList<QWidget*> chain;
    for (QWidget* w = top->nextInFocusChain(); w && w != top; w = w->nextInFocusChain())
        if (top->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled())
            chain.append(w);
    // Without a Tab stop the key is still swallowed, or Qt's own handling could carry the focus
    // out of the pop-up.
    if (chain.isEmpty())
        return true;
    const qsizetype at = chain.indexOf(QApplication::focusWidget());
    // Wraps at both ends: of three widgets, backward from 0 gives (0 + 2) % 3 = 2 and forward from
    // 2 gives 0. A focus outside the list, such as the pop-up itself, has index -1 and starts at
    // the first or the last.
    qsizetype next = 0;
    if (at >= 0)
        next = (at + (forward ? 1 : chain.size() - 1)) % chain.size();
    else if (!forward)
        next = chain.size() - 1;
    chain[next]->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

// An object watched both directly and through the application can deliver the same event twice, so
// the handling must bear repetition. True stops the event; false lets it go on.
bool PopUpLayer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget()) {
        if (event->type() == QEvent::Resize) {
            followWindow();
            return false;
        }
        if (event->type() == QEvent::ChildAdded) {
            // Whatever the window gains goes beneath the layer.
            auto* child = static_cast<QChildEvent*>(event)->child();
            if (child != this && child->isWidgetType())
                raise();
            return false;
        }
        // Other events of the window (keys, focus) are judged below.
    }
    if (watched->isWidgetType() && entryOf(static_cast<QWidget*>(watched))) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            updateInput();
            return false;
        default:
            break;
        }
    }
    if (_Entries.isEmpty())
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
        if (watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (isBeneath(widget)) {
                focusTop();
                return true;
            }
            if (event->type() == QEvent::KeyPress && isInTop(widget)) {
                const auto* key = static_cast<QKeyEvent*>(event);
                const bool noModifiers = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
                // Shift+Tab may arrive as Key_Backtab or as Key_Tab with Shift; both go backward.
                // Tab with Ctrl, Alt or Meta is left to the widget.
                if (noModifiers && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab))
                    return moveFocusInTop(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
            }
        }
        break;
    case QEvent::Shortcut: {
        // Shortcuts of the widgets beneath do not fire while a pop-up is up.
        if (auto* shortcut = qobject_cast<QShortcut*>(watched)) {
            if (isBeneath(qobject_cast<QWidget*>(shortcut->parent())))
                return true;
        } else if (auto* action = qobject_cast<QAction*>(watched)) {
            const QList<QObject*> owners = action->associatedObjects();
            for (QObject* owner : owners)
                if (owner->isWidgetType() && isBeneath(static_cast<QWidget*>(owner)))
                    return true;
        }
        break;
    }
    case QEvent::FocusIn:
        if (watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (isBeneath(widget)) {
                focusTop();
            } else if (isInTop(widget)) {
                // Kept in the top entry, so that focusTop() can return here after another pop-up
                // has come and gone above it.
                for (qsizetype i = _Entries.size() - 1; i >= 0; --i) {
                    if (_Entries[i].popUp) {
                        _Entries[i].lastFocus = widget;
                        break;
                    }
                }
            }
        }
        break;
    default:
        break;
    }
    return false;
}

bool PopUpLayer::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        event->accept();
        return true;
    default:
        return QWidget::event(event);
    }
}

void PopUpLayer::paintEvent(QPaintEvent*)
{
    if (!hasModalPopUp())
        return;
    QPainter painter(this);
    QColor overlay = QColor::fromRgb(MODAL_COLOR);
    overlay.setAlphaF(float(MODAL_ALPHA));
    painter.fillRect(rect(), overlay);
}

// Also ends what a pop-up ignores, since Qt passes an ignored press on to the parent. The handlers
// below do the same for their events.
void PopUpLayer::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void PopUpLayer::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

void PopUpLayer::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
}

void PopUpLayer::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
}

void PopUpLayer::wheelEvent(QWheelEvent* event)
{
    event->accept();
}

// Keys that nothing in the pop-up accepts climb to the layer and stop here, before the window's
// own key handlers.
void PopUpLayer::keyPressEvent(QKeyEvent* event)
{
    event->accept();
}

void PopUpLayer::keyReleaseEvent(QKeyEvent* event)
{
    event->accept();
}

} // namespace Vantel::Core::Components

/*
 * Runs a dialog from show() to its deletion after a button press. show() puts the box on the
 * pop-up layer, watches the application widget for resizes and leaves the rest to the next frame,
 * when onCreationComplete() hands the collected buttons to the skin, lays out the box and reveals
 * it. Each application resize repeats the layout until the box closes. A press closes the box
 * first, then raises the signals, then schedules deletion, so _Closed is already true in every
 * handler.
 */
#include "MessageBox.h"

#include "BL/AppStringTableManager.h"
#include "Core/Components/Button.h"
#include "Core/Components/PopUpManager.h"
#include "Core/Components/VantelApplication.h"
#include "Core/Components/ViewerScale.h"
#include "Core/Time/FrameClock.h"
#include "Viewer/Skins/ButtonSkin.h"
#include "Viewer/Skins/MessageBoxSkin.h"

#include <QApplication>
#include <QEvent>

namespace Vantel::Pagora::Viewer::Component {

using Core::Components::Button;
using Core::Components::PopUpManager;
using Core::Components::VantelApplication;
using Core::Components::ViewerScale;

MessageBox* MessageBox::unlessOpen(QPointer<MessageBox>& slot)
{
    // The slot is free when its box was deleted, which clears the QPointer, or is closed and still
    // awaiting deletion. A box counts as open from construction, so a second call before show()
    // also returns null.
    if (slot && !slot->isClosed())
        return nullptr;
    slot = new MessageBox;
    return slot;
}

MessageBox::MessageBox(QWidget* parent)
    : SkinnableComponent(parent)
{
    setObjectName(QStringLiteral("messageBox"));
    setStyle(QStringLiteral("skinClass"),
             QVariant::fromValue(Core::Components::SkinFactory([] { return new Skins::MessageBoxSkin; })));
}

MessageBox::~MessageBox()
{
    // Covers a box deleted without hide(); the QPointer is null if the application widget went
    // first.
    if (_Application)
        _Application->removeEventFilter(this);
}

Core::Components::Skin* MessageBox::createDefaultSkin()
{
    return new Skins::MessageBoxSkin;
}

void MessageBox::setModal(bool modal)
{
    if (_Modal == modal)
        return;
    _Modal = modal;
    Q_EMIT modalChanged();
}

void MessageBox::setHeader(const QString& header)
{
    if (_Header == header)
        return;
    _Header = header;
    Q_EMIT headerChanged();
}

void MessageBox::setMessage(const QString& message)
{
    if (_Message == message)
        return;
    _Message = message;
    Q_EMIT messageChanged();
}

double MessageBox::viewerScaleFactor() const
{
    return ViewerScale::factor();
}

void MessageBox::show(const QString& message, const std::optional<QString>& header)
{
    setMessage(message);
    setHeader(header.value_or(QString()));
    VantelApplication* application = VantelApplication::instance();
    _Application = application;
    _Open = true;
    PopUpManager::addPopUp(this, application, false);
    application->installEventFilter(this);
    coverApplication();
    // The delay gives the caller time to add buttons after show() returns. hide() clears this
    // flag, so a box closed before the next frame is never laid out or revealed.
    _WaitingForCreation = true;
    Core::Time::FrameClock::instance().callNextFrame([this] {
        if (_WaitingForCreation && !_Closed) {
            _WaitingForCreation = false;
            onCreationComplete();
        }
    }, this);
}

void MessageBox::hide()
{
    if (_Closed)
        return;
    if (_Application)
        _Application->removeEventFilter(this);
    _WaitingForCreation = false;
    PopUpManager::removePopUp(this);
    _Open = false;
    _Closed = true;
}

void MessageBox::addOk() { addStandard("Dialog_OK", "ok"); }
void MessageBox::addYes() { addStandard("Dialog_Yes", "yes"); }
void MessageBox::addNo() { addStandard("Dialog_No", "no"); }
void MessageBox::addRetry() { addStandard("Dialog_Retry", "retry"); }
void MessageBox::addExit() { addStandard("Dialog_Exit", "exit"); }
void MessageBox::addUpdate() { addStandard("Dialog_Update", "update"); }
void MessageBox::addMore() { addStandard("Dialog_More", "more"); }
void MessageBox::addClose() { addStandard("Dialog_Close", "close"); }

// The key selects the label from the string table, while the name decides which signal a press
// raises, so names must match the entries in onButtonClick().
void MessageBox::addStandard(const char* key, const char* name)
{
    addButton(BL::AppStringTableManager::Instance()->GetString(QLatin1String(key)), QLatin1String(name));
}

Button* MessageBox::addButton(const QString& label, const QString& name)
{
    auto* button = new Button(label, this);
    // An explicit hide keeps Qt from showing the child together with its parent; it waits for
    // onCreationComplete() to hand it to the skin.
    button->hide();
    button->setObjectName(name);
    button->setStyle(QStringLiteral("skinClass"),
                     QVariant::fromValue(Core::Components::SkinFactory([] { return new Skins::ButtonSkin; })));
    button->setStyle(QStringLiteral("fontSize"), ViewerScale::scaledExact(FONT_SIZE));
    button->setFixedSize(ViewerScale::scaled(BUTTON_WIDTH), ViewerScale::scaled(BUTTON_HEIGHT));
    connect(button, &Button::clicked, this, [this, name] { onButtonClick(name); });
    _Buttons.append(button);
    return button;
}

// Leaves out buttons that were deleted since they were added.
QList<Button*> MessageBox::buttons() const
{
    QList<Button*> result;
    for (const auto& button : _Buttons)
        if (button)
            result.append(button);
    return result;
}

void MessageBox::onCreationComplete()
{
    _Created = true;
    auto* skin = qobject_cast<Skins::MessageBoxSkin*>(this->skin());
    // Must precede resize(): getCurrentSkinState() picks "large" or "small" only once the skin
    // reports placed buttons.
    if (skin)
        skin->placeButtons(buttons());
    resize();
    // Revealed last, so the box first appears with its final width and state.
    if (skin)
        skin->setBoxShown(true);
    // The keyboard goes to the first button unless something inside already has it.
    QWidget* focus = QApplication::focusWidget();
    if ((!focus || focus == this || !isAncestorOf(focus)) && !_Buttons.isEmpty() && _Buttons.first())
        _Buttons.first()->setFocus(Qt::OtherFocusReason);
}

void MessageBox::onApplicationResize()
{
    resize();
}

void MessageBox::coverApplication()
{
    PopUpManager::coverWidget(this, _Application);
}

void MessageBox::resize()
{
    const double s = viewerScaleFactor();
    coverApplication();
    const double applicationWidth = _Application ? _Application->width() : width();
    // Four fifths of the application's width, converted to unscaled units. At 600 pixels and scale
    // 1.5 that is 320 units; at 1200 pixels and scale 1.5 it is 640, cut to 450.
    double w = applicationWidth * 0.8 / s;
    if (w > MAX_BOX_WIDTH)
        w = MAX_BOX_WIDTH;
    _BoxWidth = w;
    if (auto* skin = qobject_cast<Skins::MessageBoxSkin*>(this->skin()))
        skin->setBoxLayout(w, s);
    // The state depends on _BoxWidth, so it is evaluated again after the width is stored.
    validateSkinState();
}

// Once buttons are placed, the state tells only whether they fit in one row; the open and enabled
// flags count only before that.
QString MessageBox::getCurrentSkinState() const
{
    auto* skin = qobject_cast<Skins::MessageBoxSkin*>(const_cast<MessageBox*>(this)->skin());
    if (skin && skin->placedButtonCount() > 0) {
        const double s = viewerScaleFactor();
        const double n = double(_Buttons.size());
        // Two buttons need 2 * 180 + 5 + 10 = 375 units, so a 450 unit box is "large" and a 320
        // unit box "small"; an exact fit is "small" too. Three need 560, more than MAX_BOX_WIDTH,
        // and are therefore always "small".
        const double needed = n * BUTTON_WIDTH + (n - 1) * BUTTON_GAP + BUTTON_PADDING;
        return _BoxWidth * s > needed * s ? QStringLiteral("large") : QStringLiteral("small");
    }
    const bool enabled = isEnabled();
    if (!_Open)
        return enabled ? QStringLiteral("closed") : QStringLiteral("disabledAndClosed");
    return enabled ? QStringLiteral("normal") : QStringLiteral("disabled");
}

void MessageBox::onButtonClick(const QString& name)
{
    // Drops a second press that arrives after the box has closed.
    if (_Closed)
        return;
    // Closing before the signals lets a handler open a new box through unlessOpen() with the same
    // slot.
    hide();
    const QString type = name + QStringLiteral("Click");
    using Signal = void (MessageBox::*)();
    static const QHash<QString, Signal> named = {
        {QStringLiteral("okClick"), &MessageBox::okClick},         {QStringLiteral("yesClick"), &MessageBox::yesClick},
        {QStringLiteral("noClick"), &MessageBox::noClick},         {QStringLiteral("retryClick"), &MessageBox::retryClick},
        {QStringLiteral("exitClick"), &MessageBox::exitClick},     {QStringLiteral("updateClick"), &MessageBox::updateClick},
        {QStringLiteral("moreClick"), &MessageBox::moreClick},     {QStringLiteral("closeClick"), &MessageBox::closeClick},
    };
    // A handler may delete the box, so members are touched only while this pointer is set.
    QPointer<MessageBox> self(this);
    // A name outside the table yields a null member pointer; such a button raises only
    // buttonClick.
    if (const auto signal = named.value(type))
        Q_EMIT(this->*signal)();
    if (self)
        Q_EMIT buttonClick(type);
    // Deferred because the pressed button is a child of the box and its clicked signal is still
    // being delivered.
    if (self)
        deleteLater();
}

bool MessageBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == _Application && event->type() == QEvent::Resize && !_Closed)
        onApplicationResize();
    // The resize is only observed, not consumed here, so the application still handles it.
    return SkinnableComponent::eventFilter(watched, event);
}

} // namespace Vantel::Pagora::Viewer::Component

#pragma once

#include "Core/Components/SkinnableComponent.h"

#include <QList>
#include <QPointer>
#include <optional>

namespace Vantel::Core::Components {
class Button;
}

namespace Vantel::Pagora::Viewer::Component {

// The system's one dialog: a single-use pop-up that covers the whole
// application (on the pop-up layer, with a backdrop of its own) and shows an
// optional header, a message and the buttons the caller picked from the
// eight standard ones. Pressing a button closes the box and then raises the
// signal named after the button ("retryClick" for Retry, ...); the box then
// deletes itself.
//
//   auto* box = new MessageBox;
//   connect(box, &MessageBox::retryClick, ...);
//   box->show(text);
//   box->addRetry();
//   box->addClose();
//
// Add every button in the turn of the event loop in which the box is shown:
// they are placed in the box when its creation completes (the next frame),
// in the order of the add calls. Sizes are unscaled units; the box is
// scaled by the viewer scale factor. Its skin is MessageBoxSkin.
class MessageBox : public Core::Components::SkinnableComponent
{
    Q_OBJECT
    Q_PROPERTY(bool modal READ modal WRITE setModal NOTIFY modalChanged)
    Q_PROPERTY(QString header READ header WRITE setHeader NOTIFY headerChanged)
    Q_PROPERTY(bool hasHeader READ hasHeader NOTIFY headerChanged)
    Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY messageChanged)
    Q_PROPERTY(bool hasMessage READ hasMessage NOTIFY messageChanged)
    Q_PROPERTY(double viewerScaleFactor READ viewerScaleFactor)
public:
    static constexpr double FONT_SIZE = 24;
    static constexpr double BUTTON_WIDTH = 180;
    static constexpr double BUTTON_HEIGHT = 60;
    static constexpr double BUTTON_PADDING = 10;
    static constexpr double BUTTON_GAP = 5;
    // The widest the box gets, in units.
    static constexpr double MAX_BOX_WIDTH = 450;

    explicit MessageBox(QWidget* parent = nullptr);

    // A new box kept in `slot`; none while the box in the slot is still
    // open, so that the same question or message never stacks.
    static MessageBox* unlessOpen(QPointer<MessageBox>& slot);
    ~MessageBox() override;

    bool modal() const { return _Modal; }
    void setModal(bool modal);
    const QString& header() const { return _Header; }
    void setHeader(const QString& header);
    bool hasHeader() const { return !_Header.isEmpty(); }
    const QString& message() const { return _Message; }
    void setMessage(const QString& message);
    bool hasMessage() const { return !_Message.isEmpty(); }
    // The viewer scale factor, read afresh on every use.
    double viewerScaleFactor() const;

    // Puts the box over the application (VantelApplication::instance(),
    // which must exist) with the message and, when given and not empty, the
    // header. Call it once.
    void show(const QString& message, const std::optional<QString>& header = std::nullopt);
    // Closes the box; nothing when it is closed already.
    void hide();
    bool isClosed() const { return _Closed; }

    void addOk();
    void addYes();
    void addNo();
    void addRetry();
    void addExit();
    void addUpdate();
    void addMore();
    void addClose();

    // The buttons in the order they were added.
    QList<Core::Components::Button*> buttons() const;
    // The width of the box, in units (set by the layout).
    double boxWidth() const { return _BoxWidth; }

    QString getCurrentSkinState() const override;

Q_SIGNALS:
    void modalChanged();
    void headerChanged();
    void messageChanged();

    void okClick();
    void yesClick();
    void noClick();
    void retryClick();
    void exitClick();
    void updateClick();
    void moreClick();
    void closeClick();
    // Every press, with the event type (the button's name followed by
    // "Click"), also for buttons a subclass adds under names of its own.
    void buttonClick(const QString& type);

protected:
    // Makes one button with the label and the name (its objectName); it is
    // placed in the box when the box's creation completes.
    Core::Components::Button* addButton(const QString& label, const QString& name);
    // Covers the application and lays the box out over it.
    void resize();
    virtual void onCreationComplete();
    virtual void onApplicationResize();

    Core::Components::Skin* createDefaultSkin() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addStandard(const char* key, const char* name);
    void onButtonClick(const QString& name);
    void coverApplication();

    bool _Modal = true;
    QString _Header;
    QString _Message;
    bool _Closed = false;
    bool _Open = false;
    bool _WaitingForCreation = false;
    bool _Created = false;
    double _BoxWidth = MAX_BOX_WIDTH;
    QList<QPointer<Core::Components::Button>> _Buttons;
    QPointer<QWidget> _Application;
};

} // namespace Vantel::Pagora::Viewer::Component

#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

namespace Vantel::Core::Components {

// The pop-up layer of one window: a child of the window's top-level widget
// that covers it, stays above every other child and holds the overlays
// (message box, loading box, zoom, full-screen video). It follows the
// window's size.
//
// Input: a modal pop-up makes the layer block the whole window beneath it
// and dim it (the layer's own modal overlay); without one, only the pop-ups'
// own areas take the pointer. While any pop-up is on the layer, the keyboard
// belongs to the topmost one: the focus stays inside it (Tab cycles inside
// it), key events and shortcuts of the widgets beneath are swallowed, and a
// focus that moves beneath is brought back.
//
// Made and reached through PopUpManager.
class PopUpLayer final : public QWidget
{
    Q_OBJECT
public:
    explicit PopUpLayer(QWidget* window);
    ~PopUpLayer() override;

    void addPopUp(QWidget* popUp, bool modal);
    void removePopUp(QWidget* popUp);
    // Centres the pop-up on the layer; it stays centred when the window resizes.
    void centrePopUp(QWidget* popUp);

    bool contains(const QWidget* popUp) const;
    QList<QWidget*> popUps() const;
    QWidget* topPopUp() const;
    bool hasModalPopUp() const;

    // The colour and opacity of the layer's own modal overlay.
    static constexpr quint32 MODAL_COLOR = 0x000000;
    static constexpr double MODAL_ALPHA = 0.4;

Q_SIGNALS:
    void popUpsChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    struct Entry
    {
        QPointer<QWidget> popUp;
        QWidget* key;
        bool modal;
        bool centred;
        QPointer<QWidget> lastFocus;
    };

    void forget(QWidget* popUp);
    void followWindow();
    void updateInput();
    void focusTop();
    bool moveFocusInTop(bool forward);
    bool isBeneath(const QWidget* widget) const;
    bool isInTop(const QWidget* widget) const;
    const Entry* topEntry() const;
    Entry* entryOf(const QWidget* popUp);

    QList<Entry> _Entries;
    QPointer<QWidget> _FocusBefore;
    bool _Listening = false;
    bool _Refocusing = false;
};

} // namespace Vantel::Core::Components

#pragma once

#include "Control.h"

#include <QMetaObject>
#include <QPoint>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace Vantel::Pagora::Viewer::Controls {

// The content control of the element `Callback`: when the viewer runs inside
// a web page that offers the host-page bridge, the page shows this content
// in an overlay of its own, and the control only tells it when to open and
// where the overlay may lie ("Open" + callback name, with a map of
// parameters) and when to close it ("Close" + callback name).
//
// Attributes: callback (the name), parameters (URL-encoded pairs, decoded;
// a text that does not decode adds no pairs), allowTitleBar (on exactly for
// "true", off for any other value, on when absent). The map sent on opening
// holds the decoded pairs and, renewed on every opening, `top` (the scaled
// title-bar height, 0 without title bar), `stageWidth` and `stageHeight` (the
// window's size in pixels), whole numbers.
//
// Callback names go to the host only when they are identifiers (a letter or
// "_", then letters, digits or "_", at most 64); the parameters go as one
// structured argument, never as script text. Without the bridge, off the
// screen or without a name, nothing is called.
//
// While the control is on the screen it follows the window: a resize while
// open re-opens on the next frame (Close, then Open with the new sizes), and
// every frame a pointer that moved over the host's overlay is reported to the
// window as a pointer move, so that the view container's idle clocks see the
// user at work.
class CallbackControl : public Control
{
    Q_OBJECT
    Q_PROPERTY(QString callback READ callback WRITE setCallback NOTIFY callbackChanged)
    Q_PROPERTY(bool allowTitleBar READ allowTitleBar WRITE setAllowTitleBar NOTIFY allowTitleBarChanged)
    Q_PROPERTY(QVariantMap parameters READ parameters WRITE setParameters NOTIFY parametersChanged)
public:
    static inline const QString OPEN = QStringLiteral("Open");
    static inline const QString CLOSE = QStringLiteral("Close");
    // The longest parameters text that is decoded.
    static constexpr int MAX_PARAMETERS_CHARS = 16 * 1024;

    explicit CallbackControl(QWidget* parent = nullptr);
    ~CallbackControl() override;

    void initializeControl() override;
    void unloadControl() override;

    // Whether the call went to the host.
    virtual bool openExternalView();
    virtual bool closeExternalView();
    bool isOpen() const { return _Open; }

    const QString& callback() const { return _Callback; }
    void setCallback(const QString& value);
    bool allowTitleBar() const { return _AllowTitleBar; }
    void setAllowTitleBar(bool value);
    const QVariantMap& parameters() const { return _Parameters; }
    void setParameters(const QVariantMap& value);

    // The pairs of a URL-encoded text; none when it does not decode.
    static std::optional<QVariantMap> decodeParameters(const QString& text);
    // Whether a name may be sent to the host.
    static bool isCallbackName(const QString& name);

Q_SIGNALS:
    void callbackChanged();
    void allowTitleBarChanged();
    void parametersChanged();

protected:
    Core::Components::Skin* createDefaultSkin() override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The flag attribute allowTitleBar, when the element has it.
    void readAllowTitleBar();
    // Whether the host may be called now (bridge, screen, name).
    bool mayCallHost() const;

private:
    void followStage(bool follow);
    void onFrame();

    QString _Callback;
    bool _AllowTitleBar = true;
    QVariantMap _Parameters;
    bool _Open = false;
    bool _ReopenPending = false;
    std::optional<QPoint> _LastPointer;
    QWidget* _Stage = nullptr;
    QMetaObject::Connection _FrameConnection;
};

} // namespace Vantel::Pagora::Viewer::Controls

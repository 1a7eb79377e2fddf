#pragma once

#include "Viewer/Controls/Control.h"

#include <QPoint>
#include <QPointer>
#include <QRect>

#include "App/Controls/WebPane.h"

namespace Vantel::Pagora::App::Controls {

// The app layer's control of the element Web: the page at `url` (after
// `protocol`) in a native web view (Qt WebEngine, see WebPane) laid over the app between
// the title bar and the control's navigation bar (back, forward, browser).
// Only http and https addresses are loaded; anything else leaves the control
// "closed" with a log line. A resize of the app makes the web view again at
// the new size with the current address; while it is open, the pointer's
// moves over it are passed to the app's root as pointer moves, so that the
// idle timers (screensaver, return home) count reading as use.
//
// Registered in place of the viewer's WebControl.
class WebControl : public Viewer::Controls::Control
{
    Q_OBJECT
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(bool allowTitleBar READ allowTitleBar WRITE setAllowTitleBar NOTIFY allowTitleBarChanged)
    Q_PROPERTY(bool allowNavigationBar READ allowNavigationBar WRITE setAllowNavigationBar NOTIFY allowNavigationBarChanged)
    Q_PROPERTY(bool isHistoryBackEnabled READ isHistoryBackEnabled NOTIFY historyChanged)
    Q_PROPERTY(bool isHistoryForwardEnabled READ isHistoryForwardEnabled NOTIFY historyChanged)
public:
    static constexpr double NAV_BAR_HEIGHT = 45;

    explicit WebControl(QWidget* parent = nullptr);
    ~WebControl() override;

    void initializeControl() override;
    void unloadControl() override;
    QString getCurrentSkinState() const override;

    const QString& url() const { return _Url; }
    void setUrl(const QString& value);
    bool allowTitleBar() const { return _AllowTitleBar; }
    void setAllowTitleBar(bool value);
    bool allowNavigationBar() const { return _AllowNavigationBar; }
    void setAllowNavigationBar(bool value);
    bool isHistoryBackEnabled() const;
    bool isHistoryForwardEnabled() const;

    void openWebView();
    void closeWebView();
    void onBrowserClick();
    void onBackClick();
    void onForwardClick();

    // The web view while the control is open; null otherwise.
    WebPane* webView() const { return _WebView; }
    // The view port for an app of that size: x 0, y T, width W, height H − T − B.
    static QRect viewPortFor(const QSize& app, bool titleBar, double titleBarHeight, bool navigationBar,
                             double scaleFactor);
    // Only these are loaded.
    static bool isLoadable(const QString& address);

Q_SIGNALS:
    void urlChanged();
    void allowTitleBarChanged();
    void allowNavigationBarChanged();
    void historyChanged();

protected:
    Core::Components::Skin* createDefaultSkin() override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    QPointer<WebPane> _WebView;
    double _LastMouseX = 0;
    double _LastMouseY = 0;

private:
    void onLocation(const QUrl& location);
    void onFrame();
    QWidget* stage() const;

    QString _Url;
    bool _AllowTitleBar = true;
    bool _AllowNavigationBar = true;
    bool _OnDisplay = false;
    bool _ReopenPending = false;
    QMetaObject::Connection _Frame;
};

} // namespace Vantel::Pagora::App::Controls

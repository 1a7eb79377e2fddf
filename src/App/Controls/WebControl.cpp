/*
 * Shows a web page in a native-style pane laid over the viewer, between the optional title and
 * navigation bars. The pane exists only while the control is on display: showEvent opens it and
 * hideEvent, unloading or destruction closes it. The pane reports its navigation through a
 * listener, which writes the current location back into the control's address, so reopening after
 * a resize loads the page the user had reached. While shown, the control also filters the viewer's
 * events for resizes and checks the pointer on each frame.
 */
#include "WebControl.h"

#include "WebControlSkin.h"
#include "Core/Components/VantelApplication.h"
#include "Core/Logging/Categories.h"
#include "Core/Platform/UrlOpener.h"
#include "Core/Time/Deferred.h"
#include "Core/Time/FrameClock.h"
#include "ServiceAccess/Transfer/Objects/Content.h"
#include "Viewer/Component/TitleBar.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QMouseEvent>
#include <cmath>

namespace Vantel::Pagora::App::Controls {

WebControl::WebControl(QWidget* parent)
    : Control(parent)
{
    setAllowVerticalScroll(false);
    setAllowWrapperBox(false);
    setAllowFullscreen(true);
}

WebControl::~WebControl()
{
    // The pane is created on the viewer's widget, not on this control, so it would not go away
    // with the control by itself.
    closeWebView();
}

Core::Components::Skin* WebControl::createDefaultSkin()
{
    return new WebControlSkin;
}

void WebControl::initializeControl()
{
    Control::initializeControl();
    const Content* content = this->content();
    if (!content)
        return;
    // The address is protocol and url joined as they stand. A missing attribute leaves its
    // property unchanged, and a flag is true only for the exact text "true", so "1" or "True"
    // turns it off.
    const Core::Xml::XmlElement data = content->data();
    if (const auto address = data.attribute(QStringLiteral("url")))
        setUrl(data.attributeText(QStringLiteral("protocol")) + *address);
    if (const auto flag = data.attribute(QStringLiteral("allowTitleBar")))
        setAllowTitleBar(*flag == QLatin1String("true"));
    if (const auto flag = data.attribute(QStringLiteral("allowNavigationBar")))
        setAllowNavigationBar(*flag == QLatin1String("true"));
}

void WebControl::unloadControl()
{
    closeWebView();
}

QString WebControl::getCurrentSkinState() const
{
    return _WebView ? QStringLiteral("open") : QStringLiteral("closed");
}

void WebControl::setUrl(const QString& value)
{
    if (_Url == value)
        return;
    _Url = value;
    Q_EMIT urlChanged();
}

void WebControl::setAllowTitleBar(bool value)
{
    // exchange stores the new value and returns the old one, so the signal goes out only on a real
    // change.
    if (std::exchange(_AllowTitleBar, value) != value)
        Q_EMIT allowTitleBarChanged();
}

void WebControl::setAllowNavigationBar(bool value)
{
    if (std::exchange(_AllowNavigationBar, value) != value)
        Q_EMIT allowNavigationBarChanged();
}

bool WebControl::isHistoryBackEnabled() const
{
    return _WebView && _WebView->canGoBack();
}

bool WebControl::isHistoryForwardEnabled() const
{
    return _WebView && _WebView->canGoForward();
}

bool WebControl::isLoadable(const QString& address)
{
    // QUrl lowercases the scheme, so upper-case spellings pass as well. A file or mailto address
    // fails, and so does an http one without a host.
    const QUrl url(address, QUrl::StrictMode);
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
           && !url.host().isEmpty();
}

QRect WebControl::viewPortFor(const QSize& app, bool titleBar, double titleBarHeight, bool navigationBar,
                              double scaleFactor)
{
    // For an 800 × 600 viewer at scale 1.33, a title bar of 40 ends at 53.2, so y is 54. If the
    // scaled navigation bar takes 45.6, the bottom edge is 554.4, cut to 554, and the pane is 500
    // high. Bars that leave no room give height 0.
    const double top = titleBar ? titleBarHeight * scaleFactor : 0;
    const double bottom = navigationBar ? NAV_BAR_HEIGHT * scaleFactor : 0;
    // Whole pixels: the top edge rounds up, the bottom edge down, so the
    // web view never covers a bar.
    const int y = int(std::ceil(top));
    const int end = int(std::floor(app.height() - bottom));
    return QRect(0, y, app.width(), std::max(0, end - y));
}

QWidget* WebControl::stage() const
{
    return viewer();
}

void WebControl::openWebView()
{
    if (_Url.isEmpty())
        return;
    // The address can come from content data or from the page's own navigation, so it is checked
    // at each opening. The log gets just the scheme, not the whole address.
    if (!isLoadable(_Url)) {
        qCWarning(lcViewer).noquote() << QStringLiteral("WebControl::openWebView: only http and https addresses are opened, not \"%1\"")
                                             .arg(QUrl(_Url).scheme());
        closeWebView();
        return;
    }
    // Closing first keeps one pane at a time, also when a resize calls this with a pane still
    // open.
    closeWebView();
    QWidget* app = stage();
    if (!app)
        return;
    const QPoint pointer = app->mapFromGlobal(QCursor::pos());
    // Starting from the present position keeps onFrame from reporting a move when the pointer has
    // not moved since opening.
    _LastMouseX = pointer.x();
    _LastMouseY = pointer.y();
    const double titleHeight = Viewer::Component::TitleBar::HEIGHT();
    const QRect port = viewPortFor(app->size(), _AllowTitleBar, titleHeight, _AllowNavigationBar, viewerScaleFactor());
    _WebView = WebPane::create(app);
    if (!_WebView)
        return;
    WebPane::Listener listener;
    listener.urlChanged = [this](const QUrl& location) { onLocation(location); };
    listener.loadStarted = [this] { onLocation(_WebView ? _WebView->url() : QUrl()); };
    listener.loadFinished = [this](bool ok) {
        if (!ok) {
            qCWarning(lcViewer).noquote() << "WebControl: the page could not be loaded";
            // Not inside the web view's own signal.
            Core::Time::Deferred::callInXFrames(1, [this] { closeWebView(); }, this);
            return;
        }
        onLocation(_WebView ? _WebView->url() : QUrl());
    };
    // The listener is in place before load(), so the first start and location reports are not
    // missed.
    _WebView->setListener(std::move(listener));
    _WebView->setGeometry(port);
    _WebView->show();
    _WebView->raise();
    _WebView->load(QUrl(_Url, QUrl::StrictMode));
    invalidateSkinState();
    Q_EMIT historyChanged();
}

void WebControl::closeWebView()
{
    if (!_WebView)
        return;
    WebPane* view = _WebView;
    // The member is cleared before the pane is touched, so anything called from here on already
    // finds the control closed. Emptying the listener before stop() keeps a late load report from
    // reaching the control, and deleteLater allows the call to come from within one of the pane's
    // own events.
    _WebView = nullptr;
    view->setListener({});
    view->stop();
    view->hide();
    view->deleteLater();
    invalidateSkinState();
    Q_EMIT historyChanged();
}

void WebControl::onLocation(const QUrl& location)
{
    // An empty location keeps the last address. historyChanged goes out either way, because the
    // back and forward states can change while the address stays the same.
    if (!location.isEmpty())
        setUrl(location.toString());
    Q_EMIT historyChanged();
}

void WebControl::onBackClick()
{
    if (_WebView)
        _WebView->back();
    Q_EMIT historyChanged();
}

void WebControl::onForwardClick()
{
    if (_WebView)
        _WebView->forward();
    Q_EMIT historyChanged();
}

void WebControl::onBrowserClick()
{
    // _Url follows the navigation, so this opens the page now shown and not necessarily the first
    // one.
    Core::Platform::UrlOpener::open(_Url);
}

void WebControl::showEvent(QShowEvent* event)
{
    Control::showEvent(event);
    // The flag pairs each set-up with one teardown, so a repeated show event adds no second pane
    // or frame connection.
    if (_OnDisplay)
        return;
    _OnDisplay = true;
    openWebView();
    if (QWidget* app = stage())
        app->installEventFilter(this);
    _Frame = connect(&Core::Time::FrameClock::instance(), &Core::Time::FrameClock::frame, this, [this] { onFrame(); });
}

void WebControl::hideEvent(QHideEvent* event)
{
    Control::hideEvent(event);
    if (!_OnDisplay)
        return;
    _OnDisplay = false;
    if (QWidget* app = stage())
        app->removeEventFilter(this);
    disconnect(_Frame);
    closeWebView();
}

bool WebControl::eventFilter(QObject* watched, QEvent* event)
{
    // Several resizes before the deferred call lead to one reopening, since the flag holds back
    // the others. The pane is tested again inside the call because it may have been closed in the
    // meantime, and a closed one must stay closed.
    if (event->type() == QEvent::Resize && watched == stage() && _WebView && !_ReopenPending) {
        _ReopenPending = true;
        Core::Time::Deferred::callInXFrames(1, [this] {
            _ReopenPending = false;
            if (_WebView)
                openWebView();
        }, this);
    }
    return Control::eventFilter(watched, event);
}

void WebControl::onFrame()
{
    QWidget* app = stage();
    if (!_WebView || !app)
        return;
    const QPoint pointer = app->mapFromGlobal(QCursor::pos());
    // The cursor is polled because moves over the pane do not reach the viewer. Without this test
    // a resting pointer would send a move on every frame and look like constant activity.
    if (pointer.x() == _LastMouseX && pointer.y() == _LastMouseY)
        return;
    _LastMouseX = pointer.x();
    _LastMouseY = pointer.y();
    // The web view keeps its own pointer events; the app's root hears a move.
    QMouseEvent move(QEvent::MouseMove, QPointF(pointer), app->mapToGlobal(QPointF(pointer)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(app, &move);
}

} // namespace Vantel::Pagora::App::Controls

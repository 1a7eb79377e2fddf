// The web view on Qt WebEngine, built as the module pagora_webengine that
// the app loads the first time it opens a web page (see WebPane.h).

#include "App/Controls/WebPane.h"

#include <QQuickWindow>
#include <QResizeEvent>
#include <QSGRendererInterface>
#include <QWebEngineHistory>
#include <QWebEngineView>

namespace {

using Vantel::Pagora::App::Controls::WebPane;

class EngineWebPane final : public WebPane
{
public:
    explicit EngineWebPane(QWidget* parent) : WebPane(parent), _View(new QWebEngineView(this))
    {
        QObject::connect(_View, &QWebEngineView::urlChanged, this, [this](const QUrl& address) {
            if (_Listener.urlChanged)
                _Listener.urlChanged(address);
        });
        QObject::connect(_View, &QWebEngineView::loadStarted, this, [this] {
            if (_Listener.loadStarted)
                _Listener.loadStarted();
        });
        QObject::connect(_View, &QWebEngineView::loadFinished, this, [this](bool ok) {
            if (_Listener.loadFinished)
                _Listener.loadFinished(ok);
        });
    }

    void setListener(Listener listener) override { _Listener = std::move(listener); }
    void load(const QUrl& address) override { _View->load(address); }
    void stop() override { _View->stop(); }
    QUrl url() const override { return _View->url(); }
    bool canGoBack() const override { return _View->history()->canGoBack(); }
    bool canGoForward() const override { return _View->history()->canGoForward(); }
    void back() override { _View->back(); }
    void forward() override { _View->forward(); }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        WebPane::resizeEvent(event);
        _View->setGeometry(rect());
    }

private:
    QWebEngineView* _View;
    Listener _Listener;
};

} // namespace

extern "C" Q_DECL_EXPORT WebPane* pagora_make_web_pane(QWidget* parent)
{
    // What Qt WebEngine sets up when it is linked: its views draw through
    // Qt Quick on OpenGL. Set before the first view is made.
    static const bool graphics = [] {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGLRhi);
        return true;
    }();
    Q_UNUSED(graphics);
    return new EngineWebPane(parent);
}

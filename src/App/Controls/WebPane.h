#pragma once

#include <QUrl>
#include <QWidget>
#include <functional>

namespace Vantel::Pagora::App::Controls {

// The native web view the web control lays over the app. Qt WebEngine is
// the bulk of the app's libraries (about a third of a cold start went into
// loading and relocating it), so the view lives in a module of its own,
// pagora_webengine, loaded the first time a web page is opened.
//
// Only inline and pure virtual members: the app and the module each have
// their own copy of this class's code and share no symbols.
class WebPane : public QWidget
{
public:
    struct Listener
    {
        std::function<void(const QUrl&)> urlChanged;
        std::function<void()> loadStarted;
        std::function<void(bool)> loadFinished;
    };

    using QWidget::QWidget;
    ~WebPane() override = default;

    virtual void setListener(Listener listener) = 0;
    virtual void load(const QUrl& address) = 0;
    virtual void stop() = 0;
    virtual QUrl url() const = 0;
    virtual bool canGoBack() const = 0;
    virtual bool canGoForward() const = 0;
    virtual void back() = 0;
    virtual void forward() = 0;

    // A new web view in `parent`; null (with one warning per run) when the
    // module cannot be loaded.
    static WebPane* create(QWidget* parent);
};

// The module's one entry point.
using MakeWebPane = WebPane* (*)(QWidget* parent);
inline constexpr char WEB_PANE_ENTRY[] = "pagora_make_web_pane";

} // namespace Vantel::Pagora::App::Controls

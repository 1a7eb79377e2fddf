#include "WebPane.h"

#include "Core/Logging/Categories.h"
#include "Core/Platform/Module.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <unistd.h>
#include <utility>

namespace Vantel::Pagora::App::Controls {

namespace {

// Qt WebEngine draws with the app's shared OpenGL context, which Qt makes
// only when asked before the application object exists. Linking Qt
// WebEngine used to ask for it; now this file does, in every program that
// can open a web page.
const bool g_SharedContexts = [] {
    if (!QCoreApplication::instance())
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return true;
}();

MakeWebPane loadModule()
{
#ifdef VANTEL_WEBENGINE_MODULE
    const QString built = QStringLiteral(VANTEL_WEBENGINE_MODULE);
#else
    const QString built;
#endif
    return reinterpret_cast<MakeWebPane>(Core::Platform::moduleEntry(
        QStringLiteral("pagora_webengine"), built, WEB_PANE_ENTRY, QStringLiteral("web pages stay closed")));
}

} // namespace

WebPane* WebPane::create(QWidget* parent)
{
    // Chromium ends the whole process when it is started as root with its
    // sandbox on; the app stays, and its web pages stay closed.
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")
        && !qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains(QLatin1String("--no-sandbox"))) {
        static bool told = false;
        if (!std::exchange(told, true))
            qCWarning(lcViewer).noquote() << QStringLiteral("WebPane: web pages are not opened while the app runs as "
                                                           "root (the web engine's sandbox cannot run as root; "
                                                           "QTWEBENGINE_DISABLE_SANDBOX=1 opens them without it)");
        return nullptr;
    }
    if (!QOpenGLContext::globalShareContext()) {
        static bool told = false;
        if (!std::exchange(told, true))
            qCWarning(lcViewer).noquote() << QStringLiteral("WebPane: the application was made without shared OpenGL "
                                                           "contexts; web pages stay closed");
        return nullptr;
    }
    const MakeWebPane make = loadModule();
    return make ? make(parent) : nullptr;
}

} // namespace Vantel::Pagora::App::Controls

// pagora-wendelau [pagora://...]
//
// The driving school's app. Started again while it runs, it hands its
// arguments (links of the app's URL scheme "pagora://") to the running app
// and ends.

#include "App/DovovorezeWendelau.h"
#include "App/Platform/AppInvocation.h"
#include "Core/EventGuard.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>

int main(int argc, char** argv)
{
    using namespace Vantel;
    Core::GuardedApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Vantel"));
    QCoreApplication::setApplicationName(QStringLiteral("pagora-wendelau"));

    const QStringList arguments = QCoreApplication::arguments().mid(1);
    Pagora::App::Platform::AppInvocation invocation(QStringLiteral("pagora-wendelau"));
    if (invocation.forwardToRunning(arguments))
        return 0;
    invocation.listen();

    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));

    Pagora::App::DovovorezeWendelau app;
    app.setWindowTitle(QStringLiteral("Fahrschule"));
    // A phone-shaped window that fits the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        const int height = std::max(480, int(area.height() * 0.9));
        app.resize(std::min(area.width(), height * 9 / 16), height);
    } else {
        app.resize(450, 800);
    }
    QObject::connect(&invocation, &Pagora::App::Platform::AppInvocation::invoked, &app,
                     [&app](const QStringList& forwarded) {
                         app.onApplicationInvoke(forwarded);
                         app.raise();
                         app.activateWindow();
                     });
    app.onApplicationInvoke(arguments);
    app.show();
    return application.exec();
}

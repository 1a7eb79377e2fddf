// bench_firstpage_cold STORAGE_DIR
//
// One cold start of the driving school's app on an existing device cache, as
// app/main.cpp starts it (the storage folder, the one-app-per-folder socket,
// the app window of 450 x 800), with the content service at an address where
// nothing answers, so only the cache is used. The process ends as soon as the
// root page (content id 1) has been painted in the window: its exit status is
// 0 then, 3 when the loading box was up at that moment, 1 after 60 s without
// the page. bench-first-page.sh times the whole process beside a bare
// widgets window process and a parse process.
//
// The process ends with _exit() right after the paint, like the other two
// programs: what is timed is the start up to the first painted page, not the
// tear-down of the window.
#include "App/DovovorezeWendelau.h"
#include "App/Platform/AppInvocation.h"
#include "Core/EventGuard.h"
#include "Core/Files/ReadAhead.h"
#include "Core/Files/StorageFolder.h"
#include "Core/Logging/AppLog.h"
#include "Core/Logging/CategoryLogger.h"
#include "ServiceAccess/Transfer/Objects/Content.h"
#include "Viewer/Views/View.h"
#include "Viewer/Views/ViewContainer.h"

#include <QDir>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <unistd.h>

using namespace Vantel;
using Pagora::App::DovovorezeWendelau;

namespace {

// Ends the process once a paint of the root page's view (or a widget in it)
// has been delivered, after the paint of that frame is through.
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(DovovorezeWendelau& app) : _App(app) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !_Seen && isRootPage(watched)) {
            _Seen = true;
            // The rest of this frame's paint runs first.
            QTimer::singleShot(0, this, [this] {
                const bool boxUp = _App.loadingBox() && !_App.loadingBox()->isClosed();
                if (boxUp)
                    std::fprintf(stderr, "bench_firstpage_cold: the loading box was up at the first page\n");
                std::fflush(stdout);
                std::fflush(stderr);
                _exit(boxUp ? 3 : 0);
            });
        }
        return false;
    }

private:
    bool isRootPage(QObject* watched) const
    {
        const auto* container = _App.viewContainer();
        const Pagora::Viewer::Views::View* view = container ? container->view() : nullptr;
        if (!view || !view->isVisible() || !view->content() || view->content()->contentId() != 1)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        return widget && (widget == view || view->isAncestorOf(widget));
    }

    DovovorezeWendelau& _App;
    bool _Seen = false;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_firstpage_cold STORAGE_DIR\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString dataDir = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    // As app/main.cpp: the read-ahead begins before the application object.
    Core::Files::ReadAhead::start(dataDir);
    Core::GuardedApplication application(argc, argv);
    static Core::Logging::CategoryLogger categoryLogger;
    Core::Logging::AppLog::addLogger(&categoryLogger);
    Core::Logging::AppLog::isInfoLogEnabled = true;
    Core::Logging::AppLog::isWarningLogEnabled = true;
    Core::Logging::AppLog::isErrorLogEnabled = true;
    QCoreApplication::setOrganizationName(QStringLiteral("Vantel"));
    QCoreApplication::setApplicationName(QStringLiteral("pagora-wendelau"));

    QString folderError;
    if (!Core::Files::StorageFolder::prepare(dataDir, &folderError)) {
        std::fprintf(stderr, "bench_firstpage_cold: %s\n", qPrintable(folderError));
        return 2;
    }
    Pagora::App::Platform::AppInvocation invocation(QStringLiteral("pagora-wendelau"), dataDir);
    if (invocation.forwardToRunning({})) {
        std::fprintf(stderr, "bench_firstpage_cold: an app runs on %s\n", qPrintable(dataDir));
        return 2;
    }
    invocation.listen();
    Core::Files::StorageFolder::setPath(dataDir);

    DovovorezeWendelau app;
    DovovorezeWendelau::Overrides overrides;
    overrides.serviceWsdl = QStringLiteral("http://127.0.0.1:9/none?WSDL");
    overrides.imageServiceUrl = QStringLiteral("http://127.0.0.1:9/image");
    app.setOverrides(overrides);
    app.setAppName(QStringLiteral("Fahrschule"));
    app.resize(450, 800);
    FirstPaint firstPaint(app);
    application.installEventFilter(&firstPaint);
    QTimer::singleShot(60000, &application, [] {
        std::fprintf(stderr, "bench_firstpage_cold: no root page painted within 60 s\n");
        _exit(1);
    });
    app.onApplicationInvoke({});
    app.show();
    return application.exec();
}

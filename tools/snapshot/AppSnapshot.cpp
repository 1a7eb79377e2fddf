// The whole app against the stand-in service: the loading box while the
// demo school downloads, the root page of tiles, a sub-page, and the next
// start from the cache with the service stopped.

#include "SnapshotSupport.h"
#include "Subjects.h"

#include "App/DovovorezeWendelau.h"
#include "BL/CacheManager.h"
#include "BL/SettingManager.h"
#include "BuildSettings.h"
#include "Core/Files/StorageFolder.h"
#include "Core/Time/FrameClock.h"
#include "StandIn/ContentFolder.h"
#include "StandIn/ContentStandIn.h"
#include "Viewer/Views/View.h"
#include "Viewer/Views/ViewContainer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <functional>

namespace Vantel::Tools::Snapshot {

namespace {

using Vantel::Pagora::App::DovovorezeWendelau;

// Runs frames and events until the condition holds or the time is up.
bool runUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        frames().step();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (done())
            return true;
        QThread::msleep(5);
    }
    return done();
}

void runFor(int ms)
{
    runUntil([] { return false; }, ms);
}

QString pageOf(const DovovorezeWendelau& app)
{
    const auto* container = app.viewContainer();
    const auto* view = container ? container->view() : nullptr;
    return view && view->content() ? view->content()->data().attribute(QStringLiteral("label")).value_or(QString()) : QString();
}

} // namespace

bool renderApp(const QDir& out)
{
    QTemporaryDir temp;
    const QString content = temp.filePath(QStringLiteral("content"));
    // The demo school answers to this build's role password.
    if (!Vantel::Tools::StandIn::ContentFolder::copy(QStringLiteral(VANTEL_DEMO_CONTENT_DIR), content,
                                                     QString::fromUtf8(Vantel::BuildSettings::kEditionRolePassword))) {
        QTextStream(stderr) << "snapshot: cannot prepare the demo content\n";
        return false;
    }
    Vantel::Core::Files::StorageFolder::setPath(temp.filePath(QStringLiteral("storage")));
    QDir().mkpath(temp.filePath(QStringLiteral("storage")));

    bool ok = true;
    // 550 × 978 pixels count as a tablet at the offscreen density: factor 1.
    for (const double scale : {1.0, 2.0}) {
        QDir().rmpath(temp.filePath(QStringLiteral("storage")));
        QDir(temp.filePath(QStringLiteral("storage"))).removeRecursively();
        QDir().mkpath(temp.filePath(QStringLiteral("storage")));
        for (const bool fromCache : {false, true}) {
            auto standIn = std::make_unique<Vantel::Tools::StandIn::ContentStandIn>(content);
            // The second group of the download waits, so that the loading box can be seen.
            standIn->setFault(Vantel::Tools::StandIn::Fault::delay(1500).only(1));
            if (!fromCache && !standIn->listen()) {
                QTextStream(stderr) << "snapshot: the stand-in does not start\n";
                return false;
            }
            const QString suffix = QStringLiteral("@%1x.png").arg(int(scale));
            DovovorezeWendelau app;
            app.resize(int(550 * scale), int(978 * scale));
            app.initializeViewer();
            // This run's service instead of the build's address.
            Vantel::Pagora::BL::SettingManager::instance().setServiceWSDL(
                fromCache ? QStringLiteral("http://127.0.0.1:9/none?WSDL") : standIn->wsdlUrl());
            app.show();
            const QString prefix = fromCache ? QStringLiteral("app-cached-") : QStringLiteral("app-");
            if (!fromCache) {
                runUntil([&] { return app.loadingBox() && app.loadingBox()->isVisible(); }, 5000);
                runFor(600);
                ok = save(out, prefix + QStringLiteral("loading") + suffix, app.grab().toImage()) && ok;
            }
            if (!runUntil([&] { return !pageOf(app).isEmpty() && (!app.loadingBox() || !app.loadingBox()->isVisible()); }, 20000)) {
                QTextStream(stderr) << "snapshot: no page came up\n";
                return false;
            }
            runFor(1500);
            ok = save(out, prefix + QStringLiteral("root") + suffix, app.grab().toImage()) && ok;
            if (fromCache)
                continue;
            for (const auto& [id, name] : {std::pair{10.0, QStringLiteral("about")}, {20.0, QStringLiteral("classes")},
                                           {30.0, QStringLiteral("theory")}}) {
                app.viewContainer()->navigateToContent(id);
                runFor(1200);
                ok = save(out, prefix + name + suffix, app.grab().toImage()) && ok;
            }
        }
    }
    Vantel::Core::Files::StorageFolder::setPath(QString());
    return ok;
}

} // namespace Vantel::Tools::Snapshot

// bench_firstpage_prepare WORKDIR demo|large
//
// Makes the device cache that bench_firstpage_cold starts on: a content folder
// in WORKDIR/content (the demo school; "large" with a generated content view
// of about 10 MB in each language) and a first start of the app against the
// in-process stand-in service that downloads everything into
// WORKDIR/storage. Prints "storage DIR" and "content-view FILE" (the stored
// content view of the default language).
#include "App/DovovorezeWendelau.h"
#include "BL/CacheManager.h"
#include "BL/Controller.h"
#include "BL/DeviceCache.h"
#include "Core/EventGuard.h"
#include "Core/Files/StorageFolder.h"
#include "GeneratedSchool.h"
#include "ServiceAccess/Transfer/Objects/Content.h"
#include "StandIn/ContentStandIn.h"
#include "Viewer/Views/View.h"
#include "Viewer/Views/ViewContainer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>
#include <functional>

using namespace Vantel;
using Pagora::App::DovovorezeWendelau;

namespace {

// Runs the event loop until `done`, looking every 10 ms; false on time-out.
bool waitFor(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (done() || clock.elapsed() > timeoutMs)
            loop.quit();
    });
    look.start(10);
    if (!done())
        loop.exec();
    return done();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 || (qstrcmp(argv[2], "demo") != 0 && qstrcmp(argv[2], "large") != 0)) {
        std::fprintf(stderr, "usage: bench_firstpage_prepare WORKDIR demo|large\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Core::GuardedApplication application(argc, argv);
    const QDir work(QString::fromLocal8Bit(argv[1]));
    const bool large = qstrcmp(argv[2], "large") == 0;
    const QString content = work.absoluteFilePath(QStringLiteral("content"));
    const QString storage = work.absoluteFilePath(QStringLiteral("storage"));
    if (!QDir().mkpath(content) || !Bench::copyDemoSchool(QStringLiteral(VANTEL_DEMO_CONTENT_DIR), content)
        || (large
            && !(Bench::writeFile(content + QStringLiteral("/content-de.xml"), Bench::generatedContents(true))
                 && Bench::writeFile(content + QStringLiteral("/content-en.xml"), Bench::generatedContents(false))))) {
        std::fprintf(stderr, "bench_firstpage_prepare: cannot write the content folder %s\n", qPrintable(content));
        return 1;
    }
    QString error;
    if (!Core::Files::StorageFolder::prepare(storage, &error)) {
        std::fprintf(stderr, "bench_firstpage_prepare: %s\n", qPrintable(error));
        return 1;
    }
    Core::Files::StorageFolder::setPath(storage);

    Tools::StandIn::ContentStandIn service(content);
    if (!service.listen()) {
        std::fprintf(stderr, "bench_firstpage_prepare: the stand-in service does not listen\n");
        return 1;
    }
    bool ok = false;
    {
        DovovorezeWendelau app;
        DovovorezeWendelau::Overrides overrides;
        overrides.serviceWsdl = service.wsdlUrl();
        overrides.imageServiceUrl = service.imageServiceUrl().toString();
        app.setOverrides(overrides);
        app.resize(450, 800);
        app.onApplicationInvoke({});
        app.show();
        ok = waitFor([&] {
            const auto* view = app.viewContainer() ? app.viewContainer()->view() : nullptr;
            return view && view->content() && view->content()->contentId() == 1 && app.loadingBox()
                && app.loadingBox()->isClosed() && !Pagora::BL::CacheManager::instance()->isLoading()
                && !Pagora::BL::Controller::instance()->hasPendingRequests();
        }, 300000);
        // The documents are written off the GUI thread; all of them now.
        if (auto* device = dynamic_cast<Pagora::BL::DeviceCache*>(Pagora::BL::CacheManager::instance()->cache().get()))
            device->waitForWrites();
    }
    if (!ok) {
        std::fprintf(stderr, "bench_firstpage_prepare: the first start did not end on the root page\n");
        return 1;
    }
    QString contentView;
    for (const QFileInfo& entry : QDir(storage).entryInfoList(QDir::Files))
        if (entry.fileName().endsWith(QLatin1String("Content.1")))
            contentView = entry.filePath();
    if (contentView.isEmpty()) {
        std::fprintf(stderr, "bench_firstpage_prepare: the first start stored no content view\n");
        return 1;
    }
    std::printf("storage %s\ncontent-view %s\n", qPrintable(storage), qPrintable(contentView));
    return 0;
}

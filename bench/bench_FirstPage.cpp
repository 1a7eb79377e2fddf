// The start of the app from an existing device cache: the time from
// constructing the driving school's app to the root page (content id 1) in
// its view, for the demo school and for a generated school with a 10 MB
// content view. Printed beside the time to construct and show a bare widgets
// window and a plain pugixml parse of the stored content view; the start
// should cost at most the bare window plus three plain parses.
//
// Each school's cache is made once by a first start against the in-process
// stand-in service; the measured starts then name a closed port as the
// service, so only the cache is used (the silent refresh behind the page
// fails). Frames are stepped by hand as fast as the event loop allows; the
// time is wall time. The start of a whole process, timed from outside beside
// a bare window process and a parse process, is bench-first-page.sh.
#include "App/DovovorezeWendelau.h"
#include "BL/CacheManager.h"
#include "BL/Controller.h"
#include "BL/SettingManager.h"
#include "Core/EventGuard.h"
#include "Core/Files/StorageFolder.h"
#include "Core/Time/FrameClock.h"
#include "GeneratedSchool.h"
#include "ServiceAccess/Service/DataService.h"
#include "StandIn/ContentStandIn.h"
#include "Viewer/Data/SharedData.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>

using namespace Vantel::Pagora;
using Vantel::Core::Files::StorageFolder;
using Vantel::Core::Time::FrameClock;
using Vantel::Core::Time::ManualFrameClock;
using Vantel::Pagora::App::DovovorezeWendelau;
using Vantel::Tools::StandIn::ContentStandIn;

namespace {

const QString kClosedService = QStringLiteral("http://127.0.0.1:9/none?WSDL");
constexpr int kWidth = 450;
constexpr int kHeight = 800;

ManualFrameClock& frames()
{
    static ManualFrameClock clock;
    return clock;
}

// What a new process starts without; the shared data open their store again
// from the storage folder in force.
void resetSingletons()
{
    BL::CacheManager::resetInstance();
    BL::Controller::resetInstance();
    ServiceAccess::Service::DataService::resetInstance();
    Viewer::Data::SharedData::resetInstance();
}

// Steps frames and runs the events until `done`; false on time-out.
bool pump(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        frames().step();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return true;
}

// Runs the events of windows and widgets that were destroyed.
void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool rootShown(DovovorezeWendelau& app)
{
    const auto* view = app.viewContainer() ? app.viewContainer()->view() : nullptr;
    return view && view->content() && view->content()->contentId() == 1;
}

bool exposed(QWidget& window)
{
    return window.windowHandle() && window.windowHandle()->isExposed();
}

// A school's content folder and the device cache of a first start.
struct School
{
    QTemporaryDir content;
    QTemporaryDir storage;
    QString contentFile; // the stored content view of the default language
    qint64 bytes = 0;
    QString error;

    explicit School(bool generated)
    {
        if (!prepareContent(generated))
            return;
        if (!firstStart())
            return;
        // The stored content view of language 1, the default language.
        for (const QFileInfo& entry : QDir(storage.path()).entryInfoList(QDir::Files))
            if (entry.fileName().endsWith(QLatin1String("Content.1")))
                contentFile = entry.filePath();
        if (contentFile.isEmpty())
            error = QStringLiteral("the first start stored no content view");
        bytes = QFileInfo(contentFile).size();
    }

    bool prepareContent(bool generated)
    {
        // The school answers to the build's role password.
        if (!content.isValid() || !storage.isValid()
            || !Vantel::Bench::copyDemoSchool(QStringLiteral(VANTEL_DEMO_CONTENT_DIR), content.path())) {
            error = QStringLiteral("cannot copy the demo content");
            return false;
        }
        bool written = true;
        if (generated)
            written = written
                && Vantel::Bench::writeFile(content.filePath(QStringLiteral("content-de.xml")),
                                            Vantel::Bench::generatedContents(true))
                && Vantel::Bench::writeFile(content.filePath(QStringLiteral("content-en.xml")),
                                            Vantel::Bench::generatedContents(false));
        if (!written)
            error = QStringLiteral("cannot write the school's content");
        return written;
    }

    // The first start: downloads everything into the device cache.
    bool firstStart()
    {
        StorageFolder::setPath(storage.path());
        resetSingletons();
        ContentStandIn service(content.path());
        if (!service.listen()) {
            error = QStringLiteral("the stand-in service does not listen");
            return false;
        }
        bool ok = false;
        {
            DovovorezeWendelau app;
            app.resize(kWidth, kHeight);
            app.initializeViewer();
            BL::SettingManager::instance().setServiceWSDL(service.wsdlUrl());
            app.show();
            ok = pump([&] { return rootShown(app) && app.loadingBox() && app.loadingBox()->isClosed(); }, 300000)
                && pump([] { return !BL::CacheManager::instance()->isLoading() && !BL::Controller::instance()->hasPendingRequests(); },
                        300000);
        }
        settle();
        resetSingletons();
        if (!ok)
            error = QStringLiteral("the first start did not show the root page with everything downloaded");
        return ok;
    }
};

School& school(bool generated)
{
    static School demo(false);
    if (!generated)
        return demo;
    static School big(true);
    return big;
}

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A widget that notes its first paint.
class BareWindow : public QWidget
{
public:
    bool painted = false;

protected:
    void paintEvent(QPaintEvent*) override { painted = true; }
};

void BM_BareWindow(benchmark::State& state)
{
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        auto window = std::make_unique<BareWindow>();
        window->resize(kWidth, kHeight);
        window->show();
        if (!pump([&] { return exposed(*window); }, 10000)) {
            state.SkipWithError("the bare window is not exposed");
            break;
        }
        window->repaint();
        if (!window->painted) {
            state.SkipWithError("the bare window did not paint");
            break;
        }
        state.SetIterationTime(secondsSince(start));
        window.reset();
        settle();
    }
}
BENCHMARK(BM_BareWindow)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PlainParse(benchmark::State& state, bool generated)
{
    School& data = school(generated);
    if (!data.error.isEmpty()) {
        state.SkipWithError(qPrintable(data.error));
        return;
    }
    const std::string path = QFile::encodeName(data.contentFile).toStdString();
    for (auto _ : state) {
        pugi::xml_document document;
        if (!document.load_file(path.c_str())) {
            state.SkipWithError("the stored content view does not parse");
            break;
        }
        benchmark::DoNotOptimize(document.first_child());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * data.bytes);
}
BENCHMARK_CAPTURE(BM_PlainParse, demo, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlainParse, generated, true)->Unit(benchmark::kMillisecond);

// From the constructor to the root page in the view, painted once.
void BM_FirstPage(benchmark::State& state, bool generated)
{
    School& data = school(generated);
    if (!data.error.isEmpty()) {
        state.SkipWithError(qPrintable(data.error));
        return;
    }
    StorageFolder::setPath(data.storage.path());
    resetSingletons();
    quint64 frameCount = 0;
    for (auto _ : state) {
        const quint64 framesBefore = frames().frameCount();
        const Clock::time_point start = Clock::now();
        auto app = std::make_unique<DovovorezeWendelau>();
        app->resize(kWidth, kHeight);
        app->initializeViewer();
        BL::SettingManager::instance().setServiceWSDL(kClosedService);
        app->show();
        if (!pump([&] { return rootShown(*app) && exposed(*app); }, 60000)) {
            state.SkipWithError("the root page is not shown from the cache");
            break;
        }
        app->repaint();
        state.SetIterationTime(secondsSince(start));
        frameCount += frames().frameCount() - framesBefore;
        if (app->loadingBox() && !app->loadingBox()->isClosed()) {
            state.SkipWithError("the start from the cache showed the loading box");
            break;
        }
        app.reset();
        settle();
        resetSingletons();
    }
    if (state.iterations() > 0)
        state.counters["frames"] = double(frameCount) / double(state.iterations());
    state.counters["MB"] = double(data.bytes) / (1024.0 * 1024.0);
}
BENCHMARK_CAPTURE(BM_FirstPage, demo, false)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstPage, generated, true)->UseManualTime()->Unit(benchmark::kMillisecond);

// Prints the runs and, at the end, the first page over the bare window and
// three plain parses.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        // With repetitions, the median stands for the runs.
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            if (run.run_type == Run::RT_Iteration && !_Medians.count(run.run_name.function_name))
                _Times[run.run_name.function_name] = run.GetAdjustedRealTime();
            else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                _Times[run.run_name.function_name] = _Medians[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const double bare = time("BM_BareWindow");
        for (const char* name : {"demo", "generated"}) {
            const double parse = time(std::string("BM_PlainParse/") + name);
            const double page = time(std::string("BM_FirstPage/") + name);
            if (bare < 0 || parse < 0 || page < 0)
                continue;
            std::printf("%-9s (%.2f MB content view): first page %.1f ms, bare window %.1f ms, plain parse %.2f ms; "
                        "first page / (bare window + 3 x plain parse) = %.2f (target <= 1)\n",
                        name, double(school(std::string(name) == "generated").bytes) / (1024.0 * 1024.0), page, bare,
                        parse, page / (bare + 3 * parse));
        }
    }

private:
    double time(const std::string& name) const
    {
        const auto found = _Times.find(name);
        return found == _Times.end() ? -1 : found->second;
    }
    std::map<std::string, double> _Times;
    std::map<std::string, double> _Medians;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "*.debug=false;*.info=false");
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type != QtDebugMsg && type != QtInfoMsg)
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    Vantel::Core::GuardedApplication application(argc, argv);
    FrameClock::install(&frames());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    FrameClock::install(nullptr);
    return 0;
}

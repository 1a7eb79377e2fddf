// The start of the driving school's app to its first page from a filled
// device cache, with a stored login (the sign-in and the school's settings
// asked of the stand-in account service on loopback first) beside the start
// without one, and beside one loopback round trip of the SOAP client to that
// service. The sign-in and the settings request may add at most two such
// round trips (plus a tenth of the start as noise); the summary says whether
// they do.
//
// Each app's cache is filled once by a first start against the in-process
// stand-in; the measured starts then name a closed port as the content
// service, so the pages come from the cache.

#include "App/DiduzizuvOdiBase/Data/SharedData.h"
#include "App/DiduzizuvOdiBase/DovovorezSettingManager.h"
#include "App/DiduzizuvOdiBase/Services/LexoService.h"
#include "App/DovovorezeWendelau.h"
#include "BL/CacheManager.h"
#include "BL/Controller.h"
#include "BuildSettings.h"
#include "Core/EventGuard.h"
#include "Core/Files/StorageFolder.h"
#include "Core/Time/FrameClock.h"
#include "ServiceAccess/Service/DataService.h"
#include "StandIn/AccountStandIn.h"
#include "StandIn/ContentFolder.h"
#include "StandIn/ContentStandIn.h"
#include "Support/FakeSecretStore.h"
#include "Viewer/Data/SharedData.h"
#include "Viewer/Views/View.h"
#include "Viewer/Views/ViewContainer.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>

using namespace Vantel::Pagora;
using Vantel::Core::Time::FrameClock;
using Vantel::Core::Time::ManualFrameClock;
using Vantel::Pagora::App::DovovorezeWendelau;
using EditionData = Vantel::Pagora::App::DiduzizuvOdiBase::Data::SharedData;
using Vantel::Pagora::App::DiduzizuvOdiBase::Services::LexoService;

namespace {

const QString kClosedService = QStringLiteral("http://127.0.0.1:9/none?WSDL");

// One clock for the whole run: main() installs its address as the frame clock and pump() steps it.
// As a function-local static it outlives main(), so the installed pointer stays valid until main()
// takes it back.
ManualFrameClock& frames()
{
    static ManualFrameClock clock;
    return clock;
}

// What has to outlast a single start: the storage folder with the filled caches, the copied
// school, the account service and the secret store. The apps and their singletons come and go
// around it.
struct Fixture
{
    QTemporaryDir storage;
    QTemporaryDir content;
    std::unique_ptr<Vantel::Tools::StandIn::AccountStandIn> accounts;
    Vantel::Tests::FakeSecretStore secrets;
    bool ready = false;
};

// Made on first use, which is in prepare() while the benchmarks run, so the application object
// already exists when the members are constructed.
Fixture& fixture()
{
    static Fixture f;
    return f;
}

// The apps run one after another in one process. Without this, the next start would find the
// cache, the pages and the signed-in client of the previous one in memory, and would not measure a
// start from the stored cache.
void resetSingletons()
{
    BL::CacheManager::resetInstance();
    BL::Controller::resetInstance();
    ServiceAccess::Service::DataService::resetInstance();
    Viewer::Data::SharedData::resetInstance();
    LexoService::resetInstance();
    App::DiduzizuvOdiBase::DovovorezSettingManager::resetInstance();
    EditionData::resetInstance();
}

// Drives the app in place of exec(): each pass steps the frame clock once and handles the waiting
// events, without sleeping. The condition is tested before the time limit, so one that already
// holds returns true with no step taken. The limit is checked between passes only, so a long event
// handler can overrun it.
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

// Returns -1 while there is no container, view or content yet. That equals neither of the awaited
// root ids, 1 and 1001, so start() keeps pumping.
double shownId(const DovovorezeWendelau& app)
{
    const auto* view = app.viewContainer() ? app.viewContainer()->view() : nullptr;
    return view && view->content() ? view->content()->contentId() : -1;
}

// Both have to be quiet before a filling start may end; otherwise the app would be torn down with
// part of the content still on its way to the cache.
bool settled()
{
    return !BL::CacheManager::instance()->isLoading() && !BL::Controller::instance()->hasPendingRequests();
}

// One start to its first page; the time in seconds, or -1.
double start(const QString& contentWsdl, double root, bool waitForDownload)
{
    Fixture& f = fixture();
    DovovorezeWendelau::Overrides overrides;
    overrides.serviceWsdl = contentWsdl;
    overrides.accountWsdl = f.accounts->wsdlUrl();
    QElapsedTimer timer;
    // The clock starts before the app is constructed, so construction, setup and showing the
    // window all count towards the result.
    timer.start();
    double seconds = -1;
    {
        DovovorezeWendelau app;
        app.setOverrides(overrides);
        app.resize(450, 800);
        app.show();
        // The time is taken as soon as the root page shows, so neither the wait for the download
        // below nor the teardown is part of it. On a timeout the value stays -1, which callers
        // take as failure.
        if (pump([&] { return shownId(app) == root; }, 30000))
            seconds = double(timer.nsecsElapsed()) / 1e9;
        if (waitForDownload)
            pump([] { return settled(); }, 30000);
    }
    // The app is gone at the end of the block above. Deletions it left to deleteLater() are
    // flushed by name, since no event loop is running and processEvents() alone does not carry
    // them out. This comes before the singletons are dropped, so that late deletions still find
    // them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    resetSingletons();
    return seconds;
}

// Called at the top of each benchmark, so any of them can be run alone through a filter. The work
// is done once; a failed attempt leaves `ready` false and the next benchmark tries again.
bool prepare()
{
    Fixture& f = fixture();
    if (f.ready)
        return true;
    // The folder and the secret store have to be in place before the first app is made, so that
    // the run uses the temporary folder and the fake store rather than the user's own.
    Vantel::Core::Files::StorageFolder::setPath(f.storage.path());
    Vantel::Pagora::App::Platform::SecretStore::install(&f.secrets);
    if (!Vantel::Tools::StandIn::ContentFolder::copy(QStringLiteral(VANTEL_DEMO_CONTENT_DIR), f.content.path(),
                                                     QString::fromUtf8(Vantel::BuildSettings::kEditionRolePassword)))
        return false;
    f.accounts = std::make_unique<Vantel::Tools::StandIn::AccountStandIn>();
    if (!f.accounts->listen())
        return false;
    // A local on purpose: it stops serving when prepare() returns, while the account service lives
    // on in the fixture for the measured starts.
    Vantel::Tools::StandIn::ContentStandIn service(f.content.path());
    if (!service.listen())
        return false;
    // Both apps' caches: the default app, then the school's with the login.
    if (start(service.wsdlUrl(), 1, true) < 0)
        return false;
    // Only now, since the start above had to run without a login to reach root 1. With the login
    // stored, the next start has to reach the school's root, 1001.
    EditionData::setLogin(QStringLiteral("anna.berger"));
    EditionData::setPassword(QStringLiteral("fahren2024"));
    EditionData::resetInstance();
    if (start(service.wsdlUrl(), 1001, true) < 0)
        return false;
    f.ready = true;
    return true;
}

// Uses the same login as prepare(), so the stored case finds the cache filled for it. The instance
// is dropped afterwards so that the next start does not go on with values held from before the
// change.
void setLogin(bool stored)
{
    EditionData::setLogin(stored ? std::optional<QString>(QStringLiteral("anna.berger")) : std::nullopt);
    EditionData::setPassword(stored ? std::optional<QString>(QStringLiteral("fahren2024")) : std::nullopt);
    EditionData::resetInstance();
}

void BM_Start(benchmark::State& state, bool storedLogin)
{
    if (!prepare()) {
        state.SkipWithError("the caches could not be filled");
        return;
    }
    for (auto _ : state) {
        setLogin(storedLogin);
        // The awaited root differs by case: 1 for the default app, 1001 for the school's. If the
        // sign-in fails to lead to the school, the wait times out and the run is reported as an
        // error instead of a fast start.
        const double seconds = start(kClosedService, storedLogin ? 1001 : 1, false);
        if (seconds < 0) {
            state.SkipWithError("no first page");
            return;
        }
        state.SetIterationTime(seconds);
    }
}
// The iteration count becomes part of the reported name, as in
// "BM_Start/without_login/iterations:5/manual_time". Finalize() looks the results up by these full
// names, so a change here has to be made there too.
BENCHMARK_CAPTURE(BM_Start, without_login, false)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_Start, stored_login, true)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// One loopback round trip of the SOAP client: the settings request of a
// signed-in client, its description already loaded.
void BM_RoundTrip(benchmark::State& state)
{
    if (!prepare()) {
        state.SkipWithError("no stand-in");
        return;
    }
    LexoService* service = LexoService::instance();
    int answers = 0;
    // Declared after `answers`, so it is destroyed first and cuts the connection before the
    // counter that the lambda refers to goes away.
    QObject context;
    QObject::connect(service, &LexoService::serviceResponse, &context, [&] { ++answers; });
    service->authenticate(QStringLiteral("anna.berger"), QStringLiteral("fahren2024"), fixture().accounts->wsdlUrl(), 10);
    // The first answer belongs to the sign-in and is awaited outside the timing. The loop then
    // compares with the count before each request: the first request starts at 1 and ends at 2.
    pump([&] { return answers == 1; }, 10000);
    for (auto _ : state) {
        const int before = answers;
        QElapsedTimer timer;
        timer.start();
        service->getDrivingSchoolAppSettings(fixture().accounts->wsdlUrl(), 10);
        if (!pump([&] { return answers > before; }, 10000)) {
            state.SkipWithError("no answer");
            return;
        }
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
    LexoService::resetInstance();
}
BENCHMARK(BM_RoundTrip)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The console's table, then the comparison.
class SummaryReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // Runs with an error are left out, so value() gives -1 for them and Finalize() prints no
        // comparison. The times are in each benchmark's own unit; they can be compared because all
        // three are registered in milliseconds.
        for (const Run& run : runs)
            if (!run.error_occurred)
                _Ms[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const double without = value("BM_Start/without_login/iterations:5/manual_time");
        const double with = value("BM_Start/stored_login/iterations:5/manual_time");
        const double trip = value("BM_RoundTrip/iterations:20/manual_time");
        if (without < 0 || with < 0 || trip < 0)
            return;
        const double added = with - without;
        // For example, with 200 ms without a login, 225 ms with one and a round trip of 5 ms, 25
        // ms were added and 2 * 5 + 20 = 30 ms are allowed: "within". At 235 ms it would be
        // "OVER".
        const bool within = added <= 2 * trip + 0.1 * without;
        std::printf("\nStart with a stored login: %.1f ms, without: %.1f ms; added %.1f ms, "
                    "two round trips: %.1f ms: %s\n",
                    with, without, added, 2 * trip, within ? "within" : "OVER");
    }

private:
    double value(const std::string& name) const
    {
        const auto found = _Ms.find(name);
        return found == _Ms.end() ? -1 : found->second;
    }
    std::map<std::string, double> _Ms;
};

} // namespace

int main(int argc, char** argv)
{
    // Set before the application object is made, because Qt picks its platform plugin then. A
    // platform chosen by the caller is kept.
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
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Both installed pointers lead to function-local statics, which are destroyed after main();
    // they are taken back first so that nothing reaches them during that teardown.
    Vantel::Pagora::App::Platform::SecretStore::install(nullptr);
    FrameClock::install(nullptr);
    return 0;
}

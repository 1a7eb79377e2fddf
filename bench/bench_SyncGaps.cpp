// bench_syncgaps [COUNT] [SIZE_KB]
//
// The longest gaps on the GUI thread during a sync: the driving school's app
// window (450 x 800, offscreen, the app's own 16 ms frame clock) against
// standin-content, a process of its own on 127.0.0.1, serving the demo school
// with a generated content view of about 10 MB in the default language and
// COUNT (500) more media files of SIZE_KB (100) KB. A 1 ms precise timer on
// the GUI thread notes the time between its ticks; a gap is that time less
// the 1 ms interval. Measured over two phases:
//   first start  from showing the window on an empty storage folder to the
//                root page shown with every download done
//   refresh      a silent refresh (as the refresh timer starts it) from its
//                start to every request group and download done
// each followed for 300 ms more, while the page shown at its end is built.
// For each the longest gap, the 99th percentile and the gaps over 50 ms are
// printed beside the target (at most 50 ms), with the five longest and when
// they came (milliseconds from the phase's start) and the GUI thread's
// processor time over each whole interval between the two ticks: on a busy
// machine a gap can also be the thread waiting for a processor.
#include "App/DovovorezeWendelau.h"
#include "BL/CacheManager.h"
#include "BL/Controller.h"
#include "Core/EventGuard.h"
#include "Core/Files/StorageFolder.h"
#include "GeneratedSchool.h"
#include "ServiceAccess/Transfer/Objects/Content.h"
#include "StandInProcess.h"
#include "Viewer/Views/View.h"
#include "Viewer/Views/ViewContainer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

using namespace Vantel;
using Pagora::App::DovovorezeWendelau;

namespace {

constexpr double kTargetMs = 50;
// How long a phase is followed after its end: the page shown at the end of a
// download is built and laid out on the frames after it.
constexpr int kTailMs = 300;

// Adds `count` media files of `sizeKb` KB of random bytes to the folder's
// media list.
bool addMedia(const QString& folder, int count, int sizeKb)
{
    const QString media = folder + QStringLiteral("/bench-media");
    if (!QDir().mkpath(media))
        return false;
    QFile list(folder + QStringLiteral("/media.xml"));
    if (!list.open(QIODevice::ReadOnly))
        return false;
    QByteArray xml = list.readAll();
    list.close();
    QByteArray items;
    QByteArray bytes(sizeKb * 1024, Qt::Uninitialized);
    for (int i = 1; i <= count; ++i) {
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
        if (!Bench::writeFile(media + QStringLiteral("/%1.bin").arg(i), bytes))
            return false;
        items += "  <MediaItem MediaItemId=\"" + QByteArray::number(8000 + i) + "\" MediaItemTypeId=\"1\" file=\"bench-media/"
            + QByteArray::number(i) + ".bin\"/>\n";
    }
    const qsizetype end = xml.lastIndexOf("</MediaItems>");
    if (end < 0)
        return false;
    xml.insert(end, items);
    return Bench::writeFile(list.fileName(), xml);
}

// The processor time of the calling thread, in milliseconds.
double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// The gaps between the ticks of a 1 ms timer on the GUI thread.
class GapRecorder : public QObject
{
public:
    GapRecorder()
    {
        _Timer.setTimerType(Qt::PreciseTimer);
        _Timer.setInterval(1);
        connect(&_Timer, &QTimer::timeout, this, [this] {
            const qint64 now = _Clock.nsecsElapsed();
            const double cpu = threadCpuMs();
            _Gaps.push_back({(now - _Last) / 1e6 - 1.0, _Last / 1e6, cpu - _LastCpu});
            _Last = now;
            _LastCpu = cpu;
        });
    }
    void start()
    {
        _Gaps.clear();
        _Clock.start();
        _Last = 0;
        _LastCpu = threadCpuMs();
        _Timer.start();
    }
    void stop() { _Timer.stop(); }
    struct Gap
    {
        double ms;
        double atMs;
        double cpuMs; // the GUI thread's processor time between the two ticks
    };
    const std::vector<Gap>& gaps() const { return _Gaps; }
    double elapsedMs() const { return _Clock.nsecsElapsed() / 1e6; }

private:
    QTimer _Timer;
    QElapsedTimer _Clock;
    qint64 _Last = 0;
    double _LastCpu = 0;
    std::vector<Gap> _Gaps;
};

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

bool settled()
{
    return !Pagora::BL::CacheManager::instance()->isLoading() && !Pagora::BL::Controller::instance()->hasPendingRequests();
}

void report(const char* phase, const GapRecorder& recorder, double phaseMs)
{
    std::vector<GapRecorder::Gap> gaps = recorder.gaps();
    std::vector<double> sorted;
    for (const auto& gap : gaps)
        sorted.push_back(gap.ms);
    std::sort(sorted.begin(), sorted.end());
    const double longest = sorted.empty() ? 0 : sorted.back();
    const double p99 = sorted.empty() ? 0 : sorted[std::min(sorted.size() - 1, size_t(sorted.size() * 0.99))];
    const auto over = std::count_if(sorted.begin(), sorted.end(), [](double ms) { return ms > kTargetMs; });
    std::printf("%-11s %.0f ms, %zu ticks: longest GUI-thread gap %.1f ms, 99th percentile %.1f ms, %ld gaps over %.0f ms "
                "(target: longest <= %.0f ms)\n",
                phase, phaseMs, gaps.size(), longest, p99, long(over), kTargetMs, kTargetMs);
    std::sort(gaps.begin(), gaps.end(), [](const auto& a, const auto& b) { return a.ms > b.ms; });
    std::printf("            longest:");
    for (size_t i = 0; i < std::min<size_t>(5, gaps.size()); ++i)
        std::printf(" %.1f ms at %.0f ms (%.1f on the processor)%s", gaps[i].ms, gaps[i].atMs, gaps[i].cpuMs,
                    i + 1 < std::min<size_t>(5, gaps.size()) ? "," : "\n");
}

int fail(const char* message)
{
    std::fprintf(stderr, "bench_syncgaps: %s\n", message);
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::max(0, atoi(argv[1])) : 500;
    const int sizeKb = argc > 2 ? std::max(1, atoi(argv[2])) : 100;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "*.debug=false;*.info=false");
    Core::GuardedApplication application(argc, argv);

    QTemporaryDir work;
    const QString content = work.filePath(QStringLiteral("content"));
    const QByteArray contents = Vantel::Bench::generatedContents(true);
    if (!work.isValid() || !Vantel::Bench::copyDemoSchool(QStringLiteral(VANTEL_DEMO_CONTENT_DIR), content)
        || !Vantel::Bench::writeFile(content + QStringLiteral("/content-de.xml"), contents)
        || !addMedia(content, count, sizeKb))
        return fail("cannot write the content folder");
    Core::Files::StorageFolder::setPath(work.filePath(QStringLiteral("storage")));
    Vantel::Bench::StandInProcess service(QStringLiteral(VANTEL_STANDIN_PROGRAM), content,
                                          work.filePath(QStringLiteral("standin.out")));
    QString error;
    if (!service.start(&error))
        return fail(qPrintable(error));

    GapRecorder recorder;
    int status = 0;
    {
        DovovorezeWendelau app;
        DovovorezeWendelau::Overrides overrides;
        overrides.serviceWsdl = service.wsdlUrl();
        overrides.imageServiceUrl = service.imageServiceUrl();
        app.setOverrides(overrides);
        app.resize(450, 800);

        recorder.start();
        app.onApplicationInvoke({});
        app.show();
        const bool started = waitFor([&] {
            const auto* view = app.viewContainer() ? app.viewContainer()->view() : nullptr;
            return view && view->isVisible() && view->content() && view->content()->contentId() == 1 && app.loadingBox()
                && app.loadingBox()->isClosed() && settled();
        }, 600000);
        // The frames after it, while the page settles, count too.
        waitFor([] { return false; }, kTailMs);
        recorder.stop();
        if (!started)
            return fail("the first start did not end on the root page with every download done");
        const QDir storage(Core::Files::StorageFolder::path());
        const qsizetype stored = storage.entryList({QStringLiteral("8*.mi")}, QDir::Files).size();
        if (stored < count) {
            std::fprintf(stderr, "bench_syncgaps: %lld of %d media files stored\n", qlonglong(stored), count);
            status = 1;
        }
        report("first start", recorder, recorder.elapsedMs());

        recorder.start();
        app.refreshCache(true);
        const bool began = waitFor([] { return !settled(); }, 5000);
        const bool refreshed = began && waitFor([&] { return settled(); }, 600000);
        // The page that the refresh builds anew may come a frame later.
        waitFor([] { return false; }, kTailMs);
        recorder.stop();
        if (!refreshed)
            return fail("the refresh did not start or end");
        report("refresh", recorder, recorder.elapsedMs());
        std::printf("(%d media files of %d KB, content view of the default language %.1f MB)\n", count, sizeKb,
                    contents.size() / 1048576.0);
    }
    return status;
}

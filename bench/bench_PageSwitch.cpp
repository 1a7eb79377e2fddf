// bench_pageswitch [ROUNDS]
//
// A page switch in the real viewer: the driving school's app window (450 x
// 800, offscreen) on the demo school with one more page of 50 controls under
// the root page (17 texts, 17 pictures, 16 page tiles; the school's default
// tile layout), downloaded once from the stand-in service (standin-content,
// a process of its own). Each round goes back to the root page and then
// times the switch to the page of 50 controls, from the request to the page
// laid out and painted:
//   view built  ViewContainer::navigateToContent until the page's view exists
//               with its controls (the view builder runs inside the call)
//   layout      the frames and events until the view is on screen alone, up
//               to the window's update request for the frame
//   paint       that update (the window paints the frame into its backing
//               store) and the rest of the posted events; a switch whose
//               frame did not paint the page counts as failed
// and the GUI thread's processor time over the three (on a busy machine the
// wall time follows the processor more than the work). A grab() of the whole
// window afterwards checks the picture; it paints everything a second time,
// which the app never does on a switch, and is printed on its own line.
// Prints the median and the slowest of ROUNDS (40) rounds beside the target
// (at most 16.7 ms, one frame; aim for 8 ms), and the first switch on its own
// line.
//
// The frame clock is stepped by hand as soon as the events of a frame are
// through, so the time is the viewer's work, not the wait for the 16 ms
// beat; the frames it takes are printed beside.
#include "App/DovovorezeWendelau.h"
#include "BL/CacheManager.h"
#include "BL/Controller.h"
#include "Core/EventGuard.h"
#include "Core/Files/StorageFolder.h"
#include "Core/Time/FrameClock.h"
#include "GeneratedSchool.h"
#include "ServiceAccess/Transfer/Objects/Content.h"
#include "StandInProcess.h"
#include "Viewer/Views/View.h"
#include "Viewer/Views/ViewContainer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

using namespace Vantel;
using Core::Time::FrameClock;
using Core::Time::ManualFrameClock;
using Pagora::App::DovovorezeWendelau;

namespace {

constexpr double kRoot = 1;
constexpr double kBigPage = 900;

ManualFrameClock& frames()
{
    static ManualFrameClock clock;
    return clock;
}

// The page of 50 controls and the pages behind its tiles, as content items
// for the end of a content view.
QByteArray bigPage()
{
    QByteArray items = "<ContentItem contentId=\"900\" parentId=\"1\" isActive=\"true\" position=\"90\">"
                       "<Page label=\"Fifty controls\" text=\"Texts, pictures and pages\" icon=\"id=5101\"/></ContentItem>";
    const QByteArray text = "Before the practical test you drive at least twelve double lessons of basic practice and the "
                            "special drives: five on country roads, four on the motorway and three after dark. The "
                            "examiner sits in the back; your teacher beside you.";
    for (int i = 1; i <= 50; ++i) {
        const QByteArray id = QByteArray::number(900 + i);
        items += "<ContentItem contentId=\"" + id + "\" parentId=\"900\" isActive=\"true\" position=\""
            + QByteArray::number(i) + "\">";
        switch (i % 3) {
        case 0:
            items += "<Text header=\"Lesson " + QByteArray::number(i) + "\" text=\"" + text + "\"/>";
            break;
        case 1:
            items += "<Image id=\"" + QByteArray::number(5001 + i % 5) + "\"/>";
            break;
        default:
            items += "<Page label=\"Topic " + QByteArray::number(i) + "\" text=\"Details\" icon=\"id="
                + QByteArray::number(5101 + i % 6) + "\"/>";
            break;
        }
        items += "</ContentItem>";
        if (i % 3 == 2)
            items += "<ContentItem contentId=\"" + QByteArray::number(9000 + i) + "\" parentId=\"" + id
                + "\" isActive=\"true\" position=\"1\"><Text header=\"Topic " + QByteArray::number(i)
                + "\" text=\"" + text + "\"/></ContentItem>";
    }
    return items;
}

bool addBigPage(const QString& contentFile)
{
    QFile file(contentFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.readAll();
    file.close();
    const qsizetype end = bytes.lastIndexOf("</Contents>");
    if (end < 0)
        return false;
    bytes.insert(end, bigPage());
    return Bench::writeFile(contentFile, bytes);
}

// The processor time of the calling thread, in milliseconds.
double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

class Switcher
{
public:
    explicit Switcher(DovovorezeWendelau& app) : _App(app) {}

    // Steps frames and runs the events until `done`; while nothing waits
    // for a frame, waits for the network (5 ms at most). False on time-out.
    bool pump(const std::function<bool()>& done, int timeoutMs = 30000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!done()) {
            if (timer.elapsed() > timeoutMs)
                return false;
            frames().step();
            QCoreApplication::processEvents();
            if (!done() && frames().pendingCount() == 0) {
                QTimer::singleShot(5, QCoreApplication::instance(), [] { });
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            }
        }
        return true;
    }

    // Steps frames and runs the events until `done`, without waiting.
    bool step(const std::function<bool()>& done, int* frameCount, int maxFrames = 1000)
    {
        while (!done()) {
            if (++*frameCount > maxFrames)
                return false;
            frames().step();
            QCoreApplication::processEvents();
        }
        return true;
    }

    const Pagora::Viewer::Views::View* view() const
    {
        const auto* container = _App.viewContainer();
        return container ? container->view() : nullptr;
    }

    bool built(double contentId) const
    {
        const auto* current = view();
        return current && current->content() && current->content()->contentId() == contentId;
    }

    // The page is on screen alone: its view shown, the one before it gone.
    bool showing(double contentId) const
    {
        const auto* current = view();
        if (!built(contentId) || !current->isVisible())
            return false;
        return current->parentWidget()
            && current->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size() == 1;
    }

    bool settled() const
    {
        return !Pagora::BL::CacheManager::instance()->isLoading()
            && !Pagora::BL::Controller::instance()->hasPendingRequests();
    }

    // Notes when the window takes its update request and when the page's
    // view is painted (a filter on these two objects only).
    class PaintWatch : public QObject
    {
    public:
        QElapsedTimer* clock = nullptr;
        const QObject* view = nullptr;
        qint64 updateAt = -1;
        bool viewPainted = false;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::UpdateRequest && watched != view && updateAt < 0 && clock)
                updateAt = clock->nsecsElapsed();
            else if (event->type() == QEvent::Paint && watched == view)
                viewPainted = true;
            return false;
        }
    };

    struct Switch
    {
        double builtMs = 0;
        double layoutMs = 0;
        double paintMs = 0;
        double grabMs = 0; // the check afterwards, not part of the switch
        double cpuMs = 0; // the GUI thread's processor time over the three
        int frames = 0;
        int controls = 0;
        double total() const { return builtMs + layoutMs + paintMs; }
    };

    bool switchTo(double contentId, Switch* result)
    {
        const double cpuStart = threadCpuMs();
        QElapsedTimer clock;
        clock.start();
        _App.viewContainer()->navigateToContent(contentId);
        if (!step([&] { return built(contentId); }, &result->frames))
            return false;
        result->builtMs = clock.nsecsElapsed() / 1e6;
        clock.restart();
        PaintWatch watch;
        watch.clock = &clock;
        watch.view = view();
        QWidget* window = _App.window();
        window->installEventFilter(&watch);
        const_cast<Pagora::Viewer::Views::View*>(view())->installEventFilter(&watch);
        const bool shown = step([&] { return showing(contentId); }, &result->frames);
        if (shown) {
            // The frame's posted events: layout requests, then the window's update.
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        const qint64 end = clock.nsecsElapsed();
        result->cpuMs = threadCpuMs() - cpuStart;
        window->removeEventFilter(&watch);
        if (!shown || watch.updateAt < 0 || !watch.viewPainted)
            return false;
        result->layoutMs = watch.updateAt / 1e6;
        result->paintMs = (end - watch.updateAt) / 1e6;
        QElapsedTimer grabClock;
        grabClock.start();
        const QPixmap picture = _App.grab();
        result->grabMs = grabClock.nsecsElapsed() / 1e6;
        result->controls = int(view()->findChildren<QWidget*>().size());
        return !picture.isNull();
    }

    // The switch that is timed, in a function of its own so that a profiler
    // can collect it alone (valgrind --toggle-collect='*switchToBigPage*').
    __attribute__((noinline)) bool switchToBigPage(Switch* result) { return switchTo(kBigPage, result); }

private:
    DovovorezeWendelau& _App;
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double slowest(const std::vector<double>& values)
{
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

int fail(const QString& message)
{
    std::fprintf(stderr, "bench_pageswitch: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 40;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "*.debug=false;*.info=false");
    // The clock first: the application listens to the clock in force.
    FrameClock::install(&frames());
    Core::GuardedApplication application(argc, argv);

    QTemporaryDir work;
    const QString content = work.filePath(QStringLiteral("content"));
    if (!work.isValid() || !Vantel::Bench::copyDemoSchool(QStringLiteral(VANTEL_DEMO_CONTENT_DIR), content)
        || !addBigPage(content + QStringLiteral("/content-de.xml"))
        || !addBigPage(content + QStringLiteral("/content-en.xml")))
        return fail(QStringLiteral("cannot write the content folder"));
    Core::Files::StorageFolder::setPath(work.filePath(QStringLiteral("storage")));
    Vantel::Bench::StandInProcess service(QStringLiteral(VANTEL_STANDIN_PROGRAM), content,
                                          work.filePath(QStringLiteral("standin.out")));
    QString error;
    if (!service.start(&error))
        return fail(error);

    int status = 0;
    {
        DovovorezeWendelau app;
        DovovorezeWendelau::Overrides overrides;
        overrides.serviceWsdl = service.wsdlUrl();
        overrides.imageServiceUrl = service.imageServiceUrl();
        app.setOverrides(overrides);
        app.resize(450, 800);
        app.onApplicationInvoke({});
        app.show();
        Switcher bench(app);
        if (!bench.pump([&] { return bench.showing(kRoot) && bench.settled() && app.loadingBox() && app.loadingBox()->isClosed(); }))
            return fail(QStringLiteral("the first start did not end on the root page"));

        std::vector<double> total, built, layout, paint, grab, cpu;
        Switcher::Switch first;
        int frameCount = 0;
        int controls = 0;
        for (int round = 0; round <= rounds; ++round) {
            Switcher::Switch back;
            if (!bench.switchTo(kRoot, &back)) {
                status = fail(QStringLiteral("the root page is not shown"));
                break;
            }
            // What the switch back left for the next frames is through.
            int settleFrames = 0;
            bench.step([&] { return settleFrames >= 5; }, &settleFrames);
            Switcher::Switch result;
            if (!bench.switchToBigPage(&result)) {
                status = fail(QStringLiteral("the page of 50 controls is not shown"));
                break;
            }
            if (round == 0) {
                first = result;
                continue;
            }
            total.push_back(result.total());
            built.push_back(result.builtMs);
            layout.push_back(result.layoutMs);
            paint.push_back(result.paintMs);
            grab.push_back(result.grabMs);
            cpu.push_back(result.cpuMs);
            frameCount = std::max(frameCount, result.frames);
            controls = result.controls;
        }
        if (status == 0) {
            std::printf("first switch to the page of 50 controls: %.2f ms (view built %.2f, layout %.2f, paint %.2f)\n",
                        first.total(), first.builtMs, first.layoutMs, first.paintMs);
            std::printf("page switch to a page of 50 controls (%d widgets in its view), median of %d rounds: %.2f ms "
                        "(view built %.2f ms, layout %.2f ms, paint %.2f ms; %d frames at most); slowest %.2f ms; "
                        "target <= 16.7 ms, aim 8 ms\n",
                        controls, rounds, median(total), median(built), median(layout), median(paint), frameCount,
                        slowest(total));
            std::printf("a grab() of the whole window after the switch (a second paint, not counted above), median: "
                        "%.2f ms\n",
                        median(grab));
            // On a busy machine the wall time follows the processor more than the work.
            std::printf("GUI-thread processor time of the switch, median: %.2f ms\n", median(cpu));
        }
    }
    FrameClock::install(nullptr);
    return status;
}

// A long run of the app: the real app window against the stand-in service on
// the test's clocks, a thousand rounds of one page switch (the demo school's
// page of pictures and a page of texts by turns) and one silent refresh by
// the refresh timer each. Checks that nothing piles up: the memory the app
// holds after the first hundred rounds grows by less than 5 MB to the end,
// and no timer, network reply or view outlives its page (the live objects of
// each class, counted after every round, stay at what they were after the
// first hundred rounds on the same page).
//
// The run takes about 40 s in a plain build and 80 to 120 s under the
// sanitizers; CTest gives it the label "soak" (ctest -LE soak leaves it out).

#include "App/DovovorezeWendelau.h"
#include "BL/CacheManager.h"
#include "BL/Controller.h"
#include "BuildSettings.h"
#include "Core/Files/StorageFolder.h"
#include "ServiceAccess/Service/DataService.h"
#include "StandIn/ContentFolder.h"
#include "StandIn/ContentStandIn.h"
#include "Support/Clocks.h"
#include "Support/EditionWindow.h"
#include "Support/LiveObjects.h"
#include "Viewer/Base/RepeatingTimer.h"
#include "Viewer/Views/View.h"
#include "Viewer/Views/ViewContainer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer allocator's count of the bytes the program holds (GCC ships
// no header for it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

using namespace Vantel::Pagora;
using Vantel::Core::Files::StorageFolder;
using Vantel::Pagora::App::DovovorezeWendelau;
using Vantel::Tools::StandIn::ContentStandIn;

namespace {

// The demo school's page of pictures (traffic signs: three pictures with
// their texts) and a page of texts only (exam dates), both on the root page.
constexpr double kPicturesPage = 40;
constexpr double kTextPage = 80;

constexpr int kRounds = 1000;
constexpr int kWarmUp = 100;
constexpr qint64 kMaxGrowth = 5 * 1024 * 1024;

bool edit(const QString& path, const QString& from, const QString& to)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QString text = QString::fromUtf8(file.readAll());
    file.close();
    if (!text.contains(from))
        return false;
    text.replace(from, to);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text.toUtf8()) > 0;
}

// Resident memory of the process in bytes (/proc/self/statm, second field).
qint64 residentBytes()
{
    QFile file(QStringLiteral("/proc/self/statm"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = file.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() * sysconf(_SC_PAGESIZE) : -1;
}

// The bytes the program holds on the heap, as the sanitizer's allocator
// counts them; -1 in a build without AddressSanitizer.
qint64 heapBytes()
{
#if defined(__SANITIZE_ADDRESS__)
    return qint64(__sanitizer_get_current_allocated_bytes());
#else
    return -1;
#endif
}

// The memory whose growth is checked: in a plain build the resident memory.
// Under AddressSanitizer the resident memory is mostly the sanitizer's own
// and grows for reasons of its own over a long run: measured over the 900
// rounds, 130 MB with the sanitizer's defaults and still 30 MB with its
// quarantine off, while the app's heap stayed the same to the kilobyte (and
// the resident memory of a plain build grew by 0.5 MB at most). The
// sanitizer keeps every allocation stack it has not seen before for good,
// and its fast unwinder reads the frames of the system's libraries, built
// without frame pointers, so it keeps finding "new" stacks; its quarantine
// holds freed blocks (256 MB by default); its allocator keeps a pool for
// each block size, each at its own high-water mark. So under the sanitizer
// the heap the program holds is checked instead: what the app keeps of each
// round, to the byte, none of the sanitizer's bookkeeping.
qint64 checkedBytes()
{
    const qint64 heap = heapBytes();
    return heap >= 0 ? heap : residentBytes();
}

QString kib(qint64 bytes)
{
    return QStringLiteral("%1 KiB").arg(bytes / 1024);
}

QString change(qint64 bytes)
{
    return (bytes >= 0 ? QStringLiteral("+") : QString()) + kib(bytes);
}

// The live objects of the classes that must not outlive a page.
struct Census
{
    int timers = 0;            // QTimer
    int appTimers = 0;         // the app's timers on the frame clock
    int replies = 0;           // QNetworkReply
    int views = 0;             // Viewer::Views::View, screensaver views included
    int pendingFrameCalls = 0; // calls waiting for a frame
    // Every QObject of the main thread but the worker threads of Qt's thread
    // pools (Qt's own, made and ended as the pool sees fit: a worker goes
    // after 30 s without work).
    int objects = 0;
    QHash<QByteArray, int> byClass;

    // No class has more live objects than in `other`.
    bool within(const Census& other) const
    {
        return timers <= other.timers && appTimers <= other.appTimers && replies <= other.replies
            && views <= other.views && pendingFrameCalls <= other.pendingFrameCalls && objects <= other.objects;
    }
    QString toString() const
    {
        return QStringLiteral("timers %1, app timers %2, replies %3, views %4, frame calls %5, objects %6")
            .arg(timers).arg(appTimers).arg(replies).arg(views).arg(pendingFrameCalls).arg(objects);
    }
    // The classes with more live objects than in `other`, and how many more.
    QString moreThan(const Census& other) const
    {
        QStringList more;
        for (auto it = byClass.begin(); it != byClass.end(); ++it) {
            if (it.value() > other.byClass.value(it.key()) && it.key() != "QThreadPoolThread")
                more << QString::fromLatin1(it.key()) + QStringLiteral(" +%1").arg(it.value() - other.byClass.value(it.key()));
        }
        more.sort();
        return more.join(QStringLiteral(", "));
    }
};

} // namespace

class SoakTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void refreshesAndPageSwitches();

private:
    void start();
    void stop();
    bool pump(const std::function<bool()>& done, int timeoutMs = 20000);
    bool settled() const;
    // The page is on screen alone: its view made and shown, the one before
    // it gone from the container.
    bool showing(double contentId) const;
    void switchTo(double contentId);
    void silentRefresh(double contentId);
    Census census() const;

    std::unique_ptr<Vantel::Tests::LiveObjects> _Live;
    std::unique_ptr<Vantel::Tests::ManualClocks> _Clocks;
    std::unique_ptr<QTemporaryDir> _Storage;
    std::unique_ptr<QTemporaryDir> _Content;
    std::unique_ptr<ContentStandIn> _Service;
    std::unique_ptr<DovovorezeWendelau> _App;
    int _Touches = 0;
};

void SoakTest::initTestCase()
{
    // The app's traces of every page and download stay out of the output.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    _Live = std::make_unique<Vantel::Tests::LiveObjects>();
}

void SoakTest::init()
{
    _Clocks = std::make_unique<Vantel::Tests::ManualClocks>();
    _Storage = std::make_unique<QTemporaryDir>();
    StorageFolder::setPath(_Storage->path());
    _Content = std::make_unique<QTemporaryDir>();
    QVERIFY(Vantel::Tools::StandIn::ContentFolder::copy(QStringLiteral(VANTEL_DEMO_CONTENT_DIR), _Content->path(),
                                                        QString::fromUtf8(Vantel::BuildSettings::kEditionRolePassword)));
    // The shortest refresh interval a school can set, a minute: with the
    // learner's touch of each round the screensaver (after two minutes) and
    // the return home (five) stay away.
    QVERIFY(edit(_Content->filePath(QStringLiteral("settings.xml")),
                 QStringLiteral("<Setting key=\"cacheRefreshIntervalInMinutes\" value=\"60\"/>"),
                 QStringLiteral("<Setting key=\"cacheRefreshIntervalInMinutes\" value=\"1\"/>")));
    _Service = std::make_unique<ContentStandIn>(_Content->path());
    QVERIFY(_Service->listen());
}

void SoakTest::cleanup()
{
    stop();
    _Service.reset();
    _Content.reset();
    _Storage.reset();
    _Clocks.reset();
}

void SoakTest::start()
{
    _App = Vantel::Tests::openEdition(_Service.get(), QSize(450, 800));
    QVERIFY(_App);
}

void SoakTest::stop()
{
    if (_App)
        pump([this] { return settled(); }, 5000);
    _App.reset();
    Vantel::Tests::dropServiceInstances();
}

bool SoakTest::pump(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        _Clocks->frames.step();
        QCoreApplication::processEvents();
        // Nothing waits for a frame: the next step is an answer from the
        // network; wait for it (or whatever comes first), 5 ms at most.
        if (!done() && _Clocks->frames.pendingCount() == 0) {
            QTimer::singleShot(5, QCoreApplication::instance(), [] { });
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
    }
    return true;
}

bool SoakTest::settled() const
{
    return Vantel::Tests::downloadSettled();
}

bool SoakTest::showing(double contentId) const
{
    const Viewer::Views::ViewContainer* container = _App->viewContainer();
    const Viewer::Views::View* view = container ? container->view() : nullptr;
    if (!view || !view->isVisible() || !view->content() || view->content()->contentId() != contentId)
        return false;
    return view->parentWidget() && view->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size() == 1;
}

void SoakTest::switchTo(double contentId)
{
    // As a tile does: the container is asked for the page.
    _App->viewContainer()->navigateToContent(contentId);
    QVERIFY2(pump([&] { return showing(contentId); }), qPrintable(QStringLiteral("page %1 is not shown").arg(contentId)));
    // The learner touches the page (a move of the pointer counts).
    QTest::mouseMove(_App->windowHandle(), QPoint(100 + (++_Touches % 2) * 50, 400));
}

void SoakTest::silentRefresh(double contentId)
{
    Viewer::Base::RepeatingTimer* timer = _App->cacheRefreshTimer();
    QVERIFY(timer && timer->isRunning());
    const int calls = _Service->callCount();
    // The refresh interval passes; the timer ticks on the next frame.
    _Clocks->now.setNow(timer->dueTime());
    QVERIFY2(pump([&] { return _Service->callCount() > calls; }, 5000), "the refresh timer did not refresh");
    QVERIFY2(pump([&] { return settled() && showing(contentId); }), "the refresh did not end on the page");
    // Silent: no loading box came up.
    QVERIFY(!_App->loadingBox() || _App->loadingBox()->isClosed());
}

Census SoakTest::census() const
{
    // What the round let go goes now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QHash<QByteArray, int> counts = _Live->countByClass();
    Census census;
    census.timers = counts.value("QTimer");
    census.appTimers = counts.value("Vantel::Core::Components::OneShotTimer")
        + counts.value("Vantel::Pagora::Viewer::Base::RepeatingTimer");
    census.replies = counts.value("QNetworkReply");
    census.views = counts.value("Vantel::Pagora::Viewer::Views::View");
    census.pendingFrameCalls = _Clocks->frames.pendingCount();
    census.objects = counts.value("QObject") - counts.value("QThreadPoolThread");
    census.byClass = counts;
    return census;
}

void SoakTest::refreshesAndPageSwitches()
{
    start();
    QVERIFY(pump([&] { return showing(1) && settled(); }));

    QElapsedTimer clock;
    clock.start();
    qint64 checkedAfterWarmUp = 0;
    qint64 residentAfterWarmUp = 0;
    qint64 heapAfterWarmUp = 0;
    // The counts after the warm-up, for each of the two pages.
    QHash<double, Census> baseline;
    for (int round = 1; round <= kRounds; ++round) {
        const double page = round % 2 ? kPicturesPage : kTextPage;
        const QString where = QStringLiteral("round %1, page %2").arg(round).arg(page);
        switchTo(page);
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(where));
        silentRefresh(page);
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(where));

        const Census now = census();
        // One page, one view: the one before went with its page, the
        // one the refresh replaced too.
        QVERIFY2(now.views == 1, qPrintable(where + QStringLiteral(": ") + now.toString()));
        // Every answer was read and let go.
        QVERIFY2(now.replies == 0, qPrintable(where + QStringLiteral(": ") + now.toString()));
        if (round > kWarmUp - 2 && round <= kWarmUp) {
            baseline.insert(page, now);
        } else if (round > kWarmUp) {
            QVERIFY2(now.within(baseline.value(page)),
                     qPrintable(where + QStringLiteral(": ") + now.toString() + QStringLiteral("; after %1 rounds: ").arg(kWarmUp)
                                + baseline.value(page).toString() + QStringLiteral("; more: ")
                                + now.moreThan(baseline.value(page))));
        }
        if (round == kWarmUp) {
            checkedAfterWarmUp = checkedBytes();
            residentAfterWarmUp = residentBytes();
            heapAfterWarmUp = heapBytes();
            qInfo().noquote() << QStringLiteral("after %1 rounds (%2 s): resident %3, heap %4; %5")
                                     .arg(round).arg(clock.elapsed() / 1000.0, 0, 'f', 1)
                                     .arg(kib(residentAfterWarmUp), heapAfterWarmUp < 0 ? QStringLiteral("not counted") : kib(heapAfterWarmUp),
                                          now.toString());
        }
    }
    const qint64 checkedAtEnd = checkedBytes();
    const qint64 residentAtEnd = residentBytes();
    const qint64 heapAtEnd = heapBytes();
    qInfo().noquote() << QStringLiteral("after %1 rounds (%2 s): resident %3 (%4), heap %5; %6")
                             .arg(kRounds).arg(clock.elapsed() / 1000.0, 0, 'f', 1)
                             .arg(kib(residentAtEnd), change(residentAtEnd - residentAfterWarmUp),
                                  heapAtEnd < 0 ? QStringLiteral("not counted")
                                                : kib(heapAtEnd) + QStringLiteral(" (%1)").arg(change(heapAtEnd - heapAfterWarmUp)),
                                  census().toString());
    QVERIFY(checkedAfterWarmUp > 0);
    QVERIFY2(checkedAtEnd - checkedAfterWarmUp < kMaxGrowth,
             qPrintable(QStringLiteral("the memory grew by %1 from round %2 to %3")
                            .arg(kib(checkedAtEnd - checkedAfterWarmUp)).arg(kWarmUp).arg(kRounds)));
}

QTEST_MAIN(SoakTest)
#include "tst_Soak.moc"

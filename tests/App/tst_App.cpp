// The app layer and the driving school's app: invocation by links of the
// app's URL scheme (one app per storage folder, also as two starts of the
// built app), the scale rule, push set-up and messages, activation, the way
// out of a version too old, the build parameters, and the whole app against
// the stand-in service: first start with the download, next start from the
// cache with the service stopped, the window's title.

#include "App/DovovorezeWendelau.h"
#include "Assets/AppSymbol.h"
#include "App/Platform/AppInvocation.h"
#include "Support/FakePush.h"
#include "BL/AppStringTableManager.h"
#include "BL/CacheManager.h"
#include "BL/Controller.h"
#include "BL/SettingManager.h"
#include "BuildSettings.h"
#include "Core/Files/StorageFolder.h"
#include "Core/Time/Clock.h"
#include "Core/Time/FrameClock.h"
#include "ServiceAccess/Service/DataService.h"
#include "StandIn/ContentFolder.h"
#include "StandIn/ContentStandIn.h"
#include "Support/EditionWindow.h"
#include "Support/Files.h"
#include "Support/UrlOpeners.h"
#include "Viewer/Data/SharedData.h"
#include "Core/Utils/Values.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

using namespace Vantel::Pagora;
using Vantel::Core::Files::StorageFolder;
using Vantel::Core::Time::FrameClock;
using Vantel::Core::Time::ManualFrameClock;
using Vantel::Pagora::App::DovovorezeWendelau;
using Vantel::Pagora::App::ViewerAppBase;
using Vantel::Pagora::App::Platform::FakePushService;
using Vantel::Pagora::App::Platform::PushNotification;
using Vantel::Tests::FakeUrlOpener;
using Vantel::Tools::StandIn::ContentStandIn;
using Vantel::NaN;

namespace {


// The app layer with its protected parts open and the push display recorded.
class TestApp : public ViewerAppBase
{
public:
    // One line per display call, in call order, so a test compares order, kind and text in one go.
    QStringList shown;
    // Counts the app's wish to end; the test process itself goes on.
    int exits = 0;
    // The platform code the app believes it runs on; empty: the real one.
    QString platform;

    // Set in the constructor so that even the earliest exit of the app is counted rather than
    // carried out.
    TestApp() { setExitFunction([this] { ++exits; }); }
    // NaN stands for no page given; otherwise the id an invocation left behind for the start.
    double initialContentId() const { return buildParameters()._InitialContentId; }
    void setAndroidStorePage(const QString& address) { _AndroidMarketAppUrl = address; }
    // With a platform set, the answer is code, blank, version: "AND" gives "AND 6.4.2". This lets
    // a desktop run take the branch of another platform.
    QString platformVersion() const override
    {
        return platform.isEmpty() ? ViewerAppBase::platformVersion() : platform + QStringLiteral(" 6.4.2");
    }
    using ViewerAppBase::initializePushNotification;
    using ViewerAppBase::navigateToAppStore;
    using ViewerAppBase::onOldVersionOkClick;

    void showForegroundPushNotification(const std::optional<QString>& title, const std::optional<QString>& text,
                                        const std::optional<QVariantMap>& data) override
    {
        // A missing title shows as "-", an empty one as nothing, so the two stay apart. Missing
        // data gives "none", data without a contentId an empty last field. The three-argument
        // arg() fills the places in one pass, so a "%1" inside a message text is not filled again.
        shown << QStringLiteral("foreground %1|%2|%3").arg(title.value_or(QStringLiteral("-")), text.value_or(QStringLiteral("-")),
                                                          data ? data->value(QStringLiteral("contentId")).toString() : QStringLiteral("none"));
    }
    // Same line format as the foreground one; just the first word tells which of the two ways the
    // app chose.
    void showBackgroundPushNotification(const std::optional<QString>& title, const std::optional<QString>& text,
                                        const std::optional<QVariantMap>& data) override
    {
        shown << QStringLiteral("background %1|%2|%3").arg(title.value_or(QStringLiteral("-")), text.value_or(QStringLiteral("-")),
                                                          data ? data->value(QStringLiteral("contentId")).toString() : QStringLiteral("none"));
    }

protected:
    // The container alone: no sign-in.
    void onViewContainerCreationComplete() override {}
};

// The build's app with its parameters open.
class TestWendelau : public DovovorezeWendelau
{
public:
    using DovovorezeWendelau::headerHeight;
    using DovovorezeWendelau::headerImage;
    using DovovorezeWendelau::headerImageBGColor;
    double appId() const { return buildParameters()._AppId; }
    std::optional<QString> rolePassword() const { return buildParameters()._RolePassword; }
};

} // namespace

// Test functions with a partner named `_data` run once per row of that table. The frame clock
// lasts for the whole run, while the storage folder and the service instances are renewed for
// every function and row, so no test may count on a cache left by another.
class AppTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Runs before every test function and before every single row of a table, as does cleanup()
    // after it.
    void init();
    void cleanup();

    void contentIdOfArguments_data();
    void contentIdOfArguments();
    void invocationBeforeAndWhileRunning();
    void invocationForwardedToTheRunningApp();
    void invocationPerStorageFolder_data();
    void invocationPerStorageFolder();
    void secondStartOfTheBuiltApp();
    void normalRunShowsNoTraces();
    void storageFolderIsOwnerOnly_data();
    void storageFolderIsOwnerOnly();
    void scaleRule_data();
    void scaleRule();
    void pushSetUp_data();
    void pushSetUp();
    void pushTokens_data();
    void pushTokens();
    void pushMessages();
    void deactivationBeforeTheContainer();
    void oldVersionEndsTheApp();
    void oldVersionOpensTheStorePageFirst_data();
    void oldVersionOpensTheStorePageFirst();
    void buildParameters();
    void invocationBeforeTheBuildParameters();
    void firstStartThenCacheWithServiceStopped();
    void linksBackHomeAndRefresh();
    void windowTitleFollowsTheRootPage();

private:
    // Drives frames and events until `done` holds; false when the time is up. The apps living in
    // this process get their frames from the manual clock, so a plain wait would leave
    // frame-driven work standing.
    bool pump(const std::function<bool()>& done, int timeoutMs = 15000);
    void resetSingletons();

    // Installed by address in initTestCase(), hence a member: it has to outlive the apps built
    // inside the test functions.
    ManualFrameClock _Frames;
    // A pointer, so that cleanup() decides when the folder is deleted.
    std::unique_ptr<QTemporaryDir> _Storage;
};

void AppTest::initTestCase()
{
    // Has to happen before the first app is built, so that its frames come from pump() and not
    // from real time.
    FrameClock::install(&_Frames);
}

void AppTest::init()
{
    // The folder must exist before its path is handed on. A new one per row means an empty cache,
    // which is why the test of the second start makes both starts within one function.
    _Storage = std::make_unique<QTemporaryDir>();
    StorageFolder::setPath(_Storage->path());
}

void AppTest::cleanup()
{
    // The instances go while their folder still exists; the other way round they would be torn
    // down over a deleted path.
    resetSingletons();
    _Storage.reset();
}

void AppTest::resetSingletons()
{
    // Also used in the middle of a test, between two apps, to stand for the end of one process and
    // the start of the next.
    Vantel::Tests::dropServiceInstances();
}

bool AppTest::pump(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    // The condition is asked before the clock and before the first frame: if it holds already,
    // pump() returns true without moving anything.
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        // Both halves are needed: step() moves the frame-driven work, qWait() runs the event loop
        // for sockets, timers and queued signals. The limit is real time, not a number of frames.
        _Frames.step();
        QTest::qWait(5);
    }
    return true;
}

void AppTest::contentIdOfArguments_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<double>("id");
    // The last segment alone is the id; what stands before it, even nothing as in the next row,
    // does not matter.
    QTest::newRow("path and 42") << "pagora://app/page/42" << 42.0;
    QTest::newRow("scheme then 42") << "pagora://42" << 42.0;
    QTest::newRow("blanks around") << "pagora://x/ 17 " << 17.0;
    // An empty segment has to give NaN and not 0, or a link without a page would ask for page 0.
    QTest::newRow("empty last segment") << "pagora://x/" << NaN;
    QTest::newRow("no number") << "pagora://x/abc" << NaN;
    // The last segment is a fine number here; the scheme alone rules it out.
    QTest::newRow("other scheme") << "https://example.org/42" << NaN;
}

void AppTest::contentIdOfArguments()
{
    QFETCH(QString, argument);
    QFETCH(double, id);
    const double actual = ViewerAppBase::contentIdOf(argument);
    // NaN is not equal to itself under ==, so the rows that expect it are checked with isnan().
    if (std::isnan(id))
        QVERIFY(std::isnan(actual));
    else
        QCOMPARE(actual, id);
}

void AppTest::invocationBeforeAndWhileRunning()
{
    TestApp app;
    // Before the container: only the initial content.
    app.onApplicationInvoke({QStringLiteral("pagora://start/42")});
    // No container exists yet to navigate, so the id waits in the build parameters until the
    // viewer is built.
    QCOMPARE(app.initialContentId(), 42.0);
    app.initializeViewer();
    QVERIFY(app.viewContainer());
    // The spy needs the container as its sender, so it can be set up only after
    // initializeViewer().
    QSignalSpy selected(app.viewContainer(), &Viewer::Views::ViewContainer::contentSelected);
    // While running: each link of the scheme navigates; the last one stays.
    app.onApplicationInvoke({QStringLiteral("pagora://a/7"), QStringLiteral("https://example.org/9"),
                             QStringLiteral("pagora://b/")});
    // Three arguments, two selections: the one of another scheme is skipped without stopping the
    // one after it.
    QCOMPARE(selected.count(), 2);
    QCOMPARE(selected.at(0).at(0).value<BL::Event::ContentSelectedEvent>().contentId(), 7.0);
    // A link that ends in a slash still counts as a link: it selects with NaN as the id.
    QVERIFY(std::isnan(selected.at(1).at(0).value<BL::Event::ContentSelectedEvent>().contentId()));
    // The links also overwrite the initial id: 42 from the start, then 7, then NaN from the last
    // one.
    QVERIFY(std::isnan(app.initialContentId()));
    // Another scheme alone changes nothing.
    app.onApplicationInvoke({QStringLiteral("https://example.org/5")});
    QCOMPARE(selected.count(), 2);
}

void AppTest::invocationForwardedToTheRunningApp()
{
    // The process id in the name keeps test runs at the same time from reaching each other's
    // socket.
    const QString name = QStringLiteral("tst-app-%1").arg(QCoreApplication::applicationPid());
    App::Platform::AppInvocation running(name, _Storage->path());
    App::Platform::AppInvocation second(name, _Storage->path());
    // Asked before anybody listens: the answer must be false within the 200 ms, since a start
    // relies on it to become the running app itself.
    QVERIFY(!second.forwardToRunning({QStringLiteral("pagora://1")}, 200));
    QVERIFY(running.listen());
    QSignalSpy invoked(&running, &App::Platform::AppInvocation::invoked);
    QVERIFY(second.forwardToRunning({QStringLiteral("pagora://x/42"), QStringLiteral("two")}));
    // wait() notices only signals that come after it is called. The test therefore also relies on
    // `invoked` being raised from the event loop and not inside forwardToRunning(), though both
    // ends live in this process.
    QVERIFY(invoked.wait(3000));
    // The list arrives whole, with "two" that is no link; picking out the links is left to
    // onApplicationInvoke().
    QCOMPARE(invoked.at(0).at(0).toStringList(), (QStringList{QStringLiteral("pagora://x/42"), QStringLiteral("two")}));
}

void AppTest::invocationPerStorageFolder_data()
{
    // {a} is the running app's folder, {b} another one beside it.
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("reaches");
    QTest::newRow("the same folder") << "{a}" << true;
    // `inner` is not created in this test, so the dot segments must be resolved even where a part
    // of the path does not exist.
    QTest::newRow("spelled with dot segments") << "{a}/./inner/.." << true;
    // A symbolic link is another spelling of the same folder and must lead to the same app.
    QTest::newRow("through a link") << "{b}/link-to-a" << true;
    QTest::newRow("another folder") << "{b}" << false;
    QTest::newRow("a folder inside") << "{a}/inner" << false;
    // With 300 characters the name is longer than the path of a Unix socket may be, so the folder
    // cannot simply become part of the socket's name.
    QTest::newRow("a deep folder") << "{a}/" + QString(300, QLatin1Char('x')) << false;
}

void AppTest::invocationPerStorageFolder()
{
    QFETCH(QString, folder);
    QFETCH(bool, reaches);
    QTemporaryDir a;
    QTemporaryDir b;
    // Made for every row, though only one uses it; QFile::link() fails on an existing name, and
    // `b` is new each time.
    QVERIFY(QFile::link(a.path(), b.filePath(QStringLiteral("link-to-a"))));
    folder.replace(QLatin1String("{a}"), a.path()).replace(QLatin1String("{b}"), b.path());
    const QString name = QStringLiteral("tst-app-%1").arg(QCoreApplication::applicationPid());
    App::Platform::AppInvocation running(name, a.path());
    QVERIFY(running.listen());
    QSignalSpy invoked(&running, &App::Platform::AppInvocation::invoked);

    App::Platform::AppInvocation second(name, folder);
    // The socket's path must stay short whatever the folder.
    QVERIFY2(second.serverName().size() <= name.size() + 24, qPrintable(second.serverName()));
    // Same name exactly where the same folder is meant. Equal names for different folders would
    // send links to the wrong app, different names for one folder would let two apps work on one
    // cache.
    QCOMPARE(second.serverName() == running.serverName(), reaches);
    QCOMPARE(second.forwardToRunning({QStringLiteral("pagora://x/42")}, 300), reaches);
    if (reaches) {
        // Not just the socket name but also the folder's spelling must agree, whatever way the
        // second start wrote it.
        QCOMPARE(second.storageFolder(), running.storageFolder());
        QVERIFY(invoked.wait(3000));
    } else {
        // Nobody runs on that folder: the second start is the app there.
        QVERIFY(second.listen());
        // That nothing arrives can only be shown by waiting: the 200 ms must run out without the
        // signal.
        QVERIFY(!invoked.wait(200));
    }
}

namespace {

// Waits until the built app runs on the folder: it takes (empty) invocations.
bool appRunsOn(const QProcess& process, const QString& folder, int timeoutMs = 30000)
{
    // The name must be the one the built app uses: server names come from name and folder
    // together, and with another name the probe would knock at a socket nobody opens.
    App::Platform::AppInvocation probe(QStringLiteral("pagora-wendelau"), folder);
    // The empty list carries no link, so asking leaves the app's page alone. The state is asked
    // first: once the process has ended, no more probes are sent and the wait runs out as false.
    return QTest::qWaitFor([&] { return process.state() == QProcess::Running && probe.forwardToRunning({}, 200); },
                           timeoutMs);
}

// A start of the built app, headless. `quiet`: its output is not kept.
void prepareApp(QProcess& process, const QStringList& arguments, bool quiet)
{
    // Built on the test's own environment, so library paths survive, and so do logging rules;
    // normalRunShowsNoTraces() has to take those out again.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.setProgram(QStringLiteral(VANTEL_APP_BINARY));
    process.setArguments(arguments);
    // Redirection takes effect only if set before start(). Without it the output stays in the
    // QProcess for the test to read.
    if (quiet) {
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
    }
}

// The permission bits of a file or folder as chmod writes them (0755).
const std::pair<QFileDevice::Permission, int> MODE_BITS[] = {{QFileDevice::ReadOwner, 0400},
    {QFileDevice::WriteOwner, 0200}, {QFileDevice::ExeOwner, 0100}, {QFileDevice::ReadGroup, 040},
    {QFileDevice::WriteGroup, 020}, {QFileDevice::ExeGroup, 010}, {QFileDevice::ReadOther, 04},
    {QFileDevice::WriteOther, 02}, {QFileDevice::ExeOther, 01}};

// Adds up the bits found: read, write and execute for the owner give 0400 + 0200 + 0100 = 0700.
// The flags for the current user are left out, as they repeat what owner, group or others already
// say.
int modeOf(const QString& path)
{
    const QFileDevice::Permissions permissions = QFileInfo(path).permissions();
    int mode = 0;
    for (const auto& [flag, bit] : MODE_BITS)
        if (permissions & flag)
            mode |= bit;
    return mode;
}

// The way back from modeOf(). Bits missing in `mode` are taken away, not kept; false if the system
// refuses.
bool setModeOf(const QString& path, int mode)
{
    QFileDevice::Permissions permissions;
    for (const auto& [flag, bit] : MODE_BITS)
        if (mode & bit)
            permissions |= flag;
    return QFile::setPermissions(path, permissions);
}

// Ends a start of the built app and the socket it leaves.
void stopApp(QProcess& process, const QString& folder)
{
    // A process already ended is left alone, so a test may stop the app by hand and still have its
    // scope guard call this again.
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        // kill() only sends the signal. The wait makes sure that the app is gone before its socket
        // is removed.
        process.waitForFinished(5000);
    }
    // A killed app cannot tidy up after itself. The server name is worked out from the folder
    // again, so `folder` may be any spelling of the one the app was started with.
    QLocalServer::removeServer(App::Platform::AppInvocation(QStringLiteral("pagora-wendelau"), folder).serverName());
}

} // namespace

void AppTest::secondStartOfTheBuiltApp()
{
    QTemporaryDir a;
    QTemporaryDir b;
    // No service answers there: the app stays up with its retry question.
    const QStringList service{QStringLiteral("--service-wsdl"), QStringLiteral("http://127.0.0.1:9/none?WSDL")};
    QProcess first;
    prepareApp(first, QStringList{QStringLiteral("--data-dir"), a.path()} + service, true);
    first.start();
    // QVERIFY leaves the function on failure, so the stop hangs on a guard. It stands after the
    // QProcess and thus runs before that is destroyed.
    const auto stopFirst = qScopeGuard([&] { stopApp(first, a.path()); });
    // The first app must take invocations before the second start; otherwise the second would find
    // nobody and become the running app itself.
    QVERIFY(appRunsOn(first, a.path()));

    // The same folder: the link goes to the running app; the start says so and ends.
    QProcess second;
    // The added "/." makes this a different text for the same folder, so the hand-over must not
    // rest on comparing the arguments. The output is kept for the comparison below.
    prepareApp(second,
               QStringList{QStringLiteral("--data-dir"), a.path() + QStringLiteral("/."), QStringLiteral("pagora://page/10")}
                   + service,
               false);
    second.start();
    // This start has to end by itself; there is no guard that stops it.
    QVERIFY(second.waitForFinished(30000));
    // Asked before the exit code, which has a meaning only after a normal end.
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QVERIFY2(second.exitCode() == 0, second.readAllStandardError().constData());
    // The message names the folder as AppInvocation spells it, which may differ from the temporary
    // path, for instance where that leads through a link.
    const QString folder = App::Platform::AppInvocation(QStringLiteral("pagora-wendelau"), a.path()).storageFolder();
    // The whole standard output is compared, so one extra line fails the test too. It also holds
    // that an option the running app cannot take over is named to the user.
    QCOMPARE(QString::fromUtf8(second.readAllStandardOutput()),
             QStringLiteral("pagora-wendelau: handed pagora://page/10 to the app already running on %1; the running app "
                            "does not apply --service-wsdl\n")
                 .arg(folder));

    // Another folder: an app of its own, beside the first.
    QProcess third;
    prepareApp(third, QStringList{QStringLiteral("--data-dir"), b.path()} + service, true);
    third.start();
    const auto stopThird = qScopeGuard([&] { stopApp(third, b.path()); });
    QVERIFY(appRunsOn(third, b.path()));
    // The third start must not have replaced or ended the first.
    QCOMPARE(first.state(), QProcess::Running);
}

void AppTest::storageFolderIsOwnerOnly_data()
{
    // The folder below the test's own, and its mode before the start (0: none yet).
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("before");
    QTest::newRow("new folder") << "data" << 0;
    QTest::newRow("new folder in a new parent") << "parent/data" << 0;
    QTest::newRow("existing, open to all") << "data" << 0755;
    QTest::newRow("existing, open to the group") << "data" << 0770;
    QTest::newRow("existing, owner-only") << "data" << 0700;
}

void AppTest::storageFolderIsOwnerOnly()
{
    QFETCH(QString, folder);
    QFETCH(int, before);
    QTemporaryDir root;
    const QString path = root.filePath(folder);
    // An existing folder gets a file first, to show that the app changes the folder's mode and not
    // its contents.
    if (before != 0) {
        QVERIFY(QDir().mkpath(path));
        QVERIFY(Vantel::Tests::writeFile(path + QStringLiteral("/kept"), "earlier"));
        // mkpath() creates with a mode that depends on the process's umask, so the row's mode is
        // set outright.
        QVERIFY(setModeOf(path, before));
        // Makes sure that the starting mode really took hold. Compared as octal text, so a failure
        // reads 755 and not 493.
        QCOMPARE(QString::number(modeOf(path), 8), QString::number(before, 8));
    }

    QProcess app;
    prepareApp(app,
               {QStringLiteral("--data-dir"), path, QStringLiteral("--service-wsdl"),
                QStringLiteral("http://127.0.0.1:9/none?WSDL")},
               true);
    app.start();
    const auto stop = qScopeGuard([&] { stopApp(app, path); });
    // The mode is looked at only once the app answers on this folder, so that its start had the
    // chance to set it.
    QVERIFY(appRunsOn(app, path));
    // One result for all rows: a missing folder is created as 700, an open one narrowed to it, a
    // closed one left so.
    QCOMPARE(QString::number(modeOf(path), 8), QStringLiteral("700"));
    if (before != 0)
        QCOMPARE(Vantel::Tests::readFile(path + QStringLiteral("/kept")), QByteArray("earlier"));
}

void AppTest::scaleRule_data()
{
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<double>("dpi");
    QTest::addColumn<double>("factor");
    // Pixels alone do not decide: 800x1280 gives 1.6 at 320 dpi, but 800 / 550, about 1.45, at
    // 160.
    QTest::newRow("phone 800x1280 at 320") << QSize(800, 1280) << 320.0 << 1.6;
    // Width and height swapped, same factor: turning the device must not change the scale.
    QTest::newRow("turned phone") << QSize(1280, 800) << 320.0 << 1.6;
    QTest::newRow("tablet 800x1280 at 160") << QSize(800, 1280) << 160.0 << 800.0 / 550;
    // An unusable density falls back to 160, so this row and the NaN row expect the tablet's
    // factor.
    QTest::newRow("density 0 counts as 160") << QSize(800, 1280) << 0.0 << 800.0 / 550;
    QTest::newRow("density NaN counts as 160") << QSize(800, 1280) << NaN << 800.0 / 550;
    // A window without a size yet gets the neutral factor 1; a factor of 0 would make everything
    // vanish.
    QTest::newRow("no area") << QSize(0, 0) << 96.0 << 1.0;
}

void AppTest::scaleRule()
{
    QFETCH(QSize, pixels);
    QFETCH(double, dpi);
    QFETCH(double, factor);
    QCOMPARE(ViewerAppBase::scaleFactorFor(pixels, dpi), factor);
}

void AppTest::pushSetUp_data()
{
    QTest::addColumn<bool>("supported");
    QTest::addColumn<bool>("available");
    QTest::addColumn<bool>("initializes");
    QTest::addColumn<QStringList>("calls");
    // The calls common to both rows that get through, in the order they must come: consent is
    // declared as required before the service is initialized.
    const QStringList head{QStringLiteral("consentRequired"), QStringLiteral("options 0 0 0"),
                           QStringLiteral("initialize app-1")};
    QTest::newRow("all well") << true << true << true << (head + QStringList{"register", "consent"});
    // A failed initialize drops the registration but not the question for consent.
    QTest::newRow("initialize fails") << true << true << false << (head + QStringList{"consent"});
    // Without support or permission the service must not be touched at all: an empty list, not
    // even the first call.
    QTest::newRow("not supported") << false << true << true << QStringList{};
    QTest::newRow("not allowed") << true << false << true << QStringList{};
}

void AppTest::pushSetUp()
{
    QFETCH(bool, supported);
    QFETCH(bool, available);
    QFETCH(bool, initializes);
    QFETCH(QStringList, calls);
    TestApp app;
    FakePushService push;
    push.supported = supported;
    push.available = available;
    push.initializeSucceeds = initializes;
    app.setPushService(&push);
    app.initializePushNotification(QStringLiteral("app-1"));
    // Comparing the whole list checks the order and that nothing else was called.
    QCOMPARE(push.calls, calls);
}

void AppTest::pushTokens_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<bool>("withDevice");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("tags");
    // The tag needs both a token and a device identifier; with only a token, as in the next row,
    // the token is stored and no tag is sent.
    QTest::newRow("token and device") << "tok-1" << true << "tok-1" << QStringList{"tag deviceIdentifier=DEV-1"};
    QTest::newRow("token, no device") << "tok-2" << false << "tok-2" << QStringList{};
    QTest::newRow("empty token") << "" << true << "" << QStringList{};
}

void AppTest::pushTokens()
{
    QFETCH(QString, token);
    QFETCH(bool, withDevice);
    QFETCH(QString, stored);
    QFETCH(QStringList, tags);
    TestApp app;
    FakePushService push;
    app.setPushService(&push);
    app.initializePushNotification(QStringLiteral("app-1"));
    // Drops the calls of the set-up, so that only what the ids cause is compared.
    push.calls.clear();
    // Static data, shared by the rows: a token left from the row before could pass for a stored
    // one.
    Viewer::Data::SharedData::setOneSignalIdentifier(std::nullopt);
    Viewer::Data::SharedData::setDeviceIdentifier(withDevice ? std::optional<QString>(QStringLiteral("DEV-1")) : std::nullopt);
    // First ids without a token, then with one. The first delivery must send no tag, or the list
    // below would have an entry too many.
    push.deliverIds(QStringLiteral("user"), std::nullopt);
    push.deliverIds(QStringLiteral("user"), token);
    // value_or() makes no token and an empty token count as the same, which the row with the empty
    // token needs.
    QCOMPARE(Viewer::Data::SharedData::oneSignalIdentifier().value_or(QString()), stored);
    QCOMPARE(push.calls, tags);
}

void AppTest::pushMessages()
{
    TestApp app;
    FakePushService push;
    app.setPushService(&push);
    app.initializePushNotification(QStringLiteral("app-1"));
    // The title comes from the data ("Hinweis"), the text from the message ("Neu"). The last value
    // chooses between foreground and background display.
    push.deliver(PushNotification{QStringLiteral("Neu"), QVariantMap{{"title", "Hinweis"}, {"contentId", "42"}}, true});
    push.deliver(PushNotification{QStringLiteral("Ohne Daten"), std::nullopt, false});
    // Without data the title arrives as an empty text and not as missing: the second line has
    // nothing before the bar where a missing title would show "-".
    QCOMPARE(app.shown, (QStringList{QStringLiteral("foreground Hinweis|Neu|42"), QStringLiteral("background |Ohne Daten|none")}));
}

void AppTest::deactivationBeforeTheContainer()
{
    TestApp app;
    // The system may send these before the first frame, when there is no container to pass them on
    // to; they must neither crash nor build one.
    app.onApplicationDeactivated();
    app.onApplicationActivated();
    QVERIFY(!app.viewContainer());
    app.initializeViewer();
    // No cache with a screensaver: activation arms none.
    app.onApplicationActivated();
    QVERIFY(!app.viewContainer()->screensaver());
}

void AppTest::oldVersionEndsTheApp()
{
    TestApp app;
    app.onOldVersionOkClick();
    // No store page is set here, so the exit must have been asked for by the time the call
    // returns.
    QCOMPARE(app.exits, 1);
}

void AppTest::oldVersionOpensTheStorePageFirst_data()
{
    QTest::addColumn<QString>("store");
    // Whether the opener gets the address. The refused row must still end the app, only without
    // waiting for an answer.
    QTest::addColumn<bool>("handedOn");
    QTest::newRow("a web page of the store") << "https://play.google.com/store/apps/details?id=de.fahrschule" << true;
    QTest::newRow("a scheme that is refused") << "market://details?id=de.fahrschule" << false;
}

void AppTest::oldVersionOpensTheStorePageFirst()
{
    QFETCH(QString, store);
    QFETCH(bool, handedOn);
    FakeUrlOpener opener;
    // The delay opens a gap between handing on the page and the answer; without it, ending too
    // early would go unnoticed.
    opener.answerAfterMs = 100;
    Vantel::Core::Platform::UrlOpener::install(&opener);
    // The opener is installed for the whole process but lives on this stack. The guard is declared
    // after it, so it is taken out before it is destroyed, even when a check fails.
    const auto restore = qScopeGuard([] { Vantel::Core::Platform::UrlOpener::install(nullptr); });
    TestApp app;
    // Makes platformVersion() answer "AND 6.4.2", the platform whose store page is set in the next
    // line.
    app.platform = QStringLiteral("AND");
    app.setAndroidStorePage(store);
    // Must be announced before the call that logs it. It also demands the message: the test fails
    // if the refusal is not logged.
    if (!handedOn)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^UrlOpener::open: refused")));
    app.onOldVersionOkClick();
    QCOMPARE(opener.opened.size(), handedOn ? 1 : 0);
    // The app ends once the system has the page, not before.
    QCOMPARE(app.exits, handedOn ? 0 : 1);
    // For the page handed on, the exit follows the answer after about 100 ms; for the refused one
    // it has already happened and the wait ends at once.
    QVERIFY(QTest::qWaitFor([&] { return app.exits == 1; }, 2000));
    // Longer than the opener's 100 ms, so a second exit caused by a late answer would be counted.
    QTest::qWait(150);
    QCOMPARE(app.exits, 1);
}

void AppTest::buildParameters()
{
    TestWendelau app;
    app.initializeViewer();
    BL::SettingManager& settings = BL::SettingManager::instance();
    // Compared with the build setting itself, so the test holds for any configured address; only
    // its ending is fixed by the next check.
    QCOMPARE(settings.serviceWSDL(), QString::fromUtf8(Vantel::BuildSettings::kEditionServiceWsdl));
    QVERIFY(settings.serviceWSDL().endsWith(QLatin1String("/V32/Kivo/dataservice/Service.asmx?WSDL")));
    QCOMPARE(app.rolePassword().value_or(QString()), QString::fromUtf8(Vantel::BuildSettings::kEditionRolePassword));
    QCOMPARE(app.defaultAppId(), 103.0);
    // The values below are read after clean(), so they must hold without any setting loaded from a
    // service.
    settings.clean();
    QCOMPARE(settings.fontColor(), 0x333333u);
    QCOMPARE(settings.viewBGColor(), 0xFFFFFFu);
    QCOMPARE(settings.titleBGColor(), 0x0099FFu);
    QCOMPARE(settings.titleButtonBGColor(), 0xFFFFFFu);
    QCOMPARE(settings.iconColor(), 0xFF0000u);
    QCOMPARE(settings.boxColor(), 0xFFFFFFu);
    QCOMPARE(settings.boxAlpha(), 77.0);
    QCOMPARE(settings.layoutStyle(), QStringLiteral("metro"));
    QCOMPARE(app.headerImage(), std::optional<QString>(AppSymbol::header));
    QCOMPARE(app.headerHeight(), std::optional<double>(200));
    QCOMPARE(app.headerImageBGColor(), std::optional<uint>(0xFFFFFF));
}

// The app is invoked before its build parameters are filled (the first
// frame): filling them keeps the invocation's page.
void AppTest::invocationBeforeTheBuildParameters()
{
    TestWendelau app;
    app.onApplicationInvoke({QStringLiteral("pagora://start/42")});
    app.initializeViewer();
    // 42 must survive initializeViewer(), and the password checked next shows that the parameters
    // really were filled in that step.
    QCOMPARE(app.buildParameters()._InitialContentId, 42.0);
    QCOMPARE(app.rolePassword().value_or(QString()), QString::fromUtf8(Vantel::BuildSettings::kEditionRolePassword));
}

namespace {

// Replaces a text in a file of the content folder.
bool edit(const QString& path, const QRegularExpression& pattern, const QString& replacement)
{
    // False if the file cannot be read or written. A pattern that matches nothing writes the same
    // text back and still returns true, so a changed demo label shows up only later, as a wait
    // that runs out.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QString text = QString::fromUtf8(file.readAll());
    // An open QFile cannot be opened again, so it is closed before it is reopened for writing.
    file.close();
    text.replace(pattern, replacement);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text.toUtf8()) > 0;
}

// The demo school, answering to the build's role password.
bool prepareDemo(const QTemporaryDir& content)
{
    // The tests work on a copy because they edit pages in it; the demo folder itself stays as it
    // is.
    return Vantel::Tools::StandIn::ContentFolder::copy(QStringLiteral(VANTEL_DEMO_CONTENT_DIR), content.path(),
                                                       QString::fromUtf8(Vantel::BuildSettings::kEditionRolePassword));
}

// NaN while there is no container, view or content. As NaN equals no number, a condition like
// `shownId(app) == 21` is simply false until the page is there, and the waits need no null checks.
double shownId(const DovovorezeWendelau& app)
{
    const auto* view = app.viewContainer() ? app.viewContainer()->view() : nullptr;
    return view && view->content() ? view->content()->contentId() : NaN;
}

} // namespace

void AppTest::linksBackHomeAndRefresh()
{
    QTemporaryDir content;
    QVERIFY(prepareDemo(content));
    // Folder, service, app in this order: they are destroyed backwards, so the app goes before the
    // service it asks, and the service before the folder it reads.
    ContentStandIn service(content.path());
    QVERIFY(service.listen());
    DovovorezeWendelau app;
    app.resize(450, 800);
    // A link given at the start opens its page instead of the root page.
    app.onApplicationInvoke({QStringLiteral("pagora://page/21")});
    app.initializeViewer();
    // After initializeViewer(), which sets the build's own service address and would overwrite
    // this one, and before the first frames are pumped.
    BL::SettingManager::instance().setServiceWSDL(service.wsdlUrl());
    app.show();
    // Page and box are waited for together: the page alone could be up while the download still
    // shows its box.
    QVERIFY(pump([&] { return shownId(app) == 21 && app.loadingBox()->isClosed(); }));
    // Back goes to the parent, home to the root.
    app.viewContainer()->view()->back();
    QVERIFY(pump([&] { return shownId(app) == 20; }));
    // Back on 21 first, because only from there do home and back differ: home leads to 1, back to
    // 20.
    app.viewContainer()->navigateToContent(21);
    QVERIFY(pump([&] { return shownId(app) == 21; }));
    app.viewContainer()->view()->home();
    QVERIFY(pump([&] { return shownId(app) == 1; }));
    // A link while running opens its page.
    app.onApplicationInvoke({QStringLiteral("pagora://page/30")});
    QVERIFY(pump([&] { return shownId(app) == 30; }));
    // The label is read from the page on show, so the root has to be shown before the rename.
    app.viewContainer()->navigateToContent(1);
    QVERIFY(pump([&] { return shownId(app) == 1; }));
    // A download still under way could read the file in the middle of the edit, or bring the old
    // title after it.
    QVERIFY(pump([&] { return !BL::CacheManager::instance()->isLoading() && !BL::Controller::instance()->hasPendingRequests(); }));

    // The school renames its root page; a refresh shows the new title.
    QVERIFY(edit(content.filePath(QStringLiteral("content-de.xml")), QRegularExpression(QStringLiteral("label=\"Fahrschule Wendelau\"")),
                 QStringLiteral("label=\"Fahrschule Wendelau Nord\"")));
    app.refreshCache(true);
    // The view is fetched anew in every round and checked for null, since the refresh may exchange
    // it while the wait goes on.
    QVERIFY(pump([&] {
        const auto* view = app.viewContainer()->view();
        return view && view->content()
            && view->content()->data().attribute(QStringLiteral("label")).value_or(QString()) == QLatin1String("Fahrschule Wendelau Nord");
    }));
    // Lets the requests finish before the service and the app are taken down at the end of the
    // function.
    QVERIFY(pump([&] { return !BL::CacheManager::instance()->isLoading() && !BL::Controller::instance()->hasPendingRequests(); }));
}

void AppTest::windowTitleFollowsTheRootPage()
{
    QTemporaryDir content;
    QVERIFY(prepareDemo(content));
    ContentStandIn service(content.path());
    QVERIFY(service.listen());
    DovovorezeWendelau app;
    app.resize(450, 800);
    // Set before the viewer is built, so that it can serve as the title until a root page is
    // known.
    app.setAppName(QStringLiteral("Fahrschule"));
    app.initializeViewer();
    BL::SettingManager::instance().setServiceWSDL(service.wsdlUrl());
    // Before the pages: the app's name.
    QCOMPARE(app.windowTitle(), QStringLiteral("Fahrschule"));
    app.show();
    QVERIFY(pump([&] { return app.windowTitle() == QLatin1String("Fahrschule Wendelau"); }));
    // On another page the title stays the school's.
    app.viewContainer()->navigateToContent(21);
    // Waits until the other page is really up; checked earlier, the title would still belong to
    // the root page and prove nothing.
    QVERIFY(pump([&] { return shownId(app) == 21; }));
    QCOMPARE(app.windowTitle(), QStringLiteral("Fahrschule Wendelau"));
    QVERIFY(pump([&] { return !BL::CacheManager::instance()->isLoading() && !BL::Controller::instance()->hasPendingRequests(); }));

    // Another language: its root page's label.
    BL::AppStringTableManager::Instance()->setCurrentLanguageId(2);
    // Page 21 stays on show and nothing is navigated: the title has to follow the change of
    // language by itself.
    QVERIFY(pump([&] { return app.windowTitle() == QLatin1String("Wendelau Driving School"); }, 3000));
    // Back to the first language, since the edit below changes the German pages only.
    BL::AppStringTableManager::Instance()->setCurrentLanguageId(1);
    QVERIFY(pump([&] { return app.windowTitle() == QLatin1String("Fahrschule Wendelau"); }, 3000));

    // The school renames its root page: a refresh brings the new title.
    QVERIFY(edit(content.filePath(QStringLiteral("content-de.xml")), QRegularExpression(QStringLiteral("label=\"Fahrschule Wendelau\"")),
                 QStringLiteral("label=\"  Fahrschule\nWendelau   Nord \"")));
    // The new label has two blanks in front, a line break, three blanks inside and one at the end.
    // The title must come out as one line with single blanks, "Fahrschule Wendelau Nord".
    app.refreshCache(true);
    QVERIFY(pump([&] { return app.windowTitle() == QLatin1String("Fahrschule Wendelau Nord"); }));
    QVERIFY(pump([&] { return !BL::CacheManager::instance()->isLoading() && !BL::Controller::instance()->hasPendingRequests(); }));
}

void AppTest::firstStartThenCacheWithServiceStopped()
{
    QTemporaryDir content;
    QVERIFY(prepareDemo(content));
    auto rootShown = [](DovovorezeWendelau& app) {
        const auto* view = app.viewContainer() ? app.viewContainer()->view() : nullptr;
        return view && view->content() && view->content()->contentId() == 1;
    };
    // Held by a pointer so that it can be stopped between the two starts.
    auto service = std::make_unique<ContentStandIn>(content.path());
    QVERIFY(service->listen());
    {
        // The inner block ends the first app before the service instances it uses are dropped.
        DovovorezeWendelau app;
        app.resize(450, 800);
        app.initializeViewer();
        BL::SettingManager::instance().setServiceWSDL(service->wsdlUrl());
        app.show();
        // The open box must be caught first; waiting only for a closed one would also pass if it
        // had never appeared.
        QVERIFY(pump([&] { return app.loadingBox() && !app.loadingBox()->isClosed(); }));
        QVERIFY(pump([&] { return rootShown(app) && app.loadingBox()->isClosed(); }));
        // A tile's page, then back.
        app.viewContainer()->navigateToContent(10);
        QVERIFY(pump([&] { return app.viewContainer()->view()->content()->contentId() == 10; }));
        // The second start lives from the cache alone, so the download has to be complete before
        // the service stops. On failure the text tells which of the two was still busy.
        QVERIFY2(pump([&] { return !BL::CacheManager::instance()->isLoading() && !BL::Controller::instance()->hasPendingRequests(); }),
                 qPrintable(QStringLiteral("loading %1 pending %2").arg(BL::CacheManager::instance()->isLoading()).arg(BL::Controller::instance()->hasPendingRequests())));
    }
    // Drops what is held in memory, as a new process would; the storage folder stays, and with it
    // the cache.
    resetSingletons();
    service.reset();
    {
        DovovorezeWendelau app;
        app.resize(450, 800);
        app.initializeViewer();
        // Replaces the address set by initializeViewer(), so the second app does not reach for the
        // build's real service.
        BL::SettingManager::instance().setServiceWSDL(QStringLiteral("http://127.0.0.1:9/none?WSDL"));
        app.show();
        // From the cache at once: the root page without the loading box.
        QVERIFY(pump([&] { return rootShown(app); }, 5000));
        // No box at all is as good as a closed one: it need not have been created when the cache
        // is enough.
        QVERIFY(!app.loadingBox() || app.loadingBox()->isClosed());
        // The silent refresh fails behind it; the page stays, no box comes up.
        pump([] { return false; }, 1500);
        // The condition above is never true, so that pump() is merely 1.5 seconds of frames and
        // events, time for the refresh to fail; its false result is expected and not checked.
        QVERIFY(rootShown(app));
        QVERIFY(!app.loadingBox() || app.loadingBox()->isClosed());
    }
}

void AppTest::normalRunShowsNoTraces()
{
    QTemporaryDir content;
    QVERIFY(prepareDemo(content));
    ContentStandIn service(content.path());
    QVERIFY(service.listen());
    QTemporaryDir data;
    QProcess app;
    prepareApp(app, {QStringLiteral("--data-dir"), data.path(), QStringLiteral("--service-wsdl"), service.wsdlUrl()},
               false);
    // The logging rules of a normal run: none (the tests switch the traces on).
    QProcessEnvironment environment = app.processEnvironment();
    // Works on the environment prepareApp() has set, so the offscreen platform is kept; the
    // changed copy has to be set again before start().
    environment.remove(QStringLiteral("QT_LOGGING_RULES"));
    // In a build with the address sanitizer, a leak report would add lines to the console that is
    // checked below.
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    app.setProcessEnvironment(environment);
    app.start();
    const auto stop = qScopeGuard([&] { stopApp(app, data.path()); });
    QVERIFY(appRunsOn(app, data.path()));
    // The whole download: the calls answered and every media file fetched.
    QVERIFY(QTest::qWaitFor([&] { return service.callCount() >= 3 && service.imageRequestCount() >= 1; }, 60000));
    // The counts tell only that requests have reached the service; this leaves the app time to
    // handle the answers and to write whatever it would write about them.
    QTest::qWait(1000);
    // Stopped before reading, so that the output is complete. The guard's later call finds the
    // process ended.
    stopApp(app, data.path());
    const QString console = QString::fromUtf8(app.readAllStandardError() + app.readAllStandardOutput());
    // Also proves that the output was caught at all: on an empty console the checks for absent
    // words would pass without meaning anything.
    QVERIFY2(console.contains(QStringLiteral("on the storage folder ") + data.path()), qPrintable(console));
    // Envelopes, answers, download steps and page changes stay out of it.
    for (const char* trace : {"DataService::", "Controller:", "CacheManager", "Starting download item", "ViewContainer::",
                              "Content selected", "ImageControl::LoadImage", "Orientation"})
        QVERIFY2(!console.contains(QLatin1String(trace)), qPrintable(console));
    // A limit on the lines catches chatter that uses none of the words listed above.
    QVERIFY2(console.count(QLatin1Char('\n')) <= 12, qPrintable(console));
}

// The class is declared in this source file, so the moc output is included below; without it the
// code for Q_OBJECT would be missing at link time.
QTEST_MAIN(AppTest)
#include "tst_App.moc"

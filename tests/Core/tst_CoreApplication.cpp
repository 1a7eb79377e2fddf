/*
 * Exercises the application object, the skin and style classes, the log front end and the shutdown
 * order through Qt Test. Small subclasses stand in for real loggers, platforms and skins, and most
 * tests with frames or time run on clocks that move only when the test steps or advances them. The
 * application instance, the installed clocks, the style table and the log switches are shared by
 * the whole process, so tests put back what they change. Shutdown cannot be tried inside the
 * running test process, so the executable starts itself again with a special argument, which main
 * handles before it creates its own application object.
 */
#include "Core/Components/StyleManager.h"
#include "Core/Components/VantelApplication.h"
#include "Core/EventGuard.h"
#include "Core/Error.h"
#include "Core/Logging/AppLog.h"
#include "Core/Logging/ConsoleLogger.h"
#include "Core/Time/Clock.h"
#include "Core/Time/FrameClock.h"
#include "Core/Version.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QtTest>

using namespace Vantel::Core;
using namespace Vantel::Core::Components;
using Vantel::Core::Logging::AppLog;

namespace {

// One log call as a logger received it. The message stays a QVariant so that a test can check its
// type as well as its text.
struct Record
{
    int level;
    QDateTime time;
    QString function;
    QVariant message;
};

class RecordingLogger : public Interfaces::IAppLogger
{
public:
    // The list is borrowed and must outlive the logger. Several loggers may share one list; each
    // entry carries the logger's address, so the list shows who was called and in which order.
    explicit RecordingLogger(QList<std::pair<RecordingLogger*, Record>>* sink) : _Sink(sink) {}
    void log(int level, const QDateTime& time, const QString& functionName, const QVariant& message) override
    {
        _Sink->append({this, {level, time, functionName, message}});
    }

private:
    QList<std::pair<RecordingLogger*, Record>>* _Sink;
};

class PhoneApplication : public VantelApplication
{
public:
    // The version text is whatever the test passes in, so platform checks can be tried for a phone
    // on a desktop machine.
    explicit PhoneApplication(QString version) : _Version(std::move(version)) {}
    QString platformVersion() const override { return _Version; }

private:
    QString _Version;
};

class NamedSkin : public Skin
{
public:
    // The name is kept as the object name, by which the tests tell which factory made a skin.
    explicit NamedSkin(QString name) { setObjectName(std::move(name)); }
    // The skin knows just these two states. skinStateIsCoalescedAndDeferred counts on "unknown"
    // not being among them.
    QStringList states() const override { return {QStringLiteral("up"), QStringLiteral("down")}; }
};

class ButtonLike : public SkinnableComponent
{
    Q_OBJECT
public:
    QString state = QStringLiteral("up");
    int computed = 0;
    QString getCurrentSkinState() const override
    {
        // The override has to be const, yet the test wants to count the calls. The cast is defined
        // behaviour because the buttons in these tests are not const objects.
        ++const_cast<ButtonLike*>(this)->computed;
        return state;
    }

protected:
    Skin* createDefaultSkin() override { return new NamedSkin(QStringLiteral("default")); }
};

// Installs a hand-stepped frame clock and a hand-set time for one test. Declare it before the
// application or widgets: locals are destroyed in reverse order, so the clocks are then still
// installed while those are torn down.
struct ClockFixture
{
    Time::ManualFrameClock frames;
    Time::ManualClock now{1'000'000};
    // Refers to the clock declared above it, so the order of these members matters: the scope is
    // built after that clock and ends before it.
    Time::ScopedClock scope{now};
    ClockFixture() { Time::FrameClock::install(&frames); }
    ~ClockFixture() { Time::FrameClock::install(nullptr); }
};

} // namespace

class CoreApplicationTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void instanceBeforeConstructionFails();
    void abstractOperationsFail();
    void callInXFrames_data();
    void callInXFrames();
    void callInXSecondsWaitsForTime();
    void deferredCallDroppedWithItsContext();
    void updateSkinClassReplacesShownInstances();
    void skinStateIsCoalescedAndDeferred();
    void platformTests_data();
    void platformTests();
    void desktopKeepsFocusPhoneDoesNot();
    void clickOnEmptySpaceTakesFocusBack();
    void deviceInformationAttributes();

    void logSwitchesAndOrder();
    void logWithoutLoggerComputesNothing();
    void logLevelLabels_data();
    void logLevelLabels();
    void consoleLine();
    void versionText();
    void widgetsKeepTheirAccessibleInterfaces();
    void networkManagersGoBeforeTheApplication();
};

void CoreApplicationTest::instanceBeforeConstructionFails()
{
    QVERIFY(!VantelApplication::isInitialized());
    try {
        VantelApplication::instance();
        QFAIL("no error");
    } catch (const Error& e) {
        QCOMPARE(e.message(), QStringLiteral("Application instance not initialized!"));
    }
    {
        VantelApplication first;
        VantelApplication second;
        // The instance constructed last is the current one. When the block ends, both are
        // destroyed and no instance may remain registered, which the check after it confirms.
        QCOMPARE(VantelApplication::instance(), &second);
    }
    QVERIFY(!VantelApplication::isInitialized());
}

void CoreApplicationTest::abstractOperationsFail()
{
    VantelApplication app;
    // The base class can be constructed, but these operations need a platform subclass and throw
    // when called on it directly.
    QVERIFY_THROWS_EXCEPTION(Error, app.clientType());
    QVERIFY_THROWS_EXCEPTION(Error, app.scaleFactor());
    try {
        app.showErrorMessage(QStringLiteral("x"));
        QFAIL("no error");
    } catch (const Error& e) {
        QCOMPARE(e.message(), QStringLiteral("Abstract method definition!"));
    }
}

void CoreApplicationTest::callInXFrames_data()
{
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("runsOnFrame");
    // Zero, one and negative counts all run on frame 1: a call never runs at once within
    // callInXFrames, and it is never lost.
    QTest::newRow("0") << 0 << 1;
    QTest::newRow("1") << 1 << 1;
    QTest::newRow("2") << 2 << 2;
    QTest::newRow("3") << 3 << 3;
    QTest::newRow("negative") << -5 << 1;
}

void CoreApplicationTest::callInXFrames()
{
    QFETCH(int, frames);
    QFETCH(int, runsOnFrame);
    ClockFixture clocks;
    VantelApplication app;
    int ranOn = 0;
    // Notes the number of the frame in which the call runs; 0 would mean that it never ran. Five
    // steps are enough for the largest expected frame, 3.
    app.callInXFrames(frames, [&] { ranOn = int(clocks.frames.frameCount()); });
    clocks.frames.step(5);
    QCOMPARE(ranOn, runsOnFrame);
}

void CoreApplicationTest::callInXSecondsWaitsForTime()
{
    ClockFixture clocks;
    VantelApplication app;
    qint64 ranAt = -1;
    const qint64 start = clocks.now.currentMSecsSinceEpoch();
    app.callInXSeconds(0.5, [&] { ranAt = clocks.now.currentMSecsSinceEpoch(); });
    // Each round steps first and advances afterwards, so round i sees start + 100 * i. The half
    // second is first reached in round 5, at start + 500; the upper bound of 800 leaves three
    // frames of slack.
    for (int i = 0; i < 10; ++i) {
        clocks.frames.step();
        clocks.now.advance(100);
    }
    QVERIFY(ranAt >= start + 500);
    QVERIFY(ranAt <= start + 800);
    // No time passes: the call waits however many frames go by.
    bool ran = false;
    app.callInXSeconds(1, [&] { ran = true; });
    clocks.frames.step(100);
    QVERIFY(!ran);
}

void CoreApplicationTest::deferredCallDroppedWithItsContext()
{
    ClockFixture clocks;
    VantelApplication app;
    bool ran = false;
    auto* page = new QObject;
    // The third argument ties the call to an object's life. The object goes after one of the three
    // frames, and the five further steps pass the frame on which the call would have run.
    app.callInXFrames(3, [&] { ran = true; }, page);
    clocks.frames.step();
    delete page;
    clocks.frames.step(5);
    QVERIFY(!ran);
}

void CoreApplicationTest::updateSkinClassReplacesShownInstances()
{
    ClockFixture clocks;
    VantelApplication app;
    ButtonLike shown;
    // A size of its own, so that the later comparison of the new skin's geometry with the button's
    // rectangle means something.
    shown.resize(100, 40);
    shown.show();
    QCOMPARE(shown.skin()->objectName(), QStringLiteral("default"));
    const QString selector = StyleManager::selectorOf(ButtonLike::staticMetaObject);
    QCOMPARE(selector, QStringLiteral("ButtonLike"));
    // The table must hold nothing for this class beforehand, or the next check could not show that
    // updateSkinClass made the entry.
    QVERIFY(!StyleManager::instance().hasDeclaration(selector));
    app.updateSkinClass(ButtonLike::staticMetaObject, [] { return new NamedSkin(QStringLiteral("replaced")); });
    QVERIFY(StyleManager::instance().hasDeclaration(selector));
    // No frame was stepped since the update: the shown button gets its new skin within the call
    // itself, already fitted to its size.
    QCOMPARE(shown.skin()->objectName(), QStringLiteral("replaced"));
    QCOMPARE(shown.skin()->geometry(), shown.rect());
    // Created after the update, so it takes its skin from the declared factory and not from
    // createDefaultSkin.
    ButtonLike later;
    QCOMPARE(later.skin()->objectName(), QStringLiteral("replaced"));
    // A style of the base class reaches the derived class too.
    app.updateStyleDefinition(SkinnableComponent::staticMetaObject, QStringLiteral("color"), 0xFF0000);
    QCOMPARE(later.getStyle(QStringLiteral("color")).toInt(), 0xFF0000);
    // The style table outlives this test. Without the reset, buttons in later tests would still
    // get the replaced skin and the colour.
    StyleManager::instance().resetForTest();
}

void CoreApplicationTest::skinStateIsCoalescedAndDeferred()
{
    ClockFixture clocks;
    ButtonLike button;
    QCOMPARE(button.skin()->currentState(), QStringLiteral("up"));
    // Setting up the button may already have asked for the state, so the count starts again here
    // and covers the two invalidations alone.
    button.computed = 0;
    button.state = QStringLiteral("down");
    button.invalidateSkinState();
    button.invalidateSkinState();
    // Invalidating only marks the state as out of date. The skin changes on the next frame, and
    // the two requests lead to one computation.
    QCOMPARE(button.skin()->currentState(), QStringLiteral("up"));
    clocks.frames.step();
    QCOMPARE(button.skin()->currentState(), QStringLiteral("down"));
    QCOMPARE(button.computed, 1);
    button.state = QStringLiteral("unknown");
    // Validates at once, without a frame. A state that the skin does not list is ignored, and the
    // skin stays "down".
    button.validateSkinState();
    QCOMPARE(button.skin()->currentState(), QStringLiteral("down"));
}

void CoreApplicationTest::platformTests_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("ios");
    QTest::addColumn<bool>("android");
    // The platform is told from the start of the version text: "IOS" and "AND" select a phone
    // system, while "LNX" is neither.
    QTest::newRow("ios") << "IOS 32,0,0,116" << true << false;
    QTest::newRow("android") << "AND 32,0,0,100" << false << true;
    QTest::newRow("desktop") << "LNX 6.4.2" << false << false;
}

void CoreApplicationTest::platformTests()
{
    QFETCH(QString, version);
    QFETCH(bool, ios);
    QFETCH(bool, android);
    PhoneApplication app(version);
    QCOMPARE(app.isIOS(), ios);
    QCOMPARE(app.isAndroid(), android);
}

void CoreApplicationTest::desktopKeepsFocusPhoneDoesNot()
{
    ClockFixture clocks;
    {
        // Each application has a block of its own, so the desktop one is gone before the phone one
        // registers itself as the instance.
        VantelApplication desktop;
        QVERIFY(!desktop.isIOS() && !desktop.isAndroid());
        auto* field = new QLineEdit(&desktop);
        desktop.resize(200, 100);
        desktop.show();
        desktop.activateWindow();
        // QApplication has a focus widget only while one of its windows is active, so the focus
        // checks must wait for the window system.
        QVERIFY(QTest::qWaitForWindowActive(&desktop));
        field->setFocus();
        clocks.frames.step();
        QCOMPARE(QApplication::focusWidget(), field); // a focused text field keeps it
        field->clearFocus();
        QVERIFY(!QApplication::focusWidget());
        // With nothing focused, the desktop application takes the focus on the next frame. The
        // frame before left it with the text field.
        clocks.frames.step();
        QCOMPARE(QApplication::focusWidget(), &desktop);
    }
    {
        PhoneApplication phone(QStringLiteral("AND 32,0"));
        phone.resize(200, 100);
        phone.show();
        phone.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&phone));
        phone.clearFocus();
        // Three frames give a phone application ample chance to take the focus; it must not do so.
        clocks.frames.step(3);
        QVERIFY(QApplication::focusWidget() != &phone);
    }
}

void CoreApplicationTest::clickOnEmptySpaceTakesFocusBack()
{
    ClockFixture clocks;
    VantelApplication app;
    auto* field = new QLineEdit(&app);
    field->setGeometry(0, 0, 100, 20);
    // A plain QWidget has no focus policy, so Qt itself would leave the focus in the field when it
    // is clicked.
    auto* empty = new QWidget(&app);
    empty->setGeometry(0, 50, 200, 50);
    app.resize(200, 100);
    app.show();
    app.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&app));
    field->setFocus();
    QCOMPARE(QApplication::focusWidget(), field);
    QTest::mouseClick(empty, Qt::LeftButton);
    // Checked without stepping a frame: the click itself moves the focus, not the check made on
    // each frame.
    QCOMPARE(QApplication::focusWidget(), &app);
}

void CoreApplicationTest::deviceInformationAttributes()
{
    VantelApplication app;
    const auto info = app.deviceInformation();
    QCOMPARE(info.name(), QStringLiteral("DeviceInformation"));
    QStringList names;
    for (const auto& attribute : info.attributes())
        names << attribute.first;
    // Compares whole lists, so the order of the attributes counts too. StageWidth is absent here
    // and appears once the window has been sized and shown.
    QCOMPARE(names, (QStringList{"OS", "CPU", "TouchscreenType", "PlayerType", "PlatformVersion", "IsDebugger",
                                 "PixelAspectRatio", "ScreenResolutionX", "ScreenResolutionY", "ScreenDPI"}));
    app.resize(320, 240);
    app.show();
    QCOMPARE(app.deviceInformation().attributeText(QStringLiteral("StageWidth")), QStringLiteral("320"));
}

void CoreApplicationTest::logSwitchesAndOrder()
{
    Time::ManualClock now(QDateTime(QDate(2019, 8, 21), QTime(14, 30)).toMSecsSinceEpoch());
    Time::ScopedClock scope(now);
    QList<std::pair<RecordingLogger*, Record>> sink;
    RecordingLogger first(&sink), second(&sink);
    // The loggers live on this test's stack and are registered by pointer, so removeAllLoggers has
    // to run before the test ends.
    AppLog::addLogger(&first);
    AppLog::addLogger(&second);
    // The info switch is still off, so the call must not reach either logger.
    AppLog::info(QStringLiteral("off"));
    QVERIFY(sink.isEmpty());
    AppLog::isInfoLogEnabled = true;
    AppLog::isErrorLogEnabled = true;
    AppLog::info(42);
    AppLog::warn(QStringLiteral("warning is off"));
    AppLog::error(QStringLiteral("bad"));
    // The switches are static and would otherwise stay on for the tests that follow.
    AppLog::isInfoLogEnabled = AppLog::isErrorLogEnabled = false;
    AppLog::removeAllLoggers();

    // Two calls get through and each goes to both loggers, which makes 4 entries: 0 and 1 are the
    // info message, 2 and 3 the error. The warning leaves none.
    QCOMPARE(sink.size(), 4);
    QCOMPARE(sink[0].first, &first);
    QCOMPARE(sink[1].first, &second);
    QCOMPARE(sink[0].second.level, AppLog::LOG_LEVEL_INFO);
    QCOMPARE(sink[0].second.message.typeId(), QMetaType::Int); // passed on as given
    QCOMPARE(sink[0].second.time.toMSecsSinceEpoch(), now.currentMSecsSinceEpoch());
    // The caller passes no name; the log finds it out, without return type or parameters.
    QCOMPARE(sink[0].second.function, QStringLiteral("CoreApplicationTest::logSwitchesAndOrder"));
    QCOMPARE(sink[2].second.level, AppLog::LOG_LEVEL_ERROR);
    QCOMPARE(sink[2].second.message.toString(), QStringLiteral("bad"));
}

void CoreApplicationTest::logWithoutLoggerComputesNothing()
{
    // The clock is not asked when nobody listens.
    class CountingClock : public Time::Clock
    {
    public:
        // Mutable because the clock's method is const. The time returned is simply the running
        // count.
        mutable int asked = 0;
        qint64 currentMSecsSinceEpoch() const override { return ++asked; }
    } clock;
    Time::ScopedClock scope(clock);
    // The switch is on, so the missing logger is the only reason left for not asking the clock.
    AppLog::isDebugLogEnabled = true;
    AppLog::debug(QStringLiteral("nobody"));
    AppLog::isDebugLogEnabled = false;
    QCOMPARE(clock.asked, 0);
}

void CoreApplicationTest::logLevelLabels_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("label");
    QTest::newRow("0") << 0 << "DEBUG";
    QTest::newRow("1") << 1 << "INFO";
    QTest::newRow("2") << 2 << "WARNING";
    QTest::newRow("3") << 3 << "ERROR";
    // Levels outside 0 to 3, above or below, still get a label.
    QTest::newRow("7") << 7 << "UNKNOWN";
    QTest::newRow("-1") << -1 << "UNKNOWN";
}

void CoreApplicationTest::logLevelLabels()
{
    QFETCH(int, level);
    QFETCH(QString, label);
    QCOMPARE(AppLog::getLogLevelLabel(level), label);
}

void CoreApplicationTest::consoleLine()
{
    const QDateTime time(QDate(2019, 8, 21), QTime(14, 30, 5, 7));
    // Level 2 becomes WARNING, and the 7 milliseconds are written with three digits:
    // 2019-08-21T14:30:05.007 WARNING A::b: msg.
    QCOMPARE(Logging::ConsoleLogger::formatLine(2, time, QStringLiteral("A::b"), QStringLiteral("msg")),
             time.toString(Qt::ISODateWithMs) + QStringLiteral(" WARNING A::b: msg"));
    QCOMPARE(AppLog::functionNameOf("void Vantel::Pagora::BL::SettingManager::load(const QString&) const"),
             QStringLiteral("Vantel::Pagora::BL::SettingManager::load"));
    // Spaces, commas and nested brackets in template arguments must not be taken for the end of
    // the return type or of the name.
    QCOMPARE(AppLog::functionNameOf("std::map<int, int> X::f<std::pair<a, b> >(int)"), QStringLiteral("X::f<std::pair<a, b> >"));
}

void CoreApplicationTest::versionText()
{
    // The text is pinned, so a new version has to be entered here as well.
    QCOMPARE(Version::VersionString, QStringLiteral("3.1.483 - 21.08.2019"));
}

// The app's own widgets get at once the interface that Qt's walk of their
// class chain would give them; Qt's own widgets keep theirs.
void CoreApplicationTest::widgetsKeepTheirAccessibleInterfaces()
{
    VantelApplication app;
    QWidget plain(&app);
    QLabel label(QStringLiteral("Vorfahrt"), &app);
    QLineEdit edit(&app);
    for (QWidget* widget : std::initializer_list<QWidget*>{&app, &plain}) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(face);
        QCOMPARE(face->object(), widget);
        QCOMPARE(face->role(), QAccessible::Client);
        // The window's accessible parent is the application object, while the plain widget's is
        // the window that contains it.
        QCOMPARE(face->parent()->object(), widget == &app ? static_cast<QObject*>(qApp) : &app);
    }
    QCOMPARE(QAccessible::queryAccessibleInterface(&label)->role(), QAccessible::StaticText);
    QCOMPARE(QAccessible::queryAccessibleInterface(&label)->text(QAccessible::Name), QStringLiteral("Vorfahrt"));
    QCOMPARE(QAccessible::queryAccessibleInterface(&edit)->role(), QAccessible::EditableText);
}

namespace {

// Agreed between the test that starts the child process and main, which looks for it.
const char END_APPLICATION[] = "--end-application";

// The child of networkManagersGoBeforeTheApplication: makes the app's
// application object with a network manager of its own, ends it and tells in
// its exit status whether the manager went while the application was whole.
int endApplication(int argc, char** argv)
{
    // The exit status tells the cases apart: 1 if the manager was never destroyed, 3 if it went
    // too late, 0 if it went in time.
    int status = 1;
    auto* application = new GuardedApplication(argc, argv);
    auto* manager = new QNetworkAccessManager(application);
    // A request under way gives the manager's thread something to deliver.
    manager->get(QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:9/"))));
    // Captures the local status by reference, so the application must be deleted before this
    // function returns.
    QObject::connect(manager, &QObject::destroyed, [&status] {
        // The cast succeeds only while the object is still a GuardedApplication. Once that class's
        // destructor has finished, as when QObject deletes the remaining children, it gives null.
        status = qobject_cast<GuardedApplication*>(QCoreApplication::instance()) ? 0 : 3;
    });
    delete application;
    return status;
}

} // namespace

void CoreApplicationTest::networkManagersGoBeforeTheApplication()
{
    // In a process of its own: the application object ends there.
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(END_APPLICATION)});
    // A child that hangs fails the test after 30 seconds. A crash shows in the exit status,
    // checked apart from the exit code.
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
}

int main(int argc, char** argv)
{
    // Must come before the QApplication below, since a process may have just one application
    // object at a time. Other arguments go on to Qt Test.
    if (argc == 2 && qstrcmp(argv[1], END_APPLICATION) == 0)
        return endApplication(argc, argv);
    // As QTEST_MAIN does it.
    QApplication application(argc, argv);
    application.setAttribute(Qt::AA_Use96Dpi, true);
    CoreApplicationTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_CoreApplication.moc"

// The platform seams: the URL opener (its allow-list, answers that always
// come later, and the desktop's opener program run without waiting on it),
// the host-page bridge and the network state.

#include "Support/FakePlatform.h"
#include "Core/Platform/UrlOpener.h"
#include "Support/UrlOpeners.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <optional>

using namespace Vantel::Core::Platform;
using Vantel::Tests::FakeUrlOpener;

// Checks the platform seams by putting a test double or a real desktop opener behind a static
// access point (UrlOpener, HostPageBridge) and calling through that point as the application
// would. The double lives on the test's stack, so the test takes it out again with
// install(nullptr) before the object dies. Answers to an opened address come through the event
// loop, so those tests wait with qWaitFor, and openAndWait records when the answer came. The
// signals of UrlOpener::events() are shared by all tests, which is why they are counted by
// address. The network tests use their own state objects and install nothing.
class PlatformTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QtTest runs a slot once for each row that the slot of the same name ending in _data
    // supplies; the row's columns are read back with QFETCH.
    void urlAllowList_data();
    void urlAllowList();
    void refusedAddressIsLoggedWithoutItsText();
    void outcomeArrivesLater_data();
    void outcomeArrivesLater();
    void desktopOpenerRunsTheProgram_data();
    void desktopOpenerRunsTheProgram();
    void desktopOpenerWithoutXdgOpenOnThePath();
    void desktopHasNoHostPage();
    void fakeHostPagePlaysThePage();
    void networkStateWithoutBackendKeepsDefaults();
    void fakeNetworkSwitches();
};

void PlatformTest::urlAllowList_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("https") << "https://www.fahrschule.example/kurse" << true;
    QTest::newRow("http upper case") << "HTTP://example.org" << true;
    QTest::newRow("mailto") << "mailto:info@fahrschule.example" << true;
    QTest::newRow("tel") << "tel:+49555123456" << true;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
    QTest::newRow("data") << "data:text/html,<b>x</b>" << false;
    QTest::newRow("relative") << "kurse/index.html" << false;
    QTest::newRow("http without host") << "http:///path" << false;
    QTest::newRow("empty mailto") << "mailto:" << false;
    QTest::newRow("does not parse") << "http://exa mple.org" << false;
    QTest::newRow("empty") << "" << false;
}

void PlatformTest::urlAllowList()
{
    QFETCH(QString, address);
    QFETCH(bool, allowed);
    FakeUrlOpener opener;
    UrlOpener::install(&opener);
    // The expected warning has to be announced before the call. QtTest also fails the test if it
    // does not come, so a silent refusal is caught too.
    if (!allowed)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("UrlOpener::open: refused"));
    QCOMPARE(UrlOpener::open(address), allowed);
    // The return value alone would not show that a refused address stayed away from the opener;
    // the fake's list must still be empty then.
    QCOMPARE(opener.opened.size(), allowed ? 1 : 0);
    UrlOpener::install(nullptr);
}

void PlatformTest::refusedAddressIsLoggedWithoutItsText()
{
    FakeUrlOpener opener;
    UrlOpener::install(&opener);
    // Given as a plain string, the message must match in full, so any part of the address after
    // the scheme would make this test fail.
    QTest::ignoreMessage(QtWarningMsg, "UrlOpener::open: refused an address with the scheme \"javascript\"");
    QVERIFY(!UrlOpener::open(QStringLiteral("javascript:steal(secretToken)")));
    UrlOpener::install(nullptr);
}

namespace {

// What reached the caller of one opening, and when.
struct Outcome
{
    // Empty until an answer comes, which keeps "no answer" apart from the answer false.
    std::optional<bool> answer;
    bool answeredInsideOpen = false;
    // Ticks of a 10 ms timer before the answer came.
    int ticksBefore = -1;
};

// Opens the address through the opener in force, for the context, while a
// 10 ms timer ticks; waits up to `timeoutMs` for the answer.
Outcome openAndWait(const QString& address, QObject* context, int timeoutMs = 5000)
{
    // The three values are shared with the callback because an answer may come after the wait has
    // timed out and this function has returned.
    auto outcome = std::make_shared<Outcome>();
    auto ticks = std::make_shared<int>(0);
    // True while open() is still on the call stack; the callback copies it to tell an answer given
    // inside open() from a later one.
    auto inside = std::make_shared<bool>(true);
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [ticks] { ++*ticks; });
    ticker.start(10);
    const bool handedOn = UrlOpener::open(address, context, [outcome, ticks, inside](bool opened) {
        outcome->answer = opened;
        outcome->answeredInsideOpen = *inside;
        outcome->ticksBefore = *ticks;
    });
    *inside = false;
    // qWaitFor keeps the event loop turning, which both the ticker and the answer need. A refused
    // address gets no wait and returns with an empty answer.
    if (handedOn && !QTest::qWaitFor([&] { return outcome->answer.has_value(); }, timeoutMs))
        qWarning("openAndWait: no answer");
    return *outcome;
}

// The signals of the spy that carry the address (answers to earlier tests
// may still come in).
int countOf(const QSignalSpy& spy, const QString& address)
{
    // Compares parsed URLs rather than text, so two spellings that QUrl parses to the same URL
    // count as one address.
    return int(std::count_if(spy.cbegin(), spy.cend(),
                             [&](const QList<QVariant>& arguments) { return arguments.first().toUrl() == QUrl(address); }));
}

// An executable shell script in the folder.
QString script(const QTemporaryDir& folder, const QString& name, const QByteArray& body)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    // An empty path reports the failure; the caller checks for it before using the command.
    if (!file.open(QIODevice::WriteOnly) || file.write("#!/bin/sh\n" + body + "\n") < 0)
        return {};
    // Closing writes out the buffered text, so the script is complete before anything starts it.
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

} // namespace

void PlatformTest::outcomeArrivesLater_data()
{
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<bool>("atOnce");
    QTest::addColumn<bool>("contextLives");
    QTest::newRow("opened") << true << false << true;
    QTest::newRow("failed") << false << false << true;
    QTest::newRow("opener answers inside openUrl") << false << true << true;
    // With the context gone the callback must stay silent, yet the failed signal is still
    // expected.
    QTest::newRow("caller gone before the answer") << false << false << false;
}

void PlatformTest::outcomeArrivesLater()
{
    QFETCH(bool, succeeds);
    QFETCH(bool, atOnce);
    QFETCH(bool, contextLives);
    FakeUrlOpener opener;
    opener.succeeds = succeeds;
    opener.answersAtOnce = atOnce;
    opener.answerAfterMs = 30;
    UrlOpener::install(&opener);
    QSignalSpy opened(UrlOpener::events(), &UrlOpenerEvents::opened);
    QSignalSpy failed(UrlOpener::events(), &UrlOpenerEvents::failed);
    const QString address = QStringLiteral("https://www.fahrschule.example/anmeldung.pdf");

    // Held by pointer so that the test can destroy the caller between the opening and the answer.
    auto context = std::make_unique<QObject>();
    bool called = false;
    QVERIFY(UrlOpener::open(address, context.get(), [&](bool) { called = true; }));
    // Holds in the row where the opener answers inside openUrl as well: the answer must be put off
    // until open() has returned.
    QVERIFY(!called);
    // No events are processed between open() and this point, so the caller is gone before a
    // delayed answer can be delivered.
    if (!contextLives)
        context.reset();
    QSignalSpy& expected = succeeds ? opened : failed;
    QVERIFY(QTest::qWaitFor([&] { return countOf(expected, address) > 0; }, 2000));
    QCOMPARE(countOf(expected, address), 1);
    QCOMPARE(countOf(succeeds ? failed : opened, address), 0);
    // The caller's answer comes in the same turn as the signal, and only to a caller that is still there.
    QCOMPARE(called, contextLives);
    UrlOpener::install(nullptr);
}

void PlatformTest::desktopOpenerRunsTheProgram_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("handOverMs");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<bool>("slow");
    QTest::newRow("program ends with 0") << QByteArray("exit 0") << 5000 << true << false;
    QTest::newRow("no handler: ends with 3") << QByteArray("exit 3") << 5000 << false << false;
    QTest::newRow("fails after a while") << QByteArray("sleep 0.3; exit 4") << 5000 << false << true;
    // The script would run for 3 s, but the hand-over time is 200 ms: the answer true is due after
    // about 20 ticks of the 10 ms timer, well inside the 2000 ms limit.
    QTest::newRow("handler keeps running") << QByteArray("sleep 3") << 200 << true << true;
    // The shell kills itself, so the program ends by a signal and not with an exit code of its
    // own.
    QTest::newRow("killed") << QByteArray("kill -9 $$") << 5000 << false << false;
}

void PlatformTest::desktopOpenerRunsTheProgram()
{
    QFETCH(QByteArray, body);
    QFETCH(int, handOverMs);
    QFETCH(bool, opened);
    QFETCH(bool, slow);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The address reaches the program as its one argument, untouched by any shell.
    const QString seen = folder.filePath(QStringLiteral("seen"));
    // The script notes its argument count and first argument before it runs the row's body, so the
    // note exists even when the body kills the shell or keeps running.
    const QString command =
        script(folder, QStringLiteral("opener"), "printf '%s|%s' \"$#\" \"$1\" > '" + seen.toUtf8() + "'; " + body);
    QVERIFY(!command.isEmpty());
    DesktopUrlOpener desktop(command, handOverMs);
    UrlOpener::install(&desktop);
    // Full of characters that a shell would act on, such as ; & ' and $(id). Split or expanded by
    // one, the address would not give the count 1 and the same text below.
    const QString address = QStringLiteral("https://www.fahrschule.example/a%20b;echo%20'x'?x=1&token=geheim$(id)");
    // The lookahead (?!.*geheim) rejects a message that repeats the token from the query after the
    // fixed opening words.
    if (!opened)
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^DesktopUrlOpener::openUrl: an address with the scheme "
                                                               "\"https\" was not opened: (?!.*geheim)")));
    QObject context;
    QElapsedTimer clock;
    clock.start();
    const Outcome outcome = openAndWait(address, &context);
    QVERIFY2(outcome.answer.has_value(), "no answer");
    QCOMPARE(*outcome.answer, opened);
    QVERIFY(!outcome.answeredInsideOpen);
    if (slow) {
        // The loop went on while the program ran.
        QVERIFY2(outcome.ticksBefore >= 5, qPrintable(QString::number(outcome.ticksBefore)));
    }
    // A handler that keeps running counts as opened after the hand-over time, not when it ends.
    QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
    QFile file(seen);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // For an address passed on whole the file reads "1|" followed by the fully encoded URL.
    QCOMPARE(QString::fromUtf8(file.readAll()), QStringLiteral("1|") + QUrl(address).toString(QUrl::FullyEncoded));
    UrlOpener::install(nullptr);
}

void PlatformTest::desktopOpenerWithoutXdgOpenOnThePath()
{
    // The system's own opener, on a system where no opener program is installed.
    QCOMPARE(DesktopUrlOpener::defaultCommand(), QStringLiteral("xdg-open"));
    // With PATH pointing at an empty folder the lookup of xdg-open finds nothing. No opener is
    // installed here, so the test relies on the earlier ones having taken theirs out.
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(empty.path()));
    QSignalSpy failed(UrlOpener::events(), &UrlOpenerEvents::failed);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^DesktopUrlOpener::openUrl: an address with "
                                                                          "the scheme \"mailto\" was not opened: xdg-open could not be started$")));
    QObject context;
    QElapsedTimer clock;
    clock.start();
    const Outcome outcome = openAndWait(QStringLiteral("mailto:info@fahrschule.example"), &context);
    // Put back before the checks, because a failing check leaves the function at once and later
    // tests would inherit the empty PATH.
    qputenv("PATH", path);
    QVERIFY(outcome.answer.has_value());
    QCOMPARE(*outcome.answer, false);
    // A program that cannot even start must also be reported later, not from inside open().
    QVERIFY(!outcome.answeredInsideOpen);
    QVERIFY(clock.elapsed() < 2000);
    QCOMPARE(countOf(failed, QStringLiteral("mailto:info@fahrschule.example")), 1);
}

void PlatformTest::desktopHasNoHostPage()
{
    IHostPageBridge& bridge = HostPageBridge::instance();
    QVERIFY(!bridge.isAvailable());
    bool called = false;
    bridge.addCallback(QStringLiteral("GoTo"), [&](const QVariantList&) { called = true; });
    // Without a page the call must simply return, and it must not set off the registered callback.
    bridge.call(QStringLiteral("Ready"));
    QVERIFY(!called);
}

void PlatformTest::fakeHostPagePlaysThePage()
{
    FakeHostPageBridge fake;
    HostPageBridge::install(&fake);
    QVariantList got;
    HostPageBridge::instance().addCallback(QStringLiteral("GoTo"), [&](const QVariantList& a) { got = a; });
    HostPageBridge::instance().call(QStringLiteral("ActionLog"), {QStringLiteral("Navigation"), 12, QString()});
    // callBack plays the page's side: it is true for the name registered above and false for one
    // that nobody registered.
    QVERIFY(fake.callBack(QStringLiteral("GoTo"), {42}));
    QVERIFY(!fake.callBack(QStringLiteral("ResetToMain")));
    QCOMPARE(got, QVariantList{42});
    // Calls from the page do not count here; the list holds what the application sent to the page.
    QCOMPARE(fake.calls.size(), 1);
    QCOMPARE(fake.calls.first().first, QStringLiteral("ActionLog"));
    HostPageBridge::install(nullptr);
    QVERIFY(!HostPageBridge::instance().isAvailable());
}

void PlatformTest::networkStateWithoutBackendKeepsDefaults()
{
    QtNetworkState state;
    // With a backend the values depend on the machine's real connection, so the defaults could not
    // be checked.
    if (state.isSupported())
        QSKIP("this machine has a network-information backend");
    // The app's defaults: reachable, neither Wi-Fi nor mobile.
    QVERIFY(state.isReachable());
    QVERIFY(!state.isWifi());
    QVERIFY(!state.isMobile());
}

void PlatformTest::fakeNetworkSwitches()
{
    FakeNetworkState state(FakeNetworkState::Kind::Wifi);
    QSignalSpy changed(&state, &INetworkState::changed);
    QCOMPARE(state.typeName(), QStringLiteral("wifi"));
    state.setKind(FakeNetworkState::Kind::Mobile);
    QCOMPARE(state.typeName(), QStringLiteral("mobile"));
    state.setKind(FakeNetworkState::Kind::Mobile);
    state.setKind(FakeNetworkState::Kind::None);
    QCOMPARE(state.typeName(), QStringLiteral("none"));
    QVERIFY(!state.isReachable());
    // Wifi to Mobile and Mobile to None make two signals; setting Mobile a second time must add
    // none.
    QCOMPARE(changed.size(), 2);
}

// Provides a QCoreApplication, whose event loop the timers and waits need, without requiring a
// display.
QTEST_GUILESS_MAIN(PlatformTest)
#include "tst_Platform.moc"

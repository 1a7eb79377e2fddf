// The platform seams: the URL opener's allow-list, the host-page bridge and
// the network state.

#include "Core/Platform/HostPageBridge.h"
#include "Core/Platform/NetworkState.h"
#include "Core/Platform/UrlOpener.h"

#include <QSignalSpy>
#include <QtTest>

using namespace Vantel::Core::Platform;

class PlatformTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void urlAllowList_data();
    void urlAllowList();
    void refusedAddressIsLoggedWithoutItsText();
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
    RecordingUrlOpener opener;
    UrlOpener::install(&opener);
    if (!allowed)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("UrlOpener::open: refused"));
    QCOMPARE(UrlOpener::open(address), allowed);
    QCOMPARE(opener.opened.size(), allowed ? 1 : 0);
    UrlOpener::install(nullptr);
}

void PlatformTest::refusedAddressIsLoggedWithoutItsText()
{
    RecordingUrlOpener opener;
    UrlOpener::install(&opener);
    QTest::ignoreMessage(QtWarningMsg, "UrlOpener::open: refused an address with the scheme \"javascript\"");
    QVERIFY(!UrlOpener::open(QStringLiteral("javascript:steal(secretToken)")));
    UrlOpener::install(nullptr);
}

void PlatformTest::desktopHasNoHostPage()
{
    IHostPageBridge& bridge = HostPageBridge::instance();
    QVERIFY(!bridge.isAvailable());
    bool called = false;
    bridge.addCallback(QStringLiteral("GoTo"), [&](const QVariantList&) { called = true; });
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
    QVERIFY(fake.callBack(QStringLiteral("GoTo"), {42}));
    QVERIFY(!fake.callBack(QStringLiteral("ResetToMain")));
    QCOMPARE(got, QVariantList{42});
    QCOMPARE(fake.calls.size(), 1);
    QCOMPARE(fake.calls.first().first, QStringLiteral("ActionLog"));
    HostPageBridge::install(nullptr);
    QVERIFY(!HostPageBridge::instance().isAvailable());
}

void PlatformTest::networkStateWithoutBackendKeepsDefaults()
{
    QtNetworkState state;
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
    QCOMPARE(changed.size(), 2);
}

QTEST_GUILESS_MAIN(PlatformTest)
#include "tst_Platform.moc"

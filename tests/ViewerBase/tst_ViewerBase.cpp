// The viewer base end to end against the stand-in content service on
// 127.0.0.1: start-up from an empty and from a filled device cache, refused
// sign-ins, failed transfers, the refresh timer, the client-data queue,
// navigation, language change and push display, and links that the system
// could not open. Frames and "now" are stepped
// by hand; the network state is a fake.

#include "BL/AppStringTableManager.h"
#include "BL/CacheManager.h"
#include "BL/Controller.h"
#include "BL/DeviceCache.h"
#include "BL/SettingManager.h"
#include "Core/Components/Button.h"
#include "Core/Error.h"
#include "Core/Files/StorageFolder.h"
#include "Support/FakePlatform.h"
#include "Core/Platform/UrlOpener.h"
#include "Core/Time/Clock.h"
#include "Core/Time/FrameClock.h"
#include "Core/Xml/XmlElement.h"
#include "ServiceAccess/Service/DataService.h"
#include "ServiceAccess/Transfer/AppClientDataPostRequest.h"
#include "ServiceAccess/Transfer/DeviceCredentials.h"
#include "ServiceAccess/Transfer/Objects/Content.h"
#include "StandIn/ContentStandIn.h"
#include "Support/Envelopes.h"
#include "Support/DemoContent.h"
#include "Support/Files.h"
#include "Support/UrlOpeners.h"
#include "Support/FakePush.h"
#include "Viewer/Base/RepeatingTimer.h"
#include "Viewer/Component/LoadingBox.h"
#include "Viewer/Component/MessageBox.h"
#include "Viewer/Controls/LinkControl.h"
#include "Viewer/Data/SharedData.h"
#include "Viewer/ViewerBase.h"
#include "Viewer/Views/View.h"
#include "Viewer/Views/ViewContainer.h"
#include "Core/Utils/Values.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <functional>
#include <memory>

using namespace Vantel::Pagora;
using Vantel::Core::Error;
using Vantel::Core::Files::StorageFolder;
using Vantel::Core::Platform::FakeNetworkState;
using Vantel::Core::Platform::UrlOpener;
using Vantel::Core::Time::Clock;
using Vantel::Core::Time::FrameClock;
using Vantel::Core::Time::ManualClock;
using Vantel::Core::Time::ManualFrameClock;
using Vantel::Core::Xml::XmlElement;
using Vantel::Pagora::BL::AppStringTableManager;
using Vantel::Pagora::BL::CacheManager;
using Vantel::Pagora::BL::Controller;
using Vantel::Pagora::BL::SettingManager;
using Vantel::Pagora::BL::Event::CacheStatusEvent;
using Vantel::Pagora::ServiceAccess::Transfer::AppClientDataPostRequest;
using Vantel::Pagora::ServiceAccess::Transfer::DeviceCredentials;
using Vantel::Pagora::Viewer::ViewerBase;
using Vantel::Pagora::Viewer::Base::FakePushNotificationSource;
using Vantel::Pagora::Viewer::Component::LoadingBox;
using Vantel::Pagora::Viewer::Component::MessageBox;
using Vantel::Tools::StandIn::ContentStandIn;
using Vantel::Tools::StandIn::Fault;
using Kind = FakeNetworkState::Kind;
using Vantel::Tests::copyFolder;
using Vantel::Tests::readFile;
using Vantel::Tests::writeFile;
using Vantel::Tests::requestKinds;
using Vantel::Tests::FakeUrlOpener;
using Vantel::NaN;

namespace {

// Milliseconds, the unit of the clock and of the timer intervals: 60 * kMinute is 3,600,000, one
// hour.
constexpr qint64 kMinute = 60000;

// What a test may vary in a viewer's build. The defaults sign in to app 103 with the role password
// that the demo content accepts; NaN and an empty optional mean "not given".
struct Params
{
    double appId = 103;
    std::optional<QString> appIdentifier;
    std::optional<QString> rolePassword = QStringLiteral("demopass");
    // NaN makes the root page (content 1) the home page. Another id makes that page the home,
    // provided it is in the cache; contentSelected() covers both.
    double initialContentId = NaN;
};

// A build of the viewer as the app layer makes one: build parameters, a
// device cache, and the sign-in started once the container is created.
class TestViewer : public ViewerBase
{
public:
    explicit TestViewer(const Params& params)
        : _Params(params)
    {
        // The cache object is new for each viewer, but its documents lie in the storage folder. A
        // second viewer in the same test therefore finds what the first one stored.
        _Cache = std::make_shared<BL::DeviceCache>();
    }

    // Counts the calls, so that a test can tell one report of a failure from several.
    int failures = 0;

    using ViewerBase::credentials;
    using ViewerBase::initializeComplete;
    using ViewerBase::loadCache;
    double appId() const { return buildParameters()._AppId; }
    const DeviceCredentialsPtr& lastCredentials() const { return _LastCredentials; }

protected:
    // Reads _Params, which is set only after the base constructor has run, so the parameters
    // cannot be handed over any earlier than this hook.
    void initializeParameters() override
    {
        Viewer::ViewerBuildParameters parameters;
        parameters._AppId = _Params.appId;
        parameters._AppIdentifier = _Params.appIdentifier;
        parameters._RolePassword = _Params.rolePassword;
        parameters._InitialContentId = _Params.initialContentId;
        setBuildParameters(parameters);
    }
    // With a filled cache the sign-in puts content into the container in the same step, so the
    // container has to exist first.
    void onViewContainerCreationComplete() override { initializeData(); }
    void initializeFailed() override { ++failures; }

private:
    Params _Params;
};

// Looks through all widgets of the application, so a box is found whatever its parent is. Closed
// boxes that are not deleted yet are skipped: the size of the list is the number of messages still
// waiting for an answer. The order of the list is not defined, so first() is meant for cases where
// one box is expected.
QList<MessageBox*> openBoxes()
{
    QList<MessageBox*> boxes;
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* box = qobject_cast<MessageBox*>(widget); box && !box->isClosed())
            boxes << box;
    return boxes;
}

void press(MessageBox* box, const QString& name)
{
    for (auto* button : box->buttons())
        if (button->objectName() == name) {
            // The signal is emitted directly, without mouse events. The loop ends right after it,
            // because the handler may close the box whose buttons are being walked through.
            Q_EMIT button->clicked();
            return;
        }
    // QFAIL records the failure and leaves this helper; the calling test runs on to its own next
    // check.
    QFAIL(qPrintable(QStringLiteral("no button ") + name));
}

// Keeps the box's order, so comparing with {"retry", "close"} checks the order of the buttons as
// well as their names.
QStringList buttonNames(MessageBox* box)
{
    QStringList names;
    for (auto* button : box->buttons())
        names << button->objectName();
    return names;
}

// Builds a record with a single field. The tests later look for its value in the file where the
// service logs client data, so records of one test need different values. A content id of 0 makes
// a record that the viewer refuses to queue.
std::shared_ptr<AppClientDataPostRequest> clientData(double contentId, const QString& value)
{
    auto record = std::make_shared<AppClientDataPostRequest>();
    record->setContentId(contentId);
    record->setFeatureKey(QStringLiteral("userprofile"));
    XmlElement data = XmlElement::create(QStringLiteral("Data"));
    data.appendElement(QStringLiteral("Field")).setAttribute(QStringLiteral("value"), value);
    record->setData(data);
    return record;
}

} // namespace

// Qt Test calls init() and cleanup() around every test function and every data row, so each gets
// its own content folder, storage folder and service. The viewer is not made there: a test first
// edits the content or sets a fault and then calls start() itself. The clocks, the network state
// and the push source belong to the test object and live through the whole run.
class ViewerBaseTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    // Start-up and sign-in.
    void cacheKey_data();
    void cacheKey();
    void builtInCredentials_data();
    void builtInCredentials();
    void startWithEmptyCache();
    void startWithFilledCache_data();
    void startWithFilledCache();
    void cacheWithoutStringTableIsDownloaded();
    void deviceIdentifierIsKept();
    void signInWithoutAppFails();
    void loginPageWithoutBuiltInCredentials();
    void refusedSettingsCallsInitializeFailed();
    void unusableDownloadOffersRetry();
    void orientationFollowsTheWindow();

    // Refusals and failed transfers.
    void knownRefusalWaitsForOk_data();
    void knownRefusalWaitsForOk();
    void loginInvalidRestoresLastCredentials();
    void failedDownloadAsksToRetry();
    void retryDialogCloseStartsOver();
    void failedSilentRefreshKeepsCache();

    // The refresh timer.
    void refreshTickByNetwork();
    void mobileQuestionDoesNotStack();
    void intervalsAreBounded_data();
    void intervalsAreBounded();

    // Client data.
    void clientDataWaitsForNetwork();
    void clientDataRetriesThenDrops();
    void clientDataSucceedsAfterTwoFailures();
    void clientDataOneAtATime();
    void clientDataWithoutAnswerRecordIsRetried();

    // Navigation, language, push.
    void contentSelected_data();
    void contentSelected();
    void backKeyAndHome();
    void appSelected_data();
    void appSelected();
    void temporaryPageKeepsContent();
    void returnHomeTimeout();
    void screensaverAndUserProfile();
    void languageChange();
    void languageWithoutStringTable();
    void backgroundPush_data();
    void backgroundPush();
    void foregroundPush();
    void pushWaitsForFirstPage();

    // Links.
    void linkThatDoesNotOpen_data();
    void linkThatDoesNotOpen();

private:
    TestViewer* start(const Params& params = {});
    void stop();
    // Steps frames while the event loop runs until the condition holds.
    bool pump(const std::function<bool()>& condition, int timeoutMs = 15000);
    // Runs the loop for a while, stepping frames.
    void settle(int ms);
    bool idle();
    bool firstPageShown();
    // Starts a viewer, waits for the first page and stops it: the device cache is filled.
    void fillCache();
    // Advances "now" and steps a frame or two.
    void advance(qint64 ms);
    double shownContentId() const;
    QString content(const QString& name) const { return _Content->path() + QLatin1Char('/') + name; }
    void setSetting(const QString& key, const QString& value);
    // Plays the fault instead of the answer to the next `times` calls that
    // carry a request of that kind (-1: every one).
    void faultOnGroup(const QString& kind, const Fault& fault, int times = 1);
    // Waits for the first page and a quiet controller; forgets the loading
    // boxes shown until then.
    bool ready();

    // Two separate folders: this one is the service's data, which tests edit through content() and
    // setSetting(); _Storage is the viewer's device and keeps its documents over stop() and
    // start() within one test.
    std::unique_ptr<QTemporaryDir> _Content;
    std::unique_ptr<QTemporaryDir> _Storage;
    std::unique_ptr<ContentStandIn> _Service;
    ManualFrameClock _Frames;
    // Time stands still unless advance() or setNow() moves it. However long a test really takes,
    // no refresh or retry falls due by itself.
    ManualClock _Clock{1'700'000'000'000};
    FakeNetworkState _Network{Kind::Wifi};
    FakePushNotificationSource _Push;
    // Set by start(), deleted and set to null again by stop(). Tests that never start a viewer
    // leave it null.
    TestViewer* _Viewer = nullptr;
    // The text of each call in order of arrival. It is emptied together with the service's
    // counters, so index n is the call that raised callCount() to n + 1.
    QStringList _Received;
    // Counts requests that were sent while a loading box was open, not the boxes themselves. 0
    // therefore means that whatever was loaded went on silently.
    int _BoxesShown = 0;
};

void ViewerBaseTest::initTestCase()
{
    // Installed once for the whole run, before the first viewer exists. The viewer's timers then
    // see an hour pass as soon as a test says so.
    FrameClock::install(&_Frames);
    Clock::install(&_Clock);
}

void ViewerBaseTest::init()
{
    _Content = std::make_unique<QTemporaryDir>();
    _Storage = std::make_unique<QTemporaryDir>();
    // The service works on a copy, because setSetting() and several tests rewrite its files; the
    // demo content itself stays as it is for the next test.
    QVERIFY(copyFolder(QStringLiteral(VANTEL_DEMO_CONTENT_DIR), _Content->path()));
    // The viewer's start and refresh are not about maps: no offline tiles.
    QVERIFY(Vantel::Tests::dropOfflineAreas(_Content->path()));
    // Has to be set before start(), since the viewer looks for its cached documents as soon as it
    // signs in.
    StorageFolder::setPath(_Storage->path());
    _Service = std::make_unique<ContentStandIn>(_Content->path());
    // The service listens before start() asks it for its address.
    QVERIFY(_Service->listen());
    _Received.clear();
    // Connected first, so a call is already recorded when the handler from faultOnGroup() runs for
    // it: slots run in the order of their connection. The connection ends with the service, and
    // init() makes a new one for the next service.
    connect(_Service.get(), &ContentStandIn::callReceived, this, [this](const QString& text) { _Received << text; });
    // The fake outlives the test, and some tests leave it at None or Mobile.
    _Network.setKind(Kind::Wifi);
}

void ViewerBaseTest::cleanup()
{
    // The viewer goes first, while the service can still answer its open requests and the storage
    // folder still takes its documents. The folders go last.
    stop();
    _Service.reset();
    _Storage.reset();
    _Content.reset();
}

TestViewer* ViewerBaseTest::start(const Params& params)
{
    // Repeated for each viewer, because stop() resets the setting manager.
    SettingManager::instance().setServiceWSDL(_Service->wsdlUrl());
    SettingManager::instance().setServiceRequestTimeout(10);
    _Viewer = new TestViewer(params);
    // The fakes are in place before show() sets the start-up going, so that it does not run on the
    // real network state or push source.
    _Viewer->setNetworkState(&_Network);
    _Viewer->setPushNotificationSource(&_Push);
    // Higher than wide: orientationFollowsTheWindow() relies on starting in portrait.
    _Viewer->resize(480, 800);
    _BoxesShown = 0;
    _Viewer->show();
    // The viewer's own listener is in place now and runs first.
    _Frames.step();
    QTest::qWait(0);
    // The viewer is the context of the connection, so it ends when the viewer is deleted. A second
    // start() in the same test would otherwise leave two handlers that count.
    connect(Controller::instance(), &Controller::requestSent, _Viewer, [this] {
        if (_Viewer->loadingBox() && !_Viewer->loadingBox()->isClosed())
            ++_BoxesShown;
    });
    // Waits for the container, not for a page. A test can still look at the loading box or set a
    // fault for a later request group; tests that need the first page call ready() next.
    pump([this] { return _Viewer->viewContainer() && _Viewer->viewContainer()->isCreationComplete(); });
    return _Viewer;
}

// Ends the viewer and the shared state it leaves in the process, but keeps the storage folder. A
// start() after it behaves like a new launch of the app on the same device. It may be called with
// no viewer running, as cleanup() does after tests that never started one.
void ViewerBaseTest::stop()
{
    if (_Viewer) {
        // Let what is under way end before the singletons go.
        pump([this] { return idle(); }, 5000);
        delete _Viewer;
        _Viewer = nullptr;
    }
    // Boxes that belonged to the viewer are gone by now. Those left over are deleted by hand, or
    // openBoxes() would find them in the next test.
    for (MessageBox* box : openBoxes())
        delete box;
    // The singletons are dropped after the viewer that uses them. The next viewer then gets new
    // ones and has to read its state back from storage.
    CacheManager::resetInstance();
    Controller::resetInstance();
    ServiceAccess::Service::DataService::resetInstance();
    AppStringTableManager::resetInstance();
    SettingManager::instance().resetForTest();
    Viewer::Data::SharedData::resetInstance();
    // Lets work that is still queued for a frame run now and not under the next viewer.
    _Frames.step(2);
}

bool ViewerBaseTest::pump(const std::function<bool()>& condition, int timeoutMs)
{
    // A frame is stepped before each check, because much of the viewer's work happens on frames;
    // the event loop runs between the checks, so answers of the service come in. The limit is real
    // time and has nothing to do with _Clock. False means that the condition never held, so
    // callers wrap the call in QVERIFY.
    return QTest::qWaitFor(
        [&] {
            _Frames.step();
            return condition();
        },
        timeoutMs);
}

// For checks that something did not happen, where there is no condition to wait for. It measures
// real time, so delayed answers arrive while "now" stays put. With a pause of at least 5 ms per
// round, settle(100) steps at most about 20 frames.
void ViewerBaseTest::settle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        _Frames.step();
        QTest::qWait(5);
    }
}

bool ViewerBaseTest::idle()
{
    // The request queue and the load it serves are tracked by two objects, and a test may go on
    // only when both are done.
    return !Controller::instance()->hasPendingRequests() && !CacheManager::instance()->isLoading();
}

bool ViewerBaseTest::firstPageShown()
{
    // Both parts are needed: with a filled cache the first initialisation is complete before the
    // container has built its view.
    return _Viewer->firstInitializeComplete() && _Viewer->viewContainer()->hasView();
}

// After this the device holds a complete cache and the calls count from 0 again. The list of calls
// and the service's counter are cleared together, because tests use a count as an index into the
// list.
void ViewerBaseTest::fillCache()
{
    start();
    QVERIFY(ready());
    stop();
    _Received.clear();
    _Service->resetCounters();
}

void ViewerBaseTest::advance(qint64 ms)
{
    // The clock moves first, then the frames on which due timers are noticed. The time jumps in
    // one go: with advance(3,600,000) the viewer sees the hour after, but no moment in between.
    _Clock.advance(ms);
    _Frames.step(3);
}

double ViewerBaseTest::shownContentId() const
{
    auto* view = _Viewer->viewContainer()->view();
    // NaN equals no number, so an empty container never matches an expected content id.
    return view ? view->contentId() : NaN;
}

// Edits the service's copy of the settings. It has to run before start(), because the viewer takes
// the settings over during its sign-in.
void ViewerBaseTest::setSetting(const QString& key, const QString& value)
{
    XmlElement settings = XmlElement::parse(readFile(content(QStringLiteral("settings.xml"))));
    bool found = false;
    // The loop variable is a copy, but a copy of a handle: the code relies on setAttribute()
    // reaching the element in the tree that is written out below.
    for (XmlElement setting : settings.children())
        if (setting.attributeText(QStringLiteral("key")) == key) {
            setting.setAttribute(QStringLiteral("value"), value);
            found = true;
        }
    // A key that the demo content does not have is appended, so a test need not know which
    // settings are there already.
    if (!found) {
        XmlElement setting = settings.appendElement(QStringLiteral("Setting"));
        setting.setAttribute(QStringLiteral("key"), key);
        setting.setAttribute(QStringLiteral("value"), value);
    }
    QVERIFY(writeFile(content(QStringLiteral("settings.xml")), settings.toString().toUtf8()));
}

// The handler is bound to the service as its receiver. A test can therefore cut off just the
// faults by disconnecting that receiver, while the handler that fills _Received, bound to the test
// object, stays connected.
void ViewerBaseTest::faultOnGroup(const QString& kind, const Fault& fault, int times)
{
    // The lambda keeps its captures constant, so the count lies behind a shared pointer, where it
    // can still be lowered.
    auto remaining = std::make_shared<int>(times);
    // The stand-in raises callReceived before it picks the fault of the call.
    connect(_Service.get(), &ContentStandIn::callReceived, _Service.get(),
            [this, kind, fault, remaining](const QString& text) {
                if (*remaining == 0 || !requestKinds(text).contains(kind))
                    return;
                // A count of -1 is never lowered and so never reaches 0, which makes the fault
                // last for as long as the connection does.
                if (*remaining > 0)
                    --*remaining;
                // The fault covers just the call that is being received. The next call is judged
                // anew by its kinds, so groups of other kinds get their normal answer.
                _Service->setFault(fault.only(1));
            });
}

bool ViewerBaseTest::ready()
{
    const bool result = pump([this] { return firstPageShown() && idle(); });
    _BoxesShown = 0;
    return result;
}

// --- Start-up and sign-in -----------------------------------------------------

void ViewerBaseTest::cacheKey_data()
{
    QTest::addColumn<double>("appId");
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("key");
    // The key carries the SHA-256 of the password as 64 hex digits, not the password, because it
    // becomes part of file names.
    const QString digest = QString::fromLatin1(QCryptographicHash::hash("demopass", QCryptographicHash::Sha256).toHex());
    QTest::newRow("id and role") << 103.0 << QString() << "demopass" << QStringLiteral("id103Role") + digest;
    QTest::newRow("id only") << 103.0 << QString() << QString() << "id103";
    // The identifier counts only when the app id is NaN.
    QTest::newRow("id wins over identifier") << 103.0 << "x" << QString() << "id103";
    // Since the key is used in file names, a slash may not stay in it; it becomes %2F. Hyphen and
    // underscore in the next row are kept.
    QTest::newRow("identifier with slash") << NaN << "a/b" << QString() << "identa%2Fb";
    QTest::newRow("identifier kept") << NaN << "Fahr-schule_1" << QString() << "identFahr-schule_1";
    // Encoded byte by byte from UTF-8: "ä" is the two bytes C3 and A4, the space is 20.
    QTest::newRow("identifier non-ascii") << NaN << QStringLiteral("ä ") << QString() << "ident%C3%A4%20";
    // pagora-sync fills a folder under the same key (one function for both).
    QTest::newRow("identifier with dot and tilde") << NaN << "a.b~c" << QString() << "identa%2Eb%7Ec";
}

void ViewerBaseTest::cacheKey()
{
    QFETCH(double, appId);
    QFETCH(QString, identifier);
    QFETCH(QString, password);
    QFETCH(QString, key);
    // QString() is null and stands for "not given"; an empty but non-null text would count as
    // given.
    const auto optional = [](const QString& text) { return text.isNull() ? std::nullopt : std::optional(text); };
    const QString result = ViewerBase::cacheKey(appId, optional(identifier), optional(password));
    QCOMPARE(result, key);
    // Any text contains the empty one, so without this condition the rows without a password would
    // fail.
    if (!password.isNull())
        QVERIFY(!result.contains(password));
}

void ViewerBaseTest::builtInCredentials_data()
{
    QTest::addColumn<double>("appId");
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("obligatory");
    QTest::addColumn<bool>("builtIn");
    // The expected value is true when an app is named, by id or identifier, and the password is
    // either given or not obligatory. App 103 without its obligatory password gives false, and so
    // does a password without an app.
    QTest::newRow("nothing") << NaN << QString() << QString() << false << false;
    QTest::newRow("password alone") << NaN << QString() << "demopass" << false << false;
    QTest::newRow("app id") << 103.0 << QString() << QString() << false << true;
    QTest::newRow("identifier") << NaN << "fahrschule" << QString() << false << true;
    QTest::newRow("obligatory password missing") << 103.0 << QString() << QString() << true << false;
    QTest::newRow("obligatory password given") << NaN << "fahrschule" << "demopass" << true << true;
}

// A build signs in by itself when it names an app and has the password it needs.
void ViewerBaseTest::builtInCredentials()
{
    QFETCH(double, appId);
    QFETCH(QString, identifier);
    QFETCH(QString, password);
    QFETCH(bool, obligatory);
    QFETCH(bool, builtIn);
    const auto optional = [](const QString& text) { return text.isNull() ? std::nullopt : std::optional(text); };
    Viewer::ViewerBuildParameters parameters;
    parameters._AppId = appId;
    parameters._AppIdentifier = optional(identifier);
    parameters._RolePassword = optional(password);
    parameters._IsRolePasswordObligatory = obligatory;
    QCOMPARE(parameters.hasHardcodedCredentials(), builtIn);
}

void ViewerBaseTest::startWithEmptyCache()
{
    // Holding back the first answer leaves time to see the loading box before the first page takes
    // over.
    _Service->setFault(Fault::delay(200).only(1));
    start();
    // The loading box is up from the first request group on and stays until the first page.
    QVERIFY(pump([this] { return _Viewer->loadingBox() && !_Viewer->loadingBox()->isClosed(); }));
    QVERIFY(!_Viewer->firstInitializeComplete());
    QVERIFY(pump([this] { return firstPageShown(); }));
    QCOMPARE(shownContentId(), 1.0);
    QVERIFY(pump([this] { return idle() && _Viewer->loadingBox()->isClosed(); }));
    // The count shows that the box was up while a request was being sent, not merely at some time
    // in between.
    QVERIFY(_BoxesShown >= 1);
    QVERIFY(openBoxes().isEmpty());

    // The download went in the fixed order, signed in as the build.
    QVERIFY(_Received.size() >= 3);
    // One call carries a group of requests. The old session is cleared in the same group that asks
    // for the settings, and ahead of them.
    QCOMPARE(requestKinds(_Received.at(0)), QStringList({"ClearSessionRequest", "SettingsRequest"}));
    const XmlElement credentials = XmlElement::parse(_Received.at(0)).firstChild(QStringLiteral("DeviceCredentials"));
    QCOMPARE(credentials.attributeText(QStringLiteral("ApplicationKey")), QStringLiteral("App"));
    QCOMPARE(credentials.attributeText(QStringLiteral("AppId")), QStringLiteral("103"));
    QCOMPARE(credentials.attributeText(QStringLiteral("Version")), QStringLiteral("3.1.483 - 21.08.2019"));
    QCOMPARE(credentials.attributeText(QStringLiteral("DeviceIdentifier")), _Viewer->deviceIdentifier());
    QVERIFY(!credentials.attributeText(QStringLiteral("OS")).isEmpty());

    // The refresh timer runs with the settings' interval.
    QVERIFY(_Viewer->cacheRefreshTimer() && _Viewer->cacheRefreshTimer()->isRunning());
    // The interval is in milliseconds; 60 minutes are 3,600,000.
    QCOMPARE(_Viewer->cacheRefreshTimer()->interval(), 60.0 * kMinute);
    // The cache's documents carry the key, never the password.
    bool stored = false;
    for (const QString& name : QDir(_Storage->path()).entryList(QDir::Files)) {
        QVERIFY(!name.contains(QStringLiteral("demopass")));
        // The start of the key that cacheKey() makes for app 103 with a role password.
        stored = stored || name.startsWith(QStringLiteral("id103Role"));
    }
    // With an empty folder the loop above would have nothing to check and the test would pass
    // unnoticed.
    QVERIFY(stored);
}

void ViewerBaseTest::startWithFilledCache_data()
{
    QTest::addColumn<bool>("network");
    QTest::newRow("wifi") << true;
    QTest::newRow("offline") << false;
}

void ViewerBaseTest::startWithFilledCache()
{
    QFETCH(bool, network);
    fillCache();
    _Network.setKind(network ? Kind::Wifi : Kind::None);
    // The fault has no limit, so every answer is late and the refresh is sure to be still running
    // when the first page is up.
    _Service->setFault(Fault::delay(300));
    start();
    // Shown from the cache in the step that starts the sign-in.
    QVERIFY(pump([this] { return _Viewer->viewContainer()->hasContent(); }, 2000));
    QCOMPARE(_Viewer->viewContainer()->content()->contentId(), 1.0);
    // Complete from the cache alone, with no answer from the service yet. With an empty cache this
    // is still false while the loading box is up.
    QVERIFY(_Viewer->firstInitializeComplete());
    QVERIFY(_Viewer->cacheRefreshTimer()->isRunning());
    QVERIFY(pump([this] { return firstPageShown(); }));
    // A QPointer becomes null when the old page is deleted. A new page that happens to get the
    // same address is therefore still told apart from the old one further down.
    QPointer<Viewer::Views::View> first = _Viewer->viewContainer()->view();
    if (!network) {
        settle(300);
        // fillCache() has set the counter back, so 0 means that this viewer did not call at all.
        QCOMPARE(_Service->callCount(), 0);
        QVERIFY(!Controller::instance()->hasPendingRequests());
        return;
    }
    // A silent refresh behind the page: no loading box; its completion rebuilds the page.
    QVERIFY(Controller::instance()->hasPendingRequests());
    QVERIFY(pump([this] { return idle(); }));
    QVERIFY(_Service->callCount() >= 3);
    QCOMPARE(_BoxesShown, 0);
    // Null and not just closed: a silent start never creates the box.
    QVERIFY(!_Viewer->loadingBox());
    QVERIFY(pump([&] { return _Viewer->viewContainer()->view() != first.data(); }));
    QCOMPARE(shownContentId(), 1.0);
}

void ViewerBaseTest::cacheWithoutStringTableIsDownloaded()
{
    fillCache();
    bool removed = false;
    // Takes one document out and leaves the rest of the cache as it is. A cache with a gap counts
    // as no cache: the viewer shows the loading box and downloads before its first page.
    for (const QString& name : QDir(_Storage->path()).entryList(QDir::Files))
        if (name.endsWith(QStringLiteral("AppStringTable.1")))
            removed = QFile::remove(_Storage->path() + QLatin1Char('/') + name);
    // If the document had another name, nothing would be removed and the test would run with a
    // complete cache.
    QVERIFY(removed);
    start();
    QVERIFY(pump([this] { return _Service->callCount() > 0; }));
    QVERIFY(!_Viewer->firstInitializeComplete());
    QVERIFY(pump([this] { return firstPageShown() && idle(); }));
    QVERIFY(_BoxesShown >= 1);
}

void ViewerBaseTest::deviceIdentifierIsKept()
{
    start();
    const QString first = _Viewer->deviceIdentifier();
    // Groups of 8, 4, 4, 4 and 12 hex digits with capital letters.
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"))
                .match(first)
                .hasMatch());
    QCOMPARE(Viewer::Data::SharedData::deviceIdentifier(), std::optional(first));
    // stop() drops the shared data from memory, so the second viewer can have the same identifier
    // only by reading what was stored.
    stop();
    start();
    QCOMPARE(_Viewer->deviceIdentifier(), first);
}

void ViewerBaseTest::signInWithoutAppFails()
{
    start();
    QVERIFY(ready());
    try {
        // With neither an id nor an identifier the call throws at once, before anything is sent.
        _Viewer->initializeLogin(NaN, std::nullopt, QStringLiteral("x"));
        QFAIL("no error");
    } catch (const Error& error) {
        QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("Invalid params!"));
    }
    // The page is taken down even though the call throws, so a caller that catches the error finds
    // an empty container.
    QVERIFY(!_Viewer->viewContainer()->hasView());
}

void ViewerBaseTest::loginPageWithoutBuiltInCredentials()
{
    Params params;
    // Both the app and the password are left out. Without an app the build has no credentials of
    // its own and the viewer shows the login form.
    params.appId = NaN;
    params.rolePassword = std::nullopt;
    start(params);
    QVERIFY(!_Viewer->hasHardcodedCredentials());
    QVERIFY(pump([this] { return _Viewer->viewContainer()->hasView(); }, 3000));
    // The login form is a temporary page: no content, no request.
    QVERIFY(!_Viewer->viewContainer()->hasContent());
    QCOMPARE(_Service->callCount(), 0);
    const XmlElement data = _Viewer->viewContainer()->view()->content()->data();
    QCOMPARE(data.name(), QStringLiteral("Login"));
    // The form gets its values as text: a missing number arrives as "NaN", a missing text as
    // "null".
    QCOMPARE(data.attributeText(QStringLiteral("appId")), QStringLiteral("NaN"));
    QCOMPARE(data.attributeText(QStringLiteral("appIdentifier")), QStringLiteral("null"));
    QCOMPARE(data.attributeText(QStringLiteral("rolePassword")), QStringLiteral("null"));
    QCOMPARE(data.attributeText(QStringLiteral("isRolePasswordObligatory")), QStringLiteral("false"));
    QCOMPARE(data.attributeText(QStringLiteral("label")), QStringLiteral("INFO"));

    // What the login form does: sign in with the typed identifier.
    _Viewer->initializeLogin(NaN, QStringLiteral("fahrschule-wendelau"), QStringLiteral("demopass"));
    QVERIFY(pump([this] { return firstPageShown() && idle(); }));
    QCOMPARE(shownContentId(), 1.0);
    // After the sign-in the login page carries the values last used, and its parent is the page on
    // screen, content 1.
    const auto login = _Viewer->getLogin();
    QCOMPARE(login->data().attributeText(QStringLiteral("appId")), QStringLiteral("NaN"));
    QCOMPARE(login->data().attributeText(QStringLiteral("appIdentifier")), QStringLiteral("fahrschule-wendelau"));
    QCOMPARE(login->parentId(), 1.0);
}

void ViewerBaseTest::refusedSettingsCallsInitializeFailed()
{
    Params params;
    // The password is wrong from the first group on, unlike in the tests where a later group of
    // the sign-in is refused.
    params.rolePassword = QStringLiteral("wrongpass");
    start(params);
    QVERIFY(pump([this] { return _Viewer->failures > 0; }));
    // Gives an automatic second attempt time to show up. One failure and one call after it mean
    // that the viewer waits for the user.
    settle(200);
    QCOMPARE(_Viewer->failures, 1);
    // The loading box shows the error and its retry; no dialog.
    QVERIFY(_Viewer->loadingBox() && !_Viewer->loadingBox()->isClosed());
    QVERIFY(_Viewer->loadingBox()->showRetry());
    QVERIFY(openBoxes().isEmpty());
    QCOMPARE(_Service->callCount(), 1);
}

void ViewerBaseTest::unusableDownloadOffersRetry()
{
    // A content tree without a root page: the download completes, the data are not usable.
    const QByteArray tree = readFile(content(QStringLiteral("content-de.xml")));
    // The untouched bytes are kept, because the second half of the test puts them back.
    QByteArray broken = tree;
    // Gives the root page the parent 77 where it had -1, so no page is left to start from.
    broken.replace("contentId=\"1\" parentId=\"-1\"", "contentId=\"1\" parentId=\"77\"");
    // replace() does nothing when the text is not found. Without this check a changed demo file
    // would turn the test into a normal start.
    QVERIFY(broken != tree);
    QVERIFY(writeFile(content(QStringLiteral("content-de.xml")), broken));
    start();
    // The transfer itself succeeds. The failure is reported when the viewer looks at the data, so
    // the retry is offered by the loading box and there is no dialog.
    QVERIFY(pump([this] { return _Viewer->failures > 0 && idle(); }));
    QCOMPARE(_Viewer->failures, 1);
    QVERIFY(!_Viewer->firstInitializeComplete());
    LoadingBox* box = _Viewer->loadingBox();
    QVERIFY(box && !box->isClosed());
    QVERIFY(box->showRetry());
    QCOMPARE(box->statusText(), std::optional<QString>(QStringLiteral("Inhalt konnte nicht geladen werden!")));
    QVERIFY(openBoxes().isEmpty());

    // The box's Retry downloads again (through the viewer as ICacheRefresher).
    QVERIFY(writeFile(content(QStringLiteral("content-de.xml")), tree));
    // Taken after the failed download, so that the calls of the retry can be told from the earlier
    // ones.
    const int calls = _Service->callCount();
    box->retry();
    QVERIFY(pump([this] { return firstPageShown() && idle() && _Viewer->loadingBox()->isClosed(); }));
    QVERIFY(_Service->callCount() > calls);
    QCOMPARE(shownContentId(), 1.0);
}

void ViewerBaseTest::orientationFollowsTheWindow()
{
    start();
    QVERIFY(ready());
    QCOMPARE(_Viewer->aspectRatio(), QStringLiteral("portrait"));
    QSignalSpy changes(_Viewer, &ViewerBase::aspectRatioChanged);
    _Viewer->resize(800, 480);
    // Exactly one signal for one resize: a second one would make the condition fail for good.
    QVERIFY(pump([&] { return changes.count() == 1; }, 2000));
    QCOMPARE(_Viewer->aspectRatio(), QStringLiteral("landscape"));
    QCOMPARE(_Viewer->viewContainer()->orientation(), QStringLiteral("landscape"));
    // The shape of the window decides. A value that contradicts it does not hold, so this call
    // leaves the viewer in landscape.
    _Viewer->setAspectRatio(QStringLiteral("portrait"));
    QCOMPARE(_Viewer->aspectRatio(), QStringLiteral("landscape"));
    // Hides the container with the pages, not the viewer window itself.
    _Viewer->showViewer(false);
    QVERIFY(_Viewer->viewContainer()->isHidden());
    _Viewer->showViewer(true);
    QVERIFY(!_Viewer->viewContainer()->isHidden());
}

// --- Refusals and failed transfers ----------------------------------------------

void ViewerBaseTest::knownRefusalWaitsForOk_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message");
    QTest::newRow("OldVersion") << "OldVersion" << "Ein Update ist verfügbar.";
    QTest::newRow("ContentNotFound") << "ContentNotFound" << "Inhalt wurde nicht gefunden!";
    QTest::newRow("ContentInactive") << "ContentInactive" << "Inhalt ist nicht freigegeben!";
    QTest::newRow("LoginInvalid") << "LoginInvalid" << "Ungültige Zugangsdaten!";
}

void ViewerBaseTest::knownRefusalWaitsForOk()
{
    QFETCH(QString, code);
    QFETCH(QString, message);
    // Every second request group of a sign-in is refused: starting over
    // without the user would sign in again and again.
    start();
    faultOnGroup(QStringLiteral("MapDisplayDataStatusRequest"), Fault::errorResponse(code), -1);
    QVERIFY(pump([] { return !openBoxes().isEmpty(); }));
    // Half a second is enough for an automatic new sign-in to reach the service; it would show in
    // the call count below.
    settle(500);
    QCOMPARE(openBoxes().size(), 1);
    // The settings group was answered, the group after it was refused.
    QCOMPARE(_Service->callCount(), 2);
    MessageBox* box = openBoxes().first();
    // The built-in German table is in force before the service's.
    QCOMPARE(box->message(), message);
    QCOMPARE(buttonNames(box), QStringList({"ok"}));
    QVERIFY(_Viewer->loadingBox()->isClosed());

    // OK starts over: signed in again and refused again, one message again.
    press(box, QStringLiteral("ok"));
    // A second round of two calls, 2 + 2 = 4, and the fault is still in force.
    QVERIFY(pump([this] { return _Service->callCount() == 4 && !openBoxes().isEmpty(); }));
    settle(300);
    QCOMPARE(openBoxes().size(), 1);
    QCOMPARE(_Service->callCount(), 4);

    // Once the service takes the sign-in, OK leads to the first page.
    disconnect(_Service.get(), &ContentStandIn::callReceived, _Service.get(), nullptr);
    press(openBoxes().first(), QStringLiteral("ok"));
    QVERIFY(pump([this] { return firstPageShown() && idle(); }));
    QCOMPARE(shownContentId(), 1.0);
    QVERIFY(openBoxes().isEmpty());
}

void ViewerBaseTest::loginInvalidRestoresLastCredentials()
{
    start();
    QVERIFY(ready());
    // Credentials are compared as pointers here, so it matters which object is current and not
    // merely which values it holds.
    const auto good = _Viewer->credentials();
    QVERIFY(good);
    // A new sign-in with another password, refused on its second group.
    faultOnGroup(QStringLiteral("MapDisplayDataStatusRequest"), Fault::errorResponse(QStringLiteral("LoginInvalid")));
    // Same app and password as before, yet the sign-in makes a new credentials object, which the
    // pointer comparison tells from the old one.
    _Viewer->initializeLogin(103, std::nullopt, QStringLiteral("demopass"));
    const auto rejected = _Viewer->credentials();
    QVERIFY(rejected && rejected != good);
    QVERIFY(pump([] { return !openBoxes().isEmpty(); }));
    // On LoginInvalid the credentials from before the attempt become current again; the rejected
    // ones stay available as the last credentials.
    QCOMPARE(_Viewer->credentials(), good);
    QCOMPARE(_Viewer->lastCredentials(), rejected);
    press(openBoxes().first(), QStringLiteral("ok"));
}

void ViewerBaseTest::failedDownloadAsksToRetry()
{
    start();
    faultOnGroup(QStringLiteral("MapDisplayDataStatusRequest"), Fault::soapFault(QStringLiteral("down")));
    QVERIFY(pump([] { return !openBoxes().isEmpty(); }));
    // The controller keeps the failed group until the user has decided. Retry sends it again,
    // Close gives it up.
    QVERIFY(Controller::instance()->hasHeldRequest());
    settle(300);
    QCOMPARE(openBoxes().size(), 1);
    MessageBox* box = openBoxes().first();
    QCOMPARE(box->message(), QStringLiteral("Verbindung ist fehlgeschlagen. Anfrage wiederholen?"));
    QCOMPARE(buttonNames(box), QStringList({"retry", "close"}));
    QVERIFY(_Viewer->loadingBox()->isClosed());
    // The last call received is the one that failed. Its whole text is kept, to show that the
    // retry sends the same group unchanged.
    const QString failed = _Received.last();

    // Retry sends the same group again and the download goes on.
    press(box, QStringLiteral("retry"));
    QVERIFY(pump([this] { return _Received.size() >= 3; }));
    QCOMPARE(_Received.at(2), failed);
    QVERIFY(pump([this] { return firstPageShown() && idle(); }));
    QCOMPARE(shownContentId(), 1.0);
    QVERIFY(openBoxes().isEmpty());
}

void ViewerBaseTest::retryDialogCloseStartsOver()
{
    start();
    faultOnGroup(QStringLiteral("MapDisplayDataStatusRequest"), Fault::soapFault(QStringLiteral("down")));
    QVERIFY(pump([] { return !openBoxes().isEmpty(); }));
    QVERIFY(Controller::instance()->hasHeldRequest());
    // The settings group and the failed one. The calls of the new download follow from index 2 on.
    QCOMPARE(_Received.size(), 2);
    press(openBoxes().first(), QStringLiteral("close"));
    // Nothing to show: a new sign-in from the start.
    QVERIFY(pump([this] { return _Received.size() >= 3; }));
    QCOMPARE(requestKinds(_Received.at(2)), QStringList({"ClearSessionRequest", "SettingsRequest"}));
    QVERIFY(pump([this] { return firstPageShown() && idle(); }));
    // The failed group was given up: only the new download's three groups went out.
    settle(300);
    // 2 calls before the dialog and 3 for the new download. If the group that was given up had
    // gone out too, there would be 6.
    QCOMPARE(_Received.size(), 5);
    // The second group of the new download asks for the same kinds as the one that failed, this
    // time with an answer.
    QCOMPARE(requestKinds(_Received.at(3)), requestKinds(_Received.at(1)));
    QVERIFY(!Controller::instance()->hasPendingRequests());
}

void ViewerBaseTest::failedSilentRefreshKeepsCache()
{
    fillCache();
    start();
    // Set after start(), but early enough, since it waits for one kind of group and lets those
    // before it through.
    faultOnGroup(QStringLiteral("EntireContentViewRequest"), Fault::errorResponse(QStringLiteral("ServiceError")));
    QVERIFY(pump([this] { return firstPageShown(); }));
    QVERIFY(pump([this] { return _Service->callCount() >= 2 && idle(); }));
    settle(300);
    // The cached page can still be used, so the failure of a refresh in the background is not
    // shown to the user.
    QVERIFY(openBoxes().isEmpty());
    QCOMPARE(shownContentId(), 1.0);
    // After a failed refresh the timer runs with the shorter retry interval, 5 minutes in place of
    // 60.
    QCOMPARE(_Viewer->cacheRefreshTimer()->interval(), 5.0 * kMinute);
    QCOMPARE(_BoxesShown, 0);
}

// --- The refresh timer ------------------------------------------------------------

void ViewerBaseTest::refreshTickByNetwork()
{
    start();
    QVERIFY(ready());
    auto* timer = _Viewer->cacheRefreshTimer();
    const int calls = _Service->callCount();

    // Just before the hour nothing happens.
    advance(60 * kMinute - 1000);
    settle(100);
    QCOMPARE(_Service->callCount(), calls);

    // Offline at the tick: the retry interval, no request.
    _Network.setKind(Kind::None);
    // 3,599,000 ms went by above; these 2,000 bring the total to 3,601,000, just past the hour.
    advance(2000);
    QCOMPARE(timer->interval(), 5.0 * kMinute);
    settle(200);
    QCOMPARE(_Service->callCount(), calls);

    // Wi-Fi at the next tick: a silent refresh, the refresh interval again.
    _Network.setKind(Kind::Wifi);
    // One second more than the retry interval, which started at the tick that found no network.
    advance(5 * kMinute + 1000);
    QCOMPARE(timer->interval(), 60.0 * kMinute);
    QVERIFY(pump([&] { return _Service->callCount() > calls; }));
    QVERIFY(pump([this] { return idle(); }));
    QCOMPARE(_BoxesShown, 0);
    QVERIFY(openBoxes().isEmpty());
}

void ViewerBaseTest::mobileQuestionDoesNotStack()
{
    start();
    QVERIFY(ready());
    _Network.setKind(Kind::Mobile);
    // On a mobile network the tick sends nothing by itself. It asks first, so this count has to
    // hold until Yes is pressed.
    const int calls = _Service->callCount();
    advance(60 * kMinute + 1000);
    QVERIFY(pump([] { return !openBoxes().isEmpty(); }, 2000));
    // Two more intervals go by with the question still open. Each tick has to notice the open box,
    // or three would be waiting.
    advance(60 * kMinute + 1000);
    advance(60 * kMinute + 1000);
    settle(100);
    QCOMPARE(openBoxes().size(), 1);
    MessageBox* box = openBoxes().first();
    // The service's text ("Label_RefreshCache" is not built in).
    QCOMPARE(box->message(), QStringLiteral("Neue Inhalte laden? Dabei können Kosten für mobile Daten entstehen."));
    QCOMPARE(buttonNames(box), QStringList({"yes", "no"}));
    QCOMPARE(_Service->callCount(), calls);

    // Yes: a download with the loading box.
    press(box, QStringLiteral("yes"));
    QVERIFY(pump([&] { return _Service->callCount() > calls; }));
    // The user asked for this download, so the loading box is shown, unlike with the silent
    // refresh on Wi-Fi.
    QVERIFY(_BoxesShown >= 1);
    QVERIFY(pump([this] { return idle() && _Viewer->loadingBox()->isClosed(); }));

    // No does nothing; the next tick asks again.
    advance(60 * kMinute + 1000);
    QVERIFY(pump([] { return !openBoxes().isEmpty(); }, 2000));
    // Counted anew, because the download after Yes has raised the number of calls.
    const int after = _Service->callCount();
    press(openBoxes().first(), QStringLiteral("no"));
    settle(200);
    QCOMPARE(_Service->callCount(), after);
    QVERIFY(openBoxes().isEmpty());
}

void ViewerBaseTest::intervalsAreBounded_data()
{
    QTest::addColumn<QString>("refresh");
    QTest::addColumn<QString>("retry");
    QTest::addColumn<double>("refreshMs");
    QTest::addColumn<double>("retryMs");
    // Zero, negative and unreadable values fall back to the defaults of 60 and 5 minutes; they are
    // not raised to the lower bound.
    QTest::newRow("zero") << "0" << "0" << 60.0 * kMinute << 5.0 * kMinute;
    QTest::newRow("negative") << "-10" << "-1" << 60.0 * kMinute << 5.0 * kMinute;
    QTest::newRow("not a number") << "soon" << "NaN" << 60.0 * kMinute << 5.0 * kMinute;
    // Readable but far too long values are cut to the longest interval that the timer takes.
    QTest::newRow("too large") << "1e300" << "1e12" << Viewer::Base::RepeatingTimer::MAX_INTERVAL
                               << Viewer::Base::RepeatingTimer::MAX_INTERVAL;
    // 0.001 minutes would be 60 ms and 0.0001 minutes 6 ms. Positive values below one minute are
    // raised to one minute, which keeps the service from being called without pause.
    QTest::newRow("fraction") << "0.001" << "0.0001" << 1.0 * kMinute << 1.0 * kMinute;
    QTest::newRow("given") << "30" << "2" << 30.0 * kMinute << 2.0 * kMinute;
}

void ViewerBaseTest::intervalsAreBounded()
{
    QFETCH(QString, refresh);
    QFETCH(QString, retry);
    QFETCH(double, refreshMs);
    QFETCH(double, retryMs);
    // Written before start(), because the timer takes its intervals from the settings of the
    // sign-in.
    setSetting(QStringLiteral("cacheRefreshIntervalInMinutes"), refresh);
    setSetting(QStringLiteral("cacheRetryRefreshIntervalInMinutes"), retry);
    start();
    QVERIFY(ready());
    auto* timer = _Viewer->cacheRefreshTimer();
    QCOMPARE(timer->interval(), refreshMs);
    const int calls = _Service->callCount();
    // No tick comes before the interval: frames alone never fire the timer.
    _Frames.step(200);
    // Half a minute is shorter than the smallest interval, one minute, so the check holds for all
    // rows.
    advance(30000);
    settle(100);
    QCOMPARE(_Service->callCount(), calls);

    // Without a network the tick changes to the retry interval and downloads nothing, so that
    // interval can be read off directly.
    _Network.setKind(Kind::None);
    advance(qint64(refreshMs) + 1000);
    QCOMPARE(timer->interval(), retryMs);
    // The clock was moved 1,000 ms past the tick. The same 1,000 are allowed here, so it does not
    // matter whether the new interval counts from the planned tick or from the frame that noticed
    // it.
    const qint64 due = timer->dueTime();
    QVERIFY(due >= Clock::nowMs() + qint64(retryMs) - 1000);
}

// --- Client data ----------------------------------------------------------------

void ViewerBaseTest::clientDataWaitsForNetwork()
{
    start();
    QVERIFY(ready());
    _Network.setKind(Kind::None);
    const int calls = _Service->callCount();
    // Offline the record is queued but not sent. The invalid one after it never enters the queue,
    // so the size stays 1.
    _Viewer->postAppClientData(clientData(10, QStringLiteral("a")));
    // An invalid record is dropped.
    _Viewer->postAppClientData(clientData(0, QStringLiteral("b")));
    settle(200);
    QCOMPARE(_Service->callCount(), calls);
    QCOMPARE(_Viewer->appClientDataQueue().size(), 1);
    // The lock stands for a transfer under way. Here the record is merely waiting, so the queue
    // has to be open.
    QVERIFY(!_Viewer->isAppClientDataLocked());

    _Network.setKind(Kind::Wifi);
    // Nothing is posted again: the change of the network state alone sets the queue going.
    QVERIFY(pump([this] { return _Viewer->appClientDataQueue().isEmpty() && !_Viewer->isAppClientDataLocked(); }));
    QCOMPARE(requestKinds(_Received.last()), QStringList({"AppClientDataPostRequest"}));
    QVERIFY(readFile(_Service->clientDataFile()).contains("value=\"a\""));
    QCOMPARE(_BoxesShown, 0);
}

void ViewerBaseTest::clientDataRetriesThenDrops()
{
    start();
    QVERIFY(ready());
    // Four failures are what one record can take: the first attempt and three retries.
    _Service->setFault(Fault::http500().only(4));
    const int calls = _Service->callCount();
    _Viewer->postAppClientData(clientData(10, QStringLiteral("first")));
    _Viewer->postAppClientData(clientData(11, QStringLiteral("second")));
    for (int attempt = 1; attempt <= 4; ++attempt) {
        // Waits for the lock as well as for the call. The call is counted when it arrives, but the
        // failure is handled only once the answer is back, and the retry count is right only after
        // that.
        const bool reached = pump([&] { return _Service->callCount() >= calls + attempt && !_Viewer->isAppClientDataLocked(); });
        QVERIFY(reached);
        // The count goes down to 2, 1 and 0 after the first three failures. After the fourth the
        // record is gone and the head of the queue is the second one, so nothing is checked then.
        if (attempt < 4) {
            // The retry waits its 60 seconds.
            QCOMPARE(_Viewer->appClientDataQueue().first()->retries, double(3 - attempt));
            // Just short of the 60 seconds; the 1,500 ms below bring the wait to 60,500 ms and set
            // off the retry.
            advance(59000);
            settle(100);
            QCOMPARE(_Service->callCount(), calls + attempt);
            advance(1500);
        }
    }
    // Dropped after the fourth failure; the second goes at once.
    QVERIFY(pump([this] { return _Viewer->appClientDataQueue().isEmpty() && !_Viewer->isAppClientDataLocked(); }));
    // Four failed attempts of the first record and one successful call for the second.
    QCOMPARE(_Service->callCount(), calls + 5);
    const QByteArray log = readFile(_Service->clientDataFile());
    QVERIFY(log.contains("value=\"second\""));
    QVERIFY(!log.contains("value=\"first\""));
    QVERIFY(openBoxes().isEmpty());
}

void ViewerBaseTest::clientDataSucceedsAfterTwoFailures()
{
    start();
    QVERIFY(ready());
    _Service->setFault(Fault::errorResponse(QStringLiteral("ServiceError")).only(2));
    const int calls = _Service->callCount();
    _Viewer->postAppClientData(clientData(10, QStringLiteral("first")));
    QVERIFY(pump([&] { return _Service->callCount() == calls + 1 && !_Viewer->isAppClientDataLocked(); }));
    // A record queued while the retry waits sends the first one at once.
    _Viewer->postAppClientData(clientData(11, QStringLiteral("second")));
    QVERIFY(pump([&] { return _Service->callCount() == calls + 2 && !_Viewer->isAppClientDataLocked(); }));
    // A record keeps its place at the head until it is answered, so the second one waits behind it
    // even though its arrival caused the new attempt.
    QCOMPARE(_Viewer->appClientDataQueue().size(), 2);
    // Three retries at the start, less two failures. The early attempt uses one up like any other.
    QCOMPARE(_Viewer->appClientDataQueue().first()->retries, 1.0);
    advance(61000);
    QVERIFY(pump([this] { return _Viewer->appClientDataQueue().isEmpty() && !_Viewer->isAppClientDataLocked(); }));
    // Two failures, then one call for each of the two records.
    QCOMPARE(_Service->callCount(), calls + 4);
    const QByteArray log = readFile(_Service->clientDataFile());
    QVERIFY(log.indexOf("value=\"first\"") >= 0);
    // The service logs the records in order of arrival, so this shows that a failure does not let
    // the second record overtake the first.
    QVERIFY(log.indexOf("value=\"first\"") < log.indexOf("value=\"second\""));
}

void ViewerBaseTest::clientDataOneAtATime()
{
    start();
    QVERIFY(ready());
    // The late answer keeps the first transfer open long enough to see the second record wait.
    _Service->setFault(Fault::delay(300).only(1));
    const int calls = _Service->callCount();
    _Viewer->postAppClientData(clientData(10, QStringLiteral("first")));
    _Viewer->postAppClientData(clientData(11, QStringLiteral("second")));
    // True straight after the post, with no frame or event in between: the transfer starts inside
    // postAppClientData().
    QVERIFY(_Viewer->isAppClientDataLocked());
    QVERIFY(pump([&] { return _Service->callCount() == calls + 1; }));
    // Shorter than the delay of 300 ms. The first answer is still out, and a second call sent
    // beside it would be counted by now.
    settle(150);
    QCOMPARE(_Service->callCount(), calls + 1);
    QVERIFY(pump([this] { return _Viewer->appClientDataQueue().isEmpty() && !_Viewer->isAppClientDataLocked(); }));
    QCOMPARE(_Service->callCount(), calls + 2);
    // The number of calls before the posts is the index of the first client-data call. Each record
    // has to go out alone, never in one group with another.
    for (int i = calls; i < _Received.size(); ++i)
        QCOMPARE(requestKinds(_Received.at(i)), QStringList({"AppClientDataPostRequest"}));
}

void ViewerBaseTest::clientDataWithoutAnswerRecordIsRetried()
{
    start();
    QVERIFY(ready());
    const int calls = _Service->callCount();
    _Service->setFault(Fault::missingRecord(QStringLiteral("AppClientDataPostRequest")).only(1));
    _Viewer->postAppClientData(clientData(10, QStringLiteral("first")));
    // Answered, but not for the record: a failure, the queue unlocked for the retry.
    QVERIFY(pump([&] { return _Service->callCount() == calls + 1 && !_Viewer->isAppClientDataLocked(); }));
    QCOMPARE(_Viewer->appClientDataQueue().size(), 1);
    // One of three retries is used up: an answer that lacks the record counts like a failed
    // transfer.
    QCOMPARE(_Viewer->appClientDataQueue().first()->retries, 2.0);
    // The same record alone, as before.
    QCOMPARE(requestKinds(_Received.last()), QStringList({"AppClientDataPostRequest"}));
    advance(61000);
    QVERIFY(pump([this] { return _Viewer->appClientDataQueue().isEmpty() && !_Viewer->isAppClientDataLocked(); }));
    QCOMPARE(_Service->callCount(), calls + 2);
    // The last two calls have the same text, so the retry repeats the request unchanged.
    QCOMPARE(_Received.at(_Received.size() - 2), _Received.last());
}

// --- Navigation, language, push ------------------------------------------------

void ViewerBaseTest::contentSelected_data()
{
    // A page that is in the cache is shown as selected. NaN means home, and home is the initial
    // page if that is cached, otherwise the root page 1. An id that is not cached, like 9999,
    // leads home as well.
    QTest::addColumn<double>("initial");
    QTest::addColumn<double>("selected");
    QTest::addColumn<double>("shown");
    QTest::newRow("page") << NaN << 21.0 << 21.0;
    QTest::newRow("home") << NaN << NaN << 1.0;
    QTest::newRow("missing") << NaN << 9999.0 << 1.0;
    QTest::newRow("home is the initial page") << 20.0 << NaN << 20.0;
    QTest::newRow("initial page not cached") << 9999.0 << NaN << 1.0;
}

void ViewerBaseTest::contentSelected()
{
    QFETCH(double, initial);
    QFETCH(double, selected);
    QFETCH(double, shown);
    Params params;
    params.initialContentId = initial;
    start(params);
    QVERIFY(ready());
    _Viewer->viewContainer()->navigateToContent(selected);
    // Waits for both: content() is the container's current record, while the shown id comes from
    // the view built for it. On temporary pages the two can differ.
    QVERIFY(pump([&] { return shownContentId() == shown && _Viewer->viewContainer()->content()->contentId() == shown; },
                 3000));
}

void ViewerBaseTest::backKeyAndHome()
{
    start();
    QVERIFY(ready());
    auto* container = _Viewer->viewContainer();
    container->navigateToContent(21);
    QVERIFY(pump([&] { return shownContentId() == 21; }, 3000));
    // Escape takes the place of the back key. Each press goes to the parent page: from 21 to 20,
    // then to 1.
    QTest::keyClick(container, Qt::Key_Escape);
    QVERIFY(pump([&] { return shownContentId() == 20; }, 3000));
    QTest::keyClick(container, Qt::Key_Escape);
    QVERIFY(pump([&] { return shownContentId() == 1; }, 3000));
    // At the root the key is left to the system.
    QTest::keyClick(container, Qt::Key_Escape);
    settle(100);
    QCOMPARE(shownContentId(), 1.0);
}

void ViewerBaseTest::appSelected_data()
{
    QTest::addColumn<double>("appId");
    QTest::addColumn<bool>("signIn");
    // Only a positive id other than the viewer's own starts a sign-in. Its own id, 0, negative
    // numbers and NaN just lead back to the home page.
    QTest::newRow("same app") << 103.0 << false;
    QTest::newRow("zero") << 0.0 << false;
    QTest::newRow("negative") << -4.0 << false;
    QTest::newRow("NaN") << NaN << false;
    QTest::newRow("other app") << 104.0 << true;
}

void ViewerBaseTest::appSelected()
{
    QFETCH(double, appId);
    QFETCH(bool, signIn);
    start();
    QVERIFY(ready());
    _Viewer->viewContainer()->navigateToContent(21);
    // Leaves the home page first, or the way back to it could not be seen.
    QVERIFY(pump([&] { return shownContentId() == 21; }, 3000));
    const int calls = _Service->callCount();
    _Viewer->viewContainer()->navigateToApp(appId);
    if (!signIn) {
        QVERIFY(pump([&] { return shownContentId() == 1; }, 3000));
        settle(100);
        QCOMPARE(_Service->callCount(), calls);
        QCOMPARE(_Viewer->appId(), 103.0);
        return;
    }
    // A new sign-in to that app with the build's role password; the stand-in
    // knows no app 104 and refuses it.
    QCOMPARE(_Viewer->appId(), appId);
    QCOMPARE(_Viewer->credentials()->AppId(), appId);
    QCOMPARE(_Viewer->credentials()->RolePassword(), std::optional<QString>(QStringLiteral("demopass")));
    // The old app's page is gone at once, before the service has answered.
    QVERIFY(!_Viewer->viewContainer()->hasView());
    QVERIFY(pump([this] { return _Viewer->failures > 0; }));
    // The very first group is refused, so there is exactly one call more.
    QCOMPARE(_Service->callCount(), calls + 1);
}

void ViewerBaseTest::temporaryPageKeepsContent()
{
    start();
    QVERIFY(ready());
    _Viewer->viewContainer()->navigateToContent(20);
    QVERIFY(pump([&] { return shownContentId() == 20; }, 3000));
    // No app id is given; 20 is the page that the login form belongs to.
    _Viewer->showLogin(NaN, 20);
    QVERIFY(pump([&] { return _Viewer->viewContainer()->view()->content()->data().name() == QStringLiteral("Login"); },
                 3000));
    // The form is in the view, while the content stays at page 20. A temporary page does not
    // replace the current record.
    QCOMPARE(_Viewer->viewContainer()->content()->contentId(), 20.0);
    QCOMPARE(_Viewer->viewContainer()->view()->parentId(), 20.0);
}

void ViewerBaseTest::returnHomeTimeout()
{
    // In seconds: after 29,000 ms page 21 is still shown, and at 31,000 ms the viewer is back
    // home.
    setSetting(QStringLiteral("returnHomeTimeout"), QStringLiteral("30"));
    start();
    QVERIFY(ready());
    _Viewer->viewContainer()->navigateToContent(21);
    QVERIFY(pump([&] { return shownContentId() == 21; }, 3000));
    advance(29000);
    settle(50);
    QCOMPARE(shownContentId(), 21.0);
    advance(2000);
    QVERIFY(pump([&] { return shownContentId() == 1; }, 3000));
}

void ViewerBaseTest::screensaverAndUserProfile()
{
    // The demo school has its screensaver (90) and its user profile (95).
    start();
    QVERIFY(ready());
    auto* container = _Viewer->viewContainer();
    QVERIFY(container->screensaver());
    QCOMPARE(container->screensaver()->contentId(), 90.0);
    // A copy whose parent is the root page; the cached record keeps its own.
    QCOMPARE(container->screensaver()->parentId(), 1.0);
    // Had the viewer changed the parent in the cached record itself, this would be 1 and the cache
    // would no longer match what the service sent.
    QCOMPARE(CacheManager::instance()->getContent(90, 1)->parentId(), -1.0);
    QVERIFY(container->userProfile());
    QCOMPARE(container->userProfile()->contentId(), 95.0);
    QVERIFY(_Viewer->hasUserProfile());
    _Viewer->showUserProfile();
    QVERIFY(pump([&] { return container->content()->contentId() == 95; }, 3000));

    // After the idle time the screensaver comes up over the page.
    container->navigateToContent(NaN);
    QVERIFY(pump([&] { return shownContentId() == 1; }, 3000));
    // One jump of 120.2 seconds with no input in between, long enough for the demo's idle time.
    advance(120200);
    QVERIFY(pump([&] { return container->screensaverView() != nullptr; }, 3000));
}

void ViewerBaseTest::languageChange()
{
    start();
    QVERIFY(ready());
    // Starts away from the root page, so that the return to it shows that the change of language
    // has rebuilt the display.
    _Viewer->viewContainer()->navigateToContent(21);
    QVERIFY(pump([&] { return shownContentId() == 21; }, 3000));
    AppStringTableManager::Instance()->setCurrentLanguageId(2);
    QVERIFY(pump([&] { return shownContentId() == 1; }, 3000));
    QCOMPARE(_Viewer->viewContainer()->content()->data().attributeText(QStringLiteral("label")),
             QStringLiteral("Wendelau Driving School"));
    // The strings change along with the page, not just the content.
    QCOMPARE(AppStringTableManager::Instance()->GetString(QStringLiteral("Dialog_Close")), QStringLiteral("Close"));
}

void ViewerBaseTest::languageWithoutStringTable()
{
    // A third language with neither strings nor contents of its own.
    XmlElement languages = XmlElement::parse(readFile(content(QStringLiteral("languages.xml"))));
    XmlElement french = languages.appendElement(QStringLiteral("Language"));
    french.setAttribute(QStringLiteral("LanguageId"), QStringLiteral("3"));
    french.setAttribute(QStringLiteral("Alpha2"), QStringLiteral("fr"));
    french.setAttribute(QStringLiteral("Key"), QStringLiteral("FR"));
    french.setAttribute(QStringLiteral("Label"), QStringLiteral("Français"));
    QVERIFY(writeFile(content(QStringLiteral("languages.xml")), languages.toString().toUtf8()));
    start();
    QVERIFY(ready());
    // Makes sure that the case is really there: the language is known, but the cache has no
    // strings for it.
    QVERIFY(CacheManager::instance()->getStringTable(3).isNull());
    _Viewer->viewContainer()->navigateToContent(21);
    QVERIFY(pump([&] { return shownContentId() == 21; }, 3000));
    // Read before the change, so that the strings can be compared with what was in force.
    const QString before = AppStringTableManager::Instance()->GetString(QStringLiteral("Dialog_Close"));
    QCOMPARE(before, QStringLiteral("Schließen"));
    AppStringTableManager::Instance()->setCurrentLanguageId(3);
    // The strings in force stay; the root page comes from the default language.
    QVERIFY(pump([&] { return shownContentId() == 1; }, 3000));
    QCOMPARE(AppStringTableManager::Instance()->GetString(QStringLiteral("Dialog_Close")), before);
    QCOMPARE(_Viewer->viewContainer()->content()->data().attributeText(QStringLiteral("label")),
             QStringLiteral("Fahrschule Wendelau"));
}

void ViewerBaseTest::backgroundPush_data()
{
    QTest::addColumn<QVariantMap>("data");
    // NaN means that no cached page is expected: the message is then shown as a text page, and the
    // last column gives the value of its isTLF attribute.
    QTest::addColumn<double>("shownContent");
    QTest::addColumn<QString>("isTLF");
    QTest::newRow("cached content") << QVariantMap{{"contentId", 22}} << 22.0 << QString();
    // The id may come as a number or as text.
    QTest::newRow("content as text") << QVariantMap{{"contentId", "22"}} << 22.0 << QString();
    QTest::newRow("content not cached") << QVariantMap{{"contentId", 4242}} << NaN << "false";
    // The flag is read without regard to case and written in small letters; a message without it
    // gets "false".
    QTest::newRow("rich text") << QVariantMap{{"isTLF", "TRUE"}} << NaN << "true";
    QTest::newRow("no payload") << QVariantMap{} << NaN << "false";
}

void ViewerBaseTest::backgroundPush()
{
    QFETCH(QVariantMap, data);
    QFETCH(double, shownContent);
    QFETCH(QString, isTLF);
    start();
    QVERIFY(ready());
    auto* container = _Viewer->viewContainer();
    container->navigateToContent(21);
    QVERIFY(pump([&] { return shownContentId() == 21; }, 3000));
    _Push.deliverBackground(QStringLiteral("Termin"), QStringLiteral("Morgen 10 Uhr"), data);
    // NaN is not equal even to itself, so it takes isnan() to recognise it.
    if (!std::isnan(shownContent)) {
        QVERIFY(pump([&] { return shownContentId() == shownContent; }, 3000));
        // A copy whose parent is the page that was on screen.
        QCOMPARE(container->content()->parentId(), 21.0);
        // The cached record still has its real parent, 20. Only the shown copy leads back to page
        // 21, where the user was when the message came.
        QCOMPARE(CacheManager::instance()->getContent(shownContent, 1)->parentId(), 20.0);
        return;
    }
    QVERIFY(pump([&] { return container->view()->content()->data().name() == QStringLiteral("Text"); }, 3000));
    const XmlElement text = container->view()->content()->data();
    QCOMPARE(text.attributeText(QStringLiteral("header")), QStringLiteral("Termin"));
    QCOMPARE(text.attributeText(QStringLiteral("text")), QStringLiteral("Morgen 10 Uhr"));
    QCOMPARE(text.attributeText(QStringLiteral("isTLF")), isTLF);
    QCOMPARE(text.attributeText(QStringLiteral("label")), QStringLiteral("Benachrichtigung"));
    QCOMPARE(container->view()->parentId(), 21.0);
    // The text page is temporary like the login form: the current record stays at 21 and the
    // page's parent points to it.
    QCOMPARE(container->content()->contentId(), 21.0);
}

void ViewerBaseTest::foregroundPush()
{
    start();
    QVERIFY(ready());
    // Without title or text nothing happens.
    _Push.deliverForeground(QString(), QStringLiteral("text"));
    _Push.deliverForeground(QStringLiteral("title"), QString());
    settle(50);
    QVERIFY(openBoxes().isEmpty());

    _Push.deliverForeground(QStringLiteral("Termin"), QStringLiteral("Morgen 10 Uhr"));
    QVERIFY(pump([] { return !openBoxes().isEmpty(); }, 2000));
    MessageBox* box = openBoxes().first();
    // The box shows the title as its message, under a fixed header. The text of the message
    // appears after "more", on a page of its own.
    QCOMPARE(box->message(), QStringLiteral("Termin"));
    QCOMPARE(box->header(), QStringLiteral("Benachrichtigung"));
    QCOMPARE(buttonNames(box), QStringList({"more", "close"}));
    press(box, QStringLiteral("more"));
    auto* container = _Viewer->viewContainer();
    QVERIFY(pump([&] { return container->view()->content()->data().name() == QStringLiteral("Text"); }, 3000));
    QCOMPARE(container->view()->content()->data().attributeText(QStringLiteral("text")), QStringLiteral("Morgen 10 Uhr"));
}

void ViewerBaseTest::pushWaitsForFirstPage()
{
    // Keeps the first page away long enough for the push to arrive before it.
    _Service->setFault(Fault::delay(300).only(1));
    start();
    // The starting point for the clock setting further down: 3,000 ms until the push, 10,000 to
    // the mark and 100 to be past it, so 13,100 ms after the start.
    const qint64 started = Clock::nowMs();
    advance(3000);
    _Push.deliverBackground(QStringLiteral("Termin"), QStringLiteral("Morgen"));
    QVERIFY(pump([this] { return firstPageShown() && idle(); }));
    settle(100);
    auto* container = _Viewer->viewContainer();
    // The first page is up and the message is not shown yet: it has been kept back, not dropped.
    QCOMPARE(container->view()->content()->data().name(), QStringLiteral("Page"));
    // At the first 10-second mark after the page: shown.
    _Clock.setNow(started + 3000 + 10000 + 100);
    // Setting the clock alone does nothing; the frames that pump() steps notice the new time.
    QVERIFY(pump([&] { return container->view()->content()->data().name() == QStringLiteral("Text"); }, 3000));
}

// --- Links ---------------------------------------------------------------------

void ViewerBaseTest::linkThatDoesNotOpen_data()
{
    QTest::addColumn<QString>("schoolText");
    QTest::addColumn<QString>("message");
    QTest::newRow("the school's text") << QStringLiteral("Kein Programm für diesen Link")
                                       << QStringLiteral("Kein Programm für diesen Link");
    // Not "[Error_UrlNotOpened]": the built-in text stands in.
    QTest::newRow("a school's table without the key") << QString() << QStringLiteral("Der Link konnte nicht geöffnet werden!");
}

void ViewerBaseTest::linkThatDoesNotOpen()
{
    QFETCH(QString, schoolText);
    QFETCH(QString, message);
    const QString strings = content(QStringLiteral("strings-de.xml"));
    QString table = QString::fromUtf8(readFile(strings));
    const QRegularExpression entry(QStringLiteral("<String key=\"Error_UrlNotOpened\" value=\"[^\"]*\"/>"));
    // Replacing an entry that is not there would change nothing, and both rows would then test the
    // demo's own text.
    QVERIFY(table.contains(entry));
    // An empty school text takes the whole entry out, so the key is missing from the table. An
    // entry with an empty value would be a different case.
    table.replace(entry, schoolText.isEmpty() ? QString()
                                              : QStringLiteral("<String key=\"Error_UrlNotOpened\" value=\"%1\"/>").arg(schoolText));
    QVERIFY(writeFile(strings, table.toUtf8()));

    // The system takes a while, then finds nothing to open the address with.
    FakeUrlOpener opener;
    opener.succeeds = false;
    opener.answerAfterMs = 200;
    UrlOpener::install(&opener);
    // The opener is a local object, and a failed check leaves the function early. The guard is
    // destroyed before the opener, so the global pointer never outlives it.
    const auto restore = qScopeGuard([] { UrlOpener::install(nullptr); });

    start();
    QVERIFY(ready());
    _Viewer->viewContainer()->navigateToContent(60);
    QVERIFY(pump([&] { return shownContentId() == 60; }, 3000));
    Viewer::Controls::LinkControl* link = nullptr;
    // The page holds several controls, so the link is picked by its content id, 62.
    for (auto* control : _Viewer->viewContainer()->view()->findChildren<Viewer::Controls::LinkControl*>())
        if (control->contentId() == 62)
            link = control;
    QVERIFY(link);

    // Shows that the event loop keeps running while the opener is busy. A tick every 10 ms gives
    // about 20 in the 200 ms; asking for 5 leaves room for a slow machine.
    int ticks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, this, [&] { ++ticks; });
    ticker.start(10);
    // A double tap on "Anmeldebogen (PDF)".
    link->onClick();
    link->onClick();
    // Both taps reach the opener without waiting for an answer, which is why two failures have to
    // be merged into one message later.
    QCOMPARE(opener.opened.size(), 2);
    QCOMPARE(opener.opened.first(), QUrl(QStringLiteral("https://fahrschule-wendelau.example/downloads/anmeldung.pdf")));
    // The failure is known only after the opener's 200 ms, so no message may be up yet.
    QVERIFY(openBoxes().isEmpty());
    QVERIFY(pump([] { return !openBoxes().isEmpty(); }, 3000));
    // The loop went on while the system had the address.
    QVERIFY2(ticks >= 5, qPrintable(QString::number(ticks)));
    // Gives the second failure time to open a box of its own, if it were going to.
    settle(100);
    // Both failed; one message tells it.
    QCOMPARE(openBoxes().size(), 1);
    MessageBox* box = openBoxes().first();
    QCOMPARE(box->message(), message);
    QCOMPARE(buttonNames(box), QStringList{QStringLiteral("ok")});
    press(box, QStringLiteral("ok"));
    QVERIFY(pump([] { return openBoxes().isEmpty(); }, 2000));
    // The page stays.
    QCOMPARE(shownContentId(), 60.0);
}

// The generated main() creates a QApplication, which the widgets need and which openBoxes() asks
// for its list.
QTEST_MAIN(ViewerBaseTest)
#include "tst_ViewerBase.moc"

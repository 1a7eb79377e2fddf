// The forms through the built viewer against the content stand-in: the
// user-profile page forced at start, filled, saved and posted once, and the
// viewer's login form of a build without credentials.

#include "BL/AppStringTableManager.h"
#include "BL/CacheManager.h"
#include "BL/Controller.h"
#include "BL/DeviceCache.h"
#include "BL/SettingManager.h"
#include "Core/Components/Button.h"
#include "Core/Files/StorageFolder.h"
#include "Core/Time/Clock.h"
#include "Core/Time/FrameClock.h"
#include "Core/Utils/Values.h"
#include "ServiceAccess/Service/DataService.h"
#include "StandIn/ContentStandIn.h"
#include "Support/FakePlatform.h"
#include "Support/Files.h"
#include "Viewer/Component/LoadingBox.h"
#include "Viewer/Component/NumberInput.h"
#include "Viewer/Controls/FieldControl.h"
#include "Viewer/Controls/LoginControl.h"
#include "Viewer/Data/SharedData.h"
#include "Viewer/Skins/FieldControlSkin.h"
#include "Viewer/Skins/LoginControlSkin.h"
#include "Viewer/Skins/UserProfileViewSkin.h"
#include "Viewer/ViewerBase.h"
#include "Viewer/Views/UserProfileView.h"
#include "Viewer/Views/ViewContainer.h"

#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

using namespace Vantel::Pagora;
using Vantel::NaN;
using Vantel::Core::Files::StorageFolder;
using Vantel::Core::Platform::FakeNetworkState;
using Vantel::Core::Time::Clock;
using Vantel::Core::Time::FrameClock;
using Vantel::Core::Time::ManualClock;
using Vantel::Core::Time::ManualFrameClock;
using Vantel::Tools::StandIn::ContentStandIn;
using Viewer::Controls::FieldControl;
using Viewer::Views::UserProfileView;

namespace {

// What a viewer is started with. The defaults carry an app id and a password, so start() without
// arguments gets past the login form to the content; the login run overrides all three members.
struct Params
{
    // A double, so that NaN can mean that the build has no app id.
    double appId = 103;
    std::optional<QString> rolePassword = QStringLiteral("demopass");
    bool passwordObligatory = false;
};

// A build of the viewer without the edition.
class TestViewer : public Viewer::ViewerBase
{
public:
    // Each viewer makes its own DeviceCache, so the second start within a run shares no cache
    // object with the first.
    explicit TestViewer(const Params& params) : _Params(params) { _Cache = std::make_shared<BL::DeviceCache>(); }

protected:
    // Hands the run's parameters to the base class. Fields of ViewerBuildParameters that are not
    // set here keep their defaults.
    void initializeParameters() override
    {
        Viewer::ViewerBuildParameters parameters;
        parameters._AppId = _Params.appId;
        parameters._RolePassword = _Params.rolePassword;
        parameters._IsRolePasswordObligatory = _Params.passwordObligatory;
        setBuildParameters(parameters);
    }
    // The data is requested from here, so loading begins only when the view container is complete.
    // start() waits for that container and not for a page, which is why the tests wait for their
    // page themselves.
    void onViewContainerCreationComplete() override { initializeData(); }

private:
    Params _Params;
};

// Every line the run writes, to look for secrets.
QStringList g_messages;
// The handler that was installed before keepMessage, so that messages can be passed on to it.
QtMessageHandler g_previous = nullptr;

// Records the message and then passes it on, so that the normal test output still shows it.
void keepMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    g_messages << message;
    if (g_previous)
        g_previous(type, context, message);
}

// The cast gives QCOMPARE an int on both sides, as it wants operands of one type.
int countOf(const QByteArray& text, const QByteArray& part)
{
    return int(text.count(part));
}

} // namespace

class FormsFlowTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void profileForcedAtStartIsSavedOnce();
    void profileFromTheMenuPostsOnlyChanges();
    void loginFormOfABuildWithoutCredentials();

private:
    // Creates the viewer. It can be called again after stop() within one test, which is how a
    // restart on the same storage is played.
    void start(const Params& params = {});
    void stop();
    bool pump(const std::function<bool()>& condition, int timeoutMs = 15000);
    bool idle() const;
    Viewer::Views::View* shownView() const;
    // NaN while no page with content is shown. NaN equals nothing, so a condition such as
    // shownId() == 1.0 simply stays false until the page is there.
    double shownId() const;
    void type(FieldControl* field, const QString& text);
    QByteArray clientData() const;

    // Content, storage and service are made anew for each test. The clocks and the network below
    // live as long as the test object, because they are handed out as plain pointers.
    std::unique_ptr<QTemporaryDir> _Content;
    std::unique_ptr<QTemporaryDir> _Storage;
    std::unique_ptr<ContentStandIn> _Service;
    ManualFrameClock _Frames;
    ManualClock _Clock{1'700'000'000'000};
    FakeNetworkState _Network{FakeNetworkState::Kind::Wifi};
    // Owned by this class: start() creates it, stop() deletes it and sets it back to null.
    TestViewer* _Viewer = nullptr;
};

void FormsFlowTest::initTestCase()
{
    FrameClock::install(&_Frames);
    Clock::install(&_Clock);
    g_previous = qInstallMessageHandler(keepMessage);
}

// Runs before each test. The folders and the service must be ready here, since the viewer reads
// them as soon as it is started.
void FormsFlowTest::init()
{
    _Content = std::make_unique<QTemporaryDir>();
    _Storage = std::make_unique<QTemporaryDir>();
    // The tests work on a copy, because one of them rewrites content-de.xml and the demo content
    // must stay as it is.
    QVERIFY(Vantel::Tests::copyFolder(QStringLiteral(VANTEL_DEMO_CONTENT_DIR), _Content->path()));
    StorageFolder::setPath(_Storage->path());
    _Service = std::make_unique<ContentStandIn>(_Content->path());
    QVERIFY(_Service->listen());
    // Each test then looks only at the lines of its own run.
    g_messages.clear();
}

void FormsFlowTest::cleanup()
{
    // The viewer goes first, while the service and the storage folder it works with still exist.
    // QtTest calls cleanup() after a failed test too, so stop() has to cope with a viewer in any
    // state, or with none.
    stop();
    Viewer::Data::SharedData::resetInstance();
    _Service.reset();
    _Storage.reset();
    _Content.reset();
}

void FormsFlowTest::start(const Params& params)
{
    // Set at each start and not once in init(), because stop() resets the SettingManager.
    BL::SettingManager::instance().setServiceWSDL(_Service->wsdlUrl());
    BL::SettingManager::instance().setServiceRequestTimeout(10);
    _Viewer = new TestViewer(params);
    _Viewer->setNetworkState(&_Network);
    _Viewer->resize(480, 800);
    _Viewer->show();
    QVERIFY(QTest::qWaitForWindowExposed(_Viewer));
    // setFocus() on an input takes effect only in an active window, and type() relies on it.
    _Viewer->activateWindow();
    _Frames.step();
    QVERIFY(pump([this] { return _Viewer->viewContainer() && _Viewer->viewContainer()->isCreationComplete(); }));
}

void FormsFlowTest::stop()
{
    if (_Viewer) {
        // Gives running requests up to five seconds to end. The result is ignored on purpose:
        // after a failed test the viewer may never become idle and must be removed all the same.
        pump([this] { return idle(); }, 5000);
        delete _Viewer;
        _Viewer = nullptr;
    }
    // The singletons are dropped after the viewer is deleted, so that it is not left working with
    // instances that are gone. Dropping them makes the next start() begin as a new process would,
    // with only the storage folder carried over.
    BL::CacheManager::resetInstance();
    BL::Controller::resetInstance();
    ServiceAccess::Service::DataService::resetInstance();
    BL::AppStringTableManager::resetInstance();
    BL::SettingManager::instance().resetForTest();
    // The device store stays on the storage folder: the next start reads it.
    Viewer::Data::SharedData::resetInstance();
    // Work that still waits for a frame gets it now and not in the middle of the next start.
    _Frames.step(2);
}

// Waits for a condition while driving the viewer. The frame clock is manual, so a plain wait would
// process events but never advance a frame; here each poll steps one frame and then asks the
// condition. Returns false on timeout.
bool FormsFlowTest::pump(const std::function<bool()>& condition, int timeoutMs)
{
    return QTest::qWaitFor(
        [&] {
            _Frames.step();
            return condition();
        },
        timeoutMs);
}

// True when no request is pending, the cache is not loading, and the queue of client data is both
// empty and unlocked. Tests combine it with a page check, so that a post still on its way is not
// overlooked. Without a viewer it is false.
bool FormsFlowTest::idle() const
{
    return !BL::Controller::instance()->hasPendingRequests() && !BL::CacheManager::instance()->isLoading()
        && _Viewer && _Viewer->appClientDataQueue().isEmpty() && !_Viewer->isAppClientDataLocked();
}

Viewer::Views::View* FormsFlowTest::shownView() const
{
    return _Viewer && _Viewer->viewContainer() ? _Viewer->viewContainer()->view() : nullptr;
}

double FormsFlowTest::shownId() const
{
    Viewer::Views::View* view = shownView();
    return view && view->content() ? view->contentId() : NaN;
}

// Types into the field's input as the user does: select all, then keys.
void FormsFlowTest::type(FieldControl* field, const QString& text)
{
    auto* skin = qobject_cast<Viewer::Skins::FieldControlSkin*>(field->skin());
    QVERIFY(skin);
    // Text fields have tiValue and number fields have niValue. A date field has neither, so it
    // ends at the check below.
    QLineEdit* input = skin->tiValue() ? skin->tiValue() : skin->niValue() ? skin->niValue()->textInput() : nullptr;
    QVERIFY(input);
    input->setFocus();
    input->selectAll();
    // Clearing is a step of its own: an emptied number input falls back to its minimum or to 0,
    // and the digits typed next have to replace that 0.
    QTest::keyClick(input, Qt::Key_Backspace);
    QTest::keyClicks(input, text);
    _Frames.step();
}

// The whole file of client data received so far. It grows at its end, so tests keep a copy from
// before an action and examine mid(before.size()).
QByteArray FormsFlowTest::clientData() const
{
    return Vantel::Tests::readFile(_Service->clientDataFile());
}

void FormsFlowTest::profileForcedAtStartIsSavedOnce()
{
    // The profile is required, and so is the last name.
    const QString contents = _Content->path() + QStringLiteral("/content-de.xml");
    QByteArray xml = Vantel::Tests::readFile(contents);
    // Guards the replacement below: replace() without a match changes nothing and reports nothing,
    // and the test would then run on a profile that is not required.
    QVERIFY(xml.contains("<UserProfile label=\"Mein Profil\"/>"));
    xml.replace("<UserProfile label=\"Mein Profil\"/>", "<UserProfile label=\"Mein Profil\" required=\"true\"/>");
    // A field without the attribute optional is mandatory, so cutting it out is enough to make the
    // last name required.
    xml.replace("key=\"lastName\" label=\"Nachname\" maxChars=\"40\" optional=\"true\"",
                "key=\"lastName\" label=\"Nachname\" maxChars=\"40\"");
    QVERIFY(Vantel::Tests::writeFile(contents, xml));
    const QByteArray before = clientData();

    start();
    QVERIFY(pump([this] { return qobject_cast<UserProfileView*>(shownView()) && idle(); }));
    auto* profile = qobject_cast<UserProfileView*>(shownView());
    QCOMPARE(profile->contentId(), 95.0);
    // The page was forced and not opened from another one, so it has no parent. Opened from the
    // menu it has one, as the next test checks.
    QVERIFY(!profile->hasParentId());
    QVERIFY(pump([profile] { return profile->fieldControls().size() == 5 && profile->skin(); }));
    auto* skin = qobject_cast<Viewer::Skins::UserProfileViewSkin*>(profile->skin());
    QVERIFY(skin);
    // Required: no way around it.
    QVERIFY(!skin->btnSkip()->isVisible());

    // Saved incomplete: the message names the missing field, nothing goes out.
    Q_EMIT skin->btnSave()->clicked();
    QVERIFY(pump([skin] { return skin->lblInfoText()->isVisible(); }));
    QCOMPARE(skin->lblInfoHeader()->text(), QStringLiteral("Sie müssen noch folgende Felder eingeben:"));
    // Exactly one label: the other fields that are still empty are optional and are not listed.
    QCOMPARE(skin->lblInfoText()->text(), QStringLiteral("Nachname"));
    QCOMPARE(shownView(), profile);

    // By position, 0 is the first name, 1 the last name, 2 the licence class and 3 the lessons.
    // The licence class is not typed, so the B found in the post is its default.
    const QList<FieldControl*> fields = profile->fieldControls();
    type(fields[0], QStringLiteral("Anna"));
    type(fields[1], QStringLiteral("Berg"));
    type(fields[3], QStringLiteral("12"));
    Q_EMIT skin->btnSave()->clicked();
    // Off to the root page; the profile is posted once, with every stored value.
    QVERIFY(pump([this] { return shownId() == 1.0 && idle(); }));
    QVERIFY(pump([this, &before] { return clientData().size() > before.size(); }));
    const QByteArray posted = clientData().mid(before.size());
    // The opening tag is searched without its closing bracket, so attributes may follow, and the
    // end tag is not counted.
    QCOMPARE(countOf(posted, "<AppClientDataPostRequest"), 1);
    QVERIFY(posted.contains("ContentId=\"95\""));
    QVERIFY(posted.contains("FeatureKey=\"UserProfile\""));
    QVERIFY(posted.contains("<Field key=\"firstName\" value=\"Anna\"/>"));
    QVERIFY(posted.contains("<Field key=\"lastName\" value=\"Berg\"/>"));
    QVERIFY(posted.contains("<Field key=\"licenceClass\" value=\"B\"/>"));
    QVERIFY(posted.contains("<Field key=\"lessons\" value=\"12\"/>"));
    // The date nobody picked is not made up.
    QVERIFY(!posted.contains("birthday"));

    // The next start: complete, so not forced again.
    stop();
    start();
    QVERIFY(pump([this] { return shownId() == 1.0 && idle(); }));
    QVERIFY(!qobject_cast<UserProfileView*>(shownView()));
    // The data after the restart is still the same as after the first save, so starting again
    // posted nothing.
    QCOMPARE(clientData().mid(before.size()), posted);
}

void FormsFlowTest::profileFromTheMenuPostsOnlyChanges()
{
    // Stored before the viewer exists, as if left by an earlier run.
    Viewer::Data::SharedData::setUserProfileValue(QStringLiteral("licenceClass"), QStringLiteral("A"));
    const QByteArray before = clientData();
    start();
    QVERIFY(pump([this] { return shownId() == 1.0 && idle(); }));
    // The profile is not required here, so the start ends on the root page and the form is opened
    // by hand.
    QVERIFY(_Viewer->hasUserProfile());
    _Viewer->showUserProfile();
    QVERIFY(pump([this] { return shownId() == 95.0; }));
    auto* profile = qobject_cast<UserProfileView*>(shownView());
    QVERIFY(profile);
    QVERIFY(profile->hasParentId());
    QVERIFY(pump([profile] { return profile->skin() && profile->fieldControls().size() == 5; }));
    auto* skin = qobject_cast<Viewer::Skins::UserProfileViewSkin*>(profile->skin());
    QVERIFY(!skin->btnSkip()->isVisible());
    // The stored value wins over the default.
    QCOMPARE(profile->fieldControls()[2]->textValue(), std::optional<QString>(QStringLiteral("A")));

    // Untouched: nothing to post, and the page stays.
    Q_EMIT skin->btnSave()->clicked();
    QVERIFY(pump([skin] { return skin->lblInfoText()->text() == QStringLiteral("Erfolgreich gespeichert!"); }));
    QVERIFY(pump([this] { return idle(); }));
    QCOMPARE(shownView(), profile);
    // Saving values that equal the stored ones reports success but sends nothing.
    QCOMPARE(clientData(), before);

    type(profile->fieldControls()[4 - 1], QStringLiteral("3"));
    // Two clicks with no event processing between them. The second must not lead to a second post,
    // which the count below checks.
    Q_EMIT skin->btnSave()->clicked();
    Q_EMIT skin->btnSave()->clicked();
    QVERIFY(pump([this, &before] { return clientData().size() > before.size() && idle(); }));
    const QByteArray posted = clientData().mid(before.size());
    QCOMPARE(countOf(posted, "<AppClientDataPostRequest"), 1);
    // One changed field is enough to post the profile, and the unchanged licence class goes out
    // with it.
    QVERIFY(posted.contains("<Field key=\"licenceClass\" value=\"A\"/>"));
    QVERIFY(posted.contains("<Field key=\"lessons\" value=\"3\"/>"));
    QCOMPARE(shownView(), profile);
}

void FormsFlowTest::loginFormOfABuildWithoutCredentials()
{
    Params params;
    // With neither an app id nor a password, and the password obligatory, the form has to ask for
    // both, which is the state identifierAndPassword below.
    params.appId = NaN;
    params.rolePassword = std::nullopt;
    params.passwordObligatory = true;
    start(params);
    QVERIFY(pump([this] { return shownView() && !shownView()->controls().isEmpty(); }, 5000));
    auto* login = qobject_cast<Viewer::Controls::LoginControl*>(shownView()->controls().first());
    QVERIFY2(login, "the viewer's login form is the default of a build without the edition");
    QVERIFY(pump([login] { return login->skin() && login->skin()->currentState() == "identifierAndPassword"; }));
    auto* skin = qobject_cast<Viewer::Skins::LoginControlSkin*>(login->skin());
    QVERIFY(skin);
    QTest::keyClicks(skin->tiAppIdentifier(), QStringLiteral("fahrschule-wendelau"));
    QTest::keyClicks(skin->tiRolePassword(), QStringLiteral("demopass"));
    // Return in the password input submits the form; no button is needed.
    QTest::keyClick(skin->tiRolePassword(), Qt::Key_Return);
    QVERIFY(pump([this] { return shownId() == 1.0 && idle(); }));
    // What was typed as a password reached no line of the log.
    QVERIFY(!g_messages.isEmpty());
    // The check above keeps this loop from passing on an empty list. as_const avoids a detach,
    // that is, a copy of the shared list while iterating.
    for (const QString& message : std::as_const(g_messages))
        QVERIFY2(!message.contains(QStringLiteral("demopass")), qPrintable(message));
}

// The moc file is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_MAIN(FormsFlowTest)
#include "tst_FormsFlow.moc"

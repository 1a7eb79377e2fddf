// The driving-school edition through its built classes, against the stand-in
// content and account services over HTTP: the login store (login in the
// plain store, password only in the protected one, the old plain password
// moved), the school's settings, the start-up table (no login, success with
// and without a school app, another answer, a fault, no network), logoff,
// the edition's title menu, the login form's messages, focus moves and
// button by synthesised keys, and the tiles shown by the school's settings.

#include "App/Controls/AppStageTextInputSkin.h"
#include "App/DiduzizuvOdiBase/Component/TitleMenu.h"
#include "App/DiduzizuvOdiBase/Controls/CallbackPageControl.h"
#include "App/DiduzizuvOdiBase/Controls/LoginControl.h"
#include "App/DiduzizuvOdiBase/Data/SharedData.h"
#include "App/DiduzizuvOdiBase/DovovorezSettingManager.h"
#include "App/DovovorezeWendelau.h"
#include "BL/AppStringTableManager.h"
#include "BL/CacheManager.h"
#include "BL/Controller.h"
#include "BuildSettings.h"
#include "Core/Files/StorageFolder.h"
#include "Core/Time/FrameClock.h"
#include "ServiceAccess/Transfer/Objects/Content.h"
#include "StandIn/AccountStandIn.h"
#include "StandIn/ContentFolder.h"
#include "StandIn/ContentStandIn.h"
#include "Support/EditionWindow.h"
#include "Support/FakePlatform.h"
#include "Support/FakeSecretStore.h"
#include "Support/Messages.h"
#include "Support/UrlOpeners.h"
#include "Viewer/Component/DataButton.h"
#include "Viewer/Component/MessageBox.h"
#include "Viewer/Data/SharedData.h"
#include "Viewer/Views/View.h"
#include "Viewer/Views/ViewContainer.h"

#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Vantel;
using namespace Vantel::Pagora;
using App::DiduzizuvOdiBase::DovovorezSettingManager;
using App::DiduzizuvOdiBase::Controls::LoginControl;
using App::DiduzizuvOdiBase::Services::LexoService;
using EditionData = App::DiduzizuvOdiBase::Data::SharedData;
using Tools::StandIn::AccountStandIn;
using Tools::StandIn::ContentStandIn;
using Tools::StandIn::Fault;

namespace {

// One password serves all accounts. The slots also search files and logs for it, so it must not
// turn up there by chance.
const QString kPassword = QStringLiteral("fahren2024");

// Gives the content id of the page on show, or NaN while there is no view container, view or
// content. NaN equals nothing, so a wait for a certain id simply goes on until the page is there.
double shownId(const App::DovovorezeWendelau& app)
{
    const auto* view = app.viewContainer() ? app.viewContainer()->view() : nullptr;
    return view && view->content() ? view->content()->contentId() : NaN;
}

// Gives the labels of the title menu, or an empty list while there is no view or menu yet. Callers
// wait for a list that is not empty before they look for an entry.
QStringList menuEntries(const App::DovovorezeWendelau& app)
{
    QStringList labels;
    const auto* view = app.viewContainer() ? app.viewContainer()->view() : nullptr;
    if (!view || !view->titleMenu())
        return labels;
    for (const auto* entry : view->titleMenu()->entries())
        labels << entry->label();
    return labels;
}

} // namespace

// Clock and secret store last for the whole run, while storage folder and account service are made
// new for each slot. Slots that need the app call openApp themselves, after preparing the stored
// login, the fault or the network state it should start with.
class EditionTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        Core::Time::FrameClock::install(&_Frames);
        App::Platform::SecretStore::install(&_Secrets);
    }
    void cleanupTestCase()
    {
        // Both installed pointers lead to members of this object, so they are taken out before it
        // is destroyed.
        App::Platform::SecretStore::install(nullptr);
        Core::Time::FrameClock::install(nullptr);
    }
    // Runs before each slot and each data row. Secrets are emptied and made available again
    // because one slot turns them off, and a new account service starts with no recorded calls and
    // no fault.
    void init()
    {
        _Storage = std::make_unique<QTemporaryDir>();
        Core::Files::StorageFolder::setPath(_Storage->path());
        _Secrets.secrets.clear();
        _Secrets.available = true;
        _Accounts = std::make_unique<AccountStandIn>();
        QVERIFY(_Accounts->listen());
    }
    // The app goes first, while the services it talks to still exist. The shared instances follow,
    // since they would otherwise carry one slot's login and settings into the next, and the
    // servers and the storage folder go last.
    void cleanup()
    {
        _App.reset();
        Tests::dropServiceInstances();
        LexoService::resetInstance();
        DovovorezSettingManager::resetInstance();
        EditionData::resetInstance();
        Viewer::Data::SharedData::resetInstance();
        _Content.reset();
        _ContentFolder.reset();
        _Accounts.reset();
        _Storage.reset();
    }

    // --- the login store ---------------------------------------------------

    void loginIsReadWithoutRegardToCase()
    {
        // The value is written under "Login" with a capital and must be found when the edition
        // asks for its login.
        QVERIFY(Viewer::Data::DeviceStore(QLatin1String(EditionData::StoreName)).save({{QStringLiteral("Login"), QStringLiteral("anna.berger")}}));
        QCOMPARE(EditionData::login(), std::optional<QString>(QStringLiteral("anna.berger")));
        // An empty login counts as none and is not handed back as an empty text.
        EditionData::setLogin(QString());
        QCOMPARE(EditionData::login(), std::nullopt);
        EditionData::setLogin(QStringLiteral("ben.koller"));
        // Dropping the instance forces the next read to come from the store, which shows that the
        // login was really saved and not just kept in memory.
        EditionData::resetInstance();
        QCOMPARE(EditionData::login(), std::optional<QString>(QStringLiteral("ben.koller")));
    }

    // The password must turn up in the secret store and in no file of the storage folder. Setting
    // it to none removes the entry instead of leaving an empty one.
    void passwordOnlyInTheProtectedStore()
    {
        EditionData::setLogin(QStringLiteral("anna.berger"));
        EditionData::setPassword(kPassword);
        QCOMPARE(_Secrets.secrets.value(QStringLiteral("DiduzizuvOdi/password")), kPassword);
        QCOMPARE(EditionData::password(), std::optional<QString>(kPassword));
        QVERIFY(!fileHolds(kPassword));
        EditionData::setPassword(std::nullopt);
        QCOMPARE(EditionData::password(), std::nullopt);
        QVERIFY(_Secrets.secrets.isEmpty());
    }

    // Starts from a plain store that holds login and password together. The first read of the
    // password is what moves it: it lands in the secret store and leaves the file, while the login
    // stays where it was.
    void oldPlainPasswordIsMovedOnce()
    {
        QVERIFY(Viewer::Data::DeviceStore(QLatin1String(EditionData::StoreName))
                    .save({{QStringLiteral("login"), QStringLiteral("anna.berger")}, {QStringLiteral("password"), kPassword}}));
        // Shows that the search does find the password while it is in a file; without this the
        // negative check below would prove little.
        QVERIFY(fileHolds(kPassword));
        QCOMPARE(EditionData::password(), std::optional<QString>(kPassword));
        QVERIFY(!fileHolds(kPassword));
        QCOMPARE(_Secrets.secrets.value(QStringLiteral("DiduzizuvOdi/password")), kPassword);
        QCOMPARE(EditionData::login(), std::optional<QString>(QStringLiteral("anna.berger")));
        // With a new instance and no password left in the file, the value can only come from the
        // secret store.
        EditionData::resetInstance();
        QCOMPARE(EditionData::password(), std::optional<QString>(kPassword));
    }

    // Without a secret store the password is dropped rather than written to a file, and reading
    // gives none.
    void noProtectedStoreKeepsNoPassword()
    {
        _Secrets.available = false;
        Tests::g_trace.clear();
        const QtMessageHandler previous = qInstallMessageHandler(Tests::collectTrace);
        EditionData::setLogin(QStringLiteral("anna.berger"));
        EditionData::setPassword(kPassword);
        // Set twice on purpose: the message about the missing store must appear in the trace only
        // once.
        EditionData::setPassword(kPassword);
        const std::optional<QString> read = EditionData::password();
        // The previous handler returns before the comparisons, because a failed one leaves the
        // slot at once and would keep the collector installed.
        qInstallMessageHandler(previous);
        QCOMPARE(read, std::nullopt);
        QVERIFY(!fileHolds(kPassword));
        QCOMPARE(Tests::g_trace.filter(QStringLiteral("no protected store")).size(), 1);
        QVERIFY(!Tests::g_trace.join(QLatin1Char('\n')).contains(kPassword));
    }

    // --- the school's settings ---------------------------------------------

    void schoolSettingsFromAnAnswer()
    {
        // The answer is put together by hand, so no server takes part. "True" with a capital has
        // to count as true, and a member that is missing, like the one for Tandor, as false.
        ServiceAccess::Soap::SoapResult result;
        result.isStructure = true;
        result.members = {{QStringLiteral("Result"), QStringLiteral("Success")},
                          {QStringLiteral("appId"), QStringLiteral("17")},
                          {QStringLiteral("hasRimo"), QStringLiteral("True")},
                          {QStringLiteral("rimoURL"), QStringLiteral("https://schule.example/")}};
        const App::DiduzizuvOdiBase::Events::ServiceResponseEvent answer(result);
        DovovorezSettingManager* settings = DovovorezSettingManager::instance();
        settings->setDrivingSchoolAppSettings(&answer);
        QCOMPARE(settings->appId(), 17.0);
        QVERIFY(settings->hasRimo());
        QCOMPARE(settings->rimoURL(), std::optional<QString>(QStringLiteral("https://schule.example/")));
        QVERIFY(!settings->hasTandor());
        // No answer at all resets everything: the id goes back to NaN and the flags to false.
        settings->setDrivingSchoolAppSettings(nullptr);
        QVERIFY(std::isnan(settings->appId()));
        QVERIFY(!settings->hasRimo());
    }

    void schoolSettingsNotSignedInAreReset()
    {
        DovovorezSettingManager* settings = DovovorezSettingManager::instance();
        settings->setLexoServiceWSDL(_Accounts->wsdlUrl());
        settings->setLexoServiceRequestTimeout(5);
        // The request runs asynchronously, so the spy is set up before it starts. The signal also
        // has to come when nobody is signed in, or code waiting for the settings would never go
        // on.
        QSignalSpy loaded(settings, &DovovorezSettingManager::drivingSchoolAppSettingsLoaded);
        settings->loadDrivingSchoolAppSettings();
        QVERIFY(loaded.wait(5000));
        QVERIFY(std::isnan(settings->appId()));
        // The service is really asked, exactly once; the settings are empty because of its answer,
        // not because the call was left out.
        QCOMPARE(_Accounts->operations(), QStringList{QStringLiteral("GetDrivingSchoolAppSettings")});
    }

    // --- start-up ------------------------------------------------------------

    void startUp_data()
    {
        // The root column is the content id of the start page: 1 for the default app, 1001 for the
        // school's own. The menu column holds a string table key, and the fault travels as an int
        // and is turned back into its kind below.
        QTest::addColumn<QString>("login");
        QTest::addColumn<int>("fault");
        QTest::addColumn<double>("root");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<bool>("passwordKept");
        QTest::newRow("no login") << QString() << int(Fault::Kind::None) << 1.0 << QStringLiteral("Menu_Login") << false;
        QTest::newRow("school app") << QStringLiteral("anna.berger") << int(Fault::Kind::None) << 1001.0
                                    << QStringLiteral("Menu_Logoff") << true;
        QTest::newRow("school without app") << QStringLiteral("ben.koller") << int(Fault::Kind::None) << 1.0
                                            << QStringLiteral("Menu_Logoff") << true;
        // A sign-in refused at start-up leads to the default app but keeps the stored password.
        // The login form behaves differently: a refused attempt there clears it.
        QTest::newRow("expired") << QStringLiteral("david.abgelaufen") << int(Fault::Kind::None) << 1.0
                                 << QStringLiteral("Menu_Login") << true;
        QTest::newRow("fault") << QStringLiteral("anna.berger") << int(Fault::Kind::SoapFault) << 1.0
                               << QStringLiteral("Menu_Login") << true;
    }
    void startUp()
    {
        QFETCH(QString, login);
        QFETCH(int, fault);
        QFETCH(double, root);
        QFETCH(QString, menu);
        QFETCH(bool, passwordKept);
        // With an empty login nothing is stored, so the app starts as it would on a new device.
        if (!login.isEmpty()) {
            EditionData::setLogin(login);
            EditionData::setPassword(kPassword);
        }
        // The fault is limited to the first call, so it meets the sign-in.
        if (fault != int(Fault::Kind::None)) {
            Fault f;
            f.kind = Fault::Kind(fault);
            f.text = QStringLiteral("gestört");
            _Accounts->setFault(f.only(1));
        }
        QVERIFY(openApp());
        // On time-out the id actually shown is printed, which tells a wrong page from none at all
        // (nan).
        QVERIFY2(pump([&] { return shownId(*_App) == root; }), qPrintable(QString::number(shownId(*_App))));
        // Waited for separately, because the page id can be right before the title menu has its
        // entries.
        QVERIFY(pump([&] { return !menuEntries(*_App).isEmpty(); }));
        const QStringList entries = menuEntries(*_App);
        const QString loginText = BL::AppStringTableManager::Instance()->GetString(QStringLiteral("Menu_Login"));
        const QString logoffText = BL::AppStringTableManager::Instance()->GetString(QStringLiteral("Menu_Logoff"));
        // The two checks together ask for exactly one of the entries: login when signed out,
        // logoff when signed in.
        QCOMPARE(entries.contains(loginText), menu == QLatin1String("Menu_Login"));
        QCOMPARE(entries.contains(logoffText), menu == QLatin1String("Menu_Logoff"));
        QCOMPARE(EditionData::password().has_value(), passwordKept);
        // At most the sign-in and the settings request reached the account service.
        QVERIFY(_Accounts->callCount() <= 2);
    }

    // Any call to the account service would hang for 30 seconds, longer than the 10 allowed here.
    // A start that waited for it would fail, and the call count of 0 shows that none was tried.
    void offlineStartDoesNotWaitForTheAccountService()
    {
        EditionData::setLogin(QStringLiteral("anna.berger"));
        EditionData::setPassword(kPassword);
        _Accounts->setFault(Fault::delay(30000));
        Core::Platform::FakeNetworkState offline;
        offline.setKind(Core::Platform::FakeNetworkState::Kind::None);
        QVERIFY(openApp(&offline));
        QElapsedTimer timer;
        timer.start();
        QVERIFY(pump([&] { return shownId(*_App) == 1; }, 10000));
        QVERIFY(timer.elapsed() < 10000);
        QCOMPARE(_Accounts->callCount(), 0);
        // Being offline says nothing about the password, so it has to be kept for the next start.
        QCOMPARE(EditionData::password(), std::optional<QString>(kPassword));
    }

    // Logging off forgets the password and the account but keeps the login, which the login form
    // then offers again.
    void logoffReturnsToTheDefaultApp()
    {
        EditionData::setLogin(QStringLiteral("anna.berger"));
        EditionData::setPassword(kPassword);
        QVERIFY(openApp());
        QVERIFY(pump([&] { return shownId(*_App) == 1001; }));
        // The school's content may still be loading when its page appears. The slot waits for that
        // to end before it logs off.
        QVERIFY(pump([&] { return Tests::downloadSettled(); }));
        _App->logoff();
        QVERIFY(pump([&] { return shownId(*_App) == 1; }));
        QCOMPARE(EditionData::password(), std::nullopt);
        QCOMPARE(EditionData::login(), std::optional<QString>(QStringLiteral("anna.berger")));
        // Written as a negated comparison so that both 0 and NaN count as signed out; NaN <= 0
        // would be false.
        QVERIFY(!(DovovorezSettingManager::instance()->accountId() > 0));
        // The login page shows the stored login.
        QVERIFY(pump([&] { return Tests::downloadSettled(); }));
        _App->showLogin();
        LoginControl* form = nullptr;
        // The form can exist before its input fields do, so the wait asks for both before the
        // fields are used.
        QVERIFY(pump([&] { return (form = _App->findChild<LoginControl*>()) && form->loginInput(); }));
        QCOMPARE(form->loginInput()->text(), QStringLiteral("anna.berger"));
        QCOMPARE(form->passwordInput()->text(), QString());
    }

    // --- the login form ------------------------------------------------------

    void loginFormMessages_data()
    {
        // The sent column says whether the request goes out. The first three rows are answered by
        // the form itself, and the one with a single blank shows that blanks count as no password.
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("sent");
        QTest::newRow("both empty") << QString() << QString()
                                    << QStringLiteral("Bitte tragen Sie Login und Passwort ein!") << false;
        QTest::newRow("no login") << QString() << kPassword << QStringLiteral("Bitte tragen Sie Ihren Login ein!") << false;
        QTest::newRow("blank password") << QStringLiteral("anna.berger") << QStringLiteral(" ")
                                        << QStringLiteral("Bitte tragen Sie Ihr Passwort ein!") << false;
        QTest::newRow("wrong password") << QStringLiteral("anna.berger") << QStringLiteral("falsch")
                                        << QStringLiteral("Login oder Passwort ungültig!") << true;
        QTest::newRow("locked") << QStringLiteral("clara.gesperrt") << kPassword << QStringLiteral("Ihr Login ist gesperrt!") << true;
        QTest::newRow("expired") << QStringLiteral("david.abgelaufen") << kPassword << QStringLiteral("Ihr Login ist abgelaufen!")
                                 << true;
    }
    void loginFormMessages()
    {
        QFETCH(QString, login);
        QFETCH(QString, password);
        QFETCH(QString, message);
        QFETCH(bool, sent);
        QVERIFY(openApp());
        QVERIFY(pump([&] { return shownId(*_App) == 1 && Tests::downloadSettled(); }));
        // An earlier password is stored so that the check at the end means something: after a
        // refused sign-in it must be gone.
        EditionData::setPassword(QStringLiteral("vorher"));
        _App->showLogin();
        LoginControl* form = nullptr;
        QVERIFY(pump([&] { return (form = _App->findChild<LoginControl*>()) && form->loginInput() && form->isVisible(); }));
        form->loginInput()->setFocus();
        QTest::keyClicks(form->loginInput(), login);
        form->passwordInput()->setFocus();
        QTest::keyClicks(form->passwordInput(), password);
        QTest::mouseClick(form->loginButton(), Qt::LeftButton);
        // Checked straight after the click, before the event loop runs again: the button has to be
        // off at once, so that a second click cannot start another request.
        if (sent)
            QVERIFY(!form->loginButton()->isEnabled());
        QVERIFY(pump([&] { return form->error() == message; }, 10000));
        QVERIFY(form->loginButton()->isEnabled());
        // One call for the rows that are sent and none for the others, which shows that the form
        // held those back.
        QCOMPARE(_Accounts->callCount(), sent ? 1 : 0);
        if (sent) {
            // After a refusal the login stays in its field and is stored, while the password is
            // cleared from both the field and the store.
            QCOMPARE(form->passwordInput()->text(), QString());
            QCOMPARE(form->loginInput()->text(), login);
            QCOMPARE(EditionData::login(), std::optional<QString>(login));
            QCOMPARE(EditionData::password(), std::nullopt);
        }
    }

    void loginFormEnterKeysAndSuccess()
    {
        QVERIFY(openApp());
        QVERIFY(pump([&] { return shownId(*_App) == 1 && Tests::downloadSettled(); }));
        _App->showLogin();
        LoginControl* form = nullptr;
        QVERIFY(pump([&] { return (form = _App->findChild<LoginControl*>()) && form->loginInput() && form->isVisible(); }));
        QCOMPARE(form->loginInput()->text(), QString());
        form->loginInput()->setFocus();
        QTest::keyClicks(form->loginInput(), QStringLiteral("anna.berger"));
        // Enter in the login field only moves the focus on. The focus may change with a later
        // frame, so it is waited for.
        QTest::keyClick(form->loginInput(), Qt::Key_Return);
        QVERIFY(pump([&] { return form->passwordInput()->hasFocus(); }, 2000));
        QTest::keyClicks(form->passwordInput(), kPassword);
        Tests::g_trace.clear();
        const QtMessageHandler previous = qInstallMessageHandler(Tests::collectTrace);
        // The delay of 300 ms keeps the sign-in running long enough for the second Enter below to
        // meet it.
        _Accounts->setFault(Fault::delay(300).only(1));
        QTest::keyClick(form->passwordInput(), Qt::Key_Return);
        QVERIFY(!form->loginButton()->isEnabled());
        // Enter again while the sign-in runs: refused, the first one answered once.
        QVERIFY(pump([&] { return LexoService::instance()->webServiceState() == LexoService::SERVICE_SENDING; }, 5000));
        QTest::keyClick(form->passwordInput(), Qt::Key_Return);
        // The school's app opens; the password is in the protected store only.
        QVERIFY(pump([&] { return shownId(*_App) == 1001; }));
        QVERIFY(pump([&] { return Tests::downloadSettled(); }));
        qInstallMessageHandler(previous);
        // Exactly one sign-in followed by one settings request. If the second Enter had got
        // through, Authenticate would appear twice.
        QCOMPARE(_Accounts->operations(),
                 (QStringList{QStringLiteral("Authenticate"), QStringLiteral("GetDrivingSchoolAppSettings")}));
        const QString log = Tests::g_trace.join(QLatin1Char('\n'));
        // The log names login, account and school, but the check below makes sure that the
        // password is not among them.
        QVERIFY(log.contains(QStringLiteral("LoginControl::onAuthenticateResponse: Login=\"anna.berger\" AccountId=\"1001\" DrivingSchoolId=\"7\"")));
        QVERIFY(log.contains(QStringLiteral("There is already an active request!")));
        QVERIFY(!log.contains(kPassword));
        QCOMPARE(_Secrets.secrets.value(QStringLiteral("DiduzizuvOdi/password")), kPassword);
        QVERIFY(!fileHolds(kPassword));
        // This is the account's number. It has the same value as the content id waited for above,
        // but the two come from different sources.
        QCOMPARE(DovovorezSettingManager::instance()->accountId(), 1001.0);
    }

    void loginFormTimeOutAndSchoolWithoutApp()
    {
        QVERIFY(openApp());
        QVERIFY(pump([&] { return shownId(*_App) == 1 && Tests::downloadSettled(); }));
        DovovorezSettingManager::instance()->setLexoServiceRequestTimeout(1);
        // The answer is held back for longer than the request may take, so the form has to give up
        // by itself. The limit to one call lets the second attempt through.
        _Accounts->setFault(Fault::delay(4000).only(1));
        _App->showLogin();
        LoginControl* form = nullptr;
        QVERIFY(pump([&] { return (form = _App->findChild<LoginControl*>()) && form->loginInput() && form->isVisible(); }));
        // Fields and click are driven by direct calls here; the slots above cover keys and mouse.
        form->setLogin(QStringLiteral("ben.koller"));
        form->setPassword(kPassword);
        form->onLoginClick();
        QVERIFY(!form->loginButton()->isEnabled());
        QVERIFY(pump([&] { return form->hasError(); }, 5000));
        QCOMPARE(form->error().value_or(QString()),
                 QStringLiteral("Die Anmeldung ist fehlgeschlagen! Bitte versuchen Sie es später erneut."));
        QVERIFY(form->loginButton()->isEnabled());
        QCOMPARE(form->passwordInput()->text(), QString());
        // Again, answered: a school without an app returns to the page the
        // login page came from, and the learner is signed in.
        form->setPassword(kPassword);
        // Only the password was entered again, since the time-out cleared it and left the login in
        // place.
        form->onLoginClick();
        // The start page also has id 1, so the id alone does not settle it; the form must be gone
        // as well.
        QVERIFY(pump([&] { return shownId(*_App) == 1 && !_App->findChild<LoginControl*>(); }));
        QCOMPARE(DovovorezSettingManager::instance()->accountId(), 1002.0);
        // The menu entry may follow the page by some frames, so it is waited for instead of being
        // read once.
        QVERIFY(pump([&] {
            return menuEntries(*_App).contains(BL::AppStringTableManager::Instance()->GetString(QStringLiteral("Menu_Logoff")));
        }));
    }

    // --- the tiles -------------------------------------------------------------

    void tilesFollowTheSchoolSettings()
    {
        EditionData::setLogin(QStringLiteral("anna.berger"));
        EditionData::setPassword(kPassword);
        QVERIFY(openApp());
        QVERIFY(pump([&] { return shownId(*_App) == 1001; }));
        // The school's page has two such tiles; once they are there, the settings have arrived and
        // the tile made below can be tested against them.
        QVERIFY(pump([&] { return _App->findChildren<App::DiduzizuvOdiBase::Controls::CallbackPageControl*>().size() == 2; }));
        // Nobody signed in: neither tile.
        App::DiduzizuvOdiBase::Controls::CallbackPageControl tile;
        DovovorezSettingManager* settings = DovovorezSettingManager::instance();
        tile.setCallback(QStringLiteral("Rimo"));
        QVERIFY(!tile.hidden());
        // Nothing is called on the tile itself: it must notice the cleared sign-in and hide.
        settings->resetAuthenticateData();
        QVERIFY(tile.hidden());
        tile.setCallback(QStringLiteral("TandorOnline"));
        QVERIFY(tile.hidden());
        // The callback name is matched by case, so "rimo" is not the name handled above. A tile
        // with an unknown callback does not depend on the sign-in and stays visible.
        tile.setCallback(QStringLiteral("rimo"));
        QVERIFY(!tile.hidden());
    }

    void tandorTileOpensTheTokenAddress()
    {
        EditionData::setLogin(QStringLiteral("anna.berger"));
        EditionData::setPassword(kPassword);
        // Takes the place of the system's opener, so addresses are recorded and no browser starts.
        Tests::FakeUrlOpener opener;
        Core::Platform::UrlOpener::install(&opener);
        QVERIFY(openApp());
        App::DiduzizuvOdiBase::Controls::CallbackPageControl* tandor = nullptr;
        QVERIFY(pump([&] {
            // Goes through the tiles on each round until the one for Tandor has been created.
            for (auto* tile : _App->findChildren<App::DiduzizuvOdiBase::Controls::CallbackPageControl*>())
                if (tile->isTandorOnline())
                    tandor = tile;
            return tandor != nullptr;
        }));
        Tests::g_trace.clear();
        const QtMessageHandler previous = qInstallMessageHandler(Tests::collectTrace);
        tandor->onClick();
        tandor->onClick(); // a second tap while the token is asked for
        QVERIFY(pump([&] { return !opener.opened.isEmpty(); }, 10000));
        // Gives a second address, if the second tap had asked for one, time to arrive before the
        // count of 1 is checked.
        QTest::qWait(200);
        QCOMPARE(opener.opened.size(), 1);
        qInstallMessageHandler(previous);
        Core::Platform::UrlOpener::install(nullptr);
        QCOMPARE(_Accounts->lastFields().value(QStringLiteral("Key")), QStringLiteral("ZXIHJAL_Uikoxc"));
        QCOMPARE(opener.opened.first().toString(), _Accounts->tokenUrls().first());
        // The address carries the token and opens the page without a further sign-in, so it must
        // not get into the trace.
        QVERIFY(!Tests::g_trace.join(QLatin1Char('\n')).contains(_Accounts->tokenUrls().first()));
        // A failure of the token request: the message, the tile ready again.
        _Accounts->setFault(Fault::soapFault(QStringLiteral("gestört")).only(1));
        tandor->onClick();
        Viewer::Component::MessageBox* box = nullptr;
        QVERIFY(pump([&] {
            // A closed message box may still be a child of the window, so only one that is still
            // open counts.
            for (auto* candidate : _App->findChildren<Viewer::Component::MessageBox*>())
                if (!candidate->isClosed())
                    box = candidate;
            return box != nullptr;
        }, 10000));
        QCOMPARE(box->header(), QStringLiteral("Fehler"));
        QCOMPARE(box->message(),
                 QStringLiteral("Tandor Online konnte nicht geöffnet werden! Bitte versuchen Sie es später erneut."));
        // Still the single address from the first tap: the failed request must not open anything.
        QCOMPARE(opener.opened.size(), 1);
        // Only https or the loopback stand-in.
        QVERIFY(App::DiduzizuvOdiBase::Controls::CallbackPageControl::isTokenAddress(QStringLiteral("https://tandor.example/x?t=1")));
        QVERIFY(!App::DiduzizuvOdiBase::Controls::CallbackPageControl::isTokenAddress(QStringLiteral("http://tandor.example/x")));
        QVERIFY(!App::DiduzizuvOdiBase::Controls::CallbackPageControl::isTokenAddress(QStringLiteral("javascript:alert(1)")));
    }

private:
    // Starts the content service on a copy of the demo content and opens the app on it. The result
    // is false if copying, listening or showing fails, so callers wrap it in QVERIFY. Without a
    // network argument the app keeps its own network state.
    bool openApp(Core::Platform::INetworkState* network = nullptr)
    {
        // The service works on a copy made for this slot, so the demo content itself stays as it
        // is.
        _ContentFolder = std::make_unique<QTemporaryDir>();
        if (!Tools::StandIn::ContentFolder::copy(QStringLiteral(VANTEL_DEMO_CONTENT_DIR), _ContentFolder->path(),
                                                 QString::fromUtf8(BuildSettings::kEditionRolePassword)))
            return false;
        _Content = std::make_unique<ContentStandIn>(_ContentFolder->path());
        if (!_Content->listen())
            return false;
        // The addresses are known only once the services are listening, and the app must have them
        // before it is shown, or it would start with its built-in ones.
        App::DovovorezeWendelau::Overrides overrides;
        overrides.serviceWsdl = _Content->wsdlUrl();
        overrides.imageServiceUrl = _Content->imageServiceUrl().toString();
        overrides.accountWsdl = _Accounts->wsdlUrl();
        _App = std::make_unique<App::DovovorezeWendelau>();
        _App->setOverrides(overrides);
        _App->resize(450, 800);
        if (network)
            _App->setNetworkState(network);
        _App->show();
        return QTest::qWaitForWindowExposed(_App.get());
    }

    // Repeats one frame step and 5 ms of event loop until the condition holds. It is tested before
    // the first step, so something already true costs no time; after the limit, 20 seconds by
    // default, the result is false.
    bool pump(const std::function<bool()>& done, int timeoutMs = 20000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!done()) {
            if (timer.elapsed() > timeoutMs)
                return false;
            _Frames.step();
            QTest::qWait(5);
        }
        return true;
    }

    // Some file of the storage folder holds the text.
    bool fileHolds(const QString& text) const
    {
        // Hidden files and subfolders are searched too, since a store may keep its data there. The
        // text is looked for as UTF-8 bytes, and a file that cannot be opened is passed over.
        QDirIterator files(_Storage->path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text.toUtf8()))
                return true;
        }
        return false;
    }

    // Members are destroyed from the last to the first: the app goes before the services and
    // folders it uses, and the clock and the secret store go at the very end.
    Core::Time::ManualFrameClock _Frames;
    Tests::FakeSecretStore _Secrets;
    std::unique_ptr<QTemporaryDir> _Storage;
    std::unique_ptr<QTemporaryDir> _ContentFolder;
    std::unique_ptr<AccountStandIn> _Accounts;
    std::unique_ptr<ContentStandIn> _Content;
    std::unique_ptr<App::DovovorezeWendelau> _App;
};

// The slots show windows, move the focus and send keys, so this runs on a full widget application.
QTEST_MAIN(EditionTest)
#include "tst_Edition.moc"

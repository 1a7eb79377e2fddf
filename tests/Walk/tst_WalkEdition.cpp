// The learner's walk through the edition's pages: the real app in a real
// top-level window against the stand-in content and account services,
// driven by clicks and keys where the texts are drawn. The login page from
// the title menu (a wrong password, then the demo learner, who lands in the
// school's app), the school's web page in the web view, the e-learning tile,
// and "Logoff" back to the default app.

#include "App/Controls/WebControl.h"
#include "App/DiduzizuvOdiBase/Controls/LoginControl.h"
#include "App/DiduzizuvOdiBase/Data/SharedData.h"
#include "App/DiduzizuvOdiBase/DovovorezSettingManager.h"
#include "App/DiduzizuvOdiBase/Services/LexoService.h"
#include "App/DovovorezeWendelau.h"
#include "BuildSettings.h"
#include "Core/Files/StorageFolder.h"
#include "StandIn/AccountStandIn.h"
#include "StandIn/ContentFolder.h"
#include "StandIn/ContentStandIn.h"
#include "Support/Clocks.h"
#include "Support/EditionWindow.h"
#include "Support/FakeSecretStore.h"
#include "Support/UrlOpeners.h"
#include "Support/Walk.h"
#include "Viewer/Views/View.h"
#include "Viewer/Views/ViewContainer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <unistd.h>

using namespace Vantel;
using namespace Vantel::Pagora;
using App::DiduzizuvOdiBase::Controls::LoginControl;
using EditionData = App::DiduzizuvOdiBase::Data::SharedData;
using Vantel::Tests::Walk::onScreen;

namespace {

// Labels and buttons give their text; every other widget gives a null string. A search for a
// caption therefore passes over containers and line edits, even when a line edit holds the same
// words.
QString textOf(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    return {};
}

} // namespace

class WalkEditionTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        _Clocks = std::make_unique<Tests::ManualClocks>();
        _Storage = std::make_unique<QTemporaryDir>();
        // Set before any test opens the app, so what it stores lands in this test's temporary
        // folder.
        Core::Files::StorageFolder::setPath(_Storage->path());
        // The store is handed over by address and belongs to this object, so cleanup() has to take
        // it out again with nullptr.
        App::Platform::SecretStore::install(&_Secrets);
        _Content = std::make_unique<QTemporaryDir>();
        // The service runs on a copy of the demo content, so whatever a test changes there is gone
        // with the temporary folder.
        QVERIFY(Tools::StandIn::ContentFolder::copy(QStringLiteral(VANTEL_DEMO_CONTENT_DIR), _Content->path(),
                                                    QString::fromUtf8(BuildSettings::kEditionRolePassword)));
        _Service = std::make_unique<Tools::StandIn::ContentStandIn>(_Content->path());
        QVERIFY(_Service->listen());
        _Accounts = std::make_unique<Tools::StandIn::AccountStandIn>();
        QVERIFY(_Accounts->listen());
    }
    void cleanup()
    {
        // The app goes first, while the services, storage and clocks it was opened with still
        // exist.
        _App.reset();
        Tests::dropServiceInstances();
        App::DiduzizuvOdiBase::Services::LexoService::resetInstance();
        App::DiduzizuvOdiBase::DovovorezSettingManager::resetInstance();
        // The login that signedInStart() puts here is held statically, not by the app, so it would
        // otherwise reach the next test and sign that one in too.
        EditionData::resetInstance();
        App::Platform::SecretStore::install(nullptr);
        // Qt Test runs all slots on one object, and this member is held by value, so it has to be
        // emptied by hand. Otherwise a password saved by one test would still be there for the
        // next.
        _Secrets.secrets.clear();
        _Accounts.reset();
        _Service.reset();
        _Content.reset();
        _Storage.reset();
        _Clocks.reset();
    }

    void loginPageSignsTheLearnerIn()
    {
        start();
        // The default app's start page has id 1. Waiting for the downloads as well keeps a late
        // update from changing the page under the next click.
        QVERIFY(pump([&] { return shownId() == 1 && Tests::downloadSettled(); }));
        clickNamed(QStringLiteral("btnMenu"));
        QVERIFY(pump([&] { return visibleText(QStringLiteral("Anmelden")) != nullptr; }, 3000));
        clickText(QStringLiteral("Anmelden"));
        QVERIFY(pump([&] { return onScreen(loginForm()); }, 5000));
        // A wrong password first.
        clickNamed(QStringLiteral("tiLogin"));
        typeText(QStringLiteral("anna.berger"));
        pressKey(Qt::Key_Return);
        // Return in the login input moves on to the password. The wait matters because typeText()
        // sends its keys to whichever widget has the focus.
        QVERIFY(pump([&] { return loginForm()->passwordInput()->hasFocus(); }, 2000));
        typeText(QStringLiteral("falsch"));
        pressKey(Qt::Key_Return);
        QVERIFY(pump([&] { return visibleText(QStringLiteral("Login oder Passwort ungültig!")) != nullptr; }, 10000));
        // A refused password is cleared from its input while the login stays, so the second try
        // below types the password alone.
        QCOMPARE(loginForm()->passwordInput()->text(), QString());
        // Then the right one: the school's own app.
        clickNamed(QStringLiteral("tiPassword"));
        typeText(QStringLiteral("fahren2024"));
        pressKey(Qt::Key_Return);
        // Id 1001 is the school's app, reached without a restart. The two texts checked next are
        // tiles on its start page.
        QVERIFY(pump([&] { return shownId() == 1001 && Tests::downloadSettled(); }));
        QVERIFY(visibleText(QStringLiteral("Unsere Webseite")));
        QVERIFY(visibleText(QStringLiteral("Tandor Online")));
        // Only the accepted password is kept; the earlier "falsch" must not be what is stored.
        QCOMPARE(_Secrets.secrets.value(QStringLiteral("DiduzizuvOdi/password")), QStringLiteral("fahren2024"));
    }

    void lockedLoginShowsItsMessage()
    {
        start();
        QVERIFY(pump([&] { return shownId() == 1 && Tests::downloadSettled(); }));
        clickNamed(QStringLiteral("btnMenu"));
        QVERIFY(pump([&] { return visibleText(QStringLiteral("Anmelden")) != nullptr; }, 3000));
        clickText(QStringLiteral("Anmelden"));
        QVERIFY(pump([&] { return onScreen(loginForm()); }, 5000));
        clickNamed(QStringLiteral("tiLogin"));
        typeText(QStringLiteral("clara.gesperrt"));
        clickNamed(QStringLiteral("tiPassword"));
        typeText(QStringLiteral("fahren2024"));
        // This test logs in with the button, where the other one uses Return, so both ways are
        // covered.
        clickNamed(QStringLiteral("btnLogin"));
        QVERIFY(pump([&] { return visibleText(QStringLiteral("Ihr Login ist gesperrt!")) != nullptr; }, 10000));
        // The refused login stays in its input, so the learner can still see which one is locked.
        QCOMPARE(loginForm()->loginInput()->text(), QStringLiteral("clara.gesperrt"));
        // Escape leaves the login page.
        pressKey(Qt::Key_Escape);
        QVERIFY(pump([&] { return shownId() == 1; }, 3000));
    }

    void schoolWebPageOpensInTheApp()
    {
        signedInStart();
        clickText(QStringLiteral("Unsere Webseite"));
        // Declared outside the lambda and filled by each poll, so the checks after the wait use
        // the control found last.
        App::Controls::WebControl* web = nullptr;
        QVERIFY(pump([&] {
            web = _App->findChild<App::Controls::WebControl*>();
            return web && web->webView() && onScreen(web->webView());
        }, 5000));
        QVERIFY(pump([&] { return _Accounts->pageRequestCount() >= 1; }, 30000));
        // Between the title bar and the navigation bar.
        const QRect port = web->webView()->geometry();
        QVERIFY(port.top() > 0);
        // QRect::bottom() is top + height - 1. In a window 800 high a view reaching the lower edge
        // would have bottom 799, so anything less than 799 leaves room for the navigation bar.
        QVERIFY(port.bottom() < _App->height() - 1);
        QVERIFY(visibleText(QStringLiteral("Browser")));
        pressKey(Qt::Key_Escape);
        QVERIFY(pump([&] { return shownId() == 1001 && !(web && web->webView()); }, 5000));
    }

    void tandorOnlineOpensInTheBrowser()
    {
        Tests::FakeUrlOpener opener;
        // Installed before the app starts, so the address the tile opens is recorded in the list
        // this test reads.
        Core::Platform::UrlOpener::install(&opener);
        signedInStart();
        clickText(QStringLiteral("Tandor Online"));
        QVERIFY(pump([&] { return !opener.opened.isEmpty(); }, 10000));
        Core::Platform::UrlOpener::install(nullptr);
        QCOMPARE(opener.opened.first().toString(), _Accounts->tokenUrls().value(0));
        QCOMPARE(shownId(), 1001.0);
    }

    void logoffReturnsToTheDefaultApp()
    {
        signedInStart();
        clickNamed(QStringLiteral("btnMenu"));
        QVERIFY(pump([&] { return visibleText(QStringLiteral("Abmelden")) != nullptr; }, 3000));
        clickText(QStringLiteral("Abmelden"));
        QVERIFY(pump([&] { return shownId() == 1 && Tests::downloadSettled(); }));
        // Logging off has to remove everything stored, not just the password.
        QVERIFY(_Secrets.secrets.isEmpty());
        clickNamed(QStringLiteral("btnMenu"));
        QVERIFY(pump([&] { return visibleText(QStringLiteral("Anmelden")) != nullptr; }, 3000));
        // Checked after the wait for "Anmelden", so the menu is known to be open and a missing
        // "Abmelden" is not just a closed menu.
        QVERIFY(!visibleText(QStringLiteral("Abmelden")));
    }

private:
    void start()
    {
        _App = Tests::openEdition(_Service.get(), QSize(450, 800), {}, _Accounts->wsdlUrl());
        QVERIFY(_App);
    }
    // Puts the demo learner's login in place before the app opens, so it comes up in the school's
    // app without passing the login page. The order matters: start() must come after both setters.
    void signedInStart()
    {
        EditionData::setLogin(QStringLiteral("anna.berger"));
        EditionData::setPassword(QStringLiteral("fahren2024"));
        start();
        QVERIFY(pump([&] { return shownId() == 1001 && Tests::downloadSettled(); }));
        QVERIFY(pump([&] { return visibleText(QStringLiteral("Unsere Webseite")) != nullptr; }, 5000));
    }
    // Tests the condition first, so a state already reached costs no frame. Otherwise each round
    // runs one frame of the manual clock and 5 ms of events. The limit is real time, not the
    // test's clock: 3000 ms allows at most about 600 rounds.
    bool pump(const std::function<bool()>& done, int timeoutMs = 20000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!done()) {
            if (timer.elapsed() > timeoutMs)
                return false;
            _Clocks->runFrames(1);
            QTest::qWait(5);
        }
        return true;
    }
    // Returns the first login form on screen, or null, which is why the tests wait for it with
    // pump() before using it.
    LoginControl* loginForm() const
    {
        for (LoginControl* form : _App->findChildren<LoginControl*>())
            if (onScreen(form))
                return form;
        return nullptr;
    }
    // The match is exact, and of several matches on screen the last one found is returned. Null
    // means the text is not shown, which the tests also use to check that something is gone.
    QWidget* visibleText(const QString& text) const
    {
        QWidget* found = nullptr;
        for (QWidget* widget : _App->findChildren<QWidget*>())
            if (textOf(widget) == text && onScreen(widget))
                found = widget;
        return found;
    }
    // The position is relative to the app window. The events go to the window rather than to a
    // widget, so Qt picks the receiver under the pointer, as with a real mouse. The frames
    // afterwards let the app react.
    void clickAt(const QPoint& position)
    {
        QWindow* window = _App->windowHandle();
        QTest::mouseMove(window, position);
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, position);
        _Clocks->runFrames(3);
    }
    void clickText(const QString& text)
    {
        QWidget* widget = visibleText(text);
        QVERIFY2(widget, qPrintable(QStringLiteral("\"%1\" is not on screen").arg(text)));
        clickAt(widget->mapTo(_App.get(), widget->rect().center()));
    }
    // Several widgets may carry the same object name, for instance on different pages, so only
    // those on screen count.
    void clickNamed(const QString& name)
    {
        QWidget* found = nullptr;
        for (QWidget* widget : _App->findChildren<QWidget*>(name))
            if (onScreen(widget))
                found = widget;
        QVERIFY2(found, qPrintable(name + QStringLiteral(" is not on screen")));
        clickAt(found->mapTo(_App.get(), found->rect().center()));
    }
    // Types into the focused widget, so a click on an input or a wait for its focus has to come
    // first.
    void typeText(const QString& text)
    {
        QTest::keyClicks(QApplication::focusWidget(), text);
        _Clocks->runFrames(1);
    }
    void pressKey(Qt::Key key)
    {
        QTest::keyClick(_App->windowHandle(), key);
        _Clocks->runFrames(3);
    }
    // Gives NaN while there is no app, container, visible view or content. NaN equals nothing, so
    // a condition such as shownId() == 1 stays false until a page is really there. Ids are
    // doubles, hence 1001.0 in QCOMPARE.
    double shownId() const
    {
        const Viewer::Views::ViewContainer* container = _App ? _App->viewContainer() : nullptr;
        const Viewer::Views::View* view = container ? container->view() : nullptr;
        return view && view->isVisible() && view->content() ? view->content()->contentId() : NaN;
    }

    // Members are destroyed in reverse order, so the app goes first and the clocks last, the same
    // order as in cleanup().
    std::unique_ptr<Tests::ManualClocks> _Clocks;
    Tests::FakeSecretStore _Secrets;
    std::unique_ptr<QTemporaryDir> _Storage;
    std::unique_ptr<QTemporaryDir> _Content;
    std::unique_ptr<Tools::StandIn::ContentStandIn> _Service;
    std::unique_ptr<Tools::StandIn::AccountStandIn> _Accounts;
    std::unique_ptr<App::DovovorezeWendelau> _App;
};

// Written out instead of using QTEST_MAIN, because the environment and the attribute below must be
// set before the application object exists.
int main(int argc, char** argv)
{
    // Qt WebEngine headless: as root without its sandbox, and without a GPU;
    // only this test program asks for it, and only for root.
    if (geteuid() == 0) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    }
    // Qt WebEngine needs shared OpenGL contexts, and Qt honours this attribute only when it is set
    // before QApplication is constructed.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    WalkEditionTest test;
    // The result is the number of failed tests, so the process exits with 0 only when all pass.
    return QTest::qExec(&test, argc, argv);
}
#include "tst_WalkEdition.moc"

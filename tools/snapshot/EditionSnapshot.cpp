// The driving-school edition against the stand-in content and account
// services: the login page (empty and with each of its messages), the
// edition's title menu signed out and signed in, the school's app root page
// with its two tiles, and the school's web page in the web view.

#include "SnapshotSupport.h"
#include "Subjects.h"

#include "App/Controls/WebControl.h"
#include "App/DiduzizuvOdiBase/Controls/LoginControl.h"
#include "App/DiduzizuvOdiBase/Controls/CallbackPageControl.h"
#include "App/DiduzizuvOdiBase/Data/SharedData.h"
#include "App/DovovorezeWendelau.h"
#include "BL/AppStringTableManager.h"
#include "BL/CacheManager.h"
#include "BL/Controller.h"
#include "BuildSettings.h"
#include "Core/Files/StorageFolder.h"
#include "Core/Time/FrameClock.h"
#include "StandIn/AccountStandIn.h"
#include "StandIn/ContentFolder.h"
#include "StandIn/ContentStandIn.h"
#include "Support/FakeSecretStore.h"
#include "Viewer/Views/View.h"
#include "Viewer/Views/ViewContainer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <functional>
#include <unistd.h>

namespace Vantel::Tools::Snapshot {

namespace {

using Vantel::Pagora::App::DovovorezeWendelau;
using Vantel::Pagora::App::DiduzizuvOdiBase::Controls::LoginControl;

// Each pass steps the frame clock, delivers events and then tests the condition, so both
// animations and network replies can move on while waiting. A condition that returns false makes
// it a plain pause, used below before images are taken.
bool runUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        frames().step();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (done())
            return true;
        QThread::msleep(5);
    }
    // One last test, so a condition that came true in the final pause still counts.
    return done();
}

// Gives -1 while there is no container, view or content, which matches none of the ids waited for
// below.
double shownId(const DovovorezeWendelau& app)
{
    const auto* view = app.viewContainer() ? app.viewContainer()->view() : nullptr;
    return view && view->content() ? view->content()->contentId() : -1;
}

// The page id alone can be right while downloads still run, so the waits below also ask for an
// idle cache manager and no pending requests.
bool settled()
{
    return !Vantel::Pagora::BL::CacheManager::instance()->isLoading()
           && !Vantel::Pagora::BL::Controller::instance()->hasPendingRequests();
}

} // namespace

bool renderEdition(const QDir& out)
{
    // Holds both the content copy and the storage folder, and removes them from disk when the
    // function returns.
    QTemporaryDir temp;
    const QString content = temp.filePath(QStringLiteral("content"));
    if (!Vantel::Tools::StandIn::ContentFolder::copy(QStringLiteral(VANTEL_DEMO_CONTENT_DIR), content,
                                                     QString::fromUtf8(Vantel::BuildSettings::kEditionRolePassword))) {
        QTextStream(stderr) << "snapshot: cannot prepare the demo content\n";
        return false;
    }
    Vantel::Core::Files::StorageFolder::setPath(temp.filePath(QStringLiteral("storage")));
    QDir().mkpath(temp.filePath(QStringLiteral("storage")));
    // The password stays in memory: the snapshot never touches the desktop's keyring.
    Vantel::Tests::FakeSecretStore secrets;
    // Installed before the app is created, so the app finds this store from its start.
    Vantel::Pagora::App::Platform::SecretStore::install(&secrets);
    Vantel::Tools::StandIn::ContentStandIn standIn(content);
    Vantel::Tools::StandIn::AccountStandIn accounts;
    if (!standIn.listen() || !accounts.listen()) {
        QTextStream(stderr) << "snapshot: the stand-ins do not start\n";
        return false;
    }
    bool ok = true;
    {
        // Lives in its own block so that it is destroyed before the secret store is withdrawn and
        // the storage path reset below.
        DovovorezeWendelau app;
        DovovorezeWendelau::Overrides overrides;
        overrides.serviceWsdl = standIn.wsdlUrl();
        overrides.imageServiceUrl = standIn.imageServiceUrl().toString();
        overrides.accountWsdl = accounts.wsdlUrl();
        app.setOverrides(overrides);
        app.resize(550, 978);
        app.show();
        if (!runUntil([&] { return shownId(app) == 1 && settled(); }, 30000)) {
            QTextStream(stderr) << "snapshot: the default app did not come up\n";
            return false;
        }
        app.viewContainer()->view()->menu();
        runUntil([] { return false; }, 400);
        // save() stands left of && so that it runs even after an earlier image failed; ok stays
        // false once it is false.
        ok = save(out, QStringLiteral("edition-menu-signed-out.png"), app.grab().toImage()) && ok;
        app.viewContainer()->view()->menu();

        app.showLogin();
        LoginControl* form = nullptr;
        // The condition also assigns form, which stays null until the control exists. After a
        // time-out only a missing form ends the run; one that exists but is not visible is still
        // used.
        runUntil([&] { return (form = app.findChild<LoginControl*>()) && form->isVisible(); }, 5000);
        if (!form)
            return false;
        runUntil([] { return false; }, 400);
        ok = save(out, QStringLiteral("edition-login.png"), app.grab().toImage()) && ok;
        for (const char* key : {"Error_LexoServiceLoginAndPasswordMissing", "Error_LexoServiceLoginMissing",
                                "Error_LexoServicePasswordMissing", "Error_LexoServiceLoginInvalid",
                                "Error_LexoServiceLoginExpired", "Error_LexoServiceLoginLocked",
                                "Error_LexoServiceLoginFailed"}) {
            form->setLogin(QStringLiteral("anna.berger"));
            form->setError(Vantel::Pagora::BL::AppStringTableManager::Instance()->GetString(QString::fromLatin1(key)));
            runUntil([] { return false; }, 200);
            // mid(17) cuts off "Error_LexoService", so the key ending in LoginLocked is saved as
            // edition-login-LoginLocked.png.
            ok = save(out, QStringLiteral("edition-login-%1.png").arg(QString::fromLatin1(key).mid(17)),
                      app.grab().toImage())
                 && ok;
        }
        // The demo learner signs in: the school's app with its two tiles.
        form->setLogin(QStringLiteral("anna.berger"));
        form->setPassword(QStringLiteral("fahren2024"));
        form->onLoginClick();
        // Waiting for the id matters here: right after the click the app may still show page 1
        // with nothing pending, and settled() alone would pass too early.
        if (!runUntil([&] { return shownId(app) == 1001 && settled(); }, 30000)) {
            QTextStream(stderr) << "snapshot: the school's app did not come up\n";
            return false;
        }
        runUntil([] { return false; }, 800);
        ok = save(out, QStringLiteral("edition-school-root.png"), app.grab().toImage()) && ok;
        app.viewContainer()->view()->menu();
        runUntil([] { return false; }, 400);
        ok = save(out, QStringLiteral("edition-menu-signed-in.png"), app.grab().toImage()) && ok;
        app.viewContainer()->view()->menu();

        // The web view: as root Qt WebEngine runs only without its sandbox,
        // which the snapshot leaves to the one who runs it.
        if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")) {
            QTextStream(stderr) << "snapshot: edition-web left out (as root, set QTWEBENGINE_DISABLE_SANDBOX=1)\n";
        } else {
            // The tile is picked by isRimo() rather than by position, and its click handler is
            // called directly without a mouse event.
            for (auto* tile : app.findChildren<Vantel::Pagora::App::DiduzizuvOdiBase::Controls::CallbackPageControl*>())
                if (tile->isRimo())
                    tile->onClick();
            Vantel::Pagora::App::Controls::WebControl* web = nullptr;
            runUntil([&] { return (web = app.findChild<Vantel::Pagora::App::Controls::WebControl*>()) && web->webView(); }, 5000);
            runUntil([&] { return accounts.pageRequestCount() > 0; }, 20000);
            runUntil([] { return false; }, 2500);
            ok = save(out, QStringLiteral("edition-web.png"), app.grab().toImage()) && ok;
        }
    }
    // The store is a local of this function, so its pointer is withdrawn before it goes out of
    // scope; the app that used it is already destroyed.
    Vantel::Pagora::App::Platform::SecretStore::install(nullptr);
    Vantel::Core::Files::StorageFolder::setPath(QString());
    return ok;
}

} // namespace Vantel::Tools::Snapshot

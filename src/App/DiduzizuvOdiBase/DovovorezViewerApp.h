#pragma once

#include "App/DiduzizuvOdiBase/Services/LexoService.h"
#include "App/ViewerApp.h"

namespace Vantel::Pagora::App::DiduzizuvOdiBase {

// The application class of the driving-school edition. Before the content
// app starts it signs the learner in to the school's account service with
// the login and password remembered on the device, loads the school's
// settings and shows the school's app (its app id from those settings) or,
// without a stored login, after a refusal or a failure, the edition's
// default app. It registers the edition's login form, page tiles and title
// menu in place of the viewer's, builds the login page, and logs off
// (password removed, nobody signed in, the default app).
//
// Where the network state says there is no network, a stored login does
// not wait for the account service's time-out: the start-up sign-in fails at
// once and the default app shows from the cache. An unknown network state
// counts as a network.
class DovovorezViewerApp : public ViewerApp
{
    Q_OBJECT
public:
    explicit DovovorezViewerApp(QWidget* parent = nullptr);
    ~DovovorezViewerApp() override;

    double defaultAppId() const { return _DefaultAppId; }

    // The edition's login content: element Login with label (the text of
    // "Login_Title") and login (the stored login, or "null"); its parent the
    // root page when the cache has one, unless given. None when the build
    // allows no login.
    ContentPtr getLogin(double languageId = NaN, double parentId = NaN);
    void showLogin(double languageId = NaN, double parentId = NaN) override;
    void logoff() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void initializeControls() override;
    void initializeComponents() override;
    void onViewContainerCreationComplete() override;
    // After a load failure the cached root page is shown when there is one.
    void initializeFailed() override;

    void onAuthenticateResponse(const Events::ServiceResponseEvent& event);
    void onAuthenticateFault(const Events::ServiceFaultEvent& event);
    void onDrivingSchoolAppSettingsLoaded();

    double _DefaultAppId = NaN;

private:
    void startApp(double appId);

    Services::LexoService::Listener _Listener;
    QMetaObject::Connection _SettingsLoaded;
    // The login page's content lives as long as the app or the next login page.
    ContentPtr _LoginContent;
};

} // namespace Vantel::Pagora::App::DiduzizuvOdiBase

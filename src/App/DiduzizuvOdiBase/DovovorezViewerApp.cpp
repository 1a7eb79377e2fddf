/*
 * Decides at start-up which content app to show, then hands over to the base class through
 * startApp(). With a stored login and password and a network it authenticates, loads the school's
 * settings and takes the app id from them; each step begins in the handler of the one before.
 * Every other outcome leads to _DefaultAppId. The state gathered on the way lives in
 * DovovorezSettingManager, which this class resets on a refusal, on a fault and at logoff.
 */
#include "DovovorezViewerApp.h"

#include "App/DiduzizuvOdiBase/AccountLog.h"
#include "App/DiduzizuvOdiBase/Component/TitleMenu.h"
#include "App/DiduzizuvOdiBase/Controls/CallbackPageControl.h"
#include "App/DiduzizuvOdiBase/Controls/LoginControl.h"
#include "App/DiduzizuvOdiBase/Data/SharedData.h"
#include "App/DiduzizuvOdiBase/DovovorezSettingManager.h"
#include "BL/AppStringTableManager.h"
#include "BL/CacheManager.h"
#include "Core/Utils/NumberText.h"
#include "Core/Xml/XmlElement.h"
#include "ServiceAccess/Transfer/Objects/Content.h"
#include "Viewer/ComponentFactory.h"
#include "Viewer/ControlFactory.h"
#include "Viewer/Views/ViewContainer.h"

#include <QPalette>

#include <QPaintEvent>
#include <QPainter>

namespace Vantel::Pagora::App::DiduzizuvOdiBase {

using Core::Utils::NumberText;
using Services::LexoService;

DovovorezViewerApp::DovovorezViewerApp(QWidget* parent)
    : ViewerApp(parent)
{
    // The application's background is black. Painted here rather than set
    // as the window's palette: a palette of its own on the window made every
    // page's widgets, built apart and then put into the window, take the
    // changed palette one by one (a PaletteChange for each of them on every
    // page switch).
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void DovovorezViewerApp::paintEvent(QPaintEvent* event)
{
    // WA_OpaquePaintEvent tells Qt not to clear the background first, so the whole exposed area
    // has to be filled here; anything left out would show stale pixels.
    QPainter(this).fillRect(event->rect(), Qt::black);
}

DovovorezViewerApp::~DovovorezViewerApp()
{
    // The slot calls a method of this class. Qt would drop the connection only in the QObject
    // destructor, when this part of the object is already gone, so it is cut here.
    QObject::disconnect(_SettingsLoaded);
}

void DovovorezViewerApp::initializeControls()
{
    // The base registers first and the edition's controls follow, so that they can take the place
    // of the viewer's.
    ViewerApp::initializeControls();
    Viewer::ControlFactory::registerControl<Controls::CallbackPageControl>();
    Viewer::ControlFactory::registerControl<Controls::LoginControl>();
}

void DovovorezViewerApp::initializeComponents()
{
    ViewerApp::initializeComponents();
    Viewer::ComponentFactory::registerComponent<Component::TitleMenu>();
}

void DovovorezViewerApp::startApp(double appId)
{
    // Works on a copy in which only the app id is changed; the other build parameters stay as they
    // are. They must be set before initializeData(), which begins the loading.
    Viewer::ViewerBuildParameters parameters = buildParameters();
    parameters._AppId = appId;
    setBuildParameters(parameters);
    initializeData();
}

void DovovorezViewerApp::onViewContainerCreationComplete()
{
    const std::optional<QString> login = Data::SharedData::login();
    // The protected store is not consulted without a login, since a password alone cannot sign
    // anyone in.
    const std::optional<QString> password = login ? Data::SharedData::password() : std::nullopt;
    if (!login || !password) {
        startApp(_DefaultAppId);
        return;
    }
    if (!hasNetwork()) {
        // No network: the sign-in would only wait for its time-out.
        qCDebug(lcAccount).noquote() << "DovovorezViewerApp::onViewContainerCreationComplete: no network, the default app";
        DovovorezSettingManager::instance()->resetData();
        startApp(_DefaultAppId);
        return;
    }
    const DovovorezSettingManager* settings = DovovorezSettingManager::instance();
    // The handlers are in place before the request goes out. From here on the start continues only
    // in one of them, and each ends up in startApp() directly or by way of the settings.
    _Listener.listen(
        this, [this](const Events::ServiceResponseEvent& event) { onAuthenticateResponse(event); },
        [this](const Events::ServiceFaultEvent& event) { onAuthenticateFault(event); });
    LexoService::instance()->authenticate(login, password, settings->lexoServiceWSDL(),
                                          settings->lexoServiceRequestTimeout());
}

void DovovorezViewerApp::onAuthenticateResponse(const Events::ServiceResponseEvent& event)
{
    _Listener.stop();
    DovovorezSettingManager* settings = DovovorezSettingManager::instance();
    // Cleared before the result is looked at, so that a refused sign-in leaves no account or
    // school settings from earlier behind.
    settings->resetData();
    if (event.result() != LexoService::RESULT_SUCCESS) {
        startApp(_DefaultAppId);
        return;
    }
    const QString accountId = event.field(QStringLiteral("AccountId")).value_or(QString());
    const QString schoolId = event.field(QStringLiteral("DrivingSchoolId")).value_or(QString());
    qCDebug(lcAccount).noquote() << QStringLiteral("DovovorezViewerApp::onAuthenticateResponse: Login=\"%1\" AccountId=\"%2\" DrivingSchoolId=\"%3\"")
                                        .arg(Data::SharedData::login().value_or(QStringLiteral("null")), accountId, schoolId);
    settings->setAccountId(NumberText::toNumber(accountId));
    settings->setDrivingSchoolId(NumberText::toNumber(schoolId));
    // Drops a connection left from an earlier sign-in, which would otherwise start the app twice.
    // On the first run the handle is empty and disconnecting it does nothing.
    QObject::disconnect(_SettingsLoaded);
    // Connected before the load is requested, as the signal is the only way on from here and comes
    // after success and failure alike.
    _SettingsLoaded = connect(settings, &DovovorezSettingManager::drivingSchoolAppSettingsLoaded, this,
                              [this] { onDrivingSchoolAppSettingsLoaded(); });
    settings->loadDrivingSchoolAppSettings();
}

void DovovorezViewerApp::onAuthenticateFault(const Events::ServiceFaultEvent&)
{
    _Listener.stop();
    DovovorezSettingManager::instance()->resetData();
    startApp(_DefaultAppId);
}

void DovovorezViewerApp::onDrivingSchoolAppSettingsLoaded()
{
    // Serves one start only: the settings object lives on, and a later load raising the same
    // signal would otherwise restart the app.
    QObject::disconnect(_SettingsLoaded);
    const double appId = DovovorezSettingManager::instance()->appId();
    // After a failed load the id is NaN, and NaN > 0 is false, so the default app is taken; the
    // same goes for 0 and negative ids. An id of 42 is used as it is.
    startApp(appId > 0 ? appId : _DefaultAppId);
}

void DovovorezViewerApp::initializeFailed()
{
    ViewerApp::initializeFailed();
    // A failed first load is not left blank: the root page, as far as the
    // cache has one. A failed refresh behind a page leaves the learner where
    // they are.
    if (_ViewContainer && !_ViewContainer->hasView())
        _ViewContainer->navigateToContent(NaN);
}

DovovorezViewerApp::ContentPtr DovovorezViewerApp::getLogin(double languageId, double parentId)
{
    Q_UNUSED(languageId);
    if (!buildParameters()._AllowLogin)
        return nullptr;
    BL::CacheManager* manager = BL::CacheManager::instance();
    // NaN means that the caller gave no parent. It stays NaN when the cache has no root page.
    if (std::isnan(parentId) && manager->hasRootPage())
        parentId = manager->getRootPageId();
    Core::Xml::XmlElement data = Core::Xml::XmlElement::create(QStringLiteral("Login"));
    data.setAttribute(QStringLiteral("label"), BL::AppStringTableManager::Instance()->GetString(QStringLiteral("Login_Title")));
    // Without a stored login the attribute holds the word null, not an empty text, so a reader has
    // to test for that word. The password is not part of the content.
    data.setAttribute(QStringLiteral("login"), Data::SharedData::login().value_or(QStringLiteral("null")));
    auto content = std::make_shared<Content>();
    content->setData(data);
    content->setParentId(parentId);
    return content;
}

void DovovorezViewerApp::showLogin(double languageId, double parentId)
{
    ContentPtr content = getLogin(languageId, parentId);
    // getLogin() gives none when the build allows no login, and the call then ends without any
    // navigation.
    if (!content || !_ViewContainer)
        return;
    // Kept in the member before navigating, so that the content outlives this call; the assignment
    // releases the previous login page's content.
    _LoginContent = content;
    _ViewContainer->navigateToTemp(content, content);
}

void DovovorezViewerApp::logoff()
{
    // Only the password goes. The login stays stored, so the next login page can still carry it,
    // while the next start finds no password and opens the default app.
    Data::SharedData::setPassword(std::nullopt);
    DovovorezSettingManager::instance()->resetData();
    Viewer::ViewerBuildParameters parameters = buildParameters();
    parameters._AppId = _DefaultAppId;
    // Has to come before the base's logoff, which would otherwise run with the app id of the
    // school just left.
    setBuildParameters(parameters);
    ViewerApp::logoff();
}

} // namespace Vantel::Pagora::App::DiduzizuvOdiBase

#include "ViewerSession.h"

#include "BL/CacheKey.h"
#include "BL/AppStringTableManager.h"
#include "BL/CacheManager.h"
#include "BL/Controller.h"
#include "BL/Event/CacheErrorEvent.h"
#include "BL/Event/CacheStatusEvent.h"
#include "BL/Event/TransferFaultEvent.h"
#include "BL/SettingManager.h"
#include "Core/Error.h"
#include "Core/Files/ReadAhead.h"
#include "Core/EventGuard.h"
#include "Core/Logging/Categories.h"
#include "Core/Time/Deferred.h"
#include "Core/Utils/NumberText.h"
#include "Core/Version.h"
#include "Core/Xml/XmlElement.h"
#include "ServiceAccess/Transfer/DeviceCredentials.h"
#include "Viewer/Base/RepeatingTimer.h"
#include "Viewer/Component/LoadingBox.h"
#include "Viewer/Component/MessageBox.h"
#include "Viewer/Language/German.h"
#include "Viewer/ViewerBase.h"
#include "Viewer/Views/View.h"
#include "Viewer/Views/ViewContainer.h"

#include <QCryptographicHash>
#include <QSysInfo>
#include <algorithm>
#include <cmath>

namespace Vantel::Pagora::Viewer {

using BL::AppStringTableManager;
using BL::CacheManager;
using BL::Controller;
using BL::SettingManager;
using BL::Event::CacheErrorEvent;
using BL::Event::CacheStatusEvent;
using Component::MessageBox;
using Core::Xml::XmlElement;
using ServiceAccess::Transfer::DeviceCredentials;

namespace {

QString text(const QString& key)
{
    return AppStringTableManager::Instance()->GetString(key);
}

const QString kOldVersion = QStringLiteral("OldVersion");
const QString kContentNotFound = QStringLiteral("ContentNotFound");
const QString kContentInactive = QStringLiteral("ContentInactive");
const QString kLoginInvalid = QStringLiteral("LoginInvalid");

// A refresh interval of the settings in minutes, as milliseconds: a value
// that is no positive number falls back to the default; a fraction of a
// minute is raised to the shortest interval, a value beyond what a timer
// takes is bounded.
double intervalMs(double minutes, double defaultMinutes)
{
    if (!std::isfinite(minutes) || minutes <= 0)
        minutes = defaultMinutes;
    minutes = std::max(minutes, ViewerSession::MIN_REFRESH_INTERVAL_MINUTES);
    return std::min(minutes * 60000.0, Base::RepeatingTimer::MAX_INTERVAL);
}

} // namespace

ViewerSession::ViewerSession(ViewerBase& viewer)
    : _Viewer(viewer)
{
}

ViewerSession::~ViewerSession()
{
    unfollowCacheManager();
}

QString ViewerSession::cacheKey(double appId, const std::optional<QString>& appIdentifier,
                                const std::optional<QString>& rolePassword)
{
    return BL::cacheKeyFor(appId, appIdentifier, rolePassword);
}

// --- Sign-in ----------------------------------------------------------------

void ViewerSession::initializeData()
{
    if (Views::ViewContainer* container = _Viewer.viewContainer()) {
        container->setScreensaver(nullptr);
        container->setUserProfile(nullptr);
    }
    CacheManager* manager = CacheManager::instance();
    manager->initialize(_Viewer.cache());
    manager->setCacheItemRequester(&_Viewer, &_Viewer);
    _Viewer.setCredentials(nullptr);
    SettingManager::instance().clean();
    AppStringTableManager* strings = AppStringTableManager::Instance();
    strings->CleanUp();
    strings->InitialStringTable(Language::German());
    if (_Viewer.hasHardcodedCredentials()) {
        const ViewerBuildParameters& parameters = _Viewer.buildParameters();
        initializeLogin(parameters._AppId, parameters._AppIdentifier, parameters._RolePassword);
    } else {
        _Viewer.showLogin();
    }
}

void ViewerSession::initializeLogin(double appId, const std::optional<QString>& appIdentifier,
                                    const std::optional<QString>& rolePassword)
{
    if (Views::ViewContainer* container = _Viewer.viewContainer())
        container->clear();
    if (std::isnan(appId) && !appIdentifier)
        throw Core::Error(QStringLiteral("Invalid params!"));

    auto record = std::make_shared<DeviceCredentials>();
    record->setApplicationKey(APPLICATIONKEY);
    if (!std::isnan(appId))
        record->setAppId(appId);
    else
        record->setAppIdentifier(appIdentifier);
    if (rolePassword)
        record->setRolePassword(rolePassword);
    record->setOS(QSysInfo::prettyProductName());
    record->setVersion(Core::Version::VersionString);
    record->setDeviceIdentifier(_Viewer.deviceIdentifier());
    _Viewer.setCredentials(record);

    _Viewer.cache()->initialize(cacheKey(appId, appIdentifier, rolePassword));
    // The manager's content indexes belong to the store's previous key.
    CacheManager::instance()->initialize(_Viewer.cache());

    const bool cached = loadCache();
    // A document read ahead for this start and not asked for goes now.
    Core::Files::ReadAhead::drop();
    if (cached) {
        if (_Viewer.hasNetwork())
            _Viewer.refreshCache(true);
        _Viewer.initializeComplete();
    } else {
        _Viewer.refreshCache(false);
    }
}

void ViewerSession::logoff()
{
    _Viewer.cache()->initialize(QString());
    initializeData();
}

// --- Cache or download ------------------------------------------------------

bool ViewerSession::loadCache()
{
    CacheManager* manager = CacheManager::instance();
    const XmlElement settings = manager->settings();
    if (settings.isNull())
        return false;
    SettingManager::instance().loadFromXML(settings);

    AppStringTableManager* strings = AppStringTableManager::Instance();
    const XmlElement languages = manager->languageList();
    if (languages.isNull())
        return false;
    strings->LoadLanguageListFromXML(languages);

    const XmlElement table = manager->getStringTable(strings->currentLanguageId());
    if (table.isNull())
        return false;
    strings->LoadStringTableFromXML(table);

    return manager->hasRootPage();
}

void ViewerSession::refreshCache(bool silent)
{
    followCacheManager();
    CacheManager::instance()->downloadData(silent);
}

void ViewerSession::followCacheManager()
{
    CacheManager* manager = CacheManager::instance();
    if (!_CacheStatusConnection)
        _CacheStatusConnection = connect(
            manager, &CacheManager::cacheStatusChanged, this,
            Core::EventGuard::wrap("ViewerBase::onCacheStatusChanged",
                                   [this](const CacheStatusEvent& event) { onCacheStatusChanged(event); }));
    if (!_CacheErrorConnection)
        _CacheErrorConnection =
            connect(manager, &CacheManager::cacheError, this,
                    Core::EventGuard::wrap("ViewerBase::onCacheError",
                                           [this](const CacheErrorEvent& event) { onCacheError(event); }));
}

void ViewerSession::unfollowCacheManager()
{
    disconnect(_CacheStatusConnection);
    disconnect(_CacheErrorConnection);
    _CacheStatusConnection = {};
    _CacheErrorConnection = {};
}

void ViewerSession::onCacheStatusChanged(const CacheStatusEvent& event)
{
    if (event.status() != CacheStatusEvent::CacheStatus_Complete)
        return;
    unfollowCacheManager();
    if (loadCache()) {
        _Viewer.initializeComplete();
        if (!Controller::instance()->hasPendingRequests() && !CacheManager::instance()->isLoading())
            _Viewer.removeLoadingBox();
        return;
    }
    qCDebug(lcViewer).noquote() << "ViewerBase::onCacheStatusChanged: the downloaded data are not usable";
    // The error goes out on the next frame: the listeners of the completion
    // that come after this one (the loading box shows the completion) would
    // otherwise overwrite it. Until then the loading box stays.
    _ContentErrorPending = true;
    Core::Time::Deferred::callInXFrames(
        1,
        [this] {
            _ContentErrorPending = false;
            CacheManager::instance()->dispatchEvent(
                CacheErrorEvent(CacheErrorEvent::CacheError_Content, CacheErrorEvent::CONTENT_NOT_LOADED));
            _Viewer.initializeFailed();
        },
        this);
}

void ViewerSession::onCacheError(const CacheErrorEvent& event)
{
    qCDebug(lcViewer).noquote() << QStringLiteral("ViewerBase::onCacheError: ") + event.error() + QStringLiteral(" ")
            + event.code().value_or(QStringLiteral("null"));
    unfollowCacheManager();
    _Viewer.initializeFailed();
}

// --- Refresh timer ----------------------------------------------------------

void ViewerSession::startCacheRefreshTimer()
{
    if (_CacheRefreshTimer)
        return;
    _CacheRefreshTimer = new Base::RepeatingTimer(refreshIntervalMs(), this);
    connect(_CacheRefreshTimer, &Base::RepeatingTimer::timer, this,
            Core::EventGuard::wrap("ViewerBase::onCacheRefreshTimer", [this] { onCacheRefreshTimer(); }));
    _CacheRefreshTimer->start();
}

Base::RepeatingTimer* ViewerSession::cacheRefreshTimer() const
{
    return _CacheRefreshTimer;
}

double ViewerSession::refreshIntervalMs()
{
    return intervalMs(SettingManager::instance().cacheRefreshIntervalInMinutes(), DEFAULT_REFRESH_INTERVAL_MINUTES);
}

double ViewerSession::retryRefreshIntervalMs()
{
    return intervalMs(SettingManager::instance().cacheRetryRefreshIntervalInMinutes(),
                      DEFAULT_RETRY_REFRESH_INTERVAL_MINUTES);
}

void ViewerSession::onCacheRefreshTimer()
{
    if (!_CacheRefreshTimer)
        return;
    if (!_Viewer.hasNetwork()) {
        _CacheRefreshTimer->setInterval(retryRefreshIntervalMs());
        return;
    }
    _CacheRefreshTimer->setInterval(refreshIntervalMs());
    if (!_Viewer.hasMobileNetwork()) {
        _Viewer.refreshCache(true);
        return;
    }
    // On a mobile network the user is asked; one question at a time, a tick
    // while it is open does not ask again.
    MessageBox* box = MessageBox::unlessOpen(_RefreshQuestion);
    if (!box)
        return;
    connect(box, &MessageBox::yesClick, this,
            Core::EventGuard::wrap("ViewerBase::onRefreshYes", [this] { _Viewer.refreshCache(false); }));
    box->show(text(QStringLiteral("Label_RefreshCache")));
    box->addYes();
    box->addNo();
}

// --- Refused and undelivered request groups ---------------------------------

void ViewerSession::onTransferFault(const BL::Event::TransferFaultEvent& event)
{
    _Viewer.removeLoadingBox();
    const QString& code = event.ErrorCode();
    qCDebug(lcViewer).noquote() << QStringLiteral("ViewerBase::onTransferFault: ") + code;

    if (code == kOldVersion || code == kContentNotFound || code == kContentInactive || code == kLoginInvalid) {
        if (code == kLoginInvalid)
            _Viewer.setCredentials(_Viewer._LastCredentials);
        // The refused group is given up now; starting over waits for the
        // user's OK, so that a refusal that comes again cannot sign in
        // again and again behind a pile of messages.
        Controller::instance()->retryRequests(false);
        MessageBox* box = MessageBox::unlessOpen(_RefusalMessage);
        if (!box)
            return;
        const bool oldVersion = code == kOldVersion;
        connect(box, &MessageBox::okClick, this, Core::EventGuard::wrap("ViewerBase::onRefusalOk", [this, oldVersion] {
                    if (oldVersion)
                        _Viewer.onOldVersionOkClick();
                    startOverAfterRefusal();
                }));
        box->show(text(QStringLiteral("Error_") + code));
        box->addOk();
        return;
    }

    CacheManager* manager = CacheManager::instance();
    if (manager->isLoading()) {
        manager->clearIsLoadingState();
        if (manager->hasRootPage() || loadCache()) {
            if (_CacheRefreshTimer)
                _CacheRefreshTimer->setInterval(retryRefreshIntervalMs());
            if (!_Viewer.firstInitializeComplete())
                _Viewer.initializeComplete();
            _Viewer.cancelRequest();
            return;
        }
    }
    _Viewer.retryRequest();
}

void ViewerSession::retryRequest()
{
    // The held group is the one a Retry sends; a second question would only
    // ask the same.
    MessageBox* box = MessageBox::unlessOpen(_RetryQuestion);
    if (!box)
        return;
    connect(box, &MessageBox::retryClick, this, Core::EventGuard::wrap("ViewerBase::onRetryClick", [] {
                Controller::instance()->retryRequests(true);
            }));
    connect(box, &MessageBox::closeClick, this,
            Core::EventGuard::wrap("ViewerBase::onRetryClose", [this] { _Viewer.cancelRequest(); }));
    box->show(text(QStringLiteral("Error_RetryRequest")));
    box->addRetry();
    box->addClose();
}

void ViewerSession::cancelRequest()
{
    Controller::instance()->retryRequests(false);
    startOverAfterRefusal();
}

// Shows what the cache holds, or starts over, when nothing is on screen.
void ViewerSession::startOverAfterRefusal()
{
    if (Views::ViewContainer* container = _Viewer.viewContainer(); container && container->hasView())
        return;
    if (!CacheManager::instance()->hasRootPage())
        initializeData();
    else
        _Viewer.initializeComplete();
}

} // namespace Vantel::Pagora::Viewer

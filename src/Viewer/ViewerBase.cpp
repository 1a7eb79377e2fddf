#include "ViewerBase.h"

#include "BL/AppStringTableManager.h"
#include "BL/CacheManager.h"
#include "BL/Controller.h"
#include "BL/InMemoryCache.h"
#include "BL/SettingManager.h"
#include "Core/Error.h"
#include "Core/EventGuard.h"
#include "Core/Platform/NetworkState.h"
#include "Core/Platform/UrlOpener.h"
#include "Core/Time/Deferred.h"
#include "Core/Utils/NumberText.h"
#include "Core/Version.h"
#include "Core/Xml/XmlElement.h"
#include "ServiceAccess/Transfer/AppClientDataPostRequest.h"
#include "ServiceAccess/Transfer/DeviceCredentials.h"
#include "ServiceAccess/Transfer/Objects/Content.h"
#include "ServiceAccess/Transfer/SuccessResponse.h"
#include "Viewer/Base/PushNotificationSource.h"
#include "Viewer/Base/RepeatingTimer.h"
#include "Viewer/Component/LoadingBox.h"
#include "Viewer/Component/MessageBox.h"
#include "Viewer/Data/SharedData.h"
#include "Viewer/Language/German.h"
#include "Viewer/Skins/ViewerSkin.h"
#include "Viewer/Views/View.h"
#include "Viewer/Views/ViewContainer.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QGridLayout>
#include <QResizeEvent>
#include <QSysInfo>
#include <QUuid>
#include <algorithm>
#include <cmath>

namespace Vantel::Pagora::Viewer {

using BL::AppStringTableManager;
using BL::CacheManager;
using BL::Controller;
using BL::SettingManager;
using BL::Event::CacheErrorEvent;
using BL::Event::CacheStatusEvent;
using Component::LoadingBox;
using Component::MessageBox;
using Core::Utils::NumberText;
using Core::Xml::XmlElement;
using ServiceAccess::Transfer::AppClientDataPostRequest;
using ServiceAccess::Transfer::DeviceCredentials;
using ServiceAccess::Transfer::ErrorResponse;
using ServiceAccess::Transfer::SuccessResponse;
using Views::ViewContainer;

namespace {

void trace(const QString& line)
{
    qDebug().noquote() << line;
}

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
    minutes = std::max(minutes, ViewerBase::MIN_REFRESH_INTERVAL_MINUTES);
    return std::min(minutes * 60000.0, Base::RepeatingTimer::MAX_INTERVAL);
}

bool isUnreservedChar(char32_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

} // namespace

// --- Construction ---------------------------------------------------------

ViewerBase::ViewerBase(QWidget* parent)
    : VantelApplication(parent)
    , _Cache(std::make_shared<BL::InMemoryCache>())
{
    s_Instance = this;

    // The device identifier: made once, on the first run, and kept.
    std::optional<QString> identifier = Data::SharedData::deviceIdentifier();
    if (!identifier || identifier->isEmpty()) {
        identifier = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        Data::SharedData::setDeviceIdentifier(identifier);
    }
    _DeviceIdentifier = *identifier;

    _PlatformNetworkState = new Core::Platform::QtNetworkState(this);
    setNetworkState(nullptr);

    connect(Core::Platform::UrlOpener::events(), &Core::Platform::UrlOpenerEvents::failed, this,
            Core::EventGuard::wrap("ViewerBase::onUrlNotOpened", [this] { onUrlNotOpened(); }));

    // The hooks run once the subclass is complete.
    Core::Time::Deferred::callInXFrames(1, [this] { initializeViewer(); }, this);
}

ViewerBase::~ViewerBase()
{
    if (s_Instance == this)
        s_Instance = nullptr;
    // The cache manager outlives the viewer; it must not call back into it.
    if (auto* manager = CacheManager::existingInstance()) {
        if (manager->cacheItemRequester() == this)
            manager->setCacheItemRequester(nullptr);
    }
    unfollowCacheManager();
}

ViewerBase* ViewerBase::instance()
{
    return s_Instance;
}

void ViewerBase::initializeViewer()
{
    if (_ViewerInitialized)
        return;
    _ViewerInitialized = true;

    initializeParameters();

    Controller* controller = Controller::instance();
    connect(controller, &Controller::requestSent, this,
            Core::EventGuard::wrap("ViewerBase::onRequestSent", [this] { onRequestSent(); }));
    connect(controller, &Controller::transferComplete, this,
            Core::EventGuard::wrap("ViewerBase::onTransferComplete", [this] { onTransferComplete(); }));
    connect(controller, &Controller::transferFault, this,
            Core::EventGuard::wrap("ViewerBase::onTransferFault",
                                   [this](const BL::Event::TransferFaultEvent& event) { onTransferFault(event); }));
    connect(AppStringTableManager::Instance(), &AppStringTableManager::select, this,
            Core::EventGuard::wrap("ViewerBase::onLanguageSelected", [this] { onLanguageSelected(); }));

    buildChildren();
}

void ViewerBase::buildChildren()
{
    _ViewContainer = new ViewContainer(this);
    _ViewContainer->setObjectName(QStringLiteral("viewContainer"));
    connect(_ViewContainer, &ViewContainer::creationComplete, this,
            Core::EventGuard::wrap("ViewerBase::onViewContainerCreationComplete",
                                   [this] { onViewContainerCreationComplete(); }));
    connect(_ViewContainer, &ViewContainer::contentSelected, this,
            Core::EventGuard::wrap("ViewerBase::ContentSelectedHandler",
                                   [this](const BL::Event::ContentSelectedEvent& event) { onContentSelected(event); }));
    connect(_ViewContainer, &ViewContainer::appSelected, this,
            Core::EventGuard::wrap("ViewerBase::AppSelectedHandler",
                                   [this](const BL::Event::AppSelectedEvent& event) { onAppSelected(event); }));
    placeViewContainer();
    _ViewContainer->show();

    initializeControls();
    initializeComponents();
}

Core::Components::Skin* ViewerBase::createDefaultSkin()
{
    return new Skins::ViewerSkin;
}

void ViewerBase::partsAttached()
{
    placeViewContainer();
}

// The container goes into the skin's content group, filling it.
void ViewerBase::placeViewContainer()
{
    if (!_ViewContainer)
        return;
    QWidget* group = skin() ? skin()->part(QStringLiteral("contentGroup")) : nullptr;
    if (!group)
        group = this;
    if (_ViewContainer->parentWidget() == group)
        return;
    auto* layout = qobject_cast<QGridLayout*>(group->layout());
    if (!layout && !group->layout()) {
        layout = new QGridLayout(group);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }
    const bool visible = !_ViewContainer->isHidden();
    _ViewContainer->setParent(group);
    if (layout)
        layout->addWidget(_ViewContainer, 0, 0);
    else
        _ViewContainer->setGeometry(group->rect());
    _ViewContainer->setVisible(visible);
}

void ViewerBase::showEvent(QShowEvent* event)
{
    VantelApplication::showEvent(event);
    initializeViewer();
    Core::Time::Deferred::callInXFrames(1, [this] { updateOrientation(); }, this);
}

void ViewerBase::resizeEvent(QResizeEvent* event)
{
    VantelApplication::resizeEvent(event);
    Core::Time::Deferred::callInXFrames(1, [this] { updateOrientation(); }, this);
}

// The container follows the orientation of the stage. The scale factor is
// applied by each component to its own sizes (IViewerScale).
void ViewerBase::updateOrientation()
{
    const QString ratio = aspectRatio();
    if (ratio != _LastAspectRatio) {
        _LastAspectRatio = ratio;
        Q_EMIT aspectRatioChanged();
    }
    if (!_ViewContainer)
        return;
    const QString orientation = _ViewContainer->orientation();
    if (!_LastOrientation || *_LastOrientation != orientation) {
        _ViewContainer->orientationChange();
        _LastOrientation = orientation;
    }
}

// --- Credentials ------------------------------------------------------------

ViewerBase::DeviceCredentialsPtr ViewerBase::credentials() const
{
    return std::dynamic_pointer_cast<DeviceCredentials>(Controller::instance()->credentials());
}

void ViewerBase::setCredentials(DeviceCredentialsPtr value)
{
    const DeviceCredentialsPtr current = credentials();
    if (current == value)
        return;
    _LastCredentials = current;
    Controller::instance()->setCredentials(value);
    Q_EMIT credentialsChanged();
}

bool ViewerBase::hasHardcodedCredentials() const
{
    if (std::isnan(_AppId) && !_AppIdentifier)
        return false;
    if (_IsRolePasswordObligatory && !_RolePassword)
        return false;
    return true;
}

QString ViewerBase::cacheKey(double appId, const std::optional<QString>& appIdentifier,
                             const std::optional<QString>& rolePassword)
{
    QString key;
    if (!std::isnan(appId)) {
        key = QStringLiteral("id") + NumberText::toText(appId);
    } else if (appIdentifier) {
        key = QStringLiteral("ident");
        for (const char32_t c : appIdentifier->toUcs4()) {
            if (isUnreservedChar(c)) {
                key += QChar(char16_t(c));
                continue;
            }
            const QByteArray bytes = QString::fromUcs4(&c, 1).toUtf8();
            for (const char byte : bytes)
                key += QStringLiteral("%%1").arg(uint(uchar(byte)), 2, 16, QLatin1Char('0')).toUpper();
        }
    }
    if (rolePassword)
        key += QStringLiteral("Role")
            + QString::fromLatin1(QCryptographicHash::hash(rolePassword->toUtf8(), QCryptographicHash::Sha256).toHex());
    return key;
}

// --- Start-up ---------------------------------------------------------------

void ViewerBase::initializeData()
{
    if (_ViewContainer) {
        _ViewContainer->setScreensaver(nullptr);
        _ViewContainer->setUserProfile(nullptr);
    }
    CacheManager* manager = CacheManager::instance();
    manager->initialize(_Cache);
    manager->setCacheItemRequester(this, this);
    setCredentials(nullptr);
    SettingManager::instance().clean();
    AppStringTableManager* strings = AppStringTableManager::Instance();
    strings->CleanUp();
    strings->InitialStringTable(Language::German());
    if (hasHardcodedCredentials())
        initializeLogin(_AppId, _AppIdentifier, _RolePassword);
    else
        showLogin();
}

void ViewerBase::initializeLogin(double appId, const std::optional<QString>& appIdentifier,
                                 const std::optional<QString>& rolePassword)
{
    if (_ViewContainer)
        _ViewContainer->clear();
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
    record->setDeviceIdentifier(_DeviceIdentifier);
    setCredentials(record);

    _Cache->initialize(cacheKey(appId, appIdentifier, rolePassword));
    // The manager's content indexes belong to the store's previous key.
    CacheManager::instance()->initialize(_Cache);

    if (loadCache()) {
        if (hasNetwork())
            refreshCache(true);
        initializeComplete();
    } else {
        refreshCache(false);
    }
}

bool ViewerBase::loadCache()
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

void ViewerBase::refreshCache(bool silent)
{
    followCacheManager();
    CacheManager::instance()->downloadData(silent);
}

void ViewerBase::followCacheManager()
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

void ViewerBase::unfollowCacheManager()
{
    disconnect(_CacheStatusConnection);
    disconnect(_CacheErrorConnection);
    _CacheStatusConnection = {};
    _CacheErrorConnection = {};
}

void ViewerBase::onCacheStatusChanged(const CacheStatusEvent& event)
{
    if (event.status() != CacheStatusEvent::CacheStatus_Complete)
        return;
    unfollowCacheManager();
    if (loadCache()) {
        initializeComplete();
        if (!Controller::instance()->hasPendingRequests() && !CacheManager::instance()->isLoading())
            removeLoadingBox();
        return;
    }
    trace(QStringLiteral("ViewerBase::onCacheStatusChanged: the downloaded data are not usable"));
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
            initializeFailed();
        },
        this);
}

void ViewerBase::onCacheError(const CacheErrorEvent& event)
{
    trace(QStringLiteral("ViewerBase::onCacheError: ") + event.error() + QStringLiteral(" ")
          + event.code().value_or(QStringLiteral("null")));
    unfollowCacheManager();
    initializeFailed();
}

ViewerBase::ContentPtr ViewerBase::getInitialOrRootPage(double languageId)
{
    CacheManager* manager = CacheManager::instance();
    if (!std::isnan(_InitialContentId)) {
        // A page named by the invocation that is not cached leads to the root page.
        if (ContentPtr content = manager->getContent(_InitialContentId, languageId))
            return content;
    }
    return getRootPage(languageId);
}

ViewerBase::ContentPtr ViewerBase::getRootPage(double languageId)
{
    CacheManager* manager = CacheManager::instance();
    const double rootId = manager->getRootPageId(languageId);
    return std::isnan(rootId) ? nullptr : manager->getContent(rootId, languageId);
}

void ViewerBase::initializeComplete()
{
    CacheManager* manager = CacheManager::instance();
    const double languageId = AppStringTableManager::Instance()->currentLanguageId();
    if (_ViewContainer) {
        ContentPtr content;
        if (const ContentPtr& shown = _ViewContainer->content())
            content = manager->getContent(shown->contentId(), languageId);
        // The invocation's page is the first page of the run; a later
        // sign-in (another app, a login) starts at its root page.
        if (!content)
            content = _FirstInitializeComplete ? getRootPage(languageId) : getInitialOrRootPage(languageId);
        _ViewContainer->setContent(content);
        _ViewContainer->setScreensaver(getScreensaver(languageId));
        _ViewContainer->setUserProfile(getUserProfile(languageId));
    }
    if (!_FirstInitializeComplete) {
        _FirstInitializeComplete = true;
        removeLoadingBox();
        _CacheRefreshTimer = new Base::RepeatingTimer(refreshIntervalMs(), this);
        connect(_CacheRefreshTimer, &Base::RepeatingTimer::timer, this,
                Core::EventGuard::wrap("ViewerBase::onCacheRefreshTimer", [this] { onCacheRefreshTimer(); }));
        _CacheRefreshTimer->start();
    }
    onPagesUpdated();
}

namespace {

ViewerBase::ContentPtr rootContentCopy(const QString& kind, double languageId, double parentId)
{
    CacheManager* manager = CacheManager::instance();
    if (std::isnan(languageId))
        languageId = AppStringTableManager::Instance()->currentLanguageId();
    if (std::isnan(parentId) && manager->hasRootPage())
        parentId = manager->getRootPageId();
    const ViewerBase::ContentPtr content = manager->getRootContent(languageId, kind);
    if (!content)
        return nullptr;
    ViewerBase::ContentPtr copy(content->clone().release());
    copy->setParentId(parentId);
    return copy;
}

} // namespace

ViewerBase::ContentPtr ViewerBase::getScreensaver(double languageId, double parentId)
{
    if (!_AllowScreensaver)
        return nullptr;
    return rootContentCopy(QStringLiteral("Screensaver"), languageId, parentId);
}

ViewerBase::ContentPtr ViewerBase::getUserProfile(double languageId, double parentId)
{
    if (!_AllowUserProfile)
        return nullptr;
    return rootContentCopy(QStringLiteral("UserProfile"), languageId, parentId);
}

ViewerBase::ContentPtr ViewerBase::getLogin(double languageId, double parentId)
{
    Q_UNUSED(languageId);
    if (!_AllowLogin)
        return nullptr;
    CacheManager* manager = CacheManager::instance();
    if (std::isnan(parentId) && manager->hasRootPage())
        parentId = manager->getRootPageId();

    const DeviceCredentialsPtr current = credentials();
    const double appId = current ? current->AppId() : _AppId;
    const std::optional<QString> identifier = current ? current->AppIdentifier() : _AppIdentifier;
    const std::optional<QString> password = current ? current->RolePassword() : _RolePassword;

    XmlElement data = XmlElement::create(QStringLiteral("Login"));
    data.setAttribute(QStringLiteral("label"), text(QStringLiteral("Login_Title")));
    data.setAttribute(QStringLiteral("appId"), NumberText::toText(appId));
    data.setAttribute(QStringLiteral("appIdentifier"), identifier.value_or(QStringLiteral("null")));
    data.setAttribute(QStringLiteral("rolePassword"), password.value_or(QStringLiteral("null")));
    data.setAttribute(QStringLiteral("isRolePasswordObligatory"),
                      _IsRolePasswordObligatory ? QStringLiteral("true") : QStringLiteral("false"));

    auto content = std::make_shared<Content>();
    content->setData(data);
    content->setParentId(parentId);
    return content;
}

void ViewerBase::showLogin(double languageId, double parentId)
{
    const ContentPtr content = getLogin(languageId, parentId);
    if (!content || !_ViewContainer)
        return;
    _ViewContainer->navigateToTemp(content, content);
}

void ViewerBase::logoff()
{
    _Cache->initialize(QString());
    initializeData();
}

void ViewerBase::requestCacheItems(QList<std::shared_ptr<BL::Interface::ICacheItem>>& items)
{
    Q_UNUSED(items);
}

// --- Loading box ------------------------------------------------------------

void ViewerBase::showLoadingBox()
{
    if (!_LoadingBox) {
        _LoadingBox = new LoadingBox;
        _LoadingBox->setHeaderImage(headerImage());
        if (const std::optional<double> height = headerHeight())
            _LoadingBox->setHeaderHeight(*height);
        _LoadingBox->setHeaderColor(headerImageBGColor().value_or(SettingManager::instance().viewBGColor()));
        // Kept for the run; it goes with the application.
        connect(this, &QObject::destroyed, _LoadingBox.data(), &QObject::deleteLater);
    }
    _LoadingBox->show();
}

void ViewerBase::removeLoadingBox()
{
    if (_LoadingBox)
        _LoadingBox->hide();
}

void ViewerBase::onRequestSent()
{
    if (!Controller::instance()->isSilentRequest())
        showLoadingBox();
}

void ViewerBase::onTransferComplete()
{
    if (_ContentErrorPending)
        return;
    if (!Controller::instance()->hasPendingRequests() && !CacheManager::instance()->isLoading())
        removeLoadingBox();
}

// --- Refresh timer ----------------------------------------------------------

double ViewerBase::refreshIntervalMs()
{
    return intervalMs(SettingManager::instance().cacheRefreshIntervalInMinutes(), DEFAULT_REFRESH_INTERVAL_MINUTES);
}

double ViewerBase::retryRefreshIntervalMs()
{
    return intervalMs(SettingManager::instance().cacheRetryRefreshIntervalInMinutes(),
                      DEFAULT_RETRY_REFRESH_INTERVAL_MINUTES);
}

void ViewerBase::onCacheRefreshTimer()
{
    if (!_CacheRefreshTimer)
        return;
    if (!hasNetwork()) {
        _CacheRefreshTimer->setInterval(retryRefreshIntervalMs());
        return;
    }
    _CacheRefreshTimer->setInterval(refreshIntervalMs());
    if (hasMobileNetwork()) {
        // One question at a time: a tick while it is open does not ask again.
        if (_RefreshQuestion && !_RefreshQuestion->isClosed())
            return;
        auto* box = new MessageBox;
        _RefreshQuestion = box;
        connect(box, &MessageBox::yesClick, this,
                Core::EventGuard::wrap("ViewerBase::onRefreshYes", [this] { refreshCache(false); }));
        box->show(text(QStringLiteral("Label_RefreshCache")));
        box->addYes();
        box->addNo();
        return;
    }
    refreshCache(true);
}

// --- Transfer faults --------------------------------------------------------

void ViewerBase::onTransferFault(const BL::Event::TransferFaultEvent& event)
{
    removeLoadingBox();
    const QString& code = event.ErrorCode();
    trace(QStringLiteral("ViewerBase::onTransferFault: ") + code);

    if (code == kOldVersion || code == kContentNotFound || code == kContentInactive || code == kLoginInvalid) {
        if (code == kLoginInvalid)
            setCredentials(_LastCredentials);
        // The refused group is given up now; starting over waits for the
        // user's OK, so that a refusal that comes again cannot sign in
        // again and again behind a pile of messages.
        Controller::instance()->retryRequests(false);
        if (_RefusalMessage && !_RefusalMessage->isClosed())
            return;
        auto* box = new MessageBox;
        _RefusalMessage = box;
        const bool oldVersion = code == kOldVersion;
        connect(box, &MessageBox::okClick, this, Core::EventGuard::wrap("ViewerBase::onRefusalOk", [this, oldVersion] {
                    if (oldVersion)
                        onOldVersionOkClick();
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
            if (!_FirstInitializeComplete)
                initializeComplete();
            cancelRequest();
            return;
        }
    }
    retryRequest();
}

void ViewerBase::retryRequest()
{
    // The held group is the one a Retry sends; a second question would only
    // ask the same.
    if (_RetryQuestion && !_RetryQuestion->isClosed())
        return;
    auto* box = new MessageBox;
    _RetryQuestion = box;
    connect(box, &MessageBox::retryClick, this, Core::EventGuard::wrap("ViewerBase::onRetryClick", [] {
                Controller::instance()->retryRequests(true);
            }));
    connect(box, &MessageBox::closeClick, this,
            Core::EventGuard::wrap("ViewerBase::onRetryClose", [this] { cancelRequest(); }));
    box->show(text(QStringLiteral("Error_RetryRequest")));
    box->addRetry();
    box->addClose();
}

void ViewerBase::cancelRequest()
{
    Controller::instance()->retryRequests(false);
    startOverAfterRefusal();
}

// Shows what the cache holds, or starts over, when nothing is on screen.
void ViewerBase::startOverAfterRefusal()
{
    if (_ViewContainer && _ViewContainer->hasView())
        return;
    if (!CacheManager::instance()->hasRootPage())
        initializeData();
    else
        initializeComplete();
}

// --- Client-data queue ------------------------------------------------------

void ViewerBase::postAppClientData(const AppClientDataPtr& record)
{
    if (record && record->isValid()) {
        trace(QStringLiteral("ViewerBase::postAppClientData(") + record->toTrace(true, true, false)
              + QStringLiteral("): push to queue"));
        _AppClientDataQueue.append(record);
    }
    if (_AppClientDataLock || _AppClientDataQueue.isEmpty() || !hasNetwork())
        return;
    _AppClientDataLock = true;
    const AppClientDataPtr first = _AppClientDataQueue.first();
    trace(QStringLiteral("ViewerBase::postAppClientData(") + first->toTrace(true, true, false)
          + QStringLiteral("): post to service"));

    // The post is the record alone, silent. Its answer either reaches the
    // record's callback or not at all; an answer without a record for the
    // request counts as a failure, so the queue never stays locked.
    const quint64 post = ++_AppClientDataPost;
    auto answered = std::make_shared<bool>(false);
    Controller* controller = Controller::instance();
    controller->initializeRequest(
        [this, post, answered] {
            if (*answered || post != _AppClientDataPost || !_AppClientDataLock)
                return;
            trace(QStringLiteral("ViewerBase::postAppClientData: no answer to the posted record"));
            postAppClientDataError(nullptr);
        },
        [this, post](const std::shared_ptr<ErrorResponse>& error) {
            if (post == _AppClientDataPost && _AppClientDataLock)
                postAppClientDataError(error);
        },
        true, this);
    controller->addRequest(
        first,
        [this, post, answered](const BL::TransferRecord& response) {
            *answered = true;
            if (post == _AppClientDataPost && _AppClientDataLock)
                postAppClientDataResponse(response);
        },
        this);
    controller->sendRequests();
}

void ViewerBase::postAppClientDataResponse(const BL::TransferRecord& response)
{
    const QString head = _AppClientDataQueue.isEmpty()
        ? QString()
        : _AppClientDataQueue.first()->toTrace(true, true, false);
    const bool success = bool(std::dynamic_pointer_cast<SuccessResponse>(response));
    trace(QStringLiteral("ViewerBase::postAppClientDataResponse(") + head
          + (success ? QStringLiteral("): success") : QStringLiteral("): unkown error")));
    if (!_AppClientDataQueue.isEmpty())
        _AppClientDataQueue.removeFirst();
    _AppClientDataLock = false;
    postAppClientData();
}

void ViewerBase::postAppClientDataError(const std::shared_ptr<ErrorResponse>& error)
{
    const AppClientDataPtr first = _AppClientDataQueue.isEmpty() ? nullptr : _AppClientDataQueue.first();
    trace(QStringLiteral("ViewerBase::postAppClientDataError(")
          + (error ? error->Code() : QStringLiteral("unkown error")) + QStringLiteral(", retries: ")
          + (first ? NumberText::toText(first->retries) : QStringLiteral("null")) + QStringLiteral(")"));
    if (first && first->retries > 0) {
        first->retries -= 1;
        _AppClientDataLock = false;
        Core::Time::Deferred::callInXSeconds(_AppClientDataRetryInterval / 1000.0, [this] { postAppClientData(); },
                                             this);
        return;
    }
    if (!_AppClientDataQueue.isEmpty())
        _AppClientDataQueue.removeFirst();
    _AppClientDataLock = false;
    postAppClientData();
}

// --- Network ----------------------------------------------------------------

void ViewerBase::setNetworkState(Core::Platform::INetworkState* state)
{
    if (_NetworkState)
        disconnect(_NetworkState, nullptr, this, nullptr);
    _NetworkState = state ? state : _PlatformNetworkState.data();
    if (_NetworkState)
        connect(_NetworkState, &Core::Platform::INetworkState::changed, this,
                Core::EventGuard::wrap("ViewerBase::networkChanged", [this] { onNetworkChanged(); }));
}

Core::Platform::INetworkState* ViewerBase::networkState() const
{
    return _NetworkState;
}

bool ViewerBase::hasNetwork() const
{
    return !_NetworkState || !_NetworkState->isSupported() || _NetworkState->isReachable();
}

bool ViewerBase::hasWifiNetwork() const
{
    return _NetworkState && _NetworkState->isSupported() && _NetworkState->isWifi();
}

bool ViewerBase::hasMobileNetwork() const
{
    return _NetworkState && _NetworkState->isSupported() && _NetworkState->isMobile();
}

void ViewerBase::onNetworkChanged()
{
    Q_EMIT networkChanged();
    postAppClientData();
}

double ViewerBase::viewerScaleFactor() const
{
    return 1;
}

double ViewerBase::scaleFactor() const
{
    return viewerScaleFactor();
}

// --- Navigation ------------------------------------------------------------

void ViewerBase::onContentSelected(const BL::Event::ContentSelectedEvent& event)
{
    if (!_ViewContainer)
        return;
    const double languageId = AppStringTableManager::Instance()->currentLanguageId();
    ContentPtr content;
    if (!std::isnan(event.contentId()))
        content = CacheManager::instance()->getContent(event.contentId(), languageId);
    if (!content)
        content = getInitialOrRootPage(languageId);
    if (!content)
        trace(QStringLiteral("ViewerBase::ContentSelectedHandler: Content not found!"));
    _ViewContainer->setContent(content);
}

void ViewerBase::onAppSelected(const BL::Event::AppSelectedEvent& event)
{
    const double appId = event.appId();
    if (appId > 0 && appId != _AppId) {
        _AppId = appId;
        _Cache->initialize(QString());
        initializeData();
        return;
    }
    if (_ViewContainer)
        _ViewContainer->navigateToContent(NaN);
}

void ViewerBase::onLanguageSelected()
{
    if (!_ViewContainer)
        return;
    _ViewContainer->showContent(nullptr);
    CacheManager* manager = CacheManager::instance();
    AppStringTableManager* strings = AppStringTableManager::Instance();
    const double languageId = strings->currentLanguageId();
    const XmlElement table = manager->getStringTable(languageId);
    if (table.isNull())
        trace(QStringLiteral("ViewerBase::onLanguageSelected: no string table for the language; the current one stays"));
    else
        strings->LoadStringTableFromXML(table);
    // Another language starts at its root page, also after an invocation.
    _ViewContainer->setContent(getRootPage(languageId));
    _ViewContainer->setScreensaver(getScreensaver(languageId));
    _ViewContainer->setUserProfile(getUserProfile(languageId));
    onPagesUpdated();
}

bool ViewerBase::hasUserProfile(double languageId) const
{
    return const_cast<ViewerBase*>(this)->getUserProfile(languageId) != nullptr;
}

void ViewerBase::showUserProfile(double languageId, double parentId)
{
    const ContentPtr content = getUserProfile(languageId, parentId);
    if (!content || !_ViewContainer)
        return;
    _ViewContainer->showContent(content);
}

void ViewerBase::showViewer(bool visible)
{
    if (_ViewContainer)
        _ViewContainer->setVisible(visible);
}

QString ViewerBase::aspectRatio() const
{
    return width() >= height() ? QStringLiteral("landscape") : QStringLiteral("portrait");
}

void ViewerBase::setAspectRatio(const QString& value)
{
    Q_UNUSED(value);
}

// --- Push messages ----------------------------------------------------------

void ViewerBase::setPushNotificationSource(Base::IPushNotificationSource* source)
{
    if (_PushSource)
        disconnect(_PushSource, nullptr, this, nullptr);
    _PushSource = source;
    if (!source)
        return;
    connect(source, &Base::IPushNotificationSource::foregroundNotification, this,
            Core::EventGuard::wrap("ViewerBase::showForegroundPushNotification",
                                   [this](const QString& title, const QString& message, const QVariantMap& data) {
                                       showForegroundPushNotification(title, message, data);
                                   }));
    connect(source, &Base::IPushNotificationSource::backgroundNotification, this,
            Core::EventGuard::wrap("ViewerBase::showBackgroundPushNotification",
                                   [this](const QString& title, const QString& message, const QVariantMap& data) {
                                       showBackgroundPushNotification(title, message, data);
                                   }));
}

bool ViewerBase::isViewerReady() const
{
    return _ViewContainer && _ViewContainer->isCreationComplete() && _FirstInitializeComplete;
}

// While no page has been shown, the call is made again a while later, as
// often as it takes.
bool ViewerBase::waitForViewer(const std::function<void()>& call)
{
    if (isViewerReady())
        return false;
    Core::Time::Deferred::callInXSeconds(PUSH_RETRY_DELAY_MS / 1000.0, call, this);
    return true;
}

void ViewerBase::showBackgroundPushNotification(const std::optional<QString>& title,
                                                const std::optional<QString>& message,
                                                const std::optional<QVariantMap>& data)
{
    if (!title || title->isEmpty() || !message || message->isEmpty())
        return;
    if (waitForViewer([this, title, message, data] { showBackgroundPushNotification(title, message, data); }))
        return;
    CacheManager* manager = CacheManager::instance();
    double parentId = NaN;
    if (const ContentPtr& shown = _ViewContainer->content(); shown && shown->contentId() > 0)
        parentId = shown->contentId();
    else if (manager->hasRootPage())
        parentId = manager->getRootPageId();
    if (std::isnan(parentId)) {
        trace(QStringLiteral("ViewerBase::showBackgroundPushNotification: nothing cached, the message is dropped"));
        return;
    }
    double contentId = -1;
    bool isTLF = false;
    if (data) {
        if (data->contains(QStringLiteral("contentId"))) {
            bool ok = false;
            const double value = data->value(QStringLiteral("contentId")).toDouble(&ok);
            contentId = ok ? value : NaN;
        }
        isTLF = data->value(QStringLiteral("isTLF")).toString().toLower() == QStringLiteral("true");
    }
    const double languageId = AppStringTableManager::Instance()->currentLanguageId();
    if (contentId > 0 && manager->hasContent(contentId, languageId)) {
        if (const ContentPtr content = manager->getContent(contentId, languageId)) {
            ContentPtr copy(content->clone().release());
            copy->setParentId(parentId);
            _ViewContainer->showContent(copy);
            return;
        }
    }
    XmlElement element = XmlElement::create(QStringLiteral("Text"));
    element.setAttribute(QStringLiteral("label"), text(QStringLiteral("PushNotification_Title")));
    element.setAttribute(QStringLiteral("header"), *title);
    element.setAttribute(QStringLiteral("text"), *message);
    element.setAttribute(QStringLiteral("isTLF"), isTLF ? QStringLiteral("true") : QStringLiteral("false"));
    auto page = std::make_shared<Content>();
    page->setData(element);
    page->setParentId(parentId);
    _ViewContainer->navigateToTemp(page, page);
}

void ViewerBase::showForegroundPushNotification(const std::optional<QString>& title,
                                                const std::optional<QString>& message,
                                                const std::optional<QVariantMap>& data)
{
    if (!title || title->isEmpty() || !message || message->isEmpty())
        return;
    if (waitForViewer([this, title, message, data] { showForegroundPushNotification(title, message, data); }))
        return;
    auto* box = new MessageBox;
    connect(box, &MessageBox::moreClick, this,
            Core::EventGuard::wrap("ViewerBase::onPushMore", [this, title, message, data] {
                showBackgroundPushNotification(title, message, data);
            }));
    box->show(*title, text(QStringLiteral("PushNotification_Title")));
    box->addMore();
    box->addClose();
}

// --- Addresses the system could not open -----------------------------------

void ViewerBase::onUrlNotOpened()
{
    if (_UrlNotOpenedMessage && !_UrlNotOpenedMessage->isClosed())
        return;
    // The key is younger than the tables of many schools: until theirs has
    // it, the built-in German text stands in for "[Error_UrlNotOpened]".
    const QString key = QStringLiteral("Error_UrlNotOpened");
    const auto& table = AppStringTableManager::Instance()->stringTable();
    const QString message = table && table->contains(key) ? text(key) : Language::German().GetStringTables().value(key);
    auto* box = new MessageBox;
    _UrlNotOpenedMessage = box;
    box->show(message);
    box->addOk();
}

} // namespace Vantel::Pagora::Viewer

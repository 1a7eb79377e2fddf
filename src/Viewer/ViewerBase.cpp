/*
 * Runs the viewer's window: it builds the view container, picks the content to show from the
 * cache, and passes sign-in, client-data posts and push messages to helper objects it owns. The
 * constructor puts off the set-up to initializeViewer(), which connects the controller and
 * language signals and then builds the container. initializeComplete() later fills the container
 * with a page, the screensaver and the user profile; selections of content, app or language arrive
 * as signals. Methods that can run before the container exists test _ViewContainer first. Ids are
 * doubles, and NaN stands for no id.
 */
#include "ViewerBase.h"

#include "BL/AppStringTableManager.h"
#include "BL/CacheManager.h"
#include "BL/Controller.h"
#include "BL/InMemoryCache.h"
#include "BL/SettingManager.h"
#include "Core/EventGuard.h"
#include "Core/Logging/Categories.h"
#include "Core/Platform/NetworkState.h"
#include "Core/Platform/UrlOpener.h"
#include "Core/Time/Deferred.h"
#include "Core/Utils/NumberText.h"
#include "Core/Xml/XmlElement.h"
#include "ServiceAccess/Transfer/AppClientDataPostRequest.h"
#include "ServiceAccess/Transfer/DeviceCredentials.h"
#include "ServiceAccess/Transfer/Objects/Content.h"
#include "Viewer/Component/LoadingBox.h"
#include "Viewer/Component/MessageBox.h"
#include "Viewer/Data/SharedData.h"
#include "Viewer/Language/German.h"
#include "Viewer/Skins/ViewerSkin.h"
#include "Viewer/Views/View.h"
#include "Viewer/Views/ViewContainer.h"

#include <QGridLayout>
#include <QResizeEvent>
#include <QUuid>
#include <cmath>

namespace Vantel::Pagora::Viewer {

using BL::AppStringTableManager;
using BL::CacheManager;
using BL::Controller;
using BL::SettingManager;
using Component::LoadingBox;
using Component::MessageBox;
using Core::Utils::NumberText;
using Core::Xml::XmlElement;
using ServiceAccess::Transfer::DeviceCredentials;
using ServiceAccess::Transfer::ErrorResponse;
using Views::ViewContainer;

namespace {

QString text(const QString& key)
{
    return AppStringTableManager::Instance()->GetString(key);
}

} // namespace

// --- Construction ---------------------------------------------------------

ViewerBase::ViewerBase(QWidget* parent)
    : VantelApplication(parent)
    , _Cache(std::make_shared<BL::InMemoryCache>())
    , _Session(std::make_unique<ViewerSession>(*this))
    , _ClientData(std::make_unique<ClientDataQueue>([this] { return hasNetwork(); }))
    , _Push(std::make_unique<PushDisplay>(*this))
{
    s_Instance = this;

    // The device identifier: made once, on the first run, and kept.
    std::optional<QString> identifier = Data::SharedData::deviceIdentifier();
    // An empty stored identifier counts as missing and is replaced as well.
    if (!identifier || identifier->isEmpty()) {
        identifier = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        Data::SharedData::setDeviceIdentifier(identifier);
    }
    _DeviceIdentifier = *identifier;

    // Must exist before the next call, because setNetworkState(nullptr) falls back to it.
    _PlatformNetworkState = new Core::Platform::QtNetworkState(this);
    setNetworkState(nullptr);

    connect(Core::Platform::UrlOpener::events(), &Core::Platform::UrlOpenerEvents::failed, this,
            Core::EventGuard::wrap("ViewerBase::onUrlNotOpened", [this] { onUrlNotOpened(); }));

    // The hooks run once the subclass is complete.
    Core::Time::Deferred::callInXFrames(1, [this] { initializeViewer(); }, this);
}

ViewerBase::~ViewerBase()
{
    // A viewer constructed later has already put itself in s_Instance; its entry must survive the
    // end of this one.
    if (s_Instance == this)
        s_Instance = nullptr;
    // The cache manager outlives the viewer; it must not call back into it.
    if (auto* manager = CacheManager::existingInstance()) {
        // Only this viewer's own registration is withdrawn; if another requester has taken over,
        // it stays.
        if (manager->cacheItemRequester() == this)
            manager->setCacheItemRequester(nullptr);
    }
}

ViewerBase* ViewerBase::instance()
{
    return s_Instance;
}

// Reached from the constructor's deferred call and from showEvent(), whichever comes first. The
// flag turns the later call into a no-op, so signals are connected and children built once.
void ViewerBase::initializeViewer()
{
    if (_ViewerInitialized)
        return;
    // Set before the work starts, so a show event raised during the set-up does not start it
    // again.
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

    // Comes last, so the controller and language signals are already connected when the hooks in
    // buildChildren() run and perhaps send the first request.
    buildChildren();
}

// The container's signals are connected before it is placed and shown, so a creationComplete
// raised by either step is not missed. The two hooks at the end can rely on _ViewContainer being
// set.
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
    // A new widget counts as hidden, and placeViewContainer() keeps the state it finds, so the
    // container has to be shown explicitly.
    _ViewContainer->show();

    initializeControls();
    initializeComponents();
}

Core::Components::Skin* ViewerBase::createDefaultSkin()
{
    return new Skins::ViewerSkin;
}

// The skin's parts can arrive after the container was built; this second call then moves it from
// the window into the content group.
void ViewerBase::partsAttached()
{
    placeViewContainer();
}

// The container goes into the skin's content group, filling it.
void ViewerBase::placeViewContainer()
{
    if (!_ViewContainer)
        return;
    // Without a skin, or with a skin that has no such part, the viewer itself is the parent.
    QWidget* group = skin() ? skin()->part(QStringLiteral("contentGroup")) : nullptr;
    if (!group)
        group = this;
    // Makes repeated calls harmless: a container that is already in place is not reparented.
    if (_ViewContainer->parentWidget() == group)
        return;
    auto* layout = qobject_cast<QGridLayout*>(group->layout());
    // A widget holds one layout at most, so a new one is made only where there is none. If the
    // group has a layout of another kind, that one is left alone and the container takes the
    // group's current rectangle.
    if (!layout && !group->layout()) {
        layout = new QGridLayout(group);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }
    // setParent() hides a widget, so its state is read before and restored after. isHidden() is
    // asked rather than isVisible(), which is also false while just an ancestor is not shown.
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
    // Covers a viewer that is shown before the constructor's deferred call has run.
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
    // The signal goes out when the ratio flips, not on each resize: 800x600 to 900x600 stays
    // "landscape" and is silent, 800x600 to 500x600 emits it.
    if (ratio != _LastAspectRatio) {
        _LastAspectRatio = ratio;
        Q_EMIT aspectRatioChanged();
    }
    if (!_ViewContainer)
        return;
    const QString orientation = _ViewContainer->orientation();
    // _LastOrientation is empty until the first pass with a container, so that pass notifies the
    // container whatever its orientation is.
    if (!_LastOrientation || *_LastOrientation != orientation) {
        _ViewContainer->orientationChange();
        _LastOrientation = orientation;
    }
}

// --- Credentials ------------------------------------------------------------

ViewerBase::DeviceCredentialsPtr ViewerBase::credentials() const
{
    // The controller holds the credentials and the viewer asks it each time. The result is null
    // when there are none, or when they are not device credentials.
    return std::dynamic_pointer_cast<DeviceCredentials>(Controller::instance()->credentials());
}

// Compares the pointers, not the contents: another object with equal values counts as a change and
// emits the signal. To change credentials, pass a new object, since an altered one that is already
// set goes unnoticed.
void ViewerBase::setCredentials(DeviceCredentialsPtr value)
{
    const DeviceCredentialsPtr current = credentials();
    if (current == value)
        return;
    // Keeps the credentials that are about to be replaced; null if there were none.
    _LastCredentials = current;
    Controller::instance()->setCredentials(value);
    Q_EMIT credentialsChanged();
}

bool ViewerBase::hasHardcodedCredentials() const
{
    return _BuildParameters.hasHardcodedCredentials();
}

QString ViewerBase::cacheKey(double appId, const std::optional<QString>& appIdentifier,
                             const std::optional<QString>& rolePassword)
{
    return ViewerSession::cacheKey(appId, appIdentifier, rolePassword);
}

// --- Start-up: the session's ------------------------------------------------

void ViewerBase::initializeData()
{
    _Session->initializeData();
}

void ViewerBase::initializeLogin(double appId, const std::optional<QString>& appIdentifier,
                                 const std::optional<QString>& rolePassword)
{
    _Session->initializeLogin(appId, appIdentifier, rolePassword);
}

bool ViewerBase::loadCache()
{
    return _Session->loadCache();
}

void ViewerBase::refreshCache(bool silent)
{
    _Session->refreshCache(silent);
}

void ViewerBase::onCacheStatusChanged(const BL::Event::CacheStatusEvent& event)
{
    _Session->onCacheStatusChanged(event);
}

void ViewerBase::onCacheError(const BL::Event::CacheErrorEvent& event)
{
    _Session->onCacheError(event);
}

void ViewerBase::logoff()
{
    _Session->logoff();
}

// --- Pages ------------------------------------------------------------------

ViewerBase::ContentPtr ViewerBase::getInitialOrRootPage(double languageId)
{
    CacheManager* manager = CacheManager::instance();
    // NaN means that the invocation named no page.
    if (const double initialId = _BuildParameters._InitialContentId; !std::isnan(initialId)) {
        // A page named by the invocation that is not cached leads to the root page.
        if (ContentPtr content = manager->getContent(initialId, languageId))
            return content;
    }
    return getRootPage(languageId);
}

// Null when the language has no root page id, or when the cache does not give a page for that id;
// callers have to expect both.
ViewerBase::ContentPtr ViewerBase::getRootPage(double languageId)
{
    CacheManager* manager = CacheManager::instance();
    const double rootId = manager->getRootPageId(languageId);
    return std::isnan(rootId) ? nullptr : manager->getContent(rootId, languageId);
}

// Runs after every sign-in or reload, not just at start-up. The page is chosen in this order: the
// one on display, then the invocation's page on the first run or the root page on later ones.
void ViewerBase::initializeComplete()
{
    CacheManager* manager = CacheManager::instance();
    const double languageId = AppStringTableManager::Instance()->currentLanguageId();
    if (_ViewContainer) {
        ContentPtr content;
        // The page is looked up again by its id instead of being reused, so the container gets the
        // cache's present object for the current language. If the page is no longer there, the
        // choice below applies.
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
    // The flag may change only now, because the choice of page above still reads it. The refresh
    // timer is started on the first completion alone.
    if (!_FirstInitializeComplete) {
        _FirstInitializeComplete = true;
        removeLoadingBox();
        _Session->startCacheRefreshTimer();
    }
    onPagesUpdated();
}

namespace {

// Gives a private copy of a root content of the given kind, or null if the cache has none. NaN as
// language means the current one; NaN as parent means the root page, and stays NaN if there is no
// root page.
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
    // The parent id is set on a clone, because setting it on the cached object would change it for
    // everyone who shares it. release() hands the clone over to the shared pointer.
    ViewerBase::ContentPtr copy(content->clone().release());
    copy->setParentId(parentId);
    return copy;
}

} // namespace

ViewerBase::ContentPtr ViewerBase::getScreensaver(double languageId, double parentId)
{
    if (!_BuildParameters._AllowScreensaver)
        return nullptr;
    return rootContentCopy(QStringLiteral("Screensaver"), languageId, parentId);
}

ViewerBase::ContentPtr ViewerBase::getUserProfile(double languageId, double parentId)
{
    if (!_BuildParameters._AllowUserProfile)
        return nullptr;
    return rootContentCopy(QStringLiteral("UserProfile"), languageId, parentId);
}

// The login page does not come from the cache: its data is put together here as a "Login" element,
// so it can be shown before anything is loaded. The language argument has no effect, as the label
// uses the current string table.
ViewerBase::ContentPtr ViewerBase::getLogin(double languageId, double parentId)
{
    Q_UNUSED(languageId);
    if (!_BuildParameters._AllowLogin)
        return nullptr;
    CacheManager* manager = CacheManager::instance();
    if (std::isnan(parentId) && manager->hasRootPage())
        parentId = manager->getRootPageId();

    const DeviceCredentialsPtr current = credentials();
    const ViewerBuildParameters& build = _BuildParameters;
    // All three values come from the same source: the present credentials if there are any,
    // otherwise the build parameters. An app id from one is never combined with a password from
    // the other.
    const double appId = current ? current->AppId() : build._AppId;
    const std::optional<QString> identifier = current ? current->AppIdentifier() : build._AppIdentifier;
    const std::optional<QString> password = current ? current->RolePassword() : build._RolePassword;

    XmlElement data = XmlElement::create(QStringLiteral("Login"));
    data.setAttribute(QStringLiteral("label"), text(QStringLiteral("Login_Title")));
    data.setAttribute(QStringLiteral("appId"), NumberText::toText(appId));
    // A missing value is written as the word "null", so the attribute is there in either case.
    data.setAttribute(QStringLiteral("appIdentifier"), identifier.value_or(QStringLiteral("null")));
    data.setAttribute(QStringLiteral("rolePassword"), password.value_or(QStringLiteral("null")));
    data.setAttribute(QStringLiteral("isRolePasswordObligatory"),
                      build._IsRolePasswordObligatory ? QStringLiteral("true") : QStringLiteral("false"));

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

// Leaves the list as it came: this class adds no items of its own to a cache request.
void ViewerBase::requestCacheItems(QList<std::shared_ptr<BL::Interface::ICacheItem>>& items)
{
    Q_UNUSED(items);
}

// --- Loading box ------------------------------------------------------------

void ViewerBase::showLoadingBox()
{
    // The box is made on first use and afterwards only hidden and shown again. Its header image,
    // height and colour are read at that moment, so later changes to them do not reach it.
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
    // Silent requests, such as those made in the background, run without covering the viewer.
    if (!Controller::instance()->isSilentRequest())
        showLoadingBox();
}

// The box stays up until the last pending request is done and the cache has finished loading, so
// it does not vanish between the requests of a chain. While a content error is pending, it is left
// as it is.
void ViewerBase::onTransferComplete()
{
    if (_Session->isContentErrorPending())
        return;
    if (!Controller::instance()->hasPendingRequests() && !CacheManager::instance()->isLoading())
        removeLoadingBox();
}

// --- Refresh timer and failed transfers: the session's ---------------------

double ViewerBase::refreshIntervalMs()
{
    return ViewerSession::refreshIntervalMs();
}

double ViewerBase::retryRefreshIntervalMs()
{
    return ViewerSession::retryRefreshIntervalMs();
}

void ViewerBase::onCacheRefreshTimer()
{
    _Session->onCacheRefreshTimer();
}

void ViewerBase::onTransferFault(const BL::Event::TransferFaultEvent& event)
{
    _Session->onTransferFault(event);
}

void ViewerBase::retryRequest()
{
    _Session->retryRequest();
}

void ViewerBase::cancelRequest()
{
    _Session->cancelRequest();
}

// --- Client-data queue ------------------------------------------------------

void ViewerBase::postAppClientData(const AppClientDataPtr& record)
{
    _ClientData->post(record);
}

void ViewerBase::postAppClientDataResponse(const BL::TransferRecord& response)
{
    _ClientData->onResponse(response);
}

void ViewerBase::postAppClientDataError(const std::shared_ptr<ErrorResponse>& error)
{
    _ClientData->onError(error);
}

// --- Network ----------------------------------------------------------------

void ViewerBase::setNetworkState(Core::Platform::INetworkState* state)
{
    // Drops the old source's connections to this viewer; otherwise it would go on reporting
    // changes after being replaced.
    if (_NetworkState)
        disconnect(_NetworkState, nullptr, this, nullptr);
    // Null selects the platform's own source. The switch itself does not emit networkChanged().
    _NetworkState = state ? state : _PlatformNetworkState.data();
    if (_NetworkState)
        connect(_NetworkState, &Core::Platform::INetworkState::changed, this,
                Core::EventGuard::wrap("ViewerBase::networkChanged", [this] { onNetworkChanged(); }));
}

Core::Platform::INetworkState* ViewerBase::networkState() const
{
    return _NetworkState;
}

// Counts an unknown state as connected: without a source, or on a platform that cannot tell,
// requests are still attempted. The two methods below do the reverse and answer false, so there
// hasNetwork() can be true with neither Wi-Fi nor mobile reported.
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
    // Called without a record on each change, also when the network is lost; the queue has its own
    // hasNetwork() check from the constructor.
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
    // An event without an id, or with an id the cache does not know, leads to the initial or root
    // page.
    if (!std::isnan(event.contentId()))
        content = CacheManager::instance()->getContent(event.contentId(), languageId);
    if (!content)
        content = getInitialOrRootPage(languageId);
    if (!content)
        qCDebug(lcViewer).noquote() << "ViewerBase::ContentSelectedHandler: Content not found!";
    // Also reached with null when not even a root page was found, so the container has to accept
    // null.
    _ViewContainer->setContent(content);
}

void ViewerBase::onAppSelected(const BL::Event::AppSelectedEvent& event)
{
    const double appId = event.appId();
    // With app 5 in the build parameters, an event for 7 stores 7 and logs off. Events for 5, 0 or
    // NaN fail the test, since comparisons with NaN are false, and only navigate.
    if (appId > 0 && appId != _BuildParameters._AppId) {
        // That app with the build's role password.
        _BuildParameters._AppId = appId;
        // The new id is stored before this call, so whatever the session starts from here already
        // reads it.
        _Session->logoff();
        return;
    }
    if (_ViewContainer)
        _ViewContainer->navigateToContent(NaN);
}

// The order matters: the old page is taken down first, then the strings are exchanged, and only
// then are the new pages set, so that they are built with the new texts.
void ViewerBase::onLanguageSelected()
{
    if (!_ViewContainer)
        return;
    _ViewContainer->showContent(nullptr);
    CacheManager* manager = CacheManager::instance();
    AppStringTableManager* strings = AppStringTableManager::Instance();
    const double languageId = strings->currentLanguageId();
    const XmlElement table = manager->getStringTable(languageId);
    // Without a table for the language the pages still change; just the viewer's own texts stay as
    // they were.
    if (table.isNull())
        qCDebug(lcViewer).noquote()
            << "ViewerBase::onLanguageSelected: no string table for the language; the current one stays";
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
    // Asks getUserProfile() itself, so the build's switch and the cache count in the same way; the
    // copy it makes is dropped at once. The cast is needed because that method is not const.
    return const_cast<ViewerBase*>(this)->getUserProfile(languageId) != nullptr;
}

void ViewerBase::showUserProfile(double languageId, double parentId)
{
    const ContentPtr content = getUserProfile(languageId, parentId);
    if (!content || !_ViewContainer)
        return;
    _ViewContainer->showContent(content);
}

// Hides or shows the container alone; the window and the loading box are not touched.
void ViewerBase::showViewer(bool visible)
{
    if (_ViewContainer)
        _ViewContainer->setVisible(visible);
}

QString ViewerBase::aspectRatio() const
{
    // A square window counts as landscape: 600x600 gives "landscape", 599x600 "portrait".
    return width() >= height() ? QStringLiteral("landscape") : QStringLiteral("portrait");
}

// The ratio follows from the window's size, so a value set from outside is ignored.
void ViewerBase::setAspectRatio(const QString& value)
{
    Q_UNUSED(value);
}

// --- Push messages: the push display's -------------------------------------

void ViewerBase::setPushNotificationSource(Base::IPushNotificationSource* source)
{
    _Push->setSource(source);
}

void ViewerBase::showBackgroundPushNotification(const std::optional<QString>& title,
                                                const std::optional<QString>& message,
                                                const std::optional<QVariantMap>& data)
{
    _Push->showBackground(title, message, data);
}

void ViewerBase::showForegroundPushNotification(const std::optional<QString>& title,
                                                const std::optional<QString>& message,
                                                const std::optional<QVariantMap>& data)
{
    _Push->showForeground(title, message, data);
}

// --- Addresses the system could not open -----------------------------------

void ViewerBase::onUrlNotOpened()
{
    // No box is handed out while the earlier message is still open, so a run of failures does not
    // pile up messages.
    MessageBox* box = MessageBox::unlessOpen(_UrlNotOpenedMessage);
    if (!box)
        return;
    // The key is younger than the tables of many schools: until theirs has
    // it, the built-in German text stands in for "[Error_UrlNotOpened]".
    const QString key = QStringLiteral("Error_UrlNotOpened");
    // A null table is treated like one without the key, so the message also has a text before any
    // table is loaded.
    const auto& table = AppStringTableManager::Instance()->stringTable();
    box->show(table && table->contains(key) ? text(key) : Language::German().GetStringTables().value(key));
    box->addOk();
}

} // namespace Vantel::Pagora::Viewer

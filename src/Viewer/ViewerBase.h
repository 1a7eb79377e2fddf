#pragma once

#include "BL/Event/AppSelectedEvent.h"
#include "BL/Event/CacheErrorEvent.h"
#include "BL/Event/CacheStatusEvent.h"
#include "BL/Event/ContentSelectedEvent.h"
#include "BL/Event/TransferFaultEvent.h"
#include "BL/Interface/ICache.h"
#include "BL/Interface/ICacheItemRequester.h"
#include "BL/RequestGroup.h"
#include "Core/Components/VantelApplication.h"
#include "Core/Interfaces/IViewerScale.h"
#include "ServiceAccess/Transfer/ErrorResponse.h"
#include "Viewer/ClientDataQueue.h"
#include "Viewer/Interface/ICacheRefresher.h"
#include "Viewer/Interface/ITitleMenuViewer.h"
#include "Viewer/PushDisplay.h"
#include "Viewer/ViewerBuildParameters.h"
#include "Viewer/ViewerSession.h"
#include "Core/Utils/Values.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <limits>
#include <memory>
#include <optional>

namespace Vantel::Core::Platform {
class INetworkState;
}
namespace Vantel::Pagora::ServiceAccess::Transfer {
class AppClientDataPostRequest;
class DeviceCredentials;
namespace Objects {
class Content;
}
}
namespace Vantel::Pagora::Viewer::Component {
class LoadingBox;
class MessageBox;
}
namespace Vantel::Pagora::Viewer::Views {
class ViewContainer;
}

namespace Vantel::Pagora::Viewer {

namespace Base {
class IPushNotificationSource;
class RepeatingTimer;
}

// The application object of the viewer. It owns the view container, gives
// the device its identifier, looks up the pages that the view container asks
// for (the first page, the login, screensaver and user-profile pages),
// switches languages and apps, keeps the loading box in step with the
// request controller and follows the network state. Its other duties are
// done by collaborators it owns, one job each, behind operations of its own
// that keep their names for the app layer:
// - ViewerSession: the sign-in, the cache or the download, the refresh timer
//   and the dialogs of refused or undelivered request groups;
// - ClientDataQueue: the user's data, posted one record at a time with retries;
// - PushDisplay: push messages as a page or a box.
//
// The app layer derives from it, fills a ViewerBuildParameters and hands it
// over with setBuildParameters() in initializeParameters(), and fills the
// other hooks. Because virtual calls do not reach a subclass from a
// constructor, the part of the set-up that runs the hooks (build parameters,
// listeners, the view container, controls and components) runs in
// initializeViewer(): on the first frame after construction, or earlier when
// the app layer or a test calls it. It runs once.
//
// The network state comes from a Core::Platform::INetworkState (the
// platform's by default). Where the platform reports nothing, the viewer
// counts as online on a network that is neither Wi-Fi nor mobile.
class ViewerBase : public Core::Components::VantelApplication,
                   public Core::Interfaces::IViewerScale,
                   public BL::Interface::ICacheItemRequester,
                   public Interface::ICacheRefresher,
                   public Interface::ITitleMenuViewer
{
    Q_OBJECT
    Q_PROPERTY(bool hasNetwork READ hasNetwork NOTIFY networkChanged)
    Q_PROPERTY(bool hasWifiNetwork READ hasWifiNetwork NOTIFY networkChanged)
    Q_PROPERTY(bool hasMobileNetwork READ hasMobileNetwork NOTIFY networkChanged)
    Q_PROPERTY(double viewerScaleFactor READ viewerScaleFactor NOTIFY viewerScaleFactorChanged)
    Q_PROPERTY(QString aspectRatio READ aspectRatio WRITE setAspectRatio NOTIFY aspectRatioChanged)

public:
    using Content = ServiceAccess::Transfer::Objects::Content;
    using ContentPtr = std::shared_ptr<Content>;
    using DeviceCredentialsPtr = std::shared_ptr<ServiceAccess::Transfer::DeviceCredentials>;
    using AppClientDataPtr = std::shared_ptr<ServiceAccess::Transfer::AppClientDataPostRequest>;

    static inline const QString APPLICATIONKEY = ViewerSession::APPLICATIONKEY;

    // The settings' defaults of the two refresh intervals, in minutes.
    static constexpr double DEFAULT_REFRESH_INTERVAL_MINUTES = ViewerSession::DEFAULT_REFRESH_INTERVAL_MINUTES;
    static constexpr double DEFAULT_RETRY_REFRESH_INTERVAL_MINUTES =
        ViewerSession::DEFAULT_RETRY_REFRESH_INTERVAL_MINUTES;
    // The shortest refresh interval taken from the settings, in minutes;
    // shorter ones (fractions of a minute) are raised to it.
    static constexpr double MIN_REFRESH_INTERVAL_MINUTES = ViewerSession::MIN_REFRESH_INTERVAL_MINUTES;
    // Wait before a push message is tried again while the viewer is not ready.
    static constexpr int PUSH_RETRY_DELAY_MS = PushDisplay::RETRY_DELAY_MS;
    static constexpr double APP_CLIENT_DATA_RETRY_INTERVAL = ClientDataQueue::RETRY_INTERVAL_MS;

    explicit ViewerBase(QWidget* parent = nullptr);
    ~ViewerBase() override;

    // The running viewer (the last one constructed); null before one is
    // constructed and after it is destroyed.
    static ViewerBase* instance();

    // Runs the build's hooks and builds the children (see the class
    // comment); runs once, later calls do nothing.
    void initializeViewer();
    bool isViewerInitialized() const { return _ViewerInitialized; }

    // --- Start-up and sign-in ---

    void initializeData();
    // Fails with "Invalid params!" without an app id (NaN) and identifier (none).
    void initializeLogin(double appId, const std::optional<QString>& appIdentifier,
                         const std::optional<QString>& rolePassword);
    void refreshCache(bool silent) override;
    ContentPtr getLogin(double languageId = NaN, double parentId = NaN);
    void showLogin(double languageId = NaN, double parentId = NaN) override;
    void logoff() override;
    ContentPtr getUserProfile(double languageId = NaN, double parentId = NaN);
    bool hasHardcodedCredentials() const override;
    void requestCacheItems(QList<std::shared_ptr<BL::Interface::ICacheItem>>& items) override;

    // The cache key of a sign-in: "id" + app id or "ident" + the
    // percent-encoded identifier, then "Role" + the SHA-256 of the password.
    static QString cacheKey(double appId, const std::optional<QString>& appIdentifier,
                            const std::optional<QString>& rolePassword);

    // --- Client-data queue ---

    // Queues the record (when it is valid) and posts what waits.
    void postAppClientData(const AppClientDataPtr& record = nullptr);
    // Records waiting, the first one in flight or waiting for its retry.
    const QList<AppClientDataPtr>& appClientDataQueue() const { return _ClientData->records(); }
    bool isAppClientDataLocked() const { return _ClientData->isLocked(); }

    // --- Navigation, language, push ---

    bool hasUserProfile(double languageId = NaN) const override;
    void showUserProfile(double languageId = NaN, double parentId = NaN) override;
    void showViewer(bool visible);
    // "landscape" when the application is at least as wide as high, else
    // "portrait". Writing does nothing here; the app layer locks the stage.
    virtual QString aspectRatio() const;
    virtual void setAspectRatio(const QString& value);
    virtual void showForegroundPushNotification(const std::optional<QString>& title,
                                                const std::optional<QString>& text,
                                                const std::optional<QVariantMap>& data = std::nullopt);
    virtual void showBackgroundPushNotification(const std::optional<QString>& title,
                                                const std::optional<QString>& text,
                                                const std::optional<QVariantMap>& data = std::nullopt);

    // --- Hooks and environment ---

    virtual bool hasNetwork() const;
    virtual bool hasWifiNetwork() const;
    virtual bool hasMobileNetwork() const;
    double viewerScaleFactor() const override;
    double scaleFactor() const override;

    // The network state followed; not owned. None goes back to the
    // platform's.
    void setNetworkState(Core::Platform::INetworkState* state);
    Core::Platform::INetworkState* networkState() const;
    // The source of push messages; not owned, none for no source.
    void setPushNotificationSource(Base::IPushNotificationSource* source);

    Views::ViewContainer* viewContainer() const { return _ViewContainer; }
    Component::LoadingBox* loadingBox() const { return _LoadingBox; }
    const std::shared_ptr<BL::Interface::ICache>& cache() const { return _Cache; }
    const QString& deviceIdentifier() const { return _DeviceIdentifier; }
    bool firstInitializeComplete() const { return _FirstInitializeComplete; }
    // The refresh timer; null before the first page.
    Base::RepeatingTimer* cacheRefreshTimer() const { return _Session->cacheRefreshTimer(); }
    // What the build fixed (see setBuildParameters()).
    const ViewerBuildParameters& buildParameters() const { return _BuildParameters; }

    // The intervals in force, in milliseconds: the settings' values, bounded
    // (see the implementation).
    static double refreshIntervalMs();
    static double retryRefreshIntervalMs();

Q_SIGNALS:
    void credentialsChanged();
    void networkChanged();
    void viewerScaleFactorChanged();
    void aspectRatioChanged();

protected:
    // The build parameters: the app layer fills them in
    // initializeParameters(); a later change (an invocation's page, another
    // app) takes effect at the next sign-in or page lookup. Each call
    // replaces all of them: change a copy of buildParameters().
    void setBuildParameters(const ViewerBuildParameters& parameters) { _BuildParameters = parameters; }

    // State.
    QString _DeviceIdentifier;
    DeviceCredentialsPtr _LastCredentials;
    std::optional<QString> _LastOrientation;
    bool _FirstInitializeComplete = false;
    QPointer<Views::ViewContainer> _ViewContainer;
    QPointer<Component::LoadingBox> _LoadingBox;
    std::shared_ptr<BL::Interface::ICache> _Cache;

    // The controller's credentials when they are a DeviceCredentials record.
    DeviceCredentialsPtr credentials() const;
    void setCredentials(DeviceCredentialsPtr credentials);

    bool loadCache();
    void initializeComplete();
    ContentPtr getScreensaver(double languageId = NaN, double parentId = NaN);
    // The initial content's page in the language, else the root page.
    ContentPtr getInitialOrRootPage(double languageId);
    ContentPtr getRootPage(double languageId);
    void showLoadingBox();
    void removeLoadingBox();

    // Hooks.
    virtual void initializeParameters() {}
    virtual void initializeControls() {}
    virtual void initializeComponents() {}
    virtual void onViewContainerCreationComplete() {}
    virtual void initializeFailed() {}
    virtual std::optional<QString> headerImage() const { return std::nullopt; }
    virtual std::optional<double> headerHeight() const { return std::nullopt; }
    virtual std::optional<uint> headerImageBGColor() const { return std::nullopt; }
    virtual void onOldVersionOkClick() {}
    virtual void retryRequest();
    virtual void cancelRequest();
    // Called by the network state; raises networkChanged and posts what waits.
    virtual void onNetworkChanged();
    // After the cached pages were put in force: the first page, a completed
    // download or refresh, a language change.
    virtual void onPagesUpdated() {}

    // Handlers.
    void onRequestSent();
    void onTransferComplete();
    void onTransferFault(const BL::Event::TransferFaultEvent& event);
    void onCacheStatusChanged(const BL::Event::CacheStatusEvent& event);
    void onCacheError(const BL::Event::CacheErrorEvent& event);
    void onCacheRefreshTimer();
    void onContentSelected(const BL::Event::ContentSelectedEvent& event);
    void onAppSelected(const BL::Event::AppSelectedEvent& event);
    void onLanguageSelected();
    // An address that the system could not open: a message with OK.
    void onUrlNotOpened();

    void postAppClientDataResponse(const BL::TransferRecord& response);
    void postAppClientDataError(const std::shared_ptr<ServiceAccess::Transfer::ErrorResponse>& error);

    Core::Components::Skin* createDefaultSkin() override;
    void partsAttached() override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The session sets the credentials, shows the pages and calls the
    // protected hooks (retryRequest(), cancelRequest(), initializeFailed(),
    // onOldVersionOkClick()), overrides included.
    friend class ViewerSession;

    void buildChildren();
    void placeViewContainer();
    void updateOrientation();

    static inline ViewerBase* s_Instance = nullptr;
    bool _ViewerInitialized = false;
    ViewerBuildParameters _BuildParameters;
    QPointer<Core::Platform::INetworkState> _NetworkState;
    QPointer<Core::Platform::INetworkState> _PlatformNetworkState;
    // One message for a burst of addresses that did not open.
    QPointer<Component::MessageBox> _UrlNotOpenedMessage;
    QString _LastAspectRatio;
    // The collaborators. Declared last, they go first: nothing they started
    // (a delayed call, a dialog's button, an answer) reaches a viewer that
    // is being taken apart.
    std::unique_ptr<ViewerSession> _Session;
    std::unique_ptr<ClientDataQueue> _ClientData;
    std::unique_ptr<PushDisplay> _Push;
};

} // namespace Vantel::Pagora::Viewer

#pragma once

#include "Core/Platform/NetworkState.h"
#include "Viewer/Base/RepeatingTimer.h"
#include "Viewer/Component/LoadingBox.h"
#include "Viewer/ViewerBase.h"
#include "Viewer/Views/View.h"
#include "Viewer/Views/ViewContainer.h"

#include <QPointer>
#include <QSize>
#include <QStringList>
#include <functional>

namespace Vantel::Pagora::App {

namespace Platform {
class IPushService;
struct PushNotification;
}

// The viewer as an installed app: the device cache in the app's storage
// folder, invocation by a link of the app's URL scheme "pagora://", the
// screensaver stopped in the background and re-armed in front, the network
// state of the device, the scale rule of the whole user interface, the
// window's aspect ratio and title, the way out when the app's version is too
// old, and the set-up of push messages.
class ViewerAppBase : public Viewer::ViewerBase
{
    Q_OBJECT

public:
    static inline const QString URL_SCHEME = QStringLiteral("pagora://");
    // The density the layout is designed for; also what a screen that
    // reports no usable density counts as.
    static constexpr double DESIGN_DPI = 160;

    explicit ViewerAppBase(QWidget* parent = nullptr);
    ~ViewerAppBase() override;

    double viewerScaleFactor() const override;
    // The scale rule for a display area in pixels and a density: the longer
    // side L and the shorter S; a tablet (L × 132 ÷ dpi ≥ 950) gets S ÷ 550,
    // a phone L ÷ 800. A density that is not a positive number counts as
    // DESIGN_DPI.
    static double scaleFactorFor(const QSize& pixels, double dpi);

    // Locks the window to "portrait" or "landscape", or frees it with "any".
    void setAspectRatio(const QString& value) override;

    // The push extension; not owned. The desktop's by default (none).
    void setPushService(Platform::IPushService* service);

    // The first number after the last "/" of a "pagora://" argument; NaN
    // when there is none or it is no number.
    static double contentIdOf(const QString& argument);
    // "wifi", "mobile" or "none".
    static QString getNetworkTypeText(const QString& type);

    // What the platform delivers.
    void onApplicationInvoke(const QStringList& arguments);
    void onApplicationActivated();
    void onApplicationDeactivated();

    // Ends the app; a test replaces it.
    void setExitFunction(std::function<void()> exit) { _Exit = std::move(exit); }

    // The window's title is the label of the root page in the current
    // language, else (before the pages are loaded, or for a root page without
    // a label) the app's name: the application's display name unless set.
    QString appName() const { return _AppName; }
    void setAppName(const QString& name);
    // The longest title taken from a label, in characters.
    static constexpr qsizetype MAX_TITLE_LENGTH = 120;

    QString appleStoreAppUrl() const { return _AppleStoreAppUrl; }
    QString androidMarketAppUrl() const { return _AndroidMarketAppUrl; }

protected:
    void initializeControls() override;
    void onViewContainerCreationComplete() override;
    void onOldVersionOkClick() override;
    void onNetworkChanged() override;
    void onPagesUpdated() override;
    void resizeEvent(QResizeEvent* event) override;

    void navigateToAppStore();
    bool isPushNotificationSupported() const;
    bool arePushNotificationsAvailable() const;
    void initializePushNotification(const QString& appId);

    QString _AppleStoreAppUrl;
    QString _AndroidMarketAppUrl;

private:
    void onIdsAvailable(const QString& userId, const std::optional<QString>& pushToken);
    void onNotificationReceived(const Platform::PushNotification& notification);
    void onApplicationStateChanged(Qt::ApplicationState state);
    void updateWindowTitle();

    Platform::IPushService* _DesktopPush = nullptr;
    QPointer<Platform::IPushService> _Push;
    std::function<void()> _Exit;
    QString _AspectRatio = QStringLiteral("any");
    QString _AppName;
    double _LastScaleFactor = 0;
    bool _PushInitialized = false;
};

} // namespace Vantel::Pagora::App

/*
 * Ties the viewer to the system it runs on: links, application state, window size and title, the
 * app store and push messages. The constructor prepares the cache, the exit function and the
 * default push service, then watches the application state. A link goes into the build parameters
 * and, when a view container is present, is opened there at once; the screensaver calls also need
 * that container. Resizes are turned into one scale factor, announced only when it changes. Push
 * handlers are connected by initializePushNotification and dropped by setPushService, so a newly
 * set service stays silent until it is initialized.
 */
#include "ViewerAppBase.h"

#include "App/Controls/AppStageTextInputSkin.h"
#include "App/Controls/WebControl.h"
#include "App/Platform/PushService.h"
#include "Viewer/ControlFactory.h"
#include "BL/AppStringTableManager.h"
#include "BL/CacheManager.h"
#include "BL/DeviceCache.h"
#include "BL/Interface/ILanguage.h"
#include "Core/EventGuard.h"
#include "Core/Platform/UrlOpener.h"
#include "ServiceAccess/Transfer/Objects/Content.h"
#include "Util/Data/DeviceOrientation.h"
#include "Viewer/Data/SharedData.h"
#include "Viewer/Skins/ButtonSkin.h"
#include "Viewer/Views/ViewContainer.h"
#include "Core/Logging/Categories.h"
#include "Core/Utils/Values.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <cmath>

namespace Vantel::Pagora::App {

using Util::Data::DeviceOrientation;

ViewerAppBase::ViewerAppBase(QWidget* parent)
    : ViewerBase(parent)
{
    qRegisterMetaType<Platform::PushNotification>();
    _Cache = std::make_shared<BL::DeviceCache>();
    // QCoreApplication::exit only has an effect while the event loop runs, so the default exit
    // does nothing before exec().
    _Exit = [] { QCoreApplication::exit(0); };
    _AppName = QGuiApplication::applicationDisplayName();
    setWindowTitle(_AppName);
    // Must be made before setPushService(nullptr), which falls back to this pointer. The service
    // is a child of this object and is deleted with it.
    _DesktopPush = new Platform::DesktopPushService(this);
    setPushService(nullptr);
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(gui, &QGuiApplication::applicationStateChanged, this,
                Core::EventGuard::wrap("ViewerAppBase::onApplicationStateChanged",
                                       [this](Qt::ApplicationState state) { onApplicationStateChanged(state); }));
    }
}

ViewerAppBase::~ViewerAppBase() = default;

// --- Registrations and start ----------------------------------------------

void ViewerAppBase::initializeControls()
{
    // The native web view for the element Web, in place of the viewer's.
    Viewer::ControlFactory::registerControl<Controls::WebControl>();
    // Buttons everywhere take the app's filled skin, single-line text
    // inputs the app's framed one.
    Viewer::Skins::ButtonSkin::registerForButtons(*this);
    Controls::AppStageTextInputSkin::registerForTextInputs(this);
}

void ViewerAppBase::onViewContainerCreationComplete()
{
    initializeData();
}

// --- Invocation and activation ------------------------------------------

double ViewerAppBase::contentIdOf(const QString& argument)
{
    if (!argument.startsWith(URL_SCHEME))
        return NaN;
    const QString last = argument.mid(argument.lastIndexOf(QLatin1Char('/')) + 1).trimmed();
    if (last.isEmpty())
        return NaN;
    bool ok = false;
    const double id = last.toDouble(&ok);
    return ok && std::isfinite(id) ? id : NaN;
}

void ViewerAppBase::onApplicationInvoke(const QStringList& arguments)
{
    for (const QString& argument : arguments) {
        qCInfo(lcApp).noquote() << "Invoke argument: " + argument;
        if (!argument.startsWith(URL_SCHEME))
            continue;
        // The id is stored even when no view container is present, so it is not lost then. With
        // several links in one call, each overwrites the id before it and the last one stays.
        Viewer::ViewerBuildParameters parameters = buildParameters();
        parameters._InitialContentId = contentIdOf(argument);
        setBuildParameters(parameters);
        if (_ViewContainer)
            _ViewContainer->navigateToContent(parameters._InitialContentId);
    }
}

void ViewerAppBase::onApplicationActivated()
{
    if (_ViewContainer)
        _ViewContainer->setScreensaver(getScreensaver());
}

void ViewerAppBase::onApplicationDeactivated()
{
    if (_ViewContainer)
        _ViewContainer->setScreensaver(nullptr);
}

void ViewerAppBase::onApplicationStateChanged(Qt::ApplicationState state)
{
    // Every state but active counts as deactivated, including a window that is visible but has
    // lost the focus. The screensaver is therefore taken away on a mere change to another window.
    if (state == Qt::ApplicationActive)
        onApplicationActivated();
    else
        onApplicationDeactivated();
}

// --- Window title -----------------------------------------------------------

void ViewerAppBase::setAppName(const QString& name)
{
    _AppName = name;
    updateWindowTitle();
}

void ViewerAppBase::onPagesUpdated()
{
    updateWindowTitle();
}

void ViewerAppBase::updateWindowTitle()
{
    QString label;
    // The checks run in this order because the root id is asked for only when a root page is
    // present, and content is looked up only for an id that is not NaN. When a step fails, the
    // label stays empty and the app's name is shown.
    if (BL::CacheManager* manager = BL::CacheManager::existingInstance(); manager && manager->hasRootPage()) {
        const double languageId = BL::AppStringTableManager::Instance()->currentLanguageId();
        const double rootId = manager->getRootPageId(languageId);
        // simplified() turns line breaks and runs of white space into single blanks, so a label of
        // blanks alone becomes empty and also gives way to the app's name.
        if (const auto root = std::isnan(rootId) ? nullptr : manager->getContent(rootId, languageId))
            label = root->data().attribute(QStringLiteral("label")).value_or(QString()).simplified();
    }
    // The school's text: one line, bounded.
    if (label.size() > MAX_TITLE_LENGTH)
        label = label.left(MAX_TITLE_LENGTH - 1).trimmed() + QChar(0x2026);
    if (QWidget* window = this->window())
        window->setWindowTitle(label.isEmpty() ? _AppName : label);
}

// --- Network ----------------------------------------------------------------

QString ViewerAppBase::getNetworkTypeText(const QString& type)
{
    if (type == QLatin1String("wifi"))
        return QStringLiteral("wifi");
    if (type == QLatin1String("mobile"))
        return QStringLiteral("mobile");
    // Any other type ends here, including the empty text that onNetworkChanged passes when there
    // is no network state.
    return QStringLiteral("none");
}

void ViewerAppBase::onNetworkChanged()
{
    const QString type = networkState() ? networkState()->typeName() : QString();
    qCInfo(lcApp).noquote() << "ViewerAppBase::onNetworkChanged: " + getNetworkTypeText(type);
    ViewerBase::onNetworkChanged();
}

// --- Scale and aspect ratio -----------------------------------------------

double ViewerAppBase::scaleFactorFor(const QSize& pixels, double dpi)
{
    // Written as a negated comparison so that NaN, which fails every comparison, is caught
    // together with zero and negative values.
    if (!(dpi > 0) || !std::isfinite(dpi))
        dpi = DESIGN_DPI;
    const double longer = std::max(pixels.width(), pixels.height());
    const double shorter = std::min(pixels.width(), pixels.height());
    // An empty or invalid size gives the neutral factor 1, which keeps the result above zero in
    // every case.
    if (!(longer > 0) || !(shorter > 0))
        return 1;
    // At 160 dpi the tablet rule starts at a longer side of 1152 pixels (1152 × 132 ÷ 160 =
    // 950.4). A window of 1920 × 1080 at 96 dpi gives 2640, so its factor is 1080 ÷ 550, about
    // 1.96; at 480 dpi it gives 528, so the factor is 1920 ÷ 800 = 2.4.
    if (longer * 132.0 / dpi >= 950)
        return shorter / 550.0;
    return longer / 800.0;
}

double ViewerAppBase::viewerScaleFactor() const
{
    // The display area is the app's window; its density the screen's.
    const QWidget* window = this->window();
    const QScreen* screen = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->physicalDotsPerInch() : DESIGN_DPI;
    const double ratio = window ? window->devicePixelRatioF() : 1.0;
    // Widget sizes are in device-independent pixels while the rule and the density count physical
    // ones, hence the multiplication: 800 × 600 at a ratio of 2 is measured as 1600 × 1200.
    const QSize pixels = window ? window->size() * ratio : QSize();
    return scaleFactorFor(pixels, dpi);
}

void ViewerAppBase::resizeEvent(QResizeEvent* event)
{
    ViewerBase::resizeEvent(event);
    const double factor = viewerScaleFactor();
    // The stored factor starts at 0, which the rule never returns, so the first resize always
    // raises both signals. Later resizes that leave the deciding side alone, such as a tablet
    // window that only gets longer, raise none.
    if (factor != _LastScaleFactor) {
        // Stored before the signals, so a slot that causes another resize compares with the new
        // factor and the signals do not repeat for the same value.
        _LastScaleFactor = factor;
        Q_EMIT viewerScaleFactorChanged();
        Q_EMIT scaleFactorChanged();
    }
}

void ViewerAppBase::setAspectRatio(const QString& value)
{
    _AspectRatio = value;
    // A desktop window has no orientation lock: a locked window is turned
    // by swapping its sides when it stands the other way.
    QWidget* window = this->window();
    // Only a top-level window that already has its native window is turned; otherwise the value is
    // just remembered.
    if (!window || !window->windowHandle() || !window->isWindow())
        return;
    const QSize size = window->size();
    const bool landscape = size.width() >= size.height();
    // A window of 1200 × 800 set to portrait becomes 800 × 1200. A square one counts as landscape
    // above and is left out here, since swapping equal sides changes nothing. "any" matches
    // neither case and leaves the size alone.
    if ((value == DeviceOrientation::PORTRAIT && landscape && size.width() != size.height())
        || (value == DeviceOrientation::LANDSCAPE && !landscape))
        window->resize(size.height(), size.width());
}

// --- Version too old --------------------------------------------------------

void ViewerAppBase::onOldVersionOkClick()
{
    navigateToAppStore();
}

void ViewerAppBase::navigateToAppStore()
{
    // The store pages belong to the phones; on other systems the app only ends.
    const QString store = isIOS() ? _AppleStoreAppUrl : isAndroid() ? _AndroidMarketAppUrl : QString();
    auto end = [this] {
        if (_Exit)
            _Exit();
    };
    // The opening answers later: the app ends once the system has the page.
    if (!store.isEmpty() && Core::Platform::UrlOpener::open(store, this, [end](bool) { end(); }))
        return;
    end();
}

// --- Push messages ----------------------------------------------------------

void ViewerAppBase::setPushService(Platform::IPushService* service)
{
    // Drops the old service's connections to this object; without this, a replaced service that
    // lives on would still deliver its messages here. _Push is a QPointer, so it is null if the
    // service was deleted meanwhile.
    if (_Push)
        disconnect(_Push, nullptr, this, nullptr);
    _Push = service ? service : _DesktopPush;
    // Makes the next initializePushNotification connect to the new service.
    _PushInitialized = false;
}

bool ViewerAppBase::isPushNotificationSupported() const
{
    return _Push && _Push->isSupported();
}

bool ViewerAppBase::arePushNotificationsAvailable() const
{
    return _Push && _Push->areNotificationsAvailable();
}

void ViewerAppBase::initializePushNotification(const QString& appId)
{
    if (!isPushNotificationSupported() || !arePushNotificationsAvailable())
        return;
    // The flag keeps repeated calls from connecting twice, which would show every message twice.
    // The handlers are connected before initialize() so that a signal raised during it is not
    // missed.
    if (!_PushInitialized) {
        connect(_Push, &Platform::IPushService::notificationReceived, this,
                Core::EventGuard::wrap("ViewerAppBase::onNotificationReceived",
                                       [this](const Platform::PushNotification& n) { onNotificationReceived(n); }));
        connect(_Push, &Platform::IPushService::idsAvailable, this,
                Core::EventGuard::wrap("ViewerAppBase::onIdsAvailable",
                                       [this](const QString& userId, const std::optional<QString>& token) {
                                           onIdsAvailable(userId, token);
                                       }));
        _PushInitialized = true;
    }
    _Push->setRequiresUserPrivacyConsent(true);
    _Push->setOptions(false, false, false);
    if (_Push->initialize(appId))
        _Push->registerForPushNotifications();
    _Push->provideUserConsent(true);
}

void ViewerAppBase::onIdsAvailable(const QString& userId, const std::optional<QString>& pushToken)
{
    Q_UNUSED(userId);
    // Without a token nothing is stored or sent, so an identifier kept from an earlier answer
    // stays in place.
    if (!pushToken || pushToken->isEmpty())
        return;
    Viewer::Data::SharedData::setOneSignalIdentifier(pushToken);
    const std::optional<QString> device = Viewer::Data::SharedData::deviceIdentifier();
    if (device && !device->isEmpty() && _Push)
        _Push->sendTag(QStringLiteral("deviceIdentifier"), *device);
}

void ViewerAppBase::onNotificationReceived(const Platform::PushNotification& notification)
{
    QString title;
    // The title travels in the additional data; without that data or its "title" entry it stays
    // empty, and the text is shown all the same.
    if (notification.additionalData)
        title = notification.additionalData->value(QStringLiteral("title")).toString();
    if (notification.foreground)
        showForegroundPushNotification(title, notification.text, notification.additionalData);
    else
        showBackgroundPushNotification(title, notification.text, notification.additionalData);
}

} // namespace Vantel::Pagora::App

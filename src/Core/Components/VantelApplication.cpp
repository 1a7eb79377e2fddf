#include "VantelApplication.h"

#include "PlainAccessibility.h"

#include <atomic>

#include "Core/Error.h"
#include "Core/Time/Deferred.h"
#include "Core/Time/FrameClock.h"
#include "Core/Utils/NumberText.h"
#include "PictureDecoder.h"
#include "StyleManager.h"

#include <QApplication>
#include <QFontDatabase>
#include <QInputDevice>
#include <QMouseEvent>
#include <QScreen>
#include <QSysInfo>
#include <mutex>
#include <thread>

namespace Vantel::Core::Components {

namespace {
VantelApplication* g_instance = nullptr;
// Changes whenever an application comes or goes (see generation()).
std::atomic<quint64> g_generation{0};

// The first text measured makes fontconfig read its whole configuration and
// list every font (at a cold start more work than anything else before the
// first page). The list is made once per process on a thread of its own,
// beside the app's own start-up; a measure that comes before it is through
// waits for it. Qt's font database takes its lock for this, and fontconfig is
// thread-safe. The thread is waited for when the application object goes,
// before the Qt application that the font database needs.
struct FontListThread
{
    std::thread thread;
    ~FontListThread() { wait(); }
    void wait()
    {
        if (thread.joinable())
            thread.join();
    }
};

FontListThread& fontListThread()
{
    static FontListThread holder;
    return holder;
}

void warmFontList()
{
    static std::once_flag started;
    std::call_once(started, [] {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            fontListThread().thread = std::thread([] { (void)QFontDatabase::families(); });
    });
}

QString platformCode()
{
#if defined(Q_OS_IOS)
    return QStringLiteral("IOS");
#elif defined(Q_OS_ANDROID)
    return QStringLiteral("AND");
#elif defined(Q_OS_WIN)
    return QStringLiteral("WIN");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("MAC");
#else
    return QStringLiteral("LNX");
#endif
}
} // namespace

VantelApplication::VantelApplication(QWidget* parent)
    : SkinnableComponent(parent)
{
    g_instance = this;
    ++g_generation;
    warmFontList();
    installPlainAccessibility();
    // No picture may take more than a bounded amount of memory.
    PictureDecoder::applyAllocationLimit();
    setFocusPolicy(Qt::StrongFocus);
    // On the desktop the application takes the keyboard focus back whenever
    // it rests on nothing; on the phones nothing of the kind happens. (The
    // platform is asked on each frame: a subclass decides it, and its
    // override is not in force yet while this constructor runs.)
    connect(&Time::FrameClock::instance(), &Time::FrameClock::frame, this, [this] { keepFocus(); });
    if (qApp)
        qApp->installEventFilter(this);
}

VantelApplication::~VantelApplication()
{
    fontListThread().wait();
    if (g_instance == this)
        g_instance = nullptr;
    ++g_generation;
}

VantelApplication* VantelApplication::instance()
{
    if (!g_instance)
        throw Error(QStringLiteral("Application instance not initialized!"));
    return g_instance;
}

bool VantelApplication::isInitialized()
{
    return g_instance != nullptr;
}

quint64 VantelApplication::generation()
{
    return g_generation.load(std::memory_order_relaxed);
}

QString VantelApplication::clientType() const
{
    throw Error::abstractMethod();
}

double VantelApplication::scaleFactor() const
{
    throw Error::abstractMethod();
}

void VantelApplication::showErrorMessage(const QString& message)
{
    Q_UNUSED(message);
    throw Error::abstractMethod();
}

void VantelApplication::callInXFrames(int frames, std::function<void()> function, QObject* context)
{
    Time::Deferred::callInXFrames(frames, std::move(function), context);
}

void VantelApplication::callInXSeconds(double seconds, std::function<void()> function, QObject* context)
{
    Time::Deferred::callInXSeconds(seconds, std::move(function), context);
}

void VantelApplication::callAfterTimestamp(qint64 timeMs, std::function<void()> function, QObject* context)
{
    Time::Deferred::callAfterTimestamp(timeMs, std::move(function), context);
}

void VantelApplication::updateCSSStyleDefinition(const QString& selector, const QString& styleName,
                                                 const QVariant& value)
{
    StyleManager::instance().setStyle(selector, styleName, value);
}

void VantelApplication::updateStyleDefinition(const QMetaObject& componentClass, const QString& styleName,
                                              const QVariant& value)
{
    updateCSSStyleDefinition(StyleManager::selectorOf(componentClass), styleName, value);
}

void VantelApplication::updateSkinClass(const QMetaObject& componentClass, const SkinFactory& skinClass)
{
    updateStyleDefinition(componentClass, QStringLiteral("skinClass"), QVariant::fromValue(skinClass));
}

Xml::XmlElement VantelApplication::deviceInformation() const
{
    using Utils::NumberText;
    Xml::XmlElement info = Xml::XmlElement::create(QStringLiteral("DeviceInformation"));
    info.setAttribute(QStringLiteral("OS"), QSysInfo::prettyProductName());
    info.setAttribute(QStringLiteral("CPU"), QSysInfo::currentCpuArchitecture());
    bool touch = false;
    for (const QInputDevice* device : QInputDevice::devices())
        touch = touch || device->type() == QInputDevice::DeviceType::TouchScreen;
    info.setAttribute(QStringLiteral("TouchscreenType"), touch ? QStringLiteral("finger") : QStringLiteral("none"));
    info.setAttribute(QStringLiteral("PlayerType"), QStringLiteral("Desktop"));
    info.setAttribute(QStringLiteral("PlatformVersion"), platformVersion());
    info.setAttribute(QStringLiteral("IsDebugger"), isDebugBuild() ? QStringLiteral("true") : QStringLiteral("false"));
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double ratio = screen ? screen->devicePixelRatio() : 1.0;
    info.setAttribute(QStringLiteral("PixelAspectRatio"), QStringLiteral("1"));
    info.setAttribute(QStringLiteral("ScreenResolutionX"),
                      NumberText::toText(screen ? std::round(screen->size().width() * ratio) : 0));
    info.setAttribute(QStringLiteral("ScreenResolutionY"),
                      NumberText::toText(screen ? std::round(screen->size().height() * ratio) : 0));
    info.setAttribute(QStringLiteral("ScreenDPI"),
                      NumberText::toText(screen ? std::round(screen->physicalDotsPerInch()) : 0));
    if (isVisible()) {
        info.setAttribute(QStringLiteral("StageWidth"), NumberText::toText(width()));
        info.setAttribute(QStringLiteral("StageHeight"), NumberText::toText(height()));
    }
    return info;
}

QString VantelApplication::platformVersion() const
{
    return platformCode() + QLatin1Char(' ') + QString::fromLatin1(qVersion());
}

bool VantelApplication::isIOS() const
{
    return platformVersion().contains(QLatin1String("IOS"));
}

bool VantelApplication::isAndroid() const
{
    return platformVersion().contains(QLatin1String("AND"));
}

bool VantelApplication::isDebugBuild() const
{
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

void VantelApplication::keepFocus()
{
    if (isIOS() || isAndroid() || !isVisible() || !isActiveWindow())
        return;
    if (!QApplication::focusWidget())
        setFocus(Qt::OtherFocusReason);
}

bool VantelApplication::eventFilter(QObject* watched, QEvent* event)
{
    // A press on something that takes no focus (empty space) gives the focus
    // back to the application, as on the platform the app was made for.
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType() && !isIOS() && !isAndroid()) {
        auto* widget = static_cast<QWidget*>(watched);
        if ((widget == this || isAncestorOf(widget)) && !(widget->focusPolicy() & Qt::ClickFocus)) {
            QWidget* focus = QApplication::focusWidget();
            if (focus != this && (!focus || isAncestorOf(focus)))
                setFocus(Qt::MouseFocusReason);
        }
    }
    return SkinnableComponent::eventFilter(watched, event);
}

} // namespace Vantel::Core::Components

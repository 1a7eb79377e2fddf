#include "ControlFactory.h"

#include "Core/Utils/PerClass.h"

#include "Core/Components/VantelApplication.h"
#include "Viewer/Controls/CallbackControl.h"
#include "Viewer/Controls/CallbackPageControl.h"
#include "Viewer/Controls/FieldControl.h"
#include "Viewer/Controls/GalleryControl.h"
#include "Viewer/Controls/ImageControl.h"
#include "Viewer/Controls/LinkControl.h"
#include "Viewer/Controls/LoginControl.h"
#include "Viewer/Controls/MapControl.h"
#include "Viewer/Controls/PageControl.h"
#include "Viewer/Controls/ScreensaverControl.h"
#include "Viewer/Controls/SlideshowControl.h"
#include "Viewer/Controls/SoundControl.h"
#include "Viewer/Controls/TextControl.h"
#include "Viewer/Controls/VideoControl.h"
#include "Viewer/Controls/iOS/VideoControl.h"
#include "Viewer/Controls/WebControl.h"
#include "Viewer/Controls/TimetableControl.h"
#include "Viewer/Controls/WeatherControl.h"

#include <optional>

namespace Vantel::Pagora::Viewer {

namespace {

std::optional<QHash<QString, ControlFactory::Maker>> g_controls;

// Picture controls get zoom when the registry makes them.
bool isImageControl(const QMetaObject* type)
{
    for (; type; type = type->superClass())
        if (ControlFactory::shortClassName(*type) == QLatin1String("ImageControl"))
            return true;
    return false;
}

// The defaults of the viewer, in this order. Each control class adds its
// line here when it comes into being.
void registerDefaults(QHash<QString, ControlFactory::Maker>& controls, bool isIOS)
{
    controls.insert(QStringLiteral("CallbackControl"), [] { return new Controls::CallbackControl(); });
    controls.insert(QStringLiteral("CallbackPageControl"), [] { return new Controls::CallbackPageControl(); });
    controls.insert(QStringLiteral("FieldControl"), [] { return new Controls::FieldControl(); });
    controls.insert(QStringLiteral("GalleryControl"), [] { return new Controls::GalleryControl(); });
    controls.insert(QStringLiteral("ImageControl"), [] { return new Controls::ImageControl(); });
    controls.insert(QStringLiteral("LinkControl"), [] { return new Controls::LinkControl(); });
    controls.insert(QStringLiteral("LoginControl"), [] { return new Controls::LoginControl(); });
    controls.insert(QStringLiteral("MapControl"), [] { return new Controls::MapControl(); });
    controls.insert(QStringLiteral("PageControl"), [] { return new Controls::PageControl(); });
    controls.insert(QStringLiteral("ScreensaverControl"), [] { return new Controls::ScreensaverControl(); });
    controls.insert(QStringLiteral("SlideshowControl"), [] { return new Controls::SlideshowControl(); });
    controls.insert(QStringLiteral("SoundControl"), [] { return new Controls::SoundControl(); });
    controls.insert(QStringLiteral("TextControl"), [] { return new Controls::TextControl(); });
    // The video control; the mobile system with a hardware video plane has
    // its stream video control under the same name (never the desktop).
    if (isIOS)
        controls.insert(QStringLiteral("VideoControl"), [] { return new Controls::iOS::VideoControl(); });
    else
        controls.insert(QStringLiteral("VideoControl"), [] { return new Controls::VideoControl(); });
    // The viewer's web control; the app layer registers its web view under
    // the same short name.
    controls.insert(QStringLiteral("WebControl"), [] { return new Controls::WebControl(); });
    controls.insert(QStringLiteral("TimetableControl"), [] { return new Controls::TimetableControl(); });
    controls.insert(QStringLiteral("WeatherControl"), [] { return new Controls::WeatherControl(); });
}

} // namespace

QHash<QString, ControlFactory::Maker>& ControlFactory::controls()
{
    if (!g_controls) {
        // The video control is chosen by the running system, once.
        const bool isIOS = Core::Components::VantelApplication::instance()->isIOS();
        g_controls.emplace();
        registerDefaults(*g_controls, isIOS);
    }
    return *g_controls;
}

QString ControlFactory::shortClassName(const QMetaObject& type)
{
    // Asked for every control at every span and style match.
    return Core::Utils::perClass(type, [](const QMetaObject& described) {
        const QString name = QString::fromLatin1(described.className());
        const qsizetype separator = name.lastIndexOf(QStringLiteral("::"));
        return separator < 0 ? name : name.mid(separator + 2);
    });
}

std::unique_ptr<Controls::Control> ControlFactory::getControl(const QString& elementName)
{
    const Maker make = controls().value(elementName + QStringLiteral("Control"));
    if (!make)
        return nullptr;
    std::unique_ptr<Controls::Control> control(make());
    if (control && isImageControl(control->metaObject()))
        control->setProperty("allowZoom", true);
    return control;
}

void ControlFactory::registerControl(const QMetaObject& controlClass, Maker make)
{
    controls().insert(shortClassName(controlClass), std::move(make));
}

bool ControlFactory::isRegistered(const QString& shortName)
{
    return controls().contains(shortName);
}

} // namespace Vantel::Pagora::Viewer

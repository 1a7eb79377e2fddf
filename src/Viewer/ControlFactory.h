#pragma once

#include "Viewer/Controls/Control.h"

#include <QHash>
#include <QMetaObject>
#include <QString>
#include <functional>
#include <memory>

namespace Vantel::Pagora::Viewer {

// Makes the control for a content: the class registered under the content's
// kind followed by "Control" (Image gives ImageControl). Classes are keyed by
// their short class name, so an app layer replaces a built-in control by
// registering a class of the same short name from its own namespace.
class ControlFactory final
{
public:
    using Maker = std::function<Controls::Control*()>;

    ControlFactory() = delete;

    // A new control for a content of that kind, owned by the caller; null when
    // no class is registered under elementName + "Control". The first use
    // needs the application object (it chooses the video control).
    static std::unique_ptr<Controls::Control> getControl(const QString& elementName);

    // Registers the class under its short class name, replacing any class of
    // that name; the defaults are registered first.
    template <class T>
    static void registerControl()
    {
        registerControl(T::staticMetaObject, [] { return new T(); });
    }
    static void registerControl(const QMetaObject& controlClass, Maker make);

    // "VideoControl" for Vantel::Pagora::Viewer::Controls::iOS::VideoControl.
    static QString shortClassName(const QMetaObject& type);
    static bool isRegistered(const QString& shortName);

private:
    static QHash<QString, Maker>& controls();
};

} // namespace Vantel::Pagora::Viewer

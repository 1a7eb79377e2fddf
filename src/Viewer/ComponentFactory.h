#pragma once

#include <QHash>
#include <QMetaObject>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

namespace Vantel::Pagora::Viewer {

// Makes the view components a page needs beside its controls (the title menu,
// asked for as "TitleMenu"). Keyed by short class name, without a suffix; a
// later layer replaces a component by registering a class of the same short name.
class ComponentFactory final
{
public:
    using Maker = std::function<QWidget*()>;

    ComponentFactory() = delete;

    // A new instance of the class registered under exactly that name, owned by
    // the caller; null when there is none.
    static std::unique_ptr<QWidget> getControl(const QString& name);

    template <class T>
    static void registerComponent()
    {
        registerComponent(T::staticMetaObject, [] { return new T(); });
    }
    static void registerComponent(const QMetaObject& componentClass, Maker make);

private:
    static QHash<QString, Maker>& components();
};

} // namespace Vantel::Pagora::Viewer

#include "ComponentFactory.h"

#include "ControlFactory.h"
#include "Viewer/Component/TitleMenu.h"

#include <optional>

namespace Vantel::Pagora::Viewer {

namespace {

std::optional<QHash<QString, ComponentFactory::Maker>> g_components;

// The defaults of the viewer: the title menu adds its line here when it comes
// into being.
void registerDefaults(QHash<QString, ComponentFactory::Maker>& components)
{
    components.insert(ControlFactory::shortClassName(Component::TitleMenu::staticMetaObject),
                      [] { return new Component::TitleMenu; });
}

} // namespace

QHash<QString, ComponentFactory::Maker>& ComponentFactory::components()
{
    if (!g_components) {
        g_components.emplace();
        registerDefaults(*g_components);
    }
    return *g_components;
}

std::unique_ptr<QWidget> ComponentFactory::getControl(const QString& name)
{
    const Maker make = components().value(name);
    return make ? std::unique_ptr<QWidget>(make()) : nullptr;
}

void ComponentFactory::registerComponent(const QMetaObject& componentClass, Maker make)
{
    components().insert(ControlFactory::shortClassName(componentClass), std::move(make));
}

} // namespace Vantel::Pagora::Viewer

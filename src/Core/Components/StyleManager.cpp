/*
 * Stores style values per selector and announces each change. Lookup matches one exact selector;
 * falling back to base classes is left to SkinnableComponent::getStyle(), which asks once per
 * class.
 */
#include "StyleManager.h"

#include "Core/Utils/PerClass.h"

namespace Vantel::Core::Components {

StyleManager& StyleManager::instance()
{
    static StyleManager manager;
    return manager;
}

void StyleManager::setStyle(const QString& selector, const QString& styleName, const QVariant& value)
{
    // Creates the selector's entry if needed, and stores before the signal so that slots reading
    // the style back get the new value. Setting an equal value is announced too.
    _Declarations[selector][styleName] = value;
    Q_EMIT styleChanged(selector, styleName);
}

QVariant StyleManager::style(const QString& selector, const QString& styleName) const
{
    const auto declaration = _Declarations.constFind(selector);
    if (declaration == _Declarations.constEnd())
        return {};
    return declaration->value(styleName);
}

bool StyleManager::hasDeclaration(const QString& selector) const
{
    return _Declarations.contains(selector);
}

QString StyleManager::selectorOf(const QMetaObject& componentClass)
{
    // Asked for each class of a component's line at every style it reads.
    return Utils::perClass(componentClass, [](const QMetaObject& type) {
        return QString::fromLatin1(type.className()).replace(QStringLiteral("::"), QStringLiteral("."));
    });
}

} // namespace Vantel::Core::Components

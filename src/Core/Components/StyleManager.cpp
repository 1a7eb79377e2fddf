#include "StyleManager.h"

#include <QHash>

namespace Vantel::Core::Components {

StyleManager& StyleManager::instance()
{
    static StyleManager manager;
    return manager;
}

void StyleManager::setStyle(const QString& selector, const QString& styleName, const QVariant& value)
{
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
    // Asked for each class of a component's line at every style it reads:
    // each class is named once (class descriptions live as long as the program).
    thread_local QHash<const QMetaObject*, QString> known;
    const auto found = known.constFind(&componentClass);
    if (found != known.cend())
        return *found;
    QString selector = QString::fromLatin1(componentClass.className()).replace(QStringLiteral("::"), QStringLiteral("."));
    known.insert(&componentClass, selector);
    return selector;
}

} // namespace Vantel::Core::Components

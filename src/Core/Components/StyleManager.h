#pragma once

#include <QHash>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QVariant>

namespace Vantel::Core::Components {

// The style declarations of the whole application: per selector (a component
// class's full name in dotted form, or any other name) a set of named style
// values. A change is announced at once, so components under that selector
// take it immediately.
class StyleManager final : public QObject
{
    Q_OBJECT
public:
    static StyleManager& instance();

    // Sets one style of a selector, making the declaration when there is none.
    void setStyle(const QString& selector, const QString& styleName, const QVariant& value);
    // The value, or an invalid QVariant when the selector or the style is not declared.
    QVariant style(const QString& selector, const QString& styleName) const;
    bool hasDeclaration(const QString& selector) const;

    // "Vantel.Core.Components.VantelApplication" for that class.
    static QString selectorOf(const QMetaObject& componentClass);

#ifdef VANTEL_TEST_BUILD
    void resetForTest() { _Declarations.clear(); }
#endif

Q_SIGNALS:
    void styleChanged(const QString& selector, const QString& styleName);

private:
    StyleManager() = default;
    QHash<QString, QHash<QString, QVariant>> _Declarations;
};

} // namespace Vantel::Core::Components

/*
 * Registers a QAccessible factory that builds the interface for widgets derived from plain QWidget
 * and returns null for the rest, so that Qt tries its next factory.
 */
#include "PlainAccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>
#include <cstring>

namespace Vantel::Core::Components {

namespace {

bool isOwnClass(const QMetaObject* type)
{
    return std::strncmp(type->className(), "Vantel::", 8) == 0;
}

QAccessibleInterface* plainWidgetInterface(const QString&, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    const QMetaObject* type = object->metaObject();
    // Skips the app's own classes: a chain that then meets QWidget is answered here, one that
    // meets QLabel first is not.
    while (type && isOwnClass(type))
        type = type->superClass();
    if (type != &QWidget::staticMetaObject)
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object));
}

} // namespace

void installPlainAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(&plainWidgetInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace Vantel::Core::Components

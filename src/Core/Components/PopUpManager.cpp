/*
 * Turns calls about a pop-up widget into calls on the layer that covers its window. It keeps no
 * table of its own: a layer is found anew through the widget tree, and addPopUp() makes one when
 * the window has none.
 */
#include "PopUpManager.h"

#include "Core/Error.h"
#include "PopUpLayer.h"

#include <QWidget>

namespace Vantel::Core::Components {

PopUpLayer* PopUpManager::layerOf(const QWidget* widget)
{
    if (!widget)
        return nullptr;
    const QWidget* window = widget->window();
    return window->findChild<PopUpLayer*>(QString(), Qt::FindDirectChildrenOnly);
}

PopUpLayer* PopUpManager::layerHolding(const QWidget* popUp)
{
    if (!popUp)
        return nullptr;
    auto* layer = qobject_cast<PopUpLayer*>(popUp->parentWidget());
    return layer && layer->contains(popUp) ? layer : nullptr;
}

void PopUpManager::addPopUp(QWidget* popUp, QWidget* parent, bool modal)
{
    if (!popUp || !parent)
        throw Error(QStringLiteral("PopUpManager: no parent"));
    QWidget* window = parent->window();
    PopUpLayer* layer = layerOf(window);
    if (!layer)
        layer = new PopUpLayer(window);
    // Removed from the old layer first, so that its entry, connection and filter there do not
    // outlive the move.
    if (PopUpLayer* previous = layerHolding(popUp); previous && previous != layer)
        previous->removePopUp(popUp);
    layer->addPopUp(popUp, modal);
}

void PopUpManager::removePopUp(QWidget* popUp)
{
    if (PopUpLayer* layer = layerHolding(popUp))
        layer->removePopUp(popUp);
}

void PopUpManager::centrePopUp(QWidget* popUp)
{
    if (PopUpLayer* layer = layerHolding(popUp))
        layer->centrePopUp(popUp);
}

void PopUpManager::coverWidget(QWidget* popUp, const QWidget* target)
{
    if (!popUp || !target)
        return;
    const QWidget* layer = popUp->parentWidget();
    // The difference of two window positions: a target at (120, 80) and a layer at (20, 30) give
    // (100, 50).
    const QPoint origin =
        layer ? target->mapTo(target->window(), QPoint(0, 0)) - layer->mapTo(layer->window(), QPoint(0, 0))
              : QPoint(0, 0);
    popUp->setGeometry(QRect(origin, target->size()));
}

} // namespace Vantel::Core::Components

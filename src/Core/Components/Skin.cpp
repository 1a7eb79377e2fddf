/*
 * Holds a skin's named parts and its shown state, applying a new state before announcing it.
 */
#include "Skin.h"

namespace Vantel::Core::Components {

Skin::Skin(QWidget* parent)
    : QWidget(parent)
{
}

QWidget* Skin::part(const QString& name) const
{
    // Parts are held weakly, so a deleted one reads as null, like an unknown name.
    return _Parts.value(name).data();
}

void Skin::registerPart(const QString& name, QWidget* widget)
{
    _Parts.insert(name, widget);
}

void Skin::setCurrentState(const QString& state)
{
    if (state == _CurrentState)
        return;
    const QStringList known = states();
    // An empty list turns the check off: every name is accepted.
    if (!known.isEmpty() && !known.contains(state))
        return;
    _CurrentState = state;
    applyState(state);
    Q_EMIT currentStateChanged(state);
}

} // namespace Vantel::Core::Components

#pragma once

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace Vantel::Core::Components {

class SkinnableComponent;

// The look of a component: a child widget that fills the component, owns the
// named parts the component works with, and shows the component's current
// view state.
class Skin : public QWidget
{
    Q_OBJECT
public:
    explicit Skin(QWidget* parent = nullptr);

    // The component this skin belongs to (set when it is attached).
    SkinnableComponent* hostComponent() const { return _Host; }

    // The named parts; null for a part the skin does not offer.
    QWidget* part(const QString& name) const;
    QStringList partNames() const { return _Parts.keys(); }

    // The view states this skin knows, in order, and the one shown.
    virtual QStringList states() const { return {}; }
    QString currentState() const { return _CurrentState; }
    // Shows a state; an unknown state is ignored (the skin keeps its look).
    void setCurrentState(const QString& state);

Q_SIGNALS:
    void currentStateChanged(const QString& state);

protected:
    void registerPart(const QString& name, QWidget* widget);
    // Called when the shown state changes.
    virtual void applyState(const QString& state) { Q_UNUSED(state); }
    // Called once the skin is attached to its component.
    virtual void attached() {}

private:
    friend class SkinnableComponent;
    QHash<QString, QPointer<QWidget>> _Parts;
    QString _CurrentState;
    SkinnableComponent* _Host = nullptr;
};

// Makes a skin; registered per component class to replace its skin.
using SkinFactory = std::function<Skin*()>;

} // namespace Vantel::Core::Components

Q_DECLARE_METATYPE(Vantel::Core::Components::SkinFactory)

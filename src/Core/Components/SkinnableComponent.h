#pragma once

#include "Skin.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace Vantel::Core::Components {

// A component with a skin. The component computes the name of its current
// view state; invalidateSkinState() re-applies it on the next frame, several
// requests in one frame coalescing into one. The skin is the component's own
// default unless the style "skinClass" of its class (or of a base class)
// names another factory: replacing it application-wide takes effect at once,
// also for components already shown.
class SkinnableComponent : public QWidget
{
    Q_OBJECT
public:
    explicit SkinnableComponent(QWidget* parent = nullptr);
    ~SkinnableComponent() override;

    // The skin, made on first use.
    Skin* skin();
    // The style of this component: its own value, else the declaration of its
    // class, else of its base classes; an invalid QVariant when none says.
    QVariant getStyle(const QString& styleName) const;
    void setStyle(const QString& styleName, const QVariant& value);

    // The state the skin should show now.
    virtual QString getCurrentSkinState() const { return QString(); }
    // Asks for the state to be re-applied on the next frame.
    void invalidateSkinState();
    // Applies the current state at once (and drops a pending request).
    void validateSkinState();

Q_SIGNALS:
    void skinChanged();
    // A style of this component, its class or a base class changed.
    void styleChanged(const QString& styleName);

protected:
    // The component's own skin.
    virtual Skin* createDefaultSkin();
    // A new skin was attached (parts can be looked up now).
    virtual void partsAttached() {}
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void attachSkin();
    void onStyleChanged(const QString& selector, const QString& styleName);
    bool selectorApplies(const QString& selector) const;

    QPointer<Skin> _Skin;
    QHash<QString, QVariant> _LocalStyles;
    bool _StatePending = false;
    bool _Attaching = false;
};

} // namespace Vantel::Core::Components

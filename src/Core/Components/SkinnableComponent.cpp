/*
 * Creates the skin lazily, keeps it as large as the component and feeds it the current state.
 * Styles are looked up locally first and then in StyleManager, class by class. Its change signal
 * leads back to onStyleChanged(), which swaps the skin when "skinClass" changes.
 */
#include "SkinnableComponent.h"

#include "Core/Time/FrameClock.h"
#include "StyleManager.h"

#include <QResizeEvent>

namespace Vantel::Core::Components {

SkinnableComponent::SkinnableComponent(QWidget* parent)
    : QWidget(parent)
{
    connect(&StyleManager::instance(), &StyleManager::styleChanged, this, &SkinnableComponent::onStyleChanged);
}

SkinnableComponent::~SkinnableComponent() = default;

Skin* SkinnableComponent::skin()
{
    if (!_Skin)
        attachSkin();
    return _Skin;
}

QVariant SkinnableComponent::getStyle(const QString& styleName) const
{
    const auto local = _LocalStyles.constFind(styleName);
    if (local != _LocalStyles.constEnd())
        return *local;
    // Goes from the most derived class up, so the nearest declaration wins.
    for (const QMetaObject* meta = metaObject(); meta; meta = meta->superClass()) {
        const QVariant value = StyleManager::instance().style(StyleManager::selectorOf(*meta), styleName);
        if (value.isValid())
            return value;
    }
    return {};
}

void SkinnableComponent::setStyle(const QString& styleName, const QVariant& value)
{
    _LocalStyles.insert(styleName, value);
    // Without a skin there is nothing to replace; the first skin() call will read the new value.
    if (styleName == QLatin1String("skinClass") && _Skin)
        attachSkin();
    Q_EMIT styleChanged(styleName);
}

void SkinnableComponent::invalidateSkinState()
{
    if (_StatePending)
        return;
    _StatePending = true;
    Time::FrameClock::instance().callNextFrame([this] {
        // validateSkinState() may have run since the request, in which case the flag is down and
        // nothing is left to do.
        if (_StatePending)
            validateSkinState();
    }, this);
}

void SkinnableComponent::validateSkinState()
{
    _StatePending = false;
    // Null while the very first skin is still being built; attachSkin() applies the state itself
    // at its end.
    if (Skin* s = skin())
        s->setCurrentState(getCurrentSkinState());
}

Skin* SkinnableComponent::createDefaultSkin()
{
    return new Skin;
}

void SkinnableComponent::attachSkin()
{
    // Stops recursion when the factory or attached() asks for skin() or changes "skinClass" on
    // this component.
    if (_Attaching)
        return;
    _Attaching = true;
    Skin* next = nullptr;
    const QVariant factory = getStyle(QStringLiteral("skinClass"));
    if (factory.canConvert<SkinFactory>()) {
        const SkinFactory make = factory.value<SkinFactory>();
        if (make)
            next = make();
    }
    if (!next)
        next = createDefaultSkin();
    if (_Skin) {
        _Skin->hide();
        _Skin->setParent(nullptr);
        _Skin->deleteLater();
    }
    _Skin = next;
    // Set before attached() runs, so that the skin can reach its component there.
    next->_Host = this;
    next->setParent(this);
    next->setGeometry(rect());
    // A child added to a parent that is already visible stays hidden until shown.
    next->show();
    next->attached();
    _Attaching = false;
    partsAttached();
    next->setCurrentState(getCurrentSkinState());
    Q_EMIT skinChanged();
}

void SkinnableComponent::onStyleChanged(const QString& selector, const QString& styleName)
{
    // A local value hides the declared one, so nothing changes for this component.
    if (!selectorApplies(selector) || _LocalStyles.contains(styleName))
        return;
    if (styleName == QLatin1String("skinClass")) {
        if (_Skin)
            attachSkin();
    }
    Q_EMIT styleChanged(styleName);
}

bool SkinnableComponent::selectorApplies(const QString& selector) const
{
    for (const QMetaObject* meta = metaObject(); meta; meta = meta->superClass())
        if (StyleManager::selectorOf(*meta) == selector)
            return true;
    return false;
}

void SkinnableComponent::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (_Skin)
        _Skin->setGeometry(rect());
}

void SkinnableComponent::showEvent(QShowEvent* event)
{
    skin();
    QWidget::showEvent(event);
}

} // namespace Vantel::Core::Components

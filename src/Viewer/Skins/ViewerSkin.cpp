/*
 * Positions the content group below the system status bar and dims the whole skin to half opacity
 * in the disabled states. The bar's height comes from a style of the host, read on attachment and
 * again whenever that style changes. It is kept in _StatusBarHeight, so a resize can lay out the
 * group without asking the host.
 */
#include "ViewerSkin.h"

#include "Core/Components/SkinnableComponent.h"

#include <QGraphicsOpacityEffect>
#include <cmath>

namespace Vantel::Pagora::Viewer::Skins {

ViewerSkin::ViewerSkin(QWidget* parent)
    : Skin(parent)
    , _ContentGroup(new QWidget(this))
    , _Opacity(new QGraphicsOpacityEffect(this))
{
    _ContentGroup->setObjectName(QStringLiteral("contentGroup"));
    registerPart(QStringLiteral("contentGroup"), _ContentGroup);
    _Opacity->setOpacity(1.0);
    // An enabled effect makes Qt paint the widget through an offscreen pixmap, so it stays off at
    // full opacity.
    _Opacity->setEnabled(false);
    setGraphicsEffect(_Opacity);
}

QStringList ViewerSkin::states() const
{
    return {QStringLiteral("normal"), QStringLiteral("disabled"), QStringLiteral("normalWithControlBar"),
            QStringLiteral("disabledWithControlBar")};
}

void ViewerSkin::applyState(const QString& state)
{
    // The control-bar states look like their plain twins.
    const bool disabled = state.startsWith(QLatin1String("disabled"));
    _Opacity->setOpacity(disabled ? 0.5 : 1.0);
    _Opacity->setEnabled(disabled);
}

void ViewerSkin::attached()
{
    if (auto* host = hostComponent()) {
        connect(host, &Core::Components::SkinnableComponent::styleChanged, this, [this](const QString& name) {
            if (name == QLatin1String("osStatusBarHeight"))
                updateStatusBarHeight();
        });
    }
    updateStatusBarHeight();
}

void ViewerSkin::updateStatusBarHeight()
{
    double height = 0;
    if (auto* host = hostComponent()) {
        bool ok = false;
        const double value = host->getStyle(QStringLiteral("osStatusBarHeight")).toDouble(&ok);
        // A missing, non-numeric, infinite or negative style counts as 0.
        if (ok && std::isfinite(value) && value > 0)
            height = value;
    }
    _StatusBarHeight = height;
    layoutContent();
}

void ViewerSkin::layoutContent()
{
    const int top = int(std::lround(_StatusBarHeight));
    // A bar of 24.6 gives top 25; a skin only 20 high then gets a group of height 0, not -5.
    _ContentGroup->setGeometry(0, top, width(), qMax(0, height() - top));
}

void ViewerSkin::resizeEvent(QResizeEvent* event)
{
    Skin::resizeEvent(event);
    layoutContent();
}

} // namespace Vantel::Pagora::Viewer::Skins

#include "TitleBarButton.h"

#include "Core/Components/ViewerScale.h"
#include "Viewer/Skins/TitleBarButtonSkin.h"

#include <cmath>

namespace Vantel::Pagora::Viewer::Component {

namespace {

bool same(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

} // namespace

TitleBarButton::TitleBarButton(QWidget* parent)
    : IconButton(parent)
{
    setStyle(QStringLiteral("skinClass"),
        QVariant::fromValue(Core::Components::SkinFactory([] { return new Skins::TitleBarButtonSkin; })));
}

Core::Components::Skin* TitleBarButton::createDefaultSkin()
{
    return new Skins::TitleBarButtonSkin;
}

void TitleBarButton::setIconWidth(double units)
{
    if (same(_IconWidth, units))
        return;
    _IconWidth = units;
    updateGeometry();
    Q_EMIT iconWidthChanged();
}

void TitleBarButton::setIconHeight(double units)
{
    if (same(_IconHeight, units))
        return;
    _IconHeight = units;
    updateGeometry();
    Q_EMIT iconHeightChanged();
}

QSize TitleBarButton::sizeHint() const
{
    using Core::Components::ViewerScale;
    auto side = [](double units) { return std::isfinite(units) && units > 0 ? ViewerScale::scaledExact(units) : 0.0; };
    const double w = side(_IconWidth) + side(paddingLeft()) + side(paddingRight());
    const double h = side(_IconHeight) + side(paddingTop()) + side(paddingBottom());
    return QSize(
        std::max(21, int(std::lround(std::min(w, 100000.0)))), std::max(21, int(std::lround(std::min(h, 100000.0)))));
}

} // namespace Vantel::Pagora::Viewer::Component

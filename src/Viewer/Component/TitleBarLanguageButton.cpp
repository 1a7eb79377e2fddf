#include "TitleBarLanguageButton.h"

#include "Core/Components/ViewerScale.h"
#include "Viewer/Skins/TitleBarLanguageButtonSkin.h"

#include <cmath>

namespace Vantel::Pagora::Viewer::Component {

namespace {

bool same(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

} // namespace

TitleBarLanguageButton::TitleBarLanguageButton(QWidget* parent)
    : IconButton(parent)
{
    setStyle(QStringLiteral("skinClass"),
        QVariant::fromValue(Core::Components::SkinFactory([] { return new Skins::TitleBarLanguageButtonSkin; })));
}

Core::Components::Skin* TitleBarLanguageButton::createDefaultSkin()
{
    return new Skins::TitleBarLanguageButtonSkin;
}

void TitleBarLanguageButton::setFlagWidth(double units)
{
    if (same(_FlagWidth, units))
        return;
    _FlagWidth = units;
    updateGeometry();
    Q_EMIT flagWidthChanged();
}

void TitleBarLanguageButton::setFlagHeight(double units)
{
    if (same(_FlagHeight, units))
        return;
    _FlagHeight = units;
    updateGeometry();
    Q_EMIT flagHeightChanged();
}

QSize TitleBarLanguageButton::sizeHint() const
{
    using Core::Components::ViewerScale;
    auto side = [](double units) { return std::isfinite(units) && units > 0 ? ViewerScale::scaledExact(units) : 0.0; };
    const double w = side(_FlagWidth) + side(paddingLeft()) + side(paddingRight());
    const double h = side(_FlagHeight) + side(paddingTop()) + side(paddingBottom());
    return QSize(
        std::max(21, int(std::lround(std::min(w, 100000.0)))), std::max(21, int(std::lround(std::min(h, 100000.0)))));
}

} // namespace Vantel::Pagora::Viewer::Component

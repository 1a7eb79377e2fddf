/*
 * Keeps the state of a page header and tells its skin about changes through signals. The look is
 * fixed in the constructor, and skin and height both follow that stored choice. The setters store
 * plain flags, while showIcon() and showBack() work out the visible result from several of them on
 * each call.
 */
#include "TitleBar.h"

#include "BL/SettingManager.h"
#include "Core/Components/ViewerScale.h"
#include "Viewer/Skins/TitleBarAlternativeSkin.h"
#include "Viewer/Skins/TitleBarSkin.h"

namespace Vantel::Pagora::Viewer::Component {

// Follows the setting as it is now, so it can differ from barHeight() of a bar made before the
// setting changed.
double TitleBar::HEIGHT()
{
    return BL::SettingManager::instance().useAlternativeHeader() ? ALTERNATIVE_HEIGHT : STANDARD_HEIGHT;
}

TitleBar::TitleBar(QWidget* parent)
    : SkinnableComponent(parent)
    , _Alternative(BL::SettingManager::instance().useAlternativeHeader())
{
    // The fixed vertical policy makes layouts keep the height from sizeHint(); the width may grow
    // or shrink.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

TitleBar::~TitleBar() = default;

Core::Components::Skin* TitleBar::createDefaultSkin()
{
    if (_Alternative)
        return new Skins::TitleBarAlternativeSkin;
    return new Skins::TitleBarSkin;
}

// None and "" count as different here, so going from one to the other raises titleChanged.
void TitleBar::setTitle(const std::optional<QString>& title)
{
    if (_Title == title)
        return;
    _Title = title;
    Q_EMIT titleChanged();
}

void TitleBar::setIcon(const std::optional<ServiceImageData>& icon)
{
    if (ServiceImageData::equals(_Icon, icon))
        return;
    _Icon = icon;
    Q_EMIT iconChanged();
}

bool TitleBar::showIcon() const
{
    return _Icon.has_value() && _ShowIcon && !_ShowMenu;
}

// Compares with the stored flag, not with showIcon(): while the menu shows, the signal is raised
// although showIcon() stays false.
void TitleBar::setShowIcon(bool value)
{
    if (_ShowIcon == value)
        return;
    _ShowIcon = value;
    Q_EMIT showIconChanged();
}

bool TitleBar::showBack() const
{
    return BL::SettingManager::instance().showBackButton() && _ShowBack && !_ShowAdvancedBack;
}

void TitleBar::setShowBack(bool value)
{
    if (_ShowBack == value)
        return;
    _ShowBack = value;
    Q_EMIT showBackChanged();
}

void TitleBar::setShowAdvancedBack(bool value)
{
    if (_ShowAdvancedBack == value)
        return;
    _ShowAdvancedBack = value;
    Q_EMIT showAdvancedBackChanged();
}

void TitleBar::setShowMenu(bool value)
{
    if (_ShowMenu == value)
        return;
    _ShowMenu = value;
    Q_EMIT showMenuChanged();
}

QSize TitleBar::sizeHint() const
{
    const int h = Core::Components::ViewerScale::scaled(barHeight());
    return QSize(Core::Components::ViewerScale::scaled(360), h);
}

// Width 0 lets a layout squeeze the bar below the 360 units of sizeHint(), but the height stays
// the same.
QSize TitleBar::minimumSizeHint() const
{
    return QSize(0, Core::Components::ViewerScale::scaled(barHeight()));
}

} // namespace Vantel::Pagora::Viewer::Component

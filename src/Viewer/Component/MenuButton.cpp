/*
 * Keeps the texts, picture and layout style of a menu button and leaves measuring to one of two
 * skins. A data setter that sees a real change stores it, asks the layout to measure again and
 * then raises propertyChange, so listeners already read the new value. The style decides skin and
 * size policy together in applyStyle, and the size methods forward to the current skin with the
 * plain button as fallback.
 */
#include "MenuButton.h"

#include "Util/Data/LayoutStyle.h"
#include "Viewer/Skins/MenuButtonListSkin.h"
#include "Viewer/Skins/MenuButtonMetroSkin.h"

namespace Vantel::Pagora::Viewer::Component {

using Core::Components::Skin;
using Core::Components::SkinFactory;
using Util::Data::LayoutStyle;

MenuButton::MenuButton(QWidget* parent)
    : Button(parent)
    , _Style(LayoutStyle::ANY)
{
    // The row look first; "any" is the initial style, so the style write
    // that follows changes nothing.
    applyStyle();
    setLayoutStyle(QString(LayoutStyle::ANY));
}

MenuButton::~MenuButton() = default;

void MenuButton::setText(const QString& value)
{
    if (_Text == value)
        return;
    _Text = value;
    updateGeometry();
    Q_EMIT propertyChange(QStringLiteral("text"));
}

void MenuButton::setText2(const QString& value)
{
    if (_Text2 == value)
        return;
    _Text2 = value;
    updateGeometry();
    Q_EMIT propertyChange(QStringLiteral("text2"));
}

void MenuButton::setInfo(const QString& value)
{
    if (_Info == value)
        return;
    _Info = value;
    updateGeometry();
    Q_EMIT propertyChange(QStringLiteral("info"));
}

void MenuButton::setIconData(const std::optional<ServiceImageData>& value)
{
    if (ServiceImageData::equals(_IconData, value))
        return;
    _IconData = value;
    updateGeometry();
    Q_EMIT propertyChange(QStringLiteral("iconData"));
}

// Raises no signal. Going from "any" to another text that is not metro stores the text but keeps
// the row skin.
void MenuButton::setLayoutStyle(const QString& value)
{
    if (_Style == value)
        return;
    // Read before the write, since isMetro() looks at _Style.
    const bool wasMetro = isMetro();
    _Style = value;
    if (isMetro() != wasMetro)
        applyStyle();
}

bool MenuButton::isMetro() const
{
    return _Style == LayoutStyle::METRO;
}

double MenuButton::percentHeight() const
{
    return isMetro() ? 100.0 : NaN;
}

void MenuButton::applyStyle()
{
    QSizePolicy policy(QSizePolicy::Preferred, isMetro() ? QSizePolicy::Expanding : QSizePolicy::Preferred);
    // Only the row's height depends on its width; the tile stretches vertically instead.
    policy.setHeightForWidth(!isMetro());
    setSizePolicy(policy);
    const SkinFactory make = isMetro() ? SkinFactory([] { return new Skins::MenuButtonMetroSkin; })
                                       : SkinFactory([] { return new Skins::MenuButtonListSkin; });
    // The same choice as in createDefaultSkin(); a new look has to be added in both.
    setStyle(QStringLiteral("skinClass"), QVariant::fromValue(make));
    updateGeometry();
}

Skin* MenuButton::createDefaultSkin()
{
    if (isMetro())
        return new Skins::MenuButtonMetroSkin;
    return new Skins::MenuButtonListSkin;
}

Skin* MenuButton::measuringSkin() const
{
    // The skin is made on first use; measuring is such a use.
    return const_cast<MenuButton*>(this)->skin();
}

QSize MenuButton::sizeHint() const
{
    const Skin* s = measuringSkin();
    const QSize hint = s ? s->sizeHint() : QSize();
    // A default QSize is invalid, so a missing skin and a skin without a hint both end at the
    // plain button's size.
    return hint.isValid() ? hint : Button::sizeHint();
}

QSize MenuButton::minimumSizeHint() const
{
    const Skin* s = measuringSkin();
    const QSize hint = s ? s->minimumSizeHint() : QSize();
    return hint.isValid() ? hint : Button::minimumSizeHint();
}

bool MenuButton::hasHeightForWidth() const
{
    const Skin* s = measuringSkin();
    return s && s->hasHeightForWidth();
}

int MenuButton::heightForWidth(int width) const
{
    const Skin* s = measuringSkin();
    return s && s->hasHeightForWidth() ? s->heightForWidth(width) : Button::heightForWidth(width);
}

} // namespace Vantel::Pagora::Viewer::Component

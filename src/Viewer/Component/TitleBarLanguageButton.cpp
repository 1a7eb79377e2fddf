/*
 * Picks the skin of the language button and maps the flag size to the picture size of
 * FixedPictureButton, with its own change signals when the base reports a change.
 */
#include "TitleBarLanguageButton.h"

#include "Viewer/Skins/TitleBarLanguageButtonSkin.h"

namespace Vantel::Pagora::Viewer::Component {

TitleBarLanguageButton::TitleBarLanguageButton(QWidget* parent)
    : FixedPictureButton(parent)
{
    // The factory keeps no state and hands out a new skin on each call, the same class as
    // createDefaultSkin().
    setStyle(QStringLiteral("skinClass"),
        QVariant::fromValue(Core::Components::SkinFactory([] { return new Skins::TitleBarLanguageButtonSkin; })));
}

Core::Components::Skin* TitleBarLanguageButton::createDefaultSkin()
{
    return new Skins::TitleBarLanguageButtonSkin;
}

void TitleBarLanguageButton::setFlagWidth(double units)
{
    if (changePictureWidth(units))
        Q_EMIT flagWidthChanged();
}

void TitleBarLanguageButton::setFlagHeight(double units)
{
    if (changePictureHeight(units))
        Q_EMIT flagHeightChanged();
}

} // namespace Vantel::Pagora::Viewer::Component

/*
 * Picks the skin of a title bar button and passes its icon size on to the picture size of
 * FixedPictureButton, raising its own signals when the base reports a change.
 */
#include "TitleBarButton.h"

#include "Viewer/Skins/TitleBarButtonSkin.h"

namespace Vantel::Pagora::Viewer::Component {

TitleBarButton::TitleBarButton(QWidget* parent)
    : FixedPictureButton(parent)
{
    // The factory captures nothing and makes a new skin on each call.
    setStyle(QStringLiteral("skinClass"),
        QVariant::fromValue(Core::Components::SkinFactory([] { return new Skins::TitleBarButtonSkin; })));
}

Core::Components::Skin* TitleBarButton::createDefaultSkin()
{
    return new Skins::TitleBarButtonSkin;
}

void TitleBarButton::setIconWidth(double units)
{
    if (changePictureWidth(units))
        Q_EMIT iconWidthChanged();
}

void TitleBarButton::setIconHeight(double units)
{
    if (changePictureHeight(units))
        Q_EMIT iconHeightChanged();
}

} // namespace Vantel::Pagora::Viewer::Component

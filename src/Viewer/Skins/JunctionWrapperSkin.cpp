/*
 * Puts an add button on top of a content area and passes its clicks to the host. The constructor
 * creates and registers both parts but gives them no geometry; that comes from layoutParts(),
 * which attached() and resizeEvent() both run.
 */
#include "JunctionWrapperSkin.h"

#include "Assets/Symbol.h"
#include "BL/SettingManager.h"
#include "Core/Components/ViewerScale.h"
#include "Viewer/Component/IconButton.h"
#include "Viewer/Controls/JunctionWrapper.h"

namespace Vantel::Pagora::Viewer::Skins {

using Component::IconButton;
using Core::Components::ViewerScale;

JunctionWrapperSkin::JunctionWrapperSkin(QWidget* parent)
    : Skin(parent)
    , _Content(new QWidget(this))
    , _AddButton(new IconButton(this))
{
    _Content->setObjectName(QStringLiteral("grpContent"));
    _AddButton->setObjectName(QStringLiteral("btnAddJunction"));
    registerPart(QStringLiteral("grpContent"), _Content);
    registerPart(QStringLiteral("btnAddJunction"), _AddButton);

    const BL::SettingManager& settings = BL::SettingManager::instance();
    _AddButton->setIconSource(Assets::Symbol::plus);
    _AddButton->setIconColor(settings.titleFontColor());
    _AddButton->setBGColor(settings.titleBGColor());
    _AddButton->setPadding(7);
    _AddButton->raise();
    connect(_AddButton, &IconButton::clicked, this, &JunctionWrapperSkin::onAddButtonClicked);
}

void JunctionWrapperSkin::attached()
{
    layoutParts();
}

void JunctionWrapperSkin::onAddButtonClicked()
{
    // The host is looked up at the moment of the click; without one, or with one of another type,
    // the cast gives null and the click does nothing.
    if (auto* wrapper = qobject_cast<Controls::JunctionWrapper*>(hostComponent()))
        wrapper->onAddJunction();
}

void JunctionWrapperSkin::layoutParts()
{
    _Content->setGeometry(rect());
    const int side = ViewerScale::scaled(BUTTON_SIZE);
    const int margin = ViewerScale::scaled(BUTTON_MARGIN);
    // With a side of 32, a margin of 4 and a skin 200 wide, the left edge is 200 - 4 - 32 = 164.
    _AddButton->setGeometry(width() - margin - side, margin, side, side);
    // The element placed in grpContent later must not cover the button.
    _AddButton->raise();
}

void JunctionWrapperSkin::resizeEvent(QResizeEvent* event)
{
    Skin::resizeEvent(event);
    layoutParts();
}

} // namespace Vantel::Pagora::Viewer::Skins

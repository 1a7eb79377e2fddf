/*
 * Lays out the standard title bar, with the back buttons at the left, the menu button and title
 * icon at the right, and the title between them. The base class places the fill and the bottom
 * line and reacts to most changes of the host; this class adds only the picture of the icon.
 * layoutParts() reads the host's show flags anew on each run and takes room from both ends, so a
 * hidden part leaves its room to the title.
 */
#include "TitleBarSkin.h"

#include "Assets/Symbol.h"
#include "Core/Components/ViewerScale.h"
#include "Viewer/Component/TitleBar.h"
#include "Viewer/Component/TitleBarButton.h"
#include "Viewer/Controls/ImageControl.h"

#include <QLabel>

namespace Vantel::Pagora::Viewer::Skins {

using Component::TitleBar;
using Core::Components::ViewerScale;

TitleBarSkin::TitleBarSkin(QWidget* parent)
    : TitleBarSkinBase(parent)
    , _Menu(makeButton(QStringLiteral("btnMenu"), Assets::Symbol::menu, &TitleBar::menu))
    , _Icon(new Controls::ImageControl(this))
{
    _Icon->setObjectName(QStringLiteral("imgIcon"));
    _Icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    _Icon->setExplicitWidth(ICON_SIZE);
    _Icon->setExplicitHeight(ICON_SIZE);
    _Icon->hide();
    registerPart(QStringLiteral("imgIcon"), _Icon);
}

double TitleBarSkin::barHeight() const
{
    return TitleBar::STANDARD_HEIGHT;
}

void TitleBarSkin::attached()
{
    if (TitleBar* bar = host())
        connect(bar, &TitleBar::iconChanged, this, &TitleBarSkin::updateIcon);
    // Runs without a host too, which clears the picture, and before the base class does the first
    // layout.
    updateIcon();
    TitleBarSkinBase::attached();
}

void TitleBarSkin::updateIcon()
{
    TitleBar* bar = host();
    _Icon->setImageData(bar ? bar->icon() : std::nullopt);
}

void TitleBarSkin::layoutParts()
{
    TitleBarSkinBase::layoutParts();
    TitleBar* bar = host();
    const bool back = bar && bar->showBack();
    const bool advancedBack = bar && bar->showAdvancedBack();
    const bool menu = bar && bar->showMenu();
    const bool icon = bar && bar->showIcon();
    const int h = ViewerScale::scaled(barHeight());
    const int buttonWidth = ViewerScale::scaled(BUTTON_WIDTH);
    const int margin = ViewerScale::scaled(TITLE_MARGIN);
    // The advanced back button: its picture in the same box as the others'.
    const double padding = (BUTTON_WIDTH - Component::TitleBarButton::DEFAULT_ICON_SIZE) / 2;
    // Half of what the button's width leaves beside a default picture goes on each side.
    advancedBackButton()->setPadding(padding);

    const int left = placeBackButtons(0, buttonWidth, h, back, advancedBack);
    // The right end moves left with each part placed. At scale 1 in a bar 800 wide the menu button
    // starts at 740; if the icon shows as well, it stands to the left of the menu, one margin
    // away.
    int right = width();
    _Menu->setVisible(menu);
    if (menu) {
        right -= buttonWidth;
        _Menu->setGeometry(right, 0, buttonWidth, h);
    }
    _Icon->setVisible(icon);
    if (icon) {
        // The widget's real size is used, not ICON_SIZE, both for the room taken and for centring
        // in the bar's height.
        const int side = _Icon->width();
        right -= margin + side;
        _Icon->move(right, (h - _Icon->height()) / 2);
    }
    // The width can turn negative in a very narrow bar; placeTitle() deals with that.
    placeTitle(QRect(left + margin, 0, right - left - 2 * margin, h));
}

} // namespace Vantel::Pagora::Viewer::Skins

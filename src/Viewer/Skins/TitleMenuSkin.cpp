/*
 * Builds the menu's parts once, then keeps their geometry in step with the host. attached(), the
 * host's entriesChanged signal and resizes of the skin all end in layoutParts(), which derives the
 * column's height from the number of entries. fctButton() stands apart: it makes an entry without
 * adding it to the column, and the two agree on height only through ENTRY_HEIGHT.
 */
#include "TitleMenuSkin.h"

#include "BL/SettingManager.h"
#include "Core/Components/ViewerScale.h"
#include "Viewer/Component/DataButton.h"
#include "Viewer/Component/TitleMenu.h"
#include "Viewer/Skins/ButtonInvertSkin.h"

#include <QVBoxLayout>

namespace Vantel::Pagora::Viewer::Skins {

using Component::DataButton;
using Component::TitleMenu;
using Core::Components::ViewerScale;

// The initialisers depend on the order of the members in the class: _Container needs _RectMask as
// its parent, and _Column needs _Container. Siblings stack in the order made, so the fill lies
// lowest and the shadow on top.
TitleMenuSkin::TitleMenuSkin(QWidget* parent)
    : Skin(parent)
    , _Background(new QWidget(this))
    , _RectMask(new QWidget(this))
    , _Container(new QWidget(_RectMask))
    , _Column(new QVBoxLayout(_Container))
    , _IconMask(new QWidget(this))
{
    const BL::SettingManager& settings = BL::SettingManager::instance();

    _Background->setObjectName(QStringLiteral("bgFill"));
    _Background->setAttribute(Qt::WA_TransparentForMouseEvents);
    _Background->setAutoFillBackground(true);
    QPalette palette = _Background->palette();
    // Keeps the low 24 bits, so 0x12345678 would give the colour 0x345678; fromRgb() then makes it
    // opaque.
    palette.setColor(QPalette::Window, QColor::fromRgb(QRgb(settings.titleFontColor() & 0xFFFFFFu)));
    _Background->setPalette(palette);

    // The mask clips the column: a child is drawn only inside its parent.
    _RectMask->setObjectName(QStringLiteral("rectMask"));
    _Container->setObjectName(QStringLiteral("cntButton"));
    _Column->setContentsMargins(0, 0, 0, 0);
    _Column->setSpacing(0);
    // The layout puts no size limits on the container, whose size is set in layoutParts().
    _Column->setSizeConstraint(QLayout::SetNoConstraint);

    _IconMask->setObjectName(QStringLiteral("iconMask"));
    _IconMask->setAttribute(Qt::WA_TransparentForMouseEvents);
    _IconMask->setAttribute(Qt::WA_StyledBackground);
    _IconMask->setStyleSheet(QStringLiteral("#iconMask { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                            "stop:0 rgba(0, 0, 0, 90), stop:1 rgba(0, 0, 0, 0)); }"));

    registerPart(QStringLiteral("bgFill"), _Background);
    registerPart(QStringLiteral("rectMask"), _RectMask);
    registerPart(QStringLiteral("cntButton"), _Container);
    registerPart(QStringLiteral("iconMask"), _IconMask);
}

TitleMenuSkin::~TitleMenuSkin() = default;

DataButton* TitleMenuSkin::fctButton() const
{
    auto* button = new DataButton;
    button->setStyle(QStringLiteral("skinClass"),
                     QVariant::fromValue(Core::Components::SkinFactory([] { return new ButtonInvertSkin; })));
    button->setStyle(QStringLiteral("fontSize"), ViewerScale::scaledExact(ENTRY_FONT_SIZE));
    button->setFixedHeight(ViewerScale::scaled(ENTRY_HEIGHT));
    // Ignored lets the column stretch or squeeze an entry to its own width, whatever the length of
    // the label.
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    return button;
}

void TitleMenuSkin::attached()
{
    if (auto* menu = qobject_cast<TitleMenu*>(hostComponent()))
        connect(menu, &TitleMenu::entriesChanged, this, &TitleMenuSkin::layoutParts);
    layoutParts();
}

void TitleMenuSkin::layoutParts()
{
    _Background->setGeometry(rect());
    _RectMask->setGeometry(rect());
    const auto* menu = qobject_cast<TitleMenu*>(hostComponent());
    const int count = menu ? int(menu->numEntries()) : 0;
    // The height is scaled first and multiplied afterwards, to match the fixed height of the
    // buttons: if 60 units scale to 45 pixels, three entries take 135. Without a menu as host the
    // column has no height.
    _Container->setGeometry(0, 0, width(), count * ViewerScale::scaled(ENTRY_HEIGHT));
    _IconMask->setGeometry(0, 0, width(), ViewerScale::scaled(SHADOW_HEIGHT));
    _IconMask->raise();
}

void TitleMenuSkin::resizeEvent(QResizeEvent* event)
{
    Skin::resizeEvent(event);
    layoutParts();
}

} // namespace Vantel::Pagora::Viewer::Skins

/*
 * Adds to the shared button skin a faint square behind the picture and a box part that marks where
 * the picture may go. pictureBox() and pictureTint() answer the base class from the host's sizes
 * and colour, and a change of icon width or height runs layoutParts() again. The square's colour
 * is fixed at construction; the states change only the background fill beneath it.
 */
#include "TitleBarButtonSkin.h"

#include "Core/Components/ViewerScale.h"
#include "SymbolDisplay.h"
#include "Viewer/Component/TitleBarButton.h"

#include <cmath>

namespace Vantel::Pagora::Viewer::Skins {

using Component::TitleBarButton;
using Core::Components::ViewerScale;

TitleBarButtonSkin::TitleBarButtonSkin(QWidget* parent)
    : TitleBarButtonSkinBase(parent)
    , _IconRect(new QWidget(this))
    , _SecondFill(new QWidget(this))
{
    _IconRect->setObjectName(QStringLiteral("iconRect"));
    _IconRect->setAttribute(Qt::WA_TransparentForMouseEvents);
    registerPart(QStringLiteral("iconRect"), _IconRect);
    _SecondFill->setObjectName(QStringLiteral("secondFill"));
    _SecondFill->setAttribute(Qt::WA_TransparentForMouseEvents);
    _SecondFill->setAutoFillBackground(true);
    QColor faint = buttonColor();
    faint.setAlphaF(float(SECOND_FILL_ALPHA));
    QPalette palette = _SecondFill->palette();
    palette.setColor(QPalette::Window, faint);
    _SecondFill->setPalette(palette);
    // Fills beneath, the picture on top.
    _SecondFill->stackUnder(icon());
    // This must follow the line above. The other way round, the second fill would move below the
    // picture but leave the background on top of both, hiding them.
    background()->stackUnder(_SecondFill);
}

void TitleBarButtonSkin::attached()
{
    if (auto* button = qobject_cast<TitleBarButton*>(hostComponent())) {
        connect(button, &TitleBarButton::iconWidthChanged, this, &TitleBarButtonSkin::layoutParts);
        connect(button, &TitleBarButton::iconHeightChanged, this, &TitleBarButtonSkin::layoutParts);
    }
    // The base class sets the picture and runs the first layout, through this class's
    // layoutParts().
    TitleBarButtonSkinBase::attached();
}

QRectF TitleBarButtonSkin::pictureBox() const
{
    // A host that is a plain IconButton fails this cast and gets the default size.
    auto* button = qobject_cast<TitleBarButton*>(hostComponent());
    return centredBox(button ? button->iconWidth() : TitleBarButton::DEFAULT_ICON_SIZE,
                      button ? button->iconHeight() : TitleBarButton::DEFAULT_ICON_SIZE);
}

QColor TitleBarButtonSkin::pictureTint() const
{
    Component::IconButton* button = host();
    // The mask keeps the lower 24 bits, so 0xFF112233 gives 0x112233, and fromRgb makes the colour
    // opaque.
    if (button && button->hasIconColor())
        return QColor::fromRgb(QRgb(button->iconColor() & 0xFFFFFFu));
    return fontColor();
}

void TitleBarButtonSkin::layoutParts()
{
    TitleBarButtonSkinBase::layoutParts();
    const QRectF box = pictureBox();
    _IconRect->setGeometry(box.toAlignedRect());
    const double margin = ViewerScale::scaledExact(SECOND_FILL_MARGIN);
    // The square is cut at the skin's edges: at scale 1 a box 40 wide gives 52, but a box 56 wide
    // in a skin of 60 gives 60, not 68.
    _SecondFill->setGeometry(box.adjusted(-margin, -margin, margin, margin).toAlignedRect() & rect());
}

} // namespace Vantel::Pagora::Viewer::Skins

#include "PageControlSkin.h"

#include "Viewer/Component/MenuButton.h"
#include "Viewer/Controls/PageControl.h"

#include <QResizeEvent>

namespace Vantel::Pagora::Viewer::Skins {

using Component::MenuButton;
using Controls::PageControl;

PageControlSkin::PageControlSkin(QWidget* parent)
    : Skin(parent)
    , _MenuButton(new MenuButton(this))
{
    _MenuButton->setObjectName(QStringLiteral("menuButton"));
    registerPart(QStringLiteral("menuButton"), _MenuButton);
}

PageControlSkin::~PageControlSkin() = default;

PageControl* PageControlSkin::host() const
{
    return qobject_cast<PageControl*>(hostComponent());
}

void PageControlSkin::attached()
{
    PageControl* control = host();
    if (!control)
        return;
    connect(control, &PageControl::textChanged, this, &PageControlSkin::updateTexts);
    connect(control, &PageControl::text2Changed, this, &PageControlSkin::updateTexts);
    connect(control, &PageControl::infoChanged, this, &PageControlSkin::updateTexts);
    connect(control, &PageControl::iconDataChanged, this, &PageControlSkin::updateTexts);
    connect(control, &PageControl::layoutStyleChanged, this, &PageControlSkin::updateStyle);
    // The host may be gone by the time a queued click arrives; the pointer
    // guard keeps the call off a deleted control.
    QPointer<PageControl> guarded(control);
    connect(_MenuButton, &MenuButton::clicked, this, [guarded] {
        if (guarded)
            guarded->onClick();
    });
    // The texts first: the tile look takes its flags from them as soon as it
    // is put on the stage, which the style change can do at once.
    updateTexts();
    updateStyle();
}

void PageControlSkin::updateTexts()
{
    const PageControl* control = host();
    if (!control)
        return;
    _MenuButton->setText(control->text());
    _MenuButton->setText2(control->text2());
    _MenuButton->setInfo(control->info());
    _MenuButton->setIconData(control->iconData());
    updateGeometry();
}

void PageControlSkin::updateStyle()
{
    const PageControl* control = host();
    if (!control)
        return;
    _MenuButton->setLayoutStyle(control->layoutStyle());
    _MenuButton->setGeometry(rect());
    updateGeometry();
    if (QWidget* h = hostComponent())
        h->updateGeometry();
}

void PageControlSkin::resizeEvent(QResizeEvent* event)
{
    Skin::resizeEvent(event);
    _MenuButton->setGeometry(rect());
}

QSize PageControlSkin::sizeHint() const
{
    return _MenuButton->sizeHint();
}

QSize PageControlSkin::minimumSizeHint() const
{
    return _MenuButton->minimumSizeHint();
}

bool PageControlSkin::hasHeightForWidth() const
{
    return _MenuButton->hasHeightForWidth();
}

int PageControlSkin::heightForWidth(int width) const
{
    return _MenuButton->heightForWidth(width);
}

} // namespace Vantel::Pagora::Viewer::Skins

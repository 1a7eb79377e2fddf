/*
 * Makes one child widget with a margin-free vertical layout, registers it as a part and, since no
 * layout manages that widget itself, stretches it over the skin by hand on each resize.
 */
#include "ScreensaverControlSkin.h"

#include <QResizeEvent>
#include <QVBoxLayout>

namespace Vantel::Pagora::Viewer::Skins {

ScreensaverControlSkin::ScreensaverControlSkin(QWidget* parent)
    : Skin(parent)
    , _Group(new QWidget(this))
{
    _Group->setObjectName(QStringLiteral("grpView"));
    auto* layout = new QVBoxLayout(_Group);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    registerPart(QStringLiteral("grpView"), _Group);
}

ScreensaverControlSkin::~ScreensaverControlSkin() = default;

void ScreensaverControlSkin::resizeEvent(QResizeEvent* event)
{
    Skin::resizeEvent(event);
    _Group->setGeometry(rect());
}

} // namespace Vantel::Pagora::Viewer::Skins

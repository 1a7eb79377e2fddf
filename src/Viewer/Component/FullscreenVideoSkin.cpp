/*
 * Provides a black fill and the group that takes the video control, both stretched over the whole
 * skin at each resize.
 */
#include "FullscreenVideoSkin.h"

#include "Viewer/Skins/SkinSupport.h"

#include <QResizeEvent>

namespace Vantel::Pagora::Viewer::Component {

FullscreenVideoSkin::FullscreenVideoSkin(QWidget* parent)
    : Skin(parent)
    , _Fill(Skins::SkinSupport::makeRectangle(this, QStringLiteral("fill"), Qt::black))
    , _Group(new QWidget(this))
{
    _Group->setObjectName(QStringLiteral("cntVideoControl"));
    registerPart(QStringLiteral("fill"), _Fill);
    // FullscreenVideo looks the group up by this name, so the two have to match.
    registerPart(QStringLiteral("cntVideoControl"), _Group);
}

QStringList FullscreenVideoSkin::states() const
{
    return { QStringLiteral("closed"), QStringLiteral("disabled"), QStringLiteral("normal") };
}

void FullscreenVideoSkin::resizeEvent(QResizeEvent* event)
{
    Skin::resizeEvent(event);
    _Fill->setGeometry(rect());
    _Group->setGeometry(rect());
    // Direct children fill the group; deeper widgets are left to their own parents.
    for (QWidget* child : _Group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->setGeometry(_Group->rect());
}

} // namespace Vantel::Pagora::Viewer::Component

/*
 * Takes the child elements of its content as the item list and announces each new list, on which
 * the skin updates its cells.
 */
#include "GalleryControl.h"

#include "Core/Components/ViewerScale.h"
#include "GalleryControlSkin.h"
#include "ServiceAccess/Transfer/Objects/Content.h"

namespace Vantel::Pagora::Viewer::Controls {

GalleryControl::GalleryControl(QWidget* parent)
    : Control(parent)
{
    setAllowFullscreen(true);
}

Core::Components::Skin* GalleryControl::createDefaultSkin()
{
    return new GalleryControlSkin;
}

void GalleryControl::initializeControl()
{
    if (Content* c = content())
        setDataProvider(c->data().children());
}

// Signals even when the list is equal to the old one, so each call makes an attached skin refill
// its cells.
void GalleryControl::setDataProvider(const QList<Core::Xml::XmlElement>& items)
{
    _DataProvider = items;
    Q_EMIT dataProviderChanged();
}

} // namespace Vantel::Pagora::Viewer::Controls

namespace Vantel::Pagora::Viewer::Controls {

QSize GalleryControl::sizeHint() const
{
    return QSize(Core::Components::ViewerScale::scaled(320), Core::Components::ViewerScale::scaled(240));
}

} // namespace Vantel::Pagora::Viewer::Controls

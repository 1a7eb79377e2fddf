/*
 * Shows one gallery picture in a cell and keeps it filling the cell: setData() raises dataChange,
 * whose slot reads the picture reference and passes it to the image control only when it differs
 * from the last one.
 */
#include "GalleryItemRenderer.h"

#include "Core/Components/FailsafeImage.h"
#include "Viewer/Controls/ImageControl.h"

#include <cmath>

namespace Vantel::Pagora::Viewer::Controls::Renderer {

using Util::Data::ServiceImageData;

GalleryItemRenderer::GalleryItemRenderer(QWidget* parent)
    : QWidget(parent)
    , _Image(new ImageControl(this))
{
    _Image->setObjectName(QStringLiteral("image"));
    _Image->setAllowZoom(true);
    _Image->skin();
    connect(this, &GalleryItemRenderer::dataChange, this, &GalleryItemRenderer::onDataChange);
}

void GalleryItemRenderer::setData(const Core::Xml::XmlElement& item)
{
    _Data = item;
    Q_EMIT dataChange();
}

void GalleryItemRenderer::onDataChange()
{
    const std::optional<ServiceImageData> read = ServiceImageData::deserializeXML(_Data);
    if (ServiceImageData::equals(read, _LastImageData))
        return;
    _LastImageData = read;
    _Image->setImageData(read);
}

int GalleryItemRenderer::widthForHeight(int height) const
{
    const Core::Components::FailsafeImage* part = _Image->imagePart();
    if (!part || !part->hasPicture() || part->pictureSize().isEmpty())
        return height;
    const QSize picture = part->pictureSize();
    // The picture's width scaled to the height: 400 by 300 at height 90 gives 120. At least 1, so
    // a very narrow picture or a height of 0 still gives a cell some width.
    return std::max(1, int(std::lround(double(height) * picture.width() / picture.height())));
}

void GalleryItemRenderer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    _Image->setGeometry(rect());
}

} // namespace Vantel::Pagora::Viewer::Controls::Renderer

#pragma once

#include "Core/Xml/XmlElement.h"
#include "Util/Data/ServiceImageData.h"

#include <QWidget>
#include <optional>

namespace Vantel::Pagora::Viewer::Controls {
class ImageControl;
}

namespace Vantel::Pagora::Viewer::Controls::Renderer {

// One cell of a gallery's row: an image control ("image") that fills the
// cell, with no background of its own. Its item is an XML element read as a
// picture reference (ServiceImageData::deserializeXML, any element name);
// a new item that names the same picture as the one the cell gave its image
// control last (same id, crop, duration and scale mode) changes nothing, so
// a reused cell does not load its picture again. The cell's picture opens
// the zoom box on a double tap.
class GalleryItemRenderer : public QWidget
{
    Q_OBJECT
public:
    explicit GalleryItemRenderer(QWidget* parent = nullptr);

    const Core::Xml::XmlElement& data() const { return _Data; }
    // Raises dataChange, then hands the picture to the image control.
    void setData(const Core::Xml::XmlElement& item);

    ImageControl* image() const { return _Image; }
    // The width of the cell at a height: the picture's proportions once it
    // has loaded, else square.
    int widthForHeight(int height) const;

Q_SIGNALS:
    void dataChange();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void onDataChange();

    Core::Xml::XmlElement _Data;
    ImageControl* _Image;
    std::optional<Util::Data::ServiceImageData> _LastImageData;
};

} // namespace Vantel::Pagora::Viewer::Controls::Renderer

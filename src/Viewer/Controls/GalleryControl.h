#pragma once

#include "Control.h"
#include "Core/Xml/XmlElement.h"

#include <QList>

namespace Vantel::Pagora::Viewer::Controls {

// Shows the pictures of a `Gallery` element as one row that scrolls sideways
// (drag, wheel, touch). Its items are the element's child elements in
// document order, read once by initializeControl; each becomes a cell with
// an image control (see GalleryItemRenderer). The skin is GalleryControlSkin.
class GalleryControl : public Control
{
    Q_OBJECT
public:
    explicit GalleryControl(QWidget* parent = nullptr);

    void initializeControl() override;

    const QList<Core::Xml::XmlElement>& dataProvider() const { return _DataProvider; }
    void setDataProvider(const QList<Core::Xml::XmlElement>& items);

    // A row of pictures 240 units high at first; the page gives it more room.
    QSize sizeHint() const override;

Q_SIGNALS:
    void dataProviderChanged();

protected:
    Core::Components::Skin* createDefaultSkin() override;

private:
    QList<Core::Xml::XmlElement> _DataProvider;
};

} // namespace Vantel::Pagora::Viewer::Controls

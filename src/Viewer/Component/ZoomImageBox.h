#pragma once

#include "BL/Interface/ICache.h"
#include "Core/Components/SkinnableComponent.h"
#include "Util/Data/ServiceImageData.h"

#include <QPointer>
#include <optional>

namespace Vantel::Core::Components {
class FailsafeImage;
}

namespace Vantel::Pagora::Viewer::Component {

// One picture over the whole window, to be pinched, wheeled and dragged in a
// zoom view, with a close button. Show() puts the box on the window's pop-up
// layer (not modal, but over the whole window, following its size); the
// skin's part "scaleGroup" gets the application's scale factor as its
// property "scale" (the zoom view inside it counts in units of that scale),
// and the part "image" (a FailsafeImage) shows the picture.
//
// The picture is asked for once, when the box first shows (the cache
// manager's getImageURL with the picture data as handed over, so at the size
// the image control last asked for); without an answer from the cache the
// image service's address of the same data is taken. Later showings keep
// that picture unless the picture data differs (ServiceImageData::equals),
// which asks again. onClose() takes the box off the layer; a second call does
// nothing.
class ZoomImageBox : public Core::Components::SkinnableComponent
{
    Q_OBJECT
public:
    using ServiceImageData = Util::Data::ServiceImageData;
    using ImageResult = BL::Interface::ICache::ImageResult;

    explicit ZoomImageBox(QWidget* parent = nullptr);
    ~ZoomImageBox() override;

    void Show(const ServiceImageData& imageData);
    void onClose();

    bool isClosed() const { return _Closed; }
    const std::optional<ServiceImageData>& imageData() const { return _ImageData; }
    // The picture part of the skin; null before the skin exists.
    Core::Components::FailsafeImage* imagePart();

    QString getCurrentSkinState() const override;

Q_SIGNALS:
    void closed();

protected:
    Core::Components::Skin* createDefaultSkin() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Escape (the back key) closes the box as its close button does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void sizeToStage();
    void askForPicture();
    void onPicture(quint64 request, const ImageResult& result);

    std::optional<ServiceImageData> _ImageData;
    // The data whose picture was asked for.
    std::optional<ServiceImageData> _AskedData;
    bool _Closed = false;
    bool _ChildrenCreated = false;
    quint64 _Request = 0;
    QPointer<QWidget> _Stage;
};

} // namespace Vantel::Pagora::Viewer::Component

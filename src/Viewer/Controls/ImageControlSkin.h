#pragma once

#include "Core/Components/Skin.h"

namespace Vantel::Core::Components {
class FailsafeImage;
}

namespace Vantel::Pagora::Viewer::Controls {

class ImageControl;

// The look of ImageControl: one required part, "image", a FailsafeImage
// that fills the control and draws the picture by the host's scaleMode
// ("letterbox", "zoom" or "stretch"; any other text draws as "letterbox"),
// placed by its horizontalAlign and verticalAlign, smoothed at high quality.
// The picture is transparent for the pointer.
class ImageControlSkin : public Core::Components::Skin
{
    Q_OBJECT
public:
    explicit ImageControlSkin(QWidget* parent = nullptr);

    Core::Components::FailsafeImage* image() const { return _Image; }

    static Qt::AspectRatioMode aspectRatioMode(const QString& scaleMode);
    static Qt::Alignment alignment(const QString& horizontalAlign, const QString& verticalAlign);

protected:
    void attached() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateLook();

    Core::Components::FailsafeImage* _Image;
};

} // namespace Vantel::Pagora::Viewer::Controls

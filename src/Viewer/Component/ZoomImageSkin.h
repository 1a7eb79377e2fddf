#pragma once

#include "Core/Components/Skin.h"

namespace Vantel::Core::Components {
class FailsafeImage;
class ZoomView;
}

namespace Vantel::Pagora::Viewer::Component {

class TitleBarButton;

// The look of ZoomImageBox: from back to front a dark ground over the whole
// box, the part "scaleGroup" over the whole box holding the zoom view
// ("zoomView") whose child is the part "image", and the close button
// ("btnClose", a TitleBarButton at the top right) that calls the host's
// onClose(). States "normal", "disabled", "closed" and "disabledAndClosed"
// look alike.
class ZoomImageSkin : public Core::Components::Skin
{
    Q_OBJECT
public:
    static constexpr quint32 BACKGROUND_COLOR = 0x101010;
    // The close button's box, in units.
    static constexpr double BUTTON_SIZE = 60;

    explicit ZoomImageSkin(QWidget* parent = nullptr);

    QStringList states() const override;

    QWidget* scaleGroup() const { return _ScaleGroup; }
    Core::Components::ZoomView* zoomView() const { return _ZoomView; }
    Core::Components::FailsafeImage* image() const { return _Image; }
    TitleBarButton* closeButton() const { return _Close; }

protected:
    void attached() override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void layoutParts();

    QWidget* _ScaleGroup;
    Core::Components::ZoomView* _ZoomView;
    Core::Components::FailsafeImage* _Image;
    TitleBarButton* _Close;
};

} // namespace Vantel::Pagora::Viewer::Component

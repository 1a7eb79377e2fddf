#pragma once

#include "FixedPictureButton.h"

namespace Vantel::Pagora::Viewer::Component {

// A button of the title bar: an icon button whose picture is drawn
// iconWidth by iconHeight units large (36 by 36 at first). Its skin is
// TitleBarButtonSkin (set on the instance when it is made).
class TitleBarButton : public FixedPictureButton
{
    Q_OBJECT
    Q_PROPERTY(double iconWidth READ iconWidth WRITE setIconWidth NOTIFY iconWidthChanged)
    Q_PROPERTY(double iconHeight READ iconHeight WRITE setIconHeight NOTIFY iconHeightChanged)
public:
    static constexpr double DEFAULT_ICON_SIZE = DEFAULT_PICTURE_SIZE;

    explicit TitleBarButton(QWidget* parent = nullptr);

    double iconWidth() const { return pictureWidth(); }
    void setIconWidth(double units);
    double iconHeight() const { return pictureHeight(); }
    void setIconHeight(double units);

Q_SIGNALS:
    void iconWidthChanged();
    void iconHeightChanged();

protected:
    Core::Components::Skin* createDefaultSkin() override;
};

} // namespace Vantel::Pagora::Viewer::Component

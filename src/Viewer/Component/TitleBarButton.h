#pragma once

#include "IconButton.h"

namespace Vantel::Pagora::Viewer::Component {

// A button of the title bar: an icon button whose picture is drawn
// iconWidth by iconHeight units large (36 by 36 at first). Its skin is
// TitleBarButtonSkin (set on the instance when it is made).
class TitleBarButton : public IconButton
{
    Q_OBJECT
    Q_PROPERTY(double iconWidth READ iconWidth WRITE setIconWidth NOTIFY iconWidthChanged)
    Q_PROPERTY(double iconHeight READ iconHeight WRITE setIconHeight NOTIFY iconHeightChanged)
public:
    static constexpr double DEFAULT_ICON_SIZE = 36;

    explicit TitleBarButton(QWidget* parent = nullptr);

    double iconWidth() const { return _IconWidth; }
    void setIconWidth(double units);
    double iconHeight() const { return _IconHeight; }
    void setIconHeight(double units);

    QSize sizeHint() const override;

Q_SIGNALS:
    void iconWidthChanged();
    void iconHeightChanged();

protected:
    Core::Components::Skin* createDefaultSkin() override;

private:
    double _IconWidth = DEFAULT_ICON_SIZE;
    double _IconHeight = DEFAULT_ICON_SIZE;
};

} // namespace Vantel::Pagora::Viewer::Component

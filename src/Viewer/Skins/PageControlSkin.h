#pragma once

#include "Core/Components/Skin.h"

#include <QPointer>

namespace Vantel::Pagora::Viewer::Component {
class MenuButton;
}
namespace Vantel::Pagora::Viewer::Controls {
class PageControl;
}

namespace Vantel::Pagora::Viewer::Skins {

// The look of Controls::PageControl and its subclasses: one part,
// "menuButton" (a Component::MenuButton filling the tile), that shows the
// host's text, text2, info and iconData in the host's layout style and
// follows their changes. Its click calls the host's onClick().
// The tile's size is the menu button's: a measured row, or a tile that takes
// the cell it is given.
class PageControlSkin : public Core::Components::Skin
{
    Q_OBJECT
public:
    explicit PageControlSkin(QWidget* parent = nullptr);
    ~PageControlSkin() override;

    Component::MenuButton* menuButton() const { return _MenuButton; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void attached() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Controls::PageControl* host() const;
    void updateTexts();
    void updateStyle();

    Component::MenuButton* _MenuButton;
};

} // namespace Vantel::Pagora::Viewer::Skins

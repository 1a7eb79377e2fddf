#pragma once

#include "Core/Components/Skin.h"

namespace Vantel::Pagora::Viewer::Component {
class IconButton;
}

namespace Vantel::Pagora::Viewer::Skins {

// The look of Controls::JunctionWrapper. Parts: "grpContent" (fills the
// skin; the host shows its element there) and "btnAddJunction", an icon
// button with the plus picture in the top right corner above it, in the
// settings' titleFontColor on titleBGColor (read once, when the skin is
// made). A click on the button calls the host's onAddJunction().
class JunctionWrapperSkin : public Core::Components::Skin
{
    Q_OBJECT
public:
    // Unscaled side of the button and its distance from the edges.
    static constexpr double BUTTON_SIZE = 32;
    static constexpr double BUTTON_MARGIN = 4;

    explicit JunctionWrapperSkin(QWidget* parent = nullptr);

    Component::IconButton* addButton() const { return _AddButton; }

protected:
    void attached() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutParts();
    void onAddButtonClicked();

    QWidget* _Content;
    Component::IconButton* _AddButton;
};

} // namespace Vantel::Pagora::Viewer::Skins

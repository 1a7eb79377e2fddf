#pragma once

#include "Core/Components/Skin.h"

class QLineEdit;
class QHBoxLayout;

namespace Vantel::Pagora::Viewer::Component {
class IconButton;
}

namespace Vantel::Pagora::Viewer::Skins {

// The look of Component::NumberInput: the text input "tiValue" between the
// step buttons "btnDecrease" (left) and "btnIncrease" (right), which show
// while the host's stepper holds. The input shows the host's prompt while it
// is empty. Sizes are unscaled units times the viewer scale factor.
class NumberInputSkin : public Core::Components::Skin
{
    Q_OBJECT
public:
    static constexpr double HEIGHT = 40;
    static constexpr double FONT_SIZE = 18;
    static constexpr double GAP = 4;

    explicit NumberInputSkin(QWidget* parent = nullptr);

    QLineEdit* tiValue() const { return _Input; }
    Component::IconButton* btnIncrease() const { return _Increase; }
    Component::IconButton* btnDecrease() const { return _Decrease; }

    QSize sizeHint() const override;

protected:
    void attached() override;

private:
    void updateFromHost();

    QLineEdit* _Input;
    Component::IconButton* _Increase;
    Component::IconButton* _Decrease;
    QHBoxLayout* _Layout;
};

} // namespace Vantel::Pagora::Viewer::Skins

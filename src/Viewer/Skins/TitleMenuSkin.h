#pragma once

#include "Core/Components/Skin.h"

class QVBoxLayout;

namespace Vantel::Pagora::Viewer::Component {
class DataButton;
class TitleMenu;
}

namespace Vantel::Pagora::Viewer::Skins {

// The look of Component::TitleMenu. Parts: "cntButton", the column that
// holds the entries one below the other across the full width; "bgFill", a
// solid background behind them in the setting titleFontColor; "rectMask",
// the rectangle that clips the column to the menu; and "iconMask", the
// shadow that the title bar casts on the top of the menu (a picture fading
// from 35 % black to clear, transparent for the pointer).
//
// fctButton() is the factory of the entries: each call makes a new
// DataButton, ENTRY_HEIGHT units high with the label at ENTRY_FONT_SIZE
// units, drawn with ButtonInvertSkin.
class TitleMenuSkin : public Core::Components::Skin
{
    Q_OBJECT
public:
    static constexpr double ENTRY_HEIGHT = 60;
    static constexpr double ENTRY_FONT_SIZE = 24;
    static constexpr double ENTRY_PADDING = 20;
    static constexpr double MIN_WIDTH = 240;
    static constexpr double SHADOW_HEIGHT = 6;

    explicit TitleMenuSkin(QWidget* parent = nullptr);
    ~TitleMenuSkin() override;

    // A new entry button (owned by the caller).
    virtual Component::DataButton* fctButton() const;

protected:
    void attached() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutParts();

    QWidget* _Background;
    QWidget* _RectMask;
    QWidget* _Container;
    QVBoxLayout* _Column;
    QWidget* _IconMask;
};

} // namespace Vantel::Pagora::Viewer::Skins

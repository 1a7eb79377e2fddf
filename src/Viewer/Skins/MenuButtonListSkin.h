#pragma once

#include "MenuButtonSkinBase.h"

namespace Vantel::Pagora::Viewer::Controls {
class ImageControl;
}

namespace Vantel::Pagora::Viewer::Skins {

class SymbolDisplay;

// The row look of Component::MenuButton. From the left: the picture "icon"
// (an ImageControl ICON_SIZE units square showing the host's iconData,
// shown only while there is one), the group "grpText" with the main text
// "lblText" and below it the second text "lblText2" (at most
// TEXT2_MAX_LINES lines), the info text "lblInfoText" (right-aligned, at
// most INFO_MAX_WIDTH units and two fifths of the room of the texts wide,
// a quarter beside a main text that wraps; on at most INFO_MAX_LINES lines
// that break only between words), and at the right edge
// "arrowMask", the picture Assets::Symbol::arrowNext filled with the setting
// titleBGColor (read once, when the skin is made). Every part is centred
// vertically; the texts are plain text in the setting fontColor. A row too
// narrow to leave MIN_TEXT_WIDTH units to the texts leaves out the info, and
// then the picture.
//
// The row's height is measured: the tallest part plus PADDING above and
// below, at least MIN_HEIGHT units. The main text wraps onto as many lines
// as it needs, up to MAX_TEXT_LINES, at FONT_SIZE units; once a layout finds that it takes more
// than one line, it is drawn at WRAPPED_FONT_SIZE for the life of the skin.
// The skin lays its parts out only while it is visible, so that the
// provisional size of a widget not yet shown does not count as a wrap.
class MenuButtonListSkin : public MenuButtonSkinBase
{
    Q_OBJECT
public:
    static constexpr double PADDING = 10;
    static constexpr double GAP = 10;
    static constexpr double LINE_GAP = 4;
    static constexpr double ICON_SIZE = 60;
    static constexpr double ARROW_SIZE = 32;
    static constexpr double MIN_HEIGHT = 60;
    static constexpr double FONT_SIZE = 26;
    static constexpr double WRAPPED_FONT_SIZE = 20;
    static constexpr double TEXT2_FONT_SIZE = 18;
    static constexpr double INFO_FONT_SIZE = 18;
    static constexpr double INFO_MAX_WIDTH = 120;
    // The least width of the texts: in a narrower row the info and then the
    // picture are left out.
    static constexpr double MIN_TEXT_WIDTH = 80;
    static constexpr int TEXT2_MAX_LINES = 2;
    static constexpr int INFO_MAX_LINES = 2;
    // The main text shows whole up to this many lines; a longer one ends in
    // an ellipsis on the last, so that a row never grows past a screen.
    static constexpr int MAX_TEXT_LINES = 20;

    explicit MenuButtonListSkin(QWidget* parent = nullptr);
    ~MenuButtonListSkin() override;

    Controls::ImageControl* icon() const { return _Icon; }
    QLabel* textLabel() const { return _Text; }
    QLabel* text2Label() const { return _Text2; }
    QLabel* infoLabel() const { return _Info; }
    SymbolDisplay* arrowMask() const { return _Arrow; }
    QWidget* textGroup() const { return _Group; }
    QColor arrowColor() const { return _ArrowColor; }

    // Whether the main text took the wrapped size, and its size now in pixels.
    bool textWrapped() const { return _Wrapped; }
    int textFontPixelSize() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void hostChanged(const QString& field) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Plan;
    Plan plan(int width) const;
    void layoutParts();

    Controls::ImageControl* _Icon;
    QWidget* _Group;
    QLabel* _Text;
    QLabel* _Text2;
    QLabel* _Info;
    SymbolDisplay* _Arrow;
    QColor _ArrowColor;
    bool _Wrapped = false;
};

} // namespace Vantel::Pagora::Viewer::Skins

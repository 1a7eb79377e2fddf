#pragma once

#include "Core/Components/Skin.h"

#include <QColor>

class QLabel;

namespace Vantel::Pagora::Viewer::Component {
class IconButton;
class TitleBar;
class TitleBarButton;
} // namespace Vantel::Pagora::Viewer::Component

namespace Vantel::Pagora::Viewer::Skins {

// What both looks of the title bar share: the background rectangles
// ("background" in the setting titleBGColor and "bottomLine", a darker line
// along the lower edge), the plain back button "btnBack" (a TitleBarButton
// with Symbol::back), the advanced back button "btnAdvancedBack" (an
// IconButton with Symbol::advancedBackButton) and the title "lblTitle"
// (plain text in the setting titleFontColor, wrapped). Colours are read from
// the settings in force once, when the skin is made.
//
// The title is drawn at titleFontSize() units. After every update of the
// label, when the title takes more than one line, the font size becomes
// WRAPPED_FONT_SIZE for the life of the skin. The title shows on at most
// MAX_TITLE_LINES lines, fewer where the label has room for fewer; a title
// that does not fit them even then ends in an ellipsis. However long a title
// is, no more of it is laid out than a label can show, and no further than
// those lines.
//
// The skins show and place their buttons whenever a switch of the bar, its
// size or the settings change; both back buttons raise the bar's back().
class TitleBarSkinBase : public Core::Components::Skin
{
    Q_OBJECT
public:
    static constexpr double WRAPPED_FONT_SIZE = 20;
    static constexpr int MAX_TITLE_LINES = 2;
    // Space between the title and its neighbours, in units.
    static constexpr double TITLE_MARGIN = 12;

    QColor backgroundColor() const { return _Background; }
    QColor fontColor() const { return _Font; }

    // The title label's font size now, in pixels.
    int titleFontPixelSize() const;
    // Whether the title took the wrapped size.
    bool titleWrapped() const { return _Wrapped; }

protected:
    explicit TitleBarSkinBase(QWidget* parent = nullptr);

    Component::TitleBar* host() const;
    // The height of the header in units.
    virtual double barHeight() const = 0;
    // The title's normal font size in units.
    virtual double titleFontSize() const = 0;
    // Shows and places every part.
    virtual void layoutParts();
    // Places the title into that area (pixels of the skin).
    void placeTitle(const QRect& area);
    // Shows the back and the advanced back button as asked and places the
    // shown ones side by side from `left`, each buttonWidth wide and the
    // bar's height high; returns the left edge of what follows them.
    int placeBackButtons(int left, int buttonWidth, int height, bool back, bool advancedBack);

    // A title-bar button with that picture, raising `command` of the host.
    Component::TitleBarButton* makeButton(
        const QString& name, const QString& symbol, void (Component::TitleBar::*command)());

    Component::TitleBarButton* backButton() const { return _Back; }
    Component::IconButton* advancedBackButton() const { return _AdvancedBack; }
    QLabel* titleLabel() const { return _Title; }

    void attached() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateTitle();
    // Whether the text takes more than one line at that font and width; it
    // is laid out no further than its second line.
    static bool wraps(const QString& text, const QFont& font, int width);
    // The text cut to `lines` lines of that width, ending in an ellipsis when
    // cut; it is laid out no further than those lines.
    static QString fitted(const QString& text, const QFont& font, int width, int lines);

    QColor _Background;
    QColor _Font;
    QColor _Button;
    QWidget* _Fill;
    QWidget* _BottomLine;
    Component::TitleBarButton* _Back = nullptr;
    Component::IconButton* _AdvancedBack;
    QLabel* _Title;
    bool _Wrapped = false;
};

} // namespace Vantel::Pagora::Viewer::Skins

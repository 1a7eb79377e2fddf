#pragma once

#include "Core/Components/Skin.h"

#include <QColor>
#include <QList>

class QLabel;
class QScrollArea;

namespace Vantel::Core::Components {
class Button;
}

namespace Vantel::Pagora::Viewer::Component {
class MessageBox;
}

namespace Vantel::Pagora::Viewer::Skins {

// The look of Component::MessageBox. Parts: "backdrop" (fills the whole box,
// dims what is beneath and takes every pointer and touch while the box is
// modal), "grpBox" (the visible box, centred), inside it "grpHeader" (the
// header in a band, shown when the box has one), "grpMessage" (the message,
// shown when there is one; it scrolls when the box would not fit the screen)
// and "grpButton" (the buttons: a column in "small", a row in "large").
// Header and message are plain text. The header shows on at most
// HEADER_MAX_LINES lines, the last ending in an ellipsis when it needs more.
// A header longer than Core::Utils::LongText::SHOWN_LENGTH characters, or a
// message longer than MESSAGE_LENGTH, shows cut there with an ellipsis, so
// that laying out any text costs a bounded time.
//
// The box is laid out for a width in units and the viewer scale factor:
// everything in it (buttons, fonts, spacing) is that factor larger on the
// screen. Colours come from the settings in force when the skin is made:
// the box in boxColor, the message in fontColor, the header in
// titleFontColor on titleBGColor.
class MessageBoxSkin : public Core::Components::Skin
{
    Q_OBJECT
public:
    explicit MessageBoxSkin(QWidget* parent = nullptr);
    ~MessageBoxSkin() override;

    QStringList states() const override;

    void setBoxLayout(double widthUnits, double scale);
    double boxWidthUnits() const { return _BoxWidthUnits; }
    double boxScale() const { return _Scale; }
    // Moves the buttons into grpButton, in this order.
    void placeButtons(const QList<Core::Components::Button*>& buttons);
    int placedButtonCount() const;
    // The box shows once its buttons are placed (the backdrop at once).
    void setBoxShown(bool shown);

    // Unscaled sizes of the drawing.
    static constexpr double PADDING = 20;
    static constexpr double MARGIN = 20;
    static constexpr double HEADER_FONT_SIZE = 24;
    static constexpr double MESSAGE_FONT_SIZE = 20;
    static constexpr double SCROLL_BAR_WIDTH = 6;
    static constexpr double BACKDROP_ALPHA = 0.6;
    // Characters of a message shown at most: it scrolls, so several screens.
    static constexpr qsizetype MESSAGE_LENGTH = 4000;
    static constexpr int HEADER_MAX_LINES = 3;

protected:
    void applyState(const QString& state) override;
    void attached() override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Component::MessageBox* host() const;
    void updateTexts();
    // The host's texts as shown: cut to their lengths.
    QString shownHeader() const;
    QString shownMessage() const;
    void updateModal();
    void layoutBox();
    void styleScrollBar();
    int u(double units) const;

    QWidget* _Backdrop;
    QWidget* _Outline;
    QWidget* _Box;
    QWidget* _HeaderGroup;
    QLabel* _HeaderLabel;
    QScrollArea* _MessageGroup;
    QLabel* _MessageLabel;
    QWidget* _ButtonGroup;
    double _DragStartY = 0;
    int _DragStartValue = 0;
    bool _Dragging = false;
    double _BoxWidthUnits = 450;
    double _Scale = 1;
};

} // namespace Vantel::Pagora::Viewer::Skins

#pragma once

#include "Core/Components/Skin.h"

#include <QPointer>

class QScrollArea;
class QVBoxLayout;

namespace Vantel::Core::Layouts {
class GridLayout;
}
namespace Vantel::Pagora::Viewer::Component {
class TitleBar;
}
namespace Vantel::Pagora::Viewer::Views {
class View;
}

namespace Vantel::Pagora::Viewer::Skins {

// The look of a page (Views::View): the title bar at the top, below it the
// inner group with the scroller of the page's controls, and over everything
// the group that holds the title menu.
//
// Parts: "titleBar" (Component::TitleBar), "innerGroup" (holds the scroller;
// its margin is INNER_MARGIN, 0 in "fullscreen"), "controlsScroller" (a
// QScrollArea over "controlsGroup"), "controlsGroup" (the page's elements in
// the layout of the state) and "componentsGroup" (over the whole skin; it
// takes pointer input only where it shows something, so the page under it
// stays usable).
//
// The title bar shows the view's title, title icon, back, advanced back and
// menu switches and is shown while the view's allowTitleBar holds; its home,
// back, menu and languageChanged commands call the view.
//
// States ("fullscreen" first and initial):
//   fullscreen      free layout (every element fills the group), no margin
//   horizontal      one row, the group as high as the viewport
//   vertical        one column, the group as wide as the viewport
//   listPortrait    grid of 1 column, rows of 67
//   listLandscape   grid of 2 columns, rows of 67
//   metroPortrait   grid of the view's metroPortraitLayoutColumns, square cells
//   metroLandscape  grid of the view's metroLandscapeLayoutColumns, square cells
// In the row and column layouts the group is at least as large as the
// viewport and grows with its elements' preferred sizes; in the grid states
// it is as high as the grid's blocks (at least the viewport). The scroller's
// policy in the direction the state scrolls ("horizontal": horizontally,
// every other state vertically) follows the view's scroll policy ("off"
// also stops the mouse wheel in that direction); the other direction never
// scrolls. The scroll bars are thin handles without arrows over a
// transparent track. The tile column counts follow the view's widthChanged.
//
// Once attached, and after every change of state, the span table for the
// state in force is applied to the view's controls (list and tile states
// only; the others leave the spans as they are):
//   state            all      PageControl  GalleryControl  MapControl  TimetableControl
//   listPortrait     1, 1                  4, 1            5, 1        4, 1
//   listLandscape    1, 1                  4, 1            2, 1        4, 2
//   metroPortrait    1, P     1, 1         2, P            2, P        2, P
//   metroLandscape   1, L     1, 1         2, L            2, L        2, min(4, L)
// (row span, column span; P and L the view's tile column counts at that
// moment). Classes match by short class name, also through a base class.
//
// Sizes are unscaled units multiplied by the viewer scale factor.
class ViewSkin : public Core::Components::Skin
{
    Q_OBJECT
public:
    static constexpr double INNER_MARGIN = 6;
    static constexpr double LIST_ROW_HEIGHT = 67;
    static constexpr double GRID_GAP = 6;
    static constexpr double BOX_GAP = 6;
    static constexpr double SCROLL_BAR_WIDTH = 4;
    static constexpr double SCROLL_HANDLE_MIN_LENGTH = 24;

    explicit ViewSkin(QWidget* parent = nullptr);
    ~ViewSkin() override;

    QStringList states() const override;
    // The state groups a state names ("portrait", "list", "verticalScroll", ...).
    static QStringList stateGroups(const QString& state);

    Component::TitleBar* titleBar() const { return _TitleBar; }
    QWidget* innerGroup() const { return _Inner; }
    QScrollArea* controlsScroller() const { return _Scroller; }
    QWidget* controlsGroup() const { return _Group; }
    QWidget* componentsGroup() const { return _Components; }
    // The grid of the list and tile states; null in the other states.
    Core::Layouts::GridLayout* gridLayout() const;
    // The inner group's margin in pixels.
    int innerMargin() const;

protected:
    void applyState(const QString& state) override;
    void attached() override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Arrangement { Free, Row, Column, Grid };

    Views::View* host() const;
    static Arrangement arrangementOf(const QString& state);
    void layoutParts();
    void styleScrollBars();
    void updateTitleBar();
    void updateScrollPolicies();
    void installLayout(Arrangement arrangement);
    void configureGrid();
    void updateGridColumns();
    void updateGroupGeometry();
    void resizeGroup();
    void applySpans();
    void updateComponentsMask();
    bool wheelBlocked(QEvent* event) const;

    Component::TitleBar* _TitleBar;
    QWidget* _Inner;
    QVBoxLayout* _InnerLayout;
    QScrollArea* _Scroller;
    QWidget* _Group;
    QWidget* _Components;
    Arrangement _Arrangement = Arrangement::Free;
    bool _TitleBarShown = true;
    bool _Sizing = false;
    bool _SizeAgain = false;
};

} // namespace Vantel::Pagora::Viewer::Skins

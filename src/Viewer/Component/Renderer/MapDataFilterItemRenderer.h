#pragma once

#include "MapDataFilterItemRendererBase.h"

class QLabel;

namespace Vantel::Pagora::Viewer::Component {
class IconButton;
}

namespace Vantel::Pagora::Viewer::Component::Renderer {

// The layout of a row of the filter panel, ROW_HEIGHT units high: from the
// left, the indent (levelIndent), the expand toggle (categories only; the
// picture tells open from closed), the select toggle (selected or not) and
// the item's name; beneath them the touch area across the row, which raises
// "itemClick" in the selected states only and shows a pressed highlight in
// "downAndSelectedAndExpanded" and "downAndSelected".
//
// The name is drawn at 16 units, or at 14 when it needs more than two lines
// at 16 (measured at 16 each time, so the row never switches back and forth);
// at most three lines are shown.
class MapDataFilterItemRenderer : public MapDataFilterItemRendererBase
{
    Q_OBJECT
public:
    static constexpr double ROW_HEIGHT = 56;
    static constexpr double TOGGLE_SIZE = 36;
    static constexpr double PADDING = 6;
    static constexpr quint32 FOREGROUND_COLOR = 0x606060;
    static constexpr quint32 BACKGROUND_COLOR = 0xFFFFFF;
    static constexpr quint32 HIGHLIGHT_COLOR = 0xD6E6FA;
    // The select toggle of a selected row.
    static constexpr quint32 SELECTED_COLOR = 0x2E7CF6;

    explicit MapDataFilterItemRenderer(QWidget* parent = nullptr);

    QStringList states() const override;

    IconButton* selectToggle() const { return _SelectBtn; }
    IconButton* expandToggle() const { return _ExpandBtn; }
    QLabel* labelPart() const { return _Label; }
    // The pressed highlight is shown.
    bool highlightShown() const;
    // The size of the name's font in unscaled units (14 or 16).
    double labelFontSize() const { return _LabelFontSize; }

    QSize sizeHint() const override;

protected:
    void applyState(const QString& state) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void updateContent();
    void layoutParts();
    void fitLabel();

    QWidget* _TouchArea;
    IconButton* _ExpandBtn;
    IconButton* _SelectBtn;
    QLabel* _Label;
    QString _FullText;
    double _LabelFontSize = 16;
};

} // namespace Vantel::Pagora::Viewer::Component::Renderer

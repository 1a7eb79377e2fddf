#pragma once

#include <QFont>
#include <QList>
#include <QStyledItemDelegate>

namespace Vantel::Pagora::Viewer::Component::Renderer {

// Draws one cell of a TimetableDataGrid: a background and the cell's text
// (lblData), always as plain text, clipped to the cell. A text that takes
// more than one line at the cell's width is drawn smaller: its size steps
// down to the largest step below the size it has (above 18: 18; else above
// 16: 16, in units times the viewer scale factor) and again while it still
// wraps, ending at one line or at 16. A text on one line keeps fontSize.
// The steps are taken for every cell afresh, so a size never carries over
// to the next cell the renderer draws. At most MAX_LINES lines are shown,
// the last ending in an ellipsis when the text goes on.
class TimetableDataGridItemRenderer : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr double DEFAULT_FONT_SIZE = 20;
    static constexpr int MAX_LINES = 3;
    // Space between the text and the cell's edges.
    static constexpr double PADDING = 6;

    explicit TimetableDataGridItemRenderer(QObject* parent = nullptr);

    // The unscaled size a cell's text starts at.
    double fontSize() const { return _FontSize; }
    void setFontSize(double units);

    // The sizes a wrapped cell text steps down to, in units, largest first.
    static QList<double> fontSteps();
    // The largest step (times `scale`) below `pixelSize`; NaN when there is none.
    static double nextFontSize(double pixelSize, double scale, const QList<double>& steps);
    // The pixel size the text ends at in a line `width` pixels wide, from
    // `startPixels` down the steps while it takes more than one line.
    static double fittedFontSize(const QString& text, const QFont& font, int width, double startPixels,
                                 double scale, const QList<double>& steps);

    // The font a cell's text is drawn in, at a width of `textWidth` pixels.
    QFont cellFont(const QString& text, const QFont& base, int textWidth) const;
    // The text as drawn: fitted to MAX_LINES lines.
    QString shownText(const QString& text, const QFont& font, int textWidth) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return nullptr;
    }

private:
    double _FontSize = DEFAULT_FONT_SIZE;
};

} // namespace Vantel::Pagora::Viewer::Component::Renderer

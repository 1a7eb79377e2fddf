#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QObject>
#include <QRect>
#include <QString>
#include <cmath>

class QPainter;

namespace Vantel::Pagora::Viewer::Component::Renderer {

// The sort arrow of a header cell: drawn pointing down, which is how it
// shows a column sorted descending; for an ascending column its vertical
// scale is negated, so it points up.
struct TimetableDataGridSortArrow
{
    double scaleY = 1;

    void prepare(bool sortDescending) { scaleY = sortDescending ? std::abs(scaleY) : -std::abs(scaleY); }
    bool pointsDown() const { return scaleY > 0; }
    void paint(QPainter* painter, const QRect& area, const QColor& color) const;
};

// Draws one header cell of a TimetableDataGrid: the background in the cell's
// state, the header text (plain text) and, while the rows are sorted by the
// column, the sort arrow beside the text.
//
// States: a sortable header shows "normal", "hovered" or "down" as the
// pointer gives; one that is not sortable always shows "disabled", without a
// hover or press look. "down" takes a second background colour.
//
// A header text that takes more than one line is drawn smaller: above 21 to
// 21, else above 18 to 18, else above 16 to 16 (units times the viewer scale
// factor), again while it still wraps; at most MAX_LINES lines are shown.
class TimetableDataGridHeaderRenderer : public QObject
{
    Q_OBJECT
public:
    static constexpr double DEFAULT_FONT_SIZE = 22;
    static constexpr int MAX_LINES = 2;
    static constexpr double PADDING = 6;
    static constexpr double ARROW_WIDTH = 14;
    // The smallest header cell.
    static constexpr int MIN_SIZE = 21;

    explicit TimetableDataGridHeaderRenderer(QObject* parent = nullptr);

    double fontSize() const { return _FontSize; }
    void setFontSize(double units);

    static QList<double> fontSteps();
    // The state a header cell shows.
    static QString stateFor(bool sortable, bool hovered, bool pressed);

    // The header label's font at a width of `textWidth` pixels.
    QFont labelFont(const QString& text, const QFont& base, int textWidth) const;
    // The width left to the label in a cell of `cellWidth` pixels.
    static int labelWidth(int cellWidth, bool withArrow);
    // The height the header needs for the text in a cell of `cellWidth`.
    int heightFor(const QString& text, const QFont& base, int cellWidth, bool withArrow) const;

    void paint(QPainter* painter, const QRect& cell, const QString& text, const QFont& base, const QString& state,
               const TimetableDataGridSortArrow* arrow) const;

private:
    double _FontSize = DEFAULT_FONT_SIZE;
};

} // namespace Vantel::Pagora::Viewer::Component::Renderer

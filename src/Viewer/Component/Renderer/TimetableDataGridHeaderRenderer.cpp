/*
 * Measures and paints header cells for a timetable grid with a painter supplied by the caller.
 * heightFor and paint both go through labelWidth and labelFont, so they must be given the same
 * text, base font, cell width and arrow choice for the measured height to suit what is drawn. The
 * only setting kept between calls is the font size in unscaled units.
 */
#include "TimetableDataGridHeaderRenderer.h"

#include "TimetableDataGridItemRenderer.h"

#include "Core/Components/ViewerScale.h"
#include "Viewer/Skins/TextFit.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace Vantel::Pagora::Viewer::Component::Renderer {

using Core::Components::ViewerScale;
using Skins::TextFit;

// All sizes follow the shorter side of the area: 14 by 40 gives a half width of 4.2, with the tip
// 2.52 below the centre.
void TimetableDataGridSortArrow::paint(QPainter* painter, const QRect& area, const QColor& color) const
{
    // A triangle pointing down, mirrored top to bottom by a negative scale.
    const QPointF centre = QRectF(area).center();
    const double half = std::min(area.width(), area.height()) * 0.3;
    painter->save();
    // The origin moves to the centre before scaling, so a negative scaleY flips the arrow in
    // place.
    painter->translate(centre);
    painter->scale(1, scaleY);
    QPainterPath path;
    path.moveTo(-half, -half * 0.5);
    path.lineTo(half, -half * 0.5);
    path.lineTo(0, half * 0.6);
    path.closeSubpath();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(path, color);
    painter->restore();
}

TimetableDataGridHeaderRenderer::TimetableDataGridHeaderRenderer(QObject* parent)
    : QObject(parent)
{
}

// Zero, negative, infinite and NaN sizes are ignored and the previous size stays.
void TimetableDataGridHeaderRenderer::setFontSize(double units)
{
    if (std::isfinite(units) && units > 0)
        _FontSize = units;
}

QList<double> TimetableDataGridHeaderRenderer::fontSteps()
{
    return {21, 18, 16};
}

QString TimetableDataGridHeaderRenderer::stateFor(bool sortable, bool hovered, bool pressed)
{
    if (!sortable)
        return QStringLiteral("disabled");
    if (pressed)
        return QStringLiteral("down");
    return hovered ? QStringLiteral("hovered") : QStringLiteral("normal");
}

// The size is scaled to pixels before fitting: 22 units at factor 1.5 start at 33. The result is
// rounded to a whole pixel size.
QFont TimetableDataGridHeaderRenderer::labelFont(const QString& text, const QFont& base, int textWidth) const
{
    const double scale = ViewerScale::factor();
    const double size = TimetableDataGridItemRenderer::fittedFontSize(text, base, textWidth, _FontSize * scale, scale,
                                                                      fontSteps());
    QFont font = TextFit::atPixelSize(base, int(std::lround(size)));
    font.setBold(true);
    return font;
}

// At scale 1 a cell of 100 leaves 88, or 74 with an arrow. The floor of 1 keeps the width positive
// in very narrow cells.
int TimetableDataGridHeaderRenderer::labelWidth(int cellWidth, bool withArrow)
{
    const int padding = ViewerScale::scaled(PADDING);
    const int arrow = withArrow ? ViewerScale::scaled(ARROW_WIDTH) : 0;
    return std::max(1, cellWidth - 2 * padding - arrow);
}

int TimetableDataGridHeaderRenderer::heightFor(const QString& text, const QFont& base, int cellWidth,
                                               bool withArrow) const
{
    const int width = labelWidth(cellWidth, withArrow);
    // An empty header borrows "M" to get a font, and the clamp below counts it as one line, so it
    // still has a normal height.
    const QFont font = labelFont(text.isEmpty() ? QStringLiteral("M") : text, base, width);
    const int lines = std::clamp(TextFit::lineCount(text, font, width, MAX_LINES), 1, MAX_LINES);
    return std::max(MIN_SIZE, TextFit::heightOf(lines, font) + 2 * ViewerScale::scaled(PADDING));
}

// A null arrow means the column shows no sort mark and the label gets that room. Any state other
// than "hovered" or "down" takes the normal background, "disabled" included; that one differs only
// in its ink.
void TimetableDataGridHeaderRenderer::paint(QPainter* painter, const QRect& cell, const QString& text,
                                            const QFont& base, const QString& state,
                                            const TimetableDataGridSortArrow* arrow) const
{
    painter->save();
    painter->setClipRect(cell);
    QColor background(0x4A, 0x4A, 0x4A);
    if (state == QLatin1String("hovered"))
        background = QColor(0x5C, 0x5C, 0x5C);
    else if (state == QLatin1String("down"))
        background = QColor(0x2E, 0x2E, 0x2E);
    painter->fillRect(cell, background);
    const QColor ink = state == QLatin1String("disabled") ? QColor(0xE6, 0xE6, 0xE6) : QColor(Qt::white);
    const int padding = ViewerScale::scaled(PADDING);
    const int width = labelWidth(cell.width(), arrow != nullptr);
    const QRect label(cell.left() + padding, cell.top(), width, cell.height());
    if (!text.isEmpty()) {
        const QFont font = labelFont(text, base, width);
        painter->setFont(font);
        painter->setPen(ink);
        painter->drawText(label, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                          TextFit::fitted(text, font, width, MAX_LINES));
    }
    if (arrow) {
        // QRect::right() is the last column inside the rectangle, hence the + 1. In a cell of 100
        // from x = 0 at scale 1, the label covers 6 to 79 and the arrow 80 to 93.
        const QRect place(label.right() + 1, cell.top(), ViewerScale::scaled(ARROW_WIDTH), cell.height());
        arrow->paint(painter, place, ink);
    }
    // The line between two header cells.
    painter->setPen(QColor(0x80, 0x80, 0x80));
    painter->drawLine(cell.topRight(), cell.bottomRight());
    painter->restore();
}

} // namespace Vantel::Pagora::Viewer::Component::Renderer

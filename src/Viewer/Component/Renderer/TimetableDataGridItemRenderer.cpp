/*
 * Draws the cells and measures the rows with the same two helpers, cellFont and shownText, so the
 * height sizeHint reports belongs to the text paint draws. The font must be chosen first, because
 * shownText breaks and cuts the text for that font. The only state kept between cells is
 * _FontSize; everything else is worked out again from the index, the option and the viewer scale.
 */
#include "TimetableDataGridItemRenderer.h"

#include "Core/Components/ViewerScale.h"
#include "Viewer/Skins/TextFit.h"

#include <QAbstractItemView>
#include <QPainter>
#include <cmath>

namespace Vantel::Pagora::Viewer::Component::Renderer {

using Skins::TextFit;

TimetableDataGridItemRenderer::TimetableDataGridItemRenderer(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

void TimetableDataGridItemRenderer::setFontSize(double units)
{
    // Zero, negative, infinite and NaN sizes leave the former one in place.
    if (std::isfinite(units) && units > 0)
        _FontSize = units;
}

QList<double> TimetableDataGridItemRenderer::fontSteps()
{
    return {18, 16};
}

double TimetableDataGridItemRenderer::nextFontSize(double pixelSize, double scale, const QList<double>& steps)
{
    // Relies on the steps being ordered largest first: the first one below the size is then the
    // largest. At scale 1.5, 30 pixels gives 27 (18 * 1.5), 27 gives 24 because the comparison is
    // strict, and 24 gives NaN.
    for (double step : steps) {
        const double scaled = step * scale;
        if (pixelSize > scaled)
            return scaled;
    }
    return std::nan("");
}

double TimetableDataGridItemRenderer::fittedFontSize(const QString& text, const QFont& font, int width,
                                                     double startPixels, double scale, const QList<double>& steps)
{
    double size = startPixels;
    // Each step is what one more layout of a wrapped label would choose.
    while (TextFit::lineCount(text, TextFit::atPixelSize(font, int(std::lround(size))), width, 2) > 1) {
        const double next = nextFontSize(size, scale, steps);
        // No step is left, so the text keeps the smallest size even though it still wraps. As each
        // step is strictly below the last size, the loop ends.
        if (std::isnan(next))
            break;
        size = next;
    }
    return size;
}

QFont TimetableDataGridItemRenderer::cellFont(const QString& text, const QFont& base, int textWidth) const
{
    const double scale = Core::Components::ViewerScale::factor();
    const double size = fittedFontSize(text, base, textWidth, _FontSize * scale, scale, fontSteps());
    return TextFit::atPixelSize(base, int(std::lround(size)));
}

QString TimetableDataGridItemRenderer::shownText(const QString& text, const QFont& font, int textWidth) const
{
    return TextFit::fitted(text, font, textWidth, MAX_LINES);
}

void TimetableDataGridItemRenderer::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const
{
    const QRect cell = option.rect;
    painter->save();
    painter->setClipRect(cell);
    const bool odd = index.row() % 2 == 1;
    // Rows count from 0, so the first row is white and the second grey.
    painter->fillRect(cell, odd ? QColor(0xF2, 0xF2, 0xF2) : QColor(Qt::white));
    const int padding = Core::Components::ViewerScale::scaled(PADDING);
    const QRect textArea = cell.adjusted(padding, 0, -padding, 0);
    const QString text = index.data(Qt::DisplayRole).toString();
    if (!text.isEmpty() && textArea.width() > 0) {
        const QFont font = cellFont(text, option.font, textArea.width());
        painter->setFont(font);
        painter->setPen(QColor(0x33, 0x33, 0x33));
        painter->drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                          shownText(text, font, textArea.width()));
    }
    painter->restore();
}

QSize TimetableDataGridItemRenderer::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int padding = Core::Components::ViewerScale::scaled(PADDING);
    // The option may carry no width while rows are being measured; the view's own rectangle for
    // the cell then supplies it.
    int width = option.rect.width();
    if (width <= 0)
        if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget))
            width = view->visualRect(index).width();
    // A column narrower than its padding would give a negative width: 10 - 2 * 6 is -2, raised to
    // 1.
    const int textWidth = std::max(1, width - 2 * padding);
    const QString text = index.data(Qt::DisplayRole).toString();
    // An empty cell takes its font from a one-letter sample, and still counts as one line below,
    // so its row does not collapse.
    const QFont font = cellFont(text.isEmpty() ? QStringLiteral("M") : text, option.font, textWidth);
    const QString shown = shownText(text, font, textWidth);
    const int lines = std::max(1, int(shown.count(QLatin1Char('\n'))) + 1);
    return QSize(width, TextFit::heightOf(lines, font) + 2 * padding);
}

} // namespace Vantel::Pagora::Viewer::Component::Renderer

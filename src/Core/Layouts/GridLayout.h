#pragma once

#include <QHash>
#include <QLayout>
#include <QList>
#include <QSizeF>

#include <limits>
#include "Core/Utils/Values.h"

namespace Vantel::Core::Layouts {

class GridMatrix;
struct GridPosition;

// Arranges the widgets of a group in a grid of equal columns and equal rows.
// Each element covers a block of cells given by its spans (an element that is
// a Core::Interfaces::IGridElement gives rowSpan and columnSpan, any other one
// covers one cell). Blocks are packed densely in element order, each at the
// topmost free place and, among equal places, the leftmost, so a small element
// may fill a hole that an earlier large one left. An element taller than its
// block gets more rows. Cells are square unless a row height is given.
//
// The target is the widget the layout is installed on; its width (the width
// of its contents rectangle) drives the computed column width, so the columns
// follow the group when it is resized. Install the layout as the group's own
// layout: it is not meant to be nested in another layout.
//
// Every pass starts from an empty matrix and places all elements again. A
// property write that changes a value invalidates the layout, which asks the
// target for a new measurement and a new layout.
//
// Bounds: a pass uses at most GridMatrix::MaxColumns columns and a row span
// of at most MaxRowSpan rows; pixel values are clamped to the widget size
// range of the toolkit and NaN becomes 0 when a geometry is set.
class GridLayout : public QLayout
{
    Q_OBJECT
    Q_PROPERTY(double gap READ gap WRITE setGap)
    Q_PROPERTY(double padding READ padding WRITE setPadding)
    Q_PROPERTY(double paddingLeft READ paddingLeft WRITE setPaddingLeft)
    Q_PROPERTY(double paddingRight READ paddingRight WRITE setPaddingRight)
    Q_PROPERTY(double paddingTop READ paddingTop WRITE setPaddingTop)
    Q_PROPERTY(double paddingBottom READ paddingBottom WRITE setPaddingBottom)
    Q_PROPERTY(double columns READ columns WRITE setColumns)
    Q_PROPERTY(double columnWidth READ columnWidth WRITE setColumnWidth)
    Q_PROPERTY(double rowHeight READ rowHeight WRITE setRowHeight)
    Q_PROPERTY(QSizeF contentSize READ contentSize NOTIFY contentSizeChanged)
public:
    // The most rows one element covers in a pass; larger spans are cut to it.
    static constexpr double MaxRowSpan = 1000000;

    explicit GridLayout(QWidget* target = nullptr);
    ~GridLayout() override;

    // Space between neighbouring columns and rows; NaN and negative writes
    // are ignored.
    double gap() const { return _gap; }
    void setGap(double value);
    // The last value written; a write gives it to all four sides.
    double padding() const { return _padding; }
    void setPadding(double value);
    double paddingLeft() const { return _paddingLeft; }
    void setPaddingLeft(double value);
    double paddingRight() const { return _paddingRight; }
    void setPaddingRight(double value);
    double paddingTop() const { return _paddingTop; }
    void setPaddingTop(double value);
    double paddingBottom() const { return _paddingBottom; }
    void setPaddingBottom(double value);
    // Number of columns; NaN and values below 1 are ignored, fractions above 1
    // are kept.
    double columns() const { return _columns; }
    void setColumns(double value);
    // With a target and no fixed width: (target width - paddings - gaps) /
    // columns; otherwise the fixed width (NaN when unset). Writes above 0 fix
    // the width, any other value returns to the computed one.
    double columnWidth() const;
    void setColumnWidth(double value);
    // With a target and no fixed height: columnWidth(); otherwise the fixed
    // height. Writes above 0 fix it, any other value (0 too) makes cells square.
    double rowHeight() const;
    void setRowHeight(double value);

    // The size a scroller around the group scrolls over, set by the last
    // layout pass.
    QSizeF contentSize() const { return _contentSize; }

    // QLayout
    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    // The measured size: the extent of all blocks, raised to whole pixels.
    QSize sizeHint() const override;
    // The measured size when the column width is fixed; with computed columns
    // the measurement follows the width, so the minimum is left to
    // heightForWidth.
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    // The layout pass: places every element inside `rect`; the columns follow
    // the target's own width, not the width of `rect`.
    void setGeometry(const QRect& rect) override;
    // Drops the measurements kept per width (an element or a property
    // changed).
    void invalidate() override;

Q_SIGNALS:
    void contentSizeChanged();

private:
    struct Extent
    {
        double width = 0;
        double height = 0;
    };

    // One pass over the elements for the given target width; places them
    // with `origin` as the grid's top-left corner when `origin` is given.
    Extent runPass(double targetWidth, const QPoint* origin) const;
    GridPosition findFreePosition(const GridMatrix& matrix, double columns, double columnSpan, int columnCells,
                                  qint64 rowCells) const;
    double columnWidthFor(double targetWidth) const;
    double rowHeightFor(double targetWidth) const;
    double targetWidth() const;
    QSize measuredSize(double targetWidth) const;
    // Asks the target for a new measurement and layout.
    void changed();
    void setSide(double& field, double value);

    QList<QLayoutItem*> _items;
    // Measurements by target width until the next invalidate(): a view asks
    // for the same few widths many times while it is laid out.
    mutable QHash<double, QSize> _measured;
    QSizeF _contentSize{0, 0};

    double _gap = 6;
    double _padding = 0;
    double _paddingLeft = 0;
    double _paddingRight = 0;
    double _paddingTop = 0;
    double _paddingBottom = 0;
    double _columns = 1;
    double _columnWidth = NaN;
    double _rowHeight = NaN;
};

} // namespace Vantel::Core::Layouts

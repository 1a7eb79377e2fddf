/*
 * Tests a grid layout's placement, sizing and change notices, and the matrix of taken cells, which
 * has tests of its own. In the table-driven tests a _data slot fills the rows and the slot of the
 * same name runs once per row. The layout tests build a Group, set layout properties, parse a
 * short text into elements, run a pass through place() and compare cells or rectangles. They need
 * no visible window for that, because place() calls the layout directly. The tests for layout
 * requests and for resizing depend on Qt's events instead, so the order of activating, processing
 * events and comparing matters there.
 */
#include "Core/Interfaces/IGridElement.h"
#include "Core/Layouts/GridLayout.h"
#include "Core/Layouts/GridMatrix.h"
#include "Core/Layouts/GridPosition.h"
#include "Core/Utils/NumberText.h"
#include "Core/Utils/Values.h"

#include <QtTest>
#include <QWidget>

#include <cmath>
#include <limits>
#include <memory>

using Vantel::Core::Interfaces::IGridElement;
using Vantel::Core::Layouts::GridLayout;
using Vantel::Core::Layouts::GridMatrix;
using Vantel::Core::Layouts::GridPosition;
using Vantel::Core::Utils::NumberText;
using Vantel::NaN;

namespace {

const double Inf = std::numeric_limits<double>::infinity();

// A page element with spans and a preferred height.
class Element : public QWidget, public IGridElement
{
public:
    Element(double columnSpan, double rowSpan, int preferredHeight)
        : _columnSpan(columnSpan), _rowSpan(rowSpan), _preferredHeight(preferredHeight)
    {
    }

    double rowSpan() const override { return _rowSpan; }
    void setRowSpan(double value) override { _rowSpan = value; }
    double columnSpan() const override { return _columnSpan; }
    void setColumnSpan(double value) override { _columnSpan = value; }
    // The width hint is 0, so the widths expected in the tests come from the grid's columns and
    // not from the elements.
    QSize sizeHint() const override { return QSize(0, _preferredHeight); }
    // With a height for its width, the preferred height is given for any width.
    bool forWidth = false;
    // Smallest width passed to heightForWidth(). It is mutable because that method is const, and
    // it starts at the largest int so that an element that was never asked still passes the check
    // for >= 0 in bounded().
    mutable int narrowestAsked = std::numeric_limits<int>::max();
    bool hasHeightForWidth() const override { return forWidth; }
    int heightForWidth(int width) const override
    {
        narrowestAsked = std::min(narrowestAsked, width);
        return _preferredHeight;
    }

private:
    double _columnSpan;
    double _rowSpan;
    int _preferredHeight;
};

// A group with a grid layout. Elements are written as tokens separated by
// spaces: "CxR" (column and row span, any number text), or "p" for a plain
// widget; then optionally "~" (the height is one for the width), "@H"
// (preferred height), "!" (hidden) and "*N" (N such elements).
struct Group
{
    QWidget widget;
    // Raw pointer, as are the entries of elements: Group deletes neither itself. A test that
    // deletes the elements must also clear the list, because cells() and rects() read through it.
    GridLayout* layout;
    QList<QWidget*> elements;

    // The height does not limit placement: bounded() expects an element at y 9990 in a group of
    // the default height 400. The width matters wherever the column width is computed from it.
    explicit Group(int width, int height = 400)
    {
        widget.resize(width, height);
        layout = new GridLayout(&widget);
    }

    void add(const QString& text)
    {
        // Suffixes are stripped from the right, so they are recognised only in the order "@H",
        // "~", "!", "*N". For example "1x1@100*3" loses "*3", then "@100", and leaves "1x1" for
        // the spans.
        const QStringList tokens = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (QString token : tokens) {
            int repeat = 1;
            if (const qsizetype star = token.indexOf(QLatin1Char('*')); star >= 0) {
                // toInt() gives 0 for text that is not a number, so a "*" without a count adds no
                // element at all.
                repeat = token.mid(star + 1).toInt();
                token.truncate(star);
            }
            bool hidden = false;
            if (token.endsWith(QLatin1Char('!'))) {
                hidden = true;
                token.chop(1);
            }
            bool forWidth = false;
            if (token.endsWith(QLatin1Char('~'))) {
                forWidth = true;
                token.chop(1);
            }
            int preferred = 0;
            if (const qsizetype at = token.indexOf(QLatin1Char('@')); at >= 0) {
                preferred = token.mid(at + 1).toInt();
                token.truncate(at);
            }
            for (int i = 0; i < repeat; ++i) {
                QWidget* w;
                // A plain widget has no spans or height of its own to set, so "@H" and "~" have no
                // effect on it, while "!" and "*N" still apply.
                if (token == QLatin1String("p")) {
                    w = new QWidget;
                } else {
                    // The first "x" separates the spans. Number words such as NaN and Infinity
                    // contain no lowercase "x", so "NaNxNaN" and "Infinityx1" split in the right
                    // place.
                    const qsizetype x = token.indexOf(QLatin1Char('x'));
                    auto* element = new Element(NumberText::toNumber(token.left(x)),
                                                NumberText::toNumber(token.mid(x + 1)), preferred);
                    element->forWidth = forWidth;
                    w = element;
                }
                // Added before it is hidden, so that the explicit hide() is the last word on its
                // state.
                layout->addWidget(w);
                if (hidden)
                    w->hide();
                elements.append(w);
            }
        }
    }

    void place() { layout->setGeometry(widget.rect()); }

    // Each element's top-left cell as "column,row" ("-" when hidden), for a
    // layout whose padding is 0.
    QString cells() const
    {
        // Distance from one cell's start to the next. With cells of 10 and a gap of 2 it is 12, so
        // an element at x 24 is in column 2. Both values must be finite and the step above 0, or
        // the division below tells nothing.
        const double stepX = layout->columnWidth() + layout->gap();
        const double stepY = layout->rowHeight() + layout->gap();
        QStringList out;
        // isHidden() tells whether the element itself was hidden. isVisible() would be false for
        // the whole list here, since the group's widget is usually not shown.
        for (QWidget* w : elements) {
            if (w->isHidden())
                out << QStringLiteral("-");
            else
                out << QStringLiteral("%1,%2").arg(std::lround(w->x() / stepX)).arg(std::lround(w->y() / stepY));
        }
        return out.join(QLatin1Char(' '));
    }

    // Includes hidden elements, with the geometry they last had, in the order they were added.
    QList<QRect> rects() const
    {
        QList<QRect> out;
        for (QWidget* w : elements)
            out << w->geometry();
        return out;
    }
};

// Counts the layout requests a widget receives.
class LayoutRequests : public QObject
{
public:
    int count = 0;

protected:
    // Returns false so that the event still reaches the widget and its layout reacts as usual; the
    // filter only watches.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::LayoutRequest)
            ++count;
        return false;
    }
};

} // namespace

// QTest finds tests by their slots, so a new test must be a private slot, and its data function
// must have the same name plus "_data".
class tst_Grid : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void placements_data();
    void placements();
    void geometry_data();
    void geometry();
    void contentSizeAndMeasure();
    void columnsFollowTheTargetWidth();
    void properties();
    void layoutRequests_data();
    void layoutRequests();
    void hiddenElementKeepsItsBounds();
    void passesThatPlaceNothing();
    void withoutTarget();
    void bounded_data();
    void bounded();
    void matrixColumns_data();
    void matrixColumns();
    void matrixBlocks();
};

void tst_Grid::placements_data()
{
    // The values of a row must follow in the order of these columns and with the same types. A
    // double column needs 3.0 and not 3, because QTest checks the type of each value.
    QTest::addColumn<double>("columns");
    QTest::addColumn<QString>("elements");
    QTest::addColumn<QString>("expected");

    // The 2x2 block takes columns 1 and 2 of rows 0 and 1. The next element gets 0,1, the one
    // after finds rows 0 and 1 full and gets 0,2, and the 3x1 needs an empty row, which is row 3.
    QTest::newRow("worked example") << 3.0 << "1x1 2x2 1x1 1x1 3x1" << "0,0 1,0 0,1 0,2 0,3";
    // The 2x2 is cut to one column but keeps its two rows, 1 and 2, so the next element starts at
    // row 3.
    QTest::newRow("worked example in one column") << 1.0 << "1x1 2x2 1x1 1x1 3x1" << "0,0 0,1 0,3 0,4 0,5";
    QTest::newRow("equal places go left") << 3.0 << "1x1*4" << "0,0 1,0 2,0 0,1";
    // The 2x1 could start further left at 0,3, below the tall block, but 1,1 is higher up and
    // wins.
    QTest::newRow("topmost beats leftmost") << 3.0 << "1x3 1x1 1x1 2x1" << "0,0 1,0 2,0 1,1";
    // Elements do not have to follow each other on screen: the third and fourth go back up into
    // row 0, above the 3x1 that was added before them.
    QTest::newRow("small element fills a hole") << 3.0 << "1x1 3x1 1x1 1x1 1x1" << "0,0 0,1 1,0 2,0 0,2";
    QTest::newRow("tall block holds its rows") << 2.0 << "1x2 1x1 1x1 1x1" << "0,0 1,0 1,1 0,2";
    QTest::newRow("wide block waits for a free row") << 2.0 << "1x1 2x2 1x1" << "0,0 0,1 1,0";
    QTest::newRow("spans not above 0 read as 1") << 2.0 << "NaNxNaN 0x0 -1x-3 1x1" << "0,0 1,0 0,1 1,1";
    QTest::newRow("column span cut to columns") << 2.0 << "5x1 1x1" << "0,0 0,1";
    QTest::newRow("plain widgets are one cell") << 2.0 << "p 2x1 p p" << "0,0 0,1 1,0 0,2";
    // The hidden 2x2 is skipped as if it were absent, so the last element gets the cell right
    // after the first.
    QTest::newRow("hidden elements take no cells") << 2.0 << "1x1 2x2! 1x1" << "0,0 - 1,0";
    // Two rows give 10 + 2 + 10 = 22, less than the preferred 30; three give 34. The element grows
    // to three rows and the next one starts at row 3.
    QTest::newRow("tall element gets more rows") << 1.0 << "1x1@30 1x1" << "0,0 0,3";
    QTest::newRow("short element keeps its rows") << 1.0 << "1x4@1 1x1" << "0,0 0,4";
    // Fractions: a block takes the whole cells from its first one up to
    // first + span - 1, and at least one.
    QTest::newRow("fractional column count") << 2.5 << "1x1*4" << "0,0 1,0 2,0 0,1";
    QTest::newRow("column span 1.5 takes one cell") << 3.0 << "1.5x1 1x1 1x1" << "0,0 1,0 2,0";
    // From column 0 the cells run up to 0 + 2.5 - 1 = 1.5, which covers columns 0 and 1. A span of
    // 1.5 ends at 0.5 and covers column 0 alone.
    QTest::newRow("column span 2.5 takes two cells") << 3.0 << "2.5x1 1x1" << "0,0 2,0";
    QTest::newRow("row span 1.5 takes one row") << 1.0 << "1x1.5 1x1" << "0,0 0,1";
    QTest::newRow("span below 1 takes one cell") << 2.0 << "0.5x0.5 1x1 1x1" << "0,0 1,0 0,1";
}

void tst_Grid::placements()
{
    QFETCH(double, columns);
    QFETCH(QString, elements);
    QFETCH(QString, expected);

    // With fixed cell sizes the width of 300 plays no part in the expected cells.
    Group group(300);
    group.layout->setColumns(columns);
    group.layout->setColumnWidth(10);
    group.layout->setRowHeight(10);
    group.layout->setGap(2);
    group.add(elements);
    group.place();
    QCOMPARE(group.cells(), expected);
}

void tst_Grid::geometry_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<double>("columns");
    QTest::addColumn<double>("gap");
    QTest::addColumn<double>("padding");
    QTest::addColumn<double>("rowHeight");
    QTest::addColumn<QString>("elements");
    QTest::addColumn<QList<QRect>>("expected");

    // Columns are (606 - 2 * 6) / 3 = 198 wide. A NaN row height makes the rows as high as the
    // columns are wide, and the 2x2 includes the gap it spans: 2 * 198 + 6 = 402.
    QTest::newRow("606 wide, 3 columns, square cells")
        << 606 << 3.0 << 6.0 << 0.0 << NaN << "1x1 2x2 1x1"
        << QList<QRect>{{0, 0, 198, 198}, {204, 0, 402, 402}, {0, 204, 198, 198}};
    // The padding comes off both sides first: (626 - 20 - 12) / 3 = 198. The second element starts
    // at 10 + 198 + 6 = 214.
    QTest::newRow("padding moves the grid and narrows the columns")
        << 626 << 3.0 << 6.0 << 10.0 << NaN << "1x1 1x1"
        << QList<QRect>{{10, 10, 198, 198}, {214, 10, 198, 198}};
    QTest::newRow("no gap") << 300 << 3.0 << 0.0 << 0.0 << NaN << "1x1 2x1"
                            << QList<QRect>{{0, 0, 100, 100}, {100, 0, 200, 100}};
    // Columns are (600 - 18) / 4 = 145.5 wide. Left and right edges are rounded separately, not
    // the width: the second runs from 151.5 to 297, so from 152 to 297, and is 145 wide. This
    // keeps the last right edge at exactly 600, where rounded widths would add up their errors.
    QTest::newRow("fractional column width rounds the edges")
        << 600 << 4.0 << 6.0 << 0.0 << NaN << "1x1*4"
        << QList<QRect>{{0, 0, 146, 146}, {152, 0, 145, 146}, {303, 0, 146, 146}, {455, 0, 145, 146}};
    QTest::newRow("column span cut to the full width")
        << 606 << 3.0 << 6.0 << 0.0 << NaN << "7x1" << QList<QRect>{{0, 0, 606, 198}};
    // Two rows of 67 with a gap of 6 make 140, three make 213, which is the first height to reach
    // 200. The next element starts at 3 * 73 = 219.
    QTest::newRow("preferred 200 in rows of 67 takes 3 rows")
        << 300 << 1.0 << 6.0 << 0.0 << 67.0 << "1x1@200 1x1"
        << QList<QRect>{{0, 0, 300, 213}, {0, 219, 300, 67}};
    // Four rows give 286, still below 300, so the block grows to five: 5 * 67 + 4 * 6 = 359.
    QTest::newRow("preferred 300 over 2 given rows takes 5")
        << 300 << 1.0 << 6.0 << 0.0 << 67.0 << "1x2@300" << QList<QRect>{{0, 0, 300, 359}};
    // A preferred height equal to the block's 2 * 67 + 6 = 140 adds no row; one pixel more would.
    QTest::newRow("preferred just fits its block")
        << 300 << 1.0 << 6.0 << 0.0 << 67.0 << "1x2@140 1x1" << QList<QRect>{{0, 0, 300, 140}, {0, 146, 300, 67}};
    QTest::newRow("short gallery keeps 4 rows")
        << 300 << 1.0 << 6.0 << 0.0 << 67.0 << "1x4@10 1x1" << QList<QRect>{{0, 0, 300, 286}, {0, 292, 300, 67}};
    // The width uses the fraction, 1.5 * (198 + 6) - 6 = 300, while only one whole cell is taken.
    // The second element therefore still starts at 204 and the two rectangles overlap.
    QTest::newRow("fractional column span widens the block")
        << 606 << 3.0 << 6.0 << 0.0 << NaN << "1.5x1 1x1" << QList<QRect>{{0, 0, 300, 198}, {204, 0, 198, 198}};
}

void tst_Grid::geometry()
{
    QFETCH(int, width);
    QFETCH(double, columns);
    QFETCH(double, gap);
    QFETCH(double, padding);
    QFETCH(double, rowHeight);
    QFETCH(QString, elements);
    QFETCH(QList<QRect>, expected);

    Group group(width);
    group.layout->setColumns(columns);
    group.layout->setGap(gap);
    group.layout->setPadding(padding);
    group.layout->setRowHeight(rowHeight);
    group.add(elements);
    group.place();
    QCOMPARE(group.rects(), expected);

    // The rectangle's corner is the grid's origin.
    group.layout->setGeometry(group.widget.rect().translated(5, 7));
    for (QRect& r : expected)
        r.translate(5, 7);
    QCOMPARE(group.rects(), expected);
}

void tst_Grid::contentSizeAndMeasure()
{
    Group group(606);
    group.layout->setColumns(3);
    group.add(QStringLiteral("1x1 2x2 1x1 1x1 3x1"));
    // Created before the first pass, so that the change it makes is counted.
    QSignalSpy changed(group.layout, &GridLayout::contentSizeChanged);

    group.place();
    // Four rows of 198 with three gaps of 6.
    QCOMPARE(group.layout->contentSize(), QSizeF(606, 810));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(group.layout->sizeHint(), QSize(606, 810));
    // An identical pass leaves the content size as it was and must not signal again.
    group.place();
    QCOMPARE(changed.size(), 1);

    // Computed columns: the measurement follows the width.
    QVERIFY(group.layout->hasHeightForWidth());
    // At 306 the columns are (306 - 12) / 3 = 98 wide. The elements keep their four rows, which
    // are now 98 high as well, so the height is 410.
    QCOMPARE(group.layout->heightForWidth(306), 4 * 98 + 3 * 6);
    // With computed columns the minimum is 0 x 0, so the layout does not stop its widget from
    // shrinking.
    QCOMPARE(group.layout->minimumSize(), QSize(0, 0));

    // Padding narrows the columns and adds to the extent on every side.
    group.layout->setPadding(10);
    group.place();
    // The content size keeps its fraction, here a height of about 803.33, unlike sizeHint(), which
    // returns whole pixels.
    QCOMPARE(group.layout->contentSize(), QSizeF(606, 10 + 4 * (574.0 / 3) + 3 * 6 + 10));

    // Fixed columns: the measurement is the minimum too, raised to whole pixels.
    group.layout->setPadding(0);
    group.layout->setColumnWidth(10.25);
    group.layout->setRowHeight(10.5);
    group.layout->setGap(0);
    group.place();
    // Three columns of 10.25 make 30.75, and four rows of 10.5 make 42. The width no longer
    // follows the widget's 606.
    QCOMPARE(group.layout->contentSize(), QSizeF(30.75, 42));
    QVERIFY(!group.layout->hasHeightForWidth());
    QCOMPARE(group.layout->sizeHint(), QSize(31, 42));
    QCOMPARE(group.layout->minimumSize(), QSize(31, 42));

    // A measurement without any element in the last column is narrower.
    Group narrow(606);
    narrow.layout->setColumns(3);
    narrow.add(QStringLiteral("1x1"));
    // The single element ends at 198 although the three columns would reach 606. No pass has run
    // here, so the measurement does not depend on one.
    QCOMPARE(narrow.layout->sizeHint(), QSize(198, 198));
}

void tst_Grid::columnsFollowTheTargetWidth()
{
    Group group(606);
    group.layout->setColumns(3);
    group.add(QStringLiteral("1x1 2x2"));
    // The widget is shown here because the later resize has to reach the layout through Qt's
    // events.
    group.widget.show();
    group.layout->activate();
    QCOMPARE(group.elements[1]->geometry(), QRect(204, 0, 402, 402));
    QCOMPARE(group.layout->columnWidth(), 198.0);

    group.widget.resize(306, 400);
    // The computed sizes follow the new width at once, (306 - 12) / 3 = 98, before the elements
    // have been moved.
    QCOMPARE(group.layout->columnWidth(), 98.0);
    QCOMPARE(group.layout->rowHeight(), 98.0);
    // The elements move once the layout handles the resize, so this comparison retries while
    // events are processed. The block starts at 98 + 6 = 104 and is 2 * 98 + 6 = 202 wide.
    QTRY_COMPARE(group.elements[1]->geometry(), QRect(104, 0, 202, 202));
}

void tst_Grid::properties()
{
    Group group(606);
    GridLayout& layout = *group.layout;
    QCOMPARE(layout.gap(), 6.0);
    QCOMPARE(layout.columns(), 1.0);
    QCOMPARE(layout.padding(), 0.0);

    // Gaps that are NaN or below 0 are ignored and the earlier value stays; 0 is a valid gap.
    layout.setGap(NaN);
    layout.setGap(-1);
    QCOMPARE(layout.gap(), 6.0);
    layout.setGap(0);
    QCOMPARE(layout.gap(), 0.0);
    // Back to 6, because the column widths expected below count two gaps: (606 - 12) / 3 = 198.
    layout.setGap(6);

    // Column counts below 1 and NaN are ignored, but a fraction above 1 is kept as it was written
    // and not rounded.
    layout.setColumns(0);
    layout.setColumns(NaN);
    layout.setColumns(0.5);
    QCOMPARE(layout.columns(), 1.0);
    layout.setColumns(2.5);
    QCOMPARE(layout.columns(), 2.5);
    layout.setColumns(3);

    // Computed from the width until fixed; invalid writes return to it.
    QCOMPARE(layout.columnWidth(), 198.0);
    layout.setColumnWidth(100);
    QCOMPARE(layout.columnWidth(), 100.0);
    // While no row height is fixed, the rows follow the fixed column width too.
    QCOMPARE(layout.rowHeight(), 100.0);
    layout.setColumnWidth(0);
    QCOMPARE(layout.columnWidth(), 198.0);
    layout.setColumnWidth(100);
    layout.setColumnWidth(-3);
    QCOMPARE(layout.columnWidth(), 198.0);

    layout.setRowHeight(67);
    QCOMPARE(layout.rowHeight(), 67.0);
    layout.setRowHeight(0);
    QCOMPARE(layout.rowHeight(), 198.0);

    // padding is the last value given; each write goes to all four sides.
    layout.setPadding(10);
    QCOMPARE(layout.paddingLeft(), 10.0);
    QCOMPARE(layout.paddingRight(), 10.0);
    QCOMPARE(layout.paddingTop(), 10.0);
    QCOMPARE(layout.paddingBottom(), 10.0);
    QCOMPARE(layout.columnWidth(), (606 - 20 - 12) / 3.0);
    // A write to one side does not change padding, so padding cannot be used to read what the
    // sides hold.
    layout.setPaddingLeft(0);
    QCOMPARE(layout.padding(), 10.0);
    QCOMPARE(layout.paddingLeft(), 0.0);
    // Equal to the last value: ignored, paddingLeft stays.
    layout.setPadding(10);
    QCOMPARE(layout.paddingLeft(), 0.0);

    // The same through the property system.
    QVERIFY(layout.setProperty("columns", 4.0));
    QCOMPARE(layout.property("columns").toDouble(), 4.0);
}

void tst_Grid::layoutRequests_data()
{
    // The name must be one of the layout's declared properties. setProperty() stores an unknown
    // name as a dynamic property without changing the layout, and a row that expects no request
    // would then prove nothing.
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<double>("initial");
    QTest::addColumn<double>("written");
    QTest::addColumn<bool>("requested");

    // A request is expected only when the stored value really changes: equal values and rejected
    // ones, such as 0 or NaN columns, cause none.
    QTest::newRow("columns equal") << QByteArray("columns") << 2.0 << 2.0 << false;
    QTest::newRow("columns changed") << QByteArray("columns") << 2.0 << 3.0 << true;
    QTest::newRow("columns 0") << QByteArray("columns") << 2.0 << 0.0 << false;
    QTest::newRow("columns NaN") << QByteArray("columns") << 2.0 << NaN << false;
    QTest::newRow("columns fractional") << QByteArray("columns") << 2.0 << 2.5 << true;
    QTest::newRow("gap equal") << QByteArray("gap") << 6.0 << 6.0 << false;
    QTest::newRow("gap negative") << QByteArray("gap") << 6.0 << -1.0 << false;
    QTest::newRow("gap 0") << QByteArray("gap") << 6.0 << 0.0 << true;
    // An invalid width means computed, and NaN already put it in that state, so nothing changes.
    // From a fixed 100, as two rows below, the same kind of write is a change.
    QTest::newRow("columnWidth 0 while computed") << QByteArray("columnWidth") << NaN << 0.0 << false;
    QTest::newRow("columnWidth fixed") << QByteArray("columnWidth") << NaN << 100.0 << true;
    QTest::newRow("columnWidth back to computed") << QByteArray("columnWidth") << 100.0 << -1.0 << true;
    QTest::newRow("rowHeight 0 while square") << QByteArray("rowHeight") << NaN << 0.0 << false;
    QTest::newRow("rowHeight fixed") << QByteArray("rowHeight") << NaN << 67.0 << true;
    QTest::newRow("padding equal") << QByteArray("padding") << 0.0 << 0.0 << false;
    QTest::newRow("padding changed") << QByteArray("padding") << 0.0 << 10.0 << true;
    QTest::newRow("paddingTop NaN") << QByteArray("paddingTop") << 0.0 << NaN << true;
    // NaN is not equal to itself, so a plain comparison would see a change on every write. This
    // row requires NaN after NaN to count as equal.
    QTest::newRow("paddingTop NaN again") << QByteArray("paddingTop") << NaN << NaN << false;
}

void tst_Grid::layoutRequests()
{
    QFETCH(QByteArray, property);
    QFETCH(double, initial);
    QFETCH(double, written);
    QFETCH(bool, requested);

    Group group(606);
    group.add(QStringLiteral("1x1"));
    group.layout->setProperty(property.constData(), initial);
    LayoutRequests requests;
    group.widget.installEventFilter(&requests);
    // Adding the element and writing the initial value may leave a request pending. Activating the
    // layout and processing events clears it, and the count is then reset, so that the later count
    // comes from the second write alone.
    group.layout->activate();
    QCoreApplication::processEvents();
    requests.count = 0;

    group.layout->setProperty(property.constData(), written);
    // Layout requests are posted, not sent directly, so they arrive only when events are
    // processed.
    QCoreApplication::processEvents();
    // Only whether a request came is compared, since the number of events is not part of the rule.
    QCOMPARE(requests.count > 0, requested);
}

void tst_Grid::hiddenElementKeepsItsBounds()
{
    Group group(606);
    group.layout->setColumns(3);
    group.add(QStringLiteral("1x1 1x1 1x1"));
    group.place();
    const QRect second = group.elements[1]->geometry();

    group.elements[1]->hide();
    group.place();
    QCOMPARE(group.elements[1]->geometry(), second);
    // The third element has moved into the cell the hidden one gave up, so the two share a
    // rectangle although only one is shown.
    QCOMPARE(group.elements[2]->geometry(), second);
}

void tst_Grid::passesThatPlaceNothing()
{
    Group group(606);
    group.layout->setColumns(3);
    group.add(QStringLiteral("1x1 2x2"));
    group.place();
    // Changing to one column after this makes skipped passes visible: a pass that did run would
    // widen the elements to 606 and these rectangles would no longer match.
    const QList<QRect> before = group.rects();
    const QSizeF content = group.layout->contentSize();

    // A width or height of 0 places nothing.
    group.layout->setColumns(1);
    group.layout->setGeometry(QRect(0, 0, 0, 400));
    group.layout->setGeometry(QRect(0, 0, 606, 0));
    QCOMPARE(group.rects(), before);
    QCOMPARE(group.layout->contentSize(), content);

    // Without elements the content size is 0 x 0.
    qDeleteAll(group.elements);
    // qDeleteAll() leaves the deleted pointers in the list, and they must not be read again.
    group.elements.clear();
    QCOMPARE(group.layout->count(), 0);
    // Unlike a pass with a width or height of 0, which keeps the old content size, a pass without
    // elements resets it.
    group.place();
    QCOMPARE(group.layout->contentSize(), QSizeF(0, 0));
}

void tst_Grid::withoutTarget()
{
    // Without a widget there is no width to compute columns from, so the computed sizes are NaN. A
    // fixed column width can still be read back, but the row height stays NaN even then.
    GridLayout layout;
    QVERIFY(std::isnan(layout.columnWidth()));
    QVERIFY(std::isnan(layout.rowHeight()));
    layout.setColumnWidth(50);
    QCOMPARE(layout.columnWidth(), 50.0);
    QVERIFY(std::isnan(layout.rowHeight()));
    QCOMPARE(layout.sizeHint(), QSize(0, 0));
    // -1 is Qt's answer for a layout without a height for its width.
    QCOMPARE(layout.heightForWidth(100), -1);
    layout.setGeometry(QRect(0, 0, 100, 100));
    QCOMPARE(layout.contentSize(), QSizeF(0, 0));
}

void tst_Grid::bounded_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<double>("columns");
    QTest::addColumn<double>("gap");
    QTest::addColumn<double>("padding");
    QTest::addColumn<double>("columnWidth");
    QTest::addColumn<double>("rowHeight");
    QTest::addColumn<QString>("elements");
    QTest::addColumn<QRect>("last");

    // Row spans are cut to MaxRowSpan (1e6) rows.
    QTest::newRow("row span 1e9") << 200 << 2.0 << 0.0 << 0.0 << 10.0 << 10.0 << "1x1e9 1x1 2x1"
                                  << QRect(0, 10000000, 20, 10);
    QTest::newRow("row span Infinity") << 200 << 2.0 << 0.0 << 0.0 << 10.0 << 10.0 << "1xInfinity 1x1 2x1"
                                       << QRect(0, 10000000, 20, 10);
    // The span is cut to the three columns, which fills row 0 and sends the second element to row
    // 1.
    QTest::newRow("column span Infinity") << 300 << 3.0 << 0.0 << 0.0 << 10.0 << 10.0 << "Infinityx1 1x1"
                                          << QRect(0, 10, 10, 10);
    // Positions are clamped to the widget size range.
    QTest::newRow("pixels past the range") << 100 << 1.0 << 6.0 << 0.0 << NaN << 100.0 << "1x1e9 1x1"
                                           << QRect(0, QWIDGETSIZE_MAX, 100, 0);
    // A pass uses at most GridMatrix::MaxColumns (128) columns.
    QTest::newRow("columns 1e9") << 300 << 1e9 << 0.0 << 0.0 << 1.0 << 1.0 << "1x1*129" << QRect(0, 1, 1, 1);
    QTest::newRow("columns Infinity") << 300 << Inf << 0.0 << 0.0 << 1.0 << 1.0 << "1x1*129" << QRect(0, 1, 1, 1);
    // The computed width, (300 - 6 * (1e9 - 1)) / 1e9, is just above -6. Adding the gap gives a
    // step of almost 0, so the elements sit at the origin, and their negative size becomes 0.
    QTest::newRow("columns 1e9 computed width") << 300 << 1e9 << 6.0 << 0.0 << NaN << NaN << "1x1*200"
                                                << QRect(0, 0, 0, 0);
    // (12 - 12) / 3 = 0, so the rows are 0 high as well. More of them cannot be counted by
    // dividing by the height, and the elements keep one row: the fourth is in row 1, one gap down
    // at y 6.
    QTest::newRow("zero-size columns") << 12 << 3.0 << 6.0 << 0.0 << NaN << NaN << "1x1@100*3 1x1"
                                       << QRect(0, 6, 0, 0);
    // (10 - 12) / 3 is about -0.67, which makes a step of about 5.33. The second element lands at
    // x 5 with its negative size cut to 0.
    QTest::newRow("negative column width") << 10 << 3.0 << 6.0 << 0.0 << NaN << NaN << "1x1@100 1x1"
                                           << QRect(5, 0, 0, 0);
    // An element is never asked for its height at a width below 0.
    QTest::newRow("negative column width, height for width")
        << 10 << 3.0 << 6.0 << 0.0 << NaN << 67.0 << "1x1@100~ 1x1~" << QRect(5, 0, 0, 67);
    // A height of 1000 in rows of 1e-300 would take 1e303 rows, far more than a 64-bit row number
    // can hold, so the count has to be limited before it becomes an integer.
    QTest::newRow("tiny row height, tall element") << 100 << 1.0 << 0.0 << 0.0 << NaN << 1e-300 << "1x1@1000 1x1"
                                                   << QRect(0, 0, 100, 0);
    QTest::newRow("NaN padding") << 200 << 2.0 << 6.0 << NaN << NaN << NaN << "1x1 2x2 1x1@500" << QRect(0, 0, 0, 0);
    QTest::newRow("infinite gap") << 200 << 2.0 << Inf << 0.0 << NaN << NaN << "1x1 2x2 1x1@500"
                                  << QRect(0, 0, 0, 0);
    // Element 3000 is the third in row 999, so it is at x 20 and y 9990.
    QTest::newRow("more elements than a screen of cells") << 30 << 3.0 << 0.0 << 0.0 << 10.0 << 10.0 << "1x1*3000"
                                                          << QRect(20, 9990, 10, 10);
}

void tst_Grid::bounded()
{
    QFETCH(int, width);
    QFETCH(double, columns);
    QFETCH(double, gap);
    QFETCH(double, padding);
    QFETCH(double, columnWidth);
    QFETCH(double, rowHeight);
    QFETCH(QString, elements);
    QFETCH(QRect, last);

    Group group(width);
    group.layout->setColumns(columns);
    group.layout->setGap(gap);
    group.layout->setPadding(padding);
    group.layout->setColumnWidth(columnWidth);
    group.layout->setRowHeight(rowHeight);
    group.add(elements);
    group.place();
    // The last position depends on the cells taken by the elements before it, so it stands for the
    // whole pass.
    QCOMPARE(group.elements.last()->geometry(), last);

    const QSize measured = group.layout->sizeHint();
    QVERIFY(measured.width() >= 0 && measured.width() <= QWIDGETSIZE_MAX);
    QVERIFY(measured.height() >= 0 && measured.height() <= QWIDGETSIZE_MAX);
    // Only the upper limit is checked, because -1 is a valid answer that means no height for the
    // width.
    QVERIFY(group.layout->heightForWidth(width) <= QWIDGETSIZE_MAX);
    const QSizeF content = group.layout->contentSize();
    QVERIFY(!std::isnan(content.width()) && !std::isnan(content.height()));
    // as_const() keeps the loop from detaching the list. The cast skips plain widgets, which
    // record no widths.
    for (QWidget* widget : std::as_const(group.elements))
        if (const auto* element = dynamic_cast<const Element*>(widget))
            QVERIFY(element->narrowestAsked >= 0);
}

void tst_Grid::matrixColumns_data()
{
    QTest::addColumn<double>("columns");
    QTest::addColumn<int>("count");

    // A fraction counts as a further column, so 2.5 gives 3. Values not above 0 and NaN give an
    // empty matrix, and huge ones stop at the maximum.
    QTest::newRow("3") << 3.0 << 3;
    QTest::newRow("2.5") << 2.5 << 3;
    QTest::newRow("1") << 1.0 << 1;
    QTest::newRow("0") << 0.0 << 0;
    QTest::newRow("-1") << -1.0 << 0;
    QTest::newRow("NaN") << NaN << 0;
    QTest::newRow("1e9") << 1e9 << GridMatrix::MaxColumns;
    QTest::newRow("Infinity") << Inf << GridMatrix::MaxColumns;
}

void tst_Grid::matrixColumns()
{
    QFETCH(double, columns);
    QFETCH(int, count);
    QCOMPARE(GridMatrix::create(columns).columnCount(), count);
}

void tst_Grid::matrixBlocks()
{
    GridMatrix matrix = GridMatrix::create(3);
    // The arguments are first column, column count, first row and row count: this takes columns 0
    // and 1 in rows 0 to 2. The next call takes the single cell at column 2, row 1.
    matrix.take(0, 2, 0, 3);
    matrix.take(2, 1, 1, 1);
    QVERIFY(matrix.isTaken(0, 0));
    QVERIFY(matrix.isTaken(1, 2));
    QVERIFY(!matrix.isTaken(0, 3));
    QVERIFY(!matrix.isTaken(2, 0));
    QVERIFY(matrix.isTaken(2, 1));
    // Cells outside the matrix are not taken, yet a block that reaches past the last column is not
    // free either, as the last isFree() check shows. One answer is therefore not simply the
    // opposite of the other.
    QVERIFY(!matrix.isTaken(3, 0));
    QVERIFY(!matrix.isTaken(0, -1));
    QVERIFY(matrix.isFree(0, 3, 3, 5));
    QVERIFY(!matrix.isFree(1, 2, 2, 1));
    QVERIFY(!matrix.isFree(2, 2, 9, 1));

    QCOMPARE(matrix.findFreeRow(2, 1, 1), 0);
    // Column 2 is free in row 0, but two rows from there would hit the taken cell in row 1, so the
    // first fit starts at row 2.
    QCOMPARE(matrix.findFreeRow(2, 1, 2), 2);
    QCOMPARE(matrix.findFreeRow(1, 2, 1), 3);
    QCOMPARE(matrix.findFreeRow(0, 3, 1), 3);
    // Two columns from column 2 would need a fourth column, so no row can ever fit and the answer
    // is -1.
    QCOMPARE(matrix.findFreeRow(2, 2, 1), -1);

    // Runs: a huge block costs one entry; neighbours merge.
    GridMatrix tall = GridMatrix::create(1);
    // Rows here need 64 bits. The first two blocks touch and end before row 1000000000001, and the
    // third starts one row later. That leaves a hole of one row, while two free rows are first
    // found after the third block.
    tall.take(0, 1, 0, 1000000000000LL);
    tall.take(0, 1, 1000000000000LL, 1);
    tall.take(0, 1, 1000000000002LL, 5);
    QCOMPARE(tall.findFreeRow(0, 1, 1), 1000000000001LL);
    QCOMPARE(tall.findFreeRow(0, 1, 2), 1000000000007LL);
    QVERIFY(tall.isTaken(0, 999999999999LL));
    // The search stops once it can no longer beat a row already found.
    QVERIFY(tall.findFreeRow(0, 1, 1, 5) >= 5);

    // Free rows between blocks are found.
    GridMatrix gaps = GridMatrix::create(2);
    gaps.take(0, 1, 0, 2);
    gaps.take(1, 1, 3, 2);
    // Row 2 is the one row free in both columns before row 5: column 0 is taken up to row 1 and
    // column 1 in rows 3 and 4. A block two rows high does not fit there and goes to row 5.
    QCOMPARE(gaps.findFreeRow(0, 2, 1), 2);
    QCOMPARE(gaps.findFreeRow(0, 2, 2), 5);

    // A position made without values is invalid, so it can stand for no place found.
    const GridPosition none;
    QVERIFY(!none.isValid());
}

// QTEST_MAIN creates the application object that the widgets need before the tests run. The moc
// file is included after it because the Q_OBJECT class is declared in a source file and not in a
// header.
QTEST_MAIN(tst_Grid)
#include "tst_Grid.moc"

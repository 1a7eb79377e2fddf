// The timetable grid: fixed column widths, the font steps of wrapped cell
// and header texts, the sortable header states and the sort arrow.

#include "Core/Components/StyleManager.h"
#include "Core/Xml/XmlElement.h"
#include "Support/Clocks.h"
#include "Support/ScaledApplication.h"
#include "Viewer/Component/Renderer/TimetableDataGridHeaderRenderer.h"
#include "Viewer/Component/Renderer/TimetableDataGridItemRenderer.h"
#include "Viewer/Component/TimetableDataGrid.h"
#include "Viewer/Component/TimetableDataGridHeader.h"
#include "Viewer/Component/TimetableDataGridModel.h"

#include <QGraphicsOpacityEffect>
#include <QSignalSpy>
#include <QtTest>
#include <cmath>
#include <memory>

using namespace Vantel::Pagora::Viewer::Component;
using Renderer::TimetableDataGridHeaderRenderer;
using Renderer::TimetableDataGridItemRenderer;
using Vantel::Core::Xml::XmlElement;

namespace {

// Builds one column per field name. The header text is the field in upper case, so a test can tell
// the two apart: "thema" gives the header "THEMA". The other members keep their defaults, and
// unsortableColumn() counts on a column being sortable by default.
QList<TimetableDataGridColumn> columnsOf(const QStringList& fields)
{
    QList<TimetableDataGridColumn> columns;
    for (const QString& name : fields) {
        TimetableDataGridColumn column;
        column.dataField = name;
        column.headerText = name.toUpper();
        columns.append(column);
    }
    return columns;
}

// The root element is only a wrapper and its children become the rows: "<R><E/></R>" gives one row
// without any attributes.
QList<XmlElement> rowsOf(const QString& document)
{
    return XmlElement::parse(document).children();
}

// Reads the cells through the model from the top row down, so the list has the order after
// sorting. An attribute that a row lacks comes out as an empty string.
QStringList shownColumn(const TimetableDataGrid& grid, int column)
{
    QStringList result;
    for (int row = 0; row < grid.model()->rowCount(); ++row)
        result.append(grid.model()->index(row, column).data().toString());
    return result;
}

// The pixel size the steps end at for a text that never fits on one line.
double endOfSteps(double start, double scale, const QList<double>& steps, QList<double>* path)
{
    // Follows the steps until nextFontSize() answers NaN, which is the only way out of the loop,
    // so each answer has to bring the size nearer to the last step. From 24 at scale 1 with the
    // cell steps, the path receives 18 and 16 and the function returns 16. The start size itself
    // is not put into the path, which must not be null.
    double size = start;
    for (;;) {
        const double next = TimetableDataGridItemRenderer::nextFontSize(size, scale, steps);
        if (std::isnan(next))
            return size;
        path->append(next);
        size = next;
    }
}

} // namespace

// Each test function gets its own clocks and application from init(), so a scale factor set in one
// test does not reach the next.
class TimetableGridTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void columnWidthBeforeColumns();
    void columnWidthAfterColumns();
    void columnWidthUnset_data();
    void columnWidthUnset();
    void fontSteps_data();
    void fontSteps();
    void wrappedTextShrinks_data();
    void wrappedTextShrinks();
    void headersWithoutSorting();
    void sortByHeaderTouch();
    void unsortableColumn();
    void cells();
    void hasData();
    void disabledLook();
    void headerHeight();
    void readOnly();

private:
    // Declared before the application, so that the clocks outlive it if the members are destroyed
    // without cleanup().
    std::unique_ptr<Vantel::Tests::ManualClocks> _Clocks;
    std::unique_ptr<Vantel::Tests::ScaledApplication> _App;
};

void TimetableGridTest::init()
{
    _Clocks = std::make_unique<Vantel::Tests::ManualClocks>();
    _App = std::make_unique<Vantel::Tests::ScaledApplication>(1.0);
}

void TimetableGridTest::cleanup()
{
    // Objects given to deleteLater() are deleted here, while the clocks and the application still
    // exist. The null receiver means that the pending deletions of all objects are carried out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The style manager is one instance for the whole process, so what a test changed in it would
    // otherwise reach the next test.
    Vantel::Core::Components::StyleManager::instance().resetForTest();
    _App.reset();
    _Clocks.reset();
}

void TimetableGridTest::columnWidthBeforeColumns()
{
    TimetableDataGrid grid;
    QSignalSpy changed(&grid, &TimetableDataGrid::columnWidthChanged);
    // The width arrives while there are no columns. The grid has to keep it and apply it to the
    // columns set later. The second call with the same value must not signal again.
    grid.setFixedColumnWidth(250);
    grid.setFixedColumnWidth(250);
    QCOMPARE(changed.size(), 1);
    grid.setColumns(columnsOf({"a", "b", "c"}));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(grid.columnWidth(i), 250);
}

void TimetableGridTest::columnWidthAfterColumns()
{
    // Set before the grid is built. With factor 2, a width of 250 units becomes 500 pixels in a
    // grid whose columns already exist.
    _App->factor = 2;
    TimetableDataGrid grid;
    grid.setColumns(columnsOf({"a", "b"}));
    grid.setFixedColumnWidth(250);
    // Units times the scale factor.
    QCOMPARE(grid.columnWidth(0), 500);
    QCOMPARE(grid.columnWidth(1), 500);
}

void TimetableGridTest::columnWidthUnset_data()
{
    QTest::addColumn<double>("width");
    // NaN marks the row in which columnWidthUnset() does not call the setter at all.
    QTest::newRow("never set") << std::nan("");
    QTest::newRow("zero") << 0.0;
    QTest::newRow("negative") << -5.0;
}

void TimetableGridTest::columnWidthUnset()
{
    QFETCH(double, width);
    TimetableDataGrid grid;
    grid.setColumns(columnsOf({"a", "b"}));
    // The default width is read from the grid itself, so the test does not depend on a particular
    // number of pixels.
    const int defaultWidth = grid.columnWidth(0);
    if (!std::isnan(width))
        grid.setFixedColumnWidth(width);
    // Setting the columns again would bring out a width that had been stored by mistake: 0 and -5
    // must count as no fixed width here too.
    grid.setColumns(columnsOf({"a", "b"}));
    QCOMPARE(grid.columnWidth(0), defaultWidth);
    QCOMPARE(grid.columnWidth(1), defaultWidth);
}

void TimetableGridTest::fontSteps_data()
{
    QTest::addColumn<bool>("header");
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("start");
    QTest::addColumn<QList<double>>("path");

    // A path lists the sizes after the start, each step multiplied by the scale.
    QTest::newRow("cell from 24") << false << 1.0 << 24.0 << QList<double>{18, 16};
    QTest::newRow("cell from 18") << false << 1.0 << 18.0 << QList<double>{16};
    // The next size is the largest step below the present one, so 17 goes to 16 although 17 is not
    // a step itself.
    QTest::newRow("cell from 17") << false << 1.0 << 17.0 << QList<double>{16};
    QTest::newRow("cell from 16") << false << 1.0 << 16.0 << QList<double>{};
    // 12 is already below the last step. Going to 16 would enlarge the text, so the path stays
    // empty.
    QTest::newRow("cell from 12: never larger") << false << 1.0 << 12.0 << QList<double>{};
    // The steps 18 and 16 become 36 and 32 at scale 2.
    QTest::newRow("cell at scale 2") << false << 2.0 << 48.0 << QList<double>{36, 32};
    QTest::newRow("header from 24") << true << 1.0 << 24.0 << QList<double>{21, 18, 16};
    QTest::newRow("header from 21") << true << 1.0 << 21.0 << QList<double>{18, 16};
    // 19 lies between two header steps: 21 is passed over because it would be larger, and the path
    // begins at 18.
    QTest::newRow("header from 19") << true << 1.0 << 19.0 << QList<double>{18, 16};
    QTest::newRow("header at scale 1.5") << true << 1.5 << 36.0 << QList<double>{31.5, 27, 24};
}

void TimetableGridTest::fontSteps()
{
    QFETCH(bool, header);
    QFETCH(double, scale);
    QFETCH(double, start);
    QFETCH(QList<double>, path);
    // Headers and cells share the stepping function of the item renderer; only the list of steps
    // differs.
    const QList<double> steps =
        header ? TimetableDataGridHeaderRenderer::fontSteps() : TimetableDataGridItemRenderer::fontSteps();
    QList<double> taken;
    endOfSteps(start, scale, steps, &taken);
    QCOMPARE(taken, path);
}

void TimetableGridTest::wrappedTextShrinks_data()
{
    QTest::addColumn<bool>("header");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<double>("expected");

    const QString longText = QStringLiteral("Grundstoff 3: Verkehrszeichen und Verkehrseinrichtungen");
    // At a width of 150 the long text still wraps at the smallest step, so the size ends there and
    // the text stays on several lines.
    QTest::newRow("cell keeps wrapping: 16") << false << longText << 150 << 16.0;
    QTest::newRow("cell on one line keeps 24") << false << QStringLiteral("B") << 150 << 24.0;
    QTest::newRow("header keeps wrapping: 16") << true << longText << 150 << 16.0;
    QTest::newRow("header on one line keeps 24") << true << QStringLiteral("Nr") << 150 << 24.0;
    // An empty text has nothing to wrap and therefore keeps its start size.
    QTest::newRow("empty cell") << false << QString() << 150 << 24.0;
}

void TimetableGridTest::wrappedTextShrinks()
{
    QFETCH(bool, header);
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(double, expected);
    const QList<double> steps =
        header ? TimetableDataGridHeaderRenderer::fontSteps() : TimetableDataGridItemRenderer::fontSteps();
    QCOMPARE(TimetableDataGridItemRenderer::fittedFontSize(text, QFont(), width, 24, 1, steps), expected);

    // A text that fits on one line only at the middle step ends there.
    if (!header && text == QLatin1String("B")) {
        // This part does not depend on the row's data and so runs in a single row, the one with
        // the cell text "B".
        QFont font;
        font.setPixelSize(20);
        const QString word = QStringLiteral("Schulungsraum");
        QFont at18 = font;
        at18.setPixelSize(18);
        // The width is measured with the font at hand instead of being written down, so the test
        // does not depend on which fonts are installed. The word fits at 18 with 2 pixels to
        // spare.
        const int between = QFontMetrics(at18).horizontalAdvance(word) + 2;
        QFont at24 = font;
        at24.setPixelSize(24);
        // Makes sure of the precondition: if the word fitted at 24 as well, the right answer would
        // be 24 and the next check would mean nothing.
        QVERIFY(QFontMetrics(at24).horizontalAdvance(word) > between);
        // 24 wraps and 18 fits, so the search has to stop at 18 and not run on to 16.
        QCOMPARE(TimetableDataGridItemRenderer::fittedFontSize(word, font, between, 24, 1, steps),
                 18.0);
    }
}

void TimetableGridTest::headersWithoutSorting()
{
    TimetableDataGrid grid;
    grid.setColumns(columnsOf({"a", "b"}));
    // The rows stand in descending order, so a sort set off by the touch would show as 1, 2.
    grid.setRows(rowsOf(QStringLiteral("<R><E a=\"2\"/><E a=\"1\"/></R>")));
    grid.resize(500, 300);
    grid.show();
    QCOMPARE(grid.header()->sectionState(0), QStringLiteral("disabled"));
    QCOMPARE(grid.header()->sectionState(1), QStringLiteral("disabled"));
    // A touch sorts nothing.
    QTest::mouseClick(grid.header()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(grid.header()->sectionViewportPosition(0) + 5, 5));
    QCOMPARE(shownColumn(grid, 0), (QStringList{"2", "1"}));
    QVERIFY(!grid.header()->arrow(0));
}

void TimetableGridTest::sortByHeaderTouch()
{
    TimetableDataGrid grid;
    grid.setSortableColumns(true);
    grid.setFixedColumnWidth(200);
    grid.setColumns(columnsOf({"a", "b"}));
    // Neither column is in order in either direction: "a" holds b, c, a and "b" holds 1, 3, 2.
    // Each sort therefore gives a list that differs from the start.
    grid.setRows(rowsOf(QStringLiteral("<R><E a=\"b\" b=\"1\"/><E a=\"c\" b=\"3\"/><E a=\"a\" b=\"2\"/></R>")));
    grid.resize(500, 300);
    grid.show();
    TimetableDataGridHeader* header = grid.header();
    QCOMPARE(header->sectionState(0), QStringLiteral("normal"));
    QVERIFY(!header->arrow(0));
    // Worked out once and used for all touches on the second header. The fixed column width keeps
    // the point inside that section while rows and order change.
    const QPoint second(header->sectionViewportPosition(1) + 20, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, second);
    QCOMPARE(shownColumn(grid, 1), (QStringList{"1", "2", "3"}));
    QVERIFY(header->arrow(1));
    QVERIFY(!header->arrow(0));
    // Ascending: mirrored.
    QVERIFY(!header->arrow(1)->pointsDown());
    // A second touch on the column that is already sorted turns the order round.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, second);
    QCOMPARE(shownColumn(grid, 1), (QStringList{"3", "2", "1"}));
    QVERIFY(header->arrow(1)->pointsDown());
    QVERIFY(grid.columns()[1].sortDescending);
    // Another column: the arrow moves there.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(header->sectionViewportPosition(0) + 20, header->height() / 2));
    // The new column starts ascending, although the last sort of the other column was descending.
    QCOMPARE(shownColumn(grid, 0), (QStringList{"a", "b", "c"}));
    QVERIFY(header->arrow(0));
    QVERIFY(!header->arrow(1));
    // A press shows "down" while it lasts; new rows come without an arrow.
    QTest::mousePress(header->viewport(), Qt::LeftButton, Qt::NoModifier, second);
    QCOMPARE(header->sectionState(1), QStringLiteral("down"));
    // Ends the touch before the rows are replaced, so the last check looks at the effect of
    // setRows() and not at a header still pressed.
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, Qt::NoModifier, second);
    grid.setRows(rowsOf(QStringLiteral("<R><E a=\"z\"/></R>")));
    QCOMPARE(header->arrowColumn(), -1);
}

void TimetableGridTest::unsortableColumn()
{
    TimetableDataGrid grid;
    grid.setSortableColumns(true);
    QList<TimetableDataGridColumn> columns = columnsOf({"a", "b"});
    // The grid allows sorting and this one column does not, so both conditions have to hold before
    // a header is "normal".
    columns[1].sortable = false;
    grid.setColumns(columns);
    grid.setRows(rowsOf(QStringLiteral("<R><E b=\"2\"/><E b=\"1\"/></R>")));
    QCOMPARE(grid.header()->sectionState(0), QStringLiteral("normal"));
    QCOMPARE(grid.header()->sectionState(1), QStringLiteral("disabled"));
    // Calls the grid directly, past the header, to show that the grid itself refuses the sort and
    // does not rely on the header's state.
    grid.sortByColumnTouch(1);
    QCOMPARE(shownColumn(grid, 1), (QStringList{"2", "1"}));
    // Turning the grid's setting off makes every header "disabled".
    grid.setSortableColumns(false);
    QCOMPARE(grid.header()->sectionState(0), QStringLiteral("disabled"));
}

void TimetableGridTest::cells()
{
    TimetableDataGrid grid;
    grid.setColumns(columnsOf({"thema", "raum"}));
    // The parser turns the entities back into angle brackets, so the cell has to show the markup
    // as literal text. Each row lacks one of the two attributes, which covers the empty cells.
    grid.setRows(rowsOf(QStringLiteral("<R><E thema=\"&lt;i&gt;Vorfahrt&lt;/i&gt;\"/><E raum=\"R1\"/></R>")));
    QCOMPARE(shownColumn(grid, 0), (QStringList{"<i>Vorfahrt</i>", ""}));
    QCOMPARE(shownColumn(grid, 1), (QStringList{"", "R1"}));
    QCOMPARE(grid.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("THEMA"));
    // A cell from outside of any length is cut to what a cell shows.
    grid.setRows(rowsOf(QStringLiteral("<R><E thema=\"%1\"/></R>").arg(QString(100000, QLatin1Char('x')))));
    QVERIFY(grid.model()->index(0, 0).data().toString().size() <= 2000);
    grid.resize(400, 300);
    grid.show();
    // Checked while the long text is still in the row, since the row height comes from laying out
    // the cells.
    QVERIFY(grid.rowHeight(0) > 0);
}

void TimetableGridTest::hasData()
{
    TimetableDataGrid grid;
    QVERIFY(!grid.hasData());
    QSignalSpy changed(&grid, &TimetableDataGrid::dataProviderChanged);
    // A row without attributes still counts as data; what matters is the number of rows.
    grid.setRows(rowsOf(QStringLiteral("<R><E/></R>")));
    QVERIFY(grid.hasData());
    grid.setRows({});
    QVERIFY(!grid.hasData());
    // One signal for the row and one for the empty list.
    QCOMPARE(changed.size(), 2);
}

void TimetableGridTest::disabledLook()
{
    TimetableDataGrid grid;
    grid.setEnabled(false);
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(grid.graphicsEffect());
    QVERIFY(effect);
    QCOMPARE(effect->opacity(), 0.5);
    grid.setEnabled(true);
    // The effect is taken away when the grid is enabled again, not just set to full opacity.
    QVERIFY(!grid.graphicsEffect());
    QCOMPARE(grid.minimumSizeHint(), QSize(89, 84));
}

void TimetableGridTest::headerHeight()
{
    _App->factor = 2;
    TimetableDataGrid grid;
    grid.setColumns(columnsOf({"a"}));
    // Unset: the header is as high as its texts need, at least the least cell.
    QVERIFY(grid.header()->height() >= TimetableDataGridHeaderRenderer::MIN_SIZE);
    QSignalSpy changed(&grid, &TimetableDataGrid::headerHeightChanged);
    grid.setHeaderHeight(30);
    grid.setHeaderHeight(30);
    QCOMPARE(changed.size(), 1);
    // 30 units at factor 2 are 60 pixels.
    QCOMPARE(grid.header()->height(), 60);
    // A header text that wraps at the column's width makes the header higher.
    TimetableDataGrid wrapping;
    // 60 units are 120 pixels at factor 2, too narrow for the long header text on one line.
    wrapping.setFixedColumnWidth(60);
    QList<TimetableDataGridColumn> columns = columnsOf({"a"});
    columns[0].headerText = QStringLiteral("Vertretungsnummer der Stunde");
    wrapping.setColumns(columns);
    // Has the same fixed width as the other grid, so only the header text can explain a difference
    // in height.
    TimetableDataGrid single;
    single.setFixedColumnWidth(60);
    single.setColumns(columnsOf({"a"}));
    QVERIFY(wrapping.header()->height() > single.header()->height());
}

void TimetableGridTest::readOnly()
{
    TimetableDataGrid grid;
    grid.setColumns(columnsOf({"a"}));
    grid.setRows(rowsOf(QStringLiteral("<R><E a=\"1\"/></R>")));
    QCOMPARE(grid.selectionMode(), QAbstractItemView::NoSelection);
    QCOMPARE(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
    // With fixed sections the user cannot drag the column borders.
    QCOMPARE(grid.horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    // The two flags are tested together: the check fails as soon as either is set. The view's
    // modes above and the model's flags are separate settings, so both are checked.
    QVERIFY(!(grid.model()->flags(grid.model()->index(0, 0)) & (Qt::ItemIsSelectable | Qt::ItemIsEditable)));
}

QTEST_MAIN(TimetableGridTest)
#include "tst_TimetableGrid.moc"

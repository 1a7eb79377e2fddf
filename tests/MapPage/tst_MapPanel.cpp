// The parts of a map page around the map: the filter panel (pull table,
// scale factor, when it shows, its events), its rows (indents, states,
// toggles, the font-size rule) and the info card (its texts and flags).

#include "BL/AppStringTableManager.h"
#include "BL/Geo/Category.h"
#include "BL/Geo/PointOfInterest.h"
#include "BL/Geo/Route.h"
#include "BL/SettingManager.h"
#include "Core/Components/FixedDataGroup.h"
#include "Support/Clocks.h"
#include "Support/ScaledApplication.h"
#include "Viewer/Component/IconButton.h"
#include "Viewer/Component/MapDataFilter.h"
#include "Viewer/Component/MapDataFilterSkin.h"
#include "Viewer/Component/MapDisplayDataInfo.h"
#include "Viewer/Component/Renderer/MapDataFilterItemRenderer.h"
#include "Viewer/Event/MapDataEvent.h"
#include "Viewer/Interface/IContentEventHandler.h"

#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

using namespace Vantel::Pagora::BL::Geo;
using Vantel::Pagora::Viewer::Component::IconButton;
using Vantel::Pagora::Viewer::Component::MapDataFilter;
using Vantel::Pagora::Viewer::Component::MapDataFilterSkin;
using Vantel::Pagora::Viewer::Component::MapDisplayDataInfo;
using Vantel::Pagora::Viewer::Component::Renderer::MapDataFilterItemRenderer;
using Vantel::Pagora::Viewer::Event::MapDataEvent;

namespace {

// Gives every point the same place, 47 north and 15 east, and only the name, from uid, tells two
// apart. cardTexts measures from exactly this place, so changing it here breaks the distances
// there.
std::shared_ptr<PointOfInterest> point(const QString& uid, double level = 0)
{
    auto item = std::make_shared<PointOfInterest>();
    item->setName(uid);
    item->setLatitude(47);
    item->setLongitude(15);
    item->setLevel(level);
    return item;
}

// Flags are left at their defaults, and the tests rely on them: statesFollowFlagsAndPointer
// expects a fresh category to be selected, and togglesAndTouches switches a fresh point off.
std::shared_ptr<Category> category(double level = 0)
{
    auto item = std::make_shared<Category>();
    item->setName(QStringLiteral("Category"));
    item->setLevel(level);
    return item;
}

// Catches the map data events that leave the panel.
struct Catcher final : QObject
{
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The type is checked first because the static_cast below is valid only for a
        // MapDataEvent.
        if (event->type() == MapDataEvent::eventType()) {
            auto* e = static_cast<MapDataEvent*>(event);
            types << e->typeName();
            items << e->mapData();
        }
        // Returning false lets the event travel on, so the catcher observes without changing what
        // the window does.
        return false;
    }
    // Filled in step with items, but rowEventsLeaveThePanel clears only this list between its
    // steps. After that the positions no longer match, and items.first() stays the item of the
    // very first event.
    QStringList types;
    MapDataList items;
};

// Records the content ids it is asked to open. The other two calls are ignored, so an empty
// contents list proves only that no content was requested.
struct Navigation final : Vantel::Pagora::Viewer::Interface::IContentEventHandler
{
    void navigateToApp(double, const std::optional<QStringList>&) override { }
    void navigateToContent(double contentId, const std::optional<QStringList>&) override { contents << contentId; }
    void navigateToTemp(Vantel::Pagora::ServiceAccess::Transfer::Objects::Content*,
        Vantel::Pagora::ServiceAccess::Transfer::Objects::Content*) override
    {
    }
    QList<double> contents;
};

} // namespace

class TestMapPanel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before each test function and before each data row, so a factor set by one
    // pullTable row does not reach the next.
    void init()
    {
        _Clocks = std::make_unique<Vantel::Tests::ManualClocks>();
        _App = std::make_unique<Vantel::Tests::ScaledApplication>(1.0);
    }
    void cleanup()
    {
        // Objects waiting for deleteLater are destroyed first, while the application helper and
        // the clocks still exist. The two are then released in the reverse order of init().
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Drops the shared instance so that settings touched by one test do not carry over into
        // the next.
        Vantel::Pagora::BL::SettingManager::resetInstance();
        _App.reset();
        _Clocks.reset();
    }

    void pullTable_data();
    void pullTable();
    void fromTheOpenPanelEveryDragCloses();
    void dragFollowsThePointerOverTheWindow();
    void whenThePanelShows();
    void rowEventsLeaveThePanel();
    void indents_data();
    void indents();
    void statesFollowFlagsAndPointer();
    void togglesAndTouches();
    void fontSizeRule_data();
    void fontSizeRule();
    void cardTexts_data();
    void cardTexts();
    void cardLinkAndClose();

private:
    std::unique_ptr<Vantel::Tests::ManualClocks> _Clocks;
    std::unique_ptr<Vantel::Tests::ScaledApplication> _App;
};

// moves holds relative pointer steps in pixels, during the pulled width in panel units before
// release, state the result after release. With the open width of 260, a pull under 30 units
// counts as a tap and opens, 30 to 130 falls back to closed, and anything past the middle opens.
void TestMapPanel::pullTable_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<QList<double>>("moves");
    QTest::addColumn<double>("during");
    QTest::addColumn<QString>("state");
    QTest::newRow("tap") << 1.0 << QList<double> {} << 0.0 << "expanded";
    QTest::newRow("29 units") << 1.0 << QList<double> { 29 } << 29.0 << "expanded";
    QTest::newRow("30 units") << 1.0 << QList<double> { 30 } << 30.0 << "collapsed";
    QTest::newRow("100 units") << 1.0 << QList<double> { 100 } << 100.0 << "collapsed";
    QTest::newRow("130 units, the middle") << 1.0 << QList<double> { 130 } << 130.0 << "collapsed";
    QTest::newRow("131 units") << 1.0 << QList<double> { 131 } << 131.0 << "expanded";
    // The steps add up to 600, but the width stops at 260.
    QTest::newRow("far beyond") << 1.0 << QList<double> { 200, 400 } << 260.0 << "expanded";
    // The pointer ends 150 to the left of its start, so the width stops at 0. That is under 30
    // units and opens the panel like a tap.
    QTest::newRow("back beyond closed") << 1.0 << QList<double> { 50, -200 } << 0.0 << "expanded";
    QTest::newRow("scale 2: 100 pixels are 50 units") << 2.0 << QList<double> { 100 } << 50.0 << "collapsed";
    // 58 pixels divided by the factor 2 give 29 units, just under the tap limit. Compared in raw
    // pixels, the same pull would land in the closing range.
    QTest::newRow("scale 2: 58 pixels are 29 units") << 2.0 << QList<double> { 58 } << 29.0 << "expanded";
}

void TestMapPanel::pullTable()
{
    QFETCH(double, scale);
    QFETCH(QList<double>, moves);
    QFETCH(double, during);
    QFETCH(QString, state);
    // Set before the panel exists, so everything the panel does in this row happens under the
    // row's factor.
    _App->factor = scale;
    MapDataFilter panel;
    QCOMPARE(panel.expandedWidth(), 260.0);
    QCOMPARE(panel.getCurrentSkinState(), QStringLiteral("collapsed"));
    // The start is arbitrary, since only the difference to the press point counts. onMove takes
    // absolute positions, so the loop sums the steps: 200 and 400 become 300 and 700.
    double x = 100;
    panel.onExpandDown(QPointF(x, 10));
    QCOMPARE(panel.getCurrentSkinState(), QStringLiteral("dragged"));
    for (double move : moves) {
        x += move;
        panel.onMove(QPointF(x, 10));
    }
    // Has to be read before onExpandUp(), because the release replaces the pulled width with 260
    // or 0.
    QCOMPARE(panel.expandedMove(), during);
    QCOMPARE(panel.getCurrentSkinState(), QStringLiteral("dragged"));
    panel.onExpandUp();
    QCOMPARE(panel.getCurrentSkinState(), state);
    QCOMPARE(panel.expandedMove(), state == QLatin1String("expanded") ? 260.0 : 0.0);
}

// A drag from the open panel starts at 260 and follows the pointer, yet the release closes it
// whatever the width is by then. The 30 and 130 limits of pullTable play no part here.
void TestMapPanel::fromTheOpenPanelEveryDragCloses()
{
    MapDataFilter panel;
    panel.expand();
    QCOMPARE(panel.getCurrentSkinState(), QStringLiteral("expanded"));
    panel.onCollapseDown(QPointF(300, 0));
    // 50 to the left of the press at 300, so 260 - 50 = 210.
    panel.onMove(QPointF(250, 0));
    QCOMPARE(panel.expandedMove(), 210.0);
    // 100 to the right of the press would give 360, which is held at 260. The release below still
    // closes from this full width.
    panel.onMove(QPointF(400, 0));
    QCOMPARE(panel.expandedMove(), 260.0);
    panel.onCollapseUp();
    QCOMPARE(panel.expandedMove(), 0.0);
    QCOMPARE(panel.getCurrentSkinState(), QStringLiteral("collapsed"));
    QVERIFY(!panel.isDragging());
}

void TestMapPanel::dragFollowsThePointerOverTheWindow()
{
    QWidget window;
    window.resize(600, 400);
    auto* panel = new MapDataFilter(&window);
    panel->setGeometry(0, 0, 320, 400);
    panel->setMapFilterData(MapDataList { category(), point(QStringLiteral("a")) });
    window.show();
    _Clocks->runFrames(2);
    auto* skin = qobject_cast<MapDataFilterSkin*>(panel->skin());
    QVERIFY(skin);
    IconButton* handle = skin->handle();
    QVERIFY(handle->isVisible());
    const QPoint start = handle->rect().center();
    // Pressed on the handle, moved and released over other widgets.
    QTest::mousePress(handle, Qt::LeftButton, {}, start);
    QCOMPARE(panel->getCurrentSkinState(), QStringLiteral("dragged"));
    // Built by hand so that it can be delivered to the window instead of the pressed handle, with
    // a global position 150 pixels right of the press. At factor 1.0 that makes 150 units.
    QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(150, 0)),
        handle->mapToGlobal(QPointF(start + QPoint(150, 0))), Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&window, &move);
    QCOMPARE(panel->expandedMove(), 150.0);
    // 150 is past the middle of 130, so the release snaps the width to 260.
    QTest::mouseRelease(handle, Qt::LeftButton, {}, start + QPoint(150, 0));
    QCOMPARE(panel->expandedMove(), 260.0);
    // The panel's own values are checked right after the release, the skin's state only after two
    // more frames.
    _Clocks->runFrames(2);
    QCOMPARE(skin->currentState(), QStringLiteral("expanded"));
    // The listeners live only for the drag.
    QMouseEvent later(
        QEvent::MouseMove, QPointF(10, 10), window.mapToGlobal(QPointF(10, 10)), Qt::NoButton, Qt::NoButton, {});
    QCoreApplication::sendEvent(&window, &later);
    QCOMPARE(panel->expandedMove(), 260.0);
}

// The filter is worth showing for a single category or for two points, but not for an empty list
// or a lone route.
void TestMapPanel::whenThePanelShows()
{
    MapDataFilter panel;
    QSignalSpy changes(&panel, &MapDataFilter::mapFilterDataChanged);
    QVERIFY(!panel.showFilter());
    // No list at all is treated as an empty one: the count is 0 and mapFilterList() can still be
    // read.
    panel.setMapFilterData(std::nullopt);
    QCOMPARE(panel.numFilterData(), 0);
    QVERIFY(panel.mapFilterList().isEmpty());
    QVERIFY(!panel.showFilter());
    auto route = std::make_shared<Route>();
    panel.setMapFilterData(MapDataList { route });
    QVERIFY(!panel.showFilter());
    panel.setMapFilterData(MapDataList { category() });
    QVERIFY(panel.showFilter());
    const MapDataList two { point(QStringLiteral("a")), point(QStringLiteral("b")) };
    panel.setMapFilterData(two);
    QVERIFY(panel.showFilter());
    QCOMPARE(panel.numFilterData(), 2);
    // The earlier calls may have signalled already, so the count is taken here and only the
    // repeated call is judged. Setting an equal list must not signal again.
    const int before = int(changes.size());
    panel.setMapFilterData(two);
    QCOMPARE(changes.size(), before);
}

void TestMapPanel::rowEventsLeaveThePanel()
{
    QWidget window;
    window.resize(600, 400);
    auto* panel = new MapDataFilter(&window);
    panel->setGeometry(0, 0, 320, 400);
    auto group = category();
    auto inside = point(QStringLiteral("inside"), 1);
    // Makes the point a child of the category. This link is what lets the category's toggles reach
    // it further down, although both also stand in the flat list as rows of their own.
    group->addMapDisplayData(inside);
    auto off = point(QStringLiteral("off"));
    off->setSelected(false);
    panel->setMapFilterData(MapDataList { group, inside, off });
    panel->expand();
    Catcher catcher;
    // Sits on the window, above the panel, so it sees only events that have travelled up out of
    // the panel.
    window.installEventFilter(&catcher);
    window.show();
    _Clocks->runFrames(3);
    auto* skin = qobject_cast<MapDataFilterSkin*>(panel->skin());
    auto* list = skin->list();
    QCOMPARE(list->model()->rowCount(), 3);
    // Looks the widget up anew on each call instead of keeping a pointer, and gives null when the
    // row has no widget of this type. Hence the check before the first use.
    auto row = [&](int i) {
        return qobject_cast<MapDataFilterItemRenderer*>(list->indexWidget(list->model()->index(i, 0)));
    };
    QVERIFY(row(0) && row(2));
    QVERIFY(row(0)->mapData() == group);

    // The select toggle of the selected category: the whole category is off.
    QTest::mouseClick(row(0)->selectToggle(), Qt::LeftButton);
    QCOMPARE(catcher.types, QStringList { MapDataEvent::SELECTED });
    QVERIFY(catcher.items.first() == group);
    QVERIFY(!group->selected());
    QVERIFY(!inside->selected());
    // A touch of an unselected row outside its toggles raises nothing...
    catcher.types.clear();
    // Ten pixels from the right edge is clear of both toggles, so the click counts as a touch of
    // the row itself.
    QTest::mouseClick(
        row(2)->interactionArea(), Qt::LeftButton, {}, QPoint(row(2)->width() - 10, row(2)->height() / 2));
    QVERIFY(catcher.types.isEmpty());
    // ... on a selected row it zooms, and leaves the flags alone.
    off->setSelected(true);
    QTest::mouseClick(
        row(2)->interactionArea(), Qt::LeftButton, {}, QPoint(row(2)->width() - 10, row(2)->height() / 2));
    QCOMPARE(catcher.types, QStringList { MapDataEvent::ZOOM });
    QVERIFY(off->selected());
    // The expand toggle closes the category.
    catcher.types.clear();
    // Closing the category hides its child as well, seen in displayed() of the inner point.
    QTest::mouseClick(row(0)->expandToggle(), Qt::LeftButton);
    QCOMPARE(catcher.types, QStringList { MapDataEvent::EXPANDED });
    QVERIFY(!group->expanded());
    QVERIFY(!inside->displayed());
    // A new list keeps the rows and hands them the new items.
    panel->setMapFilterData(MapDataList { off, group });
    QCOMPARE(list->model()->rowCount(), 2);
    QVERIFY(row(0)->mapData() == off);
}

// A category is indented by 18 per level. Points and routes below the root get one step more, so
// level 2 gives 3 * 18 = 54, while at level 0 they stay at 0.
void TestMapPanel::indents_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<double>("level");
    QTest::addColumn<double>("indent");
    QTest::newRow("category 0") << "category" << 0.0 << 0.0;
    QTest::newRow("category 1") << "category" << 1.0 << 18.0;
    QTest::newRow("category 2") << "category" << 2.0 << 36.0;
    QTest::newRow("point 0") << "point" << 0.0 << 0.0;
    QTest::newRow("point 1") << "point" << 1.0 << 36.0;
    QTest::newRow("point 2") << "point" << 2.0 << 54.0;
    QTest::newRow("route 2") << "route" << 2.0 << 54.0;
    QTest::newRow("no item") << "none" << 0.0 << 0.0;
}

void TestMapPanel::indents()
{
    QFETCH(QString, kind);
    QFETCH(double, level);
    QFETCH(double, indent);
    MapDataFilterItemRenderer row;
    // Stays null for the kind "none", which checks that a row without an item reports level 0, no
    // indent and no label.
    MapDataPtr item;
    if (kind == QLatin1String("category"))
        item = category(level);
    else if (kind == QLatin1String("point"))
        item = point(QStringLiteral("p"), level);
    else if (kind == QLatin1String("route")) {
        auto route = std::make_shared<Route>();
        route->setLevel(level);
        item = route;
    }
    row.setData(item);
    QCOMPARE(row.levelIndent(), indent);
    QCOMPARE(row.level(), level);
    QCOMPARE(row.isRootLevel(), level == 0);
    QCOMPARE(row.isCategory(), kind == QLatin1String("category"));
    QCOMPARE(row.isMapDisplayData(), kind == QLatin1String("point") || kind == QLatin1String("route"));
    // The row is never shown, so isVisible() would be false for every kind. isVisibleTo() asks
    // whether the toggle would show along with its row.
    QCOMPARE(row.expandToggle()->isVisibleTo(&row), kind == QLatin1String("category"));
    if (!item)
        QVERIFY(!row.label());
}

// A state name is built from the pointer part (normal, hovered or down), then AndSelected, then
// AndExpanded, each added only when its flag is set.
void TestMapPanel::statesFollowFlagsAndPointer()
{
    QWidget window;
    auto* row = new MapDataFilterItemRenderer(&window);
    row->resize(260, 56);
    window.resize(260, 56);
    auto group = category();
    // Closed so that the name ends after the selected part.
    group->setExpanded(false);
    row->setData(group);
    window.show();
    QCOMPARE(row->currentState(), QStringLiteral("normalAndSelected"));
    QVERIFY(!row->highlightShown());
    QWidget* area = row->interactionArea();
    QTest::mousePress(area, Qt::LeftButton, {}, QPoint(200, 20));
    QCOMPARE(row->currentState(), QStringLiteral("downAndSelected"));
    QVERIFY(row->highlightShown());
    QTest::mouseRelease(area, Qt::LeftButton, {}, QPoint(200, 20));
    // Only the pressed state is ruled out, since the row may be normal or hovered depending on
    // where the pointer is.
    QVERIFY(row->currentState() != QStringLiteral("downAndSelected"));
    QVERIFY(!row->highlightShown());
    // Another item shows its own flags at once.
    auto off = point(QStringLiteral("p"));
    off->setSelected(false);
    row->setData(off);
    QVERIFY(row->currentState().endsWith(QLatin1String("AndExpanded")));
    QVERIFY(!row->currentState().contains(QLatin1String("Selected")));
    // Changed on the item without another setData(), so the row has to follow its item's flags by
    // itself.
    off->setExpanded(false);
    QVERIFY(row->currentState() == QStringLiteral("normal") || row->currentState() == QStringLiteral("hovered"));
    off->setSelected(true);
    off->setExpanded(true);
    QVERIFY(row->currentState().endsWith(QLatin1String("AndSelectedAndExpanded")));
}

// The row keeps no flags of its own: its setters write through to the item, and without an item
// they have no effect.
void TestMapPanel::togglesAndTouches()
{
    MapDataFilterItemRenderer row;
    row.resize(260, 56);
    QSignalSpy states(&row, &MapDataFilterItemRenderer::currentStateChanged);
    // Without an item nothing is switched.
    row.setSelected(true);
    QVERIFY(!row.selected());
    auto item = point(QStringLiteral("p"));
    row.setData(item);
    row.setSelected(false);
    QVERIFY(!item->selected());
    row.setExpanded(false);
    QVERIFY(!item->expanded());
    // Both flags are off and no pointer is involved, which leaves the bare name.
    QCOMPARE(row.currentState(), QStringLiteral("normal"));
    QVERIFY(states.size() > 0);
}

void TestMapPanel::fontSizeRule_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("size");
    QTest::newRow("one line") << "Tankstelle" << 16.0;
    // Twelve repeats of 18 characters make 216, far too many for one line in a row 260 wide.
    QTest::newRow("many lines") << QString(QStringLiteral("Lange Bezeichnung ")).repeated(12) << 14.0;
}

void TestMapPanel::fontSizeRule()
{
    QFETCH(QString, name);
    QFETCH(double, size);
    MapDataFilterItemRenderer row;
    auto item = point(name);
    row.setData(item);
    row.resize(260, 56);
    QCOMPARE(row.labelFontSize(), size);
    QCOMPARE(row.labelPart()->font().pixelSize(), int(size));
    // One more pixel forces a second layout. The size must hold, so a long name already reduced to
    // 14 must not jump back to 16.
    row.resize(261, 56);
    QCOMPARE(row.labelFontSize(), size);
}

// NaN stands for a distance that was never measured, and that row's text is not compared.
// Distances are rounded to two decimals and lose trailing zeros, as in 1.5 km and 12 km.
void TestMapPanel::cardTexts_data()
{
    QTest::addColumn<double>("distance");
    QTest::addColumn<QString>("distanceText");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("hasDescription");
    QTest::addColumn<bool>("showStatus");
    QTest::addColumn<double>("status");
    QTest::newRow("never measured") << qQNaN() << QString() << "Büro" << true << false << qQNaN();
    // A distance of zero is a real distance and gets a text. A description of one single space
    // counts as none.
    QTest::newRow("0 km") << 0.0 << "0 km"
                          << " " << false << true << -1.0;
    QTest::newRow("2.3456 km") << 2.3456 << "2.35 km"
                               << "" << false << false << qQNaN();
    QTest::newRow("1.5 km") << 1.5 << "1.5 km"
                            << "Platz" << true << false << qQNaN();
    // Two spaces do count as a description, unlike the single one above.
    QTest::newRow("12 km") << 12.0 << "12 km"
                           << "  " << true << false << qQNaN();
    // 0.125 is exact in binary, so this is a true half: rounding up gives 0.13, rounding to even
    // would give 0.12.
    QTest::newRow("halves upward") << 0.125 << "0.13 km"
                                   << "x" << true << false << qQNaN();
}

void TestMapPanel::cardTexts()
{
    QFETCH(double, distance);
    QFETCH(QString, distanceText);
    QFETCH(QString, description);
    QFETCH(bool, hasDescription);
    QFETCH(bool, showStatus);
    QFETCH(double, status);
    auto item = point(QStringLiteral("Büro"));
    item->setDescription(description);
    item->setShowStatus(showStatus);
    if (!std::isnan(distance)) {
        // A point at that distance to the north.
        MapPoint other;
        // The division turns kilometres into degrees of latitude: 12 km become about 0.108
        // degrees. The longitude equals that of point(), so the way runs straight north.
        other.setLatitude(47 + distance / 111.195);
        other.setLongitude(15);
        // The card is asked only whether it has a distance. The text is checked with the exact
        // table value, because a computed 0.125 could come out slightly smaller and round to 0.12.
        item->calculateDistance(&other);
        // The distance text of the value itself.
        QCOMPARE(MapDisplayDataInfo::distanceText(distance), distanceText);
    }
    MapDisplayDataInfo card(item);
    QCOMPARE(card.hasDistance(), !std::isnan(distance));
    QCOMPARE(card.hasDescription(), hasDescription);
    QCOMPARE(card.hasStatus(), showStatus);
    if (showStatus)
        QCOMPARE(card.status(), status); // no status record: undefined
    else
        QVERIFY(std::isnan(card.status()));
    // Any one of description, distance or status is enough. The row with 2.3456 km has content
    // through its distance alone.
    QCOMPARE(card.hasContent(), hasDescription || !std::isnan(distance) || showStatus);
    QVERIFY(!card.hasIcon());
    QCOMPARE(*card.title(), QStringLiteral("Büro"));
}

void TestMapPanel::cardLinkAndClose()
{
    // Declared before the card that receives its address, so it is destroyed after it.
    Navigation navigation;
    MapDisplayDataInfo empty;
    QVERIFY(!empty.hasContent());
    QVERIFY(!empty.hasLinkToContent());
    QVERIFY(std::isnan(empty.linkToContent()));
    QVERIFY(!empty.distance());
    // With neither an item nor a navigation handler, the click has to pass without effect.
    empty.onContentClick();

    auto item = point(QStringLiteral("p"));
    // A link of 0 counts as no link, so the click below must not reach navigateToContent().
    item->setLinkToContent(0);
    MapDisplayDataInfo card(item, &navigation);
    QVERIFY(!card.hasLinkToContent());
    card.onContentClick();
    QVERIFY(navigation.contents.isEmpty());
    QSignalSpy closes(&card, &MapDisplayDataInfo::closeRequested);
    // The card only asks to be closed, once per call.
    card.close();
    QCOMPARE(closes.size(), 1);
}

QTEST_MAIN(TestMapPanel)
#include "tst_MapPanel.moc"

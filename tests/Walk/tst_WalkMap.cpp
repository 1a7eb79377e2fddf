// The learner's walk through the map page: the page opens over the whole
// window with the offline tiles of the town, a tap on a point opens its card,
// a tap beside the card closes it, the filter panel opens with the handle and
// shows nested categories, and the page is left with Escape and with the back
// button. In the real app window against the stand-in; the frame clock and
// "now" are the test's, the network is real (127.0.0.1).

#include "App/DovovorezeWendelau.h"
#include "BL/Geo/Category.h"
#include "BL/Geo/MapType.h"
#include "BL/Geo/PointOfInterest.h"
#include "BuildSettings.h"
#include "Core/Files/StorageFolder.h"
#include "Core/Map/Layers.h"
#include "Core/Utils/Values.h"
#include "StandIn/ContentFolder.h"
#include "StandIn/ContentStandIn.h"
#include "Support/Clocks.h"
#include "Support/EditionWindow.h"
#include "Support/Walk.h"
#include "Viewer/Component/IconButton.h"
#include "Viewer/Component/Map.h"
#include "Viewer/Component/MapDataFilter.h"
#include "Viewer/Component/MapDataFilterSkin.h"
#include "Viewer/Component/MapDisplayDataInfo.h"
#include "Viewer/Component/MapDisplayDataInfoSkin.h"
#include "Viewer/Component/Renderer/MapDataFilterItemRenderer.h"
#include "Viewer/Controls/MapControl.h"
#include "Viewer/Views/View.h"
#include "Viewer/Views/ViewContainer.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

using namespace Vantel::Pagora;
using Vantel::Core::Files::StorageFolder;
using Vantel::Pagora::App::DovovorezeWendelau;
using Vantel::Tools::StandIn::ContentStandIn;
using Viewer::Component::MapDataFilterSkin;
using Viewer::Component::MapDisplayDataInfoSkin;
using Viewer::Component::Renderer::MapDataFilterItemRenderer;
using Viewer::Controls::MapControl;
using Vantel::Tests::Walk::onScreen;

namespace {

constexpr double kMapPage = 89;

} // namespace

class WalkMapTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void mapPageCardAndFilter();

private:
    bool pump(const std::function<bool()>& done, int timeoutMs = 20000);
    double shownId() const;
    MapControl* mapControl() const;
    void clickAt(const QPoint& position);
    QPoint centreOf(const QWidget* widget) const { return widget->mapTo(_App.get(), widget->rect().center()); }

    std::unique_ptr<Vantel::Tests::ManualClocks> _Clocks;
    std::unique_ptr<QTemporaryDir> _Storage;
    std::unique_ptr<QTemporaryDir> _Content;
    std::unique_ptr<ContentStandIn> _Service;
    std::unique_ptr<DovovorezeWendelau> _App;
};

void WalkMapTest::init()
{
    _Clocks = std::make_unique<Vantel::Tests::ManualClocks>();
    _Storage = std::make_unique<QTemporaryDir>();
    StorageFolder::setPath(_Storage->path());
    _Content = std::make_unique<QTemporaryDir>();
    QVERIFY(Vantel::Tools::StandIn::ContentFolder::copy(QStringLiteral(VANTEL_DEMO_CONTENT_DIR), _Content->path(),
        QString::fromUtf8(Vantel::BuildSettings::kEditionRolePassword)));
    _Service = std::make_unique<ContentStandIn>(_Content->path());
    QVERIFY(_Service->listen());
}

void WalkMapTest::cleanup()
{
    if (_App)
        pump([] { return Vantel::Tests::downloadSettled(); }, 5000);
    _App.reset();
    Vantel::Tests::dropServiceInstances();
    _Service.reset();
    _Content.reset();
    _Storage.reset();
    _Clocks.reset();
}

bool WalkMapTest::pump(const std::function<bool()>& done, int timeoutMs)
{
    return Vantel::Tests::Walk::pump(*_Clocks, done, timeoutMs);
}

double WalkMapTest::shownId() const
{
    return Vantel::Tests::Walk::shownId(_App.get());
}

MapControl* WalkMapTest::mapControl() const
{
    for (MapControl* control : _App->findChildren<MapControl*>())
        if (onScreen(control))
            return control;
    return nullptr;
}

void WalkMapTest::clickAt(const QPoint& position)
{
    Vantel::Tests::Walk::clickAt(*_Clocks, _App.get(), position);
}

void WalkMapTest::mapPageCardAndFilter()
{
    _App = Vantel::Tests::openEdition(_Service.get(), QSize(450, 800), { QStringLiteral("pagora://page/89") });
    QVERIFY(_App);
    // The first start downloads the offline tiles with the media.
    QVERIFY(pump([&] { return shownId() == kMapPage && Vantel::Tests::downloadSettled(); }, 120000));
    QVERIFY(pump([&] { return mapControl() && mapControl()->map()->isCreationComplete(); }));
    MapControl* control = mapControl();
    Viewer::Component::Map* map = control->map();
    // The page's only control takes the whole page; the town's tiles come
    // from the device.
    QVERIFY(control->width() >= _App->width() - 2);
    QCOMPARE(map->mapType(), BL::Geo::MapType::BASEMAP_OFFLINE());
    QCOMPARE(control->mapData().size(), 3);
    QVERIFY(pump([&] {
        auto* graphics
            = qobject_cast<Vantel::Core::Map::GraphicsLayer*>(map->layer(Viewer::Component::Map::GRAPHICS_LAYER));
        return graphics && graphics->graphics().size() >= 6;
    }));

    // A tap on the office's pin opens its card.
    BL::Geo::MapDisplayDataPtr office;
    for (const auto& item : control->mapDisplayData())
        if (item->uid() == QStringLiteral("wendelau-office"))
            office = item;
    QVERIFY(office);
    map->centerAtMapData(office);
    _Clocks->runFrames(3);
    const auto point = office->toWebMercatorMapPoint();
    const QPoint pin = map->mapTo(_App.get(), map->toScreen(QPointF(point.x, point.y)).toPoint()) - QPoint(0, 14);
    clickAt(pin);
    QCOMPARE(control->infoCards().size(), 1);
    auto* card = control->infoCards().first();
    auto* cardSkin = qobject_cast<MapDisplayDataInfoSkin*>(card->skin());
    QVERIFY(onScreen(cardSkin->card()));
    QCOMPARE(cardSkin->titleLabel()->text(), QStringLiteral("Büro der Fahrschule"));
    QVERIFY(cardSkin->descriptionLabel()->isVisible());
    // A tap beside the card closes it, and the map below stays where it was.
    const QPointF centre = map->center();
    clickAt(QPoint(10, _App->height() - 10));
    QVERIFY(pump([&] { return control->infoCards().isEmpty(); }));
    QCOMPARE(map->center(), centre);
    QCOMPARE(shownId(), kMapPage);

    // The handle opens the panel; the car category opens to its nested one.
    auto* panel = control->filterPanel();
    auto* panelSkin = qobject_cast<MapDataFilterSkin*>(panel->skin());
    QVERIFY(panel->showFilter());
    QVERIFY(onScreen(panelSkin->handle()));
    clickAt(centreOf(panelSkin->handle()));
    QVERIFY(pump([&] { return panel->expandedMove() == panel->expandedWidth(); }));
    MapDataFilterItemRenderer* car = nullptr;
    for (auto* row : panelSkin->list()->findChildren<MapDataFilterItemRenderer*>())
        if (row->isVisible() && row->label() == QStringLiteral("Rund ums Auto"))
            car = row;
    QVERIFY(car);
    clickAt(centreOf(car->expandToggle()));
    QVERIFY(pump([&] {
        for (auto* row : panelSkin->list()->findChildren<MapDataFilterItemRenderer*>())
            if (row->isVisible() && row->label() == QStringLiteral("Tankstellen") && row->level() == 1)
                return true;
        return false;
    }));

    // Escape leaves the page for its parent; the map is gone with it.
    QTest::keyClick(_App->windowHandle(), Qt::Key_Escape);
    QVERIFY(pump([&] { return shownId() == 1; }));
    QVERIFY(pump([&] { return _App->findChildren<MapControl*>().isEmpty(); }));
    // Again, and back with the title bar's button.
    _App->onApplicationInvoke({ QStringLiteral("pagora://page/89") });
    QVERIFY(pump([&] { return shownId() == kMapPage && mapControl(); }));
    QWidget* back = nullptr;
    for (QWidget* widget : _App->findChildren<QWidget*>(QStringLiteral("btnBack")))
        if (onScreen(widget))
            back = widget;
    QVERIFY(back);
    clickAt(centreOf(back));
    QVERIFY(pump([&] { return shownId() == 1; }));
}

QTEST_MAIN(WalkMapTest)
#include "tst_WalkMap.moc"

// The map page of the demo school in the whole app against the stand-in: the
// page with the card of a tapped point open, and with the filter panel pulled
// out and a nested category opened, in portrait and (after a device turn) in
// landscape.

#include "SnapshotSupport.h"
#include "Subjects.h"

#include "App/DovovorezeWendelau.h"
#include "BL/CacheManager.h"
#include "BL/Controller.h"
#include "BL/Geo/MapDisplayData.h"
#include "BL/SettingManager.h"
#include "BuildSettings.h"
#include "Core/Components/FixedDataGroup.h"
#include "Core/Files/StorageFolder.h"
#include "Core/Time/FrameClock.h"
#include "StandIn/ContentFolder.h"
#include "StandIn/ContentStandIn.h"
#include "Viewer/Component/Map.h"
#include "Viewer/Component/MapDataFilter.h"
#include "Viewer/Component/MapDataFilterSkin.h"
#include "Viewer/Component/Renderer/MapDataFilterItemRenderer.h"
#include "Viewer/Controls/MapControl.h"
#include "Viewer/Event/MapDataEvent.h"
#include "Viewer/Views/View.h"
#include "Viewer/Views/ViewContainer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

namespace Vantel::Tools::Snapshot {

namespace {

using Vantel::Pagora::App::DovovorezeWendelau;
using Vantel::Pagora::Viewer::Controls::MapControl;

// Turns the frame clock and the Qt event loop by hand until the condition holds or the time is up,
// and returns whether it holds. A condition that is constantly false makes it a plain wait in
// which animations and requests go on. The condition is tested after each round, so at least one
// frame has run before it can end the loop.
bool runUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        frames().step();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (done())
            return true;
        // Gives the processor away for a moment, so that the wait doesn't run at full load.
        QThread::msleep(5);
    }
    return done();
}

// The application can hold several map controls, so the first visible one is taken. Null means
// that no map is on screen yet, and renderMapPage() polls until that changes.
MapControl* shownMap(const DovovorezeWendelau& app)
{
    for (MapControl* control : app.findChildren<MapControl*>())
        if (control->isVisible())
            return control;
    return nullptr;
}

// Sends the map the click event for the item with this uid, so no screen position has to be worked
// out. If no item has the uid, nothing happens and no card opens.
void openCard(MapControl* control, const QString& uid)
{
    for (const auto& item : control->mapDisplayData()) {
        if (item->uid() == uid) {
            Vantel::Pagora::Viewer::Event::MapDataEvent tap(Vantel::Pagora::Viewer::Event::MapDataEvent::CLICK);
            tap.setMapData(item);
            tap.dispatch(control->map());
        }
    }
}

// Pulls the panel out, then looks for the category by its visible label. The test for expanded()
// matters on the second pass: a category still open from portrait is left alone instead of being
// handed to onExpand() again.
void openFilter(MapControl* control)
{
    auto* panel = control->filterPanel();
    panel->expand();
    auto* skin = qobject_cast<Vantel::Pagora::Viewer::Component::MapDataFilterSkin*>(panel->skin());
    for (auto* row :
        skin->list()->findChildren<Vantel::Pagora::Viewer::Component::Renderer::MapDataFilterItemRenderer*>())
        if (row->isVisible() && row->label() == QStringLiteral("Rund ums Auto") && !row->expanded()) {
            row->onExpand();
            break;
        }
}

} // namespace

bool renderMapPage(const QDir& out)
{
    QTemporaryDir temp;
    const QString content = temp.filePath(QStringLiteral("content"));
    if (!Vantel::Tools::StandIn::ContentFolder::copy(QStringLiteral(VANTEL_DEMO_CONTENT_DIR), content,
            QString::fromUtf8(Vantel::BuildSettings::kEditionRolePassword))) {
        QTextStream(stderr) << "snapshot: cannot prepare the demo content\n";
        return false;
    }
    // Set before the app is constructed, so that whatever it stores goes to the temporary folder
    // and each run starts with an empty one.
    Vantel::Core::Files::StorageFolder::setPath(temp.filePath(QStringLiteral("storage")));
    QDir().mkpath(temp.filePath(QStringLiteral("storage")));
    Vantel::Tools::StandIn::ContentStandIn standIn(content);
    if (!standIn.listen())
        return false;
    bool ok = true;
    {
        DovovorezeWendelau app;
        app.resize(450, 800);
        app.initializeViewer();
        Vantel::Pagora::BL::SettingManager::instance().setServiceWSDL(standIn.wsdlUrl());
        app.show();
        // Both tests are needed: the cache may be idle while a request is still on its way, and
        // the other way round.
        const auto settled = [] {
            return !Vantel::Pagora::BL::CacheManager::instance()->isLoading()
                && !Vantel::Pagora::BL::Controller::instance()->hasPendingRequests();
        };
        // The container and its view are tested before they are used, since neither has to exist
        // in the first rounds. Loading the whole school may take up to two minutes.
        if (!runUntil([&] { return app.viewContainer() && app.viewContainer()->view() && settled(); }, 120000)) {
            QTextStream(stderr) << "snapshot: the demo school did not load\n";
            return false;
        }
        app.viewContainer()->navigateToContent(89);
        // Both orientations use the same running app, so its state carries over. This is why the
        // cards are closed and the panel is collapsed within each pass.
        for (const bool landscape : { false, true }) {
            if (landscape)
                app.resize(800, 450);
            MapControl* control = nullptr;
            // The lambda also stores the control it finds, and the control is looked up anew after
            // the turn instead of being kept. The result of the wait isn't used; the test for null
            // below decides.
            runUntil([&] { return (control = shownMap(app)) && control->map()->isCreationComplete(); }, 10000);
            // A fixed wait of 1.5 seconds for what the creation flag doesn't cover, such as
            // pictures still arriving.
            runUntil([] { return false; }, 1500);
            if (!control) {
                QTextStream(stderr) << "snapshot: no map page\n";
                return false;
            }
            const QString suffix = landscape ? QStringLiteral("-landscape.png") : QStringLiteral("-portrait.png");
            openCard(control, QStringLiteral("wendelau-practice-ground"));
            runUntil([] { return false; }, 600);
            // save() stands before ok, so the picture is written even if an earlier one failed,
            // while one failure still makes the whole result false.
            ok = save(out, QStringLiteral("mappage-card") + suffix, app.grab().toImage()) && ok;
            // Clears the cards away, so that the next picture shows the filter panel without them.
            for (auto* card : control->infoCards())
                control->onMapDisplayDataInfoClose(card);
            openFilter(control);
            runUntil([] { return false; }, 600);
            ok = save(out, QStringLiteral("mappage-filter") + suffix, app.grab().toImage()) && ok;
            control->filterPanel()->collapse();
        }
    }
    Vantel::Core::Files::StorageFolder::setPath(QString());
    return ok;
}

} // namespace Vantel::Tools::Snapshot

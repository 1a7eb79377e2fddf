// The map subject of the snapshot tool: the map component over the stand-in
// tile service, at three levels (the country box, the demo town, a street
// corner), with road and aerial pictures, map objects (points of interest,
// one with its opening status glow, the target and the own position), the
// buttons, and a selected object.

#include "Subjects.h"
#include "SnapshotSupport.h"

#include "BL/Geo/MapStyle.h"
#include "BL/Geo/MapType.h"
#include "BL/Geo/PointOfInterest.h"
#include "BL/SettingManager.h"
#include "Core/Map/Layers.h"
#include "Core/Time/FrameClock.h"
#include "StandIn/ContentStandIn.h"
#include "Viewer/Component/Map.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <memory>

namespace Vantel::Tools::Snapshot {

namespace {

using Vantel::Pagora::BL::Geo::MapDisplayDataList;
using Vantel::Pagora::BL::Geo::MapStyle;
using Vantel::Pagora::BL::Geo::MapType;
using Vantel::Pagora::BL::Geo::PointOfInterest;
using Vantel::Pagora::Viewer::Component::Map;

std::shared_ptr<PointOfInterest> point(double latitude, double longitude, const QString& name)
{
    auto poi = std::make_shared<PointOfInterest>();
    poi->setLatitude(latitude);
    poi->setLongitude(longitude);
    poi->setName(name);
    return poi;
}

// Runs frames and events until the base layer has every tile it asked for
// (or a few seconds passed).
void waitForTiles(Map& map)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 5000) {
        frames().step();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        map.repaint();
        auto* tiles = qobject_cast<Vantel::Core::Map::TileLayer*>(map.layer(Map::MAP_LAYER));
        if (tiles && map.isCreationComplete() && tiles->requestedCount() == 0 && timer.elapsed() > 100)
            break;
    }
    settle();
}

} // namespace

bool renderMaps(const QDir& out)
{
    Vantel::Tools::StandIn::ContentStandIn standIn(QStringLiteral(VANTEL_DEMO_CONTENT_DIR));
    if (!standIn.listen())
        return false;
    const QString root = standIn.serviceRoot();
    Vantel::Pagora::BL::SettingManager::instance().loadFromXML(settingsDocument({
        { QStringLiteral("mapBaseMapUrl"), root + QStringLiteral("/tiles/base/{level}/{row}/{col}.png") },
        { QStringLiteral("mapBaseMapOrthoUrl"), root + QStringLiteral("/tiles/ortho/{level}/{row}/{col}.png") },
    }));

    bool ok = true;
    struct Shot
    {
        QString name;
        const MapStyle* style;
        int level; // -1: the first view
        bool objects;
        bool selected;
    };
    const QList<Shot> shots {
        { QStringLiteral("map-country-road.png"), MapStyle::ROAD(), -1, false, false },
        { QStringLiteral("map-town-road.png"), MapStyle::ROAD(), -1, true, false },
        { QStringLiteral("map-street-road.png"), MapStyle::ROAD(), 16, true, true },
        { QStringLiteral("map-town-aerial.png"), MapStyle::SATELLITE(), -1, true, false },
    };
    for (const Shot& shot : shots) {
        QWidget window;
        window.resize(800, 560);
        auto* map = new Map(&window);
        map->setGeometry(0, 0, 800, 560);
        map->setMapType(MapType::BASEMAP());
        map->setMapStyle(shot.style);
        if (shot.objects) {
            auto open = point(47.0735, 15.4380, QStringLiteral("Fahrschule Wendelau"));
            open->setShowStatus(true);
            map->setMapDisplayData(MapDisplayDataList { point(47.0690, 15.4300, QStringLiteral("Übungsplatz")),
                                                        point(47.0650, 15.4520, QStringLiteral("Prüfstelle")), open });
            auto target = point(47.0707, 15.4395, QStringLiteral("Treffpunkt"));
            map->setTarget(target);
            auto me = point(47.0675, 15.4430, QStringLiteral("Ich"));
            me->setIsMe(true);
            map->setMe(me);
            if (shot.selected)
                map->setSelectedMapDisplayData(target);
        }
        window.show();
        waitForTiles(*map);
        if (shot.level >= 0) {
            map->setMapLevel(shot.level);
            if (map->target())
                map->centerAtMapData(map->target());
            waitForTiles(*map);
        }
        ok = shoot(out, shot.name, window) && ok;
    }
    return ok;
}

} // namespace Vantel::Tools::Snapshot

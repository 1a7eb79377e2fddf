#pragma once

#include "BL/Geo/MapVector.h"
#include "Control.h"
#include "Util/Data/GEOLocationData.h"

#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

namespace Vantel::Pagora::BL::Geo {
class GPSTracker;
class MapType;
} // namespace Vantel::Pagora::BL::Geo
namespace Vantel::Pagora::Viewer::Component {
class Map;
class MapDataFilter;
class MapDisplayDataInfo;
} // namespace Vantel::Pagora::Viewer::Component
namespace Vantel::Pagora::Viewer::Event {
class MapDataEvent;
}

namespace Vantel::Pagora::Viewer::Controls {

// The control of a map page (the element `Map`). The element names what the
// page shows: a `MapDataAll` child (the first one; `MapData` children are
// then ignored) shows every root category and every route and point of
// interest; otherwise each `MapData` names one category, route or point by
// its `uid` (categories first, then the objects, each in document order; an
// unknown uid is skipped, a second one of the same uid too). `selected` and
// `expanded` are on only for the exact text "true".
//
// The control keeps its own copies of the manager's records (_MapData, each
// at level 0, one per uid) and works out from them, at every read, what the
// map draws (mapDisplayData) and the rows of the filter panel
// (mapFilterData); the skin hands both on whenever mapDataChanged or
// mapFilterDataChanged is raised. A single object is the page's target.
//
// A tap on a drawn object centres the map on it and lays an info card over
// the control (grpInfo); the card closes on a tap beside it. While a finger
// is on the control the page does not scroll vertically.
//
// The own position: with the setting mapRoutingEnabled, on Android and iOS
// where the platform has a position sensor, a GPSTracker reports every
// TRACKING_INTERVAL ms; elsewhere the settings' latPosition/longPosition are
// used once. Each position moves the marker and records every object's
// distance to it. A device turn builds the page anew from its element and
// returns the view to the target, or to the objects drawn when there is none.
//
// Leaving the page (unloadControl, disposeControl) stops the tracker; a
// pending build of the map after that does nothing.
class MapControl : public Control
{
    Q_OBJECT
public:
    using MapDataPtr = BL::Geo::MapDataPtr;
    using MapDataList = BL::Geo::MapDataList;
    using MapDisplayDataPtr = BL::Geo::MapDisplayDataPtr;
    using MapDisplayDataList = BL::Geo::MapDisplayDataList;
    using CategoryPtr = BL::Geo::CategoryPtr;
    using GEOLocationData = Util::Data::GEOLocationData;
    // Makes the tracker of the own position; null for a platform without a
    // sensor. Tests set their own; none goes back to the platform's.
    using TrackerFactory = std::function<std::unique_ptr<BL::Geo::GPSTracker>()>;

    static constexpr int TRACKING_INTERVAL = 3000;

    static void setTrackerFactory(TrackerFactory factory);

    explicit MapControl(QWidget* parent = nullptr);
    ~MapControl() override;

    bool allowFullscreen() const override { return true; }
    QSize sizeHint() const override;

    // The setting's map type; BASEMAP_OFFLINE in place of BASEMAP when the
    // manager knows an offline area and its tile address; null for a setting
    // that names no type.
    const BL::Geo::MapType* mapType() const;
    MapDisplayDataList mapDisplayData() const;
    MapDataList mapFilterData() const;
    MapDisplayDataPtr target() const;
    const MapDataList& mapData() const { return _MapData; }

    bool hasMapDisplayData(const MapDisplayDataPtr& item) const;
    bool hasCategory(const CategoryPtr& category) const;
    bool hasMapData(const MapDataPtr& item) const;
    void addMapDisplayData(const MapDisplayDataPtr& item, bool selected = false);
    void addCategory(const CategoryPtr& category, bool selected = false, bool expanded = false);
    void addMapData(const MapDataPtr& item, bool selected = false, bool expanded = false);
    void addAllMapData(const MapDataList& items, bool selected = false, bool expanded = false);

    void initializeControl() override;
    void resumeControl() override;
    void unloadControl() override;
    void disposeControl() override;

    // The skin calls these.
    void onMapDataExpanded(const Event::MapDataEvent& event);
    void onMapDataSelected(const Event::MapDataEvent& event);
    void onMapDataZoom(const Event::MapDataEvent& event);
    void onMapDataClick(const Event::MapDataEvent& event);
    void onMapDisplayDataInfoClose(Component::MapDisplayDataInfo* info);

    // The skin's parts; null before the skin exists.
    Component::Map* map() const;
    QWidget* infoGroup() const;
    Component::MapDataFilter* filterPanel() const;
    QList<Component::MapDisplayDataInfo*> infoCards() const;
    // The tracker the control started, or null.
    BL::Geo::GPSTracker* tracker() const { return _GPSTracker.get(); }

Q_SIGNALS:
    void mapDataChanged();
    void mapFilterDataChanged();
    // Declared for the bindings; never raised.
    void mapDisplayDataChanged();

protected:
    Core::Components::Skin* createDefaultSkin() override;
    void onOrientationChanged();
    void initializeMap();
    void updateMarkerMe(const std::optional<GEOLocationData>& position);
    void onAddedToStage();
    void onRemovedFromStage();
    void onMouseDown();
    void onMouseUp();
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createChildren();
    void deferInitializeMap();
    void stopTracker();

    MapDataList _MapData;
    std::unique_ptr<BL::Geo::GPSTracker> _GPSTracker;
    bool _ChildrenCreated = false;
    bool _InitializePending = false;
    bool _MapBuilt = false;
    bool _Disposed = false;
    bool _OnStage = false;
};

} // namespace Vantel::Pagora::Viewer::Controls

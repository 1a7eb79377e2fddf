#pragma once

#include "BL/Geo/MapVector.h"
#include "BL/Geo/PointOfInterest.h"
#include "BL/Interface/IGraphicsLayer.h"
#include "BL/Interface/IMapView.h"
#include "Core/Map/MapView.h"

#include <QHash>
#include <QPointer>
#include <functional>
#include <memory>

class QNetworkAccessManager;

namespace Vantel::Pagora::BL::Geo {
class MapType;
class MapStyle;
class Route;
} // namespace Vantel::Pagora::BL::Geo

namespace Vantel::Pagora::Viewer::Component {

class IconButton;

// The map that every map page shows: the tiled map of Core with a base layer
// by map type and style, one graphics layer in which the map objects draw
// themselves, five buttons over it (zoom in, zoom out, road/aerial, to the
// target, to the own position) and a MapDataEvent CLICK for a tapped object.
//
// Lifecycle: properties may be set at once; on the first frame after it was
// made the map builds its buttons, becomes complete and asks for both
// layers, each built on a following frame in that order (so the graphics
// layer lies above the base layer). A change of type or style once complete
// rebuilds both; a new object list rebuilds the graphics layer on the next
// frame; single additions and removals touch one graphic.
//
// The list of drawn objects compares objects by identity. While a zoom of
// the map runs, the list is set aside and only the target and the position
// marker are drawn.
class Map : public Core::Map::MapView, public BL::Interface::IMapView
{
    Q_OBJECT
    Q_PROPERTY(double mapScale READ mapScale WRITE setMapScale NOTIFY mapScaleChanged)
    Q_PROPERTY(double level READ mapLevel WRITE setMapLevel NOTIFY levelChanged)
    Q_PROPERTY(bool mapStyleVisible READ mapStyleVisible NOTIFY mapTypeChanged)
    Q_PROPERTY(QString mapStyleIcon READ mapStyleIcon NOTIFY mapStyleChanged)
    Q_PROPERTY(bool targetVisible READ targetVisible NOTIFY targetChanged)
    Q_PROPERTY(bool meVisible READ meVisible NOTIFY meChanged)
    Q_PROPERTY(bool isCreationComplete READ isCreationComplete NOTIFY isCreationCompleteChanged)

public:
    using MapType = BL::Geo::MapType;
    using MapStyle = BL::Geo::MapStyle;
    using MapDisplayDataPtr = BL::Geo::MapDisplayDataPtr;
    using MapDisplayDataList = BL::Geo::MapDisplayDataList;
    using PointOfInterestPtr = std::shared_ptr<BL::Geo::PointOfInterest>;

    static inline const QString MAP_LAYER = QStringLiteral("mapLayer");
    static inline const QString GRAPHICS_LAYER = QStringLiteral("graphicsLayer");

    // What a base layer is made from; handed to the tile source factory.
    struct BaseLayerSource
    {
        enum class Kind { Imagery, Web, Offline };
        Kind kind = Kind::Web;
        QString pattern;
        QStringList subDomains;
        // Imagery service only.
        QString culture;
        QString imageryStyle;
        QString accessKey;
        // Offline only: the device cache folder and the template under it.
        QString rootFolder;
    };
    using TileSourceFactory = std::function<Core::Map::TileSource*(const BaseLayerSource&)>;
    // Tests give their own sources; null goes back to the real ones.
    static void setTileSourceFactory(TileSourceFactory factory);

    explicit Map(QWidget* parent = nullptr);
    ~Map() override;

    const MapType* mapType() const { return _MapType; }
    void setMapType(const MapType* value);
    const MapStyle* mapStyle() const { return _MapStyle; }
    void setMapStyle(const MapStyle* value);
    QString mapStyleIcon() const;
    bool mapStyleVisible() const;
    double mapScale() const { return _MapScale; }
    void setMapScale(double value);
    // The level, read from the tiled map (see levelChanged()).
    double mapLevel();
    void setMapLevel(double value);
    QPointF mapCenter() const { return center(); }
    void setMapCenter(const QPointF& point);
    const MapDisplayDataPtr& target() const { return _Target; }
    void setTarget(const MapDisplayDataPtr& value);
    bool targetVisible() const { return bool(_Target); }
    const PointOfInterestPtr& me() const { return _Me; }
    void setMe(const PointOfInterestPtr& value);
    bool meVisible() const { return bool(_Me); }
    const MapDisplayDataList& mapDisplayData() const { return _MapDisplayData; }
    void setMapDisplayData(const std::optional<MapDisplayDataList>& value);
    const MapDisplayDataPtr& selectedMapDisplayData() const { return _SelectedMapDisplayData; }
    void setSelectedMapDisplayData(const MapDisplayDataPtr& value);
    bool isCreationComplete() const { return _IsCreationComplete; }

    void addMapDisplayData(const MapDisplayDataPtr& item);
    bool removeMapDisplayData(const MapDisplayDataPtr& item);
    void removeAllMapDisplayData() { setMapDisplayData(std::nullopt); }
    void zoomToMapData(const BL::Geo::MapDataPtr& item);
    void centerAtMapData(const BL::Geo::MapDataPtr& item);
    void updateGraphicsLayer();

    // IMapView
    using Core::Map::MapView::centerAt;
    using Core::Map::MapView::setExtent;
    void setExtent(const BL::Geo::MapExtent& extent) override;
    void showInitialExtent() override { Core::Map::MapView::showInitialExtent(); }
    void centerAt(const BL::Geo::WebMercatorPoint& point) override;
    QObject* mapObject() override { return this; }

    // The buttons, for the skin and the tests.
    IconButton* zoomInButton() const { return _ZoomInBtn; }
    IconButton* zoomOutButton() const { return _ZoomOutBtn; }
    IconButton* mapStyleButton() const { return _MapStyleBtn; }
    IconButton* targetButton() const { return _TargetBtn; }
    IconButton* meButton() const { return _MeBtn; }
    QWidget* overlay() const { return _UI; }

    // The picture of a marker name of the map objects (36 x 36 at 1).
    static QImage markerPicture(const QString& name);

Q_SIGNALS:
    void mapTypeChanged();
    void mapStyleChanged();
    void mapScaleChanged();
    void levelChanged();
    void centerChanged();
    void targetChanged();
    void meChanged();
    void mapDisplayDataChanged();
    void selectedMapDisplayDataChanged();
    void isCreationCompleteChanged();

protected:
    virtual void onLoadMap();
    virtual void onCreationComplete();
    virtual void onZoomStart();
    virtual void onZoomEnd();
    virtual void onExtentChange();
    virtual void updateMapLayer();
    virtual void drawToGraphicsLayer(const MapDisplayDataPtr& item);
    virtual void removeFromGraphicsLayer(const MapDisplayDataPtr& item);
    virtual void onResize();
    virtual void onUpdate();
    virtual void onUpdateMapLayer();
    virtual void onUpdateGraphicsLayer();
    virtual void onZoomIn();
    virtual void onZoomOut();
    virtual void onTargetClick();
    virtual void onMeClick();
    virtual void onGraphicClick(const Core::Map::GraphicPtr& graphic);
    virtual void onChangeMapStyle();
    virtual void onRouteLoaded(BL::Geo::Route* route);

    void resizeEvent(QResizeEvent* event) override;

private:
    class LayerBridge;

    void zoomInto();
    void zoomToAustria();
    void zoomToOffline();
    void zoomToPoints(const QList<BL::Geo::WebMercatorPoint>& points);
    bool holds(const MapDisplayDataPtr& item) const;
    void layoutOverlay();
    Core::Map::TileSource* makeSource(const BaseLayerSource& source);

    double _MapScale = 1;
    MapDisplayDataPtr _SelectedMapDisplayData;
    double _Level = -1;
    MapDisplayDataPtr _Target;
    PointOfInterestPtr _Me;
    QWidget* _UI = nullptr;
    QWidget* _LeftColumn = nullptr;
    QWidget* _RightColumn = nullptr;
    IconButton* _ZoomInBtn = nullptr;
    IconButton* _ZoomOutBtn = nullptr;
    IconButton* _MapStyleBtn = nullptr;
    IconButton* _TargetBtn = nullptr;
    IconButton* _MeBtn = nullptr;
    bool _IsCreationComplete = false;
    const MapType* _MapType;
    const MapStyle* _MapStyle;
    MapDisplayDataList _MapDisplayData;
    MapDisplayDataList tmpZoomStart;
    bool _Zooming = false;

    std::unique_ptr<LayerBridge> _Bridge;
    QNetworkAccessManager* _Network = nullptr;
    QHash<BL::Geo::Route*, QMetaObject::Connection> _RouteWaits;
};

} // namespace Vantel::Pagora::Viewer::Component

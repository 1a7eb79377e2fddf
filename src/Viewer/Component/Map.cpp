/*
 * Keeps a list of map objects and shows it as graphics on a tiled map, over a base layer chosen by
 * map type and style and under a masked overlay of buttons. Setters store state and signal; after
 * the first frame has built the buttons, type, style and list changes schedule updateMapLayer or
 * updateGraphicsLayer, which read the state when they run. Each object draws itself through
 * LayerBridge, which converts its MapGraphic into a graphic of the tiled map. A route without a
 * track is loaded first and drawn from onRouteLoaded. A click travels back by graphic id to the
 * object with that uid.
 */
#include "Map.h"

#include "Assets/Symbol.h"
#include "BL/Geo/Category.h"
#include "BL/Geo/MapOfflineData.h"
#include "BL/Geo/MapStyle.h"
#include "BL/Geo/MapType.h"
#include "BL/Geo/Route.h"
#include "BL/MapDataManager.h"
#include "BL/SettingManager.h"
#include "Core/Logging/Categories.h"
#include "Core/Map/ImageryTileSource.h"
#include "Core/Map/NetworkTileSource.h"
#include "Core/Map/OfflineTileSource.h"
#include "Core/Time/FrameClock.h"
#include "Viewer/Component/IconButton.h"
#include "Viewer/Event/MapDataEvent.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>
#include <cmath>

namespace Vantel::Pagora::Viewer::Component {

using BL::Geo::MapDisplayData;
using BL::Geo::MapGraphic;
using BL::Geo::MapGraphicPtr;
using BL::Geo::WebMercatorPoint;
using Core::Map::Graphic;
using Core::Map::GraphicPtr;
using Core::Time::FrameClock;

namespace {

// A function-local static is built on first use, so setTileSourceFactory may run before any Map
// exists. One factory serves all maps; makeSource asks it each time.
Map::TileSourceFactory& tileSourceFactory()
{
    static Map::TileSourceFactory factory;
    return factory;
}

QColor rgb(quint32 color, double alpha = 1)
{
    // The mask drops the top byte, so opacity comes from alpha alone: 0xFF1E88E5 with alpha 0.5
    // gives 1E88E5 at half opacity. The clamp keeps setAlphaF within its range of 0 to 1.
    QColor c(QRgb(color & 0xFFFFFF));
    c.setAlphaF(float(std::clamp(alpha, 0.0, 1.0)));
    return c;
}

QPointF toPoint(const WebMercatorPoint& p)
{
    return { p.x, p.y };
}

// The tiled map's graphic for what a map object describes.
GraphicPtr makeGraphic(const MapGraphic& source)
{
    auto graphic = std::make_shared<Graphic>();
    // onGraphicClick compares this id with the uid of the objects to find the one clicked.
    graphic->id = source.id;
    graphic->tooltip = source.tooltip;
    graphic->point = toPoint(source.point);
    graphic->filters = source.filters;
    // Each case fills just the fields its kind needs; the others keep the defaults of Graphic. The
    // common fields above are set for every symbol.
    switch (source.symbol) {
    case MapGraphic::Symbol::Line:
        graphic->kind = Graphic::Kind::Polyline;
        for (const auto& path : source.paths) {
            QPolygonF line;
            line.reserve(path.size());
            for (const WebMercatorPoint& p : path)
                line.append(toPoint(p));
            graphic->paths.append(line);
        }
        graphic->lineColor = rgb(source.lineColor, source.lineOpacity);
        graphic->lineWidth = source.lineWidth;
        break;
    case MapGraphic::Symbol::PictureMarker:
        graphic->kind = Graphic::Kind::Marker;
        graphic->picture = Map::markerPicture(source.picture);
        graphic->size = QSizeF(source.markerWidth, source.markerHeight);
        break;
    case MapGraphic::Symbol::Text:
        graphic->kind = Graphic::Kind::Text;
        graphic->text = source.text;
        graphic->bold = source.bold;
        graphic->textColor = rgb(source.textColor);
        graphic->textSize = source.textSize;
        graphic->margin = source.margin;
        graphic->borderColor = rgb(source.borderColor);
        graphic->backgroundColor = rgb(source.backgroundColor);
        graphic->offsetY = source.offsetY;
        break;
    case MapGraphic::Symbol::None:
        graphic->kind = Graphic::Kind::None;
        break;
    }
    return graphic;
}

} // namespace

// The graphics layer as the map objects see it: what they describe is
// turned into the tiled map's graphics.
class Map::LayerBridge final : public BL::Interface::IGraphicsLayer
{
public:
    explicit LayerBridge(Core::Map::GraphicsLayer* layer) : layer(layer) {}

    void add(const MapGraphicPtr& graphic) override
    {
        // A graphic already drawn is skipped, so drawing an object twice gives no second copy.
        // Without a layer nothing is recorded either, so a later add is not mistaken for a repeat.
        if (!graphic || !layer || drawn.contains(graphic.get()))
            return;
        GraphicPtr made = makeGraphic(*graphic);
        drawn.insert(graphic.get(), made);
        layer->add(made);
    }
    void remove(const MapGraphicPtr& graphic) override
    {
        if (!graphic)
            return;
        // take() forgets the entry even when the layer is gone, so the same graphic can be added
        // again afterwards.
        const GraphicPtr made = drawn.take(graphic.get());
        if (made && layer)
            layer->remove(made);
    }
    // The filters of the graphic (its status glow) set after it was drawn.
    void refresh(const MapGraphicPtr& graphic)
    {
        if (!graphic)
            return;
        // Only the filters are copied over. Any other change to a MapGraphic after add() shows
        // only once it has been removed and added again, or the layer rebuilt.
        if (const GraphicPtr made = drawn.value(graphic.get())) {
            made->filters = graphic->filters;
            if (layer)
                layer->refresh(made);
        }
    }

    // QPointer turns null when the layer is deleted elsewhere, which is what the checks here and
    // in drawToGraphicsLayer rely on.
    QPointer<Core::Map::GraphicsLayer> layer;
    // Maps the object's graphic, by address, to the one made from it, because the tiled layer
    // needs its own pointer for remove and refresh.
    QHash<const MapGraphic*, GraphicPtr> drawn;
};

void Map::setTileSourceFactory(TileSourceFactory factory)
{
    tileSourceFactory() = std::move(factory);
}

Map::Map(QWidget* parent)
    : Core::Map::MapView(parent)
    , _MapType(MapType::BING())
    , _MapStyle(MapStyle::ROAD())
{
    // The library's settings: rubber-band zoom and wrap-around on; no logo,
    // open-hand cursor or zoom slider exist in it.
    setRubberBandZoom(true);
    setWrapAround(true);
    connect(this, &MapView::loaded, this, [this] { onLoadMap(); });
    connect(this, &MapView::zoomStart, this, [this] { onZoomStart(); });
    connect(this, &MapView::zoomEnd, this, [this] { onZoomEnd(); });
    connect(this, &MapView::extentChanged, this, [this] { onExtentChange(); });
    connect(this, &MapView::graphicClicked, this, [this](const GraphicPtr& graphic) { onGraphicClick(graphic); });
    // Waiting a frame lets derived constructors finish: a virtual call made from here would reach
    // only this class's onCreationComplete, not an override.
    FrameClock::instance().callNextFrame([this] { onCreationComplete(); }, this);
}

// The null signal and slot are wildcards, so for a waiting route both the routeLoaded and the
// destroyed connection are cut. It must happen in the body: QObject drops connections in its own
// destructor, which runs after _RouteWaits is gone, while the object list may release routes in
// between.
Map::~Map()
{
    // The objects may outlive the map or go with its members: nothing of
    // theirs reaches the map any more.
    for (auto it = _RouteWaits.cbegin(); it != _RouteWaits.cend(); ++it)
        disconnect(it.key(), nullptr, this, nullptr);
    _RouteWaits.clear();
}

// ---- properties -------------------------------------------------------

void Map::setMapType(const MapType* value)
{
    if (value == _MapType)
        return;
    _MapType = value;
    // The buttons are null until onCreationComplete, which reads the same state when it makes
    // them. This check lets the setter run earlier.
    if (_MapStyleBtn)
        _MapStyleBtn->setVisible(mapStyleVisible());
    // Showing or hiding a button changes the overlay's mask, so the layout has to be redone after
    // setVisible.
    layoutOverlay();
    Q_EMIT mapTypeChanged();
}

void Map::setMapStyle(const MapStyle* value)
{
    if (value == _MapStyle)
        return;
    _MapStyle = value;
    if (_MapStyleBtn)
        _MapStyleBtn->setIconSource(mapStyleIcon());
    Q_EMIT mapStyleChanged();
}

QString Map::mapStyleIcon() const
{
    return _MapStyle == MapStyle::ROAD() ? Assets::Symbol::mapRoad : Assets::Symbol::mapSatellite;
}

bool Map::mapStyleVisible() const
{
    // The style button makes sense only when there are two styles to switch between, so a type
    // with just one, or no type, hides it.
    return _MapType && _MapType->hasRoad() && _MapType->hasSatellite();
}

void Map::setMapScale(double value)
{
    // Written as !(value > 0) so that NaN is refused along with zero and negative numbers;
    // isfinite then refuses infinity.
    if (value == _MapScale || !(value > 0) || !std::isfinite(value))
        return;
    _MapScale = value;
    onResize();
    Q_EMIT mapScaleChanged();
}

// This getter also signals: it compares the tiled map's level with the last known one and emits
// levelChanged on a difference. With _Level still at -1 and the map at level 3, the first read
// stores 3 and emits once. The value is stored before the signal, so a slot that reads the level
// again does not start a second round.
double Map::mapLevel()
{
    const double current = level();
    if (current != _Level) {
        _Level = current;
        Q_EMIT levelChanged();
    }
    return _Level;
}

void Map::setMapLevel(double value)
{
    if (value == _Level || !std::isfinite(value))
        return;
    _Level = value;
    // The conversion cuts the fraction, so 7.9 asks the tiled map for level 7.
    setLevel(int(value));
    Q_EMIT levelChanged();
}

void Map::setMapCenter(const QPointF& point)
{
    if (point == center())
        return;
    centerAt(point);
}

void Map::setTarget(const MapDisplayDataPtr& value)
{
    // An invalid object counts as none, so _Target is either null or was valid when set, and
    // targetVisible() need only test the pointer.
    const MapDisplayDataPtr next = value && value->isValid() ? value : nullptr;
    if (next == _Target)
        return;
    // The old target leaves the list before the new one enters. Both calls accept null, so setting
    // the first target or clearing the last needs no case of its own.
    removeMapDisplayData(_Target);
    _Target = next;
    addMapDisplayData(_Target);
    if (_TargetBtn)
        _TargetBtn->setVisible(targetVisible());
    layoutOverlay();
    Q_EMIT targetChanged();
}

void Map::setMe(const PointOfInterestPtr& value)
{
    const PointOfInterestPtr next = value && value->isValid() ? value : nullptr;
    if (next == _Me)
        return;
    _Me = next;
    addMapDisplayData(_Me);
    if (_MeBtn)
        _MeBtn->setVisible(meVisible());
    layoutOverlay();
    Q_EMIT meChanged();
}

void Map::setMapDisplayData(const std::optional<MapDisplayDataList>& value)
{
    // No value means an empty list, yet the position marker and the target are put back below:
    // with both set, clearing leaves those two, marker first.
    _MapDisplayData = value.value_or(MapDisplayDataList {});
    Q_EMIT mapDisplayDataChanged();
    if (_Me && !holds(_Me))
        _MapDisplayData.append(_Me);
    if (_Target && !holds(_Target))
        _MapDisplayData.append(_Target);
    // Before completion the list is only stored; onCreationComplete ends with onUpdate, which
    // draws whatever is held by then.
    if (_IsCreationComplete)
        onUpdateGraphicsLayer();
}

void Map::setSelectedMapDisplayData(const MapDisplayDataPtr& value)
{
    if (value == _SelectedMapDisplayData)
        return;
    _SelectedMapDisplayData = value;
    Q_EMIT selectedMapDisplayDataChanged();
}

bool Map::holds(const MapDisplayDataPtr& item) const
{
    return std::any_of(_MapDisplayData.cbegin(), _MapDisplayData.cend(),
                       [&item](const MapDisplayDataPtr& held) { return held.get() == item.get(); });
}

// ---- operations -------------------------------------------------------

void Map::addMapDisplayData(const MapDisplayDataPtr& item)
{
    // The validity and identity checks keep an object from entering twice by this way, so
    // setTarget and setMe can pass one that is already listed.
    if (!item || !item->isValid() || holds(item))
        return;
    _MapDisplayData.append(item);
    Q_EMIT mapDisplayDataChanged();
    drawToGraphicsLayer(item);
}

bool Map::removeMapDisplayData(const MapDisplayDataPtr& item)
{
    if (!item)
        return false;
    for (qsizetype i = 0; i < _MapDisplayData.size(); ++i) {
        if (_MapDisplayData.at(i).get() != item.get())
            continue;
        _MapDisplayData.removeAt(i);
        Q_EMIT mapDisplayDataChanged();
        removeFromGraphicsLayer(item);
        return true;
    }
    return false;
}

void Map::zoomToMapData(const BL::Geo::MapDataPtr& item)
{
    // The object chooses its own view and applies it through the IMapView it is handed; null falls
    // back to the initial extent.
    if (item)
        item->zoomIn(this);
    else
        Core::Map::MapView::showInitialExtent();
}

void Map::centerAtMapData(const BL::Geo::MapDataPtr& item)
{
    if (item)
        item->centerAt(this);
    else
        Core::Map::MapView::centerAt(center());
}

void Map::setExtent(const BL::Geo::MapExtent& extent)
{
    Core::Map::MapView::setExtent(Core::Map::Extent { extent.xmin, extent.ymin, extent.xmax, extent.ymax });
}

void Map::centerAt(const WebMercatorPoint& point)
{
    Core::Map::MapView::centerAt(toPoint(point));
}

void Map::updateGraphicsLayer()
{
    if (!_IsCreationComplete)
        return;
    if (Core::Map::Layer* old = layer(GRAPHICS_LAYER))
        removeLayer(old);
    auto* graphics = new Core::Map::GraphicsLayer(GRAPHICS_LAYER);
    // A new bridge starts with an empty table, so every object is converted afresh for the new
    // layer. It has to be in place before the loop, as drawToGraphicsLayer looks it up.
    _Bridge = std::make_unique<LayerBridge>(graphics);
    addLayer(graphics);
    // The loop runs over a copy, so a change to _MapDisplayData while an object is being drawn
    // cannot invalidate the iteration.
    const MapDisplayDataList items = _MapDisplayData;
    for (const MapDisplayDataPtr& item : items)
        drawToGraphicsLayer(item);
}

// ---- overridable ------------------------------------------------------

void Map::onLoadMap()
{
    // Taken by reference, so the pruning and renumbering below change the tiled map's own list.
    auto& levels = levelsOfDetail();
    if (levels.isEmpty() || !_MapType)
        return;
    const QList<int> served = _MapType->levels();
    // Runs from the end because removeAt shifts the entries behind it; those have been checked
    // already.
    for (qsizetype i = levels.size() - 1; i >= 0; --i) {
        const int number = levels.at(i).level;
        if (number > _MapType->maxLevel() || number < _MapType->minLevel() || !served.contains(number))
            levels.removeAt(i);
    }
    // The remaining levels are numbered from 0 without gaps. If 5 to 18 remain, 5 becomes 0 and 18
    // becomes 13, so level numbers on this map then count from the lowest served level.
    for (qsizetype i = 0; i < levels.size(); ++i)
        levels[i].level = int(i);
    if (levels.isEmpty())
        return;
    // The current level must fit the new numbering: with 0 to 13 left, a current 15 becomes 13 and
    // a negative one becomes 0.
    const int current = level();
    if (current > levels.last().level)
        setLevel(levels.last().level);
    else if (current < 0)
        setLevel(0);
}

void Map::onCreationComplete()
{
    // The overlay is a child of the map, and columns and buttons are its descendants, so Qt
    // deletes them with the map and the raw pointers own nothing.
    _UI = new QWidget(this);
    auto makeColumn = [this](QWidget*& column) {
        column = new QWidget(_UI);
        auto* layout = new QVBoxLayout(column);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(5);
        layout->setAlignment(Qt::AlignTop);
    };
    auto makeButton = [](QWidget* column, const QString& icon, double scale) {
        auto* button = new IconButton(column);
        button->setIconSource(icon);
        button->setIconScale(scale);
        static_cast<QVBoxLayout*>(column->layout())->addWidget(button);
        return button;
    };
    makeColumn(_LeftColumn);
    makeColumn(_RightColumn);
    _ZoomInBtn = makeButton(_LeftColumn, Assets::Symbol::mapZoomIn, 2.5);
    _ZoomOutBtn = makeButton(_LeftColumn, Assets::Symbol::mapZoomOut, 2.5);
    _MapStyleBtn = makeButton(_RightColumn, mapStyleIcon(), 2.8);
    _TargetBtn = makeButton(_RightColumn, Assets::Symbol::mapJumpToBlueDot, 2.8);
    _MeBtn = makeButton(_RightColumn, Assets::Symbol::mapJumpToMeDot, 2.8);
    _MapStyleBtn->setVisible(mapStyleVisible());
    _TargetBtn->setVisible(targetVisible());
    _MeBtn->setVisible(meVisible());
    connect(_ZoomInBtn, &IconButton::clicked, this, [this] { onZoomIn(); });
    connect(_ZoomOutBtn, &IconButton::clicked, this, [this] { onZoomOut(); });
    connect(_MapStyleBtn, &IconButton::clicked, this, [this] { onChangeMapStyle(); });
    connect(_TargetBtn, &IconButton::clicked, this, [this] { onTargetClick(); });
    connect(_MeBtn, &IconButton::clicked, this, [this] { onMeClick(); });
    _UI->raise();
    _UI->show();
    // Connected only now: earlier changes of type or style need no rebuild of their own, since the
    // onUpdate below covers them in one go.
    connect(this, &Map::mapTypeChanged, this, [this] { onUpdate(); });
    connect(this, &Map::mapStyleChanged, this, [this] { onUpdate(); });
    onResize();
    // Set before the signal and the update, as updateMapLayer and updateGraphicsLayer return at
    // once while it is false.
    _IsCreationComplete = true;
    Q_EMIT isCreationCompleteChanged();
    onUpdate();
}

void Map::onZoomStart()
{
    // A second start without an end would save the already reduced list over the full one. With
    // ten objects set aside and two still shown, the ten would be lost.
    if (_Zooming)
        return;
    _Zooming = true;
    tmpZoomStart = _MapDisplayData;
    removeAllMapDisplayData();
}

void Map::onZoomEnd()
{
    if (!_Zooming)
        return;
    _Zooming = false;
    // exchange() empties the saved list as it hands it over, so no object is kept alive by it
    // until the next zoom. The redraw follows on the next frame.
    setMapDisplayData(std::exchange(tmpZoomStart, {}));
}

void Map::onExtentChange()
{
    Q_EMIT centerChanged();
}

void Map::updateMapLayer()
{
    if (!_IsCreationComplete)
        return;
    // The old base layer goes first, so a type matched by none of the branches below, null
    // included, leaves the map without one.
    if (Core::Map::Layer* old = layer(MAP_LAYER))
        removeLayer(old);
    auto& settings = BL::SettingManager::instance();
    BaseLayerSource source;
    bool view = false;
    bool offline = false;
    if (_MapType == MapType::BING()) {
        source.kind = BaseLayerSource::Kind::Imagery;
        source.culture = QStringLiteral("de-DE");
        source.imageryStyle = _MapStyle == MapStyle::ROAD() ? QStringLiteral("road") : QStringLiteral("aerialWithLabels");
        source.accessKey = settings.mapBingKey();
    } else if (_MapType == MapType::OUTDOORACTIVE()) {
        source.pattern = settings.mapOutdooractiveUrl();
        source.subDomains = { QStringLiteral("s0"), QStringLiteral("s1"), QStringLiteral("s2"), QStringLiteral("s3") };
    } else if (_MapType == MapType::BASEMAP()) {
        source.pattern = _MapStyle == MapStyle::ROAD() ? settings.mapBaseMapUrl() : settings.mapBaseMapOrthoUrl();
        view = true;
    } else if (_MapType == MapType::BASEMAP_OFFLINE()) {
        source.kind = BaseLayerSource::Kind::Offline;
        const QString relative = settings.mapCacheRelativeUrl();
        const QString whole = BL::MapDataManager::instance()->getMapOfflineUrl().value_or(QString());
        const QString suffix = QStringLiteral("/") + relative;
        if (whole.endsWith(suffix)) {
            const QString root = whole.left(whole.size() - suffix.size());
            const QUrl rootUrl(root);
            source.rootFolder = rootUrl.isLocalFile() ? rootUrl.toLocalFile() : root;
        }
        source.pattern = relative;
        offline = true;
    } else {
        // A type that names none of the four shows no base layer.
        return;
    }
    // The last argument is at least 20: a type with maximum 18 passes 20, one with 22 passes 22.
    // _MapType is not null here, because null took the return above.
    auto* tiles = new Core::Map::TileLayer(MAP_LAYER, makeSource(source),
                                           std::max(20, _MapType->maxLevel()));
    // Each zoom replaces the view set by the one before, so the order is a ranking: the fixed or
    // offline area is the fallback, and the listed objects decide when there are any.
    if (view)
        zoomToAustria();
    if (offline)
        zoomToOffline();
    if (!_MapDisplayData.isEmpty())
        zoomInto();
    addLayer(tiles);
}

Core::Map::TileSource* Map::makeSource(const BaseLayerSource& source)
{
    // A factory that is set replaces all the real sources, so neither the network manager nor its
    // disk cache is created for them.
    if (tileSourceFactory())
        return tileSourceFactory()(source);
    switch (source.kind) {
    case BaseLayerSource::Kind::Offline:
        return new Core::Map::OfflineTileSource(source.rootFolder, source.pattern);
    case BaseLayerSource::Kind::Imagery:
    case BaseLayerSource::Kind::Web:
        // Made with the first source that needs the network and then shared by later ones, so a
        // map showing only offline tiles never creates it. The map is its parent and deletes it.
        if (!_Network) {
            _Network = new QNetworkAccessManager(this);
            const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
            // Without a writable cache location the tiles are still fetched, just without a disk
            // cache. The limit is 64 MiB, 67108864 bytes.
            if (!folder.isEmpty())
                Core::Map::NetworkTileSource::installDiskCache(_Network, QDir(folder).filePath(QStringLiteral("map-tiles")),
                                                               64LL * 1024 * 1024);
        }
        if (source.kind == BaseLayerSource::Kind::Imagery)
            return new Core::Map::ImageryTileSource(source.accessKey, source.culture, source.imageryStyle, _Network);
        return new Core::Map::NetworkTileSource(source.pattern, source.subDomains, _Network);
    }
    return nullptr;
}

void Map::drawToGraphicsLayer(const MapDisplayDataPtr& item)
{
    if (!item)
        return;
    // A route with no track cannot be drawn yet. It is asked to load and left out for now;
    // onRouteLoaded calls this method again once the track is there.
    if (auto* route = qobject_cast<BL::Geo::Route*>(item.get()); route && !route->track()) {
        // One wait per route: repeated redraws while it loads would otherwise stack up connections
        // and draw it several times. The connection is made before loadRoute, so an answer given
        // during that call is not missed.
        if (!_RouteWaits.contains(route)) {
            _RouteWaits.insert(route, connect(route, &BL::Geo::Route::routeLoaded, this, [this, route] {
                onRouteLoaded(route);
            }));
            // By the time destroyed is emitted the Route part of the object is gone, so the
            // pointer serves only as a key here.
            connect(route, &QObject::destroyed, this, [this, route] { _RouteWaits.remove(route); });
        }
        route->loadRoute();
        return;
    }
    // The bridge is null before the first updateGraphicsLayer and when its layer has been deleted.
    // The object is still called then, and the next rebuild draws it.
    LayerBridge* bridge = _Bridge && _Bridge->layer ? _Bridge.get() : nullptr;
    const MapGraphicPtr graphic = item->drawToGraphicsLayer(bridge);
    if (graphic) {
        item->drawStatus(graphic);
        // A graphic added during the call above was converted before drawStatus ran, so its
        // filters have to be copied over again.
        if (bridge)
            bridge->refresh(graphic);
    }
}

void Map::removeFromGraphicsLayer(const MapDisplayDataPtr& item)
{
    if (!item)
        return;
    LayerBridge* bridge = _Bridge && _Bridge->layer ? _Bridge.get() : nullptr;
    item->removeFromGraphicsLayer(bridge);
}

void Map::onResize()
{
    layoutOverlay();
}

void Map::onUpdate()
{
    onUpdateMapLayer();
    onUpdateGraphicsLayer();
}

void Map::onUpdateMapLayer()
{
    // The layer is built from the type and style held when the frame comes, so changing both in a
    // row still ends with the last values.
    FrameClock::instance().callNextFrame([this] { updateMapLayer(); }, this);
}

void Map::onUpdateGraphicsLayer()
{
    FrameClock::instance().callNextFrame([this] { updateGraphicsLayer(); }, this);
}

void Map::onZoomIn()
{
    zoomIn();
}

void Map::onZoomOut()
{
    zoomOut();
}

void Map::onTargetClick()
{
    if (_Target)
        centerAt(_Target->toWebMercatorMapPoint());
}

void Map::onMeClick()
{
    if (_Me)
        centerAt(_Me->toWebMercatorMapPoint());
}

void Map::onGraphicClick(const GraphicPtr& graphic)
{
    if (!graphic)
        return;
    for (const MapDisplayDataPtr& item : std::as_const(_MapDisplayData)) {
        // The first object with the id wins, and a graphic whose object has left the list raises
        // no event. Returning right after dispatch also ends the loop before it could go on over a
        // list that a listener has changed.
        if (item->uid() == graphic->id) {
            Event::MapDataEvent event(Event::MapDataEvent::CLICK);
            event.setMapData(item);
            event.dispatch(this);
            return;
        }
    }
}

void Map::onChangeMapStyle()
{
    // Any style other than road switches to road. The rebuild comes from the mapStyleChanged
    // signal, not from here.
    setMapStyle(_MapStyle == MapStyle::ROAD() ? MapStyle::SATELLITE() : MapStyle::ROAD());
}

void Map::onRouteLoaded(BL::Geo::Route* route)
{
    // Ends the wait whether or not loading worked, so a later draw of the same route can start a
    // new one.
    disconnect(_RouteWaits.take(route));
    // Without this check a route that came back with no track would be sent through
    // drawToGraphicsLayer and loaded again, over and over.
    if (!route->track())
        return;
    for (const MapDisplayDataPtr& item : std::as_const(_MapDisplayData))
        if (item.get() == route) {
            // The list is searched because drawing needs the shared pointer, and because the route
            // may have been removed while it loaded; then nothing is drawn.
            drawToGraphicsLayer(item);
            return;
        }
}

void Map::resizeEvent(QResizeEvent* event)
{
    Core::Map::MapView::resizeEvent(event);
    onResize();
}

// ---- views ------------------------------------------------------------

void Map::zoomToPoints(const QList<WebMercatorPoint>& points)
{
    // The points go into a temporary category so that the view is found the same way as for real
    // map objects. They never enter _MapDisplayData and so are not drawn.
    auto category = std::make_shared<BL::Geo::Category>();
    for (const WebMercatorPoint& p : points) {
        auto poi = std::make_shared<BL::Geo::PointOfInterest>();
        poi->setLatitude(p.latitude());
        poi->setLongitude(p.longitude());
        poi->setSelected(true);
        category->addMapDisplayData(poi);
    }
    zoomToMapData(category);
}

void Map::zoomToAustria()
{
    // Two opposite corners are enough: they span latitudes 47 to 48 and longitudes 9.5 to 17.
    zoomToPoints({ WebMercatorPoint::fromGeographic(47, 17), WebMercatorPoint::fromGeographic(48, 9.5) });
}

void Map::zoomToOffline()
{
    auto& manager = *BL::MapDataManager::instance();
    if (!manager.hasMapOfflineData())
        return;
    const auto areas = manager.getMapOfflineData();
    if (areas.isEmpty() || !areas.first())
        return;
    // Only the first area decides the view. If it or one of its corners is missing, the view stays
    // as it was.
    const auto northWest = areas.first()->getNorthWestMapPoint();
    const auto southEast = areas.first()->getSouthEastMapPoint();
    if (!northWest || !southEast)
        return;
    zoomToPoints({ northWest->toWebMercatorMapPoint(), southEast->toWebMercatorMapPoint() });
}

void Map::zoomInto()
{
    auto category = std::make_shared<BL::Geo::Category>();
    // Clones go into the temporary category, not the listed objects themselves. An object that
    // yields no clone does not count towards the view.
    for (const MapDisplayDataPtr& item : std::as_const(_MapDisplayData))
        if (auto copy = MapDisplayData::clone(item.get()))
            category->addMapDisplayData(MapDisplayDataPtr(std::move(copy)));
    zoomToMapData(category);
}

// ---- overlay ----------------------------------------------------------

void Map::layoutOverlay()
{
    // Setters may call this before the buttons exist; onCreationComplete lays them out through
    // onResize.
    if (!_UI)
        return;
    // The overlay covers the whole map, and the mask built below limits it to the buttons, so that
    // mouse input between them reaches the map underneath.
    _UI->setGeometry(rect());
    QRegion mask;
    for (QWidget* column : { _LeftColumn, _RightColumn }) {
        column->layout()->activate();
        column->adjustSize();
        // The buttons are placed now, not on the column's resize event (which
        // a column not yet shown gets only later): the mask below is made of
        // their places, and stale ones cut the buttons off.
        column->layout()->setGeometry(column->rect());
        // Both columns keep 20 pixels from their edge: on a map 800 wide, a right column of 48
        // starts at 800 - 20 - 48 = 732.
        const int x = column == _LeftColumn ? 20 : width() - 20 - column->width();
        column->move(x, 20);
        for (QWidget* button : column->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (button->isVisibleTo(column))
                mask += button->geometry().translated(column->pos());
    }
    // With no visible button a single corner pixel stands in, so setMask is never given an empty
    // region.
    if (mask.isEmpty())
        mask = QRegion(0, 0, 1, 1);
    _UI->setMask(mask);
}

QImage Map::markerPicture(const QString& name)
{
    // Drawn at twice the nominal 36 x 36, which leaves detail for larger scales. Premultiplied
    // alpha suits QPainter, and the transparent fill is needed because a new QImage holds
    // undefined pixels.
    QImage picture(72, 72, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    if (name == BL::Geo::PointOfInterest::POSITION_PICTURE) {
        // The pen is centred on the outline: radius 22 with width 8 gives a white ring from 18 to
        // 26 around the blue disc.
        p.setPen(QPen(Qt::white, 8));
        p.setBrush(QColor(0x1E, 0x88, 0xE5));
        p.drawEllipse(QPointF(36, 36), 22, 22);
    } else {
        // A pin whose tip is the point.
        QPainterPath pin;
        pin.moveTo(36, 70);
        pin.cubicTo(18, 46, 10, 36, 10, 26);
        // The arc starts at 180 degrees, the point (10, 26) where the curve before it ended, and
        // the negative sweep runs clockwise over the top to (62, 26). The last curve leads from
        // there back to the tip.
        pin.arcTo(QRectF(10, 0, 52, 52), 180, -180);
        pin.cubicTo(62, 36, 54, 46, 36, 70);
        p.setPen(QPen(QColor(0x7A, 0x10, 0x10), 3));
        p.setBrush(QColor(0xD3, 0x2F, 0x2F));
        p.drawPath(pin);
        p.setBrush(Qt::white);
        p.setPen(Qt::NoPen);
        // The white dot shares the centre of the arc, (36, 26), so it sits in the middle of the
        // pin's head.
        p.drawEllipse(QPointF(36, 26), 9, 9);
    }
    return picture;
}

} // namespace Vantel::Pagora::Viewer::Component

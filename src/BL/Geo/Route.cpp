/*
 * Turns a media item id into a track that can be drawn and zoomed to. A new id or colour goes into
 * the data element and starts loadRoute(), which looks up the file's address and hands it to
 * RouteFileLoader. The answer comes back in onFileLoaded(), which parses it, moves the route's
 * point and passes the track to setTrack(). That method also carries out a zoom that was asked for
 * before there was a track. A load number ties each answer to its request.
 */
#include "Route.h"

#include "BL/CacheManager.h"
#include "BL/Geo/GpxReader.h"
#include "BL/Geo/RouteFileLoader.h"
#include "BL/Interface/IGraphicsLayer.h"
#include "BL/Interface/IMapView.h"
#include "Core/Logging/Categories.h"
#include "Core/Utils/NumberText.h"

#include <QDebug>
#include <cmath>

namespace Vantel::Pagora::BL::Geo {

using Core::Utils::NumberText;

namespace {
const QString RouteIdAttribute = QStringLiteral("routeId");
const QString ColorAttribute = QStringLiteral("color");
} // namespace

Route::Route(QObject* parent)
    : MapDisplayData(TYPE, parent)
{
}

std::unique_ptr<Route> Route::create(const Content* content)
{
    if (!content || content->type() != TYPE)
        return nullptr;
    std::unique_ptr<Route> route(new Route(TakesData {}));
    route->copy(content);
    if (!route->isValid())
        return nullptr;
    return route;
}

std::unique_ptr<Route> Route::clone(const Route* route)
{
    if (!route)
        return nullptr;
    return std::unique_ptr<Route>(static_cast<Route*>(route->clone().release()));
}

std::optional<QString> Route::type() const
{
    return TYPE;
}

void Route::copy(const Content* source)
{
    MapDisplayData::copy(source);
    if (const auto* other = qobject_cast<const Route*>(source)) {
        setTrack(other->_Track);
        // The graphic is shared with the source, so until the copy draws its own, removing through
        // it takes the source's line off the layer.
        _Graphic = other->_Graphic;
    }
}

double Route::routeId() const
{
    return readNumber(RouteIdAttribute);
}

void Route::setRouteId(double value)
{
    if (!writeNumber(RouteIdAttribute, routeId(), value))
        return;
    announceData();
    loadRoute();
}

quint32 Route::color() const
{
    const XmlElement element = data();
    if (element.isNull() || !element.hasAttribute(ColorAttribute))
        return DEFAULT_COLOR;
    // The colour is kept as a number, not as hex digits: the text 16711680 reads as 0xFF0000.
    const double value = NumberText::toNumber(element.attributeText(ColorAttribute));
    return std::isnan(value) ? 0 : NumberText::toUint32(value);
}

void Route::setColor(quint32 value)
{
    XmlElement element = data();
    // The comparison uses the effective colour: setting 0xFF0000 on a route without the attribute
    // writes nothing, because color() already gives that default.
    if (element.isNull() || color() == value)
        return;
    element.setAttribute(ColorAttribute, NumberText::toText(double(value)));
    loadRoute();
    Q_EMIT routeColorChanged();
}

void Route::setTrack(std::shared_ptr<Track> track)
{
    if (_Track == track)
        return;
    _Track = std::move(track);
    Q_EMIT trackChanged();
    // Clearing the track leaves a waiting zoom in place, so it survives the reset at the start of
    // loadRoute().
    if (_Track && _PendingZoom) {
        IMapView* map = _PendingZoom;
        // A map without a mapObject() cannot be watched and counts as alive, so it has to outlive
        // the wait.
        const bool alive = !_PendingZoomGuarded || _PendingZoomContext;
        // Forgotten before the map is called, so a track set from within that call does not zoom a
        // second time.
        _PendingZoom = nullptr;
        _PendingZoomContext.clear();
        if (alive)
            zoomToTrack(map);
    }
}

void Route::loadRoute()
{
    setTrack(nullptr);
    // Whatever load was under way no longer counts.
    const quint64 load = ++_Load;
    _Loading = false;
    const double id = routeId();
    if (std::isnan(id))
        return;
    const std::optional<QString> address = CacheManager::instance()->getMediaItemURL(id, GPX_MEDIA_TYPE);
    if (!address || address->isEmpty()) {
        qCDebug(lcMap) << "Route::loadRoute: no file of route" << NumberText::toText(id) << "in the cache";
        return;
    }
    // Set before the call, because an installed loader may answer at once and onFileLoaded() must
    // have the last word on the flag.
    _Loading = true;
    RouteFileLoader::load(*address, this, [this, load](std::optional<QByteArray> text, const QString& problem) {
        onFileLoaded(load, std::move(text), problem);
    });
}

void Route::onFileLoaded(quint64 load, std::optional<QByteArray> text, const QString& problem)
{
    // With load 1 on its way, a new colour starts load 2; answer 1 then finds 1 != 2 and leaves.
    // It must not touch `_Loading`, which now belongs to load 2.
    if (load != _Load)
        return;
    _Loading = false;
    const QString name = uid().value_or(QString());
    if (!text) {
        qCWarning(lcMap).noquote() << "Route::loadRoute: the file of route" << name << "was not read:" << problem;
        return;
    }
    GpxReader::Result read = GpxReader::read(std::move(*text));
    if (!read.track) {
        qCWarning(lcMap).noquote() << "Route::loadRoute: the file of route" << name << "gives no track:"
                                   << read.problem;
        return;
    }
    // A problem reported together with a track is only logged; the track is still taken.
    if (!read.problem.isEmpty())
        qCWarning(lcMap).noquote() << "Route::loadRoute: the file of route" << name << "gives no line:"
                                   << read.problem;
    // The point is moved before the track is set, so listeners of trackChanged() and a waiting
    // zoom already find it in place.
    if (const auto first = read.track->firstPoint()) {
        setLatitude(first->first);
        setLongitude(first->second);
    }
    setTrack(std::move(read.track));
    Q_EMIT routeLoaded();
}

std::optional<MapExtent> Route::getExtent() const
{
    if (!_Track)
        return std::nullopt;
    return _Track->getExtent();
}

void Route::zoomToTrack(IMapView* map)
{
    // A track without a usable point has no extent and leaves the map as it is.
    if (const std::optional<MapExtent> extent = getExtent())
        map->setExtent(extent->expand(1.5));
}

void Route::zoomIn(IMapView* map)
{
    if (!map)
        return;
    if (_Track) {
        zoomToTrack(map);
        return;
    }
    // Without an id no file can come, so the zoom is not remembered. Otherwise the latest request
    // replaces an earlier one.
    if (std::isnan(routeId()))
        return;
    _PendingZoom = map;
    _PendingZoomContext = map->mapObject();
    _PendingZoomGuarded = map->mapObject() != nullptr;
}

MapGraphicPtr Route::drawToGraphicsLayer(IGraphicsLayer* layer)
{
    auto graphic = std::make_shared<MapGraphic>();
    // Remembered and returned even without a track, but then it stays empty and is not added to
    // the layer.
    _Graphic = graphic;
    if (!_Track)
        return graphic;
    graphic->symbol = MapGraphic::Symbol::Line;
    graphic->paths = _Track->getPathArray();
    graphic->lineColor = color();
    graphic->lineOpacity = 1;
    graphic->lineWidth = LINE_WIDTH;
    graphic->tooltip = text();
    graphic->id = uid().value_or(QString());
    if (layer)
        layer->add(graphic);
    return graphic;
}

MapGraphicPtr Route::removeFromGraphicsLayer(IGraphicsLayer* layer)
{
    if (layer && _Graphic)
        layer->remove(_Graphic);
    return _Graphic;
}

} // namespace Vantel::Pagora::BL::Geo

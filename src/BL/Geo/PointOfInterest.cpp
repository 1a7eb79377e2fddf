/*
 * Keeps an address text, the `isMe` flag and the last drawn marker on top of the shared map object
 * data. The address lives in the data element, while the flag and the marker are plain members
 * that copy() has to carry over itself. Drawing builds a new marker from the present state and
 * remembers it, and removing takes that remembered one off the layer.
 */
#include "PointOfInterest.h"

#include "BL/Geo/MapDataAttributes.h"
#include "BL/Interface/IGraphicsLayer.h"
#include "BL/Interface/IMapView.h"
#include "Core/Utils/Values.h"

namespace Vantel::Pagora::BL::Geo {

namespace {
const QString AddressAttribute = QStringLiteral("address");
} // namespace

PointOfInterest::PointOfInterest(QObject* parent)
    : MapDisplayData(TYPE, parent)
{
}

std::unique_ptr<PointOfInterest> PointOfInterest::create(const Content* content)
{
    if (!content || content->type() != TYPE)
        return nullptr;
    std::unique_ptr<PointOfInterest> point(new PointOfInterest(TakesData {}));
    point->copy(content);
    // The check is made on the copy, so a source of the right type with bad data still gives null.
    if (!point->isValid())
        return nullptr;
    return point;
}

std::unique_ptr<PointOfInterest> PointOfInterest::clone(const PointOfInterest* point)
{
    if (!point)
        return nullptr;
    // release() hands the copy over to the new pointer, so it keeps exactly one owner.
    return std::unique_ptr<PointOfInterest>(static_cast<PointOfInterest*>(point->clone().release()));
}

std::optional<QString> PointOfInterest::type() const
{
    return TYPE;
}

void PointOfInterest::copy(const Content* source)
{
    MapDisplayData::copy(source);
    if (const auto* other = qobject_cast<const PointOfInterest*>(source)) {
        setIsMe(other->_IsMe);
        // The marker is shared: until the copy draws its own, removing through the copy takes away
        // the source's marker.
        _Graphic = other->_Graphic;
    }
}

std::optional<QString> PointOfInterest::address() const
{
    return MapDataAttributes::readText(data(), AddressAttribute);
}

void PointOfInterest::setAddress(const std::optional<QString>& value)
{
    if (MapDataAttributes::writeText(data(), AddressAttribute, value))
        Q_EMIT addressChanged();
}

void PointOfInterest::setIsMe(bool value)
{
    if (Core::Utils::assign(_IsMe, value))
        Q_EMIT isMeChanged();
}

void PointOfInterest::zoomIn(IMapView* map)
{
    if (!map)
        return;
    MapDisplayData::zoomIn(map);
    // Centring comes after the base class zoom, so the point has the last word on the map's
    // centre.
    map->centerAt(toWebMercatorMapPoint());
}

MapGraphicPtr PointOfInterest::drawToGraphicsLayer(IGraphicsLayer* layer)
{
    auto graphic = std::make_shared<MapGraphic>();
    graphic->symbol = MapGraphic::Symbol::PictureMarker;
    graphic->picture = _IsMe ? POSITION_PICTURE : TARGET_PICTURE;
    graphic->markerWidth = MARKER_SIZE;
    graphic->markerHeight = MARKER_SIZE;
    graphic->point = toWebMercatorMapPoint();
    graphic->tooltip = text();
    graphic->id = uid().value_or(QString());
    // Only the latest marker is remembered, so remove the old one before drawing again.
    _Graphic = graphic;
    if (layer)
        layer->add(graphic);
    return graphic;
}

MapGraphicPtr PointOfInterest::removeFromGraphicsLayer(IGraphicsLayer* layer)
{
    if (layer && _Graphic)
        layer->remove(_Graphic);
    return _Graphic;
}

} // namespace Vantel::Pagora::BL::Geo

/*
 * Keeps the lasting properties of a map object as attributes of its data element, and its filter
 * state, distance and opening status as plain fields. The attribute setters share one path: write,
 * stop when nothing changed, then emit the property's own signal and call announceData(). Reading
 * the status does work: it first applies the cached records, then judges the age of the time
 * stamp, and the glow that drawStatus() puts on a graphic follows from that result. Extents and
 * graphics are derived from the current Web Mercator position on request, so no copy of them is
 * kept here.
 */
#include "MapDisplayData.h"

#include "BL/CacheManager.h"
#include "BL/Geo/MapDataAttributes.h"
#include "BL/Geo/PointOfInterest.h"
#include "BL/Geo/Route.h"
#include "BL/Interface/IGraphicsLayer.h"
#include "BL/Interface/IMapView.h"
#include "BL/SettingManager.h"
#include "Core/Components/GlowFilter.h"
#include "Core/Time/Clock.h"
#include "Core/Utils/NumberText.h"
#include "Core/Utils/Values.h"
#include "Util/Lib/StringUtil.h"

#include <cmath>

namespace Vantel::Pagora::BL::Geo {

using Core::Utils::NumberText;
namespace Attributes = MapDataAttributes;

namespace {
const QString ShowStatusAttribute = QStringLiteral("showStatus");
const QString LinkAttribute = QStringLiteral("link");
} // namespace

MapDisplayData::MapDisplayData(const QString& kindName, QObject* parent)
    : MapPoint(kindName, NaN, NaN, parent)
{
    data().setAttribute(Attributes::Uid, Attributes::newUid());
    Q_EMIT uidChanged();
    announceData();
}

// The type decides which subclass's create() takes over; a content without a type matches neither
// constant and gives null.
std::unique_ptr<MapDisplayData> MapDisplayData::create(const Content* content)
{
    if (!content)
        return nullptr;
    const std::optional<QString> kind = content->type();
    if (kind == Route::TYPE)
        return Route::create(content);
    if (kind == PointOfInterest::TYPE)
        return PointOfInterest::create(content);
    return nullptr;
}

std::unique_ptr<MapDisplayData> MapDisplayData::clone(const MapDisplayData* item)
{
    if (!item)
        return nullptr;
    // The cast relies on the virtual clone() giving an object of the item's own class, as
    // cloneAs() does; release() passes the ownership on to the new pointer.
    return std::unique_ptr<MapDisplayData>(static_cast<MapDisplayData*>(item->clone().release()));
}

std::unique_ptr<Interface::IMapData> MapDisplayData::cloneMapData() const
{
    return clone(this);
}

std::optional<QString> MapDisplayData::type() const
{
    const XmlElement element = data();
    if (element.isNull())
        return std::nullopt;
    return element.localName();
}

bool MapDisplayData::isValid() const
{
    return MapPoint::isValid() && !Util::Lib::StringUtil::IsNullOrEmpty(uid());
}

// A source that is no MapDisplayData gives only what the base copies, and the fields here keep
// their values. The four filter fields go through their setters so that listeners hear of a
// change; distance, status and time stamp are taken over silently.
void MapDisplayData::copy(const Content* source)
{
    MapPoint::copy(source);
    const auto* other = qobject_cast<const MapDisplayData*>(source);
    if (!other)
        return;
    setSelected(other->_Selected);
    setExpanded(other->_Expanded);
    setDisplayed(other->_Displayed);
    setLevel(other->_Level);
    _Distance = other->_Distance;
    _Status = other->_Status;
    _LastStatusUpdate = other->_LastStatusUpdate;
}

std::optional<QString> MapDisplayData::uid() const
{
    return Attributes::readText(data(), Attributes::Uid);
}

std::optional<QString> MapDisplayData::name() const
{
    return Attributes::readText(data(), Attributes::Name);
}

void MapDisplayData::setName(const std::optional<QString>& value)
{
    if (!Attributes::writeText(data(), Attributes::Name, value))
        return;
    Q_EMIT nameChanged();
    announceData();
}

std::optional<QString> MapDisplayData::description() const
{
    return Attributes::readText(data(), Attributes::Description);
}

void MapDisplayData::setDescription(const std::optional<QString>& value)
{
    if (!Attributes::writeText(data(), Attributes::Description, value))
        return;
    Q_EMIT descriptionChanged();
    announceData();
}

std::optional<Util::Data::ServiceImageData> MapDisplayData::icon() const
{
    return Attributes::readIcon(data());
}

void MapDisplayData::setIcon(const std::optional<ServiceImageData>& value)
{
    if (!Attributes::writeIcon(data(), value))
        return;
    Q_EMIT iconChanged();
    announceData();
}

bool MapDisplayData::showStatus() const
{
    const std::optional<QString> text = Attributes::readText(data(), ShowStatusAttribute);
    // The case does not matter but the rest of the text does: "True" counts, while "1" and a
    // missing attribute read as false.
    return text && text->toLower() == QStringLiteral("true");
}

void MapDisplayData::setShowStatus(bool value)
{
    XmlElement element = data();
    // An element without the attribute already reads as false, so setting false there writes
    // nothing and emits nothing.
    if (element.isNull() || showStatus() == value)
        return;
    element.setAttribute(ShowStatusAttribute, value ? QStringLiteral("true") : QStringLiteral("false"));
    Q_EMIT showStatusChanged();
    announceData();
}

double MapDisplayData::linkToContent() const
{
    return readNumber(LinkAttribute);
}

void MapDisplayData::setLinkToContent(double value)
{
    XmlElement element = data();
    if (element.isNull() || Core::Utils::sameValue(linkToContent(), value))
        return;
    // NaN stands for no page and is kept as a missing attribute, not as text.
    if (std::isnan(value))
        element.removeAttribute(LinkAttribute);
    else
        element.setAttribute(LinkAttribute, NumberText::toText(value));
    Q_EMIT linkToContentChanged();
    announceData();
}

// Level, selected, expanded and displayed live in fields, not in the data element, so their
// setters emit their own signal without announceData().
void MapDisplayData::setLevel(double value)
{
    if (Core::Utils::assign(_Level, value))
        Q_EMIT levelChanged();
}

void MapDisplayData::setSelected(bool value)
{
    if (Core::Utils::assign(_Selected, value))
        Q_EMIT selectedChanged();
}

void MapDisplayData::setExpanded(bool value)
{
    if (Core::Utils::assign(_Expanded, value))
        Q_EMIT expandedChanged();
}

void MapDisplayData::setDisplayed(bool value)
{
    if (Core::Utils::assign(_Displayed, value))
        Q_EMIT displayedChanged();
}

void MapDisplayData::applyStatusList()
{
    const std::optional<QString> id = uid();
    if (!id)
        return;
    // The loop has no early exit because the last match must stand: records with status 0 and then
    // 1 for this uid leave _Status at 1. Without a match the status applied earlier stays, still
    // subject to the age check.
    for (const MapDisplayDataStatus& record : CacheManager::instance()->mapDisplayDataStatusList()) {
        if (record.MapDisplayDataStatusId.compare(*id, Qt::CaseInsensitive) == 0)
            applyStatusUpdate(record);
    }
}

// Not a plain getter: each matching record makes applyStatusUpdate() emit loadedFromXml, even when
// its values are the ones already held, so a read can notify listeners.
double MapDisplayData::status()
{
    applyStatusList();
    if (std::isnan(_Status) || statusIsObsolete())
        return STATUS_UNDEFINED;
    return _Status;
}

bool MapDisplayData::statusIsObsolete() const
{
    if (!_LastStatusUpdate)
        return true;
    // Read as local time.
    const QDateTime stamp = QDateTime::fromString(_LastStatusUpdate->trimmed(), STATUS_TIMESTAMP_FORMAT);
    if (!stamp.isValid())
        return true;
    const qint64 stampMs = stamp.toMSecsSinceEpoch();
    const qint64 nowMs = Core::Time::Clock::nowMs();
    // A stamp from the future is no status anyone can rely on.
    if (stampMs > nowMs)
        return true;
    // A NaN limit switches off ageing only; the tests above for a missing, unreadable or future
    // stamp have already been made and hold without a limit.
    const double limitMinutes = SettingManager::instance().mapDisplayDataStatusUpdateLimit();
    if (std::isnan(limitMinutes))
        return false;
    // With a limit of 30 the allowance is 30 * 60000 = 1800000 ms. The comparison is strict, so a
    // stamp exactly 30 minutes old still counts and one a millisecond older does not.
    return double(stampMs) < double(nowMs) - limitMinutes * 60000.0;
}

// Takes the record as it is, without looking at its id or age: applyStatusList() has matched the
// id before, and the age is judged when the status is read.
void MapDisplayData::applyStatusUpdate(const MapDisplayDataStatus& status)
{
    _Status = status.Status;
    _LastStatusUpdate = status.Timestamp;
    Q_EMIT loadedFromXml();
}

QString MapDisplayData::coordinates() const
{
    return NumberText::toText(latitude()) + QStringLiteral(", ") + NumberText::toText(longitude());
}

QString MapDisplayData::text() const
{
    const std::optional<QString> label = name();
    if (!Util::Lib::StringUtil::IsNullOrEmpty(label))
        return *label;
    // Both coordinates must be numbers, or half of the label would be no position; the uid is the
    // last resort, and without one the text is empty.
    if (!std::isnan(latitude()) && !std::isnan(longitude()))
        return coordinates();
    return uid().value_or(QString());
}

double MapDisplayData::calculateDistance(const MapPoint* other) const
{
    _Distance = MapPoint::calculateDistance(other);
    return _Distance;
}

std::optional<MapExtent> MapDisplayData::getExtent() const
{
    const WebMercatorPoint point = toWebMercatorMapPoint();
    // NaN or infinite coordinates would give a meaningless rectangle; with none returned, zoomIn()
    // leaves the map as it is.
    if (!std::isfinite(point.x) || !std::isfinite(point.y))
        return std::nullopt;
    return MapExtent { point.x - EXTENT_OFFSET, point.y - EXTENT_OFFSET, point.x + EXTENT_OFFSET,
                       point.y + EXTENT_OFFSET };
}

void MapDisplayData::zoomIn(IMapView* map)
{
    if (!map)
        return;
    // For a point at x = 5000 the base extent runs from 4000 to 6000, and the factor 1.5 widens it
    // to 3500 to 6500, which leaves a margin on each side.
    if (const std::optional<MapExtent> extent = getExtent())
        map->setExtent(extent->expand(1.5));
}

void MapDisplayData::centerAt(IMapView* map)
{
    if (map)
        map->centerAt(toWebMercatorMapPoint());
}

MapGraphicPtr MapDisplayData::drawToGraphicsLayer(IGraphicsLayer*)
{
    return nullptr;
}

MapGraphicPtr MapDisplayData::removeFromGraphicsLayer(IGraphicsLayer*)
{
    return nullptr;
}

void MapDisplayData::drawStatus(const MapGraphicPtr& graphic)
{
    if (graphic)
        graphic->filters = createGlowEffect();
}

QList<Core::Components::DisplayFilterPtr> MapDisplayData::createGlowEffect()
{
    if (!showStatus())
        return {};
    // Held in a local because each call of status() goes through the cached records again.
    const double value = status();
    // A value other than the three constants, such as 2, keeps this default colour of the filter.
    quint32 color = Core::Components::GlowFilter().color;
    if (value == STATUS_UNDEFINED)
        color = GLOW_UNDEFINED;
    else if (value == STATUS_CLOSED)
        color = GLOW_CLOSED;
    else if (value == STATUS_OPEN)
        color = GLOW_OPEN;
    return { std::make_shared<Core::Components::GlowFilter>(color, 1, 6, 6, 10) };
}

// The graphic is returned even when there is no layer to add it to. It carries the uid as its id,
// so that a click on the number leads back to this object.
MapGraphicPtr MapDisplayData::drawNumber(IGraphicsLayer* layer, double number)
{
    auto graphic = std::make_shared<MapGraphic>();
    graphic->symbol = MapGraphic::Symbol::Text;
    graphic->id = uid().value_or(QString());
    graphic->point = toWebMercatorMapPoint();
    graphic->text = NumberText::toText(number);
    graphic->bold = true;
    graphic->textColor = 0x000000;
    graphic->textSize = 18;
    graphic->margin = 5;
    graphic->borderColor = 0x000000;
    graphic->backgroundColor = 0xFFFFFF;
    graphic->offsetY = numberOffset();
    if (layer)
        layer->add(graphic);
    return graphic;
}

} // namespace Vantel::Pagora::BL::Geo

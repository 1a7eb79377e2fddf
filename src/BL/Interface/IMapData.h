#pragma once

#include "Util/Data/ServiceImageData.h"

#include <QString>
#include <memory>
#include <optional>

class QObject;

namespace Vantel::Pagora::BL::Interface {

class IMapView;

// An item of the tree of map data: a category (an inner node) or a map object
// (a route or a point of interest, a leaf). Items are the same item exactly
// when their uids are equal. Each item is a QObject (object()) that announces
// its properties with "<name>Changed".
class IMapData
{
public:
    virtual ~IMapData() = default;

    virtual std::optional<QString> uid() const = 0;
    virtual std::optional<QString> name() const = 0;
    virtual void setName(const std::optional<QString>& value) = 0;
    virtual std::optional<QString> description() const = 0;
    virtual void setDescription(const std::optional<QString>& value) = 0;
    virtual std::optional<Util::Data::ServiceImageData> icon() const = 0;
    virtual void setIcon(const std::optional<Util::Data::ServiceImageData>& value) = 0;
    // Depth in the tree, 0 at the top.
    virtual double level() const = 0;
    virtual void setLevel(double value) = 0;
    // Switched on in the filter and drawn.
    virtual bool selected() const = 0;
    virtual void setSelected(bool value) = 0;
    // A category shows its children in the filter.
    virtual bool expanded() const = 0;
    virtual void setExpanded(bool value) = 0;
    // Visible in the filter list.
    virtual bool displayed() const = 0;
    virtual void setDisplayed(bool value) = 0;
    // A map page uses the item (for a category: it or something below it).
    virtual bool isUsed() const = 0;
    virtual void setIsUsed(bool value) = 0;

    // Sets the map's visible area to the item; nothing without a map.
    virtual void zoomIn(IMapView* map) = 0;
    // Centres the map on the item; nothing without a map.
    virtual void centerAt(IMapView* map) = 0;

    // The item's own clone (same class, same uid), owned by the caller.
    virtual std::unique_ptr<IMapData> cloneMapData() const = 0;
    virtual QObject* object() = 0;
    virtual const QObject* object() const = 0;
};

} // namespace Vantel::Pagora::BL::Interface

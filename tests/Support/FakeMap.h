#pragma once

#include "BL/Interface/IGraphicsLayer.h"
#include "BL/Interface/IMapView.h"

#include <QList>
#include <QObject>

namespace Vantel::Tests {

// A graphics layer that keeps what is drawn on it, in order.
class FakeGraphicsLayer final : public Pagora::BL::Interface::IGraphicsLayer
{
public:
    void add(const Pagora::BL::Geo::MapGraphicPtr& graphic) override
    {
        graphics.append(graphic);
        ++added;
    }
    void remove(const Pagora::BL::Geo::MapGraphicPtr& graphic) override
    {
        graphics.removeAll(graphic);
        ++removed;
    }

    QList<Pagora::BL::Geo::MapGraphicPtr> graphics;
    int added = 0;
    int removed = 0;
};

// A map that records what the map data asks of it.
class FakeMapView final : public QObject, public Pagora::BL::Interface::IMapView
{
public:
    void setExtent(const Pagora::BL::Geo::MapExtent& extent) override { extents.append(extent); }
    void showInitialExtent() override { ++initialExtentShown; }
    void centerAt(const Pagora::BL::Geo::WebMercatorPoint& point) override { centres.append(point); }
    QObject* mapObject() override { return this; }

    QList<Pagora::BL::Geo::MapExtent> extents;
    QList<Pagora::BL::Geo::WebMercatorPoint> centres;
    int initialExtentShown = 0;
};

} // namespace Vantel::Tests

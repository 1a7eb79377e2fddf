#pragma once

#include "BL/Geo/MapVector.h"

#include <QEvent>
#include <QString>

class QWidget;

namespace Vantel::Pagora::BL::Geo {
class Category;
class MapDisplayData;
} // namespace Vantel::Pagora::BL::Geo

namespace Vantel::Pagora::Viewer::Event {

// An event about one item of the map data: a drawn object tapped on the map
// (CLICK), or a row of the filter panel expanded, switched or tapped. It
// carries the item and two views of it: the map object when it is one, the
// category when it is one. dispatch() delivers it to the raising widget and,
// when it bubbles, then to each of its ancestors; a cancelable event that a
// receiver ignores (setAccepted(false)) stops there. All four kinds share one
// Qt event type, eventType(); typeName() tells them apart.
class MapDataEvent final : public QEvent
{
public:
    static inline const QString CLICK = QStringLiteral("mapDataClick");
    static inline const QString EXPANDED = QStringLiteral("mapDataExpanded");
    static inline const QString SELECTED = QStringLiteral("mapDataSelected");
    static inline const QString ZOOM = QStringLiteral("mapDataZoom");

    explicit MapDataEvent(QString type, bool bubbles = true, bool cancelable = false);

    static QEvent::Type eventType();
    const QString& typeName() const { return _Type; }
    bool bubbles() const { return _Bubbles; }
    bool cancelable() const { return _Cancelable; }

    const BL::Geo::MapDataPtr& mapData() const { return _MapData; }
    void setMapData(BL::Geo::MapDataPtr item) { _MapData = std::move(item); }
    // The item when it is a map object, else null.
    BL::Geo::MapDisplayDataPtr mapDisplayData() const;
    // The item when it is a category, else null.
    BL::Geo::CategoryPtr category() const;

    // Sends the event to `target`, then (bubbling) up its parent chain worked
    // out before the first delivery; a widget destroyed on the way is skipped.
    void dispatch(QWidget* target);
    MapDataEvent* clone() const override { return new MapDataEvent(*this); }

private:
    MapDataEvent(const MapDataEvent& other) = default;

    QString _Type;
    bool _Bubbles;
    bool _Cancelable;
    BL::Geo::MapDataPtr _MapData;
};

} // namespace Vantel::Pagora::Viewer::Event

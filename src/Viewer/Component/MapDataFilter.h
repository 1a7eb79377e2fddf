#pragma once

#include "BL/Geo/MapVector.h"
#include "Core/Components/SkinnableComponent.h"
#include "Core/Utils/Values.h"

#include <optional>

namespace Vantel::Pagora::Viewer::Component {

// The slide-out panel at the side of a map in which the user chooses what the
// map shows: the rows of the map control's filter data (categories with their
// contents, routes and points of interest), each a MapDataFilterItemRenderer,
// and a handle that pulls the panel out and pushes it back.
//
// expandedMove (0 to expandedWidth, unscaled units) is how far the panel is
// out. A drag of the handle follows the pointer over the whole window (the
// listeners live only from the press to the release); the release opens the
// panel fully or closes it (see onExpandUp, onCollapseUp); nothing animates.
//
// The rows' "expand", "select" and "itemClick" leave the panel as bubbling
// MapDataEvents "mapDataExpanded", "mapDataSelected" and "mapDataZoom" with
// the row's item; the row has already changed the item's flag.
//
// Skin: MapDataFilterSkin; states "collapsed", "expanded", "dragged".
class MapDataFilter : public Core::Components::SkinnableComponent
{
    Q_OBJECT
    Q_PROPERTY(double expandedWidth READ expandedWidth WRITE setExpandedWidth NOTIFY expandedWidthChanged)
    Q_PROPERTY(double expandedMove READ expandedMove WRITE setExpandedMove NOTIFY expandedMoveChanged)
    Q_PROPERTY(int numFilterData READ numFilterData NOTIFY mapFilterDataChanged)
    Q_PROPERTY(bool showFilter READ showFilter NOTIFY mapFilterDataChanged)

public:
    using MapDataList = BL::Geo::MapDataList;

    static constexpr double DEFAULT_EXPANDED_WIDTH = 260;
    // A release below this pull (units) opens the panel fully: a tap.
    static constexpr double TAP_PULL = 30;

    explicit MapDataFilter(QWidget* parent = nullptr);
    ~MapDataFilter() override;

    double expandedWidth() const { return _ExpandedWidth; }
    void setExpandedWidth(double value);
    double expandedMove() const { return _ExpandedMove; }
    void setExpandedMove(double value);

    const std::optional<MapDataList>& mapFilterData() const { return _MapFilterData; }
    // The list it holds already (the same shared list, or none for none)
    // does nothing; another is stored and mapFilterDataChanged raised.
    void setMapFilterData(const std::optional<MapDataList>& value);
    // A new list with the items, in order; empty without data.
    MapDataList mapFilterList() const;
    int numFilterData() const;
    // False without items and for a single route or point of interest.
    bool showFilter() const;
    // The application's scale factor, 1 when it offers none.
    double viewerScaleFactor() const;

    void expand();
    void collapse();

    // The handle's press handlers (the skin calls them) and the drag.
    void onExpandDown(const QPointF& stagePosition);
    void onCollapseDown(const QPointF& stagePosition);
    void onMove(const QPointF& stagePosition);
    void onExpandUp();
    void onCollapseUp();
    // A drag of the handle is going on.
    bool isDragging() const { return !std::isnan(_LastX); }

    QString getCurrentSkinState() const override;

Q_SIGNALS:
    void expandedWidthChanged();
    void expandedMoveChanged();
    void mapFilterDataChanged();

protected:
    Core::Components::Skin* createDefaultSkin() override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Release
    {
        None,
        Expand,
        Collapse
    };
    void startDrag(const QPointF& stagePosition, Release release);
    void stopListening();

    double _ExpandedWidth = DEFAULT_EXPANDED_WIDTH;
    double _ExpandedMove = 0;
    double _LastX = NaN;
    std::optional<MapDataList> _MapFilterData = MapDataList {};
    Release _Release = Release::None;
    bool _Listening = false;
};

} // namespace Vantel::Pagora::Viewer::Component

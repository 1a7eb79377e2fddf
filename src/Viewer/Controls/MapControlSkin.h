#pragma once

#include "Core/Components/Skin.h"

namespace Vantel::Pagora::Viewer::Component {
class Map;
class MapDataFilter;
} // namespace Vantel::Pagora::Viewer::Component

namespace Vantel::Pagora::Viewer::Controls {

class MapControl;

// The look of MapControl, from bottom to top: a background, the map (part
// "map"), the filter panel (at the left edge over the whole height; no part
// of the control) and the info group (part "grpInfo", over the whole
// control, shown only while it holds a card).
//
// It hands the control's values on: the map takes the control's mapType once
// when the skin is attached, and its drawn objects and target at every
// mapDataChanged; the panel takes the control's mapFilterData at every
// mapDataChanged and mapFilterDataChanged. It passes the map's "mapDataClick"
// and the panel's "mapDataExpanded", "mapDataSelected" and "mapDataZoom" to
// the control. Its maximum height follows its height.
class MapControlSkin : public Core::Components::Skin
{
    Q_OBJECT
public:
    explicit MapControlSkin(QWidget* parent = nullptr);

    Component::Map* map() const { return _Map; }
    Component::MapDataFilter* filter() const { return _Filter; }
    QWidget* infoGroup() const { return _Info; }

protected:
    void attached() override;
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    MapControl* host() const;
    void updateMapData();
    void updateFilterData();
    void layoutParts();

    Component::Map* _Map;
    Component::MapDataFilter* _Filter;
    QWidget* _Info;
};

} // namespace Vantel::Pagora::Viewer::Controls

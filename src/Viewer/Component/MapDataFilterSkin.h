#pragma once

#include "BL/Geo/MapVector.h"
#include "Core/Components/FixedDataGroup.h"
#include "Core/Components/Skin.h"

#include <QAbstractListModel>

class QLabel;

namespace Vantel::Pagora::Viewer::Component {

class IconButton;
class MapDataFilter;

// The rows of the filter panel as a list model: one row per item, the item's
// name as its text. setItems changes the rows in place (rows inserted or
// removed at the end, the others changed), so that the list keeps its scroll
// position.
class MapDataFilterListModel final : public QAbstractListModel
{
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    const BL::Geo::MapDataList& items() const { return _Items; }
    void setItems(const BL::Geo::MapDataList& items);

private:
    BL::Geo::MapDataList _Items;
};

// The look of MapDataFilter; clips its content to its bounds. Parts:
// "fdgFilterItems" (a FixedDataGroup whose rows are MapDataFilterItemRenderers
// over the host's mapFilterList) and "btnHide" (the handle, an icon button in
// FilterIconButtonSkin, visible in every state); two rectangles (the panel's
// ground and its head) and two labels (the text "Label_MapFilter" of the
// string table and the number of rows).
//
// The panel's content is the host's expandedWidth wide and shows as far as
// expandedMove pulls it out; the handle sits at its right edge, near the
// bottom. Where neither shows, the skin takes no touches (the host's mask),
// so the map beside the panel stays usable. While the host's showFilter is
// false nothing shows.
//
// States: "collapsed" (the filter picture; a press calls onExpandDown),
// "expanded" (the picture of pushing back; a press calls onCollapseDown),
// "dragged" (the drag picture at icon scale 1.5; a press calls onExpandDown).
class MapDataFilterSkin : public Core::Components::Skin
{
    Q_OBJECT
public:
    static constexpr double HANDLE_SIZE = 48;
    static constexpr double HANDLE_MARGIN = 20;
    static constexpr double HEAD_HEIGHT = 44;

    explicit MapDataFilterSkin(QWidget* parent = nullptr);

    QStringList states() const override;
    Core::Components::FixedDataGroup* list() const { return _List; }
    IconButton* handle() const { return _Handle; }
    MapDataFilterListModel* model() const { return _Model; }
    // The width the panel takes at most (content and handle), in pixels.
    int fullWidth() const;

protected:
    void attached() override;
    void applyState(const QString& state) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MapDataFilter* host() const;
    void updateRows();
    void layoutParts();

    Core::Components::FixedDataGroup* _List;
    MapDataFilterListModel* _Model;
    IconButton* _Handle;
    QLabel* _Title;
    QLabel* _Count;
};

} // namespace Vantel::Pagora::Viewer::Component

#pragma once

#include "BL/Geo/MapVector.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <optional>

namespace Vantel::Pagora::Viewer::Component::Renderer {

class MapDataFilterItemRendererBase;

// What a row of the filter panel raises: a plain event that bubbles from the
// row up its parents (see dispatch()); the listener reads the row's item from
// row().
class MapDataFilterItemEvent final : public QEvent
{
public:
    static inline const QString ITEM_CLICK = QStringLiteral("itemClick");
    static inline const QString EXPAND = QStringLiteral("expand");
    static inline const QString SELECT = QStringLiteral("select");

    MapDataFilterItemEvent(QString type, MapDataFilterItemRendererBase* row);

    static QEvent::Type eventType();
    const QString& typeName() const { return _Type; }
    MapDataFilterItemRendererBase* row() const { return _Row.data(); }

    // Sends the event to the row and then to each of its ancestors, worked
    // out before the first delivery; a receiver that accepts it stops it.
    void dispatch();
    MapDataFilterItemEvent* clone() const override { return new MapDataFilterItemEvent(*this); }

private:
    MapDataFilterItemEvent(const MapDataFilterItemEvent& other) = default;

    QString _Type;
    QPointer<MapDataFilterItemRendererBase> _Row;
};

// The logic of a row of the filter panel: one item of the map data tree
// (a category, a route or a point of interest), its flags, its indent by
// depth, the two toggles and the choice of the row's state.
//
// The flags live in the item: setSelected and setExpanded write the item's
// flags (a category passes them on to what it holds), and a row handed
// another item shows that item's flags at once.
//
// Pressed and hovered come from a pointer detector on interactionArea(), set
// up by attachInteractionArea() of the layout; without one the row's own
// press and hover apply. The state is the first of, in order, the combined
// "...AndSelectedAndExpanded", "...AndSelected", "...AndExpanded" and the
// plain "down"/"hovered"/"normal" that states() lists.
class MapDataFilterItemRendererBase : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool isCategory READ isCategory NOTIFY dataChange)
    Q_PROPERTY(bool isMapDisplayData READ isMapDisplayData NOTIFY dataChange)
    Q_PROPERTY(double level READ level NOTIFY dataChange)
    Q_PROPERTY(bool isRootLevel READ isRootLevel NOTIFY dataChange)
    Q_PROPERTY(double levelIndent READ levelIndent NOTIFY dataChange)
    Q_PROPERTY(bool selected READ selected WRITE setSelected NOTIFY dataChange)
    Q_PROPERTY(bool expanded READ expanded WRITE setExpanded NOTIFY dataChange)

public:
    using MapDataPtr = BL::Geo::MapDataPtr;

    static constexpr double LEVEL_INDENT = 18;
    static constexpr double MAP_DISPLAY_DATA_INDENT = 36;

    explicit MapDataFilterItemRendererBase(QWidget* parent = nullptr);
    ~MapDataFilterItemRendererBase() override;

    // The item the list hands to the row.
    const MapDataPtr& data() const { return _Item; }
    void setData(MapDataPtr item);

    const MapDataPtr& mapData() const { return _Item; }
    bool isCategory() const;
    bool isMapDisplayData() const;
    double level() const;
    bool isRootLevel() const { return level() == 0; }
    std::optional<QString> label() const;
    double levelIndent() const;
    double categoryLevelIndent() const;
    double mapDisplayDataLevelIndent() const;

    bool selected() const;
    void setSelected(bool value);
    bool expanded() const;
    void setExpanded(bool value);

    bool isPressed() const;
    bool isHovered() const;

    // The states the layout defines; the base knows the plain three.
    virtual QStringList states() const;
    // The state worked out last.
    const QString& currentState() const { return _CurrentState; }
    // Works the state out again now.
    void invalidateRendererState();

    QWidget* interactionArea() const { return _InteractionArea.data(); }

    // The three handlers of the layout's touches.
    void onClick();
    void onExpand();
    void onSelect();

Q_SIGNALS:
    void dataChange();
    void currentStateChanged(const QString& state);

protected:
    // The layout gives its touch area; the pointer detector goes on it.
    void attachInteractionArea(QWidget* area);
    // Called when the state changes.
    virtual void applyState(const QString& state) { Q_UNUSED(state); }
    bool eventFilter(QObject* watched, QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private Q_SLOTS:
    void onItemChanged();

private:
    enum class Pointer
    {
        Up,
        Over,
        Down
    };
    QString chooseState() const;
    void raise(const QString& type);

    MapDataPtr _Item;
    QMetaObject::Connection _SelectedConnection;
    QMetaObject::Connection _ExpandedConnection;
    QPointer<QWidget> _InteractionArea;
    bool _HasDetector = false;
    Pointer _DetectorPointer = Pointer::Up;
    bool _OwnPressed = false;
    bool _OwnHovered = false;
    QString _CurrentState;
};

} // namespace Vantel::Pagora::Viewer::Component::Renderer

#pragma once

#include "BL/Geo/MapDisplayData.h"
#include "BL/Geo/MapExtent.h"
#include "BL/Geo/MapVector.h"
#include "BL/Geo/WebMercatorPoint.h"
#include "BL/Interface/IMapData.h"
#include "ServiceAccess/Transfer/Objects/Content.h"

#include <QPointer>

namespace Vantel::Pagora::BL::Geo {

// An inner node of the map data tree: a content record of type "Category"
// that groups routes, points of interest and further categories, which it
// holds itself (shared: the manager keeps nested categories in its own list
// too). `uid`, `name`, `description` and `icon` are attributes of the data
// element as for map objects.
//
// Switching a category on or off, opening or closing it, hiding it or
// changing its depth passes the change down: a child whose value already
// equals the new one stops it there. The descendant lists hold each uid once.
class Category : public ServiceAccess::Transfer::Objects::Content, public Interface::IMapData
{
    Q_OBJECT

    Q_PROPERTY(std::optional<QString> uid READ uid NOTIFY uidChanged)
    Q_PROPERTY(std::optional<QString> name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(std::optional<QString> description READ description WRITE setDescription NOTIFY descriptionChanged)
    Q_PROPERTY(double level READ level WRITE setLevel NOTIFY levelChanged)
    Q_PROPERTY(bool selected READ selected WRITE setSelected NOTIFY selectedChanged)
    Q_PROPERTY(bool expanded READ expanded WRITE setExpanded NOTIFY expandedChanged)
    Q_PROPERTY(bool displayed READ displayed WRITE setDisplayed NOTIFY displayedChanged)
    Q_PROPERTY(QString levelname READ levelname NOTIFY levelChanged)

public:
    using IMapView = Interface::IMapView;
    using ServiceImageData = Util::Data::ServiceImageData;

    static inline const QString TYPE = QStringLiteral("Category");

    Q_INVOKABLE explicit Category(QObject* parent = nullptr);

    static std::unique_ptr<Category> create(const Content* content);
    static std::unique_ptr<Category> clone(const Category* category);
    using Content::clone;

    std::optional<QString> type() const override;
    // Made without the data element and the fresh uid that the copy replaces.
    std::unique_ptr<Content> clone() const override;
    // A valid content record with a uid that is not empty.
    bool isValid() const override;
    // Also the fields, the parent reference and clones of every child.
    void copy(const Content* source) override;

    // IMapData
    std::optional<QString> uid() const override;
    std::optional<QString> name() const override;
    void setName(const std::optional<QString>& value) override;
    std::optional<QString> description() const override;
    void setDescription(const std::optional<QString>& value) override;
    std::optional<ServiceImageData> icon() const override;
    void setIcon(const std::optional<ServiceImageData>& value) override;
    double level() const override { return _Level; }
    void setLevel(double value) override;
    bool selected() const override { return _Selected; }
    void setSelected(bool value) override;
    bool expanded() const override { return _Expanded; }
    void setExpanded(bool value) override;
    bool displayed() const override { return _Displayed; }
    void setDisplayed(bool value) override;
    // The own flag, or any child category's isUsed, or any child object's flag.
    bool isUsed() const override;
    void setIsUsed(bool value) override { Content::setIsUsed(value); }
    // To the extent grown by 1.5; without one, back to the initial extent.
    void zoomIn(IMapView* map) override;
    void centerAt(IMapView* map) override;
    std::unique_ptr<IMapData> cloneMapData() const override;
    QObject* object() override { return this; }
    const QObject* object() const override { return this; }

    // Passed on to every child.
    void setIsDeleted(bool value) override;

    // The name indented by the depth: "  " (level + 1) times and "- ", or the
    // name alone below level 0.
    QString levelname() const;

    Category* categoryParent() const { return _CategoryParent; }
    void setCategoryParent(Category* value);

    const CategoryList& categoryChildren() const { return _CategoryChildren; }
    const MapDisplayDataList& mapDisplayDataChildren() const { return _MapDisplayDataChildren; }
    // Every category below, pre-order.
    CategoryList categoryDescendants() const;
    // The own map objects, then each child category's, in order.
    MapDisplayDataList mapDisplayDataDescendants() const;
    // The map objects, then the categories.
    MapDataList mapDataChildren() const;
    // The own map objects; then each category below, pre-order, followed by
    // its own map objects.
    MapDataList mapDataDescendants() const;

    // Makes the category a child: its parent, parentId and level (passed on)
    // follow. No test for duplicates.
    void addCategory(const CategoryPtr& category);
    // Removes the child with the same uid; nothing when there is none.
    void removeCategory(const CategoryPtr& category);
    void addMapDisplayData(const MapDisplayDataPtr& item);
    void removeMapDisplayData(const MapDisplayDataPtr& item);

    // The union of the direct child objects' extents; none when none has one.
    std::optional<MapExtent> getExtent() const;
    // The middle of the direct child objects' coordinates; (0, 0) without.
    WebMercatorPoint toWebMercatorMapPoint() const;

Q_SIGNALS:
    void uidChanged();
    void nameChanged();
    void descriptionChanged();
    void iconChanged();
    void levelChanged();
    void selectedChanged();
    void expandedChanged();
    void displayedChanged();
    void categoryParentChanged();
    void categoryChildrenChanged();
    void mapDisplayDataChildrenChanged();

private:
    struct TakesData
    {
    };
    // Without data and uid, for a record that copies another at once.
    explicit Category(TakesData) : Content(nullptr) {}

    void announceData();
    // Sets displayed = displayed && expanded on every child.
    void passDisplayedOn();

    bool _Selected = true;
    bool _Expanded = true;
    bool _Displayed = true;
    double _Level = 0;
    QPointer<Category> _CategoryParent;
    CategoryList _CategoryChildren;
    MapDisplayDataList _MapDisplayDataChildren;
};

} // namespace Vantel::Pagora::BL::Geo

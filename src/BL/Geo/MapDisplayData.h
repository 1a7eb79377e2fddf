#pragma once

#include "BL/Geo/MapExtent.h"
#include "BL/Geo/MapGraphic.h"
#include "BL/Geo/MapPoint.h"
#include "BL/Interface/IMapData.h"
#include "ServiceAccess/Transfer/Objects/MapDisplayDataStatus.h"

#include <QList>
#include <optional>

namespace Vantel::Pagora::BL::Interface {
class IGraphicsLayer;
class IMapView;
} // namespace Vantel::Pagora::BL::Interface

namespace Vantel::Pagora::BL::Geo {

// A drawable map object, the leaf of the map data tree: a map point with an
// identity (`uid`), a name, a description, an icon, a page to open (`link`)
// and the wish that its opening status be shown (`showStatus`), all kept as
// attributes of the data element; and, as fields, its state in a filter
// (selected, expanded, displayed, level), the last distance calculated and
// the opening status last applied.
//
// Abstract: only Route and PointOfInterest are made. Every new object gets a
// fresh uid; a record made from a content takes the content's, a clone its
// source's.
//
// The status is pulled: reading `status` applies the cache manager's current
// status records whose id equals the uid (without regard to case, the last
// one wins) and answers STATUS_UNDEFINED while the last status applied is
// obsolete: its time stamp ("DD.MM.YYYY HH:NN", local time) unreadable, in
// the future, or older than the setting mapDisplayDataStatusUpdateLimit
// (minutes).
class MapDisplayData : public MapPoint, public Interface::IMapData
{
    Q_OBJECT

    Q_PROPERTY(std::optional<QString> uid READ uid NOTIFY uidChanged)
    Q_PROPERTY(std::optional<QString> name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(std::optional<QString> description READ description WRITE setDescription NOTIFY descriptionChanged)
    Q_PROPERTY(bool showStatus READ showStatus WRITE setShowStatus NOTIFY showStatusChanged)
    Q_PROPERTY(double linkToContent READ linkToContent WRITE setLinkToContent NOTIFY linkToContentChanged)
    Q_PROPERTY(double level READ level WRITE setLevel NOTIFY levelChanged)
    Q_PROPERTY(bool selected READ selected WRITE setSelected NOTIFY selectedChanged)
    Q_PROPERTY(bool expanded READ expanded WRITE setExpanded NOTIFY expandedChanged)
    Q_PROPERTY(bool displayed READ displayed WRITE setDisplayed NOTIFY displayedChanged)

public:
    using IGraphicsLayer = Interface::IGraphicsLayer;
    using IMapView = Interface::IMapView;
    using ServiceImageData = Util::Data::ServiceImageData;
    using MapDisplayDataStatus = ServiceAccess::Transfer::Objects::MapDisplayDataStatus;

    static constexpr double STATUS_UNDEFINED = -1;
    static constexpr double STATUS_CLOSED = 0;
    static constexpr double STATUS_OPEN = 1;
    // Half the side of a point's extent, in Web Mercator metres.
    static constexpr int EXTENT_OFFSET = 1000;
    // The form of the status time stamps.
    static inline const QString STATUS_TIMESTAMP_FORMAT = QStringLiteral("d.M.yyyy H:mm");
    // The glow colours of the three status values.
    static constexpr quint32 GLOW_UNDEFINED = 0xFF8A3D;
    static constexpr quint32 GLOW_CLOSED = 0xFF2323;
    static constexpr quint32 GLOW_OPEN = 0x1CFF1C;

    // A Route for a content of type "Route", a PointOfInterest for one of
    // type "PointOfInterest", when valid; null otherwise.
    static std::unique_ptr<MapDisplayData> create(const Content* content);
    // The item's own clone; null for none.
    static std::unique_ptr<MapDisplayData> clone(const MapDisplayData* item);
    using Content::clone;

    std::optional<QString> type() const override;
    // A valid map point with a uid that is not empty.
    bool isValid() const override;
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
    bool isUsed() const override { return Content::isUsed(); }
    void setIsUsed(bool value) override { Content::setIsUsed(value); }
    void zoomIn(IMapView* map) override;
    void centerAt(IMapView* map) override;
    std::unique_ptr<IMapData> cloneMapData() const override;
    QObject* object() override { return this; }
    const QObject* object() const override { return this; }

    // The attribute `showStatus`: true when its text, lower-cased, is "true".
    bool showStatus() const;
    void setShowStatus(bool value);
    // The attribute `link`: the content id of the page to open; NaN when absent.
    double linkToContent() const;
    // NaN removes the attribute.
    void setLinkToContent(double value);

    // The status applied last, after applying the cache manager's records
    // (see the class comment); STATUS_UNDEFINED when none or obsolete.
    double status();
    bool statusIsObsolete() const;
    // Stores the record's status and time stamp and raises loadedFromXml().
    void applyStatusUpdate(const MapDisplayDataStatus& status);
    std::optional<QString> lastStatusUpdate() const { return _LastStatusUpdate; }

    // "latitude, longitude".
    QString coordinates() const;
    // The label and tooltip: the name, else the coordinates, else the uid.
    QString text() const;
    // The last distance calculated, km; NaN until one was.
    double distance() const { return _Distance; }
    // The distance of MapPoint, kept as `distance`.
    double calculateDistance(const MapPoint* other) const override;
    using MapPoint::calculateDistance;

    // The square of 2 x EXTENT_OFFSET around the point; none when the point
    // has no Web Mercator position.
    virtual std::optional<MapExtent> getExtent() const;

    // Draws into the layer and returns the graphic; the base draws nothing.
    virtual MapGraphicPtr drawToGraphicsLayer(IGraphicsLayer* layer);
    // Removes what drawToGraphicsLayer drew and returns it; the base nothing.
    virtual MapGraphicPtr removeFromGraphicsLayer(IGraphicsLayer* layer);
    // The graphic's filters become createGlowEffect(); nothing without one.
    void drawStatus(const MapGraphicPtr& graphic);
    // No filter without showStatus; else one glow in the colour of `status`.
    QList<Core::Components::DisplayFilterPtr> createGlowEffect();
    // A text graphic of the number below the point, added to the layer.
    MapGraphicPtr drawNumber(IGraphicsLayer* layer, double number);
    virtual double numberOffset() const { return -12; }

Q_SIGNALS:
    void uidChanged();
    void nameChanged();
    void descriptionChanged();
    void iconChanged();
    void showStatusChanged();
    void linkToContentChanged();
    void levelChanged();
    void selectedChanged();
    void expandedChanged();
    void displayedChanged();
    void loadedFromXml();

protected:
    // Starts with an empty data element `kindName` and a fresh uid. The base
    // itself cannot be made: its constructor is for the subclasses only.
    MapDisplayData(const QString& kindName, QObject* parent);
    // Without data and uid, for a record that copies another at once.
    MapDisplayData(TakesData, QObject* parent) : MapPoint(TakesData {}, parent) {}

    // A new record of the subclass T filled by copy(): made without the data
    // element and the fresh uid that the copy would replace at once. A class
    // derived from T further clones through Content::clone().
    template <class T>
    static std::unique_ptr<Content> cloneAs(const T* source)
    {
        if (source->metaObject() != &T::staticMetaObject)
            return source->Content::clone();
        std::unique_ptr<T> record(new T(TakesData {}));
        record->copy(source);
        return record;
    }

private:
    void applyStatusList();

    bool _Selected = true;
    bool _Expanded = true;
    bool _Displayed = true;
    double _Level = 0;
    mutable double _Distance = std::numeric_limits<double>::quiet_NaN();
    double _Status = std::numeric_limits<double>::quiet_NaN();
    std::optional<QString> _LastStatusUpdate;
};

} // namespace Vantel::Pagora::BL::Geo

#pragma once

#include "BL/Geo/MapDisplayData.h"

namespace Vantel::Pagora::BL::Geo {

// A map object drawn as a picture marker at its point, with an optional
// address text (the attribute `address`). Also the marker of the device's own
// position (`isMe`), which the map control makes itself.
class PointOfInterest : public MapDisplayData
{
    Q_OBJECT

    Q_PROPERTY(std::optional<QString> address READ address WRITE setAddress NOTIFY addressChanged)
    Q_PROPERTY(bool isMe READ isMe WRITE setIsMe NOTIFY isMeChanged)

public:
    static inline const QString TYPE = QStringLiteral("PointOfInterest");
    // The build's two marker pictures, by name, and their size.
    static inline const QString TARGET_PICTURE = QStringLiteral("mapTarget");
    static inline const QString POSITION_PICTURE = QStringLiteral("mapPosition");
    static constexpr double MARKER_SIZE = 36;

    Q_INVOKABLE explicit PointOfInterest(QObject* parent = nullptr);

    // A copy of the content; null for no content, another type, or when the
    // copy is not valid.
    static std::unique_ptr<PointOfInterest> create(const Content* content);
    static std::unique_ptr<PointOfInterest> clone(const PointOfInterest* point);
    using Content::clone;

    std::optional<QString> type() const override;
    std::unique_ptr<Content> clone() const override { return cloneAs(this); }
    void copy(const Content* source) override;

    std::optional<QString> address() const;
    // Raises addressChanged() only (no dataChanged()).
    void setAddress(const std::optional<QString>& value);
    bool isMe() const { return _IsMe; }
    void setIsMe(bool value);

    // The point's square grown by 1.5, then centred on the point.
    void zoomIn(IMapView* map) override;
    // A new marker at the point: the position picture for isMe, else the
    // target picture; added to the layer when there is one.
    MapGraphicPtr drawToGraphicsLayer(IGraphicsLayer* layer) override;
    // Removes the marker drawn last.
    MapGraphicPtr removeFromGraphicsLayer(IGraphicsLayer* layer) override;
    MapGraphicPtr graphic() const { return _Graphic; }

private:
    friend class MapDisplayData;
    explicit PointOfInterest(TakesData) : MapDisplayData(TakesData {}, nullptr) {}

Q_SIGNALS:
    void addressChanged();
    void isMeChanged();

private:
    bool _IsMe = false;
    MapGraphicPtr _Graphic;
};

} // namespace Vantel::Pagora::BL::Geo

#pragma once

#include "BL/Geo/MapDisplayData.h"
#include "BL/Geo/Track.h"

#include <QPointer>
#include <memory>

namespace Vantel::Pagora::BL::Geo {

// A map object drawn as a line: the track of a GPX file, held as a media
// item of type GPX_MEDIA_TYPE (`routeId`), in the colour `color` (0xRRGGBB).
//
// loadRoute() takes the track away and reads the file anew from the device
// cache's address of the item. Only the latest load counts: the answer of a
// load that a later load (a new colour, a new routeId) has replaced, or that
// arrives after the route is gone, is dropped. A file that cannot be read or
// is not well-formed leaves the route without a track (one log line); a file
// without a track gives a loaded track without segments. Once loaded, the
// route's point is the first point of the track.
class Route : public MapDisplayData
{
    Q_OBJECT

    Q_PROPERTY(double routeId READ routeId WRITE setRouteId NOTIFY dataChanged)
    Q_PROPERTY(quint32 color READ color WRITE setColor NOTIFY routeColorChanged)

public:
    static inline const QString TYPE = QStringLiteral("Route");
    static constexpr double GPX_MEDIA_TYPE = 10;
    static constexpr quint32 DEFAULT_COLOR = 0xFF0000;
    static constexpr double LINE_WIDTH = 5;

    Q_INVOKABLE explicit Route(QObject* parent = nullptr);

    static std::unique_ptr<Route> create(const Content* content);
    static std::unique_ptr<Route> clone(const Route* route);
    using Content::clone;

    std::optional<QString> type() const override;
    std::unique_ptr<Content> clone() const override { return cloneAs(this); }
    // Also shares the source's track and last graphic.
    void copy(const Content* source) override;

    // The media item id of the file; NaN when absent.
    double routeId() const;
    // A new id is written, raises dataChanged() and loads the file again.
    void setRouteId(double value);
    // DEFAULT_COLOR when absent, 0 for a text that is no number.
    quint32 color() const;
    // A new colour is written, loads the file again and raises routeColorChanged().
    void setColor(quint32 value);

    std::shared_ptr<Track> track() const { return _Track; }
    void setTrack(std::shared_ptr<Track> track);
    // A load is under way.
    bool isLoading() const { return _Loading; }

    void loadRoute();

    // The track's extent; none without a track.
    std::optional<MapExtent> getExtent() const override;
    // The track's extent grown by 1.5; while the file loads, once the track
    // has come.
    void zoomIn(IMapView* map) override;
    MapGraphicPtr drawToGraphicsLayer(IGraphicsLayer* layer) override;
    MapGraphicPtr removeFromGraphicsLayer(IGraphicsLayer* layer) override;
    MapGraphicPtr graphic() const { return _Graphic; }
    double numberOffset() const override { return 0; }

private:
    friend class MapDisplayData;
    explicit Route(TakesData) : MapDisplayData(TakesData {}, nullptr) {}

Q_SIGNALS:
    void trackChanged();
    void routeColorChanged();
    void routeLoaded();

private:
    void onFileLoaded(quint64 load, std::optional<QByteArray> text, const QString& problem);
    void zoomToTrack(IMapView* map);

    std::shared_ptr<Track> _Track;
    MapGraphicPtr _Graphic;
    // Counts the loads; an answer of another than the latest is dropped.
    quint64 _Load = 0;
    bool _Loading = false;
    // A zoom asked for while the file loads.
    IMapView* _PendingZoom = nullptr;
    QPointer<QObject> _PendingZoomContext;
    bool _PendingZoomGuarded = false;
};

} // namespace Vantel::Pagora::BL::Geo

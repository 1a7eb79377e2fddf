#pragma once

#include "BL/Interface/ICache.h"
#include "Control.h"
#include "Util/Data/ServiceImageData.h"
#include "Viewer/Component/ZoomImageBox.h"

#include <QMetaObject>
#include <QPointer>
#include <optional>

namespace Vantel::Core::Components {
class FailsafeImage;
}

namespace Vantel::Pagora::Viewer::Controls {

// Shows one picture of the image service. The registry makes it for the
// content element `Image`; skins use it too (the title bar's icon, the menu
// buttons' pictures, the page background).
//
// The picture is named by imageData. Once the skin exists, every new picture
// data asks the cache manager (BL::CacheManager::getImageURL) for the
// picture at the size it is shown, in device pixels: the explicit width and
// height (unscaled units) times the viewer scale factor, each rounded up;
// a side without an explicit size keeps the value the data carries (0 for
// fresh data: the stored size). The answer is shown in the skin's part
// "image" (a FailsafeImage): an address is loaded (loadImageStart, then
// loadImageComplete once it has loaded), a decoded picture is shown at once
// (loadImageComplete). The picture on show stays until a new one arrives; an
// answer of none changes nothing. Only the answer to the latest request is
// taken; answers to older requests are dropped.
//
// A change of the explicit width or height of a control whose skin exists
// and which has picture data reloads the picture 0.5 seconds later (one
// reload for all the changes before it runs), at the size of that moment.
//
// Without an explicit height the control's height follows its width with
// the picture's proportions (heightForWidth; 0 while no picture is shown).
//
// Zoom: when allowZoom holds as the skin is created (the registry sets it on
// the pictures of pages), a double click (a double tap), a pinch (a zoom
// gesture, or two fingers on the control) opens the picture in the control's
// zoom box (ZoomImageBox, made on first use and kept for the control's life)
// with the control's picture data as last asked for; without picture data
// nothing opens. Later changes of allowZoom have no effect.
class ImageControl : public Control
{
    Q_OBJECT
    Q_PROPERTY(QString scaleMode READ scaleMode NOTIFY imageDataChanged)
    Q_PROPERTY(QString horizontalAlign READ horizontalAlign WRITE setHorizontalAlign NOTIFY horizontalAlignChanged)
    Q_PROPERTY(QString verticalAlign READ verticalAlign WRITE setVerticalAlign NOTIFY verticalAlignChanged)
    Q_PROPERTY(bool allowZoom READ allowZoom WRITE setAllowZoom NOTIFY allowZoomChanged)
    Q_PROPERTY(bool isImageLoaded READ isImageLoaded)
    Q_PROPERTY(double explicitWidth READ explicitWidth WRITE setExplicitWidth NOTIFY explicitWidthChanged)
    Q_PROPERTY(double explicitHeight READ explicitHeight WRITE setExplicitHeight NOTIFY explicitHeightChanged)
public:
    using ServiceImageData = Util::Data::ServiceImageData;
    using ImageResult = BL::Interface::ICache::ImageResult;

    // Seconds between a change of the explicit size and the reload.
    static constexpr double RELOAD_DELAY = 0.5;

    explicit ImageControl(QWidget* parent = nullptr);
    ~ImageControl() override;

    // Reads imageData from the content's element (no picture for an element
    // without a valid id).
    void initializeControl() override;

    // The picture data; none at first. The control writes the requested
    // width and height into its own copy before each request.
    const std::optional<ServiceImageData>& imageData() const { return _ImageData; }
    // Data equal to the current data (ServiceImageData::equals: id, crop,
    // duration and scale mode) does nothing. Any other value (none too) drops
    // the source last received, raises imageDataChanged and loads.
    void setImageData(const std::optional<ServiceImageData>& value);

    // The data's scale mode when it has one, else "letterbox". "letterbox":
    // the whole picture, proportions kept; "zoom": fills the control,
    // proportions kept, the overflow cut off; "stretch": fills the control.
    QString scaleMode() const;
    // "left", "center" (the default) or "right".
    const QString& horizontalAlign() const { return _HorizontalAlign; }
    void setHorizontalAlign(const QString& value);
    // "top", "middle" (the default) or "bottom".
    const QString& verticalAlign() const { return _VerticalAlign; }
    void setVerticalAlign(const QString& value);

    bool allowZoom() const { return _AllowZoom; }
    void setAllowZoom(bool value);

    // The picture part holds a picture.
    bool isImageLoaded() const;

    // The fixed size in unscaled units; NaN when the side has none. Setting
    // a size fixes the widget's side at units × factor (rounded up); NaN
    // frees it again.
    double explicitWidth() const { return _ExplicitWidth; }
    void setExplicitWidth(double units);
    double explicitHeight() const { return _ExplicitHeight; }
    void setExplicitHeight(double units);

    // The height the control wants: 0 while no picture is shown, else the
    // width × the picture's height ÷ its width.
    double measuredHeight() const;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

    // The picture part of the skin; null before the skin exists.
    Core::Components::FailsafeImage* imagePart() const;
    // The picture part for a measure: the skin is made first when there is none.
    Core::Components::FailsafeImage* measuringPart() const;

    // The zoom box; null until the picture was first zoomed.
    Component::ZoomImageBox* zoomBox() const { return _ZoomBox; }
    // Opens the picture in the zoom box (nothing without picture data).
    void openZoom();

Q_SIGNALS:
    void imageDataChanged();
    void loadImageStart();
    void loadImageComplete();
    void horizontalAlignChanged();
    void verticalAlignChanged();
    void allowZoomChanged();
    void explicitWidthChanged();
    void explicitHeightChanged();

protected:
    Core::Components::Skin* createDefaultSkin() override;
    void partsAttached() override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void load();
    void onImageResult(quint64 request, const ImageResult& result);
    void onPictureComplete();
    void explicitSizeChanged();
    // Fixes the width or height at the scaled units, or frees it for NaN.
    void fixExtent(Qt::Orientation orientation, double units);
    void reload();
    void stopListening();
    static int requestedPixels(double units, double factor);

    std::optional<ServiceImageData> _ImageData;
    QString _HorizontalAlign = QStringLiteral("center");
    QString _VerticalAlign = QStringLiteral("middle");
    bool _AllowZoom = false;
    double _ExplicitWidth = NaN;
    double _ExplicitHeight = NaN;

    // The source last received from the cache: none, an address or a picture.
    ImageResult _Source;
    bool _SkinCreated = false;
    bool _ReloadPending = false;
    // Counts the requests; an answer to an older one is dropped.
    quint64 _Request = 0;
    QMetaObject::Connection _CompleteConnection;
    // Double clicks and zoom gestures open the zoom box (allowZoom at skin creation).
    bool _ZoomListening = false;
    QPointer<Component::ZoomImageBox> _ZoomBox;
};

} // namespace Vantel::Pagora::Viewer::Controls

/*
 * Loads a picture for its image data and shows it in the skin's "image" part. load() is the centre
 * and runs in two passes: without a source it asks the cache manager, and the answer stores a
 * bitmap or an address and calls load() again to show it. A request counter drops answers that a
 * newer picture or size has overtaken. Nothing loads until the skin's parts are attached. Once the
 * picture's size is known, the layout is asked to measure again, and double click or pinch can
 * open a zoom box.
 */
#include "ImageControl.h"

#include "BL/CacheManager.h"
#include "Core/Components/FailsafeImage.h"
#include "Core/Components/VantelApplication.h"
#include "Core/Components/ViewerScale.h"
#include "Core/Time/Deferred.h"
#include "Core/Utils/NumberText.h"
#include "ImageControlSkin.h"
#include "ServiceAccess/Transfer/Objects/Content.h"
#include "Core/Utils/Values.h"
#include "Core/Logging/Categories.h"
#include "Viewer/Component/ZoomImageBox.h"

#include <QGestureEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QTouchEvent>

#include <QDebug>
#include <QResizeEvent>
#include <cmath>

namespace Vantel::Pagora::Viewer::Controls {

using Core::Components::FailsafeImage;

ImageControl::ImageControl(QWidget* parent)
    : Control(parent)
{
    setAllowFullscreen(true);
}

Core::Components::Skin* ImageControl::createDefaultSkin()
{
    return new ImageControlSkin;
}

// openZoom passes no parent to the zoom box, so the control deletes it here.
ImageControl::~ImageControl()
{
    stopListening();
    // Taken off the pop-up layer with its control.
    delete _ZoomBox.data();
}

void ImageControl::initializeControl()
{
    if (Content* c = content())
        setImageData(ServiceImageData::deserializeXML(c->data()));
}

void ImageControl::setImageData(const std::optional<ServiceImageData>& value)
{
    if (ServiceImageData::equals(_ImageData, value))
        return;
    // An empty source makes load() ask for the new picture. The counter is raised here as well
    // because load() makes no request when the new value is none, and a late answer for the old
    // picture would otherwise still be accepted.
    _Source = std::monostate();
    ++_Request;
    _ImageData = value;
    Q_EMIT imageDataChanged();
    load();
}

QString ImageControl::scaleMode() const
{
    if (_ImageData && _ImageData->scaleMode())
        return *_ImageData->scaleMode();
    return QStringLiteral("letterbox");
}

void ImageControl::setHorizontalAlign(const QString& value)
{
    if (_HorizontalAlign == value)
        return;
    _HorizontalAlign = value;
    Q_EMIT horizontalAlignChanged();
}

void ImageControl::setVerticalAlign(const QString& value)
{
    if (_VerticalAlign == value)
        return;
    _VerticalAlign = value;
    Q_EMIT verticalAlignChanged();
}

// The flag is read when the first skin's parts are attached, so it has to be set before then to
// affect the zoom gestures.
void ImageControl::setAllowZoom(bool value)
{
    if (_AllowZoom == value)
        return;
    _AllowZoom = value;
    Q_EMIT allowZoomChanged();
}

bool ImageControl::isImageLoaded() const
{
    const FailsafeImage* part = imagePart();
    return part && part->hasPicture();
}

// Gives whole device pixels: 33 units at 1.35 are 44.55 and become 45. Zero, negative and
// non-finite products give 0.
int ImageControl::requestedPixels(double units, double factor)
{
    const double pixels = units * factor;
    if (!std::isfinite(pixels) || pixels <= 0)
        return 0;
    // Rounded up, but a product that is whole up to the error of the
    // multiplication (100 × 1.35) stays that whole number.
    const double up = std::ceil(pixels - 1e-9 * std::max(1.0, pixels));
    // The cap keeps the conversion in range, since casting a double too large for int is
    // undefined.
    return up >= 1e6 ? 1000000 : int(up);
}

void ImageControl::fixExtent(Qt::Orientation orientation, double units)
{
    // NaN frees the extent again; a number fixes it at its scaled pixels.
    const int minimum = std::isnan(units) ? 0 : requestedPixels(units, Core::Components::ViewerScale::factor());
    // Equal minimum and maximum fix the extent; 0 and QWIDGETSIZE_MAX are Qt's own defaults for a
    // free one.
    const int maximum = std::isnan(units) ? QWIDGETSIZE_MAX : minimum;
    if (orientation == Qt::Horizontal) {
        setMinimumWidth(minimum);
        setMaximumWidth(maximum);
    } else {
        setMinimumHeight(minimum);
        setMaximumHeight(maximum);
    }
    updateGeometry();
}

void ImageControl::setExplicitWidth(double units)
{
    if (Core::Utils::sameValue(_ExplicitWidth, units))
        return;
    _ExplicitWidth = units;
    fixExtent(Qt::Horizontal, units);
    Q_EMIT explicitWidthChanged();
    // The request to the cache carries the size in pixels, so a new size needs a new request.
    explicitSizeChanged();
}

void ImageControl::setExplicitHeight(double units)
{
    if (Core::Utils::sameValue(_ExplicitHeight, units))
        return;
    _ExplicitHeight = units;
    fixExtent(Qt::Vertical, units);
    Q_EMIT explicitHeightChanged();
    explicitSizeChanged();
}

// Uses the part only if the skin already exists, unlike heightForWidth, which may create it. A
// picture of 800 by 600 in a control 400 wide gives 300.
double ImageControl::measuredHeight() const
{
    const FailsafeImage* part = imagePart();
    if (!part || !part->hasPicture())
        return 0;
    const QSize picture = part->pictureSize();
    if (picture.width() <= 0)
        return 0;
    return double(width()) * picture.height() / picture.width();
}

// With a fixed height the width no longer decides it, so the layout must not ask.
bool ImageControl::hasHeightForWidth() const
{
    return std::isnan(_ExplicitHeight);
}

int ImageControl::heightForWidth(int width) const
{
    const FailsafeImage* part = measuringPart();
    if (!part || !part->hasPicture())
        return 0;
    const QSize picture = part->pictureSize();
    if (picture.width() <= 0)
        return 0;
    // Multiplied as double before dividing, then rounded: a 1000 by 500 picture at width 333 gives
    // 166.5, so 167.
    return int(std::lround(double(width) * picture.height() / picture.width()));
}

QSize ImageControl::sizeHint() const
{
    const double factor = Core::Components::ViewerScale::factor();
    const FailsafeImage* part = measuringPart();
    const QSize picture = part && part->hasPicture() ? part->pictureSize() : QSize();
    // An empty QSize has width -1, which the lower limit turns into 0.
    const int w = std::isnan(_ExplicitWidth) ? std::max(0, picture.width()) : requestedPixels(_ExplicitWidth, factor);
    // Once the control has a width, the height follows that and not the hinted width. An 800 by
    // 600 picture in a control 400 wide hints 800 by 300.
    const int h = std::isnan(_ExplicitHeight) ? heightForWidth(width() > 0 ? width() : w)
                                              : requestedPixels(_ExplicitHeight, factor);
    return QSize(w, h);
}

FailsafeImage* ImageControl::measuringPart() const
{
    // Measuring is a first use: the skin is made, and a picture the cache
    // knows brings its size at once, so that the first layout of the page
    // already gives it its room.
    if (!_SkinCreated)
        const_cast<ImageControl*>(this)->skin();
    return imagePart();
}

FailsafeImage* ImageControl::imagePart() const
{
    auto* self = const_cast<ImageControl*>(this);
    // The skin is made on first use; before the control has one, there is no part.
    if (!_SkinCreated)
        return nullptr;
    Core::Components::Skin* s = self->skin();
    // Null also when the skin has no part of that name or type, so callers test the result.
    return s ? qobject_cast<FailsafeImage*>(s->part(QStringLiteral("image"))) : nullptr;
}

void ImageControl::partsAttached()
{
    Control::partsAttached();
    // _SkinCreated is still false only on the first call, so touch and pinch are set up once and
    // not again for a replaced skin.
    if (!_SkinCreated && _AllowZoom) {
        _ZoomListening = true;
        setAttribute(Qt::WA_AcceptTouchEvents);
        grabGesture(Qt::PinchGesture);
    }
    // Must be set before load(), which returns at once without it. The old connection is dropped
    // because it may belong to the part of a replaced skin.
    _SkinCreated = true;
    stopListening();
    // The first load, or, with a replaced skin, the picture again in the new part.
    load();
}

void ImageControl::resizeEvent(QResizeEvent* event)
{
    Control::resizeEvent(event);
    // Only a new width changes the wanted height. Reacting to height changes too would make the
    // layout's own answer trigger another pass.
    if (event->size().width() != event->oldSize().width() && hasHeightForWidth())
        updateGeometry();
}

void ImageControl::openZoom()
{
    if (!_ImageData)
        return;
    // Made on first use and then reused. A two-finger touch gets here on each update, so Show may
    // be called repeatedly during one gesture.
    if (!_ZoomBox)
        _ZoomBox = new Component::ZoomImageBox;
    _ZoomBox->Show(*_ImageData);
}

void ImageControl::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (_ZoomListening && event->button() == Qt::LeftButton) {
        openZoom();
        event->accept();
        return;
    }
    Control::mouseDoubleClickEvent(event);
}

bool ImageControl::event(QEvent* event)
{
    if (_ZoomListening) {
        switch (event->type()) {
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate: {
            // Two fingers: a pinch. One finger goes on as a mouse press.
            auto* touch = static_cast<QTouchEvent*>(event);
            if (touch->pointCount() < 2)
                return false;
            openZoom();
            event->accept();
            return true;
        }
        case QEvent::NativeGesture: {
            const auto type = static_cast<QNativeGestureEvent*>(event)->gestureType();
            // Trackpad gestures arrive as native events and not as touch points; the start of a
            // gesture already opens the box.
            if (type == Qt::ZoomNativeGesture || type == Qt::BeginNativeGesture) {
                openZoom();
                return true;
            }
            break;
        }
        case QEvent::Gesture:
            if (auto* pinch = static_cast<QGestureEvent*>(event)->gesture(Qt::PinchGesture)) {
                // Accepting the pinch itself claims that gesture for this control.
                static_cast<QGestureEvent*>(event)->accept(pinch);
                openZoom();
                return true;
            }
            break;
        default:
            break;
        }
    }
    return Control::event(event);
}

void ImageControl::load()
{
    if (!_SkinCreated)
        return;
    if (std::holds_alternative<std::monostate>(_Source)) {
        if (!_ImageData)
            return;
        const double factor = Core::Components::ViewerScale::factor();
        // A fixed size is written into the image data before asking; a free extent leaves the
        // data's own value.
        if (!std::isnan(_ExplicitWidth))
            _ImageData->setWidth(requestedPixels(_ExplicitWidth, factor));
        if (!std::isnan(_ExplicitHeight))
            _ImageData->setHeight(requestedPixels(_ExplicitHeight, factor));
        // Numbered before the call, so an answer delivered during the call would match too.
        const quint64 request = ++_Request;
        BL::CacheManager::instance()->getImageURL(
            _ImageData, [this, request](const ImageResult& result) { onImageResult(request, result); }, this);
        return;
    }
    FailsafeImage* part = imagePart();
    if (!part)
        return;
    // From here a completion of the previous address must not count as this one's.
    stopListening();
    if (const auto* bitmap = std::get_if<QImage>(&_Source)) {
        qCDebug(lcImages).noquote() << QStringLiteral("ImageControl::LoadImage: ")
                + (_ImageData ? Core::Utils::NumberText::toText(_ImageData->imageId()) : QString())
                + QStringLiteral(" from BitmapData");
        // A bitmap is there at once, so completion is signalled directly, without loadImageStart.
        part->setSource(QVariant::fromValue(*bitmap));
        updateGeometry();
        Q_EMIT loadImageComplete();
        return;
    }
    const QString address = std::get<QString>(_Source);
    qCDebug(lcImages).noquote() << QStringLiteral("ImageControl::LoadImage: ") + address;
    const QVariant shown = part->source();
    // If the same address is still loading, this test fails and the connection below waits for it
    // to finish.
    if (shown.typeId() == QMetaType::QString && shown.toString() == address && !part->isLoading()
        && part->hasPicture()) {
        // The part shows that address already; it would not load it again.
        Q_EMIT loadImageStart();
        Q_EMIT loadImageComplete();
        return;
    }
    // Connected before the source is set, so a completion raised inside setSource is not missed.
    _CompleteConnection = connect(part, &FailsafeImage::complete, this, &ImageControl::onPictureComplete);
    part->setSource(address);
    Q_EMIT loadImageStart();
}

// With request 2 under way, a new picture raises the counter to 3 and its own load to 4, so answer
// 2 is dropped. An empty result leaves the source empty, and a later load() asks again.
void ImageControl::onImageResult(quint64 request, const ImageResult& result)
{
    // An answer to an older request, or none: nothing changes.
    if (request != _Request || std::holds_alternative<std::monostate>(result))
        return;
    _Source = result;
    load();
}

void ImageControl::onPictureComplete()
{
    // Disconnecting first makes this one-shot: one load reports one completion. The geometry
    // follows because the picture's size may only now be known.
    stopListening();
    updateGeometry();
    Q_EMIT loadImageComplete();
}

void ImageControl::stopListening()
{
    if (_CompleteConnection)
        disconnect(_CompleteConnection);
    // Clearing the handle lets this be called again at any time without effect.
    _CompleteConnection = {};
}

// Does nothing before the skin exists, since the first load reads the explicit sizes anyway.
// Setting width and height in a row may schedule two calls; the first to run clears the flag and
// the other returns, so the picture is requested once.
void ImageControl::explicitSizeChanged()
{
    if (!_SkinCreated || !_ImageData)
        return;
    _ReloadPending = true;
    auto call = [this] { reload(); };
    if (Core::Components::VantelApplication* app = viewer())
        app->callInXSeconds(RELOAD_DELAY, call, this);
    else
        Core::Time::Deferred::callInXSeconds(RELOAD_DELAY, call, this);
}

// Emptying the source forces a fresh request at the new size, and the raised counter discards
// answers for the old one. The part keeps its present picture until the new answer arrives.
void ImageControl::reload()
{
    if (!_ReloadPending)
        return;
    _ReloadPending = false;
    _Source = std::monostate();
    ++_Request;
    load();
}

} // namespace Vantel::Pagora::Viewer::Controls

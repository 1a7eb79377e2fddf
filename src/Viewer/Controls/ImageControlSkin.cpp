/*
 * Draws the host control's picture through one FailsafeImage child that is registered as the part
 * "image". Once the skin is attached it follows the host's signals, and updateLook turns the
 * host's text settings into Qt scale and alignment values. Size takes a separate path: resizeEvent
 * stretches the child over the skin.
 */
#include "ImageControlSkin.h"

#include "Core/Components/FailsafeImage.h"
#include "ImageControl.h"

namespace Vantel::Pagora::Viewer::Controls {

using Core::Components::FailsafeImage;

ImageControlSkin::ImageControlSkin(QWidget* parent)
    : Skin(parent)
    , _Image(new FailsafeImage(this))
{
    _Image->setObjectName(QStringLiteral("image"));
    _Image->setAttribute(Qt::WA_TransparentForMouseEvents);
    _Image->setSmooth(true);
    _Image->setSmoothingQuality(QStringLiteral("high"));
    registerPart(QStringLiteral("image"), _Image);
}

// Example: a 400 × 200 picture in a 200 × 200 area measures 200 × 100 with "letterbox", 400 × 200
// with "zoom" and 200 × 200 with "stretch".
Qt::AspectRatioMode ImageControlSkin::aspectRatioMode(const QString& scaleMode)
{
    if (scaleMode == QLatin1String("zoom"))
        return Qt::KeepAspectRatioByExpanding;
    if (scaleMode == QLatin1String("stretch"))
        return Qt::IgnoreAspectRatio;
    return Qt::KeepAspectRatio;
}

Qt::Alignment ImageControlSkin::alignment(const QString& horizontalAlign, const QString& verticalAlign)
{
    Qt::Alignment result;
    if (horizontalAlign == QLatin1String("left"))
        result |= Qt::AlignLeft;
    else if (horizontalAlign == QLatin1String("right"))
        result |= Qt::AlignRight;
    else
        result |= Qt::AlignHCenter;
    if (verticalAlign == QLatin1String("top"))
        result |= Qt::AlignTop;
    else if (verticalAlign == QLatin1String("bottom"))
        result |= Qt::AlignBottom;
    else
        result |= Qt::AlignVCenter;
    return result;
}

void ImageControlSkin::attached()
{
    if (auto* host = qobject_cast<ImageControl*>(hostComponent())) {
        // The scale mode has no signal of its own; it comes from the picture data, so
        // imageDataChanged covers it.
        connect(host, &ImageControl::imageDataChanged, this, &ImageControlSkin::updateLook);
        connect(host, &ImageControl::horizontalAlignChanged, this, &ImageControlSkin::updateLook);
        connect(host, &ImageControl::verticalAlignChanged, this, &ImageControlSkin::updateLook);
    }
    // The signals report later changes only, so the values the host already has are applied here.
    updateLook();
}

void ImageControlSkin::updateLook()
{
    auto* host = qobject_cast<ImageControl*>(hostComponent());
    if (!host)
        return;
    _Image->setScaleMode(aspectRatioMode(host->scaleMode()));
    _Image->setAlignment(alignment(host->horizontalAlign(), host->verticalAlign()));
}

void ImageControlSkin::resizeEvent(QResizeEvent* event)
{
    Skin::resizeEvent(event);
    _Image->setGeometry(rect());
}

} // namespace Vantel::Pagora::Viewer::Controls

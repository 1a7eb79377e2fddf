/*
 * Cuts a picture to an optional crop rectangle and then scales the result to a requested size. The
 * crop result becomes the source of the scaling step, so the proportions kept are those of the
 * cut, not of the picture passed in. Sides go through helpers that turn doubles into bounded ints,
 * and the pixel limit is tested before each allocation. A side that comes out as 0 skips its step
 * instead of failing.
 */
#include "BitmapDataUtil.h"

#include "Core/Error.h"

#include <QPainter>
#include <cmath>

namespace Vantel::Pagora::Util::Lib {

namespace {

// The whole part of a side; 0 for NaN, negatives and sizes beyond any picture.
int wholePart(double value)
{
    // Written as !(value > 0) so that NaN takes this branch too. Values from 2^20 up come back as
    // 2^20, which keeps the cast to int below in range.
    if (!(value > 0) || value >= double(1 << 20))
        return value >= double(1 << 20) ? (1 << 20) : 0;
    return int(std::floor(value));
}

int rounded(double value)
{
    return wholePart(std::round(value));
}

// No picture made here may pass this many pixels (200 MB at 32 bits a pixel),
// whatever crop or size the service names.
constexpr qint64 kMaxPixels = 50'000'000;

void checkPixels(int width, int height)
{
    // Multiplied in 64 bits: two sides of 2^20 give 2^40, which would overflow an int.
    if (qint64(width) * height > kMaxPixels)
        throw Core::Error(QStringLiteral("BitmapDataUtil::resizeImage: a picture of %1 x %2 pixels is too large")
                              .arg(width)
                              .arg(height));
}

} // namespace

QImage BitmapDataUtil::resizeImage(const QImage& image, const Util::Data::ServiceImageData& imageData)
{
    // QImage shares its pixels, so this copies none, and without crop or size the caller gets the
    // same picture back.
    QImage source = image;
    if (imageData.isCropDataValid() && !image.isNull()) {
        const int cropWidth = wholePart(imageData.cropWidth());
        const int cropHeight = wholePart(imageData.cropHeight());
        if (cropWidth > 0 && cropHeight > 0) {
            checkPixels(cropWidth, cropHeight);
            QImage cut(cropWidth, cropHeight,
                       image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
            if (cut.isNull())
                throw Core::Error(QStringLiteral("BitmapDataUtil::resizeImage: a picture of %1 x %2 pixels cannot be made")
                                      .arg(cropWidth)
                                      .arg(cropHeight));
            // Parts of the rectangle that lie outside the picture keep this fill; a new QImage
            // starts with uninitialised pixels.
            cut.fill(Qt::transparent);
            QPainter painter(&cut);
            // Copies the pixels with their alpha instead of blending them.
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            // The rectangle's left edge at crop x, its top edge at crop y.
            painter.drawImage(QPointF(-imageData.cropX(), -imageData.cropY()), image);
            painter.end();
            source = cut;
        }
    }
    if (source.isNull() || source.width() <= 0 || source.height() <= 0)
        return source;

    double w = imageData.width();
    double h = imageData.height();
    const bool widthGiven = w > 0;
    const bool heightGiven = h > 0;
    int targetWidth = 0;
    int targetHeight = 0;
    if (widthGiven && heightGiven) {
        // A 400 x 300 source for 200 x 200 has factors 0.5 and 0.67; 0.5 wins and gives 200 x 150.
        const double factor = std::min(w / source.width(), h / source.height());
        targetWidth = rounded(source.width() * factor);
        targetHeight = rounded(source.height() * factor);
    } else if (heightGiven) {
        // A 400 x 300 source with only h = 150 gives 400 * 150 / 300 = 200 wide.
        targetWidth = wholePart(source.width() * h / source.height());
        targetHeight = wholePart(h);
    } else if (widthGiven) {
        targetWidth = wholePart(w);
        targetHeight = wholePart(source.height() * w / source.width());
    }
    // Also reached when a thin picture loses a side: 1000 x 1 fitted into 100 x 100 has factor
    // 0.1, its height rounds to 0, and the source is returned unscaled.
    if (targetWidth <= 0 || targetHeight <= 0)
        return source;
    checkPixels(targetWidth, targetHeight);

    QImage scaled(targetWidth, targetHeight, QImage::Format_ARGB32_Premultiplied);
    if (scaled.isNull())
        throw Core::Error(QStringLiteral("BitmapDataUtil::resizeImage: a picture of %1 x %2 pixels cannot be made")
                              .arg(targetWidth)
                              .arg(targetHeight));
    scaled.fill(Qt::transparent);
    QPainter painter(&scaled);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.drawImage(QRectF(0, 0, targetWidth, targetHeight), source);
    painter.end();
    return scaled;
}

} // namespace Vantel::Pagora::Util::Lib

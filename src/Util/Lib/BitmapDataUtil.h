#pragma once

#include "Util/Data/ServiceImageData.h"

#include <QImage>

namespace Vantel::Pagora::Util::Lib {

// Picture operations of the device cache.
class BitmapDataUtil
{
public:
    BitmapDataUtil() = delete;

    // Cuts the picture to the crop rectangle of the image data when the crop
    // is valid (a transparent picture of crop width x crop height, fractions
    // cut off, holding the pixels of the rectangle at its top-left corner),
    // then fits it into the requested `width` x `height`:
    //  - both above 0: scaled by the smaller factor, proportions kept (it may
    //    grow as well as shrink), each side rounded to the nearest pixel;
    //  - only one above 0: the other side follows the proportions (whole part);
    //  - neither: the (cut) picture is returned unscaled.
    // The scaled picture is a new transparent picture drawn smoothly. A cut or
    // a scaled picture of more than 50 million pixels fails (Core::Error), as
    // does one that cannot be made.
    static QImage resizeImage(const QImage& image, const Util::Data::ServiceImageData& imageData);
};

} // namespace Vantel::Pagora::Util::Lib

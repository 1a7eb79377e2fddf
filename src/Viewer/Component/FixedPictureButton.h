#pragma once

#include "IconButton.h"

namespace Vantel::Pagora::Viewer::Component {

// The common ground of the title bar's buttons: an icon button whose picture
// is drawn at a size given in units (36 by 36 at first) rather than at the
// picture's own size. The subclasses name the size (icon or flag) in their
// properties.
class FixedPictureButton : public IconButton
{
    Q_OBJECT
public:
    static constexpr double DEFAULT_PICTURE_SIZE = 36;

    explicit FixedPictureButton(QWidget* parent = nullptr);

    // The picture's size with the padding around it, scaled; at least 21 by
    // 21 pixels. Sizes and paddings that are not positive count as none.
    QSize sizeHint() const override;

protected:
    double pictureWidth() const { return _PictureWidth; }
    double pictureHeight() const { return _PictureHeight; }
    // Store a size in units; true when it changed (NaN is the same as NaN),
    // and the geometry is asked for anew then.
    bool changePictureWidth(double units);
    bool changePictureHeight(double units);

private:
    bool change(double& field, double units);

    double _PictureWidth = DEFAULT_PICTURE_SIZE;
    double _PictureHeight = DEFAULT_PICTURE_SIZE;
};

} // namespace Vantel::Pagora::Viewer::Component

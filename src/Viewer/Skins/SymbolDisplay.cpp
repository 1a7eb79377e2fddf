/*
 * Renders a tinted, scaled and filtered symbol into an off-screen image and paints that image
 * until something changes. The setters and resizeEvent() go through invalidate(), which marks the
 * cache dirty and schedules a repaint; the next paintEvent() calls render() once and clears the
 * mark. Several changes before a paint therefore cost one rendering.
 */
#include "SymbolDisplay.h"

#include "Assets/Symbol.h"

#include <QPainter>
#include <QSvgRenderer>
#include <cmath>

namespace Vantel::Pagora::Viewer::Skins {

using Assets::Symbol;

SymbolDisplay::SymbolDisplay(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SymbolDisplay::setSource(const QString& source)
{
    if (_Source == source)
        return;
    _Source = source;
    invalidate();
}

void SymbolDisplay::setTint(const QColor& tint)
{
    if (_Tint == tint)
        return;
    _Tint = tint;
    invalidate();
}

void SymbolDisplay::setFilters(const QList<Core::Components::DisplayFilterPtr>& filters)
{
    if (_Filters == filters)
        return;
    _Filters = filters;
    invalidate();
}

void SymbolDisplay::setPictureRect(const QRectF& rect)
{
    if (_PictureRect == rect)
        return;
    _PictureRect = rect;
    invalidate();
}

void SymbolDisplay::setScaleX(double scale)
{
    // A NaN or infinite scale falls back to the natural size, which keeps the target rectangle in
    // render() finite.
    _ScaleX = std::isfinite(scale) ? scale : 1.0;
    invalidate();
}

void SymbolDisplay::setScaleY(double scale)
{
    _ScaleY = std::isfinite(scale) ? scale : 1.0;
    invalidate();
}

QSizeF SymbolDisplay::naturalSize(const QString& source)
{
    if (source.isEmpty())
        return {};
    // The renderer opens the source by itself, so the embedded resources are set up first.
    Symbol::initResources();
    QSvgRenderer renderer(source);
    return renderer.isValid() ? QSizeF(renderer.defaultSize()) : QSizeF();
}

void SymbolDisplay::invalidate()
{
    _Dirty = true;
    update();
}

QImage SymbolDisplay::render() const
{
    const qreal ratio = devicePixelRatioF();
    // The image is sized in device pixels: a 100 by 40 widget at ratio 2 gets 200 by 80. With the
    // ratio set below, the painter still works in widget coordinates.
    QImage image((QSizeF(size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (_Source.isEmpty() || image.isNull())
        return image;
    image.setDevicePixelRatio(ratio);
    // The sign of a scale is dropped, so a negative one does not mirror the picture. A width of 40
    // at scale 0.5 becomes 20, reaching 10 to each side of the centre.
    const double w = _PictureRect.width() * std::fabs(_ScaleX);
    const double h = _PictureRect.height() * std::fabs(_ScaleY);
    const QRectF target(_PictureRect.center().x() - w / 2, _PictureRect.center().y() - h / 2, w, h);
    const QSize pixelSize = target.size().toSize();
    if (pixelSize.isEmpty())
        return image;
    const QPixmap picture = Symbol::pixmap(_Source, pixelSize, _Tint, ratio);
    {
        // The painter must be finished before the filters replace the image it draws on.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(target, picture, QRectF(QPointF(0, 0), QSizeF(picture.size())));
    }
    for (const auto& filter : _Filters) {
        if (filter) {
            image = filter->apply(image);
            // Set again after each filter, since the image it returns need not carry the ratio and
            // would then be drawn at the wrong size.
            image.setDevicePixelRatio(ratio);
        }
    }
    return image;
}

void SymbolDisplay::paintEvent(QPaintEvent*)
{
    if (_Dirty) {
        _Cache = render();
        _Dirty = false;
    }
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), _Cache);
}

void SymbolDisplay::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    invalidate();
}

} // namespace Vantel::Pagora::Viewer::Skins

#pragma once

#include "Core/Components/DisplayFilter.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QWidget>

namespace Vantel::Pagora::Viewer::Skins {

// The picture element of the icon skins: draws one embedded picture
// (Assets::Symbol) into pictureRect, optionally tinted in one colour (its
// opaque shape filled with the colour), scaled about the picture's centre by
// scaleX and scaleY (what scale effects move), with display filters applied
// in order over the whole element. Transparent for the pointer.
class SymbolDisplay : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(double scaleX READ scaleX WRITE setScaleX)
    Q_PROPERTY(double scaleY READ scaleY WRITE setScaleY)
public:
    explicit SymbolDisplay(QWidget* parent = nullptr);

    const QString& source() const { return _Source; }
    void setSource(const QString& source);
    // An invalid colour: the picture's own colours.
    const QColor& tint() const { return _Tint; }
    void setTint(const QColor& tint);
    const QList<Core::Components::DisplayFilterPtr>& filters() const { return _Filters; }
    void setFilters(const QList<Core::Components::DisplayFilterPtr>& filters);
    const QRectF& pictureRect() const { return _PictureRect; }
    void setPictureRect(const QRectF& rect);

    double scaleX() const { return _ScaleX; }
    void setScaleX(double scale);
    double scaleY() const { return _ScaleY; }
    void setScaleY(double scale);

    // The picture's own size (its drawing's declared size); empty when unknown.
    static QSizeF naturalSize(const QString& source);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void invalidate();
    QImage render() const;

    QString _Source;
    QColor _Tint;
    QList<Core::Components::DisplayFilterPtr> _Filters;
    QRectF _PictureRect;
    double _ScaleX = 1;
    double _ScaleY = 1;
    mutable QImage _Cache;
    mutable bool _Dirty = true;
};

} // namespace Vantel::Pagora::Viewer::Skins

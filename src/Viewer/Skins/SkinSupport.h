#pragma once

#include "Core/Components/ScaleEffect.h"
#include "Core/Components/ViewerScale.h"

#include <QColor>
#include <QPalette>
#include <QString>
#include <QGraphicsOpacityEffect>
#include <QWidget>

#include <cmath>

// Small building blocks the skins make and place their parts with.
namespace Vantel::Pagora::Viewer::Skins::SkinSupport {

// The opaque colour of a 0xRRGGBB setting (higher bits are ignored).
inline QColor rgbColor(uint rgb)
{
    return QColor::fromRgb(QRgb(rgb & 0xFFFFFFu));
}

// A length in units as pixels at the viewer scale factor, unrounded; 0 for
// a length that is NaN, infinite, zero or negative.
inline double scaledUnits(double units)
{
    return std::isfinite(units) && units > 0 ? Core::Components::ViewerScale::scaledExact(units) : 0.0;
}

// Paints the widget's background in the colour.
inline void fillBackground(QWidget* widget, const QColor& color)
{
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
}

// A named plain rectangle in the colour that lets the pointer through.
inline QWidget* makeRectangle(QWidget* parent, const QString& name, const QColor& color)
{
    auto* rectangle = new QWidget(parent);
    rectangle->setObjectName(name);
    rectangle->setAttribute(Qt::WA_TransparentForMouseEvents);
    fillBackground(rectangle, color);
    return rectangle;
}

// Scales `target` to `to` over durationMs with a ScaleEffect owned by the
// skin (gone once it ends). A newer transition replaces one still playing:
// the skin's scale effects still running are ended first.
inline void playScale(QWidget* skin, QWidget* target, double to, double durationMs)
{
    using Core::Components::ScaleEffect;
    for (auto* other : skin->findChildren<ScaleEffect*>(QString(), Qt::FindDirectChildrenOnly))
        other->end();
    auto* effect = new ScaleEffect(to, to, durationMs, skin);
    effect->setTarget(target);
    QObject::connect(effect, &Core::Components::Effect::effectEnd, effect, &QObject::deleteLater);
    effect->play();
}

// What a pressable skin does on a state change: "disabled" fades to
// `disabledAlpha` through `opacity`; going "down" shrinks `target` to
// `downScale`, leaving "down" brings it back; `previous` keeps the state.
inline void followPressState(QWidget* skin, QWidget* target, QGraphicsOpacityEffect* opacity, const QString& state,
                             QString& previous, double disabledAlpha, double downScale, double durationMs)
{
    const bool down = state == QLatin1String("down");
    const bool disabled = state == QLatin1String("disabled");
    opacity->setOpacity(disabled ? disabledAlpha : 1.0);
    opacity->setEnabled(disabled);
    if (down && previous != QLatin1String("down"))
        playScale(skin, target, downScale, durationMs);
    else if (!down && previous == QLatin1String("down"))
        playScale(skin, target, 1.0, durationMs);
    previous = state;
}

} // namespace Vantel::Pagora::Viewer::Skins::SkinSupport

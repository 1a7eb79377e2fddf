/*
 * Draws a picture that turns in steps, driven by a frame clock it listens to only between show and
 * hide. The scaled, tinted pixmap is cached: a new tint or size empties the cache and the next
 * paint refills it.
 */
#include "LoadingAnimation.h"

#include "Assets/Symbol.h"
#include "Core/Time/FrameClock.h"

#include <QPainter>
#include <cmath>

namespace Vantel::Pagora::Viewer::Skins {

using Assets::Symbol;

LoadingAnimation::LoadingAnimation(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

LoadingAnimation::~LoadingAnimation()
{
    stopTurning();
}

void LoadingAnimation::setTint(const QColor& tint)
{
    if (_Tint == tint)
        return;
    _Tint = tint;
    _Picture = QPixmap();
    update();
}

void LoadingAnimation::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A repeated show event must not connect twice, or the frames would count double.
    if (!_FrameConnection)
        _FrameConnection = connect(&Core::Time::FrameClock::instance(), &Core::Time::FrameClock::frame, this,
                                   &LoadingAnimation::onFrame);
}

void LoadingAnimation::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    stopTurning();
}

void LoadingAnimation::stopTurning()
{
    disconnect(_FrameConnection);
    _FrameConnection = {};
}

void LoadingAnimation::onFrame()
{
    if (++_Frames < FRAMES_PER_STEP)
        return;
    _Frames = 0;
    // The step after 330 gives 360, which fmod turns into 0.
    _Angle = std::fmod(_Angle + STEP_DEGREES, 360.0);
    update();
}

void LoadingAnimation::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    _Picture = QPixmap();
}

void LoadingAnimation::paintEvent(QPaintEvent*)
{
    const int side = std::min(width(), height());
    if (side <= 0)
        return;
    const qreal ratio = devicePixelRatioF();
    if (_Picture.isNull())
        _Picture = Symbol::pixmap(Symbol::loadingMovie, QSize(side, side), _Tint, ratio);
    if (_Picture.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    // The origin moves to the centre first, so the rotation turns the picture about its middle and
    // not about the widget's corner.
    painter.translate(width() / 2.0, height() / 2.0);
    painter.rotate(_Angle);
    painter.drawPixmap(QPointF(-side / 2.0, -side / 2.0), _Picture);
}

} // namespace Vantel::Pagora::Viewer::Skins

/*
 * Builds the slide group and its button once, then follows the skin states: applyState picks the
 * icon and either switches the button at once or leaves the change to fadeButton. _Shown holds the
 * visibility aimed for, not the one on screen, and a fade that ends checks it before touching the
 * button. _Previous carries the last state from call to call, since the choice between switching
 * and fading depends on both ends of the change.
 */
#include "SlideshowControlSkin.h"

#include "Assets/Symbol.h"
#include "Core/Components/FadeEffect.h"
#include "Core/Components/ViewerScale.h"
#include "Viewer/Component/IconButton.h"

#include <QResizeEvent>

namespace Vantel::Pagora::Viewer::Controls {

using Component::IconButton;
using Core::Components::FadeEffect;
using Core::Components::ViewerScale;

SlideshowControlSkin::SlideshowControlSkin(QWidget* parent)
    : Skin(parent)
    , _Group(new QWidget(this))
    , _PlayPause(new IconButton(this))
{
    _Group->setObjectName(QStringLiteral("grpImage"));
    // Qt applies this to child widgets too, so a press on a picture is not delivered to the slide.
    _Group->setAttribute(Qt::WA_TransparentForMouseEvents);
    _PlayPause->setObjectName(QStringLiteral("btnPlayPause"));
    _PlayPause->setIconSource(Assets::Symbol::play);
    _PlayPause->setIconColor(0xFFFFFF);
    _PlayPause->setBGColor(0x000000);
    _PlayPause->setBGAlpha(0.4);
    _PlayPause->setPadding(20);
    _PlayPause->setFocusPolicy(Qt::NoFocus);
    _PlayPause->setAttribute(Qt::WA_TransparentForMouseEvents);
    const int side = ViewerScale::scaled(BUTTON_SIZE);
    _PlayPause->setFixedSize(side, side);
    _PlayPause->hide();
    registerPart(QStringLiteral("grpImage"), _Group);
    registerPart(QStringLiteral("btnPlayPause"), _PlayPause);
}

SlideshowControlSkin::~SlideshowControlSkin() = default;

QStringList SlideshowControlSkin::states() const
{
    return { QStringLiteral("default"), QStringLiteral("pause"), QStringLiteral("playing"),
             QStringLiteral("playingWithControls") };
}

void SlideshowControlSkin::applyState(const QString& state)
{
    const bool show = state == QLatin1String("pause") || state == QLatin1String("playingWithControls");
    // The other two states leave the icon alone, so a button that fades out keeps the picture it
    // had.
    if (state == QLatin1String("pause"))
        _PlayPause->setIconSource(Assets::Symbol::play);
    else if (state == QLatin1String("playingWithControls"))
        _PlayPause->setIconSource(Assets::Symbol::pause);
    // Empty on the first call, which therefore switches at once. From "pause" to "playing" both
    // flags are true and the button fades; from "default" to "pause" it just appears.
    const bool fromSoundState = !_Previous.isEmpty() && _Previous != QLatin1String("default");
    const bool toSoundState = state != QLatin1String("default");
    _Previous = state;
    if (fromSoundState && toSoundState) {
        fadeButton(show);
        return;
    }
    // Into or out of "default": at once.
    if (_Fade)
        _Fade->end();
    _Shown = show;
    _PlayPause->setGraphicsEffect(nullptr);
    _PlayPause->setVisible(show);
}

void SlideshowControlSkin::fadeButton(bool show)
{
    if (show == _Shown)
        return;
    // Set before the running fade is ended, so that the old fade's end handler sees a mismatch and
    // does not hide a button that is about to appear.
    _Shown = show;
    if (_Fade)
        _Fade->end();
    if (show) {
        // Transparent before it is shown, or it would flash at full strength.
        FadeEffect::setOpacityOf(_PlayPause, 0);
        _PlayPause->show();
    }
    auto* fade = new FadeEffect(NaN, show ? 1 : 0, FADE_DURATION, this);
    fade->setTarget(_PlayPause);
    _Fade = fade;
    connect(fade, &Core::Components::Effect::effectEnd, this, [this, fade, show] {
        if (_Shown == show) {
            _PlayPause->setVisible(show);
            // At rest without an effect.
            _PlayPause->setGraphicsEffect(nullptr);
        }
        fade->deleteLater();
    });
    fade->play();
}

void SlideshowControlSkin::resizeEvent(QResizeEvent* event)
{
    Skin::resizeEvent(event);
    _Group->setGeometry(rect());
    _PlayPause->move((width() - _PlayPause->width()) / 2, (height() - _PlayPause->height()) / 2);
    _PlayPause->raise();
}

} // namespace Vantel::Pagora::Viewer::Controls

#pragma once

#include "Control.h"
#include "Core/Components/Effect.h"
#include "ImageControl.h"
#include "Viewer/Component/ZoomImageBox.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <memory>
#include <optional>

namespace Vantel::Pagora::Util::Lib {
class SoundPlayer;
}

namespace Vantel::Pagora::Viewer::Controls {

// Shows the pictures of a `Slideshow` element one after another, the next
// appearing as the previous one fades out. The registry makes it for the
// element `Slideshow`; its child elements `Image` are the slides, in document
// order, each an ImageControl (no zoom of its own) whose picture loads when
// the slide is first put on screen.
//
// A slide stays its `duration` in ms when that is above 100, else
// DEFAULT_DURATION; the cross-fade to it lasts its `duration` but at most
// MAX_FADE_DURATION, and without a usable `duration` (none, 0, negative) it
// is a cut. The slide that comes is put beneath the one on show, which fades
// out once the new slide's picture has loaded; the group keeps at most the
// two of them after each cross-fade (plus the newest while it loads). A faded
// slide is hidden.
//
// Soundtrack: with a `soundId` that is a number, a Util::Lib::SoundPlayer
// plays the media item (CacheManager::getMediaItemURL, type 3) on this
// control's frames, and the sound's position, not the clock, times the
// slides. `autoplay` "true" starts playing (after `delay` ms, when given),
// else the show starts paused with the play button. Taps pause and resume
// (while playing, a first tap shows the pause button for INTERACITON_DELAY
// ms and a second one within that time pauses). The end of the sound brings
// the show back to its first slide, paused, or playing again when the
// element has `loop` (any value). Without a sound the show runs on the clock,
// cannot be paused, and taps do nothing. When playback finds no output
// device, the show goes on on the clock as one without sound (the sound
// player has reported it; nothing would move otherwise).
//
// The timeline runs on every frame while the control is on the screen, with
// the time of Core::Time::Clock; a timeline that lags by more than
// MAX_TOLERANCE changes one slide and starts its timing again from now.
// Leaving the screen stops the sound; coming back, a show with a sound
// starts again at its first slide, one without goes on where it was.
//
// A double tap or a pinch opens the current slide's picture in a new zoom box.
//
// Skin states (SlideshowControlSkin): "default" (no sound, or shown in the
// screensaver), "pause", "playing", "playingWithControls".
class SlideshowControl : public Control
{
    Q_OBJECT
    Q_PROPERTY(bool showControls READ showControls NOTIFY showControlsChanged)
    Q_PROPERTY(bool playing READ isPlaying NOTIFY playingChanged)
public:
    // Milliseconds that the play/pause button stays after a tap.
    static constexpr double INTERACITON_DELAY = 3000;
    // Milliseconds a slide stays without a usable duration.
    static constexpr double DEFAULT_DURATION = 5000;
    // Milliseconds the timeline may lag before it starts again from now.
    static constexpr double MAX_TOLERANCE = 500;
    // The longest cross-fade, and the least duration that counts as a slide time.
    static constexpr double MAX_FADE_DURATION = 500;
    static constexpr double MIN_DURATION = 100;
    static constexpr double MEDIA_TYPE_SOUND = 3;

    explicit SlideshowControl(QWidget* parent = nullptr);
    ~SlideshowControl() override;

    void initializeControl() override;
    // Stops the running cross-fade and forgets it.
    void unloadControl() override;

    QString getCurrentSkinState() const override;

    // A tap time is remembered and less than INTERACITON_DELAY ms have passed.
    bool showControls() const;
    bool isPlaying() const { return _Playing; }
    // A sound id that is a number.
    bool hasSound() const;
    // The soundtrack could not be heard (no output device): the show runs on the clock.
    bool isSoundUnavailable() const { return _SoundUnavailable; }
    double soundId() const { return _SoundId; }
    double delay() const { return _Delay; }
    bool loops() const { return _Loop; }
    double lastKeyFrame() const { return _LastKeyFrame; }
    Util::Lib::SoundPlayer* soundPlayer() const { return _SoundPlayer.get(); }

    QList<ImageControl*> slides() const;
    // The place of the current slide; -1 before the first.
    int index() const { return _Index; }
    ImageControl* currentSlide() const { return _CurrentSlide; }
    // The slides in grpImage, bottom first.
    QList<ImageControl*> groupSlides() const;
    // 1 while a slide is shown, the fade's opacity while it fades, 0 when hidden.
    static double slideOpacity(const ImageControl* slide);
    Core::Components::Effect* crossFadeEffect() const { return _Fade; }
    Component::ZoomImageBox* zoomBox() const { return _ZoomBox; }

    // A slide's time on screen and the length of the cross-fade to it, in ms.
    static double slideTime(const ImageControl* slide);
    static double fadeTime(const ImageControl* slide);

    // A tap on the control (the button included).
    void onTap();
    // Opens the current slide's picture in a new zoom box (nothing without one).
    void openZoom();

Q_SIGNALS:
    void showControlsChanged();
    void playingChanged();

protected:
    Core::Components::Skin* createDefaultSkin() override;
    void partsAttached() override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* grpImage() const;
    void showNextSlide();
    void crossFade();
    void onFrame();
    void followStage(bool follow);
    void stopFade();
    void setPlaying(bool value);
    void forgetTap();
    void placeInGroup(ImageControl* slide, int position);
    void takeOutOfGroup(ImageControl* slide);
    void emptyGroup();
    void layoutGroup();
    // Opaque (shown, when in grpImage) or transparent (hidden).
    void setSlideOpaque(ImageControl* slide, bool opaque);

    QList<QPointer<ImageControl>> _Slides;
    // The slides in grpImage, bottom first.
    QList<QPointer<ImageControl>> _GroupSlides;
    int _Index = -1;
    QPointer<ImageControl> _CurrentSlide;
    double _SoundId = NaN;
    std::unique_ptr<Util::Lib::SoundPlayer> _SoundPlayer;
    double _Delay = 0;
    bool _Playing = false;
    bool _Loop = false;
    bool _SoundUnavailable = false;
    std::optional<qint64> _LastTap;
    double _LastKeyFrame = -1;
    bool _SkinCreated = false;
    bool _Initialized = false;
    bool _FirstSlideShown = false;
    QPointer<Core::Components::Effect> _Fade;
    QPointer<ImageControl> _FadeSlide;
    QPointer<Component::ZoomImageBox> _ZoomBox;
    QPointer<QWidget> _Group;
    QMetaObject::Connection _FrameConnection;
    // The release that ends a double click is no tap.
    bool _SwallowRelease = false;
};

} // namespace Vantel::Pagora::Viewer::Controls

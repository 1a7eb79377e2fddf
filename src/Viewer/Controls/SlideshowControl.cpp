/*
 * Plays a row of pictures with cross-fades, timed by the clock or, when there is a usable sound,
 * by the sound's position. initializeControl() makes the slides and the player, partsAttached()
 * finds the group that shows them, and whichever comes second shows the first slide. From then on
 * onFrame() does the work while the control is visible: it brings the player in line with the
 * playing flag and calls showNextSlide() when a slide's time is up. The next slide goes in beneath
 * the old one, and crossFade() then fades the old one away. Taps only change flags, which the next
 * frame acts on.
 */
#include "SlideshowControl.h"

#include "BL/CacheManager.h"
#include "Core/Components/FadeEffect.h"
#include "Core/EventGuard.h"
#include "Core/Logging/Categories.h"
#include "Core/Time/Clock.h"
#include "Core/Time/FrameClock.h"
#include "Core/Utils/NumberText.h"
#include "ImageControl.h"
#include "ServiceAccess/Transfer/Objects/Content.h"
#include "SlideshowControlSkin.h"
#include "Util/Data/ServiceImageData.h"
#include "Util/Lib/SoundPlayer.h"

#include <QGestureEvent>
#include <QGraphicsOpacityEffect>
#include <QHideEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QTouchEvent>
#include <cmath>

namespace Vantel::Pagora::Viewer::Controls {

using Core::Components::FadeEffect;
using Core::Time::Clock;
using Core::Time::FrameClock;
using Util::Lib::SoundPlayer;

SlideshowControl::SlideshowControl(QWidget* parent)
    : Control(parent)
{
    setAllowFullscreen(true);
    setAttribute(Qt::WA_AcceptTouchEvents);
    grabGesture(Qt::PinchGesture);
}

SlideshowControl::~SlideshowControl()
{
    // Frames stop first, so that no frame can start a slide or touch the player while both are
    // being taken down.
    followStage(false);
    stopFade();
    _SoundPlayer.reset();
    // Taken off the pop-up layer with its control.
    delete _ZoomBox.data();
}

Core::Components::Skin* SlideshowControl::createDefaultSkin()
{
    return new SlideshowControlSkin;
}

bool SlideshowControl::hasSound() const
{
    return !std::isnan(_SoundId);
}

bool SlideshowControl::showControls() const
{
    // A tap exactly INTERACITON_DELAY old no longer counts, which matches the test in onFrame()
    // that forgets it.
    return _LastTap && Clock::nowMs() - *_LastTap < qint64(INTERACITON_DELAY);
}

QString SlideshowControl::getCurrentSkinState() const
{
    if (!hasSound() || _SoundUnavailable || isScreensaver())
        return QStringLiteral("default");
    if (!_Playing)
        return QStringLiteral("pause");
    return showControls() ? QStringLiteral("playingWithControls") : QStringLiteral("playing");
}

QList<ImageControl*> SlideshowControl::slides() const
{
    QList<ImageControl*> result;
    // The list holds guarded pointers, so a slide deleted elsewhere reads as null and is left out.
    for (const QPointer<ImageControl>& slide : _Slides)
        if (slide)
            result << slide.data();
    return result;
}

QList<ImageControl*> SlideshowControl::groupSlides() const
{
    QList<ImageControl*> result;
    for (const QPointer<ImageControl>& slide : _GroupSlides)
        if (slide)
            result << slide.data();
    return result;
}

double SlideshowControl::slideOpacity(const ImageControl* slide)
{
    if (!slide || slide->isHidden())
        return 0;
    return FadeEffect::opacityOf(slide);
}

double SlideshowControl::slideTime(const ImageControl* slide)
{
    const double duration = slide && slide->imageData() ? slide->imageData()->duration() : NaN;
    // A missing duration is NaN and fails the comparison, so it gets the default just as one of
    // MIN_DURATION or less does.
    return duration > MIN_DURATION ? duration : DEFAULT_DURATION;
}

double SlideshowControl::fadeTime(const ImageControl* slide)
{
    const double duration = slide && slide->imageData() ? slide->imageData()->duration() : NaN;
    // No duration, 0, a negative one: a cut.
    if (!(duration > 0))
        return 0;
    // The picture's one duration serves both as its time on show and, capped here, as the length
    // of the fade that brings it in. A short one at or below MIN_DURATION therefore still sets the
    // fade, although slideTime() uses the default.
    return std::min(duration, MAX_FADE_DURATION);
}

void SlideshowControl::initializeControl()
{
    Content* c = content();
    const Core::Xml::XmlElement data = c ? c->data() : Core::Xml::XmlElement();
    // Loop, autoplay and delay are read only with a sound id that is a number. Without one the
    // slides run on the clock and the playing flag has no say in their timing.
    if (const std::optional<QString> soundId = data.attribute(QStringLiteral("soundId"))) {
        _SoundId = Core::Utils::NumberText::toNumber(*soundId);
        if (hasSound()) {
            _SoundPlayer = std::make_unique<SoundPlayer>(
                BL::CacheManager::instance()->getMediaItemURL(_SoundId, MEDIA_TYPE_SOUND), this);
            connect(_SoundPlayer.get(), &SoundPlayer::noOutputDevice, this, [this] {
                // Nothing can be heard: the slides go on the clock from now on.
                _SoundUnavailable = true;
                _LastKeyFrame = -1;
                invalidateSkinState();
            });
            // The mere presence of the attribute switches looping on, whatever its text.
            _Loop = data.attribute(QStringLiteral("loop")).has_value();
            if (const std::optional<QString> autoplay = data.attribute(QStringLiteral("autoplay"))) {
                setPlaying(*autoplay == QLatin1String("true"));
                invalidateSkinState();
                if (_Playing)
                    if (const std::optional<QString> delay = data.attribute(QStringLiteral("delay")))
                        _Delay = Core::Utils::NumberText::toNumber(*delay);
            }
        }
    }
    for (const Core::Xml::XmlElement& child : data.children()) {
        if (child.name() != QLatin1String("Image"))
            continue;
        auto* slide = new ImageControl(this);
        slide->hide();
        // Mouse events pass through the slide, so taps and double clicks reach this control
        // instead of the image control.
        slide->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Connected before the picture is set, so a load that completes during setImageData() is
        // heard as well.
        connect(slide, &ImageControl::loadImageComplete, this,
                Core::EventGuard::wrap("SlideshowControl::onLoadImageComplete", [this] { crossFade(); }));
        slide->setImageData(Util::Data::ServiceImageData::deserializeXML(child));
        FadeEffect::setOpacityOf(slide, 0);
        _Slides << slide;
    }
    _Initialized = true;
    // The same test stands in partsAttached(): the two steps may come in either order, and the
    // flag makes only the later one show the first slide.
    if (_SkinCreated && !_FirstSlideShown) {
        _FirstSlideShown = true;
        showNextSlide();
    }
}

void SlideshowControl::partsAttached()
{
    Control::partsAttached();
    if (_Group)
        _Group->removeEventFilter(this);
    _Group = skin() ? skin()->part(QStringLiteral("grpImage")) : nullptr;
    if (_Group)
        _Group->installEventFilter(this);
    // Slides of a skin that was replaced move into the new group.
    const QList<QPointer<ImageControl>> inGroup = _GroupSlides;
    _GroupSlides.clear();
    // Inserting at 0 from the last to the first keeps the order: for A, B the list becomes B, then
    // A, B.
    for (qsizetype i = inGroup.size() - 1; i >= 0; --i)
        if (inGroup[i])
            placeInGroup(inGroup[i], 0);
    _SkinCreated = true;
    if (_Initialized && !_FirstSlideShown) {
        _FirstSlideShown = true;
        showNextSlide();
    }
}

QWidget* SlideshowControl::grpImage() const
{
    return _Group;
}

void SlideshowControl::setSlideOpaque(ImageControl* slide, bool opaque)
{
    if (!slide)
        return;
    if (opaque) {
        // Opaque without an effect: graphics effects do not nest, and pages use them.
        slide->setGraphicsEffect(nullptr);
        // A slide outside the group stays hidden even when it is made opaque; it would otherwise
        // appear directly on the control.
        if (_GroupSlides.contains(QPointer<ImageControl>(slide)))
            slide->show();
    } else {
        slide->hide();
        FadeEffect::setOpacityOf(slide, 0);
    }
}

void SlideshowControl::placeInGroup(ImageControl* slide, int position)
{
    QWidget* group = grpImage();
    if (!group || !slide)
        return;
    // Removing the slide first makes this a move when it is already in the group, so it is never
    // listed twice. The list order is the stacking order: index 0 lies at the bottom, the last
    // entry on top.
    _GroupSlides.removeAll(QPointer<ImageControl>(slide));
    _GroupSlides.removeAll(QPointer<ImageControl>());
    _GroupSlides.insert(std::clamp<qsizetype>(position, 0, _GroupSlides.size()), slide);
    if (slide->parentWidget() != group)
        slide->setParent(group);
    slide->setGeometry(group->rect());
    // Bottom first: each raise puts the slide above the ones before it.
    for (const QPointer<ImageControl>& each : _GroupSlides)
        each->raise();
}

void SlideshowControl::takeOutOfGroup(ImageControl* slide)
{
    if (!slide)
        return;
    _GroupSlides.removeAll(QPointer<ImageControl>(slide));
    slide->hide();
    slide->setParent(this);
    slide->hide();
}

void SlideshowControl::emptyGroup()
{
    const QList<ImageControl*> inGroup = groupSlides();
    for (ImageControl* slide : inGroup)
        takeOutOfGroup(slide);
    _GroupSlides.clear();
}

void SlideshowControl::layoutGroup()
{
    if (QWidget* group = grpImage())
        for (ImageControl* slide : groupSlides())
            slide->setGeometry(group->rect());
}

bool SlideshowControl::eventFilter(QObject* watched, QEvent* event)
{
    // The group can change size without the control doing so, for instance when its skin lays out
    // again, so the slides follow the group's own resize event.
    if (watched == _Group && event->type() == QEvent::Resize)
        layoutGroup();
    return Control::eventFilter(watched, event);
}

void SlideshowControl::showNextSlide()
{
    if (_Slides.isEmpty() || !grpImage())
        return;
    // An index of -1 leads to slide 0, and so does the last one: with three slides, 2 is followed
    // by 0.
    _Index = _Index + 1 >= _Slides.size() ? 0 : _Index + 1;
    ImageControl* slide = _Slides[_Index];
    if (!slide)
        return;
    // With few slides the next one may still be fading out from its last turn. The fade must end
    // before the slide is made opaque, or it would go on lowering the opacity.
    if (_FadeSlide == slide)
        stopFade();
    // Set before crossFade() can run, because the length of the fade is read from the incoming
    // slide.
    _CurrentSlide = slide;
    // At the bottom, so the previous slide keeps covering it until its picture is there.
    placeInGroup(slide, 0);
    setSlideOpaque(slide, true);
    // The picture loads once the slide has its skin.
    slide->skin();
    // A picture loaded on an earlier round may raise no new completion signal, so the fade is
    // started here; otherwise loadImageComplete starts it.
    if (slide->isImageLoaded())
        crossFade();
}

void SlideshowControl::crossFade()
{
    _GroupSlides.removeAll(QPointer<ImageControl>());
    // A faded slide stays in the group, hidden, until the next one arrives. After A gave way to B
    // the group is B, A; adding C makes it C, B, A, so A is taken out here and B is the one to
    // fade.
    while (_GroupSlides.size() > 2)
        takeOutOfGroup(_GroupSlides[2]);
    // With a single slide there is nothing above it to fade.
    if (_GroupSlides.size() != 2)
        return;
    stopFade();
    ImageControl* upper = _GroupSlides[1];
    const double length = fadeTime(_CurrentSlide);
    if (length <= 0) {
        setSlideOpaque(upper, false);
        return;
    }
    // Set again after stopFade(), which may just have hidden this very slide.
    FadeEffect::setOpacityOf(upper, 1);
    upper->show();
    auto* fade = new FadeEffect(1, 0, length, this);
    fade->setTarget(upper);
    _Fade = fade;
    _FadeSlide = upper;
    connect(fade, &Core::Components::Effect::effectEnd, this, [this, fade] {
        // Hidden only when the fade got all the way to 0.
        if (_FadeSlide && FadeEffect::opacityOf(_FadeSlide) <= 0)
            setSlideOpaque(_FadeSlide, false);
        // Only the fade still in force clears the members, so an older one cannot wipe out its
        // successor.
        if (_Fade == fade) {
            _Fade = nullptr;
            _FadeSlide = nullptr;
        }
        fade->deleteLater();
    });
    fade->play();
}

void SlideshowControl::stopFade()
{
    Core::Components::Effect* fade = _Fade;
    ImageControl* slide = _FadeSlide;
    // Cleared before end() is called, so code reached from there finds no fade running. The
    // disconnect keeps the effectEnd handler out as well; hiding the slide and deleting the effect
    // are done here instead.
    _Fade = nullptr;
    _FadeSlide = nullptr;
    if (!fade)
        return;
    disconnect(fade, nullptr, this, nullptr);
    fade->end();
    fade->deleteLater();
    setSlideOpaque(slide, false);
}

void SlideshowControl::unloadControl()
{
    stopFade();
}

void SlideshowControl::setPlaying(bool value)
{
    if (_Playing == value)
        return;
    // Only the flag changes; the player itself is started or paused by the next onFrame().
    _Playing = value;
    Q_EMIT playingChanged();
}

void SlideshowControl::forgetTap()
{
    _LastTap.reset();
    Q_EMIT showControlsChanged();
    invalidateSkinState();
}

void SlideshowControl::onFrame()
{
    const qint64 now = Clock::nowMs();
    if (_LastTap && now - *_LastTap >= qint64(INTERACITON_DELAY))
        forgetTap();
    if (!_CurrentSlide)
        return;
    double t = double(now);
    // A negative _LastKeyFrame means that no start time is set. Its unit depends on the mode:
    // clock milliseconds without a sound and during the delay, otherwise the position in the
    // sound.
    if (hasSound() && !_SoundUnavailable) {
        if (_Delay > 0) {
            if (_LastKeyFrame < 0)
                _LastKeyFrame = t;
            // With a delay of 2000 and a first frame at 10000, frames up to 11999 return here and
            // the one at 12000 goes on. The key frame then becomes 0, since from there on it is
            // measured in sound time.
            if (_LastKeyFrame + _Delay > t)
                return;
            _Delay = 0;
            _LastKeyFrame = 0;
        }
        if (_LastKeyFrame < 0)
            _LastKeyFrame = 0;
        t = _SoundPlayer->Position();
        const QString status = _SoundPlayer->Status();
        // While the sound loads its position says nothing about the show, so the first slide
        // simply stays.
        if (status == SoundPlayer::STATUS_LOADING) {
            return;
        } else if (status == SoundPlayer::STATUS_NOT_LOADED || status == SoundPlayer::STATUS_PAUSED) {
            if (_Playing)
                _SoundPlayer->Play();
        } else if (status == SoundPlayer::STATUS_PLAYING) {
            if (!_Playing)
                _SoundPlayer->Pause();
        } else if (status == SoundPlayer::STATUS_STOPPED) {
            // The sound has ended (or the control left the screen): back to the first slide.
            setPlaying(false);
            invalidateSkinState();
            // Marked as paused so that the next frame does not take this branch again, and so that
            // Play() is called as soon as the playing flag is set, by looping or by a tap.
            _SoundPlayer->setStatus(SoundPlayer::STATUS_PAUSED);
            stopFade();
            // Emptied so the first slide appears at once instead of fading in under the last one.
            emptyGroup();
            _Index = -1;
            _LastKeyFrame = -1;
            showNextSlide();
            if (_Loop) {
                setPlaying(true);
                invalidateSkinState();
            }
            return;
        }
        // A play or pause may have ended in "error" (no output device): the clock takes over next frame.
        if (_SoundUnavailable)
            return;
        // A paused show keeps its slide; the time base is the sound position, so no time has to be
        // made up afterwards.
        if (!_Playing)
            return;
    }
    if (_LastKeyFrame < 0)
        _LastKeyFrame = t;
    const double time = slideTime(_CurrentSlide);
    if (_LastKeyFrame + time < t) {
        // Advanced by the slide's time and not set to now, so late frames do not add up: from 0
        // with a slide of 5000, a frame at 5016 gives 5000. If that still lags by more than
        // MAX_TOLERANCE, as after a long time hidden, it jumps to now, so the missed slides are
        // not rushed through.
        _LastKeyFrame += time;
        if (_LastKeyFrame + MAX_TOLERANCE < t)
            _LastKeyFrame = t;
        showNextSlide();
    }
}

void SlideshowControl::onTap()
{
    if (!hasSound() || _SoundUnavailable)
        return;
    const qint64 now = Clock::nowMs();
    if (_Playing) {
        // While playing, the first tap only brings up the controls; a second one before they time
        // out pauses. Both renew the time of the tap. When paused, one tap is enough to play.
        if (showControls())
            setPlaying(false);
        _LastTap = now;
        Q_EMIT showControlsChanged();
    } else {
        setPlaying(true);
    }
    invalidateSkinState();
}

void SlideshowControl::openZoom()
{
    if (!_CurrentSlide || !_CurrentSlide->imageData())
        return;
    // The moves of one pinch, or a double tap on an open box, open no second box.
    if (_ZoomBox && !_ZoomBox->isClosed())
        return;
    delete _ZoomBox.data();
    _ZoomBox = new Component::ZoomImageBox;
    _ZoomBox->Show(*_CurrentSlide->imageData());
}

void SlideshowControl::followStage(bool follow)
{
    // The old connection is dropped in either case, so calling this twice with true still gives
    // one onFrame() per frame.
    if (_FrameConnection)
        disconnect(std::exchange(_FrameConnection, {}));
    if (follow)
        _FrameConnection = connect(&FrameClock::instance(), &FrameClock::frame, this,
                                   Core::EventGuard::wrap("SlideshowControl::onEnterFrame", [this] { onFrame(); }));
}

void SlideshowControl::showEvent(QShowEvent* event)
{
    Control::showEvent(event);
    followStage(true);
}

void SlideshowControl::hideEvent(QHideEvent* event)
{
    Control::hideEvent(event);
    // A minimised window (a spontaneous hide) keeps the show where it is.
    if (event->spontaneous())
        return;
    followStage(false);
    if (_SoundPlayer)
        _SoundPlayer->Stop();
}

void SlideshowControl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // Accepting the press makes this widget the one that receives the release, where the tap
        // is decided.
        event->accept();
        return;
    }
    Control::mousePressEvent(event);
}

void SlideshowControl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        Control::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    if (std::exchange(_SwallowRelease, false))
        return;
    // Letting go outside the control cancels the tap.
    if (rect().contains(event->position().toPoint()))
        onTap();
}

void SlideshowControl::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        Control::mouseDoubleClickEvent(event);
        return;
    }
    event->accept();
    // Qt sends press, release, double click, release. The first release has already counted as a
    // tap; the second must not count as another.
    _SwallowRelease = true;
    openZoom();
}

bool SlideshowControl::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate: {
        // Two fingers: a pinch. One finger goes on as a mouse press.
        auto* touch = static_cast<QTouchEvent*>(event);
        // Returning false leaves the touch unaccepted, so Qt turns it into mouse events and it
        // ends up in onTap().
        if (touch->pointCount() < 2)
            return false;
        openZoom();
        event->accept();
        return true;
    }
    case QEvent::NativeGesture: {
        const auto type = static_cast<QNativeGestureEvent*>(event)->gestureType();
        if (type == Qt::ZoomNativeGesture || type == Qt::BeginNativeGesture) {
            openZoom();
            return true;
        }
        break;
    }
    case QEvent::Gesture:
        if (auto* pinch = static_cast<QGestureEvent*>(event)->gesture(Qt::PinchGesture)) {
            // An accepted gesture is not offered to the parent widgets, which might otherwise
            // react to the same pinch.
            static_cast<QGestureEvent*>(event)->accept(pinch);
            openZoom();
            return true;
        }
        break;
    default:
        break;
    }
    return Control::event(event);
}

} // namespace Vantel::Pagora::Viewer::Controls

// The slideshow control: slide times and cross-fades by the slides'
// durations, pictures that come late, the soundtrack's timing (autoplay,
// delay, taps, pause and resume, the end of the sound, loop), the
// screensaver variant, the double tap that opens the zoom box, leaving the
// screen, and a soundtrack without an output device. Everything runs on the
// test's frame clock and "now", the sound on the fake media backend.

#include "BL/AppStringTableManager.h"
#include "BL/CacheManager.h"
#include "BL/SettingManager.h"
#include "Core/Components/Effect.h"
#include "Core/Components/StyleManager.h"
#include "Core/Time/FrameClock.h"
#include "Core/Components/VantelApplication.h"
#include "Core/Interfaces/IViewerScale.h"
#include "Core/Xml/XmlElement.h"
#include "ServiceAccess/Transfer/Objects/Content.h"
#include "Support/Clocks.h"
#include "Support/FakeMedia.h"
#include "Support/ImageOnlyCache.h"
#include "Util/Lib/SoundPlayer.h"
#include "Viewer/Component/IconButton.h"
#include "Viewer/Component/ZoomImageBox.h"
#include "Viewer/ControlFactory.h"
#include "Viewer/Controls/ImageControl.h"
#include "Viewer/Controls/SlideshowControl.h"
#include "Viewer/Controls/SlideshowControlSkin.h"
#include "Viewer/Language/German.h"

#include <QImage>
#include <QtTest>
#include <memory>

using namespace Vantel;
using namespace Vantel::Pagora;
using BL::CacheManager;
using ServiceAccess::Transfer::Objects::Content;
using Util::Data::ServiceImageData;
using Util::Lib::FakeMediaBackend;
using Util::Lib::FakeMediaChannel;
using Util::Lib::FakeMediaSource;
using Util::Lib::SoundPlayer;
using Viewer::Controls::ImageControl;
using Viewer::Controls::SlideshowControl;
using Viewer::Controls::SlideshowControlSkin;
using ImageResult = BL::Interface::ICache::ImageResult;

namespace {

// The top-level window that holds the control and, at the same time, its viewer scale. Both
// factors are 1, so a geometry set in a test is not scaled by them.
class App final : public Core::Components::VantelApplication, public Core::Interfaces::IViewerScale
{
public:
    double viewerScaleFactor() const override { return 1; }
    double scaleFactor() const override { return 1; }
    QString clientType() const override { return QStringLiteral("test"); }
    void showErrorMessage(const QString&) override {}
};

// Pictures at once, except for the ids in `late`, whose answers wait until
// the test gives them (answerLate). Sounds: the file of id 30 only.
class SlideCache final : public Vantel::Tests::ImageOnlyCache
{
public:
    // An id has to be in here before its picture is asked for; getImageURL looks it up at the
    // moment of the request.
    QSet<double> late;
    // The held-back callbacks in the order of their requests. One id can stand here more than
    // once, and answerLate serves the oldest entry first.
    QList<std::pair<double, ImageCallback>> waiting;
    // Every request that has data and a callback is noted here, the late ones too, so a test can
    // see which slides have loaded a picture so far.
    QList<double> asked;

    void getImageURL(const std::optional<ServiceImageData>& data, ImageCallback callback, QObject*) override
    {
        if (!callback || !data)
            return;
        asked << data->imageId();
        if (late.contains(data->imageId())) {
            waiting.append({ data->imageId(), callback });
            return;
        }
        // The answer comes inside the call itself, so the slide has its picture before getImageURL
        // returns and no frame is needed for it.
        callback(picture());
    }
    std::optional<QString> getMediaItemURL(double id, double type) const override
    {
        // Both the id and the type must match. Any other sound id, such as 31, ends with no
        // address.
        if (id == 30 && type == 3)
            return QStringLiteral("file:///storage/30.mi");
        return std::nullopt;
    }
    void answerLate(double id)
    {
        for (qsizetype i = 0; i < waiting.size(); ++i)
            if (waiting[i].first == id) {
                // The entry leaves the list before its callback runs, so a callback that asks for
                // a picture again can append to the list without disturbing this one. The loop
                // ends here because its indexes no longer fit.
                ImageCallback callback = waiting.takeAt(i).second;
                callback(picture());
                return;
            }
    }
    static QImage picture()
    {
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        return image;
    }
};

// Builds `count` Image elements with ids from 101 up: slides(2, "3000") gives 101 and 102, each
// with duration="3000". A null string leaves the attribute out altogether, while an empty string
// that is not null would write duration="".
QString slides(int count, const QString& duration = QString())
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += duration.isNull() ? QStringLiteral("<Image id=\"%1\"/>").arg(101 + i)
                                  : QStringLiteral("<Image id=\"%1\" duration=\"%2\"/>").arg(101 + i).arg(duration);
    return text;
}

} // namespace

// Qt Test runs init and cleanup around each test function and around each row of a data table, so
// every row starts with new clocks, a new backend, window and cache. A test builds its control
// with shown() or playingWithSound() and then moves the time itself.
class SlideshowTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<Vantel::Tests::Clocks> _Clocks;
    std::unique_ptr<FakeMediaBackend> _Backend;
    std::unique_ptr<App> _App;
    // Shared with the CacheManager. The fixture keeps its own typed pointer so that tests can
    // reach `late`, `asked` and answerLate.
    std::shared_ptr<SlideCache> _Cache;
    // The control gets only a raw pointer to this content, so the content has to outlive _Show.
    std::unique_ptr<Content> _Content;
    // Owned here although it is also a child widget of _App. It must be destroyed before the
    // window, or the window would delete it first and this pointer would delete it a second time.
    std::unique_ptr<SlideshowControl> _Show;

    // A shown slideshow of the registry for the element's attributes and children.
    SlideshowControl* shown(const QString& attributes, const QString& children, bool screensaver = false)
    {
        // Both texts go into the XML as they are, so they must be well-formed. The two-argument
        // arg() replaces %1 and %2 in one pass, so a percent sign within the attributes is not
        // taken for a placeholder.
        _Content = Content::fromXML(Core::Xml::XmlElement::parse(
            QStringLiteral("<ContentItem contentId=\"9\" parentId=\"1\" isActive=\"true\"><Slideshow %1>%2</Slideshow></ContentItem>")
                .arg(attributes, children)));
        auto made = Viewer::ControlFactory::getControl(QStringLiteral("Slideshow"));
        // The registry hands out a more general pointer. If it has no control of this name, or one
        // of another class, the cast gives null and shown() returns null.
        _Show.reset(qobject_cast<SlideshowControl*>(made.release()));
        if (!_Show)
            return nullptr;
        _Show->setContent(_Content.get());
        // The content and the screensaver flag are set before initializeControl, so both are known
        // when the control builds itself.
        _Show->setIsScreensaver(screensaver);
        _Show->initializeControl();
        // setParent hides a widget, so show() has to come after it. The window is already on
        // screen, which makes the control visible at once.
        _Show->setParent(_App.get());
        _Show->setGeometry(0, 0, 320, 240);
        _Show->show();
        // This first frame starts the timeline: the slide times in the tests count from the value
        // that "now" has here.
        _Clocks->runFrames(1);
        return _Show.get();
    }
    // Lets ms pass and runs one frame.
    void passMs(qint64 ms)
    {
        // The time moves before the frame runs, so that this frame already sees it. The whole step
        // is one jump: passMs(20000) is a single frame that comes 20 seconds later, not many small
        // ones.
        _Clocks->now.advance(ms);
        _Clocks->runFrames(1);
    }
    // Runs the frames of a fade of `ms` and one more.
    void runFade(double ms) { _Clocks->runFrames(int(std::ceil(ms / 16.67)) + 2); }
    FakeMediaSource* source() const { return _Backend->last(); }
    // Null as long as the backend has made no source. The frame handler in init relies on that,
    // since it asks on every frame, also in tests without sound.
    FakeMediaChannel* channel() const { return source() ? source()->channel.data() : nullptr; }
    QString state() const { return _Show->skin()->currentState(); }
    SlideshowControlSkin* skin() const { return qobject_cast<SlideshowControlSkin*>(_Show->skin()); }
    // A playing soundtrack of `length` ms, loaded, at position 0.
    SlideshowControl* playingWithSound(const QString& extra, const QString& children, double length = 60000)
    {
        SlideshowControl* show = shown(QStringLiteral("soundId=\"30\" autoplay=\"true\" ") + extra, children);
        _Clocks->runFrames(1);
        // Without a source there is nothing to complete; the caller's own checks then fail instead
        // of this helper crashing.
        if (source())
            source()->completeAt(length);
        _Clocks->runFrames(1);
        return show;
    }

private Q_SLOTS:
    void init()
    {
        // The clocks and the media backend come before the window and the controls that run on
        // them, and cleanup drops them last.
        _Clocks = std::make_unique<Vantel::Tests::Clocks>();
        _Backend = std::make_unique<FakeMediaBackend>();
        _App = std::make_unique<App>();
        _App->resize(480, 640);
        _App->show();
        // The tests check isVisible() on child widgets and send a double click through the window
        // handle, and both need a window that is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(_App.get()));
        BL::AppStringTableManager::Instance()->InitialStringTable(Viewer::Language::German());
        _Cache = std::make_shared<SlideCache>();
        CacheManager::instance()->initialize(_Cache, 103);
        // A sound that plays moves on by a millisecond a frame, so that the
        // player's stall guard does not stop it while the test runs frames.
        connect(&_Clocks->frames, &Core::Time::FrameClock::frame, this, [this] {
            // A position set by a test therefore drifts a little: 4995 followed by two frames is
            // at most 4997, still short of the 5000 at which the slide changes. Positions in the
            // tests leave room for this.
            if (FakeMediaChannel* playing = channel(); playing && !playing->stopped)
                playing->advance(1);
        });
    }
    void cleanup()
    {
        // The control goes first, while the window, the content, the cache and the singletons it
        // may use are still there.
        _Show.reset();
        // No event loop runs between the tests, so objects given to deleteLater() would otherwise
        // live on into the next one. They are deleted here, before the singletons are reset.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CacheManager::resetInstance();
        BL::AppStringTableManager::resetInstance();
        BL::SettingManager::instance().resetForTest();
        Core::Components::StyleManager::instance().resetForTest();
        _App.reset();
        _Content.reset();
        _Cache.reset();
        _Backend.reset();
        _Clocks.reset();
    }

    void registryAndSlides()
    {
        SlideshowControl* show = shown(QString(), QStringLiteral("<Image id=\"101\"/><Text/><Image id=\"102\" duration=\"3000\"/>"));
        QVERIFY(show);
        QVERIFY(show->allowFullscreen());
        // The Text element between the two images makes no slide, so an index counts images and
        // not child elements.
        QCOMPARE(show->slides().size(), 2);
        // The slides do not zoom by themselves; the double tap belongs to the show, which opens
        // one box for the slide on screen.
        for (ImageControl* slide : show->slides())
            QVERIFY(!slide->allowZoom());
        QCOMPARE(show->slides()[1]->imageData()->duration(), 3000.0);
        // The first slide is on screen; only its picture was asked for.
        QCOMPARE(show->index(), 0);
        QCOMPARE(show->currentSlide(), show->slides()[0]);
        // Pictures are loaded slide by slide: 102 is not asked for while 101 is showing.
        QCOMPARE(_Cache->asked, QList<double> { 101 });
        QCOMPARE(show->groupSlides(), QList<ImageControl*> { show->slides()[0] });
        QCOMPARE(show->slides()[0]->geometry(), skin()->imageGroup()->rect());
        QCOMPARE(state(), QStringLiteral("default"));
        QVERIFY(!skin()->playPauseButton()->isVisible());
    }

    // One attribute sets two times. As slide time it counts only above 100, otherwise 5000 is
    // used; as fade it is capped at 500, and is 0 when it is missing, negative or no number. So
    // 3000 gives 3000 and 500, 100 gives 5000 and 100, and 101 gives 101 for both.
    void timing_data()
    {
        QTest::addColumn<QString>("duration");
        QTest::addColumn<double>("slideTime");
        QTest::addColumn<double>("fade");
        QTest::newRow("none") << QString() << 5000.0 << 0.0;
        QTest::newRow("3000") << QStringLiteral("3000") << 3000.0 << 500.0;
        QTest::newRow("80") << QStringLiteral("80") << 5000.0 << 80.0;
        QTest::newRow("100") << QStringLiteral("100") << 5000.0 << 100.0;
        QTest::newRow("101") << QStringLiteral("101") << 101.0 << 101.0;
        QTest::newRow("0") << QStringLiteral("0") << 5000.0 << 0.0;
        QTest::newRow("negative") << QStringLiteral("-200") << 5000.0 << 0.0;
        QTest::newRow("NaN") << QStringLiteral("NaN") << 5000.0 << 0.0;
        QTest::newRow("no number") << QStringLiteral("lang") << 5000.0 << 0.0;
    }
    void timing()
    {
        QFETCH(QString, duration);
        QFETCH(double, slideTime);
        QFETCH(double, fade);
        SlideshowControl* show = shown(QString(), slides(3, duration));
        QCOMPARE(SlideshowControl::slideTime(show->slides()[0]), slideTime);
        QCOMPARE(SlideshowControl::fadeTime(show->slides()[0]), fade);
        // The slides change on a steady beat from the first frame.
        const qint64 start = _Clocks->now.currentMSecsSinceEpoch();
        int beat = 0;
        // With three slides the index wraps from 2 to 0. (expected + 2) % 3 is the slide before:
        // for 0 it is 2.
        for (int expected : { 1, 2, 0, 1 }) {
            ++beat;
            // At exactly the slide time the old slide still stands; one millisecond later it
            // changes. Each beat is reckoned from `start`: with 5000 the changes come at 5001,
            // 10001 and 15001. A timeline that counted from the moment of the last change would
            // reach 10002 and fail here.
            _Clocks->now.setNow(start + qint64(beat * slideTime));
            _Clocks->runFrames(1);
            QCOMPARE(show->index(), (expected + 2) % 3);
            _Clocks->now.setNow(start + qint64(beat * slideTime) + 1);
            _Clocks->runFrames(1);
            QCOMPARE(show->index(), expected);
            ImageControl* previous = show->slides()[(expected + 2) % 3];
            if (fade == 0) {
                // A cut: the slide before is gone at once.
                QVERIFY(!show->crossFadeEffect());
                QCOMPARE(SlideshowControl::slideOpacity(previous), 0.0);
            } else {
                QVERIFY(show->crossFadeEffect());
                QCOMPARE(show->crossFadeEffect()->duration(), fade);
                // The fade runs on frames while "now" stands still, so even a fade as long as the
                // slide time (101) ends before the next beat.
                runFade(fade);
                QVERIFY(!show->crossFadeEffect());
                QCOMPARE(SlideshowControl::slideOpacity(previous), 0.0);
            }
            QCOMPARE(SlideshowControl::slideOpacity(show->currentSlide()), 1.0);
            // The group holds at most the current slide and the one fading out, with the current
            // one first.
            QVERIFY(show->groupSlides().size() <= 2);
            QCOMPARE(show->groupSlides().first(), show->currentSlide());
        }
    }

    void crossFadeMidway()
    {
        SlideshowControl* show = shown(QString(), slides(2, QStringLiteral("3000")));
        ImageControl* a = show->slides()[0];
        ImageControl* b = show->slides()[1];
        passMs(3001);
        QCOMPARE(show->groupSlides(), (QList<ImageControl*> { b, a }));
        // 15 frames of about 16.67 ms are 250 ms, half of the 500 ms fade. The bounds are wide, so
        // the check does not depend on the exact curve.
        _Clocks->runFrames(15);
        const double midway = SlideshowControl::slideOpacity(a);
        QVERIFY2(midway > 0.2 && midway < 0.8, qPrintable(QString::number(midway)));
        // Only the slide before fades. The new one is fully opaque from the start, so the
        // background never shines through between the two.
        QCOMPARE(SlideshowControl::slideOpacity(b), 1.0);
        // The upper slide lies above the current one.
        QVERIFY(a->parentWidget()->children().indexOf(a) > a->parentWidget()->children().indexOf(b));
        runFade(500);
        QCOMPARE(SlideshowControl::slideOpacity(a), 0.0);
        // Two slides alternate, each fading out over the other.
        passMs(3000);
        // The second change is due after 6000 ms from the start, and 3001 + 3000 = 6001.
        QCOMPARE(show->currentSlide(), a);
        QCOMPARE(show->groupSlides(), (QList<ImageControl*> { a, b }));
        QVERIFY(show->crossFadeEffect());
        QCOMPARE(show->crossFadeEffect()->target(), b);
    }

    void oneSlideStaysWithoutFade()
    {
        SlideshowControl* show = shown(QString(), slides(1, QStringLiteral("3000")));
        for (int i = 0; i < 4; ++i) {
            // Each step is longer than the slide time, so a change is due every time, but the next
            // slide is the same one. Fading it out would leave the screen empty.
            passMs(3001);
            QCOMPARE(show->index(), 0);
            QVERIFY(!show->crossFadeEffect());
            QCOMPARE(SlideshowControl::slideOpacity(show->currentSlide()), 1.0);
        }
    }

    void noImagesShowNothingAndNoSoundStarts()
    {
        // Sound 30 exists and autoplay is on, so it is only the lack of slides that keeps the
        // sound from starting.
        SlideshowControl* show = shown(QStringLiteral("soundId=\"30\" autoplay=\"true\""), QStringLiteral("<Text/>"));
        passMs(20000);
        passMs(20000);
        QVERIFY(show->slides().isEmpty());
        QVERIFY(!show->currentSlide());
        QCOMPARE(show->index(), -1);
        QVERIFY(_Backend->sources.isEmpty());
    }

    void aLatePictureKeepsThePreviousSlideOnTop()
    {
        // 102 is the second slide. It has to be marked before the show reaches it and asks for its
        // picture.
        _Cache->late.insert(102);
        SlideshowControl* show = shown(QString(), slides(3, QStringLiteral("3000")));
        ImageControl* a = show->slides()[0];
        ImageControl* b = show->slides()[1];
        passMs(3001);
        // The index moves on time even without the picture; it is only the fade that waits.
        QCOMPARE(show->currentSlide(), b);
        QVERIFY(!b->isImageLoaded());
        // 40 frames are about 667 ms, longer than the whole 500 ms fade, so a fade that had
        // started too early would show in the old slide's opacity.
        _Clocks->runFrames(40);
        QVERIFY(!show->crossFadeEffect());
        QCOMPARE(SlideshowControl::slideOpacity(a), 1.0);
        _Cache->answerLate(102);
        QVERIFY(b->isImageLoaded());
        // The arriving picture starts the fade within its callback, without a further frame.
        QVERIFY(show->crossFadeEffect());
        QCOMPARE(show->crossFadeEffect()->target(), a);
    }

    void aLaggingTimelineChangesOneSlideAndRestartsFromNow()
    {
        SlideshowControl* show = shown(QString(), slides(4));
        // 12000 ms cover two slide times of 5000, yet one frame changes one slide only. The base
        // then becomes "now" instead of start + 5000, so the slides that were missed are not
        // rushed through afterwards.
        passMs(12000);
        QCOMPARE(show->index(), 1);
        QCOMPARE(show->lastKeyFrame(), double(_Clocks->now.currentMSecsSinceEpoch()));
        passMs(5000);
        QCOMPARE(show->index(), 1);
        passMs(1);
        QCOMPARE(show->index(), 2);
    }

    void soundIdThatIsNoNumberGivesAShowOnTheClock()
    {
        // Without a valid id there is no player, and autoplay="false" then has no effect: the show
        // runs on the clock from the start and does not wait paused.
        SlideshowControl* show = shown(QStringLiteral("soundId=\"abc\" autoplay=\"false\""), slides(2));
        QVERIFY(!show->hasSound());
        QVERIFY(!show->soundPlayer());
        QCOMPARE(state(), QStringLiteral("default"));
        // With no sound there is nothing to pause, so the tap must not hold up the change at 5001
        // ms.
        show->onTap();
        passMs(5001);
        QCOMPARE(show->index(), 1);
        QVERIFY(_Backend->sources.isEmpty());
    }

    void autoplayWithDelayFollowsTheSoundsPosition()
    {
        SlideshowControl* show = shown(QStringLiteral("soundId=\"30\" autoplay=\"true\" delay=\"1000\""), slides(3));
        QVERIFY(show->isPlaying());
        QCOMPARE(show->delay(), 1000.0);
        QCOMPARE(show->index(), 0);
        // The delay ends when its time is reached: nothing at 999 ms, a start at 1000. A slide, in
        // contrast, changes only after its time has passed.
        passMs(999);
        QVERIFY(_Backend->sources.isEmpty());
        passMs(1);
        QCOMPARE(_Backend->sources.size(), 1);
        QCOMPARE(source()->loadedAddresses, QStringList { QStringLiteral("file:///storage/30.mi") });
        QCOMPARE(show->soundPlayer()->Status(), QStringLiteral("loading"));
        // While loading, nothing moves, whatever the clock says.
        passMs(20000);
        QCOMPARE(show->index(), 0);
        source()->completeAt(60000);
        QCOMPARE(show->soundPlayer()->Status(), QStringLiteral("playing"));
        QCOMPARE(state(), QStringLiteral("playing"));
        channel()->setPosition(4995);
        _Clocks->runFrames(2);
        QCOMPARE(show->index(), 0);
        // With a sound the slides follow its position and not the clock: 5001 is past the first
        // 5000 ms, and 10001 further down is past the second.
        channel()->setPosition(5001);
        _Clocks->runFrames(2);
        QCOMPARE(show->index(), 1);
        channel()->setPosition(9990);
        _Clocks->runFrames(2);
        QCOMPARE(show->index(), 1);
        channel()->setPosition(10001);
        _Clocks->runFrames(2);
        QCOMPARE(show->index(), 2);
    }

    void aDelayedStartAfterThePageWasLeftStartsNothing()
    {
        SlideshowControl* show = shown(QStringLiteral("soundId=\"30\" autoplay=\"true\" delay=\"1000\""), slides(2));
        passMs(500);
        // Hidden at 500 ms, halfway through the delay. The pending start must be dropped, as a
        // sound would otherwise begin for a page that nobody sees.
        show->hide();
        passMs(5000);
        passMs(5000);
        QVERIFY(_Backend->sources.isEmpty());
        QCOMPARE(show->index(), 0);
    }

    void withoutAutoplayTheShowWaitsPaused_data()
    {
        QTest::addColumn<QString>("attributes");
        QTest::newRow("no autoplay") << QStringLiteral("soundId=\"30\"");
        QTest::newRow("autoplay false") << QStringLiteral("soundId=\"30\" autoplay=\"false\" delay=\"2000\"");
        // The value is compared exactly, so "TRUE" does not count as autoplay.
        QTest::newRow("autoplay TRUE") << QStringLiteral("soundId=\"30\" autoplay=\"TRUE\"");
    }
    void withoutAutoplayTheShowWaitsPaused()
    {
        QFETCH(QString, attributes);
        SlideshowControl* show = shown(attributes, slides(2));
        QVERIFY(!show->isPlaying());
        // Also 0 for the row with delay="2000": the delay applies only together with autoplay.
        QCOMPARE(show->delay(), 0.0);
        passMs(20000);
        QCOMPARE(show->index(), 0);
        QCOMPARE(state(), QStringLiteral("pause"));
        QVERIFY(skin()->playPauseButton()->isVisible());
        // The sound is not even loaded before the first tap; the player asks the backend for a
        // source only when it is to play.
        QVERIFY(_Backend->sources.isEmpty());
        // A tap starts the sound and the slides.
        show->onTap();
        _Clocks->runFrames(2);
        QCOMPARE(show->soundPlayer()->Status(), QStringLiteral("loading"));
        source()->completeAt(60000);
        channel()->setPosition(5001);
        _Clocks->runFrames(2);
        QCOMPARE(show->index(), 1);
        QCOMPARE(state(), QStringLiteral("playing"));
    }

    void tapsShowTheButtonAndPause()
    {
        SlideshowControl* show = playingWithSound(QString(), slides(3));
        QCOMPARE(state(), QStringLiteral("playing"));
        QVERIFY(!skin()->playPauseButton()->isVisible());
        // A first tap shows the pause button for 3000 ms.
        show->onTap();
        _Clocks->runFrames(1);
        QVERIFY(show->showControls());
        QCOMPARE(state(), QStringLiteral("playingWithControls"));
        runFade(SlideshowControlSkin::FADE_DURATION);
        QVERIFY(skin()->playPauseButton()->isVisible());
        // The 3000 ms count from the tap on "now". The frames of the button's fade before this do
        // not move that clock, so 2999 is still within the time and one more millisecond ends it.
        passMs(2999);
        QCOMPARE(state(), QStringLiteral("playingWithControls"));
        passMs(1);
        _Clocks->runFrames(1);
        QVERIFY(!show->showControls());
        QCOMPARE(state(), QStringLiteral("playing"));
        runFade(SlideshowControlSkin::FADE_DURATION);
        QVERIFY(!skin()->playPauseButton()->isVisible());
        // A tap after those 3000 ms only shows the button again; a second within them pauses.
        show->onTap();
        QVERIFY(show->isPlaying());
        passMs(1500);
        show->onTap();
        QVERIFY(!show->isPlaying());
        _Clocks->runFrames(1);
        QCOMPARE(show->soundPlayer()->Status(), QStringLiteral("paused"));
        QCOMPARE(state(), QStringLiteral("pause"));
        // Paused, the slides stay whatever the clock does.
        channel()->setPosition(6000);
        // Position 6000 lies past the first slide's 5000 ms, but the index stays 0 while the show
        // is paused.
        passMs(1000);
        QCOMPARE(show->index(), 0);
        // Resumed within the 3000 ms of the pausing tap: the button stays until they pass.
        show->onTap();
        _Clocks->runFrames(1);
        QCOMPARE(show->soundPlayer()->Status(), QStringLiteral("playing"));
        QCOMPARE(state(), QStringLiteral("playingWithControls"));
        // The pausing tap started the 3000 ms anew and the resuming tap did not: 1000 ms went by
        // while paused, and 1000 + 1999 is one short of the end.
        passMs(1999);
        QCOMPARE(state(), QStringLiteral("playingWithControls"));
        passMs(1);
        _Clocks->runFrames(1);
        QCOMPARE(state(), QStringLiteral("playing"));
        // Paused at the sampled position, the sound resumes there, not at 0.
        QVERIFY(channel()->startPosition > 0);
    }

    void theEndOfTheSoundGoesBackToTheFirstSlide_data()
    {
        QTest::addColumn<QString>("loop");
        QTest::addColumn<bool>("playsAgain");
        QTest::newRow("no loop") << QString() << false;
        QTest::newRow("loop") << QStringLiteral("loop=\"true\"") << true;
        // The mere presence of the attribute turns the loop on, whatever its value: "false" and an
        // empty value loop as well.
        QTest::newRow("loop false") << QStringLiteral("loop=\"false\"") << true;
        QTest::newRow("loop empty") << QStringLiteral("loop=\"\"") << true;
    }
    void theEndOfTheSoundGoesBackToTheFirstSlide()
    {
        QFETCH(QString, loop);
        QFETCH(bool, playsAgain);
        // The sound of 12000 ms is long enough for the third slide, which comes after 10000.
        SlideshowControl* show = playingWithSound(loop, slides(3), 12000);
        channel()->setPosition(5001);
        _Clocks->runFrames(2);
        channel()->setPosition(10001);
        _Clocks->runFrames(2);
        QCOMPARE(show->index(), 2);
        channel()->finish();
        _Clocks->runFrames(1);
        QCOMPARE(show->index(), 0);
        // The way back is a cut: the group holds the first slide alone, with nothing fading out
        // above it.
        QCOMPARE(show->groupSlides(), QList<ImageControl*> { show->slides()[0] });
        QCOMPARE(show->isPlaying(), playsAgain);
        // The player was told "paused", so that the next Play() starts from 0.
        _Clocks->runFrames(2);
        if (playsAgain) {
            QCOMPARE(show->soundPlayer()->Status(), QStringLiteral("playing"));
            QCOMPARE(channel()->startPosition, 0.0);
            QCOMPARE(state(), QStringLiteral("playing"));
        } else {
            QCOMPARE(show->soundPlayer()->Status(), QStringLiteral("paused"));
            QCOMPARE(state(), QStringLiteral("pause"));
            QVERIFY(skin()->playPauseButton()->isVisible());
        }
        // Playing again uses the source that is already loaded; a loop does not load the sound
        // anew.
        QCOMPARE(_Backend->sources.size(), 1);
    }

    void inTheScreensaverTheButtonNeverShows()
    {
        // Without the screensaver flag the same attributes would give the state "pause" and a
        // visible button.
        SlideshowControl* show = shown(QStringLiteral("soundId=\"30\""), slides(2), true);
        QCOMPARE(state(), QStringLiteral("default"));
        QVERIFY(!skin()->playPauseButton()->isVisible());
        show->onTap();
        _Clocks->runFrames(2);
        QVERIFY(show->isPlaying());
        QCOMPARE(show->soundPlayer()->Status(), QStringLiteral("loading"));
        source()->completeAt(60000);
        // The tap that started the sound does not count towards pausing. The first of these two
        // only opens the time in which the next one pauses, so it takes both to stop the show,
        // although no button is ever seen.
        show->onTap();
        show->onTap();
        _Clocks->runFrames(2);
        QVERIFY(!show->isPlaying());
        QCOMPARE(show->soundPlayer()->Status(), QStringLiteral("paused"));
        QCOMPARE(state(), QStringLiteral("default"));
        QVERIFY(!skin()->playPauseButton()->isVisible());
    }

    void doubleTapOpensTheZoomBox_data()
    {
        QTest::addColumn<bool>("withSound");
        QTest::newRow("with sound") << true;
        QTest::newRow("without sound") << false;
    }
    void doubleTapOpensTheZoomBox()
    {
        QFETCH(bool, withSound);
        SlideshowControl* show = withSound ? playingWithSound(QString(), slides(2)) : shown(QString(), slides(2));
        // The control lies at 0,0 in the window, so the centre of its geometry is also the right
        // point in window coordinates.
        QTest::mouseDClick(_App->windowHandle(), Qt::LeftButton, {}, show->geometry().center());
        _Clocks->runFrames(1);
        QVERIFY(show->zoomBox());
        QVERIFY(!show->zoomBox()->isClosed());
        QCOMPARE(show->zoomBox()->imageData()->imageId(), 101.0);
        // With sound, the first tap of the pair still brings up the pause button, as a single tap
        // would.
        QCOMPARE(state(), withSound ? QStringLiteral("playingWithControls") : QStringLiteral("default"));
        // The release of the double click is no second tap: the show plays on.
        QCOMPARE(show->isPlaying(), withSound);
        show->zoomBox()->onClose();
        // A new box for the next zoom, with the slide then on screen.
        passMs(5001);
        // The clock has passed 5001 ms, but the sound has moved on by only a millisecond a frame.
        // So the show with sound is still on its first slide, and the one without is on its
        // second.
        QCOMPARE(show->index(), withSound ? 0 : 1);
        Viewer::Component::ZoomImageBox* first = show->zoomBox();
        show->openZoom();
        QVERIFY(show->zoomBox() != first);
        QCOMPARE(show->zoomBox()->imageData()->imageId(), withSound ? 101.0 : 102.0);
    }

    void leavingTheScreenStopsTheSoundAndComingBackStartsOver()
    {
        SlideshowControl* show = playingWithSound(QString(), slides(3));
        channel()->setPosition(5001);
        _Clocks->runFrames(2);
        QCOMPARE(show->index(), 1);
        show->hide();
        // The stop happens within hide() itself, with no frame in between.
        QCOMPARE(show->soundPlayer()->Status(), QStringLiteral("stopped"));
        QVERIFY(channel()->stopped);
        // Off the screen the timeline stands.
        passMs(60000);
        QCOMPARE(show->index(), 1);
        show->show();
        _Clocks->runFrames(1);
        QCOMPARE(show->index(), 0);
        // Autoplay is set, but it does not apply again on return: the show waits paused on its
        // first slide for a tap.
        QVERIFY(!show->isPlaying());
        QCOMPARE(show->soundPlayer()->Status(), QStringLiteral("paused"));
    }

    void withoutSoundComingBackGoesOnWhereItWas()
    {
        SlideshowControl* show = shown(QString(), slides(3));
        passMs(5001);
        QCOMPARE(show->index(), 1);
        show->hide();
        _Clocks->now.advance(2000);
        _Clocks->runFrames(3);
        show->show();
        passMs(1);
        QCOMPARE(show->index(), 1);
        // The time off the screen counts: 5001 + 2000 + 1 + 3000 = 10002, past the second change
        // at 10000. Counting only the time on screen, the second slide would have had about 3000
        // of its 5000 ms.
        passMs(3000);
        QCOMPARE(show->index(), 2);
    }

    void aSoundThatTheCacheLacksNeverStarts()
    {
        SlideshowControl* show = shown(QStringLiteral("soundId=\"31\" autoplay=\"true\""), slides(3));
        QVERIFY(show->soundPlayer());
        // The player is made because the id is a number, but it has no address to load. The slides
        // go on waiting for the sound and do not fall back to the clock.
        QVERIFY(!show->soundPlayer()->uri());
        passMs(20000);
        passMs(20000);
        QCOMPARE(show->index(), 0);
        QCOMPARE(show->soundPlayer()->Status(), QStringLiteral("notloaded"));
        QVERIFY(_Backend->sources.isEmpty());
    }

    void withoutAnOutputDeviceTheShowGoesOnTheClock()
    {
        // Set before the control exists, so that the very first attempt to play already meets the
        // missing device.
        _Backend->noOutputDevice = true;
        SlideshowControl* show = playingWithSound(QString(), slides(3));
        QCOMPARE(show->soundPlayer()->Status(), QStringLiteral("error"));
        // This is what sends the show back to the clock: it behaves as if it had no sound, with
        // state "default" and a change every 5000 ms.
        QVERIFY(show->isSoundUnavailable());
        _Clocks->runFrames(1);
        QCOMPARE(state(), QStringLiteral("default"));
        QCOMPARE(show->index(), 0);
        passMs(5001);
        QCOMPARE(show->index(), 1);
        passMs(5001);
        QCOMPARE(show->index(), 2);
        // Once: no retry of the sound.
        QCOMPARE(source()->playCalls, 1);
        QCOMPARE(_Backend->sources.size(), 1);
    }

    void aLoadErrorKeepsTheCurrentSlide()
    {
        SlideshowControl* show = shown(QStringLiteral("soundId=\"30\" autoplay=\"true\""), slides(3));
        _Clocks->runFrames(1);
        source()->arrive(25000);
        channel()->setPosition(3000);
        _Clocks->runFrames(2);
        source()->fail();
        channel()->stop();
        // Unlike a missing output device, a failed load does not switch to the clock: 30000 ms go
        // by and the first slide stays.
        passMs(30000);
        QCOMPARE(show->soundPlayer()->Status(), QStringLiteral("error"));
        QCOMPARE(show->index(), 0);
    }

    void unloadStopsTheCrossFade()
    {
        SlideshowControl* show = shown(QString(), slides(2, QStringLiteral("3000")));
        // Only one frame has run since the change, so the 500 ms fade is still under way when the
        // control is unloaded.
        passMs(3001);
        QVERIFY(show->crossFadeEffect());
        // Unloading may delete the effect. The QPointer then turns null, where a raw pointer would
        // dangle; the last check accepts an effect that is gone as well as one that has stopped.
        QPointer<Core::Components::Effect> fade = show->crossFadeEffect();
        show->unloadControl();
        QVERIFY(!show->crossFadeEffect());
        QVERIFY(!fade || !fade->isPlaying());
    }
};

QTEST_MAIN(SlideshowTest)
#include "tst_Slideshow.moc"

// The sound control: which contents give a player, the flags and texts that
// follow the player, play/pause and stop (also through the skin's buttons),
// leaving the page, the end of the sound and the message boxes of the two
// failures. The player runs on the fake media backend and the test's frame
// clock.

#include "BL/AppStringTableManager.h"
#include "BL/CacheManager.h"
#include "BL/SettingManager.h"
#include "Core/Components/Button.h"
#include "Core/Components/StyleManager.h"
#include "Core/Components/VantelApplication.h"
#include "Core/Interfaces/IViewerScale.h"
#include "Core/Xml/XmlElement.h"
#include "ServiceAccess/Transfer/Objects/Content.h"
#include "Support/Clocks.h"
#include "Support/FakeMedia.h"
#include "Support/ImageOnlyCache.h"
#include "Support/Messages.h"
#include "Util/Lib/SoundPlayer.h"
#include "Viewer/Component/IconButton.h"
#include "Viewer/Component/MessageBox.h"
#include "Viewer/ControlFactory.h"
#include "Viewer/Controls/SoundControl.h"
#include "Viewer/Controls/SoundControlSkin.h"
#include "Viewer/Language/German.h"
#include "Viewer/Skins/LoadingAnimation.h"
#include "Assets/Symbol.h"

#include <QLabel>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

using namespace Vantel;
using namespace Vantel::Pagora;
using BL::CacheManager;
using ServiceAccess::Transfer::Objects::Content;
using Util::Lib::FakeMediaBackend;
using Util::Lib::FakeMediaChannel;
using Util::Lib::FakeMediaSource;
using Util::Lib::SoundPlayer;
using Viewer::Component::MessageBox;
using Viewer::Controls::SoundControl;
using Viewer::Controls::SoundControlSkin;

namespace {

// Parent window for the control under test. Both scale factors are 1, so sizes need no conversion
// in the checks, and showErrorMessage drops its text: the failure tests look for MessageBox
// widgets instead.
class App final : public Core::Components::VantelApplication, public Core::Interfaces::IViewerScale
{
public:
    double viewerScaleFactor() const override { return 1; }
    double scaleFactor() const override { return 1; }
    QString clientType() const override { return QStringLiteral("test"); }
    void showErrorMessage(const QString&) override {}
};

// A device cache that holds the sound files named in `files` (id → address).
class SoundCache final : public Vantel::Tests::ImageOnlyCache
{
public:
    // An id without an entry counts as not cached. init() enters 77 only.
    QHash<double, QString> files;
    // Every (id, type) pair that was asked for, in order, repeats and misses included.
    QList<std::pair<double, double>> asked;
    // Looks up by id alone; the type is only logged, so a wrong type shows up in `asked` and not
    // in the result.
    std::optional<QString> getMediaItemURL(double id, double type) const override
    {
        // The interface makes this method const, so the log is written through a cast. That is
        // allowed because the cache object itself is made non-const in init(). Logging comes
        // before the lookup, so that misses are recorded too.
        const_cast<SoundCache*>(this)->asked.append({ id, type });
        if (!files.contains(id))
            return std::nullopt;
        return files.value(id);
    }
    // Answers at once, within the call, with "no image"; an empty callback is skipped.
    void getImageURL(const std::optional<Util::Data::ServiceImageData>&, ImageCallback callback, QObject*) override
    {
        if (callback)
            callback(std::monostate());
    }
};

// Only compared as text and handed to the fake backend.
const QString kAddress = QStringLiteral("file:///storage/77.mi");

} // namespace

// Each test, and each data row, gets a fresh set of these objects from init(), and cleanup() takes
// them down in a fixed order. Player state is read straight from the control, while the skin is
// read after a step of the clocks, since it follows with the frame.
class SoundControlTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<Vantel::Tests::Clocks> _Clocks;
    std::unique_ptr<FakeMediaBackend> _Backend;
    std::unique_ptr<App> _App;
    std::shared_ptr<SoundCache> _Cache;
    // Owned here; the control gets a plain pointer to it, so it has to live as long as the
    // control.
    std::unique_ptr<Content> _Content;
    // Has two owners once shown: this pointer and its Qt parent `_App`. It must be reset before
    // the app, or the app would delete its child first and this pointer would delete it again.
    std::unique_ptr<SoundControl> _Control;

    // A shown control of the registry for the element's text.
    SoundControl* shownControl(const QString& element)
    {
        // The element is wrapped in a content item, as the control reads its sound from a whole
        // Content. Meant to be called once per test, because it replaces the content an earlier
        // control was given.
        _Content = Content::fromXML(Core::Xml::XmlElement::parse(
            QStringLiteral("<ContentItem contentId=\"9\" parentId=\"1\" isActive=\"true\">%1</ContentItem>").arg(element)));
        auto made = Viewer::ControlFactory::getControl(QStringLiteral("Sound"));
        // The registry returns a more general type. If it made something other than a
        // SoundControl, the cast gives null and so does this method.
        _Control.reset(qobject_cast<SoundControl*>(made.release()));
        if (!_Control)
            return nullptr;
        _Control->setContent(_Content.get());
        _Control->initializeControl();
        // The parent comes before show(): setParent() hides a widget, and without a parent the
        // control would open as a window of its own.
        _Control->setParent(_App.get());
        _Control->setGeometry(0, 0, 400, 80);
        _Control->show();
        _Control->skin();
        _Clocks->step();
        return _Control.get();
    }
    // Id 77 is the one init() puts in the cache, so this control has a player.
    SoundControl* playable() { return shownControl(QStringLiteral("<Sound soundName=\"Vorfahrt\" soundId=\"77\"/>")); }
    // The source made last. There is none until play is first pressed, so tests call this only
    // after a press.
    FakeMediaSource* source() const { return _Backend->last(); }
    FakeMediaChannel* channel() const { return source() ? source()->channel.data() : nullptr; }
    SoundControlSkin* skinOf(SoundControl* control) const { return qobject_cast<SoundControlSkin*>(control->skin()); }
    // Searches all widgets of the application and not just the control's children, so that a
    // second box is found wherever it was parented. Closed boxes that still wait for deletion are
    // left out. The order is not defined; tests check that the size is 1 before they take the
    // first.
    QList<MessageBox*> openBoxes() const
    {
        QList<MessageBox*> open;
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* box = qobject_cast<MessageBox*>(widget); box && !box->isClosed())
                open << box;
        return open;
    }

private Q_SLOTS:
    void init()
    {
        // Nobody passes the clocks or the backend to the control, so both have to stand before the
        // app and the control are made.
        _Clocks = std::make_unique<Vantel::Tests::Clocks>();
        _Backend = std::make_unique<FakeMediaBackend>();
        _App = std::make_unique<App>();
        _App->resize(480, 640);
        // isVisible() is true only if all parents are shown too, so the checks on labels and the
        // loading animation need this window on screen.
        _App->show();
        QVERIFY(QTest::qWaitForWindowExposed(_App.get()));
        BL::AppStringTableManager::Instance()->InitialStringTable(Viewer::Language::German());
        _Cache = std::make_shared<SoundCache>();
        _Cache->files.insert(77, kAddress);
        CacheManager::instance()->initialize(_Cache, 103);
    }
    void cleanup()
    {
        // The control goes first, while its parent, content, cache and media backend still exist.
        _Control.reset();
        for (MessageBox* box : openBoxes())
            box->hide();
        // Objects given to deleteLater() would otherwise wait for an event loop. They are deleted
        // now, before the singletons and the app they may use are gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // These are shared by the whole process; without the resets one test's cache, texts,
        // settings and styles would reach the next.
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

    // The first five rows have no usable id: missing, zero, negative, not a number, and NaN. NaN
    // has a row of its own because every ordered comparison with it is false, so a test like `id
    // <= 0` would let it pass.
    void noPlayer_data()
    {
        QTest::addColumn<QString>("element");
        QTest::newRow("no soundId") << QStringLiteral("<Sound soundName=\"Hupe\"/>");
        QTest::newRow("soundId 0") << QStringLiteral("<Sound soundName=\"Hupe\" soundId=\"0\"/>");
        QTest::newRow("negative") << QStringLiteral("<Sound soundName=\"Hupe\" soundId=\"-4\"/>");
        QTest::newRow("no number") << QStringLiteral("<Sound soundName=\"Hupe\" soundId=\"abc\"/>");
        QTest::newRow("NaN") << QStringLiteral("<Sound soundName=\"Hupe\" soundId=\"NaN\"/>");
        // A valid id, but init() stores only 77, so the cache returns nullopt.
        QTest::newRow("not in the cache") << QStringLiteral("<Sound soundName=\"Hupe\" soundId=\"78\"/>");
    }
    void noPlayer()
    {
        QFETCH(QString, element);
        SoundControl* control = shownControl(element);
        QVERIFY(control);
        QVERIFY(!control->soundPlayer());
        QCOMPARE(control->soundName(), QStringLiteral("Hupe"));
        // Without a player both clicks must do nothing: no media source is made and the state
        // stays "pause".
        control->onPlayPauseClick();
        control->onStopClick();
        _Clocks->step();
        QVERIFY(_Backend->sources.isEmpty());
        QCOMPARE(control->getCurrentSkinState(), QStringLiteral("pause"));
        QCOMPARE(control->skin()->currentState(), QStringLiteral("pause"));
        // Empty, not "0:00": that text appears only once a player has been stopped or has ended.
        QCOMPARE(control->soundPosition(), QString());
        QCOMPARE(control->soundLength(), QString());
        QVERIFY(!control->isLoaded() && !control->isLoading() && !control->isPlaying());
        QCOMPARE(skinOf(control)->nameLabel()->text(), QStringLiteral("Hupe"));
        // A row high enough for its buttons, whatever the page's layout gives a control without a wish.
        QCOMPARE(control->sizeHint().height(), int(SoundControlSkin::HEIGHT));
    }

    void asksTheCacheForASoundAndTraces()
    {
        Vantel::Tests::g_trace.clear();
        // Installed only around the creation of the control. It is taken off before the first
        // check, because a failing check returns from the test at once and would leave it in
        // place.
        qInstallMessageHandler(Vantel::Tests::collectTrace);
        SoundControl* control = playable();
        qInstallMessageHandler(nullptr);
        QVERIFY(control->soundPlayer());
        QCOMPARE(control->soundPlayer()->uri(), std::optional<QString>(kAddress));
        // The cache must be asked for id 77 with type 3. `contains` allows other or repeated
        // questions.
        QVERIFY(_Cache->asked.contains(std::make_pair(77.0, 3.0)));
        QVERIFY(Vantel::Tests::g_trace.contains(QStringLiteral("SoundControl::InitializeSound: ") + kAddress));
        // Nothing loads before the first press.
        QVERIFY(_Backend->sources.isEmpty());
    }

    void pressPlayShowsPlayingWhileLoadingAndASecondPressPauses()
    {
        SoundControl* control = playable();
        control->onPlayPauseClick();
        QCOMPARE(control->soundPlayer()->Status(), QStringLiteral("loading"));
        QVERIFY(control->isLoading());
        QVERIFY(!control->isPlaying());
        _Clocks->step();
        // The skin's state follows what the user asked for, not the sound: it is "playing" while
        // the player is still loading. In that state the button shows the pause symbol, the action
        // a press would take, and in "pause" the play symbol.
        QCOMPARE(control->skin()->currentState(), QStringLiteral("playing"));
        QCOMPARE(skinOf(control)->playPauseButton()->iconSource(), Assets::Symbol::pause);
        QVERIFY(skinOf(control)->loadingAnimation()->isVisible());
        control->onPlayPauseClick();
        _Clocks->step();
        QCOMPARE(control->soundPlayer()->Status(), QStringLiteral("paused"));
        QCOMPARE(control->skin()->currentState(), QStringLiteral("pause"));
        QCOMPARE(skinOf(control)->playPauseButton()->iconSource(), Assets::Symbol::play);
        QVERIFY(!control->isLoading());
        // The download completes: the sound does not start by itself.
        source()->completeAt(187000);
        // 187000 ms are 187 s, 3 minutes and 7 seconds, hence "3:07" below.
        _Clocks->step();
        QCOMPARE(source()->playCalls, 0);
        QCOMPARE(control->soundLength(), QStringLiteral("3:07"));
        // The download is complete and the length known, yet isLoaded stays false: it turns true
        // when the sound starts, and this one was paused before that.
        QVERIFY(!control->isLoaded());
    }

    void lengthStaysEmptyUntilTheLoadCompletes()
    {
        SoundControl* control = playable();
        control->onPlayPauseClick();
        // A part of the sound is enough to start playing, but the length stays empty, since a part
        // does not tell how long the whole is.
        source()->arrive(25000);
        QCOMPARE(control->soundPlayer()->Status(), QStringLiteral("playing"));
        QVERIFY(control->isLoaded() && control->isPlaying() && !control->isLoading());
        QCOMPARE(control->soundLength(), QString());
        // The position is cut to whole seconds: 65400 ms give 65 s, shown as "1:05". The control
        // learns of it with the next step of the clocks.
        channel()->setPosition(65400);
        _Clocks->step(1);
        QCOMPARE(control->soundPosition(), QStringLiteral("1:05"));
        source()->completeAt(187000);
        QCOMPARE(control->soundLength(), QStringLiteral("3:07"));
        // The control already has the new length; the step is for the skin's labels.
        _Clocks->step();
        SoundControlSkin* skin = skinOf(control);
        QCOMPARE(skin->positionLabel()->text(), QStringLiteral("1:05"));
        QCOMPARE(skin->lengthLabel()->text(), QStringLiteral("3:07"));
        QVERIFY(skin->positionLabel()->isVisible() && skin->lengthLabel()->isVisible());
        QVERIFY(!skin->loadingAnimation()->isVisible());
    }

    void theSkinsButtonsPlayAndStop()
    {
        SoundControl* control = playable();
        SoundControlSkin* skin = skinOf(control);
        QTest::mouseClick(skin->playPauseButton(), Qt::LeftButton);
        QCOMPARE(control->soundPlayer()->Status(), QStringLiteral("loading"));
        source()->completeAt(4000);
        channel()->setPosition(1500);
        _Clocks->step(1);
        QTest::mouseClick(skin->stopButton(), Qt::LeftButton);
        QCOMPARE(control->soundPlayer()->Status(), QStringLiteral("stopped"));
        // Checked before the next step: stop sets the position back itself and does not wait for a
        // sample.
        QCOMPARE(control->soundPosition(), QStringLiteral("0:00"));
        _Clocks->step();
        QCOMPARE(control->skin()->currentState(), QStringLiteral("pause"));
        // isLoaded never goes back.
        QVERIFY(control->isLoaded());
    }

    void leavingThePageStopsTheSound_data()
    {
        QTest::addColumn<bool>("byUnload");
        QTest::newRow("unloadControl") << true;
        QTest::newRow("off the screen") << false;
    }
    // Both ways off the page must stop the sound within the call; no step comes before the checks.
    void leavingThePageStopsTheSound()
    {
        QFETCH(bool, byUnload);
        SoundControl* control = playable();
        control->onPlayPauseClick();
        source()->completeAt(60000);
        channel()->setPosition(12000);
        _Clocks->step(1);
        // A position other than zero first, so that the "0:00" after leaving proves a reset.
        QCOMPARE(control->soundPosition(), QStringLiteral("0:12"));
        if (byUnload)
            control->unloadControl();
        else
            control->hide();
        QCOMPARE(control->soundPlayer()->Status(), QStringLiteral("stopped"));
        QVERIFY(channel()->stopped);
        QCOMPARE(control->soundPosition(), QStringLiteral("0:00"));
        // A player that kept sampling would go on working on every frame for a page nobody sees.
        QVERIFY(!control->soundPlayer()->isSampling());
    }

    void theEndOfTheSoundShowsPauseAndPlaysAgainWithoutLoading()
    {
        SoundControl* control = playable();
        control->onPlayPauseClick();
        source()->completeAt(3000);
        channel()->setPosition(2900);
        _Clocks->step(1);
        channel()->finish();
        _Clocks->step();
        QCOMPARE(control->skin()->currentState(), QStringLiteral("pause"));
        QCOMPARE(control->soundPosition(), QStringLiteral("0:00"));
        control->onPlayPauseClick();
        QCOMPARE(control->soundPlayer()->Status(), QStringLiteral("playing"));
        // The replay starts from 0, not from the 2900 ms last reached. One source and one loaded
        // address show that it uses the sound already loaded.
        QCOMPARE(channel()->startPosition, 0.0);
        QCOMPARE(_Backend->sources.size(), 1);
        QCOMPARE(source()->loadedAddresses.size(), 1);
    }

    // A stop with nothing loaded must not block the later play: the press still loads, and the
    // sound starts when the load completes.
    void stopBeforePlayThenPlayStarts()
    {
        SoundControl* control = playable();
        control->onStopClick();
        control->onPlayPauseClick();
        QCOMPARE(control->soundPlayer()->Status(), QStringLiteral("loading"));
        source()->completeAt(5000);
        QCOMPARE(control->soundPlayer()->Status(), QStringLiteral("playing"));
    }

    // The rows fail at different points: without a device the load succeeds and the start fails,
    // with a load error the start is never reached.
    void failureShowsOneMessageBox_data()
    {
        QTest::addColumn<bool>("noDevice");
        QTest::addColumn<QString>("message");
        QTest::newRow("no output device") << true << QStringLiteral("[Error_Sound_NoOutputDevice]");
        QTest::newRow("load error") << false << QStringLiteral("[Error_Sound_NoPlaybackError]");
    }
    void failureShowsOneMessageBox()
    {
        QFETCH(bool, noDevice);
        QFETCH(QString, message);
        // Set before the control is made and play is pressed, so the source meets the missing
        // device from the beginning.
        _Backend->noOutputDevice = noDevice;
        SoundControl* control = playable();
        control->onPlayPauseClick();
        if (noDevice)
            source()->completeAt(5000);
        else
            source()->fail();
        _Clocks->step();
        QCOMPARE(control->soundPlayer()->Status(), QStringLiteral("error"));
        QCOMPARE(control->skin()->currentState(), QStringLiteral("pause"));
        QList<MessageBox*> boxes = openBoxes();
        QCOMPARE(boxes.size(), 1);
        MessageBox* box = boxes.first();
        QCOMPARE(box, control->messageBox());
        QCOMPARE(box->message(), message);
        QVERIFY(!box->hasHeader());
        // Play does nothing while the status is "error": no second box, no start.
        control->onPlayPauseClick();
        // Gives a late second box time to appear before the boxes are counted again.
        _Clocks->step(30);
        QCOMPARE(openBoxes().size(), 1);
        // One call is the failed start without a device; after a load error there was none. The
        // second press added nothing in either case.
        QCOMPARE(source()->playCalls, noDevice ? 1 : 0);
        // OK closes the box and the control takes the focus.
        QCOMPARE(box->buttons().size(), 1);
        QTest::mouseClick(box->buttons().first(), Qt::LeftButton);
        _Clocks->step();
        QVERIFY(openBoxes().isEmpty());
        QVERIFY(control->hasFocus());
        QCOMPARE(control->skin()->currentState(), QStringLiteral("pause"));
    }

    void aLoadThatNeverEndsEndsInTheErrorBox()
    {
        SoundControl* control = playable();
        control->onPlayPauseClick();
        // One past the limit, taken from the player's own constant so the test holds if that
        // changes. Moving the time alone is not enough: the step after it lets the player notice.
        _Clocks->now.advance(qint64(SoundPlayer::LOAD_STALL_TIME) + 1);
        _Clocks->step();
        QCOMPARE(control->soundPlayer()->Status(), QStringLiteral("error"));
        QCOMPARE(openBoxes().size(), 1);
        // A stalled load ends with the same message as a failed one.
        QCOMPARE(openBoxes().first()->message(), QStringLiteral("[Error_Sound_NoPlaybackError]"));
        QVERIFY(!control->isLoading());
    }
};

// The test class is declared in this .cpp with Q_OBJECT, so its moc output has to be included
// after it.
QTEST_MAIN(SoundControlTest)
#include "tst_SoundControl.moc"

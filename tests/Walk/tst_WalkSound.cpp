// The learner's walk through the pages with sound: the sound page (play,
// stop, leaving it while it plays, and the message of a machine without an
// output device) and the slideshow with its soundtrack (autoplay, taps that
// pause and resume, leaving the page), and the screensaver's slideshow, in
// the real app window against the stand-in, driven by clicks and keys at
// the places where the controls are drawn. The frame clock and "now" are the
// test's; the network is real (127.0.0.1). The sound plays on the fake media
// backend, except in the case that plays through this machine's own output.

#include "App/DovovorezeWendelau.h"
#include "BuildSettings.h"
#include "Core/Files/StorageFolder.h"
#include "StandIn/ContentFolder.h"
#include "StandIn/ContentStandIn.h"
#include "Support/Clocks.h"
#include "Support/EditionWindow.h"
#include "Support/FakeMedia.h"
#include "Support/Walk.h"
#include "Util/Lib/QtMediaBackend.h"
#include "Util/Lib/SoundPlayer.h"
#include "Viewer/Component/IconButton.h"
#include "Viewer/Component/MessageBox.h"
#include "Viewer/Controls/ImageControl.h"
#include "Viewer/Controls/SlideshowControl.h"
#include "Viewer/Controls/SlideshowControlSkin.h"
#include "Viewer/Controls/SoundControl.h"
#include "Viewer/Controls/SoundControlSkin.h"
#include "Viewer/Skins/LoadingAnimation.h"
#include "Viewer/Views/ScreensaverView.h"
#include "Viewer/Views/View.h"
#include "Viewer/Views/ViewContainer.h"
#include "Core/Components/Button.h"
#include "Core/Utils/Values.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <memory>

using namespace Vantel::Pagora;
using Vantel::Core::Files::StorageFolder;
using Vantel::Pagora::App::DovovorezeWendelau;
using Vantel::Tools::StandIn::ContentStandIn;
using Util::Lib::FakeMediaBackend;
using Util::Lib::FakeMediaChannel;
using Util::Lib::SoundPlayer;
using Viewer::Component::MessageBox;
using Viewer::Controls::SlideshowControl;
using Viewer::Controls::SlideshowControlSkin;
using Viewer::Controls::SoundControl;
using Viewer::Controls::SoundControlSkin;
using Vantel::Tests::Walk::onScreen;

namespace {

constexpr double kRootPage = 1;
constexpr double kSoundPage = 86;
constexpr double kSlideshowPage = 87;

} // namespace

class WalkSoundTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void soundPagePlaysStopsAndStopsWhenLeft();
    void soundPageOnThisMachinesOutput();
    void slideshowPlaysWithItsSoundtrackAndPausesOnTaps();
    void screensaverShowsItsSlideshow();

private:
    void start(const QStringList& arguments, double page);
    bool pump(const std::function<bool()>& done, int timeoutMs = 20000);
    void idle(qint64 ms, qint64 stepMs = 100);
    double shownId() const;
    template<typename T> T* shownControl() const
    {
        for (T* control : _App->findChildren<T*>())
            if (onScreen(control))
                return control;
        return nullptr;
    }
    MessageBox* openBox() const;
    void clickAt(const QWidget* widget);
    QString labelText(const QString& name) const;

    std::unique_ptr<Vantel::Tests::ManualClocks> _Clocks;
    std::unique_ptr<QTemporaryDir> _Storage;
    std::unique_ptr<QTemporaryDir> _Content;
    std::unique_ptr<ContentStandIn> _Service;
    std::unique_ptr<FakeMediaBackend> _Media;
    std::unique_ptr<DovovorezeWendelau> _App;
};

void WalkSoundTest::init()
{
    _Clocks = std::make_unique<Vantel::Tests::ManualClocks>();
    _Storage = std::make_unique<QTemporaryDir>();
    StorageFolder::setPath(_Storage->path());
    _Content = std::make_unique<QTemporaryDir>();
    QVERIFY(Vantel::Tools::StandIn::ContentFolder::copy(QStringLiteral(VANTEL_DEMO_CONTENT_DIR), _Content->path(),
                                                        QString::fromUtf8(Vantel::BuildSettings::kEditionRolePassword)));
    _Service = std::make_unique<ContentStandIn>(_Content->path());
    QVERIFY(_Service->listen());
}

void WalkSoundTest::cleanup()
{
    if (_App)
        pump([] { return Vantel::Tests::downloadSettled(); }, 5000);
    _App.reset();
    _Media.reset();
    Vantel::Tests::dropServiceInstances();
    _Service.reset();
    _Content.reset();
    _Storage.reset();
    _Clocks.reset();
}

void WalkSoundTest::start(const QStringList& arguments, double page)
{
    _App = Vantel::Tests::openEdition(_Service.get(), QSize(450, 800), arguments);
    QVERIFY(_App);
    // The first start downloads every media file, the sounds too.
    QVERIFY(pump([&] { return shownId() == page && Vantel::Tests::downloadSettled(); }, 60000));
}

bool WalkSoundTest::pump(const std::function<bool()>& done, int timeoutMs)
{
    return Vantel::Tests::Walk::pump(*_Clocks, done, timeoutMs);
}

void WalkSoundTest::idle(qint64 ms, qint64 stepMs)
{
    Vantel::Tests::Walk::idle(*_Clocks, ms, stepMs);
}

double WalkSoundTest::shownId() const
{
    return Vantel::Tests::Walk::shownId(_App.get());
}

MessageBox* WalkSoundTest::openBox() const
{
    for (MessageBox* box : _App->findChildren<MessageBox*>())
        if (!box->isClosed() && box->isVisible())
            return box;
    return nullptr;
}

void WalkSoundTest::clickAt(const QWidget* widget)
{
    const QPoint at = widget->mapTo(_App.get(), widget->rect().center());
    QTest::mouseMove(_App->windowHandle(), at);
    QTest::mouseClick(_App->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    _Clocks->runFrames(3);
}

QString WalkSoundTest::labelText(const QString& name) const
{
    SoundControl* control = shownControl<SoundControl>();
    auto* label = control ? control->findChild<QLabel*>(name) : nullptr;
    return label && label->isVisible() ? label->text() : QString();
}

void WalkSoundTest::soundPagePlaysStopsAndStopsWhenLeft()
{
    _Media = std::make_unique<FakeMediaBackend>();
    start({ QStringLiteral("pagora://page/86") }, kSoundPage);
    SoundControl* control = shownControl<SoundControl>();
    QVERIFY(control);
    auto* skin = qobject_cast<SoundControlSkin*>(control->skin());
    QVERIFY(onScreen(skin->playPauseButton()) && onScreen(skin->stopButton()));
    QCOMPARE(labelText(QStringLiteral("lblSoundName")), QStringLiteral("Signalmelodie"));
    // The sound is the file the download stored.
    QVERIFY(control->soundPlayer());
    QVERIFY(control->soundPlayer()->uri()->startsWith(QStringLiteral("file:///")));
    QVERIFY(control->soundPlayer()->uri()->endsWith(QStringLiteral("5401.mi")));
    // Play: loading, then playing once the file has loaded.
    clickAt(skin->playPauseButton());
    QCOMPARE(control->soundPlayer()->Status(), QStringLiteral("loading"));
    QVERIFY(onScreen(skin->loadingAnimation()));
    _Media->last()->completeAt(6800);
    QPointer<FakeMediaChannel> channel = _Media->last()->channel;
    QVERIFY(channel);
    channel->setPosition(2500);
    _Clocks->runFrames(3);
    QCOMPARE(labelText(QStringLiteral("lblSoundPosition")), QStringLiteral("0:02"));
    QCOMPARE(labelText(QStringLiteral("lblSoundLength")), QStringLiteral("0:06"));
    QCOMPARE(control->skin()->currentState(), QStringLiteral("playing"));
    // Stop: back to the start.
    clickAt(skin->stopButton());
    QCOMPARE(control->soundPlayer()->Status(), QStringLiteral("stopped"));
    QCOMPARE(labelText(QStringLiteral("lblSoundPosition")), QStringLiteral("0:00"));
    // Play again from the data already loaded, and leave the page while it plays.
    clickAt(skin->playPauseButton());
    QCOMPARE(control->soundPlayer()->Status(), QStringLiteral("playing"));
    QCOMPARE(_Media->sources.size(), 1);
    QCOMPARE(_Media->log.last(), QStringLiteral("play 0"));
    QTest::keyClick(_App->windowHandle(), Qt::Key_Escape);
    QVERIFY(pump([&] { return shownId() == kRootPage; }));
    QCOMPARE(_Media->log.last(), QStringLiteral("stop"));
}

void WalkSoundTest::soundPageOnThisMachinesOutput()
{
    // The app's own Qt Multimedia backend: where the machine has no output
    // device (CI), one message box with the school's text; else it plays.
    start({ QStringLiteral("pagora://page/86") }, kSoundPage);
    SoundControl* control = shownControl<SoundControl>();
    QVERIFY(control);
    auto* skin = qobject_cast<SoundControlSkin*>(control->skin());
    clickAt(skin->playPauseButton());
    QVERIFY(pump([&] { return control->soundPlayer()->Status() != QStringLiteral("loading"); }, 15000));
    if (control->soundPlayer()->Status() == QStringLiteral("error") && !openBox())
        QFAIL("an error without a message");
    if (!Util::Lib::QtMediaSource::hasOutputDevice()) {
        QCOMPARE(control->soundPlayer()->Status(), QStringLiteral("error"));
        MessageBox* box = openBox();
        QVERIFY(box);
        QCOMPARE(box->message(), QStringLiteral("Es ist kein Gerät für die Tonausgabe vorhanden."));
        // No second message, and the app goes on.
        clickAt(skin->playPauseButton());
        idle(2000);
        int open = 0;
        for (MessageBox* each : _App->findChildren<MessageBox*>())
            open += !each->isClosed();
        QCOMPARE(open, 1);
        QCOMPARE(box->buttons().size(), 1);
        clickAt(box->buttons().first());
        QVERIFY(pump([&] { return !openBox(); }, 3000));
        QCOMPARE(control->skin()->currentState(), QStringLiteral("pause"));
    } else {
        QVERIFY(control->soundPlayer()->Status() == QStringLiteral("playing") || openBox());
        clickAt(skin->stopButton());
    }
    QTest::keyClick(_App->windowHandle(), Qt::Key_Escape);
    QVERIFY(pump([&] { return shownId() == kRootPage; }));
}

void WalkSoundTest::slideshowPlaysWithItsSoundtrackAndPausesOnTaps()
{
    _Media = std::make_unique<FakeMediaBackend>();
    start({ QStringLiteral("pagora://page/87") }, kSlideshowPage);
    SlideshowControl* show = shownControl<SlideshowControl>();
    QVERIFY(show);
    // The only control of its page: over the whole page.
    const Viewer::Views::View* view = _App->viewContainer()->view();
    QVERIFY(show->width() >= view->width() * 9 / 10);
    QCOMPARE(show->slides().size(), 6);
    QVERIFY(pump([&] { return show->currentSlide() && show->currentSlide()->isImageLoaded(); }));
    QCOMPARE(show->index(), 0);
    // Autoplay after 500 ms: the soundtrack loads, then plays.
    idle(600);
    QVERIFY(_Media->last());
    QVERIFY(show->soundPlayer()->uri()->endsWith(QStringLiteral("5402.mi")));
    _Media->last()->completeAt(25800);
    _Clocks->runFrames(2);
    QCOMPARE(show->soundPlayer()->Status(), QStringLiteral("playing"));
    QPointer<FakeMediaChannel> channel = _Media->last()->channel;
    // The slides follow the sound: 4000 ms each.
    for (double position = 0; position <= 4400; position += 200) {
        channel->setPosition(position);
        _Clocks->runFrames(1);
    }
    QCOMPARE(show->index(), 1);
    auto* skin = qobject_cast<SlideshowControlSkin*>(show->skin());
    QVERIFY(!onScreen(skin->playPauseButton()));
    // A tap shows the pause button; a second tap pauses.
    clickAt(show);
    QVERIFY(pump([&] { return onScreen(skin->playPauseButton()); }, 3000));
    QCOMPARE(show->skin()->currentState(), QStringLiteral("playingWithControls"));
    _Clocks->now.advance(1000);
    clickAt(show);
    QCOMPARE(show->soundPlayer()->Status(), QStringLiteral("paused"));
    QCOMPARE(show->skin()->currentState(), QStringLiteral("pause"));
    QVERIFY(onScreen(skin->playPauseButton()));
    // A tap resumes.
    clickAt(show);
    QCOMPARE(show->soundPlayer()->Status(), QStringLiteral("playing"));
    QVERIFY(_Media->log.last().startsWith(QStringLiteral("play ")));
    // Leaving the page stops the soundtrack.
    QTest::keyClick(_App->windowHandle(), Qt::Key_Escape);
    QVERIFY(pump([&] { return shownId() == kRootPage; }));
    QCOMPARE(_Media->log.last(), QStringLiteral("stop"));
}

void WalkSoundTest::screensaverShowsItsSlideshow()
{
    _Media = std::make_unique<FakeMediaBackend>();
    start({}, kRootPage);
    // Two minutes without a touch, then the first two slides (8 s each).
    idle(121000);
    Viewer::Views::ViewContainer* container = _App->viewContainer();
    QVERIFY(container->screensaverView());
    idle(16600);
    SlideshowControl* show = nullptr;
    QVERIFY(pump([&] {
        show = shownControl<SlideshowControl>();
        return show && show->currentSlide() && show->currentSlide()->isImageLoaded();
    }));
    QVERIFY(show->isScreensaver());
    QCOMPARE(show->skin()->currentState(), QStringLiteral("default"));
    const int first = show->index();
    idle(3200);
    QCOMPARE(show->index(), (first + 1) % 3);
    auto* skin = qobject_cast<SlideshowControlSkin*>(show->skin());
    QVERIFY(!onScreen(skin->playPauseButton()));
    // No sound on the screensaver.
    QVERIFY(_Media->sources.isEmpty());
    // A touch ends the screensaver.
    QTest::mouseMove(_App->windowHandle(), QPoint(10, 400));
    QTest::mouseClick(_App->windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 400));
    _Clocks->now.advance(200);
    _Clocks->runFrames(3);
    QVERIFY(pump([&] { return !container->screensaverView(); }, 5000));
    QCOMPARE(shownId(), kRootPage);
}

QTEST_MAIN(WalkSoundTest)
#include "tst_WalkSound.moc"

// The learner's walk through the video page and the screensaver's video, in
// the real app window against the stand-in, driven by clicks and keys at the
// places where the controls are drawn: the tile's play button opens the
// video full screen, a tap on the picture shows the control bar, the close
// button, Escape and the back key close it, and the page goes on. The frame
// clock and "now" are the test's; the network is real (127.0.0.1). The video
// plays on fake displays, except in the case that plays the demo video
// through this machine's own Qt Multimedia backend (no backend or no sound
// device: one message, and the page stays usable).

#include "App/DovovorezeWendelau.h"
#include "BuildSettings.h"
#include "Core/Files/StorageFolder.h"
#include "StandIn/ContentFolder.h"
#include "StandIn/ContentStandIn.h"
#include "Support/Clocks.h"
#include "Support/EditionWindow.h"
#include "Support/FakeVideo.h"
#include "Support/Walk.h"
#include "Util/Lib/QtVideoDisplay.h"
#include "Viewer/Component/FullscreenVideo.h"
#include "Viewer/Component/IconButton.h"
#include "Viewer/Component/MessageBox.h"
#include "Viewer/Controls/VideoControl.h"
#include "Viewer/Controls/VideoControlSkin.h"
#include "Viewer/Controls/VideoDisplayManager.h"
#include "Viewer/Views/View.h"
#include "Viewer/Views/ViewContainer.h"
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
using Util::Lib::FakeVideoDisplay;
using Util::Lib::FakeVideoDisplays;
using Util::Lib::VideoDisplay;
using Viewer::Component::FullscreenVideo;
using Viewer::Component::MessageBox;
using Viewer::Controls::VideoControl;
using Viewer::Controls::VideoControlSkin;
using Viewer::Controls::VideoDisplayManager;
using Vantel::Tests::Walk::onScreen;

namespace {

constexpr double kRootPage = 1;
constexpr double kVideoPage = 88;

VideoControlSkin* skinOf(VideoControl* control)
{
    return control ? qobject_cast<VideoControlSkin*>(control->skin()) : nullptr;
}

QString stateOf(VideoControl* control)
{
    return control && control->skin() ? control->skin()->currentState() : QString();
}

} // namespace

class WalkVideoTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void videoPagePlaysFullScreenAndClosesThreeWays();
    void videoPageOnThisMachinesBackend();
    void screensaverPlaysItsVideoInPlace();

private:
    void start(const QStringList& arguments, double page);
    bool pump(const std::function<bool()>& done, int timeoutMs = 20000);
    void idle(qint64 ms, qint64 stepMs = 100);
    double shownId() const;
    // The tile on the page (not the popup's control).
    VideoControl* pageControl() const;
    FullscreenVideo* shownPopup() const;
    VideoControl* popupControl() const;
    MessageBox* openBox() const;
    int openBoxes() const;
    void clickAt(const QWidget* widget);
    // Presses the tile's play button and waits for the popup.
    VideoControl* openPopup();

    std::unique_ptr<Vantel::Tests::ManualClocks> _Clocks;
    std::unique_ptr<QTemporaryDir> _Storage;
    std::unique_ptr<QTemporaryDir> _Content;
    std::unique_ptr<ContentStandIn> _Service;
    std::unique_ptr<FakeVideoDisplays> _Displays;
    std::unique_ptr<DovovorezeWendelau> _App;
};

void WalkVideoTest::init()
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

void WalkVideoTest::cleanup()
{
    if (_App)
        pump([] { return Vantel::Tests::downloadSettled(); }, 5000);
    VideoDisplayManager::instance()->closeFullscreen();
    _App.reset();
    VideoDisplayManager::instance()->reset();
    _Displays.reset();
    Vantel::Tests::dropServiceInstances();
    _Service.reset();
    _Content.reset();
    _Storage.reset();
    _Clocks.reset();
}

void WalkVideoTest::start(const QStringList& arguments, double page)
{
    _App = Vantel::Tests::openEdition(_Service.get(), QSize(450, 800), arguments);
    QVERIFY(_App);
    // The first start downloads every media file, the video too.
    QVERIFY(pump([&] { return shownId() == page && Vantel::Tests::downloadSettled(); }, 60000));
}

bool WalkVideoTest::pump(const std::function<bool()>& done, int timeoutMs)
{
    return Vantel::Tests::Walk::pump(*_Clocks, done, timeoutMs);
}

void WalkVideoTest::idle(qint64 ms, qint64 stepMs)
{
    Vantel::Tests::Walk::idle(*_Clocks, ms, stepMs);
}

double WalkVideoTest::shownId() const
{
    return Vantel::Tests::Walk::shownId(_App.get());
}

VideoControl* WalkVideoTest::pageControl() const
{
    for (VideoControl* control : _App->viewContainer()->findChildren<VideoControl*>())
        if (!control->isFullscreen())
            return control;
    return nullptr;
}

FullscreenVideo* WalkVideoTest::shownPopup() const
{
    for (FullscreenVideo* popup : _App->findChildren<FullscreenVideo*>())
        if (!popup->isClosed() && onScreen(popup))
            return popup;
    return nullptr;
}

VideoControl* WalkVideoTest::popupControl() const
{
    FullscreenVideo* popup = shownPopup();
    return popup && popup->videoControl() ? qobject_cast<VideoControl*>(popup->videoControl()->widget()) : nullptr;
}

MessageBox* WalkVideoTest::openBox() const
{
    for (MessageBox* box : _App->findChildren<MessageBox*>())
        if (!box->isClosed() && box->isVisible())
            return box;
    return nullptr;
}

int WalkVideoTest::openBoxes() const
{
    int open = 0;
    for (MessageBox* box : _App->findChildren<MessageBox*>())
        open += !box->isClosed();
    return open;
}

void WalkVideoTest::clickAt(const QWidget* widget)
{
    const QPoint at = widget->mapTo(_App.get(), widget->rect().center());
    QTest::mouseMove(_App->windowHandle(), at);
    QTest::mouseClick(_App->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    _Clocks->runFrames(3);
}

VideoControl* WalkVideoTest::openPopup()
{
    VideoControl* tile = pageControl();
    if (!tile || !onScreen(skinOf(tile)->playPauseButton()))
        return nullptr;
    clickAt(skinOf(tile)->playPauseButton());
    if (!pump([&] { return popupControl() != nullptr; }, 5000))
        return nullptr;
    return popupControl();
}

void WalkVideoTest::videoPagePlaysFullScreenAndClosesThreeWays()
{
    _Displays = std::make_unique<FakeVideoDisplays>();
    start({ QStringLiteral("pagora://page/88") }, kVideoPage);
    // The tile: a black box with the play button; nothing is loaded.
    VideoControl* tile = pageControl();
    QVERIFY(tile);
    QVERIFY(onScreen(tile));
    QVERIFY(tile->source());
    QVERIFY(tile->source()->startsWith(QStringLiteral("file:///")));
    QVERIFY(tile->source()->endsWith(QStringLiteral("5501.mp4")));
    QCOMPARE(stateOf(tile), QStringLiteral("pause"));
    QVERIFY(onScreen(skinOf(tile)->playPauseButton()));
    QVERIFY(!onScreen(skinOf(tile)->closeButton()));
    QCOMPARE(_Displays->count(), 0);
    const QColor box = tile->grab().toImage().pixelColor(4, 4);
    QVERIFY2(box.red() < 40 && box.green() < 40 && box.blue() < 40, qPrintable(box.name()));

    const char* closeWays[] = { "close button", "Escape", "back key" };
    for (const char* way : closeWays) {
        const QByteArray name(way);
        VideoControl* full = openPopup();
        QVERIFY2(full, way);
        // Over the whole window, the pages hidden.
        FullscreenVideo* popup = shownPopup();
        QCOMPARE(popup->geometry(), _App->rect());
        QVERIFY(!_App->viewContainer()->isVisible());
        QVERIFY(VideoDisplayManager::instance()->isFullscreen());
        QVERIFY(onScreen(skinOf(full)->closeButton()));
        // It starts after the page's delay of 500 ms on the shared display.
        FakeVideoDisplay* display = _Displays->at(0);
        QCOMPARE(_Displays->count(), 1);
        QCOMPARE(full->videoDisplay(), display);
        QCOMPARE(display->source(), tile->source());
        idle(400);
        QVERIFY(!display->playing());
        idle(200);
        QVERIFY2(display->playing(), way);
        QCOMPARE(stateOf(full), QStringLiteral("playing"));
        QVERIFY(!onScreen(skinOf(full)->controlBar()));
        display->setDuration(6);
        display->setTime(2.5);
        _Clocks->runFrames(2);
        QCOMPARE(display->opacity(), 1.0);
        if (name == "close button") {
            // A tap on the picture shows the control bar with the times.
            clickAt(display);
            QCOMPARE(stateOf(full), QStringLiteral("playingWithControls"));
            QVERIFY(onScreen(skinOf(full)->controlBar()));
            QCOMPARE(skinOf(full)->positionLabel()->text(), QStringLiteral("00:02"));
            QCOMPARE(skinOf(full)->lengthLabel()->text(), QStringLiteral("00:06"));
            // Pause and play on the bar's button, which is no tap.
            clickAt(skinOf(full)->playPauseButton());
            QVERIFY(!display->playing());
            QCOMPARE(stateOf(full), QStringLiteral("pause"));
            clickAt(skinOf(full)->playPauseButton());
            QVERIFY(display->playing());
            QCOMPARE(stateOf(full), QStringLiteral("playingWithControls"));
            // The bar goes 5 s after the tap.
            idle(4800);
            QCOMPARE(stateOf(full), QStringLiteral("playingWithControls"));
            idle(300);
            QCOMPARE(stateOf(full), QStringLiteral("playing"));
            QVERIFY(!onScreen(skinOf(full)->controlBar()));
            clickAt(skinOf(full)->closeButton());
        } else if (name == "Escape") {
            QTest::keyClick(_App->windowHandle(), Qt::Key_Escape);
        } else {
            QTest::keyClick(_App->windowHandle(), Qt::Key_Back);
        }
        // Closed: the display stops and lets its source go, the page shows
        // again with its tile, still the video page.
        QVERIFY2(pump([&] { return !shownPopup(); }, 3000), way);
        QVERIFY(!VideoDisplayManager::instance()->isFullscreen());
        QVERIFY(!display->playing());
        QVERIFY(!display->source());
        QVERIFY(_App->viewContainer()->isVisible());
        QCOMPARE(shownId(), kVideoPage);
        QCOMPARE(pageControl(), tile);
        QCOMPARE(stateOf(tile), QStringLiteral("pause"));
        QVERIFY(onScreen(skinOf(tile)->playPauseButton()));
    }
    // One display for the whole run.
    QCOMPARE(_Displays->count(), 1);
    // The page goes on: back to the root page.
    QTest::keyClick(_App->windowHandle(), Qt::Key_Escape);
    QVERIFY(pump([&] { return shownId() == kRootPage; }));
}

void WalkVideoTest::videoPageOnThisMachinesBackend()
{
    // The app's own Qt Multimedia display and the demo video as the download
    // stored it: where it plays, the picture shows with its first frame;
    // where it cannot (no backend, no decoder, no sound device), one message
    // box with the school's text, and the popup and the page stay usable.
    start({ QStringLiteral("pagora://page/88") }, kVideoPage);
    VideoControl* full = openPopup();
    QVERIFY(full);
    QVERIFY(qobject_cast<Util::Lib::QtVideoDisplay*>(full->videoDisplay()));
    idle(600);
    VideoDisplay* display = full->videoDisplay();
    QVERIFY(pump([&] {
        return openBox() || (display->state() == VideoDisplay::State::Playing && display->currentTime() > 0
                             && display->opacity() >= 1);
    }, 20000));
    if (MessageBox* box = openBox()) {
        QCOMPARE(box->message(), QStringLiteral("Das Video wurde nicht gefunden oder kann nicht abgespielt werden."));
        QCOMPARE(display->state(), VideoDisplay::State::PlaybackError);
        // No second message, play does nothing more, the popup stays.
        idle(1000);
        QCOMPARE(openBoxes(), 1);
        QCOMPARE(box->buttons().size(), 1);
        clickAt(box->buttons().first());
        QVERIFY(pump([&] { return !openBox(); }, 3000));
        QVERIFY(shownPopup());
        QCOMPARE(stateOf(full), QStringLiteral("pause"));
        clickAt(skinOf(full)->playPauseButton());
        idle(500);
        QCOMPARE(openBoxes(), 0);
    } else {
        qInfo("the demo video plays on this machine");
        QVERIFY(display->duration() > 5 && display->duration() < 7);
        QVERIFY(display->videoSize() == QSize(320, 180));
        clickAt(display);
        QCOMPARE(stateOf(full), QStringLiteral("playingWithControls"));
    }
    clickAt(skinOf(full)->closeButton());
    QVERIFY(pump([&] { return !shownPopup(); }, 3000));
    QCOMPARE(shownId(), kVideoPage);
    QVERIFY(!display->playing());
    QTest::keyClick(_App->windowHandle(), Qt::Key_Escape);
    QVERIFY(pump([&] { return shownId() == kRootPage; }));
}

void WalkVideoTest::screensaverPlaysItsVideoInPlace()
{
    _Displays = std::make_unique<FakeVideoDisplays>();
    start({}, kRootPage);
    // Two minutes without a touch; the slides of 8, 8 and 12 s, then the
    // video slide.
    idle(121000);
    Viewer::Views::ViewContainer* container = _App->viewContainer();
    QVERIFY(container->screensaverView());
    VideoControl* control = nullptr;
    QVERIFY(pump([&] {
        idle(500, 250);
        for (VideoControl* each : _App->findChildren<VideoControl*>())
            if (onScreen(each))
                control = each;
        return control != nullptr;
    }, 30000));
    QVERIFY(control->isScreensaver());
    QVERIFY(!control->isFullscreen());
    QVERIFY(!shownPopup());
    // In place, without bar or button, playing at once and again at its end.
    QCOMPARE(stateOf(control), QStringLiteral("default"));
    QVERIFY(!onScreen(skinOf(control)->controlBar()));
    FakeVideoDisplay* display = _Displays->at(0);
    QVERIFY(display);
    QCOMPARE(control->videoDisplay(), display);
    QVERIFY(control->isAncestorOf(display));
    idle(100);
    QVERIFY(display->playing());
    display->setDuration(6);
    display->setTime(1);
    _Clocks->runFrames(2);
    QCOMPARE(display->opacity(), 1.0);
    // A pause starts it again; so does its end.
    display->pause();
    QVERIFY(display->playing());
    display->log.clear();
    display->finish();
    QCOMPARE(display->log, QStringList({ "seek 0", "play" }));
    QVERIFY(display->playing());
    // A touch ends the screensaver and its video.
    QTest::mouseMove(_App->windowHandle(), QPoint(10, 400));
    QTest::mouseClick(_App->windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 400));
    _Clocks->now.advance(200);
    _Clocks->runFrames(3);
    QVERIFY(pump([&] { return !container->screensaverView(); }, 5000));
    QCOMPARE(shownId(), kRootPage);
    QVERIFY(!display->playing());
    QVERIFY(!display->source());
}

QTEST_MAIN(WalkVideoTest)
#include "tst_WalkVideo.moc"

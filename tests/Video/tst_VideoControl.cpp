// The video control, the shared video display and the full-screen popup:
// the automatic start per place (page, popup, screensaver), loop and end,
// the control bar's time-out on a manual clock, play/pause in the popup,
// opening and closing the popup (pages, orientation), the hand-over of the
// one display between controls, a popup closed during the delayed start,
// the time labels and the progress bar, the playback error, and the popup's
// size under a scale factor. The displays are fakes; the clocks are the
// test's.

#include "BL/AppStringTableManager.h"
#include "BL/CacheManager.h"
#include "BL/SettingManager.h"
#include "Core/Components/PopUpLayer.h"
#include "Core/Components/PopUpManager.h"
#include "Core/Components/StyleManager.h"
#include "Core/Components/VantelApplication.h"
#include "Core/Interfaces/IViewerScale.h"
#include "Core/Xml/XmlElement.h"
#include "ServiceAccess/Transfer/Objects/Content.h"
#include "Support/Clocks.h"
#include "Support/FakeVideo.h"
#include "Support/ImageOnlyCache.h"
#include "Viewer/Component/FullscreenVideo.h"
#include "Viewer/Component/IconButton.h"
#include "Viewer/Component/MessageBox.h"
#include "Viewer/ControlFactory.h"
#include "Viewer/Controls/VideoControl.h"
#include "Viewer/Controls/VideoControlSkin.h"
#include "Viewer/Controls/VideoDisplayManager.h"
#include "Viewer/Language/German.h"

#include <QLabel>
#include <QtTest>
#include <memory>

using namespace Vantel;
using namespace Vantel::Pagora;
using BL::CacheManager;
using ServiceAccess::Transfer::Objects::Content;
using Util::Lib::FakeVideoDisplay;
using Util::Lib::FakeVideoDisplays;
using Util::Lib::VideoDisplay;
using Viewer::Component::FullscreenVideo;
using Viewer::Component::MessageBox;
using Viewer::Controls::VideoControl;
using Viewer::Controls::VideoControlSkin;
using Viewer::Controls::VideoDisplayManager;

namespace {

class App final : public Core::Components::VantelApplication, public Core::Interfaces::IViewerScale
{
public:
    // Both scale functions return this one field, so popupFollowsTheWindow can change the scale of
    // the whole app before it opens the popup. The other tests leave it at 1.
    double factor = 1;
    double viewerScaleFactor() const override { return factor; }
    double scaleFactor() const override { return factor; }
    QString clientType() const override { return QStringLiteral("test"); }
    void showErrorMessage(const QString&) override {}
};

// The viewer as the manager sees it: the app window as the popup's owner,
// and a record of the pages' visibility and the orientation asked for.
class TestViewer final : public Viewer::Controls::IVideoViewer
{
public:
    QWidget* owner = nullptr;
    bool pagesShown = true;
    QStringList orientations;
    QWidget* popUpOwner() override { return owner; }
    void showViewer(bool visible) override { pagesShown = visible; }
    void setAspectRatio(const QString& value) override { orientations << value; }
};

// Serves the addresses that a test puts into files and notes each question in asked, so that the
// answer and the id and type of the question can both be checked.
class VideoCache final : public Vantel::Tests::ImageOnlyCache
{
public:
    QHash<double, QString> files;
    QList<std::pair<double, double>> asked;
    std::optional<QString> getMediaItemURL(double id, double type) const override
    {
        // The overridden method is const but has to note the question. Writing through the cast is
        // defined because init creates the cache as a non-const object; on an object defined as
        // const it would be undefined behaviour.
        const_cast<VideoCache*>(this)->asked.append({ id, type });
        // An unknown id gives nullopt and not an empty address. The noSource rows build on this:
        // the control then has no source, and a press on play does nothing.
        if (!files.contains(id))
            return std::nullopt;
        return files.value(id);
    }
    void getImageURL(const std::optional<Util::Data::ServiceImageData>&, ImageCallback callback, QObject*) override
    {
        if (callback)
            callback(std::monostate());
    }
};

const QString kAddress = QStringLiteral("file:///storage/5.mi");
const QString kOther = QStringLiteral("file:///storage/6.mi");

// Wraps the element in a small ContentItem, so that a test writes down just the Video element. The
// caller owns the result, and keep() stores it for as long as a control may use it.
std::unique_ptr<Content> contentFor(const QString& element, int id = 9)
{
    return Content::fromXML(Core::Xml::XmlElement::parse(
        QStringLiteral("<ContentItem contentId=\"%1\" parentId=\"1\" isActive=\"true\">%2</ContentItem>").arg(id).arg(element)));
}

} // namespace

// Tests VideoControl, its skin, VideoDisplayManager and FullscreenVideo together, on fake displays
// that log their calls and let a test set time, length and failures. Most tests show a control
// made by the registry, open the popup by a press on play, move the manual clocks, and then
// compare state names, the viewer's record and the first fake display, which the controls share. A
// change on the display reaches the skin with a clock step, so the step belongs between the change
// and the check. init and cleanup rebuild everything, singletons included, so that no test depends
// on the one before.
class VideoControlTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<Vantel::Tests::Clocks> _Clocks;
    // Made before the window and dropped after it, so that it outlives the controls whose displays
    // it provides.
    std::unique_ptr<FakeVideoDisplays> _Displays;
    std::unique_ptr<App> _App;
    std::unique_ptr<TestViewer> _Viewer;
    std::shared_ptr<VideoCache> _Cache;
    std::vector<std::unique_ptr<Content>> _Contents;
    // The control also has _App as its parent, so this must be reset before _App. Otherwise the
    // window would delete the control and leave this pointer dangling.
    std::unique_ptr<VideoControl> _Control;

    // Controls take their content as a bare pointer. Stored here until cleanup, it stays alive for
    // them, and the unique_ptr keeps its address the same when the vector grows.
    Content* keep(std::unique_ptr<Content> content)
    {
        _Contents.push_back(std::move(content));
        return _Contents.back().get();
    }
    // A shown control of the registry for the element, on a page or on the screensaver.
    VideoControl* shown(const QString& element, bool screensaver = false)
    {
        Content* content = keep(contentFor(element));
        auto made = Viewer::ControlFactory::getControl(QStringLiteral("Video"));
        // release() gives up the ownership, so the caller has to put the result into an owner. The
        // callers here use _Control or a local unique_ptr for it.
        auto* control = qobject_cast<VideoControl*>(made.release());
        if (!control)
            return nullptr;
        control->setContent(content);
        // Set before initializeControl, since the place decides whether the control may take the
        // display and whether it starts by itself.
        control->setIsScreensaver(screensaver);
        control->initializeControl();
        control->setParent(_App.get());
        control->setGeometry(0, 0, 400, 300);
        control->show();
        control->skin();
        _Clocks->step();
        return control;
    }
    VideoControl* onPage(const QString& element)
    {
        // The new control is made before reset destroys the former one, so for a moment both
        // exist.
        _Control.reset(shown(element));
        return _Control.get();
    }
    // Asks the manager and not the page's control, so it also finds a popup opened straight
    // through showFullscreen. Once the popup is closed it gives null.
    FullscreenVideo* popup() const { return VideoDisplayManager::instance()->fullscreenVideo(); }
    // Null without a popup, without a control in it, or for a control of another class, so the
    // tests check the result first.
    VideoControl* popupControl() const
    {
        return popup() ? qobject_cast<VideoControl*>(popup()->videoControl() ? popup()->videoControl()->widget() : nullptr)
                       : nullptr;
    }
    // The first display made. With a viewer set it is the one that the controls pass between them,
    // and a count of 1 in the tests shows that no second one was made for a new control.
    FakeVideoDisplay* shared() const { return _Displays->at(0); }
    static QString state(VideoControl* control) { return control->skin()->currentState(); }
    static VideoControlSkin* skinOf(VideoControl* control) { return qobject_cast<VideoControlSkin*>(control->skin()); }
    // Goes over the widgets of the whole application, as a box may hang anywhere, and leaves out
    // those that are closed but perhaps not yet deleted.
    QList<MessageBox*> openBoxes() const
    {
        QList<MessageBox*> open;
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* box = qobject_cast<MessageBox*>(widget); box && !box->isClosed())
                open << box;
        return open;
    }
    // Presses play on the page's control, which opens the popup.
    VideoControl* openPopup(const QString& element)
    {
        VideoControl* page = onPage(element);
        if (!page)
            return nullptr;
        // Calls the handler itself, which needs no visible button. The way through a real click is
        // covered by openAndClose.
        page->onPlayPauseClick();
        _Clocks->step();
        return popupControl();
    }

private Q_SLOTS:
    void init()
    {
        _Clocks = std::make_unique<Vantel::Tests::Clocks>();
        _Displays = std::make_unique<FakeVideoDisplays>();
        _App = std::make_unique<App>();
        _App->resize(640, 480);
        _App->show();
        QVERIFY(QTest::qWaitForWindowExposed(_App.get()));
        _Viewer = std::make_unique<TestViewer>();
        _Viewer->owner = _App.get();
        VideoDisplayManager::instance()->setViewer(_Viewer.get());
        BL::AppStringTableManager::Instance()->InitialStringTable(Viewer::Language::German());
        _Cache = std::make_shared<VideoCache>();
        _Cache->files.insert(5, kAddress);
        _Cache->files.insert(6, kOther);
        CacheManager::instance()->initialize(_Cache, 103);
    }
    // The control goes first, since it uses the manager, the display and its content. Then the
    // manager lets go of the viewer, and the boxes are hidden. The waiting deleteLater calls run
    // next, while the window, the contents and the displays still exist. What the others were
    // built on comes last, the clocks at the very end.
    void cleanup()
    {
        _Control.reset();
        VideoDisplayManager::instance()->reset();
        for (MessageBox* box : openBoxes())
            box->hide();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CacheManager::resetInstance();
        BL::AppStringTableManager::resetInstance();
        BL::SettingManager::instance().resetForTest();
        Core::Components::StyleManager::instance().resetForTest();
        _App.reset();
        _Viewer.reset();
        _Contents.clear();
        _Cache.reset();
        _Displays.reset();
        _Clocks.reset();
    }

    void readsTheElement_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<bool>("fullscreen");
        QTest::addColumn<bool>("autoplay");
        QTest::addColumn<double>("delay");
        QTest::addColumn<bool>("loop");
        QTest::newRow("bare, page") << "<Video id=\"5\"/>" << false << false << 0.0 << false;
        // Without the attribute the place decides about autoplay: off on a page, on in the popup.
        // With the attribute just the exact text "true" counts, so "True" turns it off even in the
        // popup, and a loop of "yes" is no loop.
        QTest::newRow("bare, popup") << "<Video id=\"5\"/>" << true << true << 0.0 << false;
        QTest::newRow("autoplay true") << "<Video id=\"5\" autoplay=\"true\" delay=\"250\" loop=\"true\"/>" << false << true << 250.0 << true;
        QTest::newRow("autoplay True, popup") << "<Video id=\"5\" autoplay=\"True\" loop=\"yes\"/>" << true << false << 0.0 << false;
        // A delay that is not a number becomes 0 and leaves the other values as they are.
        QTest::newRow("bad delay") << "<Video id=\"5\" delay=\"soon\"/>" << false << false << 0.0 << false;
    }
    void readsTheElement()
    {
        QFETCH(QString, element);
        QFETCH(bool, fullscreen);
        // Neither shown nor stepped, so the values read below come from the content and the
        // full-screen flag alone.
        VideoControl control;
        control.setContent(keep(contentFor(element)));
        control.setIsFullscreen(fullscreen);
        QCOMPARE(control.videoId(), 5.0);
        QVERIFY(control.hasVideo());
        QTEST(control.isAutoplay(), "autoplay");
        QTEST(control.delay(), "delay");
        QTEST(control.isLoop(), "loop");
        QVERIFY(control.allowFullscreen());
        QCOMPARE(control.backgroundColor(), 0.0);
        control.initializeControl();
        QCOMPARE(control.source(), std::optional<QString>(kAddress));
        // The cache is asked with the id from the element and with type 9. The last entry is
        // compared, as the list may hold earlier questions too.
        QCOMPARE(_Cache->asked.last(), std::make_pair(5.0, 9.0));
    }

    void noSource_data()
    {
        QTest::addColumn<QString>("element");
        QTest::newRow("no id") << "<Video autoplay=\"true\"/>";
        QTest::newRow("not in the cache") << "<Video id=\"77\"/>";
    }
    void noSource()
    {
        QFETCH(QString, element);
        VideoControl* control = onPage(element);
        QVERIFY(control);
        QVERIFY(!control->source());
        QCOMPARE(state(control), QStringLiteral("pause"));
        control->onPlayPauseClick();
        _Clocks->step();
        QVERIFY(!popup());
        QVERIFY(_Viewer->pagesShown);
        QVERIFY(_Viewer->orientations.isEmpty());
        // The press has to end before a display is made, and before the pages are hidden or
        // another orientation is asked for.
        QCOMPARE(_Displays->count(), 0);
    }

    // Where the video starts by itself, and when.
    void automaticStartPerPlace_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("place");
        QTest::addColumn<bool>("starts");
        QTest::newRow("bare, popup") << "<Video id=\"5\" delay=\"300\"/>" << "popup" << true;
        // Prepared but not started: the display gets its source as in the other screensaver row,
        // but without autoplay the delay passes and nothing plays.
        QTest::newRow("bare, screensaver") << "<Video id=\"5\" delay=\"300\"/>" << "screensaver" << false;
        // On a page the autoplay attribute starts nothing while a viewer is set. The control does
        // not even take a display, which is why the test handles this place apart and returns
        // early.
        QTest::newRow("autoplay, page") << "<Video id=\"5\" autoplay=\"true\" delay=\"300\"/>" << "page" << false;
        QTest::newRow("autoplay, popup") << "<Video id=\"5\" autoplay=\"true\" delay=\"300\"/>" << "popup" << true;
        QTest::newRow("autoplay, screensaver") << "<Video id=\"5\" autoplay=\"true\" delay=\"300\"/>" << "screensaver" << true;
        QTest::newRow("autoplay other, popup") << "<Video id=\"5\" autoplay=\"yes\" delay=\"300\"/>" << "popup" << false;
    }
    void automaticStartPerPlace()
    {
        QFETCH(QString, element);
        QFETCH(QString, place);
        QFETCH(bool, starts);
        VideoControl* control = nullptr;
        if (place == QLatin1String("page")) {
            control = onPage(element);
            QVERIFY(control);
            QVERIFY(!control->videoDisplay());
            // Well past the delay of 300, so that a start that was merely late would show up here.
            _Clocks->advance(1000);
            QCOMPARE(_Displays->count(), 0);
            QCOMPARE(state(control), QStringLiteral("pause"));
            return;
        }
        if (place == QLatin1String("popup")) {
            control = openPopup(element);
        } else {
            _Control.reset(shown(element, true));
            control = _Control.get();
        }
        QVERIFY(control);
        QCOMPARE(_Displays->count(), 1);
        QCOMPARE(control->videoDisplay(), shared());
        QCOMPARE(shared()->source(), std::optional<QString>(kAddress));
        // The display is still transparent, as no picture has come yet.
        // opacityWaitsForTheFirstFrame shows when this turns to 1.
        QCOMPARE(shared()->opacity(), 0.0);
        QCOMPARE(shared()->bufferTime(), 5.0);
        _Clocks->advance(299);
        QVERIFY(!shared()->playing());
        // The start comes on the first frame after the delay has passed.
        _Clocks->advance(2);
        QCOMPARE(shared()->playing(), starts);
    }

    void endOfVideo_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<bool>("again");
        QTest::newRow("loop") << "<Video id=\"5\" loop=\"true\"/>" << true;
        QTest::newRow("no loop") << "<Video id=\"5\"/>" << false;
    }
    void endOfVideo()
    {
        QFETCH(QString, element);
        QFETCH(bool, again);
        VideoControl* control = openPopup(element);
        QVERIFY(control);
        // The start goes by the clock even when the element names no delay, so this tick lets it
        // happen. Other tests below do the same after openPopup.
        _Clocks->advance(1);
        QVERIFY(shared()->playing());
        shared()->setDuration(30);
        // Emptied so that the log holds what the end of the video causes, and not the calls made
        // while the popup opened.
        shared()->log.clear();
        shared()->finish();
        _Clocks->step();
        QCOMPARE(shared()->playing(), again);
        if (again) {
            // The order counts: the display goes back to 0 first and is told to play after that.
            QCOMPARE(shared()->log, QStringList({ "seek 0", "play" }));
            QCOMPARE(shared()->currentTime(), 0.0);
        } else {
            // Without loop the control calls nothing on the display. The time rests at the length,
            // 30, and the skin falls back to "pause".
            QVERIFY(shared()->log.isEmpty());
            QCOMPARE(shared()->currentTime(), 30.0);
            QCOMPARE(state(control), QStringLiteral("pause"));
        }
    }

    // A tap shows the bar for 5000 ms; a second tap hides it at once.
    void controlBarTimesOut()
    {
        VideoControl* control = openPopup(QStringLiteral("<Video id=\"5\"/>"));
        QVERIFY(control);
        _Clocks->advance(1);
        shared()->setTime(1);
        _Clocks->step();
        QCOMPARE(state(control), QStringLiteral("playing"));
        QVERIFY(!skinOf(control)->controlBar()->isVisible());
        shared()->click();
        _Clocks->step();
        QCOMPARE(state(control), QStringLiteral("playingWithControls"));
        QVERIFY(skinOf(control)->controlBar()->isVisible());
        _Clocks->advance(4999);
        QCOMPARE(state(control), QStringLiteral("playingWithControls"));
        _Clocks->advance(1);
        QCOMPARE(state(control), QStringLiteral("playing"));
        QVERIFY(!skinOf(control)->controlBar()->isVisible());

        shared()->click();
        // After 1000 of the 5000 the bar must still be up, so that its going below is the work of
        // the second tap and not of the time-out.
        _Clocks->advance(1000);
        QCOMPARE(state(control), QStringLiteral("playingWithControls"));
        shared()->click();
        _Clocks->step();
        QCOMPARE(state(control), QStringLiteral("playing"));
    }

    // In the popup play/pause pauses and resumes, and leaves the bar alone.
    void playPauseInThePopup()
    {
        VideoControl* control = openPopup(QStringLiteral("<Video id=\"5\"/>"));
        QVERIFY(control);
        _Clocks->advance(1);
        QVERIFY(shared()->playing());
        shared()->click();
        _Clocks->step();
        QCOMPARE(state(control), QStringLiteral("playingWithControls"));
        QVERIFY(skinOf(control)->playPauseButton()->isVisible());
        QTest::mouseClick(skinOf(control)->playPauseButton(), Qt::LeftButton);
        _Clocks->step();
        QVERIFY(!shared()->playing());
        // The name "pause" says nothing about the bar, but the control still remembers that a tap
        // has called for it. That is why resuming gives "playingWithControls" and not "playing".
        QCOMPARE(state(control), QStringLiteral("pause"));
        QTest::mouseClick(skinOf(control)->playPauseButton(), Qt::LeftButton);
        _Clocks->step();
        QVERIFY(shared()->playing());
        // The presses were no taps: the first tap's bar is still on show.
        QCOMPARE(state(control), QStringLiteral("playingWithControls"));
        _Clocks->advance(5000);
        QCOMPARE(state(control), QStringLiteral("playing"));
        QVERIFY(popup());
    }

    // Play on the page opens the popup; its close button closes it.
    void openAndClose()
    {
        VideoControl* page = onPage(QStringLiteral("<Video id=\"5\"/>"));
        QVERIFY(page);
        // isHidden asks about the button itself, whatever its parents do. The check in the popup
        // uses isVisible, which is true just when the parents are shown as well.
        QVERIFY(skinOf(page)->closeButton()->isHidden());
        QTest::mouseClick(skinOf(page)->playPauseButton(), Qt::LeftButton);
        _Clocks->step();
        QVERIFY(!_Viewer->pagesShown);
        QCOMPARE(_Viewer->orientations, QStringList({ "landscape" }));
        QVERIFY(VideoDisplayManager::instance()->isFullscreen());
        QVERIFY(popup());
        // The popup sits in a layer whose parent is the window that the viewer names as owner, so
        // it can cover the whole app and not just the control on the page.
        QCOMPARE(Core::Components::PopUpManager::layerHolding(popup())->parentWidget(), _App.get());
        VideoControl* inner = popupControl();
        QVERIFY(inner);
        QVERIFY(inner->isFullscreen());
        QVERIFY(!inner->isScreensaver());
        QVERIFY(!page->videoDisplay());
        QVERIFY(skinOf(inner)->closeButton()->isVisible());

        // Attached after the opening, so it counts the signals of the closing alone. One press of
        // the button must lead to one signal.
        QSignalSpy closes(VideoDisplayManager::instance(), &VideoDisplayManager::close);
        QTest::mouseClick(skinOf(inner)->closeButton(), Qt::LeftButton);
        _Clocks->step();
        QVERIFY(!popup());
        QCOMPARE(closes.count(), 1);
        QCOMPARE(_Viewer->orientations, QStringList({ "landscape", "any" }));
        QVERIFY(_Viewer->pagesShown);
        QVERIFY(!VideoDisplayManager::instance()->isFullscreen());
        QVERIFY(!shared()->playing());
        // Stopping alone is not enough. The source is cleared as well, so the shared display keeps
        // no video between two users.
        QVERIFY(!shared()->source());
        QVERIFY(shared()->log.contains(QStringLiteral("stop")));
    }

    // Leaving the page closes the popup that its control opened.
    void leavingThePageClosesThePopup()
    {
        VideoControl* page = onPage(QStringLiteral("<Video id=\"5\"/>"));
        page->onPlayPauseClick();
        _Clocks->step();
        QVERIFY(popup());
        // Unloading the control on the page has to close a popup that the manager holds, and to
        // bring back the pages and the orientation just as the close button does.
        page->unloadControl();
        _Clocks->step();
        QVERIFY(!popup());
        QVERIFY(_Viewer->pagesShown);
        QCOMPARE(_Viewer->orientations.last(), QStringLiteral("any"));
    }

    // A start that is still waiting must end with the popup. The clock runs to 3000, past the
    // delay of 2000, so a start left over would put "play" into the log. The count of 1 shows that
    // the closing did not lead to a second display.
    void closedDuringTheDelayStartsNothing()
    {
        VideoControl* control = openPopup(QStringLiteral("<Video id=\"5\" delay=\"2000\"/>"));
        QVERIFY(control);
        QVERIFY(control->isStartPending());
        VideoDisplayManager::instance()->closeFullscreen();
        _Clocks->advance(3000);
        QCOMPARE(_Displays->count(), 1);
        QVERIFY(!shared()->log.contains(QStringLiteral("play")));
        QVERIFY(!shared()->playing());
    }

    // One display for all; a control that is not full-screen leaves it to the popup.
    void sharedDisplayHandOver()
    {
        VideoControl* inner = openPopup(QStringLiteral("<Video id=\"5\"/>"));
        QVERIFY(inner);
        QCOMPARE(inner->videoDisplay(), shared());
        // Set up while the popup holds the display. Despite its autoplay this control must go
        // without, since taking the display would pull the picture out of the popup.
        std::unique_ptr<VideoControl> saver(shown(QStringLiteral("<Video id=\"6\" autoplay=\"true\"/>"), true));
        QVERIFY(!saver->videoDisplay());
        QCOMPARE(shared()->source(), std::optional<QString>(kAddress));
        QVERIFY(inner->isAncestorOf(shared()));

        VideoDisplayManager::instance()->closeFullscreen();
        // Destroys the closed popup now, if its deletion is still waiting. Qt deletes child
        // widgets with their parent, so the display must have been taken out of the popup by then;
        // the next line checks that it is still there.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(shared());
        // The screensaver takes it now, at its next set-up.
        saver->unloadControl();
        std::unique_ptr<VideoControl> next(shown(QStringLiteral("<Video id=\"6\" autoplay=\"true\"/>"), true));
        QCOMPARE(next->videoDisplay(), shared());
        QCOMPARE(_Displays->count(), 1);
        QVERIFY(next->isAncestorOf(shared()));
        QCOMPARE(shared()->source(), std::optional<QString>(kOther));
        _Clocks->advance(1);
        QVERIFY(shared()->playing());

        // The screensaver cannot pause; leaving it stops.
        shared()->pause();
        _Clocks->step();
        QVERIFY(shared()->playing());
        next->unloadControl();
        QVERIFY(!shared()->playing());
        QVERIFY(!shared()->source());

        // Destroyed while it holds the display: the display lives on.
        QVERIFY(next->isAncestorOf(shared()));
        // The display is still a child of this control, as checked just before, and would be
        // deleted with it. The control therefore has to hand it on while it is being destroyed.
        next.reset();
        QVERIFY(shared());
        // Both outcomes are accepted, a display without a parent or one placed in the window. What
        // matters is that it no longer points to the destroyed control.
        QVERIFY(!shared()->parentWidget() || shared()->parentWidget() == _App.get());
    }

    void opacityWaitsForTheFirstFrame()
    {
        VideoControl* control = openPopup(QStringLiteral("<Video id=\"5\"/>"));
        QVERIFY(control);
        _Clocks->advance(1);
        QVERIFY(shared()->playing());
        QCOMPARE(shared()->opacity(), 0.0);
        // A time above 0 is the sign that a picture is there. Playing at time 0 is not enough, so
        // the display stays transparent until this point.
        shared()->setTime(0.04);
        _Clocks->step();
        QCOMPARE(shared()->opacity(), 1.0);
    }

    void timeLabels_data()
    {
        QTest::addColumn<double>("time");
        QTest::addColumn<double>("length");
        QTest::addColumn<QString>("position");
        QTest::addColumn<QString>("total");
        QTest::addColumn<double>("share");
        QTest::newRow("minutes") << 65.0 << 130.0 << "01:05" << "02:10" << 0.5;
        // 3723 is 3600 + 2 x 60 + 3, shown as 01:02:03. The hour part appears here and is left out
        // in the row above. The share is time through length, 3723 / 7446 = 0.5.
        QTest::newRow("hours") << 3723.0 << 7446.0 << "01:02:03" << "02:04:06" << 0.5;
        // A length of 0 means that it is not known. The share must then be 0, as time through
        // length would divide by zero.
        QTest::newRow("unknown length") << 5.0 << 0.0 << "00:05" << "00:00" << 0.0;
    }
    void timeLabels()
    {
        QFETCH(double, time);
        QFETCH(double, length);
        QFETCH(double, share);
        VideoControl* control = openPopup(QStringLiteral("<Video id=\"5\"/>"));
        QVERIFY(control);
        _Clocks->advance(1);
        shared()->setDuration(length);
        shared()->setTime(time);
        _Clocks->step();
        QTEST(skinOf(control)->positionLabel()->text(), "position");
        QTEST(skinOf(control)->lengthLabel()->text(), "total");
        const int frame = skinOf(control)->progressFrame()->width();
        // With a frame of width 0 the comparison below would hold for every share and prove
        // nothing, so the skin must have been laid out.
        QVERIFY(frame > 0);
        // lround takes halves away from zero: a frame of 101 with a share of 0.5 gives 50.5 and so
        // a bar of 51, where a bare cast to int would give 50.
        QCOMPARE(skinOf(control)->progressBar()->width(), int(std::lround(frame * share)));
    }

    // One message box however often the player fails; the popup stays open.
    void playbackErrorShowsOneBox()
    {
        VideoControl* control = openPopup(QStringLiteral("<Video id=\"5\"/>"));
        QVERIFY(control);
        shared()->fail();
        // Leaves the error state, so that the second failure is a change of state again and could
        // open a second box.
        shared()->setState(VideoDisplay::State::Ready);
        shared()->fail();
        _Clocks->step();
        const QList<MessageBox*> boxes = openBoxes();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first(), control->messageBox());
        QCOMPARE(boxes.first()->message(), QStringLiteral("[Error_Video_NotFoundOrNoPlayback]"));
        QVERIFY(popup());
    }

    // Without a viewer a control plays in place on a display of its own.
    void withoutAViewer()
    {
        // Takes away the viewer that init has set, before the control is made, so that the control
        // is set up without one.
        VideoDisplayManager::instance()->setViewer(nullptr);
        VideoControl* control = onPage(QStringLiteral("<Video id=\"5\" autoplay=\"true\"/>"));
        QVERIFY(control);
        QVERIFY(control->videoDisplay());
        // The control's display does not come from the manager, so the manager still has none of
        // its own.
        QVERIFY(!VideoDisplayManager::instance()->hasVideoDisplay());
        _Clocks->advance(1);
        QVERIFY(control->videoDisplay()->playing());
        // With no popup to open, the press acts on the control's own display and pauses it.
        control->onPlayPauseClick();
        QVERIFY(!control->videoDisplay()->playing());
        QVERIFY(!popup());
    }

    void popupFollowsTheWindow_data()
    {
        QTest::addColumn<double>("factor");
        QTest::addColumn<QSize>("stage");
        QTest::addColumn<QSize>("units");
        QTest::addColumn<QSize>("turned");
        QTest::addColumn<QSize>("turnedUnits");
        // The units are the window's pixels divided by the factor: 1280 x 800 at 2 gives 640 x
        // 400, and the turned window of 800 x 1280 gives 400 x 640.
        QTest::newRow("factor 2") << 2.0 << QSize(1280, 800) << QSize(640, 400) << QSize(800, 1280) << QSize(400, 640);
        QTest::newRow("factor 1") << 1.0 << QSize(640, 480) << QSize(640, 480) << QSize(480, 640) << QSize(480, 640);
    }
    void popupFollowsTheWindow()
    {
        QFETCH(double, factor);
        QFETCH(QSize, stage);
        QFETCH(QSize, turned);
        // The factor and the size are set before the popup opens, so that it starts with them. The
        // later resize then checks that an open popup follows the window.
        _App->factor = factor;
        _App->resize(stage);
        QVERIFY(openPopup(QStringLiteral("<Video id=\"5\"/>")));
        QCOMPARE(popup()->scale(), factor);
        QTEST(popup()->controlUnitSize(), "units");
        QCOMPARE(popup()->size(), stage);
        QCOMPARE(popupControl()->size(), stage);
        _App->resize(turned);
        // Lets events that the resize has posted reach the popup before its size is compared.
        QCoreApplication::processEvents();
        QTEST(popup()->controlUnitSize(), "turnedUnits");
        // The popup and its control are measured in the window's pixels. The factor shows up in
        // controlUnitSize alone.
        QCOMPARE(popup()->size(), turned);
        QCOMPARE(popupControl()->size(), turned);
    }

    void screensaverContentInThePopup()
    {
        Content* content = keep(contentFor(QStringLiteral("<Video id=\"5\"/>")));
        // Goes straight to the manager, with no control on a page behind it. The true marks the
        // content as the screensaver's, which gives the state "default" without a control bar.
        VideoDisplayManager::instance()->showFullscreen(content, true);
        _Clocks->step();
        VideoControl* inner = popupControl();
        QVERIFY(inner);
        QVERIFY(inner->isScreensaver());
        QCOMPARE(state(inner), QStringLiteral("default"));
        QVERIFY(!skinOf(inner)->controlBar()->isVisible());
        // Closed from the popup's own side this time. The manager has to take note of it, since
        // popup() and isFullscreen() both ask the manager.
        popup()->close();
        QVERIFY(!popup());
        // A second close finds nothing to do.
        QVERIFY(!VideoDisplayManager::instance()->isFullscreen());
    }
};

QTEST_MAIN(VideoControlTest)
#include "tst_VideoControl.moc"

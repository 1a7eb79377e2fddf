// The stream video control of the mobile system with a hardware video plane,
// over the fake stream platform: the automatic opening per place (page,
// screensaver) with `delay` of no effect, play on the page opening the popup,
// the popup's start at once on an available plane (buffer, in-buffer
// seeking), the picture fitted into the stage and kept for a size not yet
// known, the stream's reports in the skin, the control bar's time-out on a
// manual clock, the two messages, closing (orientation, pages, stream) and
// unloading twice. The app reports the mobile system, so that the registry
// and the popup make this control; the clocks are the test's.

#include "BL/AppStringTableManager.h"
#include "BL/CacheManager.h"
#include "BL/SettingManager.h"
#include "Core/Components/StyleManager.h"
#include "Core/Components/VantelApplication.h"
#include "Core/Interfaces/IViewerScale.h"
#include "Core/Xml/XmlElement.h"
#include "ServiceAccess/Transfer/Objects/Content.h"
#include "Support/Clocks.h"
#include "Support/FakeStreamVideo.h"
#include "Support/ImageOnlyCache.h"
#include "Viewer/Component/FullscreenVideo.h"
#include "Viewer/Component/IconButton.h"
#include "Viewer/Component/MessageBox.h"
#include "Viewer/ControlFactory.h"
#include "Viewer/Controls/VideoDisplayManager.h"
#include "Viewer/Controls/iOS/VideoControl.h"
#include "Viewer/Language/German.h"

#include <QLabel>
#include <QtTest>
#include <memory>

using namespace Vantel;
using namespace Vantel::Pagora;
using BL::CacheManager;
using ServiceAccess::Transfer::Objects::Content;
using Viewer::Component::FullscreenVideo;
using Viewer::Component::MessageBox;
using Viewer::Controls::VideoControlSkin;
using Viewer::Controls::VideoDisplayManager;
using Viewer::Controls::iOS::FakeStream;
using Viewer::Controls::iOS::FakeStreamPlatform;
using Viewer::Controls::iOS::StreamStatus;
using Viewer::Controls::iOS::VideoControl;

namespace {

// The app on the mobile system.
class App final : public Core::Components::VantelApplication, public Core::Interfaces::IViewerScale
{
public:
    double viewerScaleFactor() const override { return 1; }
    double scaleFactor() const override { return 1; }
    QString clientType() const override { return QStringLiteral("test"); }
    // Has to be in force before a control is made, because the registry picks the class when it
    // creates the control. For this reason init builds the app before a test asks for one.
    QString platformVersion() const override { return QStringLiteral("IOS 6.4"); }
    void showErrorMessage(const QString&) override {}
};

class TestViewer final : public Viewer::Controls::IVideoViewer
{
public:
    QWidget* owner = nullptr;
    bool pagesShown = true;
    // Keeps the requests in order, so that a test can tell an opening ("landscape") from an
    // opening followed by a closing ("landscape", "any").
    QStringList orientations;
    QWidget* popUpOwner() override { return owner; }
    void showViewer(bool visible) override { pagesShown = visible; }
    void setAspectRatio(const QString& value) override { orientations << value; }
};

// Knows a single video, id 5 asked for with type 9. Another id, such as the 77 in the rows below,
// gets nullopt, which is the case of a video that is not in the cache.
class VideoCache final : public Vantel::Tests::ImageOnlyCache
{
public:
    std::optional<QString> getMediaItemURL(double id, double type) const override
    {
        if (id != 5 || type != 9)
            return std::nullopt;
        return QStringLiteral("file:///storage/5.mp4");
    }
    void getImageURL(const std::optional<Util::Data::ServiceImageData>&, ImageCallback callback, QObject*) override
    {
        // Answers within the call and with the empty alternative, so a request for an image ends
        // without a picture and nothing stays pending. An empty callback is skipped, since calling
        // one would throw.
        if (callback)
            callback(std::monostate());
    }
};

const QString kAddress = QStringLiteral("file:///storage/5.mp4");

} // namespace

// Drives the control as a user would, with clicks on a page's control and on the popup it opens,
// and plays the stream's part through FakeStreamPlatform. A test calls onPage or openPopup, may
// send reports to the platform's last stream, steps the clocks so that waiting updates run, and
// compares the skin's state, the viewer's record and the platform's journal. init builds the
// fields anew for each test and cleanup takes them down. _Page works on a bare pointer into
// _Contents and has _App as its parent, so it must go before both.
class StreamVideoControlTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<Vantel::Tests::Clocks> _Clocks;
    std::unique_ptr<FakeStreamPlatform> _Platform;
    std::unique_ptr<App> _App;
    std::unique_ptr<TestViewer> _Viewer;
    std::vector<std::unique_ptr<Content>> _Contents;
    std::unique_ptr<VideoControl> _Page;

    // A control shown on a page, or on the screensaver page.
    VideoControl* onPage(const QString& element, bool screensaver = false)
    {
        // The control gets a bare pointer to the content, so the content is kept in _Contents
        // until cleanup. The unique_ptr elements keep its address the same when the vector grows.
        _Contents.push_back(Content::fromXML(Core::Xml::XmlElement::parse(
            QStringLiteral("<ContentItem contentId=\"9\" parentId=\"1\" isActive=\"true\">%1</ContentItem>").arg(element))));
        _Page = std::make_unique<VideoControl>();
        _Page->setContent(_Contents.back().get());
        // The content and the place are set before initializeControl, since both decide whether
        // and how the video opens by itself. The step at the end runs what was put off to the
        // clock, so callers see the settled state.
        _Page->setIsScreensaver(screensaver);
        _Page->initializeControl();
        // The control now has two owners, its parent and _Page. Deleting it through _Page takes it
        // out of the parent's child list; if _App went first, it would delete the control and
        // leave _Page with a dangling pointer.
        _Page->setParent(_App.get());
        _Page->setGeometry(0, 0, 400, 300);
        _Page->show();
        _Page->skin();
        _Clocks->step();
        return _Page.get();
    }
    FullscreenVideo* popup() const { return _Page ? _Page->fullscreenVideo() : nullptr; }
    // Gives null at each missing link: no page, no popup, a popup that has let go of its control,
    // or a control of another class.
    VideoControl* inner() const
    {
        return popup() && popup()->videoControl() ? qobject_cast<VideoControl*>(popup()->videoControl()->widget())
                                                  : nullptr;
    }
    // Returns the control in the popup, not the one on the page. It is null when the press opened
    // nothing, so the tests check it before they use it.
    VideoControl* openPopup(const QString& element)
    {
        VideoControl* page = onPage(element);
        QTest::mouseClick(qobject_cast<VideoControlSkin*>(page->skin())->playPauseButton(), Qt::LeftButton);
        _Clocks->step();
        return inner();
    }
    static QString state(VideoControl* control) { return control->skin()->currentState(); }
    static VideoControlSkin* skinOf(VideoControl* control) { return qobject_cast<VideoControlSkin*>(control->skin()); }
    // Searches the whole application, so it does not matter which widget a box belongs to. A
    // closed box may still be in the list until it is deleted, hence the test of isClosed.
    int openBoxes() const
    {
        int open = 0;
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* box = qobject_cast<MessageBox*>(widget); box && !box->isClosed())
                ++open;
        return open;
    }

private Q_SLOTS:
    // The clocks and the platform come first, so that the app and the controls run on the test's
    // time and streams from the start. The window has to be exposed, because the tests click on
    // widgets and ask isVisible, which is false for a child of a window that is not shown.
    void init()
    {
        _Clocks = std::make_unique<Vantel::Tests::Clocks>();
        _Platform = std::make_unique<FakeStreamPlatform>();
        _App = std::make_unique<App>();
        _App->resize(800, 480);
        _App->show();
        QVERIFY(QTest::qWaitForWindowExposed(_App.get()));
        _Viewer = std::make_unique<TestViewer>();
        _Viewer->owner = _App.get();
        // The manager gets a bare pointer, so cleanup resets the manager before it destroys
        // _Viewer.
        VideoDisplayManager::instance()->setViewer(_Viewer.get());
        BL::AppStringTableManager::Instance()->InitialStringTable(Viewer::Language::German());
        CacheManager::instance()->initialize(std::make_shared<VideoCache>(), 103);
    }
    // Goes from the users to what they use: the page's control, the manager and the message boxes
    // first, then the singletons, and at the end the window, the viewer, the contents, the
    // platform and the clocks. Resetting the singletons keeps strings, cache, settings and styles
    // of one test out of the next.
    void cleanup()
    {
        _Page.reset();
        VideoDisplayManager::instance()->reset();
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* box = qobject_cast<MessageBox*>(widget))
                box->hide();
        // Carries out the deleteLater calls still waiting, while the app, the contents and the
        // platform exist. Left in the queue, those objects would be destroyed in a later test,
        // after what they point to is gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CacheManager::resetInstance();
        BL::AppStringTableManager::resetInstance();
        BL::SettingManager::instance().resetForTest();
        Core::Components::StyleManager::instance().resetForTest();
        _App.reset();
        _Viewer.reset();
        _Contents.clear();
        _Platform.reset();
        _Clocks.reset();
    }

    // On the mobile system the registry gives this control for `Video`.
    void registryGivesThisControl()
    {
        std::unique_ptr<Viewer::Controls::Control> made = Viewer::ControlFactory::getControl(QStringLiteral("Video"));
        QVERIFY(qobject_cast<VideoControl*>(made.get()));
        QCOMPARE(Viewer::ControlFactory::shortClassName(*made->metaObject()), QStringLiteral("VideoControl"));
    }

    // On a page only `autoplay` "true" opens the popup by itself, at once.
    void automaticOpeningPerPlace_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<bool>("screensaver");
        // The orientation the viewer is asked for, which also tells the test what to expect: empty
        // means that no popup opens, "landscape" belongs to a page and "any" to the screensaver.
        QTest::addColumn<QString>("orientation");
        QTest::newRow("bare, page") << "<Video id=\"5\"/>" << false << "";
        QTest::newRow("autoplay, page, delay") << "<Video id=\"5\" autoplay=\"true\" delay=\"5000\"/>" << false << "landscape";
        QTest::newRow("autoplay, screensaver") << "<Video id=\"5\" autoplay=\"true\"/>" << true << "any";
        QTest::newRow("autoplay other") << "<Video id=\"5\" autoplay=\"yes\"/>" << false << "";
        QTest::newRow("autoplay, not cached") << "<Video id=\"77\" autoplay=\"true\"/>" << false << "";
    }
    void automaticOpeningPerPlace()
    {
        QFETCH(QString, element);
        QFETCH(bool, screensaver);
        QFETCH(QString, orientation);
        VideoControl* page = onPage(element, screensaver);
        QCOMPARE(state(page), screensaver ? QStringLiteral("default") : QStringLiteral("pause"));
        // The control on the page has no stream in either outcome. When the popup opens, the
        // stream belongs to the control inside it.
        QVERIFY(!page->stream());
        if (orientation.isEmpty()) {
            QVERIFY(!popup());
            QVERIFY(_Viewer->orientations.isEmpty());
            QVERIFY(_Viewer->pagesShown);
            return;
        }
        QVERIFY(popup());
        QCOMPARE(_Viewer->orientations, QStringList({ orientation }));
        QVERIFY(!_Viewer->pagesShown);
        QVERIFY(inner());
        QCOMPARE(inner()->isScreensaver(), screensaver);
        // No delay: the stream plays already.
        QCOMPARE(_Platform->journal, QStringList({ "play " + kAddress }));
    }

    // Play on the page opens the popup, where the video starts at once on
    // the plane whatever autoplay says; the close button frees it all.
    void pressPlaysAtOnceAndCloseFrees_data()
    {
        QTest::addColumn<QString>("element");
        QTest::newRow("bare") << "<Video id=\"5\"/>";
        QTest::newRow("autoplay false") << "<Video id=\"5\" autoplay=\"false\" delay=\"3000\"/>";
    }
    void pressPlaysAtOnceAndCloseFrees()
    {
        QFETCH(QString, element);
        VideoControl* full = openPopup(element);
        QVERIFY(full);
        QCOMPARE(_Viewer->orientations, QStringList({ "landscape" }));
        QVERIFY(!_Viewer->pagesShown);
        QVERIFY(full->isFullscreen());
        QVERIFY(!_Page->stream());
        FakeStream* stream = _Platform->last();
        QVERIFY(stream);
        QCOMPARE(full->stream(), stream);
        QCOMPARE(stream->bufferTime(), 10.0);
        QVERIFY(stream->inBufferSeek());
        QCOMPARE(_Platform->stageVideo.plane.attached.data(), stream);
        QCOMPARE(full->plane(), &_Platform->stageVideo.plane);
        QCOMPARE(stream->log, QStringList({ "play " + kAddress }));
        QCOMPARE(_Platform->stageVideo.listeners, 1);
        // The stream has been told to play, yet the skin still says "pause". The state follows the
        // stream's reports, so it turns to "playing" after Started has come in and the clocks have
        // stepped.
        QCOMPARE(state(full), QStringLiteral("pause"));
        stream->report(StreamStatus::Started);
        _Clocks->step();
        QCOMPARE(state(full), QStringLiteral("playing"));
        QVERIFY(skinOf(full)->closeButton()->isVisible());

        QTest::mouseClick(skinOf(full)->closeButton(), Qt::LeftButton);
        _Clocks->step();
        // The page's control keeps the closed popup until it is unloaded.
        QVERIFY(popup() && popup()->isClosed());
        // The popup object is still there but has let go of its control, so inner() is null from
        // here on. The listener count back at 0 shows that the old control no longer listens to
        // the stage video.
        QVERIFY(!popup()->videoControl());
        QCOMPARE(_Viewer->orientations, QStringList({ "landscape", "any" }));
        QVERIFY(_Viewer->pagesShown);
        QCOMPARE(_Platform->journal.last(), QStringLiteral("close"));
        QCOMPARE(_Platform->stageVideo.listeners, 0);
        // The page's control opens a new popup with a new stream.
        QTest::mouseClick(skinOf(_Page.get())->playPauseButton(), Qt::LeftButton);
        _Clocks->step();
        QVERIFY(inner());
        QCOMPARE(_Platform->streams.size(), 2);
    }

    // The picture over the whole stage with bars; an unknown size keeps it.
    void fitsThePictureAndKeepsItForAnUnknownSize()
    {
        VideoControl* full = openPopup(QStringLiteral("<Video id=\"5\"/>"));
        QVERIFY(full);
        auto& plane = _Platform->stageVideo.plane;
        _Platform->stageVideo.size = QSize(512, 384);
        plane.size = QSize(640, 360);
        // The sizes are set first, since the fit is worked out from them when the plane renders.
        // Here 640 x 360 goes into 512 x 384 at a scale of 0.8, which gives 512 x 288 and two bars
        // of 48.
        plane.render();
        QCOMPARE(plane.viewport(), QRectF(0, 48, 512, 288));
        plane.size = QSize(0, 0);
        plane.render();
        QCOMPARE(plane.viewport(), QRectF(0, 48, 512, 288));
        _Platform->stageVideo.size = QSize(501, 200);
        plane.size = QSize(300, 200);
        plane.render();
        QCOMPARE(plane.viewport(), QRectF(100, 0, 300, 200));
    }

    // Reports, labels, taps and the bar's time-out; the button is no tap.
    void reportsTapsAndTheBar()
    {
        VideoControl* full = openPopup(QStringLiteral("<Video id=\"5\" loop=\"true\"/>"));
        QVERIFY(full);
        FakeStream* stream = _Platform->last();
        stream->report(StreamStatus::Started);
        // 3723 seconds are 1 hour, 2 minutes and 3 seconds, shown as 01:02:03. The position of 65
        // seconds is shown without an hour part, as 01:05.
        Q_EMIT stream->metadata(3723);
        stream->at = 65;
        _Clocks->step();
        QCOMPARE(skinOf(full)->positionLabel()->text(), QStringLiteral("01:05"));
        QCOMPARE(skinOf(full)->lengthLabel()->text(), QStringLiteral("01:02:03"));
        QCOMPARE(state(full), QStringLiteral("playing"));
        // A tap anywhere on the control.
        QTest::mouseClick(full, Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
        _Clocks->step();
        QCOMPARE(state(full), QStringLiteral("playingWithControls"));
        QTest::mouseClick(skinOf(full)->playPauseButton(), Qt::LeftButton);
        _Clocks->step();
        // The press asks the stream to toggle, but the test sends no report for it, so the state
        // stays as it was. Were the press taken as a tap too, it would have hidden the bar.
        QCOMPARE(stream->log.last(), QStringLiteral("toggle"));
        QCOMPARE(state(full), QStringLiteral("playingWithControls"));
        // Pins the limit from both sides: after 4999 the bar is still up, and one more tick takes
        // it away.
        _Clocks->advance(4999);
        QCOMPARE(state(full), QStringLiteral("playingWithControls"));
        _Clocks->advance(1);
        QCOMPARE(state(full), QStringLiteral("playing"));
        QTest::mouseClick(full, Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
        // The second tap comes 100 after the first, far short of 5000, so the bar goes because of
        // the tap and not because of the time-out.
        _Clocks->advance(100);
        QTest::mouseClick(full, Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
        _Clocks->step();
        QCOMPARE(state(full), QStringLiteral("playing"));
        // The end with loop: back to 0, still playing; a pause shows "pause".
        stream->report(StreamStatus::Stopped);
        _Clocks->step();
        QCOMPARE(stream->log.last(), QStringLiteral("seek 0"));
        QCOMPARE(state(full), QStringLiteral("playing"));
        stream->report(StreamStatus::Paused);
        _Clocks->step();
        QCOMPARE(state(full), QStringLiteral("pause"));
    }

    void messages_data()
    {
        // A word that the test turns into a set-up. The first two causes change the platform
        // before the popup opens; the other two are reports sent to the stream afterwards.
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("message");
        QTest::newRow("no plane") << "unavailable" << "[Error.StageVideoUnavailable]";
        QTest::newRow("no planes on the system") << "no stage" << "[Error.StageVideoUnavailable]";
        QTest::newRow("not found") << "not found" << "[Error_Video_NotFoundOrNoPlayback]";
        QTest::newRow("failed") << "failed" << "[Error_Video_NotFoundOrNoPlayback]";
    }
    void messages()
    {
        QFETCH(QString, cause);
        // Has to come before openPopup, as the popup's control looks for a plane while it opens.
        _Platform->stageVideo.available = cause != QLatin1String("unavailable");
        _Platform->hasStage = cause != QLatin1String("no stage");
        VideoControl* full = openPopup(QStringLiteral("<Video id=\"5\"/>"));
        QVERIFY(full);
        FakeStream* stream = _Platform->last();
        if (cause == QLatin1String("not found"))
            stream->report(StreamStatus::NotFound);
        if (cause == QLatin1String("failed")) {
            // Reported twice, while one open box is expected below: a repeated failure must not
            // stack up messages.
            stream->report(StreamStatus::Failed);
            stream->report(StreamStatus::Failed);
        }
        _Clocks->step();
        QCOMPARE(openBoxes(), 1);
        QVERIFY(full->messageBox());
        QTEST(full->messageBox()->message(), "message");
        // The popup stays open until the learner closes it.
        QVERIFY(popup());
        // Without a plane there may be no stream at all. If one was made, it must not have been
        // told to play the address.
        if (cause == QLatin1String("unavailable") || cause == QLatin1String("no stage"))
            QVERIFY(!stream || !stream->log.contains("play " + kAddress));
    }

    // Leaving the page closes the popup it opened; unloading again does nothing.
    void leavingThePageClosesThePopup()
    {
        VideoControl* full = openPopup(QStringLiteral("<Video id=\"5\"/>"));
        QVERIFY(full);
        _Page->unloadControl();
        _Clocks->step();
        // Null here, whereas after the close button the page's control still holds the closed
        // popup. Unloading also drops that reference.
        QVERIFY(!popup());
        QCOMPARE(_Viewer->orientations, QStringList({ "landscape", "any" }));
        QVERIFY(_Viewer->pagesShown);
        QCOMPARE(_Platform->journal, QStringList({ "play " + kAddress, "close" }));
        // Both counts must stay at 2 after this second call. Closing once more would add another
        // "any" to the orientations or another "close" to the journal.
        _Page->unloadControl();
        QCOMPARE(_Viewer->orientations.size(), 2);
        QCOMPARE(_Platform->journal.size(), 2);
    }
};

QTEST_MAIN(StreamVideoControlTest)
#include "tst_StreamVideoControl.moc"

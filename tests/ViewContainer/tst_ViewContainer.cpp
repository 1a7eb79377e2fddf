// The view container: putting pages up without an empty frame, navigation
// requests, temporary pages, the back key, the return-home time-out, the
// screensaver, the user profile, the background picture and orientation, the
// host-page bridge, and the pop-up layer above the pages.

#include "BL/AppStringTableManager.h"
#include "BL/CacheManager.h"
#include "BL/Event/AppSelectedEvent.h"
#include "BL/Event/ContentSelectedEvent.h"
#include "BL/InMemoryCache.h"
#include "BL/SettingManager.h"
#include "Core/Components/PopUpLayer.h"
#include "Core/Components/PopUpManager.h"
#include "Core/Components/StyleManager.h"
#include "Core/Components/VantelApplication.h"
#include "Core/Interfaces/IViewerScale.h"
#include "Support/FakePlatform.h"
#include "Core/Time/Clock.h"
#include "Core/Time/FrameClock.h"
#include "Core/Xml/XmlElement.h"
#include "ServiceAccess/Transfer/Objects/Content.h"
#include "Support/Clocks.h"
#include "Support/ScaledApplication.h"
#include "Support/Settings.h"
#include "Viewer/Component/MessageBox.h"
#include "Viewer/ControlFactory.h"
#include "Viewer/Controls/Control.h"
#include "Viewer/Controls/ImageControl.h"
#include "Viewer/Language/German.h"
#include "Viewer/Skins/ViewContainerSkin.h"
#include "Viewer/Views/View.h"
#include "Viewer/Views/ViewContainer.h"
#include "Core/Utils/Values.h"

#include <QScrollArea>
#include <QSignalSpy>
#include <QtTest>
#include <cmath>
#include <limits>
#include <memory>

using namespace Vantel::Core;
using Vantel::Pagora::BL::AppStringTableManager;
using Vantel::Pagora::BL::CacheManager;
using Vantel::Pagora::BL::InMemoryCache;
using Vantel::Pagora::BL::SettingManager;
using Vantel::Pagora::BL::Event::AppSelectedEvent;
using Vantel::Pagora::BL::Event::ContentSelectedEvent;
using Vantel::Pagora::ServiceAccess::Transfer::Objects::Content;
using Vantel::Pagora::Viewer::ControlFactory;
using Vantel::Pagora::Viewer::Component::MessageBox;
using Vantel::Pagora::Viewer::Controls::Control;
using Vantel::Pagora::Viewer::Controls::ImageControl;
using Vantel::Pagora::Viewer::Views::View;
using Vantel::Pagora::Viewer::Views::ViewContainer;
namespace Skins = Vantel::Pagora::Viewer::Skins;

namespace ViewContainerTesting {

// The control of the kind "Probe" used on the test pages.
class ProbeControl : public Control
{
    Q_OBJECT
public:
    // Q_INVOKABLE puts the constructor into the meta-object, so a probe can be made from its class
    // information alone; registerControl is given nothing but the type.
    Q_INVOKABLE ProbeControl() = default;
    // Counts over all probes of the whole run and is not reset by init() or cleanup(). A test that
    // reads it must set it to 0 first, just before the step it wants to measure.
    static inline int disposed = 0;
    void disposeControl() override
    {
        // Each call counts, not each object: a probe disposed of twice adds 2, which would break
        // the comparison with the number of probes in the swap test.
        Control::disposeControl();
        ++disposed;
    }
};

} // namespace ViewContainerTesting

using ViewContainerTesting::ProbeControl;
using Vantel::Tests::ScaledApplication;
using Vantel::Tests::settingsDocument;
using Vantel::NaN;

namespace {

// The same id goes to the cache lookups, the string table and the container.
constexpr double LANGUAGE = 1;

// Frame clock and "now" under the test's control, installed before the
// application object is made; a step is one frame here.
struct Clocks : Vantel::Tests::ManualClocks
{
    void step(int count = 1) { runFrames(count); }
    // Moves "now" on and runs two frames (timers fire on the first frame
    // after their time has passed).
    void advance(qint64 ms)
    {
        now.advance(ms);
        step(2);
    }
};

// The test tree: 1 (root) > 10 (page) > 100 (page), with probe controls 11,
// 12 and 13; 2 a second root; 50 a page restricted to roles 3 and 7; 70 and
// 71 screensavers with and without a start time; 80 a user profile.
const char* kContents = R"(<Contents>
<ContentItem contentId="1" parentId="-1" position="0"><Page label="Home"/></ContentItem>
<ContentItem contentId="11" parentId="1" position="1"><Probe/></ContentItem>
<ContentItem contentId="10" parentId="1" position="2"><Page label="Lessons"/></ContentItem>
<ContentItem contentId="12" parentId="10" position="1"><Probe/></ContentItem>
<ContentItem contentId="13" parentId="10" position="2"><Probe/></ContentItem>
<ContentItem contentId="100" parentId="10" position="1"><Page label="Lesson 1"/></ContentItem>
<ContentItem contentId="2" parentId="-1" position="1"><Page label="Other"/></ContentItem>
<ContentItem contentId="50" parentId="1" position="3" restrictTo="3;7"><Page label="Staff"/></ContentItem>
<ContentItem contentId="70" parentId="-1" position="4"><Screensaver label="Saver" startTime="5000"/></ContentItem>
<ContentItem contentId="71" parentId="-1" position="5"><Screensaver label="Saver"/></ContentItem>
<ContentItem contentId="80" parentId="1" position="6"><UserProfile label="Profile"/></ContentItem>
</Contents>)";

// Loads the pairs into the shared SettingManager. It may be called before the container is made or
// while one is running, and backgroundPicture() does both. cleanup() resets the settings, so
// nothing carries over to the next test.
void applySettings(const QList<std::pair<QString, QString>>& pairs)
{
    SettingManager::instance().loadFromXML(settingsDocument(pairs));
}

// Deletes at once what was handed to deleteLater(). The tests run no event loop of their own
// between steps, so without this call a QPointer to a disposed view would still be set and a check
// that the view is gone would fail.
void flushDeletes()
{
    // The null receiver means the pending deletions of all objects of this thread, not those of
    // one widget.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Reads the first argument of each recorded signal, in the order of emission, so it fits spies on
// contentSelected only. A request without an id comes out as NaN, which needs std::isnan or
// sameId() to compare.
QList<double> ids(const QSignalSpy& spy)
{
    QList<double> result;
    for (const QList<QVariant>& call : spy)
        result << call.first().value<ContentSelectedEvent>().contentId();
    return result;
}

// Lists the views of a group from back to front: Qt keeps child widgets in stacking order, so
// comparing the list checks the order as well as the set. A missing group gives an empty list.
QList<View*> viewsIn(QWidget* group)
{
    QList<View*> result;
    if (!group)
        return result;
    // Direct children only, so that widgets deeper inside a page are not taken for pages of the
    // group.
    for (QWidget* child : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (auto* view = qobject_cast<View*>(child))
            result << view;
    return result;
}

bool sameId(double a, double b)
{
    // NaN is not equal to itself, so two missing ids need their own check: NaN and NaN give true,
    // 12 and 12 give true, NaN and 12 give false.
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, with init() before and
// cleanup() after each test and each data row. A slot ending in _data supplies the rows for the
// test of the same name. Every test starts without a container and calls makeContainer() itself,
// so settings or a bridge can be put in place first.
class ViewContainerTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void contentBeforeCreationShownOnCreation();
    void contentNoneIsIgnored();
    void swapKeepsOldPageUntilNewIsCreated();
    void tilePageRightAtItsFirstLayout();
    void secondPageBeforeFirstIsCreated();
    void clearDisposesViewsKeepsContent();
    void navigationRaisesSelections();
    void viewRequestsReachTheApplication();
    void temporaryPage();
    void temporaryPageKeepsRecordsAlive();
    void backKey_data();
    void backKey();
    void returnHome_data();
    void returnHome();
    void returnHomeWaitsForInput_data();
    void returnHomeWaitsForInput();
    void returnHomeOnlyOnStage();
    void screensaverComesAndGoes_data();
    void screensaverComesAndGoes();
    void screensaverRewriteAndNone();
    void returnHomeWaitsWhileScreensaverShown();
    void backgroundAfterScreensaverFollowsPage();
    void userProfileNotForced();
    void roleRestrictionKeepsScreen();
    void orientationFollowsSize_data();
    void orientationFollowsSize();
    void orientationChangeTurnsViewsNextFrame();
    void deferredStepsSkipViewsThatWent_data();
    void deferredStepsSkipViewsThatWent();
    void backgroundPicture_data();
    void backgroundPicture();
    void bridgeCalls();
    void bridgeCallbacks_data();
    void bridgeCallbacks();
    void popUpLayerStaysOnTopAndKeepsKeyboard();
    void skinPartsAndStates();

private:
    // The default size is taller than wide, so a container made without an argument is in
    // portrait.
    ViewContainer* makeContainer(QSize size = QSize(480, 800));
    // The plain pointer comes from a temporary shared pointer, so it is good only while somebody
    // else, such as the cache, holds the record. For a record the container should keep alive, use
    // contentPtr().
    Content* content(double id) { return CacheManager::instance()->getContent(id, LANGUAGE).get(); }
    // Repeated calls give the same record, not a copy. The tests rely on this when they compare
    // content() with contentPtr().
    ViewContainer::ContentPtr contentPtr(double id) { return CacheManager::instance()->getContent(id, LANGUAGE); }
    // Needs a container that already has its skin, since both are dereferenced without a check.
    QWidget* group(const char* name) { return _Container->skin()->part(QString::fromLatin1(name)); }
    // Pointer input on the window, at a new place each time (a move to the
    // place the pointer is at already is no move).
    void movePointer()
    {
        // Steps of 37 and 53 pixels within 300 keep each point different from the one before: the
        // first move goes to (47, 63), the second to (84, 116), and the ninth wraps round to (43,
        // 187). Both coordinates stay between 10 and 309.
        ++_Moves;
        QTest::mouseMove(_App->windowHandle(), QPoint(10 + (_Moves * 37) % 300, 10 + (_Moves * 53) % 300));
    }
    // One input of the user of the given kind, on its way through the window.
    void giveInput(const QString& kind);
    // Shows the content and lets its view complete its creation.
    View* show(double id)
    {
        // One frame is enough only after the container itself has been created, so tests run a
        // step() before the first show(). Without that step the content is merely stored, and the
        // frame would build the view but leave it hidden. The result is whatever view the
        // container has afterwards.
        _Container->setContent(contentPtr(id));
        _Clocks->step();
        return _Container->view();
    }

    // init() makes this before _App and cleanup() drops it last, so the application object never
    // runs without the manual clocks.
    std::unique_ptr<Clocks> _Clocks;
    std::unique_ptr<ScaledApplication> _App;
    std::shared_ptr<InMemoryCache> _Cache;
    // Owned by _App, its parent widget. A test may delete it early, because a deleted child leaves
    // its parent and is not deleted again with _App.
    ViewContainer* _Container = nullptr;
    // Installed as a plain pointer, so the fake must live until cleanup() has installed null in
    // its place.
    std::unique_ptr<Platform::FakeHostPageBridge> _Bridge;
    // Not reset between tests, so the first move of a test also goes to another place than the
    // last move of the test before.
    int _Moves = 0;
};

void ViewContainerTest::initTestCase()
{
    // QSignalSpy stores signal arguments as QVariant, which needs these event types to be known to
    // the meta-type system. Once for the whole run is enough.
    qRegisterMetaType<ContentSelectedEvent>();
    qRegisterMetaType<AppSelectedEvent>();
}

void ViewContainerTest::init()
{
    _Clocks = std::make_unique<Clocks>();
    _App = std::make_unique<ScaledApplication>();
    // Done again for each test, because cleanup() drops the string table manager together with its
    // table.
    AppStringTableManager::Instance()->InitialStringTable(Vantel::Pagora::Viewer::Language::German());
    ControlFactory::registerControl<ProbeControl>();
    _Cache = std::make_shared<InMemoryCache>();
    QString error;
    // The tree is parsed afresh for each test. Tests may therefore change records, as the user
    // profile test does with a parent id, without affecting the next one.
    _Cache->saveXML(QStringLiteral("Content.1"), Xml::XmlElement::parse(QString::fromUtf8(kContents), {}, &error));
    // A failed check in init() makes Qt Test skip the test function, so a mistake in the test tree
    // shows up here and not as a null content later on.
    QVERIFY2(error.isEmpty(), qPrintable(error));
    CacheManager::instance()->initialize(_Cache, 103);
    AppStringTableManager::Instance()->setCurrentLanguageId(LANGUAGE);
    // Proves that the cache really delivers the tree; the lookups in the tests dereference or
    // compare the records without asking.
    QVERIFY(content(1));
}

void ViewContainerTest::cleanup()
{
    // The container is a child of _App and goes with it on the next line, so the pointer is
    // cleared first.
    _Container = nullptr;
    _App.reset();
    // Views that were only marked for deletion must go while the bridge, the managers and the
    // clocks are still there, hence before all the resets below.
    flushDeletes();
    // Uninstalled before the fake is destroyed, so the installed pointer never refers to a deleted
    // bridge.
    Platform::HostPageBridge::install(nullptr);
    _Bridge.reset();
    CacheManager::resetInstance();
    AppStringTableManager::resetInstance();
    SettingManager::instance().resetForTest();
    Components::StyleManager::instance().resetForTest();
    _Cache.reset();
    // Last, as the counterpart of init(), where the clocks come first.
    _Clocks.reset();
}

// Returns a container that is shown but not yet created: its creation completes on the first
// frame, which the caller has to run. Tests that check the time before creation depend on this.
ViewContainer* ViewContainerTest::makeContainer(QSize size)
{
    _Container = new ViewContainer(_App.get());
    _Container->setLanguageId(LANGUAGE);
    _App->resize(size);
    // The geometry is set by hand next to the window size. Tests that turn the device repeat both
    // calls and then announce the turn with orientationChange().
    _Container->setGeometry(QRect(QPoint(), size));
    _App->show();
    _App->activateWindow();
    // Qt gives keyboard focus only within the active window, and several tests check hasFocus() or
    // send keys to the focus widget. A time-out gives just a warning, so tests that need no focus
    // can still pass.
    if (!QTest::qWaitForWindowActive(_App.get()))
        qWarning("window not active");
    return _Container;
}

// Most kinds go in through the native window and take the way of real input from there. Typed text
// is the exception and goes straight to a widget.
void ViewContainerTest::giveInput(const QString& kind)
{
    QWindow* window = _App->windowHandle();
    const QPoint at(60, 300);
    if (kind == QLatin1String("pointer move")) {
        movePointer();
    } else if (kind == QLatin1String("key press")) {
        QTest::keyClick(window, Qt::Key_A);
    } else if (kind == QLatin1String("typed text")) {
        // The on-screen keyboard's text reaches the focus as input-method text.
        QInputMethodEvent event;
        event.setCommitString(QStringLiteral("a"));
        QWidget* focus = QApplication::focusWidget();
        // With no focus widget the container itself receives the text, so the input is not lost.
        QCoreApplication::sendEvent(focus ? static_cast<QObject*>(focus) : _Container, &event);
    } else if (kind == QLatin1String("touch begin")) {
        // Static, so that one touch device serves the whole run and is not created again for every
        // data row.
        static QPointingDevice* const touchScreen = QTest::createTouchDevice();
        // The sequence object sends its event when it is destroyed at the end of the statement.
        // Press and release are therefore two separate events, in this order.
        QTest::touchEvent(window, touchScreen).press(0, at, window);
        QTest::touchEvent(window, touchScreen).release(0, at, window);
    } else if (kind == QLatin1String("wheel")) {
        // An angle delta of -120 is one notch of an ordinary wheel, turned towards the user. The
        // position is given both in window and in screen coordinates.
        QWheelEvent event(QPointF(at), window->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(window, &event);
    } else {
        // QFAIL returns from this helper only; the calling test is marked as failed but runs on.
        QFAIL(qPrintable(QStringLiteral("unknown input ") + kind));
    }
}

// --- creation and swapping --------------------------------------------------

void ViewContainerTest::contentBeforeCreationShownOnCreation()
{
    makeContainer();
    QSignalSpy created(_Container, &ViewContainer::creationComplete);
    QVERIFY(!_Container->isCreationComplete());
    _Container->setContent(contentPtr(10));
    // Before the creation it is only stored.
    QVERIFY(_Container->hasContent());
    QVERIFY(!_Container->hasView());

    // The first frame completes the container, which then builds the view for the stored content.
    // The view is still hidden, because its own creation needs another frame.
    _Clocks->step();
    QCOMPARE(created.count(), 1);
    QVERIFY(_Container->isCreationComplete());
    QVERIFY(_Container->hasView());
    QCOMPARE(_Container->view()->contentId(), 10.0);
    // The builder made the page's controls.
    QList<double> controls;
    for (Control* control : _Container->view()->controls())
        controls << control->contentId();
    // Checked with contains() because page 10 also has the sub-page 100 among its children; the
    // test asks for the two probes and leaves the rest of the list open.
    QVERIFY(controls.contains(12.0) && controls.contains(13.0));
    QVERIFY(!_Container->view()->isVisible());

    // The second frame completes the view, and only now is it shown, filling the group.
    _Clocks->step();
    QVERIFY(_Container->view()->isVisible());
    QCOMPARE(_Container->view()->parentWidget(), group("groupContainer"));
    QCOMPARE(_Container->view()->geometry(), group("groupContainer")->rect());
    QCOMPARE(_Container->view()->orientation(), QStringLiteral("portrait"));
}

void ViewContainerTest::contentNoneIsIgnored()
{
    makeContainer();
    _Clocks->step();
    View* page = show(10);
    QVERIFY(page);

    _Container->setContent(nullptr);
    // setContent() with none leaves the stored content alone, in contrast to showContent() below.
    QCOMPARE(_Container->content(), contentPtr(10));

    // showContent with none forgets the content; the page stays.
    _Container->showContent(nullptr);
    QVERIFY(!_Container->hasContent());
    // A frame and the pending deletions are run so that a page wrongly disposed of would really be
    // gone by the time of the check.
    _Clocks->step();
    flushDeletes();
    QCOMPARE(_Container->view(), page);
    QVERIFY(page->isVisible());
}

void ViewContainerTest::swapKeepsOldPageUntilNewIsCreated()
{
    makeContainer();
    _Clocks->step();
    QPointer<View> first = show(1);
    QVERIFY(first && first->isVisible());
    QVERIFY(first->hasFocus());

    // Everything the first page holds goes with it: its controls (kept
    // loose by the page while their boxes show them), the boxes and the skin.
    const QList<Control*> firstControls = first->controls();
    const auto probes = std::count_if(firstControls.cbegin(), firstControls.cend(),
                                      [](const Control* c) { return qobject_cast<const ProbeControl*>(c); });
    // Guards the later comparison: with no probes on the page, 0 disposed would equal 0 expected
    // and prove nothing.
    QVERIFY(probes >= 1);
    // Taken before the swap, while the page is whole. The search is recursive but finds only
    // objects in the page's tree, so the loose controls are added by hand. The contains() check
    // keeps an object from being listed twice, or the number of destroyed signals could not reach
    // the size of the list.
    QObjectList held = first->findChildren<QObject*>();
    for (Control* control : firstControls)
        if (!held.contains(control))
            held << control;
    int destroyed = 0;
    for (QObject* object : std::as_const(held))
        connect(object, &QObject::destroyed, this, [&destroyed] { ++destroyed; });
    // Earlier tests have disposed of probes too, so the shared counter starts again here.
    ProbeControl::disposed = 0;

    _Container->setContent(contentPtr(10));
    QPointer<View> second = _Container->view();
    QVERIFY(second && second != first);
    // Both are in the group: the old one still shows, the new one is hidden
    // above it.
    QCOMPARE(viewsIn(group("groupContainer")), (QList<View*>{first, second}));
    QVERIFY(first->isVisible());
    QVERIFY(!second->isVisible());
    QVERIFY(second->skin()); // made at once, while hidden

    // One frame completes the new page, shows it, passes it the keyboard and disposes of the old
    // one. flushDeletes() then carries out the deletion that the QPointer and the destroyed count
    // look at.
    _Clocks->step();
    flushDeletes();
    QVERIFY(!first);
    // Exactly once for each probe: a missed call makes the count too small, a repeated one too
    // large.
    QCOMPARE(ProbeControl::disposed, int(probes));
    QCOMPARE(destroyed, int(held.size()));
    QVERIFY(second->isVisible());
    QVERIFY(second->hasFocus());
    QCOMPARE(viewsIn(group("groupContainer")), QList<View*>{second});
}

void ViewContainerTest::tilePageRightAtItsFirstLayout()
{
    // The page is made and skinned hidden; its tiles get the column count of
    // its real width at once, not of a width before its layout ran.
    applySettings({{QStringLiteral("layoutStyle"), QStringLiteral("metro")}});
    // With 180 pixels to a column, 4 columns need a scroller between 720 and 899 pixels wide. A
    // window of 732 leaves up to 12 pixels for whatever the page puts beside the scroller.
    makeContainer(QSize(732, 800));
    _Clocks->step();
    View* page = show(10);
    QVERIFY(page && page->isVisible());
    const double columns = std::floor(page->controlsScroller()->width() / 180.0);
    QCOMPARE(columns, 4.0);
    QCOMPARE(page->metroPortraitLayoutColumns(), columns);
    int probes = 0;
    for (const Control* control : page->controls()) {
        if (qobject_cast<const ProbeControl*>(control)) {
            ++probes;
            // On a portrait page each probe takes the full width, so its span equals the number of
            // columns. A count taken from a width before the layout would show up here.
            QCOMPARE(control->columnSpan(), columns);
        }
    }
    // The two are contents 12 and 13. Without this check an empty page would pass the loop above.
    QCOMPARE(probes, 2);
}

void ViewContainerTest::secondPageBeforeFirstIsCreated()
{
    makeContainer();
    _Clocks->step();
    QPointer<View> shown = show(1);

    _Container->setContent(contentPtr(10));
    QPointer<View> first = _Container->view();
    _Container->setContent(contentPtr(100));
    QPointer<View> second = _Container->view();
    // No frame has run since the two calls, so what is gone here was disposed of by setContent()
    // itself and not by the completion of a page.
    flushDeletes();
    // The page shown before goes at once; the first new page waits hidden.
    QVERIFY(!shown);
    QVERIFY(first && !first->isVisible());
    QVERIFY(second && !second->isVisible());

    // Both waiting pages could complete in this frame. Only the last one requested may be shown,
    // and the one before it goes without ever having been visible.
    _Clocks->step();
    flushDeletes();
    QVERIFY(!first);
    QVERIFY(second && second->isVisible());
    QCOMPARE(_Container->view(), second.data());
    QCOMPARE(_Container->content(), contentPtr(100));
    QCOMPARE(viewsIn(group("groupContainer")), QList<View*>{second});
}

void ViewContainerTest::clearDisposesViewsKeepsContent()
{
    makeContainer();
    _Clocks->step();
    show(1);
    QPointer<View> old = _Container->view();
    // Leaves two views at once, the old one on screen and the new one waiting for its frame;
    // clear() has to find both.
    _Container->setContent(contentPtr(10));
    QPointer<View> next = _Container->view();
    _Container->clear();
    flushDeletes();
    QVERIFY(!old);
    QVERIFY(!next);
    QVERIFY(!_Container->hasView());
    QCOMPARE(_Container->content(), contentPtr(10));
    _Clocks->step(); // a late completion finds nothing to show
    QVERIFY(viewsIn(group("groupContainer")).isEmpty());
}

// --- navigation ----------------------------------------------------------------

void ViewContainerTest::navigationRaisesSelections()
{
    // No frame is run in this test: the requests are raised at once, even before the creation of
    // the container is complete.
    makeContainer();
    QSignalSpy contents(_Container, &ViewContainer::contentSelected);
    QSignalSpy apps(_Container, &ViewContainer::appSelected);

    _Container->navigateToContent(12, QStringList{QStringLiteral("a"), QStringLiteral("b")});
    _Container->navigateToContent(NaN);
    _Container->navigateToApp(104, QStringList{QStringLiteral("k")});

    QCOMPARE(contents.count(), 2);
    const auto first = contents.at(0).first().value<ContentSelectedEvent>();
    QCOMPARE(first.type(), QStringLiteral("contentSelected"));
    QCOMPARE(first.contentId(), 12.0);
    QCOMPARE(first.contentRequestParamKeys(), (std::optional<QStringList>{{"a", "b"}}));
    const auto second = contents.at(1).first().value<ContentSelectedEvent>();
    QVERIFY(std::isnan(second.contentId()));
    // A call without parameter keys gives no list at all, which differs from an empty list.
    QVERIFY(!second.contentRequestParamKeys());

    QCOMPARE(apps.count(), 1);
    const auto app = apps.at(0).first().value<AppSelectedEvent>();
    QCOMPARE(app.type(), QStringLiteral("appSelected"));
    QCOMPARE(app.appId(), 104.0);
    QCOMPARE(app.appRequestParamKeys(), (std::optional<QStringList>{{"k"}}));
}

void ViewContainerTest::viewRequestsReachTheApplication()
{
    makeContainer();
    _Clocks->step();
    View* page = show(100);
    QSignalSpy contents(_Container, &ViewContainer::contentSelected);
    // The view and its controls hold the container as their handler.
    QCOMPARE(page->contentEventHandler(), static_cast<Vantel::Pagora::Viewer::Interface::IContentEventHandler*>(_Container));
    // Page 100 lies under 10, which lies under the root page 1. So back() asks for the parent 10,
    // home() for the top page 1, and navigateToRoot() sends NaN, a request without an id.
    page->back();
    page->home();
    page->navigateToRoot();
    QCOMPARE(ids(contents).size(), 3);
    QCOMPARE(ids(contents).at(0), 10.0);
    QCOMPARE(ids(contents).at(1), 1.0);
    QVERIFY(std::isnan(ids(contents).at(2)));
}

void ViewContainerTest::temporaryPage()
{
    makeContainer();
    _Clocks->step();
    show(1);
    QSignalSpy contents(_Container, &ViewContainer::contentSelected);

    // The frame of page 100 holding the control of content 11.
    _Container->navigateToTemp(content(100), content(11));
    _Clocks->step();
    View* temp = _Container->view();
    QVERIFY(temp);
    QCOMPARE(temp->contentId(), 100.0);
    // Page 100 has no children in the tree, so the single control can only be the one passed in,
    // although content 11 itself belongs to page 1.
    QCOMPARE(temp->numControls(), 1);
    QCOMPARE(temp->controls().first()->contentId(), 11.0);
    QVERIFY(temp->isVisible());
    // The current content stays the page shown before.
    QCOMPARE(_Container->content(), contentPtr(1));

    // Its back leads to the page content's parent.
    QKeyEvent back(QEvent::KeyPress, Qt::Key_Back, Qt::NoModifier);
    // Sent directly to the view, so this check does not depend on which widget has the focus. The
    // answer is 10, the parent of page 100, and not 1, the page that was on screen before.
    QApplication::sendEvent(temp, &back);
    QCOMPARE(ids(contents), QList<double>{10.0});

    // No page: nothing changes.
    _Container->navigateToTemp(static_cast<Content*>(nullptr), content(11));
    QCOMPARE(_Container->view(), temp);
}

void ViewContainerTest::temporaryPageKeepsRecordsAlive()
{
    makeContainer();
    _Clocks->step();
    // A page made on the spot (a push message) that nobody else holds.
    auto page = ViewContainer::ContentPtr(Content::fromXML(Xml::XmlElement::parse(QStringLiteral(
        "<ContentItem parentId=\"1\"><Probe label=\"Message\"/></ContentItem>"))));
    QPointer<Content> watch(page.get());
    // The same record serves as page and as control, so the probe shows on a page made of itself.
    _Container->navigateToTemp(page, page);
    // Gives up the test's own hold on the record before the page is complete. From here on only
    // the container and its view can keep it alive, and the frame below still needs it.
    page.reset();
    _Clocks->step();
    QVERIFY(watch);
    View* temp = _Container->view();
    QCOMPARE(temp->content(), watch.data());
    QCOMPARE(temp->title(), std::optional<QString>(QStringLiteral("Message")));
    QCOMPARE(temp->numControls(), 1);
    // Once the page is replaced, the record goes.
    show(1);
    flushDeletes();
    QVERIFY(!watch);
}

void ViewContainerTest::backKey_data()
{
    QTest::addColumn<double>("page");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("consumed");
    QTest::addColumn<double>("target");
    QTest::newRow("back on a sub-page") << 100.0 << int(Qt::Key_Back) << true << 10.0;
    QTest::newRow("escape on a sub-page") << 10.0 << int(Qt::Key_Escape) << true << 1.0;
    // A root page has no parent to go back to, so the key is left unaccepted for whoever is next
    // in line.
    QTest::newRow("back on a root page") << 1.0 << int(Qt::Key_Back) << false << NaN;
    QTest::newRow("another key on a sub-page") << 100.0 << int(Qt::Key_A) << false << NaN;
}

void ViewContainerTest::backKey()
{
    QFETCH(double, page);
    QFETCH(int, key);
    QFETCH(bool, consumed);
    QFETCH(double, target);
    makeContainer();
    _Clocks->step();
    View* view = show(page);
    QVERIFY(view->hasFocus());
    QSignalSpy contents(_Container, &ViewContainer::contentSelected);

    // The key reaches the focused page and travels up to the container.
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(QApplication::focusWidget(), &event);
    // sendEvent() is synchronous, so the flag already holds the final answer of the whole chain
    // from the page to the container.
    QCOMPARE(event.isAccepted(), consumed);
    if (consumed)
        QCOMPARE(ids(contents), QList<double>{target});
    else
        QCOMPARE(contents.count(), 0);
}

// --- return home ---------------------------------------------------------------

void ViewContainerTest::returnHome_data()
{
    QTest::addColumn<QString>("timeout");
    QTest::addColumn<double>("page");
    QTest::addColumn<qint64>("idle");
    QTest::addColumn<bool>("home");
    // The limit is exclusive: 30,001 ms of idle time leads home, while exactly 30,000 ms in the
    // next row does not.
    QTest::newRow("sub-page after just over 30 s") << "30" << 100.0 << qint64(30'001) << true;
    QTest::newRow("sub-page at exactly 30 s") << "30" << 100.0 << qint64(30'000) << false;
    QTest::newRow("root page") << "30" << 1.0 << qint64(60'000) << false;
    QTest::newRow("setting 0") << "0" << 100.0 << qint64(600'000) << false;
    // A null string means that the setting is never loaded, which the test tells apart from a
    // loaded "0".
    QTest::newRow("setting absent") << QString() << 100.0 << qint64(600'000) << false;
}

void ViewContainerTest::returnHome()
{
    QFETCH(QString, timeout);
    QFETCH(double, page);
    QFETCH(qint64, idle);
    QFETCH(bool, home);
    _Bridge = std::make_unique<Platform::FakeHostPageBridge>();
    // Installed before the container is made, since the container already talks to the bridge
    // while it is being set up.
    Platform::HostPageBridge::install(_Bridge.get());
    if (!timeout.isNull())
        applySettings({{QStringLiteral("returnHomeTimeout"), timeout}});
    makeContainer();
    _Clocks->step();
    show(page);
    QSignalSpy contents(_Container, &ViewContainer::contentSelected);
    // Drops the calls made by the start and by showing the page, so that CloseAllViews can be
    // expected as the only one.
    _Bridge->calls.clear();

    _Clocks->step(); // the first check takes the time
    _Clocks->now.advance(idle);
    // A single frame right after the time has moved, so one check sees exactly the idle time of
    // the data row.
    _Clocks->step();
    if (home) {
        QCOMPARE(contents.count(), 1);
        QVERIFY(std::isnan(ids(contents).first()));
        QCOMPARE(_Bridge->calls.size(), 1);
        QCOMPARE(_Bridge->calls.first().first, QStringLiteral("CloseAllViews"));
        QVERIFY(_Bridge->calls.first().second.isEmpty());
        // The idle time starts again.
        _Clocks->step(5);
        QCOMPARE(contents.count(), 1);
    } else {
        QCOMPARE(contents.count(), 0);
        QVERIFY(_Bridge->calls.isEmpty());
    }
}

void ViewContainerTest::returnHomeWaitsForInput_data()
{
    // Any input restarts the idle time, so a form being filled in stays.
    QTest::addColumn<QString>("input");
    QTest::newRow("pointer move") << "pointer move";
    QTest::newRow("key press") << "key press";
    QTest::newRow("typed text") << "typed text";
    QTest::newRow("touch begin") << "touch begin";
    QTest::newRow("wheel") << "wheel";
}

void ViewContainerTest::returnHomeWaitsForInput()
{
    QFETCH(QString, input);
    applySettings({{QStringLiteral("returnHomeTimeout"), QStringLiteral("30")}});
    makeContainer();
    _Clocks->step();
    show(100);
    QSignalSpy contents(_Container, &ViewContainer::contentSelected);
    _Clocks->step();
    _Clocks->now.advance(20'000);
    giveInput(input);
    // The page has now been up for 40 s, more than the limit of 30 s, but the last input was only
    // 20 s ago. The further 10,001 ms below bring that to 30,001 ms.
    _Clocks->now.advance(20'000);
    _Clocks->step();
    QCOMPARE(contents.count(), 0); // 20 s since the input
    _Clocks->now.advance(10'001);
    _Clocks->step();
    QCOMPARE(contents.count(), 1);

    // A setting that comes later switches the check off and on.
    applySettings({{QStringLiteral("returnHomeTimeout"), QStringLiteral("0")}});
    _Clocks->now.advance(100'000);
    _Clocks->step();
    QCOMPARE(contents.count(), 1);
}

void ViewContainerTest::returnHomeOnlyOnStage()
{
    applySettings({{QStringLiteral("returnHomeTimeout"), QStringLiteral("30")}});
    makeContainer();
    _Clocks->step();
    show(100);
    QSignalSpy contents(_Container, &ViewContainer::contentSelected);
    _Clocks->step();
    // Off the stage (the window is hidden) the frames are not followed.
    _App->hide();
    // Already past the limit of 30 s, but no check can see it while the window is hidden.
    _Clocks->now.advance(31'000);
    _Clocks->step(3);
    QCOMPARE(contents.count(), 0);
    // The container alone hidden (a full-screen video) stays on the stage.
    _App->show();
    _Container->hide();
    // No more time passes here. The 31 s from before still count, so the first frame after the
    // window is back leads home, although the container itself is hidden.
    _Clocks->step();
    QCOMPARE(contents.count(), 1);
}

// --- screensaver -----------------------------------------------------------------

void ViewContainerTest::screensaverComesAndGoes_data()
{
    QTest::addColumn<double>("saver");
    QTest::addColumn<qint64>("startTime");
    QTest::addColumn<QString>("input");
    QTest::newRow("startTime 5000") << 70.0 << qint64(5000) << "pointer move";
    // Without a start time in the content the screensaver waits 60,000 ms.
    QTest::newRow("no startTime") << 71.0 << qint64(60'000) << "pointer move";
    // Not only the pointer ends it.
    QTest::newRow("key press") << 70.0 << qint64(5000) << "key press";
    QTest::newRow("typed text") << 70.0 << qint64(5000) << "typed text";
    QTest::newRow("touch begin") << 70.0 << qint64(5000) << "touch begin";
    QTest::newRow("wheel") << 70.0 << qint64(5000) << "wheel";
}

void ViewContainerTest::screensaverComesAndGoes()
{
    QFETCH(double, saver);
    QFETCH(qint64, startTime);
    QFETCH(QString, input);
    makeContainer();
    _Clocks->step();
    QPointer<View> page = show(1);
    _Container->setScreensaver(contentPtr(saver));
    _Clocks->advance(150); // the first check takes the time

    // For a start time of 5000 this makes 4850 ms since the first check, still too early. The next
    // 200 ms bring it to 5050 ms, just above the limit.
    _Clocks->advance(startTime - 150);
    QVERIFY(!_Container->screensaverView()); // not yet above the start time
    _Clocks->advance(200);
    QPointer<View> screensaver = _Container->screensaverView();
    QVERIFY(screensaver);
    QCOMPARE(screensaver->contentId(), saver);
    QCOMPARE(screensaver->parentWidget(), group("groupScreensaver"));
    QVERIFY(screensaver->isVisible());
    QVERIFY(!group("groupContainer")->isVisible());
    // The page underneath is only hidden.
    QVERIFY(page && page->isVisibleTo(group("groupContainer")));

    // Input ends it at the next check.
    giveInput(input);
    // The input alone changes nothing; the screensaver goes when the next periodic check notices
    // that the idle time has started again.
    _Clocks->advance(150);
    flushDeletes();
    QVERIFY(!screensaver);
    QVERIFY(!_Container->screensaverView());
    QVERIFY(group("groupContainer")->isVisible());
    QVERIFY(page && page->isVisible());
    QVERIFY(group("groupBGImage")->isVisible());
}

void ViewContainerTest::screensaverRewriteAndNone()
{
    makeContainer();
    _Clocks->step();
    show(1);
    _Container->setScreensaver(contentPtr(70));
    _Clocks->advance(150);
    // 5100 ms since the first check, above the start time of 5000 of content 70.
    _Clocks->advance(5100);
    QPointer<View> screensaver = _Container->screensaverView();
    QVERIFY(screensaver);

    // Writing it again (a refresh) restarts the idle time at the next check.
    _Container->setScreensaver(contentPtr(70));
    _Clocks->advance(150);
    flushDeletes();
    QVERIFY(!screensaver);
    // 4000 ms after the restart is below the limit of 5000. With the 1200 ms that follow it is
    // 5200, and the screensaver returns.
    _Clocks->advance(4000);
    QVERIFY(!_Container->screensaverView());
    _Clocks->advance(1200);
    screensaver = _Container->screensaverView();
    QVERIFY(screensaver);

    // Writing none stops the checks; the screensaver on screen stays.
    _Container->setScreensaver(nullptr);
    // Without a screensaver content no check runs, so even real input does not take the shown
    // screensaver away.
    movePointer();
    _Clocks->advance(150);
    _Clocks->advance(150);
    QVERIFY(screensaver);
    QCOMPARE(_Container->screensaverView(), screensaver.data());
    // ... until a content is written again.
    _Container->setScreensaver(contentPtr(70));
    _Clocks->advance(150);
    flushDeletes();
    QVERIFY(!screensaver);
}

void ViewContainerTest::returnHomeWaitsWhileScreensaverShown()
{
    applySettings({{QStringLiteral("returnHomeTimeout"), QStringLiteral("30")}});
    makeContainer();
    _Clocks->step();
    show(100);
    QSignalSpy contents(_Container, &ViewContainer::contentSelected);
    _Container->setScreensaver(contentPtr(70));
    _Clocks->advance(150);
    _Clocks->advance(5100);
    QVERIFY(_Container->screensaverView());
    // Far beyond the 30 s of the return-home setting, so only the visible screensaver can be
    // holding the request back.
    _Clocks->advance(40'000);
    QCOMPARE(contents.count(), 0);
}

void ViewContainerTest::backgroundAfterScreensaverFollowsPage()
{
    applySettings({{QStringLiteral("viewBGImage"), QStringLiteral("id=41")}});
    makeContainer();
    _Clocks->step();
    View* page = show(1);
    QVERIFY(group("groupBGImage")->isVisible());
    // The flag changes after the page is on screen. When the screensaver ends, the container must
    // ask the page again and not simply show both groups.
    page->setAllowBackgroundImage(false);
    _Container->setScreensaver(contentPtr(70));
    _Clocks->advance(150);
    _Clocks->advance(5100);
    QVERIFY(_Container->screensaverView());
    movePointer();
    _Clocks->advance(150);
    QVERIFY(!_Container->screensaverView());
    // The page under the screensaver allows no background picture.
    QVERIFY(group("groupContainer")->isVisible());
    QVERIFY(!group("groupBGImage")->isVisible());
}

// --- user profile, roles ------------------------------------------------------------

void ViewContainerTest::userProfileNotForced()
{
    makeContainer();
    _Clocks->step();
    View* page = show(1);
    const auto profile = contentPtr(80);
    QCOMPARE(profile->parentId(), 1.0);
    // Writes to the record itself: the parent id of the cached content changes from 1 to -1, so a
    // back from the profile has nowhere to go. The tree is rebuilt for the next test.
    _Container->setUserProfile(profile);
    _Clocks->step();
    flushDeletes();
    // A profile that is not forced on start-up is not shown, but it is a
    // root page from now on.
    QCOMPARE(_Container->userProfile(), profile);
    QCOMPARE(profile->parentId(), -1.0);
    QCOMPARE(_Container->view(), page);
    QCOMPARE(viewsIn(group("groupContainer")), QList<View*>{page});
}

void ViewContainerTest::roleRestrictionKeepsScreen()
{
    makeContainer();
    _Clocks->step();
    // No role has been set yet, and the page shows in spite of its restriction to roles 3 and 7.
    QPointer<View> page = show(50);
    QVERIFY(page);

    // Role 7 may see the page: it is built again.
    _Container->setRestrictedToRoleId(7);
    _Clocks->step();
    flushDeletes();
    QVERIFY(!page);
    page = _Container->view();
    QCOMPARE(page->contentId(), 50.0);

    // Role 5 may not: the screen does not change, the content is kept.
    _Container->setRestrictedToRoleId(5);
    _Clocks->step();
    flushDeletes();
    QVERIFY(page);
    QCOMPARE(_Container->view(), page.data());
    QCOMPARE(_Container->content(), contentPtr(50));
    // The refused role does not block the container: a page without a restriction is put up as
    // usual.
    _Container->setContent(contentPtr(1));
    _Clocks->step();
    QCOMPARE(_Container->view()->contentId(), 1.0);
}

// --- orientation and background ----------------------------------------------------

void ViewContainerTest::orientationFollowsSize_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("orientation");
    QTest::newRow("tall") << QSize(480, 800) << "portrait";
    QTest::newRow("wide") << QSize(800, 480) << "landscape";
    // Portrait needs a height greater than the width, so equal sides count as landscape.
    QTest::newRow("square") << QSize(600, 600) << "landscape";
}

void ViewContainerTest::orientationFollowsSize()
{
    QFETCH(QSize, size);
    QFETCH(QString, orientation);
    makeContainer(size);
    // Known from the size alone, before the first frame has run.
    QCOMPARE(_Container->orientation(), orientation);
    _Clocks->step();
    QCOMPARE(show(10)->orientation(), orientation);
}

void ViewContainerTest::orientationChangeTurnsViewsNextFrame()
{
    makeContainer(QSize(480, 800));
    _Clocks->step();
    View* page = show(10);
    _Container->setScreensaver(contentPtr(70));
    _Clocks->advance(150);
    _Clocks->advance(5100);
    View* screensaver = _Container->screensaverView();
    QVERIFY(screensaver);
    QCOMPARE(page->orientation(), QStringLiteral("portrait"));

    // A turn as the device would report it: first the new sizes, then the announcement. The views
    // still keep their old orientation after all three calls.
    _App->resize(800, 480);
    _Container->setGeometry(0, 0, 800, 480);
    _Container->orientationChange();
    // Deferred to the next frame.
    QCOMPARE(page->orientation(), QStringLiteral("portrait"));
    // Turns the page as well as the screensaver, although the page is hidden beneath it.
    _Clocks->frames.step();
    QCOMPARE(page->orientation(), QStringLiteral("landscape"));
    QCOMPARE(screensaver->orientation(), QStringLiteral("landscape"));
    // The groups follow the size; the page under the screensaver follows
    // when it shows again.
    QCOMPARE(group("groupContainer")->size(), QSize(800, 480));
    QCOMPARE(screensaver->size(), QSize(800, 480));
    movePointer();
    _Clocks->advance(150);
    QVERIFY(!_Container->screensaverView());
    QCOMPARE(page->size(), QSize(800, 480));
}

void ViewContainerTest::deferredStepsSkipViewsThatWent_data()
{
    QTest::addColumn<QString>("ending");
    // Disposed of, the widgets still waiting for their deletion.
    QTest::newRow("views cleared") << "views cleared";
    QTest::newRow("page deleted") << "page deleted";
    QTest::newRow("screensaver deleted") << "screensaver deleted";
    QTest::newRow("container deleted") << "container deleted";
}

void ViewContainerTest::deferredStepsSkipViewsThatWent()
{
    // A turn of the device, a scroll request and a page being put up all
    // wait for a frame; the views they are for go before it comes.
    QFETCH(QString, ending);
    makeContainer(QSize(480, 800));
    _Clocks->step();
    QPointer<View> page = show(10);
    _Container->setScreensaver(contentPtr(70));
    _Clocks->advance(150);
    _Clocks->advance(5100);
    QPointer<View> screensaver = _Container->screensaverView();
    QVERIFY(page && screensaver);
    const QPointer<Control> control = page->controls().first();

    _App->resize(800, 480);
    _Container->setGeometry(0, 0, 800, 480);
    // Queues the first of three steps that wait for the next frame; the scroll request and the
    // page being put up follow. Each refers to a view that may be gone when the frame comes.
    _Container->orientationChange();
    control->scrollToBottom();
    _Container->setContent(contentPtr(1));
    QPointer<View> next = _Container->view();
    QVERIFY(next && next != page);

    if (ending == QLatin1String("views cleared")) {
        // Disposes of the page and the waiting page but deletes them later, so the pending steps
        // meet objects that still exist and yet must be left alone.
        _Container->clear();
    } else if (ending == QLatin1String("page deleted")) {
        delete page.data();
    } else if (ending == QLatin1String("screensaver deleted")) {
        delete screensaver.data();
    } else {
        // The hardest case: the page, the waiting page and the screensaver all go with the
        // container, and so does the object that queued the steps.
        delete _Container;
        _Container = nullptr;
    }
    // After clear() the control still exists, so this asks a control of a disposed page to scroll.
    // Where the page was deleted outright the QPointer is null and the call is left out.
    if (control)
        control->scrollToBottom();
    // No deletions are flushed before these frames; otherwise the case of disposed but still
    // existing views would not be met.
    _Clocks->frames.step(3);

    if (ending == QLatin1String("views cleared")) {
        // Not turned, not shown: both are on their way out.
        QVERIFY(page && next);
        QCOMPARE(page->orientation(), QStringLiteral("portrait"));
        QVERIFY(!next->isVisible());
        QVERIFY(!_Container->hasView());
        // clear() concerns the pages only: the screensaver stays and is turned as usual.
        QCOMPARE(screensaver->orientation(), QStringLiteral("landscape"));
        flushDeletes();
        QVERIFY(!page && !next && !control);
    } else if (ending == QLatin1String("page deleted")) {
        QVERIFY(!control);
        QCOMPARE(screensaver->orientation(), QStringLiteral("landscape"));
        QCOMPARE(_Container->view(), next.data());
    } else if (ending == QLatin1String("screensaver deleted")) {
        // The loss of the screensaver does not hinder the swap: the new page takes over and the
        // old one is deleted.
        QCOMPARE(_Container->view(), next.data());
        flushDeletes();
        QVERIFY(!page);
    } else {
        QVERIFY(!page && !next && !screensaver);
    }
    // Later frames and input find nothing left over.
    movePointer();
    _Clocks->advance(150);
    _Clocks->step(3);
}

void ViewContainerTest::backgroundPicture_data()
{
    QTest::addColumn<QString>("portraitImage");
    QTest::addColumn<QString>("landscapeImage");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("imageId");
    QTest::newRow("portrait") << "id=41" << "" << QSize(480, 800) << 41.0;
    QTest::newRow("landscape") << "id=41" << "id=42" << QSize(800, 480) << 42.0;
    // An empty landscape setting means no picture in landscape, even though a portrait picture is
    // set.
    QTest::newRow("landscape does not fall back") << "id=41" << "" << QSize(800, 480) << NaN;
    QTest::newRow("none") << "" << "" << QSize(480, 800) << NaN;
    QTest::newRow("not a picture") << "abc" << "" << QSize(480, 800) << NaN;
}

void ViewContainerTest::backgroundPicture()
{
    QFETCH(QString, portraitImage);
    QFETCH(QString, landscapeImage);
    QFETCH(QSize, size);
    QFETCH(double, imageId);
    applySettings({{QStringLiteral("viewBGImage"), portraitImage},
                   {QStringLiteral("viewLandscapeBGImage"), landscapeImage}});
    makeContainer(size);
    _Clocks->step();
    // Removes any picture that was already replaced during the start, so that the count below sees
    // only the current one.
    flushDeletes();
    const auto images = group("groupBGImage")->findChildren<ImageControl*>(Qt::FindDirectChildrenOnly);
    if (std::isnan(imageId)) {
        QVERIFY(images.isEmpty());
        // The rows without a picture end here; the change of settings and the turn are tested on
        // the others.
        return;
    }
    QCOMPARE(images.size(), 1);
    QVERIFY(images.first()->imageData());
    QCOMPARE(images.first()->imageData()->imageId(), imageId);
    QVERIFY(!images.first()->allowZoom());
    // Anchored to the left, right and bottom edges.
    const QRect area = images.first()->geometry();
    QCOMPARE(area.left(), 0);
    QCOMPARE(area.width(), size.width());
    // QRect::bottom() is the last row inside the rectangle, one less than the height for an area
    // that reaches the lower edge. The top is left open, as the picture is not anchored there.
    QCOMPARE(area.bottom(), size.height() - 1);

    // A turn changes the picture; a new settings load does too.
    applySettings({{QStringLiteral("viewBGImage"), QStringLiteral("id=43")},
                   {QStringLiteral("viewLandscapeBGImage"), QStringLiteral("id=44")}});
    // No frame is run before this check: new settings replace the picture at once, whereas the
    // turn below takes effect only with a frame.
    flushDeletes();
    auto now = group("groupBGImage")->findChildren<ImageControl*>(Qt::FindDirectChildrenOnly);
    QCOMPARE(now.size(), 1);
    QCOMPARE(now.first()->imageData()->imageId(), size.width() >= size.height() ? 44.0 : 43.0);
    _App->resize(size.transposed());
    _Container->setGeometry(QRect(QPoint(), size.transposed()));
    _Container->orientationChange();
    _Clocks->step();
    flushDeletes();
    now = group("groupBGImage")->findChildren<ImageControl*>(Qt::FindDirectChildrenOnly);
    QCOMPARE(now.size(), 1);
    // The reverse of the check before the turn: a container that began at 480 by 800 showed 43 and
    // now, at 800 by 480, shows 44.
    QCOMPARE(now.first()->imageData()->imageId(), size.width() >= size.height() ? 43.0 : 44.0);
}

// --- host-page bridge -------------------------------------------------------------------

void ViewContainerTest::bridgeCalls()
{
    _Bridge = std::make_unique<Platform::FakeHostPageBridge>();
    Platform::HostPageBridge::install(_Bridge.get());
    makeContainer();
    // No frame has run, so "Ready" is sent while the container is being set up, before its
    // creation is complete.
    QCOMPARE(_Bridge->calls.size(), 1);
    QCOMPARE(_Bridge->calls.first().first, QStringLiteral("Ready"));
    QVERIFY(_Bridge->calls.first().second.isEmpty());
    QStringList names;
    for (const auto& [name, callback] : _Bridge->callbacks)
        names << name;
    QCOMPARE(names, (QStringList{"ResetToMain", "GoTo"}));

    _Clocks->step();
    _Bridge->calls.clear();
    show(10);
    // A temporary page without id logs -1; a page without label logs "".
    auto page = ViewContainer::ContentPtr(Content::fromXML(
        Xml::XmlElement::parse(QStringLiteral("<ContentItem parentId=\"1\"><Page/></ContentItem>"))));
    _Container->navigateToTemp(page, contentPtr(11));
    // One entry comes from showing page 10 and one from the temporary page. The second is logged
    // for the page and not for control 11, and it is there before any frame has completed the
    // view.
    QCOMPARE(_Bridge->calls.size(), 2);
    QCOMPARE(_Bridge->calls.at(0).first, QStringLiteral("ActionLog"));
    QCOMPARE(_Bridge->calls.at(0).second, (QVariantList{QStringLiteral("Navigation"), 10.0, QStringLiteral("Lessons")}));
    QCOMPARE(_Bridge->calls.at(1).second, (QVariantList{QStringLiteral("Navigation"), -1.0, QString()}));
}

void ViewContainerTest::bridgeCallbacks_data()
{
    QTest::addColumn<QString>("callback");
    QTest::addColumn<QVariantList>("arguments");
    QTest::addColumn<QList<double>>("selected");
    QTest::newRow("GoTo 12") << "GoTo" << QVariantList{QStringLiteral("12")} << QList<double>{12};
    // Text that is no number, an empty text and a missing argument must raise no request at all,
    // not one with NaN, since NaN would lead to the root as ResetToMain does.
    QTest::newRow("GoTo letters") << "GoTo" << QVariantList{QStringLiteral("abc")} << QList<double>{};
    QTest::newRow("GoTo empty") << "GoTo" << QVariantList{QString()} << QList<double>{};
    QTest::newRow("GoTo nothing") << "GoTo" << QVariantList{} << QList<double>{};
    QTest::newRow("ResetToMain") << "ResetToMain" << QVariantList{} << QList<double>{NaN};
}

void ViewContainerTest::bridgeCallbacks()
{
    QFETCH(QString, callback);
    QFETCH(QVariantList, arguments);
    QFETCH(QList<double>, selected);
    _Bridge = std::make_unique<Platform::FakeHostPageBridge>();
    Platform::HostPageBridge::install(_Bridge.get());
    makeContainer();
    QSignalSpy contents(_Container, &ViewContainer::contentSelected);
    QVERIFY(_Bridge->callBack(callback, arguments));
    const QList<double> got = ids(contents);
    // Checked first, so that the loop below can index both lists. The elements go through sameId()
    // because comparing whole lists uses ==, which fails for NaN.
    QCOMPARE(got.size(), selected.size());
    for (qsizetype i = 0; i < got.size(); ++i)
        QVERIFY(sameId(got[i], selected[i]));

    // A container that is gone answers nothing.
    delete _Container;
    _Container = nullptr;
    // The bridge still knows the name and returns true, so the callback really runs and has to
    // notice that its container is gone.
    QVERIFY(_Bridge->callBack(callback, arguments));
}

// --- pop-up layer ---------------------------------------------------------------------------

void ViewContainerTest::popUpLayerStaysOnTopAndKeepsKeyboard()
{
    makeContainer();
    _Clocks->step();
    show(100);
    QSignalSpy contents(_Container, &ViewContainer::contentSelected);

    auto* box = new MessageBox;
    box->show(QStringLiteral("Hello"));
    box->addOk();
    _Clocks->step(2);
    Components::PopUpLayer* layer = Components::PopUpManager::layerOf(_Container);
    QVERIFY(layer);
    QCOMPARE(layer->topPopUp(), box);
    // The box has taken the keyboard from the page; the check after the next page is put up
    // expects it to have kept it.
    QVERIFY(box->isAncestorOf(QApplication::focusWidget()));

    // A page put up meanwhile goes beneath the layer and leaves it the keyboard.
    show(10);
    QVERIFY(_Container->view()->isVisible());
    const QList<QWidget*> siblings = _App->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // Child widgets are listed from back to front, so the higher index means that the layer lies
    // above the container.
    QVERIFY(siblings.indexOf(layer) > siblings.indexOf(_Container));
    QVERIFY(layer->isVisible());
    QVERIFY(box->isAncestorOf(QApplication::focusWidget()));

    // The back key does not reach the page under the box.
    QKeyEvent back(QEvent::KeyPress, Qt::Key_Back, Qt::NoModifier);
    // Sent straight to the view, past the focus, which is in the box. Even so the container must
    // not answer while a pop-up is open.
    QApplication::sendEvent(_Container->view(), &back);
    QCOMPARE(contents.count(), 0);

    // Once the box is gone the page takes keys again.
    box->hide();
    box->deleteLater();
    flushDeletes();
    // Set by hand, so this part does not depend on where the focus goes when a box closes. Page 10
    // is on screen by now, so its back key asks for 1.
    _Container->view()->setFocus();
    QKeyEvent again(QEvent::KeyPress, Qt::Key_Back, Qt::NoModifier);
    QApplication::sendEvent(_Container->view(), &again);
    QCOMPARE(ids(contents), QList<double>{1.0});
}

// --- skin -------------------------------------------------------------------------------------

void ViewContainerTest::skinPartsAndStates()
{
    applySettings({{QStringLiteral("viewBGColor"), QStringLiteral("1193046")}}); // 0x123456
    makeContainer();
    auto* skin = qobject_cast<Skins::ViewContainerSkin*>(_Container->skin());
    QVERIFY(skin);
    QCOMPARE(skin->backgroundColor(), QColor(0x12, 0x34, 0x56));
    // Back to front.
    const QList<QWidget*> order = skin->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // The stacking order matters: the picture must lie behind the pages, and the screensaver must
    // cover both.
    QCOMPARE(order, (QList<QWidget*>{group("groupBGImage"), group("groupContainer"), group("groupScreensaver")}));
    for (QWidget* part : order)
        QCOMPARE(part->geometry(), _Container->rect());
    const QImage shot = _Container->grab().toImage();
    // No page and no background picture have been set, so the grabbed pixel shows the bare colour
    // from the setting and proves that it is painted, not just stored.
    QCOMPARE(QColor(shot.pixel(5, 5)), QColor(0x12, 0x34, 0x56));

    // A fresh skin starts "disabled"; the container asks for "normal".
    Skins::ViewContainerSkin fresh;
    QCOMPARE(fresh.currentState(), QStringLiteral("disabled"));
    QCOMPARE(skin->currentState(), QStringLiteral("normal"));
    _Container->setEnabled(false);
    // The skin takes over the new state with the next frame, not within setEnabled().
    _Clocks->step();
    QCOMPARE(skin->currentState(), QStringLiteral("disabled"));
}

QTEST_MAIN(ViewContainerTest)
#include "tst_ViewContainer.moc"

// Pages: what the builder lets through of the content tree, junctions, the
// controls it makes, and the page view with its skin: layout states and
// spans, boxes, title bar and title menu, scrolling and navigation.

#include "BL/AppStringTableManager.h"
#include "BL/CacheManager.h"
#include "BL/Controller.h"
#include "BL/InMemoryCache.h"
#include "BL/SettingManager.h"
#include "Core/Components/StyleManager.h"
#include "Core/Components/VantelApplication.h"
#include "Core/Error.h"
#include "Core/Interfaces/IViewerScale.h"
#include "Core/Layouts/GridLayout.h"
#include "Support/FakePlatform.h"
#include "Core/Time/Clock.h"
#include "Core/Time/FrameClock.h"
#include "Core/Xml/XmlElement.h"
#include "ServiceAccess/Transfer/Credentials.h"
#include "ServiceAccess/Transfer/Objects/Content.h"
#include "Support/Clocks.h"
#include "Support/ScaledApplication.h"
#include "Viewer/Component/TitleBar.h"
#include "Viewer/Component/TitleMenu.h"
#include "Viewer/ComponentFactory.h"
#include "Viewer/ControlFactory.h"
#include "Viewer/Controls/Control.h"
#include "Viewer/Controls/ControlWrapper.h"
#include "Viewer/Controls/ImageControl.h"
#include "Viewer/Controls/JunctionWrapper.h"
#include "Viewer/Event/MenuButtonPressedEvent.h"
#include "Viewer/Interface/IContentEventHandler.h"
#include "Viewer/Language/German.h"
#include "Viewer/Skins/FreeLayout.h"
#include "Viewer/Skins/ViewSkin.h"
#include "Viewer/Views/ScreensaverView.h"
#include "Viewer/Views/View.h"
#include "Viewer/Views/ViewBuilder.h"
#include "Core/Utils/Values.h"

#include <QBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>
#include <cmath>
#include <limits>
#include <memory>

using namespace Vantel::Core;
using namespace Vantel::Pagora;
using BL::AppStringTableManager;
using BL::CacheManager;
using BL::InMemoryCache;
using BL::SettingManager;
using ServiceAccess::Transfer::Objects::Content;
using Viewer::ComponentFactory;
using Viewer::ControlFactory;
using Viewer::Controls::Control;
using Viewer::Controls::ControlWrapper;
using Viewer::Controls::JunctionWrapper;
using Viewer::Event::MenuButtonPressedEvent;
using Viewer::Skins::ViewSkin;
using Viewer::Views::View;
using Viewer::Views::ViewBuilder;
using Vantel::Tests::ScaledApplication;
using Vantel::NaN;


// Controls of the test, under the short names the page knows.
namespace Fake {

// Records the context the builder set when it called initializeControl, and
// the hooks.
class Probe : public Control
{
    Q_OBJECT
public:
    // Each default is a value the builder would not normally leave behind, so a field that was
    // never set shows up in a comparison. initialized tells a control whose initializeControl
    // never ran from one that ran with an empty context.
    struct Context
    {
        bool initialized = false;
        double contentId = NaN;
        Viewer::Interface::IContentEventHandler* handler = nullptr;
        double languageId = NaN;
        std::optional<QString> orientation;
        QString style;
        bool isScreensaver = false;
        bool isUserProfile = false;
    };
    Context atInit;
    // Hooks are appended in the order they are called, so comparing the whole list checks the
    // order and also that no hook ran twice.
    QStringList hooks;
    // Public so that a test can make one control larger than the others; scrollRequestsMoveThePage
    // sets 300 by 100 to push a row past its viewport. Set it before the first layout reads
    // sizeHint().
    QSize hint{100, 40};
    QSize sizeHint() const override { return hint; }
    void initializeControl() override
    {
        // The braces fill Context by position, so this order has to match the order of its fields.
        // contentId and languageId are both doubles, and the two flags are both bools: swapping
        // either pair would still compile and give wrong records.
        atInit = {true,          contentId(),   contentEventHandler(), languageId(), orientation(), layoutStyle(),
                  isScreensaver(), isUserProfile()};
    }
    void resumeControl() override { hooks << QStringLiteral("resume"); }
    void unloadControl() override { hooks << QStringLiteral("unload"); }
    void disposeControl() override { hooks << QStringLiteral("dispose"); }
};

// The empty subclasses differ by type alone. Q_OBJECT has to stand in each one: it gives the class
// its own meta object, and without that a qobject_cast could not tell a TextControl from a
// GalleryControl.
class TextControl : public Probe
{
    Q_OBJECT
};
class GalleryControl : public Probe
{
    Q_OBJECT
};
class MapControl : public Probe
{
    Q_OBJECT
};
class TimetableControl : public Probe
{
    Q_OBJECT
};
// The smallest control in the grid states: spansOfTheStates expects one row and one column for it
// whatever the column count, so many of them fill a page tile by tile, as
// tallPageIsLaidOutOnceBesideItsScrollBar needs.
class PageControl : public Probe
{
    Q_OBJECT
};
// Derived from the page button: it takes the page button's spans.
class LinkControl : public PageControl
{
    Q_OBJECT
};
// A control that fills the page when it is the only one.
class VideoControl : public Probe
{
    Q_OBJECT
public:
    // The state tests depend on this flag: one such control alone on a page turns the state to
    // fullscreen whatever the page style is, while two of them, or one beside a hidden control,
    // leave the style in charge.
    bool allowFullscreen() const override { return true; }
};
// A control without a box.
class WebControl : public Probe
{
    Q_OBJECT
public:
    // With this flag off, the control itself becomes the layout element instead of sitting in a
    // ControlWrapper. A JunctionWrapper is still put around it when the view shows its add
    // junction button, see controlsAreWrapped.
    bool allowWrapperBox() const override { return false; }
};

// A title menu with one entry of its own once it is filled.
class TitleMenu : public Viewer::Component::TitleMenu
{
    Q_OBJECT
public:
    // Static because the view makes the menu itself and the test has no instance to ask
    // beforehand. The count outlives each test, so titleMenu sets it to 0 before it builds a view.
    static inline int filled = 0;
    void addUserProfileEntry() override
    {
        ++filled;
        // The entry's action is empty: the test only looks at whether entries exist and never
        // triggers one.
        addEntry(QStringLiteral("Profile"), [](Viewer::Component::DataButton*) {});
    }
};

} // namespace Fake

namespace {

// The usual clocks, starting at noon on 15 June 2026, local time.
struct Clocks : Vantel::Tests::Clocks
{
    // The time is given as local time and then turned into milliseconds, so the calendar day is 15
    // June in whatever time zone the test runs. The date rows of childrenAreFiltered_data are
    // written relative to that day, and noon keeps the start well away from both midnights.
    Clocks()
        : Vantel::Tests::Clocks(QDateTime(QDate(2026, 6, 15), QTime(12, 0), Qt::LocalTime).toMSecsSinceEpoch())
    {
    }
};

// One recorded navigation. An id of NaN stands for the root page; navigateToTemp has no id to give
// and records 0.
struct Call
{
    QString what;
    double id;
};

class RecordingHandler : public Viewer::Interface::IContentEventHandler
{
public:
    // Views and builders get the address of the one handler in ViewsTest, so calls of several
    // views in a test end up in this list in the order they were made. init() empties it before
    // every test function and every data row.
    QList<Call> calls;
    void navigateToApp(double appId, const std::optional<QStringList>&) override
    {
        calls.append({QStringLiteral("app"), appId});
    }
    void navigateToContent(double contentId, const std::optional<QStringList>&) override
    {
        calls.append({QStringLiteral("content"), contentId});
    }
    // The two contents are not looked at, so a test may pass null for both, as
    // titleBarCommandsReachTheHandler does.
    void navigateToTemp(Content*, Content*) override { calls.append({QStringLiteral("temp"), 0}); }
};

Xml::XmlElement xml(const QString& text)
{
    return Xml::XmlElement::parse(text);
}

// Builds one entry of the flat content list; parentId alone makes the tree. The id is used as the
// position too, so children made with item() come in the order of their ids. The attributes go on
// the outer ContentItem, not on the inner element. Nothing is escaped, so both texts must already
// be valid XML.
QString item(int id, int parent, const QString& element, const QString& attributes = {})
{
    // The first two arg() calls replace one marker number each: %1 at both its places, then %2.
    // The last call replaces %3 and %4 in a single pass, so a percent sign with a digit inside the
    // attributes is not taken for the marker of the element.
    return QStringLiteral("<ContentItem contentId=\"%1\" parentId=\"%2\" position=\"%1\" %3>%4</ContentItem>")
        .arg(id)
        .arg(parent)
        .arg(attributes, element);
}

// The ids come in the order of view.controls(), so comparing with an expected list checks the
// choice of controls and their order at once. The same id may appear twice when a junction names a
// target twice.
QList<double> idsOf(const View& view)
{
    QList<double> ids;
    for (const Control* control : view.controls())
        ids << control->contentId();
    return ids;
}

// Gives null when the view has a skin of another class. Callers that read sizes or columns first
// show the view and step the clocks, because those values are only meaningful after a layout.
ViewSkin* skinOf(View& view)
{
    return qobject_cast<ViewSkin*>(view.skin());
}

// The elements of controlsGroup, in order.
QList<QWidget*> elementsOf(View& view)
{
    // Returns what the layout holds, which is the box around a control or the control itself when
    // it has none. Hidden controls have no element, so the list can be shorter than
    // view.controls(). Without a layout it is empty, and layout items that are not widgets are
    // passed over.
    QList<QWidget*> elements;
    if (QLayout* layout = view.controlsGroup()->layout())
        for (int i = 0; i < layout->count(); ++i)
            if (QWidget* widget = layout->itemAt(i)->widget())
                elements << widget;
    return elements;
}

// Puts a control straight into a view, without the builder, so that a test of the skin needs no
// cache or page. T alone decides the kind of control; the content made for an id is a plain text
// element in every case. The view owns the control afterwards, and the returned pointer is valid
// as long as the view is.
template <class T>
T* addProbe(View& view, double id = NaN)
{
    auto* control = new T;
    // NaN means that no content is wanted. It has to be tested with isnan, since NaN compares
    // unequal even to itself.
    if (!std::isnan(id)) {
        auto content = std::shared_ptr<Content>(
            Content::fromXML(xml(item(int(id), 1, QStringLiteral("<Text/>")))));
        // setContent gets only a raw pointer, and the local shared_ptr ends with this block.
        // Handing the shared_ptr to the view as well keeps the content alive for as long as the
        // control may ask it for its id.
        control->setContent(content.get());
        view.keepContent(content);
    }
    view.addControl(control);
    return control;
}

} // namespace

// Qt Test runs each private slot as a test, with init() and cleanup() around it. A slot whose name
// has a twin ending in _data runs once for every row of that twin's table, and the fixture is
// built anew for each row. A failed check returns from the test at once, so anything that must be
// undone belongs in cleanup() and not at the end of a test.
class ViewsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    // --- the builder ---
    void childrenAreFiltered_data();
    void childrenAreFiltered();
    void childrenComeInPositionOrder();
    void pageFailingTheRoleTestGivesNoView();
    void junctionsAreExpanded_data();
    void junctionsAreExpanded();
    void controlsComeFromTheRegistry();
    void pageStyleDecidesForViewAndControls_data();
    void pageStyleDecidesForViewAndControls();
    void screensaverPagesMarkTheirControls();
    void subViewHoldsOneControl();

    // --- states, layouts and spans ---
    void skinState_data();
    void skinState();
    void invalidStyleFallsBackWithoutThrowing_data();
    void invalidStyleFallsBackWithoutThrowing();
    void layoutsOfTheStates_data();
    void layoutsOfTheStates();
    void spansOfTheStates_data();
    void spansOfTheStates();
    void tileColumnsFollowTheWidth_data();
    void tileColumnsFollowTheWidth();
    void firstLayoutAtTheRealWidth_data();
    void firstLayoutAtTheRealWidth();
    void tallPageIsLaidOutOnceBesideItsScrollBar();
    void turningReappliesSpans();
    void fullscreenStacksControls();

    // --- boxes, life and navigation ---
    void controlsAreWrapped();
    void lifeHooksRunOverAllControls();
    void titleBarFollowsTheView();
    void titleBarCommandsReachTheHandler();
    void titleMenu();
    void menuButtonPressedEvent();
    void scrollRequestsMoveThePage();
    void scrollFlagsSetThePolicies();

private:
    // These helpers stand outside the slots section on purpose: as private slots they would be run
    // as tests of their own.
    void loadContent(const QStringList& items);
    void loadSettings(const QMap<QString, QString>& settings);
    // A role of NaN stands for no role set, which lets restricted pages through. The result is
    // null when the builder gives no view, so tests that expect a page check the pointer first.
    std::unique_ptr<View> build(double pageId, double role = NaN, const QString& orientation = "portrait");

    // Drives the frames by hand. Tests show or change a view, call step() once and then read state
    // and geometry; without the step the change of state and the layout may still be pending.
    std::unique_ptr<Clocks> _Clocks;
    // Supplies the scale factor. tileColumnsFollowTheWidth changes its factor before the view is
    // made, so that margins and columns are measured with the new one from the start.
    std::unique_ptr<ScaledApplication> _App;
    std::shared_ptr<InMemoryCache> _Cache;
    RecordingHandler _Handler;
};

// Builds the whole fixture anew, because the managers used here are singletons that would carry
// content, language and settings from one row to the next. It runs before every data row too, so
// registering the same control classes again must do no harm.
void ViewsTest::init()
{
    _Clocks = std::make_unique<Clocks>();
    _App = std::make_unique<ScaledApplication>();
    AppStringTableManager::Instance()->InitialStringTable(Viewer::Language::German());
    // Two languages are the least that lets the language button move on:
    // titleBarCommandsReachTheHandler starts at id 1 and expects id 2.
    AppStringTableManager::Instance()->LoadLanguageListFromXML(
        xml("<LanguageListResponse><Language LanguageId=\"1\" Key=\"DE\"/>"
            "<Language LanguageId=\"2\" Key=\"EN\"/></LanguageListResponse>"));
    _Cache = std::make_shared<InMemoryCache>();
    CacheManager::instance()->initialize(_Cache, 103);
    // Only kinds registered here, or known to the viewer itself like Image, turn into controls.
    // childrenComeInPositionOrder relies on Unknown and UserProfile giving none, so registering a
    // control for either would change its result.
    ControlFactory::registerControl<Fake::TextControl>();
    ControlFactory::registerControl<Fake::GalleryControl>();
    ControlFactory::registerControl<Fake::MapControl>();
    ControlFactory::registerControl<Fake::TimetableControl>();
    ControlFactory::registerControl<Fake::PageControl>();
    ControlFactory::registerControl<Fake::LinkControl>();
    ControlFactory::registerControl<Fake::VideoControl>();
    ControlFactory::registerControl<Fake::WebControl>();
    _Handler.calls.clear();
}

// Undoes the fixture even when a test stopped at a failed check. The singletons are reset before
// the scaled application and the clocks go.
void ViewsTest::cleanup()
{
    // Objects handed to deleteLater() are deleted now, while the application, the clocks and the
    // managers they may refer to still exist. Otherwise they would survive into the next row or be
    // deleted after their surroundings.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // titleBarCommandsReachTheHandler installs a bridge that lives on its stack. Taking it out
    // here covers an early return from that test as well, and no later test can reach the dead
    // object.
    Platform::HostPageBridge::install(nullptr);
    BL::Controller::resetInstance();
    CacheManager::resetInstance();
    AppStringTableManager::resetInstance();
    // Also ends the preview mode and the layout settings that single rows turn on; a leftover
    // layoutStyle would change the fallback of a later page.
    SettingManager::instance().resetForTest();
    Components::StyleManager::instance().resetForTest();
    _App.reset();
    _Clocks.reset();
    _Cache.reset();
}

// Replaces the content tree, it does not add to it. Tests that call this twice count on that:
// titleBarCommandsReachTheHandler loads a second tree without page 2 and expects page 2 to be
// gone.
void ViewsTest::loadContent(const QStringList& items)
{
    _Cache->saveXML(QStringLiteral("Content.1"),
                    xml(QStringLiteral("<Contents>") + items.join(QString()) + QStringLiteral("</Contents>")));
    // Initialising again makes the manager take up the document just saved. Without it the manager
    // would go on with what it had when init() set it up.
    CacheManager::instance()->initialize(_Cache, 103);
}

// Values are put in as text and not escaped. Odd ones such as 1e400 or Infinity reach the setting
// manager unchanged, which spansOfTheStates_data needs. Call it before the view is made or shown,
// since style and columns are looked up from the settings then.
void ViewsTest::loadSettings(const QMap<QString, QString>& settings)
{
    QString text = QStringLiteral("<SettingsResponse>");
    for (auto it = settings.cbegin(); it != settings.cend(); ++it)
        text += QStringLiteral("<Setting key=\"%1\" value=\"%2\"/>").arg(it.key(), it.value());
    SettingManager::instance().loadFromXML(xml(text + QStringLiteral("</SettingsResponse>")));
}

// Takes the same way as the viewer: page from the cache, then the builder with its role, then the
// finished view. The builder is gone when this returns, so a view must carry all it needs,
// including the handler, by itself.
std::unique_ptr<View> ViewsTest::build(double pageId, double role, const QString& orientation)
{
    ViewBuilder builder(&_Handler);
    builder.setRestrictedToRoleId(role);
    const CacheManager::ContentPtr page = CacheManager::instance()->getContent(pageId, 1);
    std::unique_ptr<View> view = builder.createView(page.get(), 1, orientation);
    // The builder only saw a raw pointer. Giving the view a share of the page keeps it alive when
    // a test loads another tree while the view is still in use. A page that fails the role test
    // gives a null view, hence the check.
    if (view)
        view->keepContent(page);
    return view;
}

// --- the builder ----------------------------------------------------------------

void ViewsTest::childrenAreFiltered_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<bool>("preview");
    QTest::addColumn<double>("role");
    // Tells whether item 3, the one that carries the attributes, is among the controls.
    QTest::addColumn<bool>("shown");
    // "Now" is 2026-06-15 12:00.
    QTest::newRow("plain") << QString() << false << NaN << true;
    QTest::newRow("inactive") << "isActive=\"false\"" << false << NaN << false;
    // Preview lifts the date limits but neither the active flag nor, further down, the role
    // restriction. The pairs of rows with and without preview pin this down one rule at a time.
    QTest::newRow("inactive in preview") << "isActive=\"false\"" << true << NaN << false;
    QTest::newRow("from tomorrow") << "validFrom=\"2026-06-16 00:00:00\"" << false << NaN << false;
    QTest::newRow("from tomorrow in preview") << "validFrom=\"2026-06-16 00:00:00\"" << true << NaN << true;
    QTest::newRow("from today") << "validFrom=\"2026-06-15 00:00:00\"" << false << NaN << true;
    QTest::newRow("to yesterday") << "validTo=\"2026-06-14 00:00:00\"" << false << NaN << false;
    QTest::newRow("to yesterday in preview") << "validTo=\"2026-06-14 00:00:00\"" << true << NaN << true;
    // Dates are compared by day, not by time. At noon, midnight of the same day is already twelve
    // hours past, and still the content is shown: both the first and the last day count as valid.
    QTest::newRow("to today") << "validTo=\"2026-06-15 00:00:00\"" << false << NaN << true;
    QTest::newRow("within dates")
        << "validFrom=\"2026-06-01 00:00:00\" validTo=\"2026-07-01 00:00:00\"" << false << NaN << true;
    QTest::newRow("role 7 of 3;7") << "restrictTo=\"3;7\"" << false << 7.0 << true;
    QTest::newRow("role 5 of 3;7") << "restrictTo=\"3;7\"" << false << 5.0 << false;
    // The restriction is split at the semicolon and the parts are not trimmed, so the second part
    // is a blank followed by 7 and does not match role 7. The row above differs only in that
    // blank.
    QTest::newRow("role 7 of 3; 7") << "restrictTo=\"3; 7\"" << false << 7.0 << false;
    QTest::newRow("role 5 in preview") << "restrictTo=\"3;7\"" << true << 5.0 << false;
    // Without a role on the builder there is no role test at all; an empty restriction, in the
    // next row, opens the content to every role.
    QTest::newRow("no role set") << "restrictTo=\"3;7\"" << false << NaN << true;
    QTest::newRow("empty restriction") << "restrictTo=\"\"" << false << 5.0 << true;
}

// The item under test stands between two plain ones. The expected list therefore shows whether it
// was left out by itself, without taking its neighbours along or disturbing their order.
void ViewsTest::childrenAreFiltered()
{
    QFETCH(QString, attributes);
    QFETCH(bool, preview);
    QFETCH(double, role);
    QFETCH(bool, shown);
    SettingManager::instance().setViewerRunsInPreviewMode(preview);
    loadContent({item(1, -1, "<Page label=\"Home\"/>"), item(2, 1, "<Text/>"), item(3, 1, "<Text/>", attributes),
                 item(4, 1, "<Text/>")});
    const auto view = build(1, role);
    QVERIFY(view);
    QCOMPARE(idsOf(*view), shown ? QList<double>({2, 3, 4}) : QList<double>({2, 4}));
}

// The entries are stored in the order 30, 10, 20 with positions 3, 1, 2, so neither the order in
// the document nor a stable copy of it could give the expected 10, 20, 30. item() is not used for
// them because it would tie the position to the id.
void ViewsTest::childrenComeInPositionOrder()
{
    loadContent({item(1, -1, "<Page/>"),
                 "<ContentItem contentId=\"30\" parentId=\"1\" position=\"3\"><Text/></ContentItem>",
                 "<ContentItem contentId=\"10\" parentId=\"1\" position=\"1\"><Text/></ContentItem>",
                 "<ContentItem contentId=\"20\" parentId=\"1\" position=\"2\"><Text/></ContentItem>",
                 // A kind without a control is left out.
                 "<ContentItem contentId=\"40\" parentId=\"1\" position=\"4\"><Unknown/></ContentItem>",
                 "<ContentItem contentId=\"50\" parentId=\"1\" position=\"5\"><UserProfile/></ContentItem>"});
    const auto view = build(1);
    QCOMPARE(idsOf(*view), QList<double>({10, 20, 30}));
    // A page without children still gives a view.
    loadContent({item(1, -1, "<Page/>")});
    const auto empty = build(1);
    QVERIFY(empty);
    QCOMPARE(empty->numControls(), 0);
    // No content, no view.
    ViewBuilder builder(&_Handler);
    QVERIFY(!builder.createView(nullptr, 1, QStringLiteral("portrait")));
    QVERIFY(!builder.createSubView(nullptr, nullptr, 1, QStringLiteral("portrait")));
}

// The role test applies to the page itself, before its children are looked at: role 5 gives no
// view at all and not an empty one. Role 3 passes, and NaN means that no test is made.
void ViewsTest::pageFailingTheRoleTestGivesNoView()
{
    loadContent({item(1, -1, "<Page/>", "restrictTo=\"3\""), item(2, 1, "<Text/>")});
    QVERIFY(!build(1, 5));
    QVERIFY(build(1, 3));
    QVERIFY(build(1, NaN));
}

// The targets have parent 9, which is in none of the trees, so they can appear only through a
// junction and never as children of page 1. An expected list shows just what the expansion
// produced.
void ViewsTest::junctionsAreExpanded_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QList<double>>("ids");
    const QString page = item(1, -1, "<Page/>");
    // An id that is 0, unknown to the cache, not a number or absent is skipped and the rest go on.
    // The names of the inner elements do not matter. The target takes the junction's place between
    // 2 and 4, although its own position is 42.
    QTest::newRow("ids 0, 77 missing, 42, abc")
        << QStringList{page, item(2, 1, "<Text/>"),
                       item(3, 1, "<Junction><A id=\"0\"/><B id=\"77\"/><C id=\"42\"/><D id=\"abc\"/><E/></Junction>"),
                       item(4, 1, "<Text/>"), item(42, 9, "<Text/>")}
        << QList<double>{2, 42, 4};
    QTest::newRow("inactive junction")
        << QStringList{page, item(3, 1, "<Junction><J id=\"42\"/></Junction>", "isActive=\"false\""),
                       item(42, 9, "<Text/>")}
        << QList<double>{};
    QTest::newRow("inactive target")
        << QStringList{page, item(3, 1, "<Junction><J id=\"42\"/><J id=\"43\"/></Junction>"),
                       item(42, 9, "<Text/>", "isActive=\"false\""), item(43, 9, "<Text/>")}
        << QList<double>{43};
    QTest::newRow("expired target")
        << QStringList{page, item(3, 1, "<Junction><J id=\"42\"/></Junction>"),
                       item(42, 9, "<Text/>", "validTo=\"2026-01-01 00:00:00\"")}
        << QList<double>{};
    // The test builds with role 5, which 99 does not contain. A direct child like this would be
    // left out; the role test is not applied to targets of a junction, while the active flag and
    // the dates are.
    QTest::newRow("target restricted to another role is shown")
        << QStringList{page, item(3, 1, "<Junction><J id=\"42\"/></Junction>"),
                       item(42, 9, "<Text/>", "restrictTo=\"99\"")}
        << QList<double>{42};
    // Expansion goes depth first. Junction 3 meets 5 first and puts in its targets 43 and 44, and
    // only then comes to its own second target, 42.
    QTest::newRow("nested junction")
        << QStringList{page, item(3, 1, "<Junction><J id=\"5\"/><J id=\"42\"/></Junction>"),
                       item(5, 9, "<Junction><J id=\"43\"/><J id=\"44\"/></Junction>"), item(42, 9, "<Text/>"),
                       item(43, 9, "<Text/>"), item(44, 9, "<Text/>")}
        << QList<double>{43, 44, 42};
    // A junction that is already being expanded is skipped and the walk goes on behind it: after
    // 42 comes 3 itself, which is dropped, and 43 is still reached.
    QTest::newRow("junction naming itself")
        << QStringList{page, item(3, 1, "<Junction><J id=\"42\"/><J id=\"3\"/><J id=\"43\"/></Junction>"),
                       item(42, 9, "<Text/>"), item(43, 9, "<Text/>")}
        << QList<double>{42, 43};
    // The guard covers the whole path and not only the direct parent: 3 gives 42, then enters 5,
    // which gives 43 and names 3 again. That is still open, so the walk ends there.
    QTest::newRow("two junctions naming each other")
        << QStringList{page, item(3, 1, "<Junction><J id=\"42\"/><J id=\"5\"/></Junction>"),
                       item(5, 9, "<Junction><J id=\"43\"/><J id=\"3\"/></Junction>"), item(42, 9, "<Text/>"),
                       item(43, 9, "<Text/>")}
        << QList<double>{42, 43};
    // The same target twice on different paths is shown twice.
    QTest::newRow("target named twice")
        << QStringList{page, item(3, 1, "<Junction><J id=\"42\"/><J id=\"42\"/></Junction>"),
                       item(42, 9, "<Text/>")}
        << QList<double>{42, 42};
}

void ViewsTest::junctionsAreExpanded()
{
    QFETCH(QStringList, items);
    QFETCH(QList<double>, ids);
    loadContent(items);
    const auto view = build(1, 5);
    QVERIFY(view);
    QCOMPARE(idsOf(*view), ids);
}

// Checks the way from an element's name to a control class and the order of work in the builder:
// content, handler, language, orientation and style have to be set before initializeControl, as
// controls read them there.
void ViewsTest::controlsComeFromTheRegistry()
{
    loadContent({item(1, -1, "<Page style=\"list\"/>"), item(2, 1, "<Text/>"), item(3, 1, "<Image/>"),
                 item(4, 1, "<Gallery/>")});
    const auto view = build(1, NaN, QStringLiteral("landscape"));
    const QList<Control*> controls = view->controls();
    QCOMPARE(controls.size(), 3);
    QVERIFY(qobject_cast<Fake::TextControl*>(controls[0]));
    auto* image = qobject_cast<Viewer::Controls::ImageControl*>(controls[1]);
    QVERIFY(image);
    QVERIFY(image->allowZoom());
    QVERIFY(qobject_cast<Fake::GalleryControl*>(controls[2]));
    // The context was complete when the control initialised itself.
    const Fake::Probe::Context context = static_cast<Fake::Probe*>(controls[0])->atInit;
    QVERIFY(context.initialized);
    QCOMPARE(context.contentId, 2.0);
    QCOMPARE(context.handler, &_Handler);
    QCOMPARE(context.languageId, 1.0);
    QCOMPARE(context.orientation, std::optional<QString>(QStringLiteral("landscape")));
    QCOMPARE(context.style, QStringLiteral("list"));
    QVERIFY(!context.isScreensaver);
    QVERIFY(!context.isUserProfile);
    // The view got the builder's handler and flag.
    QCOMPARE(view->contentEventHandler(), &_Handler);
    QVERIFY(!view->showAddJunctionButton());
    ViewBuilder editor(&_Handler);
    editor.setShowAddJunctionButton(true);
    const auto page = CacheManager::instance()->getContent(1, 1);
    // The view is a temporary that dies at the end of this statement. The local shared_ptr holds
    // the page for that long, so no keepContent is needed.
    QVERIFY(editor.createView(page.get(), 1, QStringLiteral("portrait"))->showAddJunctionButton());
}

// The style is taken from the first valid source: the page's attribute, then the layoutStyle
// setting, then list. An invalid or empty value counts as absent and passes the choice on. So
// diagonal with vertical gives vertical, and diagonal with zigzag gives list.
void ViewsTest::pageStyleDecidesForViewAndControls_data()
{
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("style");
    QTest::newRow("attribute wins") << "style=\"metro\"" << "vertical" << "metro";
    QTest::newRow("setting without attribute") << "" << "horizontal" << "horizontal";
    QTest::newRow("invalid attribute: the setting") << "style=\"diagonal\"" << "vertical" << "vertical";
    QTest::newRow("empty attribute: the setting") << "style=\"\"" << "metro" << "metro";
    QTest::newRow("invalid both: list") << "style=\"diagonal\"" << "zigzag" << "list";
    QTest::newRow("any is no page style") << "style=\"any\"" << "any" << "list";
    // Style names are compared with their case, so Metro with a capital is as invalid as an
    // unknown word.
    QTest::newRow("invalid setting: list") << "" << "Metro" << "list";
}

void ViewsTest::pageStyleDecidesForViewAndControls()
{
    QFETCH(QString, attribute);
    QFETCH(QString, setting);
    QFETCH(QString, style);
    loadSettings({{QStringLiteral("layoutStyle"), setting}});
    // Item 2 names a style of its own while item 3 names none. Both must end up with the page's
    // style, which shows that a style on a child is not used.
    loadContent({QStringLiteral("<ContentItem contentId=\"1\" parentId=\"-1\"><Page %1/></ContentItem>").arg(attribute),
                 item(2, 1, "<Text style=\"vertical\"/>"), item(3, 1, "<Text/>")});
    const auto view = build(1);
    QCOMPARE(view->layoutStyle(), style);
    for (const Control* control : view->controls())
        QCOMPARE(control->layoutStyle(), style);
}

// The kind of the page's element picks both the view class and the flag. The flag is read from the
// snapshot, so it has to be set before the controls initialise themselves; a second, ordinary page
// in the same tree shows that it does not stick.
void ViewsTest::screensaverPagesMarkTheirControls()
{
    loadContent({item(1, -1, "<Screensaver/>"), item(2, 1, "<Text/>"), item(5, -1, "<Page/>"), item(6, 5, "<Text/>")});
    const auto saver = build(1);
    QVERIFY(qobject_cast<Viewer::Views::ScreensaverView*>(saver.get()));
    QVERIFY(static_cast<Fake::Probe*>(saver->controls().value(0))->atInit.isScreensaver);
    const auto page = build(5);
    QVERIFY(!qobject_cast<Viewer::Views::ScreensaverView*>(page.get()));
    QVERIFY(!static_cast<Fake::Probe*>(page->controls().value(0))->atInit.isScreensaver);
}

// A sub view takes its style and content from the page but shows only the control content passed
// in: the page's own children 2 and 3 stay out. Role 5 fails the restriction to 9 on both
// contents, and the view is made all the same.
void ViewsTest::subViewHoldsOneControl()
{
    loadContent({item(1, -1, "<Page style=\"vertical\"/>"), item(2, 1, "<Text/>"), item(3, 1, "<Text/>")});
    const auto page = CacheManager::instance()->getContent(1, 1);
    // Neither content goes through the role test.
    page->setRestrictTo(QStringLiteral("9"));
    auto web = std::shared_ptr<Content>(Content::fromXML(xml(item(70, 1, "<Web/>", "restrictTo=\"9\""))));
    ViewBuilder builder(&_Handler);
    builder.setRestrictedToRoleId(5);
    // The builder gets raw pointers. page and web are declared before the view and so are
    // destroyed after it, which is why nothing is passed to keepContent here.
    const auto view = builder.createSubView(page.get(), web.get(), 1, QStringLiteral("portrait"));
    QVERIFY(view);
    QCOMPARE(idsOf(*view), QList<double>({70}));
    QVERIFY(qobject_cast<Fake::WebControl*>(view->controls().first()));
    QCOMPARE(view->layoutStyle(), QStringLiteral("vertical"));
    QCOMPARE(view->content(), page.get());
    // An inactive control content is still left out.
    web->setIsActive(false);
    // Leaving out the only control does not cost the view: the result is a page with no controls,
    // not null.
    QCOMPARE(builder.createSubView(page.get(), web.get(), 1, QStringLiteral("portrait"))->numControls(), 0);
}

// --- states, layouts and spans ------------------------------------------------------

void ViewsTest::skinState_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("orientation");
    QTest::addColumn<QString>("controls"); // v: full-screen control, t: other, h: hidden other
    QTest::addColumn<QString>("state");
    QTest::newRow("fullscreen") << "fullscreen" << "portrait" << "tt" << "fullscreen";
    QTest::newRow("horizontal") << "horizontal" << "landscape" << "tt" << "horizontal";
    QTest::newRow("vertical") << "vertical" << "portrait" << "tt" << "vertical";
    QTest::newRow("list portrait") << "list" << "portrait" << "tt" << "listPortrait";
    QTest::newRow("list landscape") << "list" << "landscape" << "tt" << "listLandscape";
    QTest::newRow("metro portrait") << "metro" << "portrait" << "tt" << "metroPortrait";
    // A page without any controls still gets the state of its style and orientation.
    QTest::newRow("metro landscape") << "metro" << "landscape" << "" << "metroLandscape";
    QTest::newRow("only a picture") << "metro" << "landscape" << "v" << "fullscreen";
    QTest::newRow("only a text") << "metro" << "landscape" << "t" << "metroLandscape";
    // Hidden controls count when the skin asks whether a picture is alone on the page. Otherwise
    // hiding the text would switch the page to full screen.
    QTest::newRow("picture and hidden text") << "list" << "portrait" << "vh" << "listPortrait";
    QTest::newRow("two pictures") << "vertical" << "portrait" << "vv" << "vertical";
    // Only list and metro have a portrait and a landscape state. For horizontal the orientation is
    // not even checked, so an unknown value does not fail.
    QTest::newRow("horizontal needs no orientation") << "horizontal" << "undefined" << "t" << "horizontal";
}

// The state is asked for three times: from the view before it has been shown, by both functions,
// and from the skin after a frame. All three must agree, as the skin takes its state from the
// view.
void ViewsTest::skinState()
{
    QFETCH(QString, style);
    QFETCH(QString, orientation);
    QFETCH(QString, controls);
    QFETCH(QString, state);
    View view(nullptr, orientation, style);
    for (const QChar c : controls) {
        // The casts give both branches the same type. Pointers to two sibling classes have no
        // common type, so the conditional would not compile without them.
        Control* control = c == QLatin1Char('v') ? static_cast<Control*>(new Fake::VideoControl)
                                                 : static_cast<Control*>(new Fake::TextControl);
        control->setHidden(c == QLatin1Char('h'));
        view.addControl(control);
    }
    QCOMPARE(view.skinState(), state);
    QCOMPARE(view.getCurrentSkinState(), state);
    view.resize(400, 600);
    view.show();
    _Clocks->step();
    QCOMPARE(view.skin()->currentState(), state);
}

// The view is made directly here, so no builder has replaced the bad style first. The skin has to
// find the fallback itself: the setting, then list, each joined with the view's orientation.
void ViewsTest::invalidStyleFallsBackWithoutThrowing_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("orientation");
    QTest::addColumn<QString>("state");
    QTest::newRow("to the setting") << "metro" << "diagonal" << "landscape" << "metroLandscape";
    QTest::newRow("to list") << "zigzag" << "diagonal" << "portrait" << "listPortrait";
    QTest::newRow("empty style to list") << "" << "" << "landscape" << "listLandscape";
    // An invalid orientation keeps the state shown (the initial one).
    QTest::newRow("invalid orientation") << "list" << "list" << "sideways" << "fullscreen";
}

// skinState() throws for a style or orientation it does not know. An exception leaving a layout or
// paint handler would tear down the event loop, so the skin must get its state in a way that does
// not throw.
void ViewsTest::invalidStyleFallsBackWithoutThrowing()
{
    QFETCH(QString, setting);
    QFETCH(QString, style);
    QFETCH(QString, orientation);
    QFETCH(QString, state);
    loadSettings({{QStringLiteral("layoutStyle"), setting}});
    View view(nullptr, orientation, style);
    addProbe<Fake::TextControl>(view);
    addProbe<Fake::TextControl>(view);
    // The rule itself fails as it should ...
    QVERIFY_THROWS_EXCEPTION(Error, view.skinState());
    // ... but layout and painting go on with the fallback.
    view.resize(400, 600);
    view.show();
    _Clocks->step();
    QCOMPARE(view.skin()->currentState(), state);
    // grab() paints the view at once, so the paint path runs within the test under the invalid
    // style as well.
    QVERIFY(!view.grab().isNull());
    QCOMPARE(elementsOf(view).size(), 2);
    // The page keeps the style it was given.
    QCOMPARE(view.layoutStyle(), style);
}

void ViewsTest::layoutsOfTheStates_data()
{
    // NaN in the columns of the free, row and column layouts is never compared. In the metro rows
    // NaN as the row height has a meaning: it stands for square tiles, whose height is only known
    // once the column width is.
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("orientation");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<double>("columns");
    QTest::addColumn<double>("rowHeight");
    QTest::addColumn<int>("margin");
    // A scroller 480 - 2 × 6 = 468 wide: 2 tile columns (180), 2 (210).
    QTest::newRow("fullscreen") << "fullscreen" << "portrait" << "free" << NaN << NaN << 0;
    QTest::newRow("horizontal") << "horizontal" << "portrait" << "row" << NaN << NaN << 6;
    QTest::newRow("vertical") << "vertical" << "landscape" << "column" << NaN << NaN << 6;
    QTest::newRow("list portrait") << "list" << "portrait" << "grid" << 1.0 << 67.0 << 6;
    QTest::newRow("list landscape") << "list" << "landscape" << "grid" << 2.0 << 67.0 << 6;
    QTest::newRow("metro portrait") << "metro" << "portrait" << "grid" << 2.0 << NaN << 6;
    QTest::newRow("metro landscape") << "metro" << "landscape" << "grid" << 2.0 << NaN << 6;
}

// Shows the same three controls under each style and checks the layout class, the margin and the
// places. The width of 480 leaves 468 for the scroller: 468 / 180 is 2.6 and 468 / 210 is 2.2, so
// both metro states come to two columns.
void ViewsTest::layoutsOfTheStates()
{
    QFETCH(QString, style);
    QFETCH(QString, orientation);
    QFETCH(QString, layout);
    QFETCH(double, columns);
    QFETCH(double, rowHeight);
    QFETCH(int, margin);
    View view(nullptr, orientation, style);
    for (int i = 0; i < 3; ++i)
        addProbe<Fake::TextControl>(view, 10 + i);
    view.resize(480, 800);
    view.show();
    _Clocks->step();
    ViewSkin* skin = skinOf(view);
    QVERIFY(skin);
    QLayout* groupLayout = view.controlsGroup()->layout();
    QVERIFY(groupLayout);
    QCOMPARE(groupLayout->count(), 3);
    QCOMPARE(skin->innerMargin(), margin);
    if (layout == QLatin1String("free")) {
        QVERIFY(qobject_cast<Viewer::Skins::FreeLayout*>(groupLayout));
    } else if (layout == QLatin1String("row") || layout == QLatin1String("column")) {
        auto* box = qobject_cast<QBoxLayout*>(groupLayout);
        QVERIFY(box);
        QCOMPARE(box->direction(), layout == QLatin1String("row") ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    } else {
        Layouts::GridLayout* grid = skin->gridLayout();
        QVERIFY(grid);
        QCOMPARE(grid->columns(), columns);
        // Square tiles: the row height is the column width.
        QCOMPARE(grid->rowHeight(), std::isnan(rowHeight) ? grid->columnWidth() : rowHeight);
    }
    // Elements do not overlap except in the free layout, where each fills the group.
    const QList<QWidget*> elements = elementsOf(view);
    // Each element is compared with the first one. The first itself is compared with an empty
    // QRect, which intersects nothing, so it never fails against its own geometry.
    for (QWidget* element : elements) {
        if (layout == QLatin1String("free"))
            QCOMPARE(element->geometry(), view.controlsGroup()->rect());
        else
            QVERIFY2(!element->geometry().intersects(elements.first() == element ? QRect()
                                                                                  : elements.first()->geometry()),
                     qPrintable(layout));
    }
}

void ViewsTest::spansOfTheStates_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("orientation");
    QTest::addColumn<QString>("columnsSetting");
    // Row span, column span of text, page, link, gallery, map, timetable.
    QTest::addColumn<QList<double>>("spans");
    QTest::newRow("list portrait") << "list" << "portrait" << ""
                                   << QList<double>{1, 1, 1, 1, 1, 1, 4, 1, 5, 1, 4, 1};
    QTest::newRow("list landscape") << "list" << "landscape" << ""
                                    << QList<double>{1, 1, 1, 1, 1, 1, 4, 1, 2, 1, 4, 2};
    QTest::newRow("metro portrait, 5 columns")
        << "metro" << "portrait" << "5" << QList<double>{1, 5, 1, 1, 1, 1, 2, 5, 2, 5, 2, 5};
    // In landscape the timetable takes at most 4 columns, or all of them when there are fewer:
    // with 5 columns it gets 4, in the next row with 3 columns it gets 3. In portrait it takes the
    // whole row.
    QTest::newRow("metro landscape, 5 columns")
        << "metro" << "landscape" << "5" << QList<double>{1, 5, 1, 1, 1, 1, 2, 5, 2, 5, 2, 4};
    QTest::newRow("metro landscape, 3 columns")
        << "metro" << "landscape" << "3" << QList<double>{1, 3, 1, 1, 1, 1, 2, 3, 2, 3, 2, 3};
    // A count from the service is cut to a whole number from 1 to the grid's cap.
    QTest::newRow("metro portrait, 2.7 columns")
        << "metro" << "portrait" << "2.7" << QList<double>{1, 2, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2};
    QTest::newRow("metro portrait, 1e9 columns")
        << "metro" << "portrait" << "1e9" << QList<double>{1, 128, 1, 1, 1, 1, 2, 128, 2, 128, 2, 128};
    QTest::newRow("metro landscape, -3 columns")
        << "metro" << "landscape" << "-3" << QList<double>{1, 1, 1, 1, 1, 1, 2, 1, 2, 1, 2, 1};
    QTest::newRow("metro portrait, Infinity columns")
        << "metro" << "portrait" << "Infinity" << QList<double>{1, 128, 1, 1, 1, 1, 2, 128, 2, 128, 2, 128};
    // 1e400 is too large for a double and becomes infinity, so it ends at the cap of 128 like the
    // row before it. At the other end -3, 0.5 and -Infinity all come to 1, as a grid needs at
    // least one column.
    QTest::newRow("metro portrait, 1e400 columns")
        << "metro" << "portrait" << "1e400" << QList<double>{1, 128, 1, 1, 1, 1, 2, 128, 2, 128, 2, 128};
    QTest::newRow("metro landscape, -Infinity columns")
        << "metro" << "landscape" << "-Infinity" << QList<double>{1, 1, 1, 1, 1, 1, 2, 1, 2, 1, 2, 1};
    QTest::newRow("metro landscape, 0.5 columns")
        << "metro" << "landscape" << "0.5" << QList<double>{1, 1, 1, 1, 1, 1, 2, 1, 2, 1, 2, 1};
    // The other states leave the spans as they were set.
    QTest::newRow("vertical") << "vertical" << "portrait" << "" << QList<double>{7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7};
}

void ViewsTest::spansOfTheStates()
{
    QFETCH(QString, style);
    QFETCH(QString, orientation);
    QFETCH(QString, columnsSetting);
    QFETCH(QList<double>, spans);
    if (!columnsSetting.isEmpty())
        loadSettings({{QStringLiteral("metroLayoutColumns"), columnsSetting}});
    View view(nullptr, orientation, style);
    const QList<Control*> controls{addProbe<Fake::TextControl>(view),    addProbe<Fake::PageControl>(view),
                                   addProbe<Fake::LinkControl>(view),    addProbe<Fake::GalleryControl>(view),
                                   addProbe<Fake::MapControl>(view),     addProbe<Fake::TimetableControl>(view)};
    // Every span starts at 7, a number that no grid state expects. Any other value found later was
    // therefore set by the skin, and a control the skin forgot would show up as 7.
    for (Control* control : controls) {
        control->setRowSpan(7);
        control->setColumnSpan(7);
    }
    view.resize(480, 800);
    view.show();
    _Clocks->step();
    QList<double> actual;
    for (const Control* control : controls)
        actual << control->rowSpan() << control->columnSpan();
    QCOMPARE(actual, spans);
    // The grid of a tile state uses the same bounded count as the spans.
    if (style == QLatin1String("metro"))
        QCOMPARE(skinOf(view)->gridLayout()->columns(), spans[1]);
}

// Portrait tiles need 180 units and landscape tiles 210, and the result is rounded down. 720 gives
// 4 and 3.43, so 4 and 3; 1000 gives 5.56 and 4.76, so 5 and 4; 170 has no room for one tile and
// gives 0.
void ViewsTest::tileColumnsFollowTheWidth_data()
{
    QTest::addColumn<int>("scrollerWidth");
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("portrait");
    QTest::addColumn<double>("landscape");
    QTest::newRow("720") << 720 << 1.0 << 4.0 << 3.0;
    QTest::newRow("1000") << 1000 << 1.0 << 5.0 << 4.0;
    // Measured before the scale factor: 1440 pixels at 2 are 720 units.
    QTest::newRow("1440 at 2x") << 1440 << 2.0 << 4.0 << 3.0;
    QTest::newRow("170") << 170 << 1.0 << 0.0 << 0.0;
}

void ViewsTest::tileColumnsFollowTheWidth()
{
    QFETCH(int, scrollerWidth);
    QFETCH(double, scale);
    QFETCH(double, portrait);
    QFETCH(double, landscape);
    _App->factor = scale;
    View view(nullptr, QStringLiteral("portrait"), QStringLiteral("metro"));
    // Without a skin: the defaults.
    QCOMPARE(view.metroPortraitLayoutColumns(), 3.0);
    QCOMPARE(view.metroLandscapeLayoutColumns(), 4.0);
    Fake::Probe* text = addProbe<Fake::TextControl>(view);
    addProbe<Fake::TextControl>(view);
    // The margin grows with the scale factor, 6 at 1 and 12 at 2, and has to be added on both
    // sides below so that the scroller gets exactly the width named in the row.
    const int margin = int(std::lround(6 * scale));
    // A first layout at 400 gives the grid a known count to start from. The row with 170 needs it,
    // because there the grid must keep the earlier count.
    view.resize(400, 800);
    view.show();
    _Clocks->step();
    QSignalSpy widths(&view, &View::widthChanged);
    view.resize(scrollerWidth + 2 * margin, 800);
    _Clocks->step();
    QCOMPARE(view.controlsScroller()->width(), scrollerWidth);
    QVERIFY(widths.count() >= 1);
    QCOMPARE(view.metroPortraitLayoutColumns(), portrait);
    QCOMPARE(view.metroLandscapeLayoutColumns(), landscape);
    // The grid follows a count of at least 1 and keeps the last one otherwise.
    const double before = 400 - 2 * margin >= 360 * scale ? 2 : 1;
    QCOMPARE(skinOf(view)->gridLayout()->columns(), portrait >= 1 ? portrait : before);
    // The spans keep the count of the last change of state; a span of 0 is 1.
    view.setOrientation(QStringLiteral("landscape"));
    _Clocks->step();
    QCOMPARE(text->columnSpan(), std::max(1.0, landscape));
}

void ViewsTest::firstLayoutAtTheRealWidth_data()
{
    QTest::addColumn<QString>("orientation");
    QTest::addColumn<bool>("placedFirst");
    QTest::addColumn<double>("columns");
    // A scroller 720 wide (the view 732 with its margins): 4 tile columns in
    // portrait, 3 in landscape.
    QTest::newRow("portrait, shown") << "portrait" << false << 4.0;
    QTest::newRow("landscape, shown") << "landscape" << false << 3.0;
    // As the container does it: sized and skinned while hidden, shown later.
    QTest::newRow("portrait, skinned hidden") << "portrait" << true << 4.0;
    QTest::newRow("landscape, skinned hidden") << "landscape" << true << 3.0;
}

// The view gets its final size before it is shown, so the first layout is the only one. If the
// columns were counted before the scroller had its width, the spans would be those of the default
// count and nothing later would correct them.
void ViewsTest::firstLayoutAtTheRealWidth()
{
    QFETCH(QString, orientation);
    QFETCH(bool, placedFirst);
    QFETCH(double, columns);
    QWidget window;
    window.resize(732, 800);
    // The window is its parent and deletes it, so the view is made with new and not freed here.
    auto* view = new View(nullptr, orientation, QStringLiteral("metro"), &window);
    Fake::Probe* text = addProbe<Fake::TextControl>(*view);
    Fake::Probe* page = addProbe<Fake::PageControl>(*view);
    Fake::Probe* gallery = addProbe<Fake::GalleryControl>(*view);
    view->setGeometry(window.rect());
    if (placedFirst) {
        // An explicit hide() keeps the view hidden when window.show() brings up its children. The
        // skin is then made for a view that has a size but has not been visible yet.
        view->hide();
        view->skin();
    }
    window.show();
    view->show();
    _Clocks->step();
    QCOMPARE(view->controlsScroller()->width(), 720);
    QCOMPARE(skinOf(*view)->gridLayout()->columns(), columns);
    // No later resize: the spans of the first layout already use the count.
    QCOMPARE(text->columnSpan(), columns);
    QCOMPARE(page->columnSpan(), 1.0);
    QCOMPARE(gallery->columnSpan(), columns);
    QCOMPARE(gallery->rowSpan(), 2.0);
    // The text's box takes the whole row.
    const QList<QWidget*> elements = elementsOf(*view);
    QCOMPARE(elements.size(), 3);
    // The elements follow the order of the controls, so the first is the text's box. Its full
    // width shows that the span of all columns really reached the grid.
    QCOMPARE(elements[0]->width(), view->controlsGroup()->width());
}

// A page taller than its viewport brings up the scroll bar, which takes its
// width from the viewport: the controls get their size once, at the width
// the bar leaves, and not first at the full width and then again.
void ViewsTest::tallPageIsLaidOutOnceBesideItsScrollBar()
{
    // Installed on the application, the filter sees the events of every object before their
    // receivers do. It returns false so that the resizes still take effect; counting must not
    // change the layout under test.
    struct ResizeCount : QObject
    {
        QHash<QObject*, int> counts;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Resize)
                ++counts[watched];
            return false;
        }
    } resizes;
    QWidget window;
    // A width of 450 leaves a scroller of 438, room for two tiles of 180. Thirty page buttons of
    // one tile each make 15 rows of square tiles, far taller than the 800 of the window, so the
    // vertical scroll bar is certain to appear.
    window.resize(450, 800);
    auto* view = new View(nullptr, QStringLiteral("portrait"), QStringLiteral("metro"), &window);
    for (int i = 0; i < 30; ++i)
        addProbe<Fake::PageControl>(*view, 100 + i);
    view->setGeometry(window.rect());
    // Counting starts after the view has its geometry and before the skin builds its parts, so the
    // resizes counted are those of the first layout.
    qApp->installEventFilter(&resizes);
    // As the container does it: skinned while hidden, shown a frame later.
    view->hide();
    view->skin();
    window.show();
    _Clocks->step();
    view->show();
    _Clocks->step();
    // Delivers what the frame left in the queue. A second layout that was only posted would
    // otherwise run after the counting and go unnoticed.
    QCoreApplication::sendPostedEvents();
    qApp->removeEventFilter(&resizes);
    QScrollArea* scroller = view->controlsScroller();
    // These checks secure the premise: the bar is there, the page is taller than the viewport, and
    // the group has the width that is left beside the bar. Without them a count of 1 would prove
    // nothing.
    QVERIFY(scroller->verticalScrollBar()->isVisible());
    QVERIFY(view->controlsGroup()->height() > scroller->viewport()->height());
    QCOMPARE(view->controlsGroup()->width(), scroller->viewport()->width());
    const QList<QWidget*> elements = elementsOf(*view);
    QCOMPARE(elements.size(), 30);
    for (QWidget* element : elements)
        QCOMPARE(resizes.counts.value(element), 1);
    QCOMPARE(resizes.counts.value(view->controlsGroup()), 1);
}

void ViewsTest::turningReappliesSpans()
{
    // Six columns make the two states differ for the timetable: 4 in landscape, where it is
    // limited, and all 6 in portrait.
    loadSettings({{QStringLiteral("metroLayoutColumns"), QStringLiteral("6")}});
    View view(nullptr, QStringLiteral("landscape"), QStringLiteral("metro"));
    Fake::Probe* timetable = addProbe<Fake::TimetableControl>(view);
    Fake::Probe* text = addProbe<Fake::TextControl>(view);
    view.resize(480, 800);
    view.show();
    _Clocks->step();
    QCOMPARE(view.skin()->currentState(), QStringLiteral("metroLandscape"));
    QCOMPARE(timetable->columnSpan(), 4.0);
    // Every control has the new orientation before the state changes.
    QList<std::optional<QString>> seen;
    // The slot runs inside the change of state and so catches the orientation the controls have at
    // that moment. The two entries expected later also show that the state changed only once.
    connect(view.skin(), &Components::Skin::currentStateChanged, this,
            [&] { seen << timetable->orientation() << text->orientation(); });
    view.setOrientation(QStringLiteral("portrait"));
    // The controls get the new orientation at once, within the setter; the skin's state follows
    // with the next frame, hence the step before it is read.
    QCOMPARE(text->orientation(), std::optional<QString>(QStringLiteral("portrait")));
    _Clocks->step();
    QCOMPARE(view.skin()->currentState(), QStringLiteral("metroPortrait"));
    QCOMPARE(seen, (QList<std::optional<QString>>{QStringLiteral("portrait"), QStringLiteral("portrait")}));
    QCOMPARE(timetable->columnSpan(), 6.0);
    QCOMPARE(timetable->rowSpan(), 2.0);
    view.setOrientation(QStringLiteral("landscape"));
    _Clocks->step();
    QCOMPARE(timetable->columnSpan(), 4.0);
}

// The free layout gives every control the whole group, and the group is just as large as the
// viewport, so there is nothing to scroll. The margin falls away as well, so the controls reach
// the edges.
void ViewsTest::fullscreenStacksControls()
{
    View view(nullptr, QStringLiteral("portrait"), QStringLiteral("fullscreen"));
    addProbe<Fake::TextControl>(view);
    addProbe<Fake::TextControl>(view);
    view.resize(400, 600);
    view.show();
    _Clocks->step();
    const QList<QWidget*> elements = elementsOf(view);
    QCOMPARE(elements.size(), 2);
    QCOMPARE(view.controlsGroup()->size(), view.controlsScroller()->viewport()->size());
    QCOMPARE(elements[0]->geometry(), view.controlsGroup()->rect());
    QCOMPARE(elements[1]->geometry(), view.controlsGroup()->rect());
    QCOMPARE(skinOf(view)->innerMargin(), 0);
}

// --- boxes, life and navigation -------------------------------------------------

void ViewsTest::controlsAreWrapped()
{
    // Without the editor flag the text gets a ControlWrapper and the web control stands bare; with
    // it both sit in a JunctionWrapper, which needs a place for its button. The hidden control
    // gets no element in either case but still counts in numControls().
    for (const bool editor : {false, true}) {
        View view(nullptr, QStringLiteral("portrait"), QStringLiteral("list"));
        view.setShowAddJunctionButton(editor);
        Fake::Probe* text = addProbe<Fake::TextControl>(view, 10);
        Fake::Probe* web = addProbe<Fake::WebControl>(view, 11);
        Fake::Probe* hidden = addProbe<Fake::TextControl>(view, 12);
        hidden->setHidden(true);
        view.resize(400, 600);
        view.show();
        _Clocks->step();
        const QList<QWidget*> elements = elementsOf(view);
        QCOMPARE(elements.size(), 2);
        QCOMPARE(view.numControls(), 3);
        if (editor) {
            QVERIFY(qobject_cast<JunctionWrapper*>(elements[0]));
            QVERIFY(qobject_cast<JunctionWrapper*>(elements[1]));
        } else {
            QVERIFY(qobject_cast<ControlWrapper*>(elements[0]));
            QCOMPARE(elements[1], web);
        }
        QVERIFY(elements[0]->isAncestorOf(text));
        QVERIFY(!view.controlsGroup()->isAncestorOf(hidden));
        // The boxes go, the controls stay with the view.
        QPointer<QWidget> box = elements[0];
        view.removeControls();
        QVERIFY(!box);
        QVERIFY(elementsOf(view).isEmpty());
        QCOMPARE(view.numControls(), 3);
        // The control must be out of its box before the box is deleted, or Qt would delete it
        // along with its parent. It is left without a parent widget while the view keeps it in its
        // list, so createControls() can box it again.
        QVERIFY(!text->parent());
        view.createControls();
        QCOMPARE(elementsOf(view).size(), 2);
    }
    // A view deletes its controls with it.
    QPointer<Control> control;
    {
        View view(nullptr, QStringLiteral("portrait"), QStringLiteral("list"));
        control = addProbe<Fake::TextControl>(view);
        view.show();
        _Clocks->step();
    }
    QVERIFY(!control);
}

// The view is never shown, so the hooks must not depend on a skin. dispose() calls unload before
// dispose on each control, and a hidden control gets all the hooks too. Adding null changes
// nothing.
void ViewsTest::lifeHooksRunOverAllControls()
{
    View view(nullptr, QStringLiteral("portrait"), QStringLiteral("list"));
    Fake::Probe* a = addProbe<Fake::TextControl>(view);
    Fake::Probe* b = addProbe<Fake::TextControl>(view);
    b->setHidden(true);
    // Inserted at the front; an index past the end appends.
    Fake::Probe* c = new Fake::TextControl;
    view.addControl(c, 0);
    Fake::Probe* d = new Fake::TextControl;
    view.addControl(d, 99);
    view.addControl(nullptr);
    QCOMPARE(view.controls(), (QList<Control*>{c, a, b, d}));
    view.resume();
    view.dispose();
    for (const Fake::Probe* probe : {a, b, c, d})
        QCOMPARE(probe->hooks, (QStringList{"resume", "unload", "dispose"}));
}

void ViewsTest::titleBarFollowsTheView()
{
    loadContent({item(1, -1, "<Page label=\"Home\"/>"), item(2, 1, "<Page label=\"\"/>"), item(3, 1, "<Text/>")});
    const auto root = build(1);
    root->resize(400, 600);
    root->show();
    _Clocks->step();
    Viewer::Component::TitleBar* bar = skinOf(*root)->titleBar();
    QCOMPARE(bar->title(), std::optional<QString>(QStringLiteral("Home")));
    QVERIFY(!root->allowTitleBack());
    QVERIFY(!root->allowTitleAdvancedBack());
    QVERIFY(bar->isVisible());
    // Switching the title bar takes effect without a step: the area with the scroller moves up to
    // 0 when the bar goes and back to 60, the height of the bar, when it returns.
    root->setAllowTitleBar(false);
    QVERIFY(!bar->isVisible());
    QCOMPARE(root->controlsScroller()->parentWidget()->geometry().top(), 0);
    root->setAllowTitleBar(true);
    QVERIFY(bar->isVisible());
    QCOMPARE(root->controlsScroller()->parentWidget()->geometry().top(), 60);

    loadSettings({{QStringLiteral("advancedBackButton"), QStringLiteral("true")}});
    const auto child = build(2);
    child->resize(400, 600);
    child->show();
    _Clocks->step();
    Viewer::Component::TitleBar* childBar = skinOf(*child)->titleBar();
    // An empty label is a title that is empty, which is not the same as no title: the view without
    // content further down gives no value at all.
    QCOMPARE(childBar->title(), std::optional<QString>(QString()));
    QVERIFY(child->allowTitleBack());
    QVERIFY(childBar->showAdvancedBack());
    // The advanced back button depends on the back button. Taking back away removes both, although
    // the setting still asks for the advanced one.
    child->setAllowTitleBack(false);
    QVERIFY(!child->allowTitleBack());
    QVERIFY(!childBar->showAdvancedBack());
    // No content: no title.
    View bare(nullptr, QStringLiteral("portrait"), QStringLiteral("list"));
    QVERIFY(!bare.title());
    QCOMPARE(bare.contentId(), -1.0);
    QVERIFY(!bare.hasParentId());
}

void ViewsTest::titleBarCommandsReachTheHandler()
{
    // A chain of pages in which 4 lies under 3, 3 under 2 and 2 under 1. From page 4, home walks
    // up to the topmost ancestor, 1, and back goes one step, to 3.
    loadContent({item(1, -1, "<Page/>"), item(2, 1, "<Page/>"), item(3, 2, "<Page/>"), item(4, 3, "<Page/>")});
    const auto deep = build(4);
    deep->resize(400, 600);
    deep->show();
    _Clocks->step();
    Viewer::Component::TitleBar* bar = skinOf(*deep)->titleBar();
    Q_EMIT bar->home();
    Q_EMIT bar->back();
    QCOMPARE(_Handler.calls.size(), 2);
    QCOMPARE(_Handler.calls[0].id, 1.0);
    QCOMPARE(_Handler.calls[1].id, 3.0);

    // On the root page: home does nothing, back goes to the host page when
    // there is one.
    _Handler.calls.clear();
    const auto root = build(1);
    root->home();
    root->back();
    QVERIFY(_Handler.calls.isEmpty());
    Platform::FakeHostPageBridge bridge;
    Platform::HostPageBridge::install(&bridge);
    root->back();
    QCOMPARE(bridge.calls.size(), 1);
    QCOMPARE(bridge.calls[0].first, QStringLiteral("MainMenuBackNavigation"));

    // A page whose ancestor is missing from the cache goes to the root page.
    loadContent({item(1, -1, "<Page/>"), item(3, 2, "<Page/>"), item(4, 3, "<Page/>")});
    _Handler.calls.clear();
    build(4)->home();
    QCOMPARE(_Handler.calls.size(), 1);
    QVERIFY(std::isnan(_Handler.calls[0].id));

    // Ancestors that form a loop, and a page that is its own parent: the
    // walk ends, and home goes to the root page.
    loadContent({item(1, -1, "<Page/>"), item(3, 4, "<Page/>"), item(4, 3, "<Page/>"), item(5, 5, "<Page/>")});
    for (const double id : {4.0, 5.0}) {
        _Handler.calls.clear();
        build(id)->home();
        QCOMPARE(_Handler.calls.size(), 1);
        QVERIFY(std::isnan(_Handler.calls[0].id));
    }

    // The language button moves to the next language.
    AppStringTableManager::Instance()->setCurrentLanguageId(1);
    Q_EMIT bar->languageChanged();
    QCOMPARE(AppStringTableManager::Instance()->currentLanguageId(), 2.0);

    // Navigation passes through; without a handler it is dropped.
    deep->navigateToRoot();
    QVERIFY(std::isnan(_Handler.calls.last().id));
    deep->navigateToTemp(nullptr, nullptr);
    QCOMPARE(_Handler.calls.last().what, QStringLiteral("temp"));
    const qsizetype count = _Handler.calls.size();
    // Taking the handler away from a living view is allowed. Later navigation must neither fail
    // nor reach the old handler, so the count stays where it was.
    deep->setContentEventHandler(nullptr);
    deep->home();
    deep->navigateToContent(5);
    QCOMPARE(_Handler.calls.size(), count);
}

void ViewsTest::titleMenu()
{
    // Registered before the view is built, so that the view makes this menu instead of its usual
    // one; the cast below would give null otherwise.
    ComponentFactory::registerComponent<Fake::TitleMenu>();
    Fake::TitleMenu::filled = 0;
    loadContent({item(1, -1, "<Page/>"), item(2, 1, "<Page/>")});
    const auto root = build(1);
    root->resize(400, 600);
    root->show();
    _Clocks->step();
    auto* menu = qobject_cast<Fake::TitleMenu*>(root->titleMenu());
    QVERIFY(menu);
    QCOMPARE(Fake::TitleMenu::filled, 1);
    QVERIFY(menu->numEntries() > 0);
    QCOMPARE(menu->parentWidget(), root->componentsGroup());
    QVERIFY(menu->isHidden());
    QCOMPARE(menu->geometry().top(), 52);
    QCOMPARE(menu->geometry().width(), 200);
    // QRect::right() is the last pixel inside, left + width - 1. A right edge of 388 with a width
    // of 200 means a left edge of 189 and a gap of 11 to the edge of the view.
    QCOMPARE(menu->geometry().right(), 400 - 11 - 1);
    // Without credentials at the controller there is no menu button.
    QVERIFY(!root->allowTitleMenu());
    BL::Controller::instance()->setCredentials(
        std::make_shared<ServiceAccess::Transfer::Credentials>(QStringLiteral("App")));
    QVERIFY(root->allowTitleMenu());
    root->setAllowTitleMenu(false);
    QVERIFY(!root->allowTitleMenu());
    root->setAllowTitleMenu(true);
    SettingManager::instance().setViewerRunsInPreviewMode(true);
    QVERIFY(!root->allowTitleMenu());
    SettingManager::instance().setViewerRunsInPreviewMode(false);
    QVERIFY(skinOf(*root)->titleBar()->showMenu());
    // A page with a parent offers none.
    const auto child = build(2);
    child->show();
    _Clocks->step();
    // The child page has the menu component all the same. Only the permission to open it is
    // missing, so titleMenu() being set does not mean that the menu is offered.
    QVERIFY(child->titleMenu());
    QVERIFY(!child->allowTitleMenu());
    // The menu command toggles it.
    root->menu();
    QVERIFY(menu->isVisible());
    root->menu();
    QVERIFY(menu->isHidden());
}

void ViewsTest::menuButtonPressedEvent()
{
    QCOMPARE(MenuButtonPressedEvent::TYPE, QStringLiteral("menuButtonPressedEvent"));
    // It reaches the button that raises it and nobody above it.
    struct Listener : QObject
    {
        QList<std::pair<QObject*, double>> seen;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            // The cast is valid only behind this test of the type, because the filter sees all
            // other events of both widgets as well.
            if (event->type() == MenuButtonPressedEvent::eventType())
                seen.append({watched, static_cast<MenuButtonPressedEvent*>(event)->ContentId()});
            return false;
        }
    } listener;
    QWidget page;
    auto* button = new QWidget(&page);
    page.installEventFilter(&listener);
    button->installEventFilter(&listener);
    MenuButtonPressedEvent event(42);
    QVERIFY(!event.bubbles());
    QVERIFY(!event.cancelable());
    event.dispatch(button);
    // Dispatching to null does nothing: the count below stays at the one event the button
    // received.
    event.dispatch(nullptr);
    QCOMPARE(listener.seen.size(), 1);
    QCOMPARE(listener.seen[0].first, button);
    QCOMPARE(listener.seen[0].second, 42.0);
    QVERIFY(MenuButtonPressedEvent::eventType() > QEvent::User);
    // clone() returns a new event that the caller owns, hence the unique_ptr. The copy has to be
    // of the derived class and keep the id, or the cast below would read a wrong object.
    std::unique_ptr<QEvent> copy(event.clone());
    QCOMPARE(static_cast<MenuButtonPressedEvent*>(copy.get())->ContentId(), 42.0);
}

// Requests come from a control or from the view and end at the scroll bar of the page. With 12
// rows the group is 870 high and the viewport 528, so the bar runs from 0 to 342. Scrolling by -40
// from the bottom gives 302, and by -40 from the top it stays at 0.
void ViewsTest::scrollRequestsMoveThePage()
{
    View view(nullptr, QStringLiteral("portrait"), QStringLiteral("list"));
    // Requests before the skin exists are ignored.
    view.scrollToBottom();
    QList<Fake::Probe*> controls;
    for (int i = 0; i < 12; ++i)
        controls << addProbe<Fake::TextControl>(view, 10 + i);
    view.resize(400, 600);
    view.show();
    _Clocks->step();
    QScrollBar* bar = view.controlsScroller()->verticalScrollBar();
    const int range = view.controlsGroup()->height() - view.controlsScroller()->viewport()->height();
    // 12 rows of 67 with gaps of 6 in a viewport of 600 - 60 - 12.
    QCOMPARE(view.controlsGroup()->height(), 12 * 67 + 11 * 6);
    QCOMPARE(range, 870 - 528);
    controls[3]->scrollToBottom();
    QCOMPARE(bar->value(), range);
    controls[3]->scrollVertical(-40);
    QCOMPARE(bar->value(), range - 40);
    controls[0]->scrollToTop();
    QCOMPARE(bar->value(), 0);
    controls[0]->scrollVertical(-40);
    QCOMPARE(bar->value(), 0);
    view.scrollVertical(100);
    QCOMPARE(bar->value(), 100);
    // NaN has no defined value as an integer, so it has to be dropped before it reaches the scroll
    // bar; the position stays at 100.
    view.scrollVertical(NaN);
    QCOMPARE(bar->value(), 100);
    view.scrollToBottom();
    QCOMPARE(bar->value(), range);
    view.scrollToTop();
    QCOMPARE(bar->value(), 0);

    // A page in one row scrolls sideways.
    View row(nullptr, QStringLiteral("portrait"), QStringLiteral("horizontal"));
    QList<Fake::Probe*> wide;
    for (int i = 0; i < 3; ++i) {
        wide << addProbe<Fake::TextControl>(row, 10 + i);
        wide.last()->hint = QSize(300, 100);
        // Three controls that cannot shrink below 300 need at least 900, far more than a view 400
        // wide offers. With the size hint alone the box layout could squeeze them and leave
        // nothing to scroll.
        wide.last()->setMinimumWidth(300);
    }
    row.resize(400, 600);
    row.show();
    _Clocks->step();
    QScrollBar* across = row.controlsScroller()->horizontalScrollBar();
    const int width = row.controlsGroup()->width() - row.controlsScroller()->viewport()->width();
    QVERIFY(width > 0);
    wide[1]->scrollToRight();
    QCOMPARE(across->value(), width);
    wide[1]->scrollHorizontal(-50);
    QCOMPARE(across->value(), width - 50);
    row.scrollToLeft();
    QCOMPARE(across->value(), 0);

    // Content shorter than the viewport stays at the start.
    View shortPage(nullptr, QStringLiteral("portrait"), QStringLiteral("list"));
    // Two rows of 67 with a gap of 6 are 140 high in a viewport of 528. The bar has no range then,
    // so a request for the bottom leaves it at 0.
    Fake::Probe* one = addProbe<Fake::TextControl>(shortPage);
    addProbe<Fake::TextControl>(shortPage);
    shortPage.resize(400, 600);
    shortPage.show();
    _Clocks->step();
    one->scrollToBottom();
    QCOMPARE(shortPage.controlsScroller()->verticalScrollBar()->value(), 0);
}

// The policy of the page is made from the flags of all its controls, separately for each
// direction: a single control that forbids scrolling turns it off, and it comes back only when
// none forbids it any more. Changes reach the scroll area at once, without a step.
void ViewsTest::scrollFlagsSetThePolicies()
{
    View view(nullptr, QStringLiteral("portrait"), QStringLiteral("list"));
    Fake::Probe* a = addProbe<Fake::TextControl>(view);
    Fake::Probe* b = addProbe<Fake::TextControl>(view);
    view.show();
    _Clocks->step();
    QCOMPARE(view.verticalScrollPolicy(), QStringLiteral("auto"));
    a->setAllowVerticalScroll(false);
    QCOMPARE(view.verticalScrollPolicy(), QStringLiteral("off"));
    QCOMPARE(view.controlsScroller()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // The second control forbids scrolling before the first allows it again. If the policy simply
    // followed the last flag set, it would now be auto; it has to stay off because of b.
    b->setAllowVerticalScroll(false);
    a->setAllowVerticalScroll(true);
    QCOMPARE(view.verticalScrollPolicy(), QStringLiteral("off"));
    b->setAllowVerticalScroll(true);
    QCOMPARE(view.verticalScrollPolicy(), QStringLiteral("auto"));
    QCOMPARE(view.controlsScroller()->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    b->setAllowHorizontalScroll(false);
    QCOMPARE(view.horizontalScrollPolicy(), QStringLiteral("off"));
    QCOMPARE(view.verticalScrollPolicy(), QStringLiteral("auto"));
}

// QTEST_MAIN makes one application for the whole run, which is why the fixture has to reset shared
// state by itself. The moc file is included after it because classes with Q_OBJECT are declared in
// this source file and not in a header; without it their meta objects would be missing at link
// time.
QTEST_MAIN(ViewsTest)
#include "tst_Views.moc"

// Page tiles, link tiles, host-page callback tiles, the web link and the
// screensaver slide.

#include "BL/AppStringTableManager.h"
#include "BL/CacheManager.h"
#include "BL/InMemoryCache.h"
#include "BL/SettingManager.h"
#include "BL/VariableContainer/SettingVariableContainer.h"
#include "Core/Components/FadeEffect.h"
#include "Core/Components/FailsafeImage.h"
#include "Core/Components/StyleManager.h"
#include "Core/Components/VantelApplication.h"
#include "Core/Platform/UrlOpener.h"
#include "Core/Time/Clock.h"
#include "Core/Time/FrameClock.h"
#include "Core/Xml/XmlElement.h"
#include "ServiceAccess/Transfer/Objects/Content.h"
#include "Support/Contrast.h"
#include "Support/ImageOnlyCache.h"
#include "Support/ScaledApplication.h"
#include "Support/UrlOpeners.h"
#include "Viewer/Component/MenuButton.h"
#include "Viewer/ControlFactory.h"
#include "Viewer/Controls/CallbackPageControl.h"
#include "Viewer/Controls/ImageControl.h"
#include "Viewer/Controls/LinkControl.h"
#include "Viewer/Controls/PageControl.h"
#include "Viewer/Controls/ScreensaverControl.h"
#include "Viewer/Controls/WebLink.h"
#include "Viewer/Event/MenuButtonPressedEvent.h"
#include "Viewer/Interface/IContentEventHandler.h"
#include "Viewer/Language/German.h"
#include "Viewer/Skins/MenuButtonListSkin.h"
#include "Viewer/Skins/MenuButtonMetroSkin.h"
#include "Viewer/Skins/PageControlSkin.h"
#include "Viewer/Views/ScreensaverView.h"
#include "Viewer/Views/View.h"
#include "Viewer/Views/ViewBuilder.h"

#include <QLabel>
#include <QLayout>
#include <QSignalSpy>
#include <QtTest>
#include <cmath>
#include <memory>

using namespace Vantel::Pagora::Viewer;
using Vantel::Core::Components::StyleManager;
using Vantel::Core::Components::VantelApplication;
using Vantel::Tests::FakeUrlOpener;
using Vantel::Core::Platform::UrlOpener;
using Vantel::Core::Xml::XmlElement;
using Vantel::Pagora::BL::AppStringTableManager;
using Vantel::Pagora::BL::CacheManager;
using Vantel::Pagora::BL::InMemoryCache;
using Vantel::Pagora::BL::SettingManager;
using Vantel::Pagora::ServiceAccess::Transfer::Objects::Content;
using Vantel::Pagora::Util::Data::ServiceImageData;
using Controls::CallbackPageControl;
using Controls::LinkControl;
using Controls::PageControl;
using Controls::ScreensaverControl;
using Controls::WebLink;

namespace {

// The one language id handed to getContent(), createView() and setLanguageId(), so contents and
// views are asked for in the same language in each test.
const double LANGUAGE = 1;

// Plays the view container: records what the controls ask for.
class RecordingHandler : public Interface::IContentEventHandler
{
public:
    // Guarded pointers, because a recorded content may be deleted before the test looks at it. A
    // deleted one then reads as null instead of dangling, which callbackPageOutlivesTile() relies
    // on.
    struct Temp
    {
        QPointer<Content> page;
        QPointer<Content> control;
    };
    QList<double> contents;
    QList<double> apps;
    QList<Temp> temps;

    // The three overrides just append to their list, in the order of the calls. A test can
    // therefore compare a whole list and notice a second, unwanted call as well as an absent one.
    // The optional string list is not recorded.
    void navigateToApp(double appId, const std::optional<QStringList>&) override { apps.append(appId); }
    void navigateToContent(double contentId, const std::optional<QStringList>&) override
    {
        contents.append(contentId);
    }
    void navigateToTemp(Content* page, Content* control) override { temps.append(Temp{page, control}); }
};

// The documents of an in-memory cache; every picture request is answered
// at once with a small picture (as the device cache answers with a bitmap).
class PictureCache final : public Vantel::Tests::ImageOnlyCache
{
public:
    int requests = 0;

    // Documents are passed through to a real InMemoryCache held as a member, so the CacheManager
    // reads back exactly what fillCache() stored. Only the picture request is answered
    // differently.
    void initialize(const QString& key) override { _Documents.initialize(key); }
    void saveXML(const QString& key, const XmlElement& document) override { _Documents.saveXML(key, document); }
    XmlElement loadXML(const QString& key) const override { return _Documents.loadXML(key); }
    // The callback runs before this method returns, so no event loop is needed for a picture to
    // arrive. Without a callback the request is just counted; without data the callback gets a
    // default-made result; otherwise it gets the same picture whatever image id was asked for.
    void getImageURL(const std::optional<ServiceImageData>& data, ImageCallback callback, QObject*) override
    {
        ++requests;
        if (!callback)
            return;
        if (!data) {
            callback(ImageResult());
            return;
        }
        QImage image(40, 40, QImage::Format_ARGB32);
        image.fill(Qt::red);
        callback(ImageResult(image));
    }

private:
    InMemoryCache _Documents;
};

// Receives the press event of a tile without handler.
class PressListener : public QObject
{
public:
    // The ids of the seen press events, in order of arrival.
    QList<double> ids;
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The event type is a value obtained at run time, so it is compared first; the static_cast
        // below is valid only after that match.
        if (event->type() == Event::MenuButtonPressedEvent::eventType())
            ids.append(static_cast<Event::MenuButtonPressedEvent*>(event)->ContentId());
        // False lets the event go on to the watched object, so listening does not change what the
        // control does.
        return false;
    }
};

// Makes a single active content without the cache. The id fills both contentId and position:
// contentOf(5, 1, ...) gives contentId 5, position 5 and parentId 1. The caller owns the result
// while the controls get a raw pointer, so the content is declared before its control and is
// destroyed after it.
std::unique_ptr<Content> contentOf(double id, double parentId, const QString& element)
{
    // The element is filled in by the last arg(), so percent signs inside it, as in the "icon
    // garbage" row, are not taken for place markers by a later one. It has to be well-formed XML,
    // since the whole string is parsed.
    const QString item = QStringLiteral("<ContentItem contentId=\"%1\" parentId=\"%2\" isActive=\"true\" "
                                        "position=\"%1\">%3</ContentItem>")
                             .arg(id)
                             .arg(parentId)
                             .arg(element);
    return Content::fromXML(XmlElement::parse(item));
}

// The content document of the cache, item by item.
struct Item
{
    // One entry of the content document. The id also serves as the position, parentId -1 marks the
    // root in these tests, and element is the XML text of the control. Entries are active unless
    // the fourth value says otherwise.
    double id;
    double parentId;
    QString element;
    bool active = true;
};

// Builds a flat document: parents and children stand side by side as ContentItem elements and are
// tied together by parentId alone, so the element of an item never holds its child items.
XmlElement contentsDocument(const QList<Item>& items)
{
    XmlElement root = XmlElement::create(QStringLiteral("Contents"));
    for (const Item& item : items) {
        XmlElement child = root.appendElement(QStringLiteral("ContentItem"));
        child.setAttribute(QStringLiteral("contentId"), QString::number(item.id));
        child.setAttribute(QStringLiteral("parentId"), QString::number(item.parentId));
        child.setAttribute(QStringLiteral("isActive"), item.active ? QStringLiteral("true") : QStringLiteral("false"));
        child.setAttribute(QStringLiteral("position"), QString::number(item.id));
        // The element text is parsed on its own and hung below the item, so each Item::element
        // needs exactly one root element.
        child.appendChild(XmlElement::parse(item.element));
    }
    return root;
}

} // namespace

// The macro specialises a Qt template and has to stand at global scope, which is why the unnamed
// namespace is closed before it and opened again after it. It lets a list of items be a column of
// test data, as slideWithinItself_data() needs.
Q_DECLARE_METATYPE(QList<Item>)

namespace {

// Reaches the button through the control's skin. The result is null while there is no
// PageControlSkin, so the tests call show() on the control before they use it.
Component::MenuButton* menuButtonOf(PageControl& control)
{
    auto* skin = qobject_cast<Skins::PageControlSkin*>(control.skin());
    return skin ? skin->menuButton() : nullptr;
}

} // namespace

// Drives the page controls of the viewer and checks what they show and whom they call when
// touched. Each test gets fresh clocks, window and cache from init(), and cleanup() resets the
// application-wide singletons, so no test sees the settings or contents of the one before.
// Outgoing calls end in two recorders: RecordingHandler for navigation inside the viewer and the
// fake opener for addresses handed to the system. Time and frames move only when a test steps
// them, so waits and fades are exact.
class PageControlsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls these two by name around each test function, and again for each data row of it.
    void init();
    void cleanup();

    void registry();
    // A slot ending in _data fills the table for the slot of the same name without that ending,
    // which then runs once per row. Both names have to be changed together.
    void tileAttributes_data();
    void tileAttributes();
    void tileFollowsItsFields();
    void tileStyle();
    void tilePicture();
    void tapOpensOwnPage();
    void tapWithoutHandlerRaisesPress();
    void tileOpensFromAnyPointOfItsFace_data();
    void tileOpensFromAnyPointOfItsFace();
    void tileTextReadableAtRest_data();
    void tileTextReadableAtRest();
    void callbackPage_data();
    void callbackPage();
    void callbackPageOutlivesTile();
    void callbackPageWithoutHandler();
    void linkTouch_data();
    void linkTouch();
    void webLink_data();
    void webLink();
    void webLinkWithHandler();
    void webLinkLabelClick();

    void slideWaitTime_data();
    void slideWaitTime();
    void slideLayoutFlags();
    void slideLifeCycle();
    void slideResumedBeforeSkin();
    void slideOrientation();
    void slideOfInactiveChildren();
    void slideWithinItself_data();
    void slideWithinItself();
    void slidesOnTheScreensaverPage();

private:
    void fillCache(const QList<Item>& items);
    // A root page of tiles in a window of its own of the given size, at the
    // scale the app gives that window (shorter side / 550), made as the view
    // container makes a page: hidden over the shown window, laid out, then
    // shown. The tile under test has the content id 10.
    std::unique_ptr<Views::View> showTilePage(const QSize& size, const QString& tile, RecordingHandler* handler);

    // Both clocks are installed by raw pointer, so these members have to stay alive until
    // cleanup() has installed null in their place.
    std::unique_ptr<Vantel::Core::Time::ManualFrameClock> _Frames;
    std::unique_ptr<Vantel::Core::Time::ManualClock> _Clock;
    // The window of the current test. showTilePage() replaces it with a scaled one.
    std::unique_ptr<VantelApplication> _App;
    // Shared with the CacheManager, and kept here so that fillCache() can write to the very cache
    // the manager reads.
    std::shared_ptr<PictureCache> _Cache;
    // A plain member that lives through the whole run, unlike the objects above; init() therefore
    // has to empty its list for each test.
    FakeUrlOpener _Opener;
};

void PageControlsTest::init()
{
    // The clocks are installed before the window is made, and cleanup() removes them after the
    // window is gone, so the window lives its whole life on the manual clocks.
    _Frames = std::make_unique<Vantel::Core::Time::ManualFrameClock>();
    Vantel::Core::Time::FrameClock::install(_Frames.get());
    // A fixed start time. From here it moves only through advance(), so waits do not depend on the
    // speed of the machine.
    _Clock = std::make_unique<Vantel::Core::Time::ManualClock>(
        QDateTime(QDate(2026, 6, 1), QTime(12, 0)).toMSecsSinceEpoch());
    Vantel::Core::Time::Clock::install(_Clock.get());
    _App = std::make_unique<VantelApplication>();
    AppStringTableManager::Instance()->InitialStringTable(Language::German());
    _Cache = std::make_shared<PictureCache>();
    // The cache is still empty here. Tests that need documents call fillCache(), which initializes
    // the manager a second time.
    CacheManager::instance()->initialize(_Cache, 103);
    _Opener.opened.clear();
    UrlOpener::install(&_Opener);
}

void PageControlsTest::cleanup()
{
    // Objects given to deleteLater() are destroyed now, while window, singletons and clocks still
    // exist. Deferred deletions are not carried out by themselves here, because no event loop is
    // running between the tests.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    UrlOpener::install(nullptr);
    CacheManager::resetInstance();
    AppStringTableManager::resetInstance();
    // Settings and styles outlive a test, so web mode, the metro layout or the colours set by one
    // test would otherwise show up in the next.
    SettingManager::instance().resetForTest();
    StyleManager::instance().resetForTest();
    _App.reset();
    // Uninstalled first and destroyed afterwards, so that the installed pointer never refers to a
    // clock that is gone.
    Vantel::Core::Time::Clock::install(nullptr);
    Vantel::Core::Time::FrameClock::install(nullptr);
    _Clock.reset();
    _Frames.reset();
}

// Replaces the content document and initializes the manager again, since the initialize() in
// init() ran on an empty cache. Call it before getContent() and before any view is built.
void PageControlsTest::fillCache(const QList<Item>& items)
{
    _Cache->saveXML(CacheManager::KEY_CONTENT + QStringLiteral("1"), contentsDocument(items));
    // Same arguments as in init(); it has to follow saveXML(), or the manager would be set up
    // before the items are there.
    CacheManager::instance()->initialize(_Cache, 103);
}

void PageControlsTest::registry()
{
    // getControl() returns an owning pointer. The temporary lives until the end of the full
    // expression, so the object is still alive while its type is checked.
    QVERIFY(qobject_cast<PageControl*>(ControlFactory::getControl(QStringLiteral("Page")).get()));
    QVERIFY(qobject_cast<LinkControl*>(ControlFactory::getControl(QStringLiteral("Link")).get()));
    QVERIFY(qobject_cast<CallbackPageControl*>(ControlFactory::getControl(QStringLiteral("CallbackPage")).get()));
    QVERIFY(qobject_cast<ScreensaverControl*>(ControlFactory::getControl(QStringLiteral("Screensaver")).get()));
}

void PageControlsTest::tileAttributes_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("text2");
    QTest::addColumn<QString>("info");
    // NaN is unequal to every number, itself included, so the test asks isnan() and does not
    // compare the value.
    QTest::addColumn<double>("iconId"); // NaN: no icon

    const double none = std::nan("");
    // The icon attribute is a list of key=value pairs joined by an ampersand, which has to be
    // escaped in XML. After parsing, the id pair gives the image id 815.
    QTest::newRow("all four") << R"(<Page label="Theorie" text="Klasse B" info="12 neu" icon="id=815&amp;crop=0,0,64,64"/>)"
                              << "Theorie" << "Klasse B" << "12 neu" << 815.0;
    QTest::newRow("none given") << "<Page/>" << "" << "" << "" << none;
    // This row and the next four pin down when a tile has no icon: the attribute is empty, has no
    // id, has an id that is not a number or is 0, or cannot be taken apart. The label has to come
    // through unharmed each time.
    QTest::newRow("empty icon") << R"(<Page label="Preise" icon=""/>)" << "Preise" << "" << "" << none;
    QTest::newRow("icon without id") << R"(<Page label="A" icon="crop=0,0,10,10"/>)" << "A" << "" << "" << none;
    QTest::newRow("icon id no number") << R"(<Page label="A" icon="id=abc"/>)" << "A" << "" << "" << none;
    QTest::newRow("icon id zero") << R"(<Page label="A" icon="id=0"/>)" << "A" << "" << "" << none;
    QTest::newRow("icon garbage") << R"(<Page label="A" icon="%%=&amp;&amp;==x"/>)" << "A" << "" << "" << none;
    // The entities are decoded by the XML parser, so the label really holds markup characters.
    // They are expected back as they are, to be shown literally.
    QTest::newRow("markup stays text") << R"(<Page label="&lt;b&gt;Kurse&lt;/b&gt;" info="&lt;br&gt;"/>)"
                                       << "<b>Kurse</b>" << "" << "<br>" << none;
}

// Checks each value twice: on the control, right after it has read the content, and on the menu
// button of the skin, which has to have received the same.
void PageControlsTest::tileAttributes()
{
    QFETCH(QString, element);
    QFETCH(QString, text);
    QFETCH(QString, text2);
    QFETCH(QString, info);
    QFETCH(double, iconId);

    auto content = contentOf(5, 1, element);
    PageControl control;
    control.setContent(content.get());
    control.initializeControl();
    QCOMPARE(control.text(), text);
    QCOMPARE(control.text2(), text2);
    QCOMPARE(control.info(), info);
    // Both sides are booleans: an icon is expected exactly when the column holds a number. The id
    // itself is compared only if there is one, since a NaN would fail any comparison.
    QCOMPARE(control.iconData().has_value(), !std::isnan(iconId));
    if (control.iconData())
        QCOMPARE(control.iconData()->imageId(), iconId);

    // The skin's menu button shows the same.
    control.resize(400, 100);
    // Showing the control is what brings the skin, and with it the menu button, onto the stage.
    control.show();
    Component::MenuButton* button = menuButtonOf(control);
    QVERIFY(button);
    QCOMPARE(button->text(), text);
    QCOMPARE(button->text2(), text2);
    QCOMPARE(button->info(), info);
    QVERIFY(ServiceImageData::equals(button->iconData(), control.iconData()));
    auto* row = qobject_cast<Skins::MenuButtonListSkin*>(button->skin());
    QVERIFY(row);
    // A QLabel left on its automatic format would render a label with markup as rich text; the
    // plain format keeps the "markup stays text" row literal on screen too.
    QCOMPARE(row->textLabel()->textFormat(), Qt::PlainText);
}

void PageControlsTest::tileFollowsItsFields()
{
    auto content = contentOf(5, 1, QStringLiteral(R"(<Page label="Alt"/>)"));
    PageControl control;
    control.setContent(content.get());
    control.initializeControl();
    control.show();
    // The spies start after initializeControl(), so the first label "Alt" is not counted.
    QSignalSpy texts(&control, &PageControl::textChanged);
    QSignalSpy icons(&control, &PageControl::iconDataChanged);
    // Each value is set twice but has to be signalled once. The two icon objects are separate ones
    // with the same id 7, so the setter has to compare them by value.
    control.setText(QStringLiteral("Neu"));
    control.setText(QStringLiteral("Neu"));
    control.setIconData(ServiceImageData(7));
    control.setIconData(ServiceImageData(7));
    QCOMPARE(texts.size(), 1);
    QCOMPARE(icons.size(), 1);
    QCOMPARE(menuButtonOf(control)->text(), QStringLiteral("Neu"));
    QCOMPARE(menuButtonOf(control)->iconData()->imageId(), 7.0);
}

void PageControlsTest::tileStyle()
{
    auto content = contentOf(5, 1, QStringLiteral(R"(<Page label="Kachel"/>)"));
    PageControl control;
    control.setContent(content.get());
    // The style is set before initializeControl(), so the button starts as a metro tile and is not
    // switched over from another look.
    control.setLayoutStyle(QStringLiteral("metro"));
    control.initializeControl();
    control.resize(160, 160);
    control.show();
    Component::MenuButton* button = menuButtonOf(control);
    QCOMPARE(button->layoutStyle(), QStringLiteral("metro"));
    auto* tile = qobject_cast<Skins::MenuButtonMetroSkin*>(button->skin());
    QVERIFY(tile);
    // The tile look took its flags from the texts when it came on the stage.
    QVERIFY(tile->showText());
    // The element has a label but no text attribute, so there is no second text to show.
    QVERIFY(!tile->showText2());
    QCOMPARE(tile->textLabel()->text(), QStringLiteral("Kachel"));
    // The button covers the control completely; a margin here would be a strip of the tile that
    // does not react to a touch.
    QCOMPARE(button->geometry(), control.rect());

    // A row measures its height; the control reports it to the page's grid.
    control.setLayoutStyle(QStringLiteral("list"));
    QVERIFY(qobject_cast<Skins::MenuButtonListSkin*>(button->skin()));
    QVERIFY(control.hasHeightForWidth());
    QCOMPARE(control.heightForWidth(400), button->heightForWidth(400));
    QVERIFY(control.heightForWidth(400) > 0);
}

void PageControlsTest::tilePicture()
{
    auto content = contentOf(5, 1, QStringLiteral(R"(<Page label="Theorie" icon="id=815"/>)"));
    PageControl control;
    control.setContent(content.get());
    control.initializeControl();
    control.resize(400, 100);
    control.show();
    // Gives the icon a few frames before it is checked; the cache itself has answered within the
    // request.
    _Frames->step(3);
    auto* row = qobject_cast<Skins::MenuButtonListSkin*>(menuButtonOf(control)->skin());
    QVERIFY(row);
    QVERIFY(row->icon()->isVisible());
    QVERIFY(row->icon()->isImageLoaded());

    // A broken icon: no picture asked for, nothing shown, the tile stands.
    auto broken = contentOf(6, 1, QStringLiteral(R"(<Page label="Preise" icon="id=x&amp;crop=a"/>)"));
    PageControl other;
    other.setContent(broken.get());
    other.initializeControl();
    other.resize(400, 100);
    other.show();
    // The same number of frames as for the good icon, so a picture that came late would be noticed
    // here too.
    _Frames->step(3);
    auto* otherRow = qobject_cast<Skins::MenuButtonListSkin*>(menuButtonOf(other)->skin());
    QVERIFY(!otherRow->icon()->isVisible());
    QCOMPARE(otherRow->textLabel()->text(), QStringLiteral("Preise"));
}

void PageControlsTest::tapOpensOwnPage()
{
    auto content = contentOf(42, 1, QStringLiteral(R"(<Page label="Fahrstunden"/>)"));
    RecordingHandler handler;
    PageControl control;
    control.setContent(content.get());
    control.setContentEventHandler(&handler);
    control.initializeControl();
    control.resize(400, 100);
    control.show();
    // A real click on the button, so the whole way is covered: button, control, then
    // navigateToContent() of the handler with the tile's own id.
    QTest::mouseClick(menuButtonOf(control), Qt::LeftButton);
    QCOMPARE(handler.contents, QList<double>{42});
    QVERIFY(handler.temps.isEmpty());
}

void PageControlsTest::tapWithoutHandlerRaisesPress()
{
    auto content = contentOf(42, 1, QStringLiteral(R"(<Page label="Fahrstunden"/>)"));
    PageControl control;
    PressListener listener;
    // The filter sits on the control itself, because without a handler that is where the press
    // event is expected.
    control.installEventFilter(&listener);
    control.setContent(content.get());
    control.initializeControl();
    control.show();
    // Called directly instead of by mouse. With no handler to navigate, the control raises a press
    // event that carries its content id.
    control.onClick();
    QCOMPARE(listener.ids, QList<double>{42});
}

std::unique_ptr<Views::View> PageControlsTest::showTilePage(const QSize& size, const QString& tile,
                                                           RecordingHandler* handler)
{
    // The old window is destroyed before the new one is made, so two application windows never
    // exist at the same time. The scale is the shorter side over 550: 648x1152 gives about 1.18,
    // 550x978 gives exactly 1.
    _App.reset();
    _App = std::make_unique<Vantel::Tests::ScaledApplication>(std::min(size.width(), size.height()) / 550.0);
    _App->resize(size);
    _App->show();
    // A window that does not come up gives null, as does a root that cannot be loaded. The callers
    // check the page first, so the test ends there and not in a crash.
    if (!QTest::qWaitForWindowExposed(_App.get()))
        return nullptr;
    // The root with two tiles: the one under test and a neighbour with id 11, whose page must not
    // be opened by a touch on the first.
    fillCache({
        {1, -1, QStringLiteral(R"(<Page label="Fahrschule Wendelau"/>)")},
        {10, 1, tile},
        {11, 1, QStringLiteral(R"(<Page label="Kontakt"/>)")},
    });
    const auto root = CacheManager::instance()->getContent(1, LANGUAGE);
    if (!root)
        return nullptr;
    Views::ViewBuilder builder(handler);
    std::unique_ptr<Views::View> page = builder.createView(root.get(), LANGUAGE, QStringLiteral("portrait"));
    // The page becomes a child of the window although a unique_ptr owns it. It must therefore be
    // destroyed before the window, or it would be deleted twice. That holds because the callers
    // keep it in a local variable, which ends before cleanup() resets the window.
    page->setParent(_App.get());
    page->setGeometry(_App->rect());
    // setParent() leaves a widget hidden, so these frames run with the page out of sight, and the
    // layout is done before it is first seen.
    _Frames->step(3);
    page->show();
    page->raise();
    _Frames->step(3);
    return page;
}

namespace {

// Finds a tile by content id, or null. The ids are doubles but hold whole numbers, so comparing
// them with == is exact. The tile stays the property of the view.
PageControl* tileOf(Views::View& page, double contentId)
{
    for (Controls::Control* control : page.controls())
        if (auto* tile = qobject_cast<PageControl*>(control); tile && tile->contentId() == contentId)
            return tile;
    return nullptr;
}

// What a click at a point reaches, for the failure message.
QString widgetName(const QWidget* widget)
{
    // childAt() returns null where no child widget lies, so null is a normal input here and not a
    // mistake.
    if (!widget)
        return QStringLiteral("nothing");
    const QString name = widget->objectName();
    return QString::fromLatin1(widget->metaObject()->className()) + (name.isEmpty() ? QString() : QLatin1Char(' ') + name);
}

// The four shapes of a tile, with and without a second text and with and without an icon. Both
// data functions below use them. The icon ids may be any valid number, because PictureCache
// answers all with the same picture.
const QString kPlainTile = QStringLiteral(R"(<Page label="Praxis"/>)");
const QString kIconTile = QStringLiteral(R"(<Page label="Theorie" icon="id=9101"/>)");
const QString kSecondTextTile = QStringLiteral(R"(<Page label="Termine" text="Montag, 8 Uhr"/>)");
const QString kSecondTextIconTile = QStringLiteral(R"(<Page label="Klasse B" text="Pkw bis 3,5 t" icon="id=9102"/>)");

} // namespace

void PageControlsTest::tileOpensFromAnyPointOfItsFace_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("tile");
    // Two windows of the same proportions at scales of about 1.18 and 1.77, so that a hit area
    // that does not grow with the scale is noticed. The size is part of the row name, as in "label
    // only 648x1152".
    for (const QSize size : {QSize(648, 1152), QSize(972, 1728)}) {
        const QString at = QStringLiteral(" %1x%2").arg(size.width()).arg(size.height());
        QTest::newRow(qPrintable(QStringLiteral("label only") + at)) << size << kPlainTile;
        QTest::newRow(qPrintable(QStringLiteral("label, icon") + at)) << size << kIconTile;
        QTest::newRow(qPrintable(QStringLiteral("label, second text") + at)) << size << kSecondTextTile;
        QTest::newRow(qPrintable(QStringLiteral("label, second text, icon") + at)) << size << kSecondTextIconTile;
    }
}

void PageControlsTest::tileOpensFromAnyPointOfItsFace()
{
    QFETCH(QSize, size);
    QFETCH(QString, tile);
    // The metro look comes from the settings here and not from setLayoutStyle(), so they have to
    // be loaded before showTilePage() builds the controls.
    SettingManager::instance().loadFromXML(XmlElement::parse(QStringLiteral(
        "<SettingsResponse><Setting key='layoutStyle' value='metro'/><Setting key='boxColor' value='0x204080'/>"
        "</SettingsResponse>")));
    RecordingHandler handler;
    std::unique_ptr<Views::View> page = showTilePage(size, tile, &handler);
    QVERIFY(page);
    PageControl* control = tileOf(*page, 10);
    QVERIFY(control && control->isVisible());
    Component::MenuButton* button = menuButtonOf(*control);
    QVERIFY(button);
    QCOMPARE(button->layoutStyle(), QStringLiteral("metro"));
    // The button is the whole tile.
    QCOMPARE(QRect(button->mapTo(control, QPoint(0, 0)), button->size()), control->rect());
    // A lower limit for the size, so that the sample points lie well apart. On a collapsed tile
    // they would fall together and prove little.
    QVERIFY(control->width() > 200 && control->height() > 200);

    // The middle, the corners, the edges, the texts and the icon: every point
    // of the face opens the tile's page, clicked through the window as a
    // pointer clicks.
    QList<QPoint> points;
    const QRect face = control->rect();
    // Shares of the width and height, so the points move with the tile: on a face 300 wide, 0.25
    // gives x = 75.
    for (const QPointF share : {QPointF(0.5, 0.5), QPointF(0.5, 0.25), QPointF(0.5, 0.75), QPointF(0.25, 0.5),
                                QPointF(0.75, 0.5)})
        points << QPoint(int(face.width() * share.x()), int(face.height() * share.y()));
    // Three pixels inside the corners and edges. A border or an overlay at the rim that keeps the
    // click to itself would show up here.
    points << face.topLeft() + QPoint(3, 3) << face.topRight() + QPoint(-3, 3) << face.bottomLeft() + QPoint(3, -3)
           << face.bottomRight() + QPoint(-3, -3) << QPoint(face.center().x(), face.bottom() - 3)
           << QPoint(face.center().x(), 3);
    // The middle of the label and of the icon, where a child widget lies over the button and could
    // swallow the click. Parts that are absent or hidden are skipped, such as the icon of a plain
    // tile.
    for (const char* name : {"lblText", "icon"}) {
        QWidget* part = button->skin()->part(QString::fromLatin1(name));
        if (part && part->isVisible())
            points << part->mapTo(control, part->rect().center());
    }
    // The clicks go to the window and not to the button, so Qt itself works out which widget lies
    // on top at the point. A click sent straight to the button would reach it even if something
    // covered it.
    QWindow* window = _App->windowHandle();
    for (const QPoint& point : std::as_const(points)) {
        // Emptied before each click, so the comparison below demands exactly one navigation to
        // page 10 per click; none and two both fail.
        handler.contents.clear();
        const QPoint inWindow = control->mapTo(_App.get(), point);
        QTest::mouseClick(window, Qt::LeftButton, {}, inWindow);
        // Lets whatever the click has set off go on for two frames before the result is read and
        // the next click follows.
        _Frames->step(2);
        // The message names the point and the widget found there, which usually tells at once what
        // has taken the click.
        QVERIFY2(handler.contents == QList<double>{10},
                 qPrintable(QStringLiteral("at %1,%2 of the tile (%3 in the window: %4)")
                                .arg(point.x())
                                .arg(point.y())
                                .arg(QStringLiteral("%1,%2").arg(inWindow.x()).arg(inWindow.y()), widgetName(_App->childAt(inWindow)))));
    }
    // The neighbour opens its own page.
    handler.contents.clear();
    PageControl* other = tileOf(*page, 11);
    QVERIFY(other);
    QTest::mouseClick(window, Qt::LeftButton, {}, other->mapTo(_App.get(), other->rect().center()));
    QCOMPARE(handler.contents, QList<double>{11});
    page.reset();
}

void PageControlsTest::tileTextReadableAtRest_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("tile");
    // Whether the tile is expected to have a second screen. It decides which half of the test
    // runs.
    QTest::addColumn<bool>("secondText");
    for (const QSize size : {QSize(550, 978), QSize(720, 1280)}) {
        const QString at = QStringLiteral(" %1x%2").arg(size.width()).arg(size.height());
        QTest::newRow(qPrintable(QStringLiteral("label only") + at)) << size << kPlainTile << false;
        QTest::newRow(qPrintable(QStringLiteral("label, icon") + at)) << size << kIconTile << false;
        QTest::newRow(qPrintable(QStringLiteral("label, second text") + at)) << size << kSecondTextTile << true;
        QTest::newRow(qPrintable(QStringLiteral("label, second text, icon") + at)) << size << kSecondTextIconTile
                                                                                   << true;
    }
}

void PageControlsTest::tileTextReadableAtRest()
{
    QFETCH(QSize, size);
    QFETCH(QString, tile);
    QFETCH(bool, secondText);
    // The colours of the driving school's build: white tiles at 77 % over a
    // white page, dark grey texts.
    auto defaults = std::make_shared<Vantel::Pagora::BL::VariableContainer::SettingVariableContainer>();
    defaults->setFontColor(0x333333u);
    defaults->setViewBGColor(0xFFFFFFu);
    defaults->setTitleBGColor(0x0099FFu);
    defaults->setTitleButtonBGColor(0xFFFFFFu);
    defaults->setIconColor(0xFF0000u);
    defaults->setBoxColor(0xFFFFFFu);
    defaults->setBoxAlpha(77);
    defaults->setLayoutStyle(QStringLiteral("metro"));
    SettingManager::instance().setDefaultSettings(defaults);
    SettingManager::instance().clean();

    RecordingHandler handler;
    std::unique_ptr<Views::View> page = showTilePage(size, tile, &handler);
    QVERIFY(page);
    PageControl* control = tileOf(*page, 10);
    QVERIFY(control);
    Component::MenuButton* button = menuButtonOf(*control);
    auto* skin = qobject_cast<Skins::MenuButtonMetroSkin*>(button->skin());
    QVERIFY(skin);
    QCOMPARE(skin->showText2(), secondText);
    // The same value as setFontColor() above; the two have to be changed together.
    const QRgb font = 0x333333;

    // The text of a label as it is painted in the window, against what is
    // behind it there.
    auto measure = [&](const char* name) {
        const auto* label = qobject_cast<QLabel*>(skin->part(QString::fromLatin1(name)));
        const QRect area(label->mapTo(_App.get(), QPoint(0, 0)), label->size());
        return Vantel::Tests::textContrast(_App->grab().toImage(), area);
    };
    // The checks return from this lambda only. After a failed one the test counts as failed but
    // still goes on with its next step.
    auto readable = [&](const char* name, const QString& when) {
        const Vantel::Tests::TextContrast text = measure(name);
        const QString what = QStringLiteral("%1 %2: ink %3 on %4, %5:1")
                                 .arg(QString::fromLatin1(name), when, QString::number(text.ink, 16),
                                      QString::number(text.background, 16))
                                 .arg(text.ratio, 0, 'f', 2);
        // Demands a minimum of text pixels first; a blank label has no strokes whose contrast
        // could mean anything.
        QVERIFY2(text.inkPixels > 20, qPrintable(what));
        // Dark grey 333333 on white comes to about 12.6:1 and passes. The same text at half
        // opacity would be 999999, about 2.8:1, and fail, so a text caught in mid-fade is found.
        QVERIFY2(text.ratio >= 4.5, qPrintable(what));
        // At full strength: the strokes in the font colour itself.
        QVERIFY2(Vantel::Tests::contrastRatio(text.ink, font) < 1.15, qPrintable(what));
    };
    using Vantel::Core::Components::FadeEffect;

    // Just shown: screen 1 at rest.
    QCOMPARE(FadeEffect::opacityOf(skin->screen1()), 1.0);
    readable("lblText", QStringLiteral("when shown"));
    if (!secondText) {
        // No circle: it stays so.
        _Frames->step(900);
        QVERIFY(!skin->isFading());
        QCOMPARE(FadeEffect::opacityOf(skin->screen1()), 1.0);
        readable("lblText", QStringLiteral("later"));
        return;
    }

    // Screen 2 at rest, half-way through the fade that brought it, with
    // screen 1 out of sight; then screen 1 again once the circle is round.
    const int framesPerFade = int(std::ceil(skin->screenFadeDuration() / (1000.0 / 60.0)));
    // Steps frame by frame and stops at the first frame on which the given fade is playing, so
    // what follows is counted from its start. It gives up after the length of eight fades and
    // returns false, so a circle that stands still fails the test and does not hang it.
    auto runUntil = [&](const Vantel::Core::Components::EffectPtr& fade) {
        for (int i = 0; i < 8 * framesPerFade && !fade->isPlaying(); ++i)
            _Frames->step(1);
        return fade->isPlaying();
    };
    QVERIFY(runUntil(skin->fadeInScreen2()));
    // With a fade of 30 frames this is 15 frames after its start. By then screen 2 has to be at
    // full strength already and screen 1 at nothing, so the two texts are not seen through each
    // other.
    _Frames->step(framesPerFade / 2);
    QCOMPARE(FadeEffect::opacityOf(skin->screen2()), 1.0);
    QCOMPARE(FadeEffect::opacityOf(skin->screen1()), 0.0);
    readable("lblText2", QStringLiteral("on screen 2"));

    QVERIFY(runUntil(skin->fadeInScreen1()));
    // Goes on to the start of the next fade-out of screen 1. Half of that fade later, screen 1
    // still has to be at full strength and screen 2 gone.
    QVERIFY(runUntil(skin->fadeOutScreen1()));
    _Frames->step(framesPerFade / 2);
    QCOMPARE(FadeEffect::opacityOf(skin->screen1()), 1.0);
    QCOMPARE(FadeEffect::opacityOf(skin->screen2()), 0.0);
    readable("lblText", QStringLiteral("after a circle"));
    // The page goes while the handler and the window it refers to are still there.
    page.reset();
}

void PageControlsTest::callbackPage_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("callback");
    QTest::addColumn<QString>("parameters");

    // The parameters hold an escaped ampersand and blanks around the 2. They have to arrive
    // decoded but not trimmed.
    QTest::newRow("both") << R"(<CallbackPage label="Buchen" callback="openBooking" parameters="a=1&amp;b= 2 "/>)"
                          << "openBooking" << "a=1&b= 2 ";
    // An attribute that is absent is read as an empty string, and the tile stays usable.
    QTest::newRow("no callback") << R"(<CallbackPage label="Buchen" parameters="x"/>)" << "" << "x";
    QTest::newRow("neither") << R"(<CallbackPage label="Buchen"/>)" << "" << "";
}

// A touch on this tile opens no page by id. It hands the handler a content made on the spot, named
// Callback, which carries the two values.
void PageControlsTest::callbackPage()
{
    QFETCH(QString, element);
    QFETCH(QString, callback);
    QFETCH(QString, parameters);

    auto content = contentOf(30, 3, element);
    RecordingHandler handler;
    CallbackPageControl control;
    control.setContent(content.get());
    control.setContentEventHandler(&handler);
    control.initializeControl();
    QCOMPARE(control.text(), QStringLiteral("Buchen"));
    QCOMPARE(control.callback(), callback);
    QCOMPARE(control.parameters(), parameters);

    control.resize(400, 100);
    control.show();
    QTest::mouseClick(menuButtonOf(control), Qt::LeftButton);
    // The tile is a page tile too, so this makes sure the usual navigation to its own id 30 does
    // not happen in addition.
    QVERIFY(handler.contents.isEmpty());
    QCOMPARE(handler.temps.size(), 1);
    // The tile's own content is the frame: title and way back come from it.
    QCOMPARE(handler.temps[0].page.data(), content.get());
    Content* made = handler.temps[0].control;
    QVERIFY(made);
    const XmlElement data = made->data();
    QCOMPARE(data.name(), QStringLiteral("Callback"));
    // Compared as optionals, so the attribute has to exist even where its value is empty; an
    // absent one would be unequal.
    QCOMPARE(data.attribute(QStringLiteral("callback")), std::optional<QString>(callback));
    QCOMPARE(data.attribute(QStringLiteral("parameters")), std::optional<QString>(parameters));

}

void PageControlsTest::callbackPageOutlivesTile()
{
    // The temporary page shows the made content after the tile's page (and
    // the tile with it) is gone.
    auto content = contentOf(30, 3, QStringLiteral(R"(<CallbackPage callback="x"/>)"));
    RecordingHandler handler;
    auto control = std::make_unique<CallbackPageControl>();
    control->setContent(content.get());
    control->setContentEventHandler(&handler);
    control->initializeControl();
    control->onClick();
    QCOMPARE(handler.temps.size(), 1);
    // The tile goes first, then the pending deleteLater() calls are carried out. Only then does a
    // non-null guarded pointer prove that the made content does not hang on the tile. The tile's
    // own content is still alive at this point.
    control.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(handler.temps[0].control);
    QCOMPARE(handler.temps[0].control->data().attributeText(QStringLiteral("callback")), QStringLiteral("x"));
}

void PageControlsTest::callbackPageWithoutHandler()
{
    auto content = contentOf(30, 3, QStringLiteral(R"(<CallbackPage callback="x"/>)"));
    CallbackPageControl control;
    control.setContent(content.get());
    control.initializeControl();
    control.onClick(); // nothing to ask, nothing breaks
    // Without a handler no content is made, so none is left behind below the tile's own content.
    QCOMPARE(content->children().size(), 0);
}

void PageControlsTest::linkTouch_data()
{
    // The columns describe the possible ends of a touch: an address opened outside, a temporary
    // page, or a refusal by the opener. A row with an empty address and two times false expects
    // that nothing happens, not even a warning.
    QTest::addColumn<QString>("element");
    QTest::addColumn<bool>("webMode");
    QTest::addColumn<QString>("opened"); // "" when nothing is opened
    QTest::addColumn<bool>("temp");
    QTest::addColumn<bool>("refused");

    QTest::newRow("https page: temporary page")
        << R"(<Link protocol="https://" url="school.de/kurse"/>)" << false << "" << true << false;
    QTest::newRow("http page: temporary page")
        << R"(<Link protocol="http://" url="school.de"/>)" << false << "" << true << false;
    // The ending is compared without regard to case, so .PDF goes to the browser just like .pdf.
    QTest::newRow("pdf in capitals: browser")
        << R"(<Link protocol="https://" url="school.de/preise.PDF"/>)" << false << "https://school.de/preise.PDF"
        << false << false;
    QTest::newRow("pdf: browser") << R"(<Link protocol="http://" url="school.de/a.pdf"/>)" << false
                                  << "http://school.de/a.pdf" << false << false;
    QTest::newRow("web mode: browser") << R"(<Link protocol="https://" url="school.de/kurse"/>)" << true
                                       << "https://school.de/kurse" << false << false;
    QTest::newRow("scheme in capitals: to the system")
        << R"(<Link protocol="HTTPS://" url="school.de"/>)" << false << "HTTPS://school.de" << false << false;
    QTest::newRow("mailto") << R"(<Link protocol="mailto:" url="info@school.de"/>)" << false
                            << "mailto:info@school.de" << false << false;
    QTest::newRow("tel") << R"(<Link protocol="tel:" url="+49301234567"/>)" << false << "tel:+49301234567" << false
                         << false;
    QTest::newRow("file refused") << R"(<Link protocol="file://" url="/etc/passwd"/>)" << false << "" << false
                                  << true;
    // The raw string needs the delimiter x, because alert(1) followed by a quote would end a raw
    // string without one.
    QTest::newRow("javascript refused") << R"x(<Link protocol="javascript:" url="alert(1)"/>)x" << false << ""
                                        << false << true;
    QTest::newRow("data refused") << R"(<Link protocol="data:" url="text/html,&lt;b&gt;x&lt;/b&gt;"/>)" << false
                                  << "" << false << true;
    QTest::newRow("ftp refused") << R"(<Link protocol="ftp://" url="school.de/x"/>)" << false << "" << false
                                 << true;
    // The bracket is not closed, so no valid address results. This row and the next end in .pdf
    // because a plain web page would go to the temporary page and not reach the opener at all.
    QTest::newRow("unparsable refused") << R"(<Link protocol="https://" url="[::1/x.pdf"/>)" << false << ""
                                        << false << true;
    QTest::newRow("http without host refused") << R"(<Link protocol="http://" url="/x.pdf"/>)" << false << ""
                                               << false << true;
    // With one half of the address absent the touch ends quietly, in web mode as well; the opener
    // is not even asked.
    QTest::newRow("no url: nothing") << R"(<Link protocol="https://"/>)" << false << "" << false << false;
    QTest::newRow("no protocol: nothing") << R"(<Link url="school.de"/>)" << false << "" << false << false;
    QTest::newRow("no protocol, web mode: nothing") << R"(<Link url="school.de/a.pdf"/>)" << true << "" << false
                                                    << false;
}

void PageControlsTest::linkTouch()
{
    QFETCH(QString, element);
    QFETCH(bool, webMode);
    QFETCH(QString, opened);
    QFETCH(bool, temp);
    QFETCH(bool, refused);

    // Set before the touch. cleanup() resets it, so the next row starts from the default.
    SettingManager::instance().setViewerRunsInWebMode(webMode);
    auto content = contentOf(50, 4, element);
    RecordingHandler handler;
    LinkControl control;
    control.setContent(content.get());
    control.setContentEventHandler(&handler);
    control.initializeControl();
    // Tells QtTest to expect the warning of the opener. The test also fails if the warning does
    // not come, so this checks that the address was refused and not just passed over.
    if (refused)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^UrlOpener::open: refused")));
    control.onClick();

    // One opened address at most, and none where the column is empty.
    QCOMPARE(_Opener.opened.size(), opened.isEmpty() ? 0 : 1);
    if (!opened.isEmpty())
        QCOMPARE(_Opener.opened[0], QUrl(opened));
    QVERIFY(handler.contents.isEmpty());
    QCOMPARE(handler.temps.size(), temp ? 1 : 0);
    if (temp) {
        QCOMPARE(handler.temps[0].page.data(), content.get());
        const XmlElement data = handler.temps[0].control->data();
        QCOMPARE(data.name(), QStringLiteral("Web"));
        // The made content takes over protocol and url as two separate attributes, just as they
        // stand in the link.
        const XmlElement source = content->data();
        QCOMPARE(data.attribute(QStringLiteral("protocol")), source.attribute(QStringLiteral("protocol")));
        QCOMPARE(data.attribute(QStringLiteral("url")), source.attribute(QStringLiteral("url")));
    }
}

void PageControlsTest::webLink_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("opened"); // "" when refused

    QTest::newRow("no scheme") << "www.school.de/kurse" << "http://www.school.de/kurse";
    QTest::newRow("https in capitals") << "HTTPS://school.de/x" << "HTTPS://school.de/x";
    QTest::newRow("http") << "http://school.de" << "http://school.de";
    // The shortest case: at eight characters the address gets the prefix although it already
    // starts with one. The longer address in the row above stays as it is.
    QTest::newRow("eight characters") << "http://a" << "http://http://a";
    QTest::newRow("javascript becomes a host") << "javascript:alert(1)" << "";
    // Behind "http://" another scheme is only a host name: still a web address.
    QTest::newRow("file behind http") << "file:///etc/passwd" << "http://file:///etc/passwd";
}

void PageControlsTest::webLink()
{
    QFETCH(QString, address);
    QFETCH(QString, opened);

    WebLink link;
    QSignalSpy changes(&link, &WebLink::webUrlChanged);
    // Set twice with the same text; the second call must not signal a change.
    link.WebUrl(address);
    link.WebUrl(address);
    QCOMPARE(changes.size(), 1);
    if (opened.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^UrlOpener::open: refused")));
    link.HandleLabelLinkClick();
    QCOMPARE(_Opener.opened.size(), opened.isEmpty() ? 0 : 1);
    if (!opened.isEmpty())
        QCOMPARE(_Opener.opened[0], QUrl(opened));
}

// A link with a handler leaves the opener alone, and none of the recorded navigation calls arrives
// either.
void PageControlsTest::webLinkWithHandler()
{
    RecordingHandler handler;
    WebLink link;
    link.WebUrl(QStringLiteral("https://school.de"));
    link.ContentEventHandler(&handler);
    link.HandleLabelLinkClick();
    QVERIFY(_Opener.opened.isEmpty());
    QVERIFY(handler.contents.isEmpty() && handler.temps.isEmpty());

    // Without an address there is nothing to open.
    WebLink empty;
    empty.HandleLabelLinkClick();
    QVERIFY(_Opener.opened.isEmpty());
}

void PageControlsTest::webLinkLabelClick()
{
    WebLink link;
    link.WebUrl(QStringLiteral("www.school.de"));
    link.setTextAlign(QStringLiteral("center"));
    link.setPaddingTop(10);
    // The height is asked for after address and padding are set, since it depends on them.
    link.resize(300, link.heightForWidth(300));
    link.show();
    auto* label = qobject_cast<QLabel*>(link.skin()->part(QStringLiteral("labelLink")));
    QVERIFY(label);
    QCOMPARE(label->textFormat(), Qt::PlainText);
    // The alignment also holds a vertical flag, so the horizontal one is tested with & and not
    // with ==.
    QVERIFY(label->alignment() & Qt::AlignHCenter);
    QCOMPARE(label->y(), 10);
    // Clicks the label and not the link, to cover the way from the label to
    // HandleLabelLinkClick().
    QTest::mouseClick(label, Qt::LeftButton);
    QCOMPARE(_Opener.opened, QList<QUrl>{QUrl(QStringLiteral("http://www.school.de"))});
}

// --- the screensaver slide ---

void PageControlsTest::slideWaitTime_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<double>("waitTime");

    // Wait times count in milliseconds, and only values above 100 are taken: 100 gives the default
    // 5000, 101 stays 101. What is absent, negative or not a number also ends at the default.
    // Large values are not capped, and fractions are kept.
    QTest::newRow("absent") << "<Screensaver/>" << 5000.0;
    QTest::newRow("zero") << R"(<Screensaver waitTime="0"/>)" << 5000.0;
    QTest::newRow("100") << R"(<Screensaver waitTime="100"/>)" << 5000.0;
    QTest::newRow("101") << R"(<Screensaver waitTime="101"/>)" << 101.0;
    QTest::newRow("negative") << R"(<Screensaver waitTime="-3000"/>)" << 5000.0;
    QTest::newRow("no number") << R"(<Screensaver waitTime="lang"/>)" << 5000.0;
    QTest::newRow("empty") << R"(<Screensaver waitTime=""/>)" << 5000.0;
    QTest::newRow("large") << R"(<Screensaver waitTime="86400000"/>)" << 86400000.0;
    QTest::newRow("fraction") << R"(<Screensaver waitTime="1500.5"/>)" << 1500.5;
}

void PageControlsTest::slideWaitTime()
{
    QFETCH(QString, element);
    QFETCH(double, waitTime);
    auto content = contentOf(10, 1, element);
    ScreensaverControl slide;
    // The default is there before any content is set.
    QCOMPARE(slide.waitTime(), double(ScreensaverControl::DEFAULT_WAIT_TIME));
    slide.setContent(content.get());
    // setContent() alone is enough to read the time; initializeControl() is not needed for it.
    QCOMPARE(slide.waitTime(), waitTime);
    QCOMPARE(slide.property("waitTime").toDouble(), waitTime);
}

void PageControlsTest::slideLayoutFlags()
{
    // The flags hold for a bare slide, without content or skin.
    ScreensaverControl slide;
    QVERIFY(!slide.allowWrapperBox());
    QVERIFY(slide.allowFullscreen());
    QVERIFY(!slide.allowHorizontalScroll());
    QVERIFY(slide.allowVerticalScroll());
}

void PageControlsTest::slideLifeCycle()
{
    fillCache({
        {1, -1, QStringLiteral("<Screensaver/>")},
        {10, 1, QStringLiteral(R"(<Screensaver waitTime="3000"/>)")},
        {11, 10, QStringLiteral(R"(<Page label="Neue Kurse"/>)")},
        {12, 10, QStringLiteral(R"(<Page label="Termine"/>)")},
    });
    // Loaded through the manager and not with contentOf(), because the slide needs its child
    // contents 11 and 12 to build the inner view.
    const auto content = CacheManager::instance()->getContent(10, LANGUAGE);
    QVERIFY(content);
    RecordingHandler handler;
    ScreensaverControl slide;
    slide.setContent(content.get());
    slide.setContentEventHandler(&handler);
    slide.setLanguageId(LANGUAGE);
    slide.setOrientation(QStringLiteral("landscape"));
    slide.initializeControl();

    // 1. the inner view is built at once from the slide's children
    QPointer<Views::View> first = slide.innerView();
    QVERIFY(first);
    QCOMPARE(first->numControls(), 2);
    QCOMPARE(first->contentEventHandler(), &handler);
    QCOMPARE(first->orientation(), QStringLiteral("landscape"));
    QVERIFY(!slide.isCreationComplete());

    // 2. skin attached: creation complete, the view in grpView
    QSignalSpy created(&slide, &ScreensaverControl::isCreationCompleteChanged);
    slide.resize(320, 240);
    slide.show();
    QCOMPARE(created.size(), 1);
    QVERIFY(slide.isCreationComplete());
    QVERIFY(slide.grpView());
    QCOMPARE(first->parentWidget(), slide.grpView());
    QCOMPARE(slide.skin()->partNames(), QStringList{QStringLiteral("grpView")});

    // 3. its turn ends: the view is released, grpView empty
    slide.unloadControl();
    QVERIFY(!slide.innerView());
    // No events are processed between unloadControl() and this line, so the view has to be deleted
    // at once. With deleteLater() it would still exist here.
    QVERIFY(!first);
    QCOMPARE(slide.grpView()->layout()->count(), 0);
    slide.unloadControl(); // twice in a row: nothing more
    QVERIFY(!slide.innerView());

    // 4. its turn comes again: a fresh view, shown
    slide.resumeControl();
    QPointer<Views::View> second = slide.innerView();
    QVERIFY(second);
    QCOMPARE(second->numControls(), 2);
    QCOMPARE(second->parentWidget(), slide.grpView());
    // The count stays at one: a slide resumed later gets a new view, but its creation is not
    // reported a second time.
    QCOMPARE(created.size(), 1);

    // 5. thrown away
    slide.disposeControl();
    QVERIFY(!slide.innerView());
    QVERIFY(!second);
    QCOMPARE(slide.grpView()->layout()->count(), 0);
}

void PageControlsTest::slideResumedBeforeSkin()
{
    fillCache({
        {1, -1, QStringLiteral("<Screensaver/>")},
        {10, 1, QStringLiteral("<Screensaver/>")},
        {11, 10, QStringLiteral(R"(<Page label="Neue Kurse"/>)")},
    });
    const auto content = CacheManager::instance()->getContent(10, LANGUAGE);
    ScreensaverControl slide;
    slide.setContent(content.get());
    slide.setLanguageId(LANGUAGE);
    slide.setOrientation(QStringLiteral("portrait"));
    slide.initializeControl();
    slide.unloadControl(); // no skin yet: nothing to empty
    // Builds the view although there is no group to put it into yet. The slide keeps it and places
    // it in grpView once show() brings the skin.
    slide.resumeControl();
    QVERIFY(slide.innerView());
    QVERIFY(!slide.grpView());
    slide.show();
    QVERIFY(slide.isCreationComplete());
    QCOMPARE(slide.innerView()->parentWidget(), slide.grpView());
}

void PageControlsTest::slideOrientation()
{
    fillCache({
        {1, -1, QStringLiteral("<Screensaver/>")},
        {10, 1, QStringLiteral("<Screensaver/>")},
    });
    const auto content = CacheManager::instance()->getContent(10, LANGUAGE);
    ScreensaverControl slide;
    slide.setContent(content.get());
    slide.setLanguageId(LANGUAGE);
    slide.setOrientation(QStringLiteral("portrait"));
    slide.initializeControl();
    QSignalSpy changes(&slide, &ScreensaverControl::orientationChanged);
    // Setting the same value again must not signal; only the real change below counts, and it has
    // to reach the inner view too.
    slide.setOrientation(QStringLiteral("portrait"));
    QCOMPARE(changes.size(), 0);
    slide.setOrientation(QStringLiteral("landscape"));
    QCOMPARE(changes.size(), 1);
    QCOMPARE(slide.innerView()->orientation(), QStringLiteral("landscape"));
    // Without an inner view the orientation is only stored.
    slide.unloadControl();
    slide.setOrientation(QStringLiteral("portrait"));
    QCOMPARE(slide.orientation(), std::optional<QString>(QStringLiteral("portrait")));
}

void PageControlsTest::slideOfInactiveChildren()
{
    fillCache({
        {1, -1, QStringLiteral("<Screensaver/>")},
        {10, 1, QStringLiteral(R"(<Screensaver waitTime="2000"/>)")},
        {11, 10, QStringLiteral(R"(<Page label="Aus"/>)"), false},
        {12, 10, QStringLiteral(R"(<Page label="Aus"/>)"), false},
    });
    const auto content = CacheManager::instance()->getContent(10, LANGUAGE);
    ScreensaverControl slide;
    slide.setContent(content.get());
    slide.setLanguageId(LANGUAGE);
    slide.setOrientation(QStringLiteral("portrait"));
    slide.initializeControl();
    // Inactive children are left out of the view, but the view is made all the same and the slide
    // keeps its own wait time.
    QVERIFY(slide.innerView());
    QCOMPARE(slide.innerView()->numControls(), 0);
    QCOMPARE(slide.waitTime(), 2000.0);
}

void PageControlsTest::slideWithinItself_data()
{
    QTest::addColumn<QList<Item>>("items");
    // Traced for the first row: slide 10 shows the junction, which leads to slide 10 again, and
    // that copy ends, so depth is 1. In the other two the way is 10, 20, 10 and 10, 30, 10, so
    // depth is 2.
    QTest::addColumn<int>("depth"); // slides nested below the outer one until the repeat

    QTest::newRow("names itself") << QList<Item>{
        {1, -1, QStringLiteral("<Screensaver/>")},
        {10, 1, QStringLiteral("<Screensaver/>")},
        {11, 10, QStringLiteral(R"(<Junction><Item id="10"/></Junction>)")},
    } << 1;
    QTest::newRow("names its parent slide") << QList<Item>{
        {1, -1, QStringLiteral("<Screensaver/>")},
        {10, 1, QStringLiteral("<Screensaver/>")},
        {20, 10, QStringLiteral("<Screensaver/>")},
        {21, 20, QStringLiteral(R"(<Junction><Item id="10"/></Junction>)")},
    } << 2;
    QTest::newRow("two slides name each other") << QList<Item>{
        {1, -1, QStringLiteral("<Screensaver/>")},
        {10, 1, QStringLiteral("<Screensaver/>")},
        {11, 10, QStringLiteral(R"(<Junction><Item id="30"/></Junction>)")},
        {30, 1, QStringLiteral("<Screensaver/>")},
        {31, 30, QStringLiteral(R"(<Junction><Item id="10"/></Junction>)")},
    } << 2;
}

void PageControlsTest::slideWithinItself()
{
    QFETCH(QList<Item>, items);
    QFETCH(int, depth);
    fillCache(items);
    const auto content = CacheManager::instance()->getContent(10, LANGUAGE);
    ScreensaverControl outer;
    outer.setContent(content.get());
    outer.setLanguageId(LANGUAGE);
    outer.setOrientation(QStringLiteral("portrait"));
    // Has to stand before initializeControl(), which gives the warning. The blank after the 10
    // keeps the pattern from matching a slide such as 100.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^ScreensaverControl::initializeControl: slide 10 ")));
    outer.initializeControl();
    // It is the repeated copy inside that ends the nesting; the outer slide itself is shown
    // normally.
    QVERIFY(!outer.endsNesting());

    // Walk down the one slide of each inner view until the copy that ends.
    auto walk = [](ScreensaverControl* top) {
        int levels = 0;
        ScreensaverControl* slide = top;
        while (slide && slide->innerView()) {
            const QList<Controls::Control*> controls = slide->innerView()->controls();
            if (controls.size() != 1)
                return -1;
            slide = qobject_cast<ScreensaverControl*>(controls[0]);
            if (!slide)
                return -1;
            ++levels;
            if (slide->endsNesting()) {
                if (slide->innerView() || slide->contentId() != 10)
                    return -1;
                return levels;
            }
        }
        return -1;
    };
    QCOMPARE(walk(&outer), depth);

    // Shown, unloaded and resumed again and again: the nesting stays as deep.
    outer.show();
    // Each round throws the inner views away and builds them anew, so the repeat has to be
    // recognised again each time.
    for (int turn = 0; turn < 3; ++turn) {
        outer.unloadControl();
        outer.resumeControl();
        QCOMPARE(walk(&outer), depth);
    }
    // The copy that ends is resumed by its own screensaver page: still nothing.
    ScreensaverControl* slide = &outer;
    for (int i = 0; i < depth; ++i)
        slide = qobject_cast<ScreensaverControl*>(slide->innerView()->controls()[0]);
    slide->resumeControl();
    QVERIFY(!slide->innerView());
    QVERIFY(slide->endsNesting());
}

void PageControlsTest::slidesOnTheScreensaverPage()
{
    // The screensaver page built by the view builder: its slides stay as
    // their waitTime says.
    fillCache({
        {1, -1, QStringLiteral("<Screensaver/>")},
        {10, 1, QStringLiteral(R"(<Screensaver waitTime="3000"/>)")},
        {11, 10, QStringLiteral(R"(<Page label="Eins"/>)")},
        {20, 1, QStringLiteral(R"(<Screensaver waitTime="50"/>)")},
        {21, 20, QStringLiteral(R"(<Page label="Zwei"/>)")},
    });
    const auto root = CacheManager::instance()->getContent(1, LANGUAGE);
    RecordingHandler handler;
    Views::ViewBuilder builder(&handler);
    std::unique_ptr<Views::View> page = builder.createView(root.get(), LANGUAGE, QStringLiteral("portrait"));
    // The root is itself a Screensaver element, so the builder makes the special view that shows
    // its slides in turn.
    auto* screensaver = qobject_cast<Views::ScreensaverView*>(page.get());
    QVERIFY(screensaver);
    QCOMPARE(screensaver->numScreensaverControls(), 2);
    auto* first = qobject_cast<ScreensaverControl*>(screensaver->screensaverControls()[0]);
    auto* second = qobject_cast<ScreensaverControl*>(screensaver->screensaverControls()[1]);
    QVERIFY(first && second);
    QCOMPARE(first->waitTime(), 3000.0);
    // The given 50 is not above 100, so this slide stays for the default time.
    QCOMPARE(second->waitTime(), 5000.0);
    QVERIFY(first->isScreensaver());
    QVERIFY(first->innerView() && first->innerView()->numControls() == 1);

    page->resize(320, 480);
    page->show();
    _Frames->step(2);
    QCOMPARE(screensaver->index(), 0);
    // The manual clock stands at 2900 of 3000 ms, so the first slide has to stay. The next 200
    // make 3100, and its turn is over. Frames are stepped after each advance to let the view take
    // notice.
    _Clock->advance(2900);
    _Frames->step(2);
    QCOMPARE(screensaver->index(), 0);
    _Clock->advance(200);
    _Frames->step(2);
    QCOMPARE(screensaver->index(), 1);
    QVERIFY(second->innerView());
    // Disposing the page has to release the views of both slides. The slides themselves still
    // exist, as the page is not yet deleted, so they can be asked.
    page->dispose();
    QVERIFY(!first->innerView() && !second->innerView());
}

// Provides main() with a QApplication, which the widgets need. The moc file is included below it
// because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(PageControlsTest)
#include "tst_PageControls.moc"

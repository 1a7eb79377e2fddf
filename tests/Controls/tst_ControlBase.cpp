// The control base and the control and component registries.

#include "Core/Components/VantelApplication.h"
#include "Core/Interfaces/IViewerScale.h"
#include "ServiceAccess/Transfer/Objects/Content.h"
#include "Support/ScaledApplication.h"
#include "Viewer/ComponentFactory.h"
#include "Viewer/ControlFactory.h"
#include "Viewer/Controls/Control.h"
#include "Viewer/Event/ScrollHorizontalEvent.h"
#include "Viewer/Event/ScrollVerticalEvent.h"
#include "Viewer/Interface/IContentEventHandler.h"

#include <QSignalSpy>
#include <QtTest>
#include <cmath>

using namespace Vantel::Pagora::Viewer;
using Vantel::Core::Components::VantelApplication;
using Vantel::Pagora::ServiceAccess::Transfer::Objects::Content;
using Vantel::Pagora::Viewer::Controls::Control;
using Vantel::Tests::ScaledApplication;

namespace {

// One recorded navigation call. The keys stay optional so that a call without keys can be told
// from one with an empty list.
struct Call
{
    QString what;
    double id;
    std::optional<QStringList> keys;
};

// Stands in for the viewer behind a control: it navigates nowhere and only appends each call, so a
// test can check kind, arguments and order afterwards.
class RecordingHandler : public Interface::IContentEventHandler
{
public:
    QList<Call> calls;
    void navigateToApp(double appId, const std::optional<QStringList>& keys) override
    {
        calls.append({QStringLiteral("app"), appId, keys});
    }
    void navigateToContent(double contentId, const std::optional<QStringList>& keys) override
    {
        calls.append({QStringLiteral("content"), contentId, keys});
    }
    // The two records are not kept, and the id 0 is only a filler; tests look at the kind of this
    // call alone.
    void navigateToTemp(Content*, Content*) override { calls.append({QStringLiteral("temp"), 0, std::nullopt}); }
};

} // namespace

// Classes of the same short name in two namespaces, as an app layer has them.
namespace Viewer::Controls {
// Shares its short name with the class in App::Controls below. The registry test uses the pair to
// show that the namespace plays no part in the lookup.
class TestControl : public Control
{
    Q_OBJECT
};
// The flag starts as false, so a true value on a control from the factory can only have been set
// there. Being a declared property, it can be reached by name without knowing the class.
class ImageControl : public Control
{
    Q_OBJECT
    Q_PROPERTY(bool allowZoom MEMBER allowZoom)
public:
    bool allowZoom = false;
};
} // namespace Viewer::Controls
namespace App::Controls {
class TestControl : public Control
{
    Q_OBJECT
};
// A plain widget and not a Control, since the component registry also takes such classes.
class TitleMenu : public QWidget
{
    Q_OBJECT
};
} // namespace App::Controls

// Checks the control base on its own and then the two registries that create controls and
// components by short name. Most tests build a bare Control, attach spies, write a value and
// compare both the stored value and the number of signals, because listeners depend on hearing
// real changes only. Navigation and scrolling leave the control as calls to a handler or as
// signals. The registries are static and keep what was registered, so the order of steps within
// their test matters.
class ControlBaseTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void freshControl();
    void spans_data();
    void spans();
    void writesRaiseOnlyOnChange();
    void contentIds();
    void navigation();
    void scrollRequests();
    void scaleFactor();
    void registries();
};

void ControlBaseTest::freshControl()
{
    Control control;
    QCOMPARE(control.layoutStyle(), QStringLiteral("any"));
    // "style" is a second name for the layout style: reading it gives the same value, and
    // writesRaiseOnlyOnChange writes through it.
    QCOMPARE(control.property("style").toString(), QStringLiteral("any"));
    QVERIFY(!control.orientation());
    // NaN stands for a number that is not set. It never equals itself, so isnan is needed here and
    // not a comparison.
    QVERIFY(std::isnan(control.languageId()));
    QCOMPARE(control.rowSpan(), 1.0);
    QCOMPARE(control.columnSpan(), 1.0);
    QVERIFY(control.allowVerticalScroll() && control.allowHorizontalScroll() && control.allowWrapperBox());
    QVERIFY(!control.allowFullscreen() && !control.allowTransition() && !control.hidden());
    QVERIFY(!control.isScreensaver() && !control.isUserProfile());
    QVERIFY(std::isnan(control.backgroundColor()) && std::isnan(control.backgroundAlpha()));
}

void ControlBaseTest::spans_data()
{
    // Each row gives the span set beforehand, the span then written, the span expected afterwards
    // and the number of change signals.
    QTest::addColumn<double>("before");
    QTest::addColumn<double>("written");
    QTest::addColumn<double>("stored");
    QTest::addColumn<int>("events");
    const double nan = std::nan("");
    // The values 0, -3 and NaN are stored as 1. The signal depends on the stored result, not on
    // the written value: 0 over 1 gives 1 again and no signal, while 0 over 4 moves the span from
    // 4 to 1 and raises one.
    QTest::newRow("0 over 1") << 1.0 << 0.0 << 1.0 << 0;
    QTest::newRow("-3 over 1") << 1.0 << -3.0 << 1.0 << 0;
    QTest::newRow("NaN over 1") << 1.0 << nan << 1.0 << 0;
    QTest::newRow("0 over 4") << 4.0 << 0.0 << 1.0 << 1;
    QTest::newRow("fraction kept") << 1.0 << 1.5 << 1.5 << 1;
    QTest::newRow("same value") << 2.0 << 2.0 << 2.0 << 0;
}

void ControlBaseTest::spans()
{
    QFETCH(double, before);
    QFETCH(double, written);
    QFETCH(double, stored);
    QFETCH(int, events);
    Control control;
    control.setRowSpan(before);
    control.setColumnSpan(before);
    // The spies are attached after the starting value is set, so that write is not counted.
    QSignalSpy rows(&control, &Control::rowSpanChanged);
    QSignalSpy columns(&control, &Control::columnSpanChanged);
    control.setRowSpan(written);
    control.setColumnSpan(written);
    QCOMPARE(control.rowSpan(), stored);
    QCOMPARE(control.columnSpan(), stored);
    QCOMPARE(rows.size(), events);
    QCOMPARE(columns.size(), events);
}

void ControlBaseTest::writesRaiseOnlyOnChange()
{
    Control control;
    QSignalSpy language(&control, &Control::languageIdChanged);
    // The id is NaN from the start. A plain comparison would take NaN over NaN for a change and
    // raise the signal.
    control.setLanguageId(std::nan(""));
    QCOMPARE(language.size(), 0); // NaN equals NaN
    control.setLanguageId(2);
    control.setLanguageId(2);
    QCOMPARE(language.size(), 1);
    QSignalSpy orientation(&control, &Control::orientationChanged);
    // Three writes but two changes: unset to portrait, then portrait back to unset. The repeated
    // value in between raises nothing.
    control.setOrientation(QStringLiteral("portrait"));
    control.setOrientation(QStringLiteral("portrait"));
    control.setOrientation(std::nullopt);
    QCOMPARE(orientation.size(), 2);
    QSignalSpy style(&control, &Control::layoutStyleChanged);
    // setProperty returns true only for a declared property, so this also fails if "style" were to
    // become a mere dynamic one.
    QVERIFY(control.setProperty("style", QStringLiteral("metro")));
    QCOMPARE(control.layoutStyle(), QStringLiteral("metro"));
    QCOMPARE(style.size(), 1);
    QSignalSpy hidden(&control, &Control::hiddenChanged);
    control.setHidden(false);
    QCOMPARE(hidden.size(), 0);
}

void ControlBaseTest::contentIds()
{
    Control control;
    // Without a content record both ids read as -1, and the has-methods tell that apart from a
    // real id.
    QCOMPARE(control.contentId(), -1.0);
    QCOMPARE(control.parentId(), -1.0);
    QVERIFY(!control.hasContentId() && !control.hasParentId());
    auto content = Content::fromXML(Vantel::Core::Xml::XmlElement::parse(QStringLiteral(
        "<Content contentId=\"7\" parentId=\"3\" isActive=\"true\" position=\"1\"><Text/></Content>")));
    QVERIFY(content);
    QSignalSpy changed(&control, &Control::contentChanged);
    // The control gets a bare pointer and does not own the record. Setting the same record twice
    // raises one signal.
    control.setContent(content.get());
    control.setContent(content.get());
    QCOMPARE(changed.size(), 1);
    QCOMPARE(control.contentId(), 7.0);
    QVERIFY(control.hasContentId() && control.hasParentId());
    content.reset(); // the content cache drops it: the control holds no dangling record
    QCOMPARE(control.contentId(), -1.0);
}

void ControlBaseTest::navigation()
{
    Control control;
    control.navigateToRoot(); // no handler: dropped
    RecordingHandler handler;
    QSignalSpy changed(&control, &Control::contentEventHandlerChanged);
    // The handler stays owned by the test; the control only refers to it.
    control.setContentEventHandler(&handler);
    QCOMPARE(changed.size(), 1);
    control.navigateToRoot();
    control.navigateToContent(12, QStringList{QStringLiteral("a")});
    control.navigateToApp(104);
    control.navigateToTemp(nullptr, nullptr);
    // Four calls and not five: the one made before the handler was set is dropped for good and not
    // delivered later.
    QCOMPARE(handler.calls.size(), 4);
    QCOMPARE(handler.calls[0].what, QStringLiteral("content"));
    // Going to the root is sent as a content navigation with NaN as id and without keys, so a
    // handler must test for NaN before using the id.
    QVERIFY(std::isnan(handler.calls[0].id));
    QVERIFY(!handler.calls[0].keys);
    QCOMPARE(handler.calls[1].keys, std::optional<QStringList>(QStringList{QStringLiteral("a")}));
    QCOMPARE(handler.calls[2].what, QStringLiteral("app"));
    QCOMPARE(handler.calls[2].id, 104.0);
    QCOMPARE(handler.calls[3].what, QStringLiteral("temp"));
}

void ControlBaseTest::scrollRequests()
{
    Control control;
    QList<double> vertical, horizontal;
    connect(&control, &Control::scrollVerticalRequested, this,
            [&](const Event::ScrollVerticalEvent& e) { vertical << e.delta; });
    connect(&control, &Control::scrollHorizontalRequested, this,
            [&](const Event::ScrollHorizontalEvent& e) { horizontal << e.delta; });
    // The control does not scroll by itself. It raises a request with a delta, and an infinite
    // delta means all the way: plus for bottom or right, minus for top. The control therefore need
    // not know the size of its content.
    control.scrollToBottom();
    control.scrollToTop();
    control.scrollHorizontal(-40);
    control.scrollToRight();
    QCOMPARE(vertical, (QList<double>{INFINITY, -INFINITY}));
    QCOMPARE(horizontal, (QList<double>{-40, INFINITY}));
    QCOMPARE(Event::ScrollVerticalEvent().type(), QStringLiteral("scrollVertical"));
    QCOMPARE(Event::ScrollHorizontalEvent().type(), QStringLiteral("scrollHorizontal"));
}

void ControlBaseTest::scaleFactor()
{
    {
        // A control without a parent still finds the application that exists at the moment. The
        // block ends this one before the scaled one is made, so the second lookup cannot meet it.
        VantelApplication plain;
        QCOMPARE(Control().viewerScaleFactor(), 1.0);
        QCOMPARE(Control().viewer(), &plain);
    }
    ScaledApplication scaled(2.5);
    QCOMPARE(Control().viewerScaleFactor(), 2.5);
}

void ControlBaseTest::registries()
{
    VantelApplication app;
    // Names that are not registered give null and no exception, so a caller has to check the
    // result.
    QVERIFY(!ControlFactory::getControl(QStringLiteral("Junction")));
    QVERIFY(!ControlFactory::getControl(QStringLiteral("UserProfile")));
    QVERIFY(!ControlFactory::getControl(QStringLiteral("Nothing")));

    // The class is registered under its short name without the ending "Control", so TestControl is
    // looked up as "Test".
    ControlFactory::registerControl<::Viewer::Controls::TestControl>();
    auto first = ControlFactory::getControl(QStringLiteral("Test"));
    QVERIFY(qobject_cast<::Viewer::Controls::TestControl*>(first.get()));
    ControlFactory::registerControl<App::Controls::TestControl>(); // same short name: replaces
    auto second = ControlFactory::getControl(QStringLiteral("Test"));
    // The cast proves which class was built. The control created before the replacement stays
    // alive and keeps its old class.
    QVERIFY(qobject_cast<App::Controls::TestControl*>(second.get()));
    QVERIFY(second.get() != first.get());

    ControlFactory::registerControl<::Viewer::Controls::ImageControl>();
    auto image = ControlFactory::getControl(QStringLiteral("Image"));
    QVERIFY(image);
    // The class itself starts with false, so the factory switched zooming on while creating the
    // control.
    QCOMPARE(image->property("allowZoom").toBool(), true);
    // The meta object's name includes the namespaces; shortClassName cuts those off but keeps the
    // ending "Control", unlike the lookup name.
    QCOMPARE(ControlFactory::shortClassName(::Viewer::Controls::ImageControl::staticMetaObject),
             QStringLiteral("ImageControl"));

    // The viewer's own title menu is the default; an edition replaces it by short name.
    auto defaultMenu = ComponentFactory::getControl(QStringLiteral("TitleMenu"));
    // Has to be fetched before the registration below, which replaces the default for the rest of
    // the run.
    QVERIFY(defaultMenu);
    QVERIFY(!qobject_cast<App::Controls::TitleMenu*>(defaultMenu.get()));
    ComponentFactory::registerComponent<App::Controls::TitleMenu>();
    QVERIFY(qobject_cast<App::Controls::TitleMenu*>(ComponentFactory::getControl(QStringLiteral("TitleMenu")).get()));
    // Components are looked up by their whole short name; a name with "Control" added finds
    // nothing.
    QVERIFY(!ComponentFactory::getControl(QStringLiteral("TitleMenuControl")));
}

// Controls are widgets, so this test needs the full application object, unlike one that runs
// without a GUI.
QTEST_MAIN(ControlBaseTest)
#include "tst_ControlBase.moc"

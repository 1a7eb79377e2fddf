// The screensaver page: its slide show (order, timing on the frame and time
// clocks, fades, wrap-around), a page without slides, pointer input, changes
// of its content and slides while it runs, and the whole page with the real
// slides built from the cache, inside the view container.

#include "BL/AppStringTableManager.h"
#include "BL/CacheManager.h"
#include "BL/InMemoryCache.h"
#include "BL/SettingManager.h"
#include "Core/Components/Effect.h"
#include "Core/Components/StyleManager.h"
#include "Core/Components/VantelApplication.h"
#include "Core/Interfaces/IViewerScale.h"
#include "Core/Time/Clock.h"
#include "Core/Time/FrameClock.h"
#include "Core/Xml/XmlElement.h"
#include "ServiceAccess/Transfer/Objects/Content.h"
#include "Support/Clocks.h"
#include "Viewer/ControlFactory.h"
#include "Viewer/Controls/Control.h"
#include "Viewer/Controls/ScreensaverControl.h"
#include "Viewer/Interface/IContentEventHandler.h"
#include "Viewer/Language/German.h"
#include "Viewer/Views/ScreensaverView.h"
#include "Viewer/Views/ViewBuilder.h"
#include "Viewer/Views/ViewContainer.h"

#include <QGraphicsOpacityEffect>
#include <QLayout>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>
#include <cmath>
#include <functional>
#include <memory>

using namespace Vantel::Core;
using Vantel::Pagora::BL::AppStringTableManager;
using Vantel::Pagora::BL::CacheManager;
using Vantel::Pagora::BL::InMemoryCache;
using Vantel::Pagora::BL::SettingManager;
using Vantel::Pagora::ServiceAccess::Transfer::Objects::Content;
using Vantel::Pagora::Viewer::ControlFactory;
using Vantel::Pagora::Viewer::Controls::Control;
using Vantel::Pagora::Viewer::Controls::ScreensaverControl;
using Vantel::Pagora::Viewer::Views::ScreensaverView;
using Vantel::Pagora::Viewer::Views::View;
using Vantel::Pagora::Viewer::Views::ViewBuilder;
using Vantel::Pagora::Viewer::Views::ViewContainer;

namespace {

// What the slides did, in order, across all slides of a test.
QStringList g_Log;

std::unique_ptr<Content> contentOf(const QString& element)
{
    return Content::fromXML(Xml::XmlElement::parse(
        QStringLiteral("<Content contentId=\"7\" parentId=\"-1\" isActive=\"true\">%1</Content>").arg(element)));
}

} // namespace

// A slide as the screensaver view sees one: a control of the short class name
// ScreensaverControl with a waiting time and a creation flag. It completes
// its creation when it is first shown, unless told to wait.
namespace Fixture {

class ScreensaverControl : public Control
{
    Q_OBJECT
    Q_PROPERTY(double waitTime READ waitTime CONSTANT)
    Q_PROPERTY(bool isCreationComplete READ isCreationComplete NOTIFY isCreationCompleteChanged)
public:
    explicit ScreensaverControl(QString name, double wait = 5000)
        : _Name(std::move(name))
        , _Wait(wait)
    {
        setObjectName(_Name);
        setAllowFullscreen(true);
        setAllowWrapperBox(false);
        setAllowHorizontalScroll(false);
    }

    double waitTime() const { return _Wait; }
    bool isCreationComplete() const { return _Created; }
    void completeCreation()
    {
        if (_Created)
            return;
        _Created = true;
        Q_EMIT isCreationCompleteChanged();
    }

    void resumeControl() override
    {
        ++resumes;
        g_Log << QStringLiteral("resume ") + _Name;
    }
    void unloadControl() override
    {
        ++unloads;
        g_Log << QStringLiteral("unload ") + _Name;
    }
    void disposeControl() override
    {
        ++disposes;
        g_Log << QStringLiteral("dispose ") + _Name;
    }

    bool createOnShow = true;
    int resumes = 0;
    int unloads = 0;
    int disposes = 0;

Q_SIGNALS:
    void isCreationCompleteChanged();

protected:
    void showEvent(QShowEvent* event) override
    {
        Control::showEvent(event);
        if (createOnShow)
            completeCreation();
    }

private:
    QString _Name;
    double _Wait;
    bool _Created = false;
};

} // namespace Fixture

// A page control of the element `Probe`, for pages read from the cache.
namespace Fake {
class ProbeControl : public Control
{
    Q_OBJECT
};
} // namespace Fake

// A slide that offers nothing beyond the control base.
namespace Bare {
class ScreensaverControl : public Control
{
    Q_OBJECT
};
} // namespace Bare

namespace {

using Slide = Fixture::ScreensaverControl;

// A plain page control.
class PlainControl : public Control
{
    Q_OBJECT
public:
    explicit PlainControl(bool fullscreen = false) { setAllowFullscreen(fullscreen); }
};

// The container the view lies in; it counts the pointer input that reaches it.
class Container : public QWidget
{
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        ++presses;
        event->accept();
    }
};

// A child of a slide that would take a press.
class Pressable : public QWidget
{
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        ++presses;
        event->accept();
    }
};

class NoNavigation : public Vantel::Pagora::Viewer::Interface::IContentEventHandler
{
public:
    void navigateToApp(double, const std::optional<QStringList>&) override { }
    void navigateToContent(double, const std::optional<QStringList>&) override { }
    void navigateToTemp(Content*, Content*) override { }
};

class Application : public Components::VantelApplication, public Interfaces::IViewerScale
{
public:
    double viewerScaleFactor() const override { return 1; }
};

QString item(int id, int parent, const QString& element)
{
    return QStringLiteral("<ContentItem contentId=\"%1\" parentId=\"%2\" position=\"%1\">%3</ContentItem>")
        .arg(id)
        .arg(parent)
        .arg(element);
}

// The ids of the controls on a slide's inner page; empty without one.
QList<double> innerIds(const ScreensaverControl* slide)
{
    QList<double> ids;
    if (const View* inner = slide->innerView())
        for (const Control* control : inner->controls())
            ids << control->contentId();
    return ids;
}

// The widgets that a press was delivered to, in order (the one under the
// pointer first, then the parents it went on to).
class PressLog : public QObject
{
public:
    QList<QPointer<QWidget>> receivers;
    PressLog() { qApp->installEventFilter(this); }
    ~PressLog() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType())
            receivers << static_cast<QWidget*>(watched);
        return false;
    }
};

// Reads what the view keeps to itself.
class Probe : public ScreensaverView
{
public:
    using ScreensaverView::ScreensaverView;
    double lastKeyFrame() const { return _LastKeyFrame; }
    Vantel::Core::Components::Effect* fade() const { return _Fade.data(); }
    Control* fadeTarget() const { return _FadeSlide.data(); }
    double fadeDuration() const { return _Fade ? _Fade->duration() : -1; }
    bool fading() const { return _Fade && _Fade->isPlaying(); }
    QList<QWidget*> elements() const { return groupElements(); }
};

// Frame clock and "now" under the test's control, installed before any
// component is made.
struct Clocks : Vantel::Tests::ManualClocks
{
    // One frame `ms` after the last one.
    void frame(qint64 ms = 10)
    {
        now.advance(ms);
        frames.step();
    }
    // Frames every `ms` until `total` milliseconds have passed.
    void run(qint64 total, qint64 ms = 10)
    {
        for (qint64 t = 0; t < total; t += ms)
            frame(ms);
    }
};

// The application with the string tables and a content cache, for pages
// built from content.
struct CachedApp
{
    Clocks clocks;
    Application app;
    std::shared_ptr<InMemoryCache> cache = std::make_shared<InMemoryCache>();

    CachedApp()
    {
        AppStringTableManager::Instance()->InitialStringTable(Vantel::Pagora::Viewer::Language::German());
        AppStringTableManager::Instance()->LoadLanguageListFromXML(Xml::XmlElement::parse(
            QStringLiteral("<LanguageListResponse><Language LanguageId=\"1\" Key=\"DE\"/></LanguageListResponse>")));
        AppStringTableManager::Instance()->setCurrentLanguageId(1);
        ControlFactory::registerControl<Fake::ProbeControl>();
    }
    ~CachedApp()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CacheManager::resetInstance();
        AppStringTableManager::resetInstance();
        SettingManager::instance().resetForTest();
        Components::StyleManager::instance().resetForTest();
    }
    void load(const QStringList& items)
    {
        cache->saveXML(QStringLiteral("Content.1"),
            Xml::XmlElement::parse(
                QStringLiteral("<Contents>") + items.join(QString()) + QStringLiteral("</Contents>")));
        CacheManager::instance()->initialize(cache, 103);
    }
    static CacheManager::ContentPtr content(double id) { return CacheManager::instance()->getContent(id, 1); }
};

// A screensaver page shown in a container.
struct Page
{
    Container container;
    std::unique_ptr<Content> content;
    Probe* view;
    QList<Slide*> slides;

    explicit Page(const QString& attributes = QString(), const QString& style = QStringLiteral("fullscreen"),
        const QString& orientation = QStringLiteral("portrait"))
        : content(contentOf(QStringLiteral("<Screensaver %1/>").arg(attributes)))
        , view(new Probe(content.get(), orientation, style, &container))
    {
        container.resize(400, 300);
        view->resize(400, 300);
    }
    Slide* addSlide(const QString& name, double wait)
    {
        auto* slide = new Slide(name, wait);
        view->addControl(slide);
        slides.append(slide);
        return slide;
    }
    void show()
    {
        container.show();
        QCoreApplication::processEvents();
    }
    // The slide at place 0 of the group (the current one, at the back).
    QString front() const
    {
        const QList<QWidget*> elements = view->elements();
        return elements.isEmpty() ? QString() : elements.first()->objectName();
    }
    QStringList placed() const
    {
        QStringList names;
        for (QWidget* element : view->elements())
            names << element->objectName();
        return names;
    }
};

void paint(QWidget* widget, QColor colour)
{
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
}

bool near(QRgb actual, QRgb expected, int tolerance = 8)
{
    return std::abs(qRed(actual) - qRed(expected)) <= tolerance
        && std::abs(qGreen(actual) - qGreen(expected)) <= tolerance
        && std::abs(qBlue(actual) - qBlue(expected)) <= tolerance;
}

QRgb pixelOf(QWidget* widget, QPoint at)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_ARGB32).pixel(at);
}

// The position of a child among its siblings: later ones lie in front.
int stackPlace(QWidget* widget)
{
    return int(widget->parentWidget()->children().indexOf(widget));
}

} // namespace

class ScreensaverTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { g_Log.clear(); }

    void properties_data();
    void properties();
    void contentChanges();
    void pageWithoutSlides_data();
    void pageWithoutSlides();
    void slideOrderAndTiming();
    void lateFrame_data();
    void lateFrame();
    void oneSlide();
    void wrapAroundKeepsTwoSlides();
    void shortSlideStopsRunningFade();
    void twoShortSlidesStayVisible();
    void waitsForSlideCreation();
    void fadeShowsOverTheNextSlide();
    void slideDeletedWhileRunning();
    void pointerInputPassesThrough();
    void unloadAndDispose();
    void bareSlideWaitTime_data();
    void bareSlideWaitTime();
    void slidesFromTheCache();
    void pageWithinItself_data();
    void pageWithinItself();
    void pressEndsScreensaverInContainer();
};

// --- the content's settings ---------------------------------------------------------------

void ScreensaverTest::properties_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<double>("startTime");
    QTest::addColumn<bool>("allowBackgroundImage");
    QTest::newRow("none") << QString() << 60000.0 << true;
    QTest::newRow("startTime 5000") << QStringLiteral("startTime=\"5000\"") << 5000.0 << true;
    QTest::newRow("allowBGImage false") << QStringLiteral("allowBGImage=\"false\"") << 60000.0 << false;
    QTest::newRow("allowBGImage true") << QStringLiteral("allowBGImage=\"true\"") << 60000.0 << true;
    // Only the exact text "true" allows the picture once the attribute is there.
    QTest::newRow("allowBGImage TRUE") << QStringLiteral("allowBGImage=\"TRUE\"") << 60000.0 << false;
    QTest::newRow("allowBGImage empty") << QStringLiteral("allowBGImage=\"\"") << 60000.0 << false;
}

void ScreensaverTest::properties()
{
    QFETCH(QString, attributes);
    QFETCH(double, startTime);
    QFETCH(bool, allowBackgroundImage);
    Clocks clocks;
    Page page(attributes);
    QCOMPARE(page.view->startTime(), startTime);
    QCOMPARE(page.view->allowBackgroundImage(), allowBackgroundImage);
    QVERIFY(!page.view->allowTitleBar());
    QVERIFY(!page.view->allowVariableSize());
    QCOMPARE(ScreensaverView::NAME, QStringLiteral("Screensaver"));
}

void ScreensaverTest::contentChanges()
{
    Clocks clocks;
    Page page(QStringLiteral("startTime=\"5000\""));
    QSignalSpy background(page.view, &ScreensaverView::allowBackgroundImageChanged);

    // The record is changed in place (a refresh of the cache).
    page.content->setData(
        Xml::XmlElement::parse(QStringLiteral("<Screensaver startTime=\"9000\" allowBGImage=\"false\"/>")));
    QCOMPARE(page.view->startTime(), 9000.0);
    QVERIFY(!page.view->allowBackgroundImage());
    QVERIFY(background.count() >= 1);

    // Another record.
    auto other = contentOf(QStringLiteral("<Screensaver/>"));
    page.view->setContent(other.get());
    QCOMPARE(page.view->startTime(), ScreensaverView::START_TIME);
    QVERIFY(page.view->allowBackgroundImage());

    // The record goes away while the page is up: the defaults apply.
    page.view->setContent(page.content.get());
    page.content.reset();
    QCOMPARE(page.view->startTime(), ScreensaverView::START_TIME);
    QVERIFY(page.view->allowBackgroundImage());
}

// --- a page without slides ------------------------------------------------------------------

void ScreensaverTest::pageWithoutSlides_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("orientation");
    QTest::addColumn<int>("controls");
    QTest::addColumn<bool>("fullscreenControl");
    QTest::addColumn<QString>("state");
    QTest::newRow("list portrait") << "list"
                                   << "portrait" << 2 << false << "listPortrait";
    QTest::newRow("metro landscape") << "metro"
                                     << "landscape" << 3 << false << "metroLandscape";
    QTest::newRow("vertical") << "vertical"
                              << "portrait" << 2 << false << "vertical";
    QTest::newRow("one picture") << "list"
                                 << "portrait" << 1 << true << "fullscreen";
}

void ScreensaverTest::pageWithoutSlides()
{
    QFETCH(QString, style);
    QFETCH(QString, orientation);
    QFETCH(int, controls);
    QFETCH(bool, fullscreenControl);
    QFETCH(QString, state);
    Clocks clocks;
    Page page(QString(), style, orientation);
    QList<Control*> added;
    for (int i = 0; i < controls; ++i) {
        auto* control = new PlainControl(fullscreenControl);
        page.view->addControl(control);
        added << control;
    }
    page.show();
    clocks.frame();

    QCOMPARE(page.view->skin()->currentState(), state);
    QCOMPARE(page.view->numScreensaverControls(), 0);
    // Every control is on the page, in order, each in its box or bare.
    QWidget* group = page.view->controlsGroup();
    QVERIFY(group);
    for (Control* control : std::as_const(added))
        QVERIFY(group->isAncestorOf(control));
    QCOMPARE(group->layout()->count(), controls);
    // No title bar.
    QWidget* titleBar = page.view->skin()->part(QStringLiteral("titleBar"));
    QVERIFY(titleBar);
    QVERIFY(!titleBar->isVisible());

    // Nothing changes with time.
    QVERIFY(!page.view->isSlideClockRunning());
    clocks.run(20000, 100);
    QCOMPARE(page.view->index(), -1);
    QCOMPARE(group->layout()->count(), controls);
}

// --- the slide show -------------------------------------------------------------------------------

void ScreensaverTest::slideOrderAndTiming()
{
    Clocks clocks;
    Page page;
    // The third slide's own rule turned its 50 into the default 5000.
    page.addSlide(QStringLiteral("A"), 4000);
    page.addSlide(QStringLiteral("B"), 200);
    page.addSlide(QStringLiteral("C"), 5000);
    // Not a slide: it gets no place.
    auto* plain = new PlainControl;
    page.view->addControl(plain);
    QCOMPARE(page.view->numScreensaverControls(), 3);
    QCOMPARE(page.view->numControls(), 4);

    page.show();
    // The first slide comes at once, without a fade.
    QCOMPARE(page.view->index(), 0);
    QCOMPARE(page.placed(), QStringList { QStringLiteral("A") });
    QVERIFY(!page.view->fade());
    QCOMPARE(page.view->slideOpacity(page.slides[0]), 1.0);
    QCOMPARE(page.view->slideOpacity(page.slides[1]), 0.0);
    QVERIFY(!page.view->controlsGroup()->isAncestorOf(plain));

    // The beat starts on the first frame.
    clocks.frame();
    const double start = page.view->lastKeyFrame();
    QCOMPARE(start, double(clocks.now.currentMSecsSinceEpoch()));

    struct Change
    {
        QString slide;
        double keyFrame;
        double fade;
    };
    QList<Change> changes;
    int index = page.view->index();
    for (int i = 0; i < 2000 && changes.size() < 4; ++i) {
        clocks.frame(10);
        if (page.view->index() != index) {
            index = page.view->index();
            changes.append({ page.front(), page.view->lastKeyFrame(), page.view->fadeDuration() });
        }
    }
    QCOMPARE(changes.size(), 4);
    // Order with wrap-around, each change on the planned beat.
    QCOMPARE(changes[0].slide, QStringLiteral("B"));
    QCOMPARE(changes[0].keyFrame, start + 4000);
    QCOMPARE(changes[1].slide, QStringLiteral("C"));
    QCOMPARE(changes[1].keyFrame, start + 4200);
    QCOMPARE(changes[2].slide, QStringLiteral("A"));
    QCOMPARE(changes[2].keyFrame, start + 9200);
    QCOMPARE(changes[3].slide, QStringLiteral("B"));
    QCOMPARE(changes[3].keyFrame, start + 13200);
    // The slide that goes fades over its waiting time, at most 500.
    QCOMPARE(changes[0].fade, 500.0);
    QCOMPARE(changes[1].fade, 200.0);
    QCOMPARE(changes[2].fade, 500.0);
}

void ScreensaverTest::lateFrame_data()
{
    QTest::addColumn<qint64>("late");
    QTest::addColumn<bool>("restarts");
    QTest::newRow("300 late keeps the beat") << qint64(300) << false;
    QTest::newRow("500 late keeps the beat") << qint64(500) << false;
    QTest::newRow("800 late restarts") << qint64(800) << true;
}

void ScreensaverTest::lateFrame()
{
    QFETCH(qint64, late);
    QFETCH(bool, restarts);
    Clocks clocks;
    Page page;
    page.addSlide(QStringLiteral("A"), 5000);
    page.addSlide(QStringLiteral("B"), 5000);
    page.show();
    clocks.frame();
    const double start = page.view->lastKeyFrame();

    // The frames stop; the next one comes `late` after the slide's end.
    clocks.now.setNow(qint64(start) + 5000 + late);
    clocks.frames.step();
    QCOMPARE(page.view->index(), 1);
    const double now = double(clocks.now.currentMSecsSinceEpoch());
    QCOMPARE(page.view->lastKeyFrame(), restarts ? now : start + 5000);

    // One change per frame at most, and the next counts from the new beat.
    clocks.frame(1);
    QCOMPARE(page.view->index(), 1);
    const double beat = page.view->lastKeyFrame();
    clocks.now.setNow(qint64(beat) + 5000);
    clocks.frames.step();
    QCOMPARE(page.view->index(), 1);
    clocks.frame(1);
    QCOMPARE(page.view->index(), 0);
}

void ScreensaverTest::oneSlide()
{
    Clocks clocks;
    Page page;
    Slide* slide = page.addSlide(QStringLiteral("A"), 1000);
    page.show();
    // A single slide makes the page full screen.
    clocks.frame();
    QCOMPARE(page.view->skin()->currentState(), QStringLiteral("fullscreen"));
    QCOMPARE(slide->resumes, 1);

    clocks.run(3050);
    // Resumed in place at every end of its waiting time, never faded.
    QCOMPARE(slide->resumes, 4);
    QCOMPARE(slide->unloads, 0);
    QVERIFY(!page.view->fade());
    QCOMPARE(page.placed(), QStringList { QStringLiteral("A") });
    QCOMPARE(page.view->slideOpacity(slide), 1.0);
    QVERIFY(slide->isVisible());
}

void ScreensaverTest::wrapAroundKeepsTwoSlides()
{
    Clocks clocks;
    Page page;
    Slide* a = page.addSlide(QStringLiteral("A"), 1000);
    Slide* b = page.addSlide(QStringLiteral("B"), 1000);
    Slide* c = page.addSlide(QStringLiteral("C"), 1000);
    page.show();
    clocks.frame();

    clocks.run(1010);
    // The new slide at the back, the one before it in front, fading.
    QCOMPARE(page.placed(), (QStringList { QStringLiteral("B"), QStringLiteral("A") }));
    QVERIFY(stackPlace(a) > stackPlace(b));
    QVERIFY(page.view->fading());
    QCOMPARE(page.view->fadeTarget(), a);
    QCOMPARE(a->unloads, 0);

    // The fade runs out (500 ms, on frames): its slide is unloaded and
    // transparent but stays in the group.
    clocks.run(600);
    QVERIFY(!page.view->fading());
    QCOMPARE(a->unloads, 1);
    QCOMPARE(page.view->slideOpacity(a), 0.0);
    QCOMPARE(page.view->slideOpacity(b), 1.0);
    QCOMPARE(page.placed(), (QStringList { QStringLiteral("B"), QStringLiteral("A") }));

    clocks.run(400);
    QCOMPARE(page.placed(), (QStringList { QStringLiteral("C"), QStringLiteral("B") }));
    QVERIFY(stackPlace(b) > stackPlace(c));
    QVERIFY(!page.view->controlsGroup()->isAncestorOf(a));

    // After the last slide the first comes back, resumed.
    clocks.run(1000);
    QCOMPARE(page.placed(), (QStringList { QStringLiteral("A"), QStringLiteral("C") }));
    QCOMPARE(a->resumes, 2);
    QCOMPARE(page.view->slideOpacity(a), 1.0);
    QVERIFY(stackPlace(c) > stackPlace(a));
    QCOMPARE(b->resumes, 1);
    QCOMPARE(c->resumes, 1);
}

void ScreensaverTest::shortSlideStopsRunningFade()
{
    Clocks clocks;
    Page page;
    Slide* a = page.addSlide(QStringLiteral("A"), 4000);
    page.addSlide(QStringLiteral("B"), 200);
    page.addSlide(QStringLiteral("C"), 5000);
    page.show();
    clocks.frame();

    clocks.run(4010);
    QCOMPARE(page.front(), QStringLiteral("B"));
    QVERIFY(page.view->fading());
    QCOMPARE(page.view->fadeTarget(), a);
    QCOMPARE(a->unloads, 0);

    // B's 200 ms are shorter than A's fade: when C comes, A's fade stops and
    // A is unloaded at once, before B starts to fade.
    g_Log.clear();
    clocks.run(200);
    QCOMPARE(page.front(), QStringLiteral("C"));
    QCOMPARE(a->unloads, 1);
    QCOMPARE(page.view->slideOpacity(a), 0.0);
    QCOMPARE(g_Log, (QStringList { QStringLiteral("resume C"), QStringLiteral("unload A") }));
    QVERIFY(page.view->fading());
    QCOMPARE(page.view->fadeTarget(), page.slides[1]);
}

void ScreensaverTest::twoShortSlidesStayVisible()
{
    // With two slides, the one coming back may still be fading out when its
    // turn comes: it must come back opaque and resumed, not blanked.
    Clocks clocks;
    Page page;
    Slide* a = page.addSlide(QStringLiteral("A"), 150);
    Slide* b = page.addSlide(QStringLiteral("B"), 150);
    page.show();
    clocks.frame();

    clocks.run(160);
    QCOMPARE(page.front(), QStringLiteral("B"));
    QCOMPARE(page.view->fadeTarget(), a);
    QCOMPARE(page.view->fadeDuration(), 150.0);

    g_Log.clear();
    // The fade of 150 ms takes 9 frames; with frames 30 ms apart A's turn
    // comes after 5 of them, while A is still fading.
    for (int i = 0; i < 5; ++i)
        clocks.frame(30);
    QCOMPARE(page.front(), QStringLiteral("A"));
    QCOMPARE(g_Log.first(), QStringLiteral("unload A"));
    QCOMPARE(g_Log.mid(1, 1), QStringList { QStringLiteral("resume A") });
    QCOMPARE(g_Log.count(QStringLiteral("unload A")), 1);
    QCOMPARE(page.view->slideOpacity(a), 1.0);
    QCOMPARE(page.view->fadeTarget(), b);
    clocks.run(100, 10);
    QCOMPARE(page.view->slideOpacity(a), 1.0);
    QCOMPARE(a->unloads, 1);
}

void ScreensaverTest::waitsForSlideCreation()
{
    Clocks clocks;
    Page page;
    Slide* a = page.addSlide(QStringLiteral("A"), 1000);
    Slide* b = page.addSlide(QStringLiteral("B"), 1000);
    b->createOnShow = false;
    page.show();
    clocks.frame();

    clocks.run(1010);
    QCOMPARE(page.placed(), (QStringList { QStringLiteral("B"), QStringLiteral("A") }));
    // A stays in front until B has made its children.
    QVERIFY(!page.view->fade());
    QCOMPARE(page.view->slideOpacity(a), 1.0);
    // Time alone does not start the fade.
    clocks.run(100);
    QVERIFY(!page.view->fade());

    b->completeCreation();
    QVERIFY(page.view->fading());
    QCOMPARE(page.view->fadeTarget(), a);
    clocks.run(600);
    QCOMPARE(a->unloads, 1);
}

void ScreensaverTest::fadeShowsOverTheNextSlide()
{
    // The pages on the slides use graphics effects (boxes, buttons); the
    // fade must not nest another one around them.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QPainter|Painter not active")));
    Clocks clocks;
    Page page;
    Slide* a = page.addSlide(QStringLiteral("A"), 1000);
    Slide* b = page.addSlide(QStringLiteral("B"), 1000);
    paint(a, Qt::red);
    paint(b, Qt::blue);
    for (Slide* slide : { a, b }) {
        auto* box = new QWidget(slide);
        box->setGeometry(0, 0, 100, 100);
        paint(box, Qt::yellow);
        auto* effect = new QGraphicsOpacityEffect(box);
        effect->setOpacity(0.5);
        box->setGraphicsEffect(effect);
    }
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page.container));
    clocks.frame();
    const QPoint open(300, 200);
    QVERIFY(near(pixelOf(&page.container, open), qRgb(255, 0, 0)));

    // Half way through the 500 ms fade (30 frames) A lies at half opacity
    // over B.
    clocks.run(1010);
    clocks.run(150);
    QVERIFY(std::abs(page.view->slideOpacity(a) - 0.5) < 0.05);
    QVERIFY2(near(pixelOf(&page.container, open), qRgb(128, 0, 127)),
        qPrintable(QString::number(pixelOf(&page.container, open), 16)));
    // The boxes keep their own half opacity: A's (yellow on red) at half over
    // B's (yellow on blue).
    const QRgb box = pixelOf(&page.container, QPoint(50, 50));
    QVERIFY2(near(box, qRgb(191, 128, 64)), qPrintable(QString::number(box, 16)));
    // Painted on screen as well, without a painter fault.
    page.container.repaint();

    clocks.run(200);
    QCOMPARE(page.view->slideOpacity(a), 0.0);
    QVERIFY(near(pixelOf(&page.container, open), qRgb(0, 0, 255)));
}

void ScreensaverTest::slideDeletedWhileRunning()
{
    Clocks clocks;
    Page page;
    page.addSlide(QStringLiteral("A"), 1000);
    Slide* b = page.addSlide(QStringLiteral("B"), 1000);
    page.addSlide(QStringLiteral("C"), 1000);
    page.show();
    clocks.frame();
    clocks.run(1010);
    QCOMPARE(page.front(), QStringLiteral("B"));

    // The slide on show goes away (its content was dropped): the show goes on
    // with the one after it.
    delete b;
    QCOMPARE(page.view->numScreensaverControls(), 2);
    clocks.run(1000);
    QCOMPARE(page.front(), QStringLiteral("C"));
    clocks.run(1000);
    QCOMPARE(page.front(), QStringLiteral("A"));
}

// --- input -------------------------------------------------------------------------------------------

void ScreensaverTest::pointerInputPassesThrough()
{
    Clocks clocks;
    Page page;
    Slide* slide = page.addSlide(QStringLiteral("A"), 1000);
    // On the slide's skin, where its page lies.
    auto* child = new Pressable;
    child->setParent(slide->skin());
    child->setGeometry(0, 0, 400, 300);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page.container));
    clocks.frame();
    QVERIFY(child->isVisible());

    const QPoint centre = child->rect().center();
    // Through the window, as the platform delivers it.
    QTest::mouseClick(page.container.windowHandle(), Qt::LeftButton, {}, child->mapTo(&page.container, centre));
    QCOMPARE(child->presses, 0);
    QCOMPARE(page.container.presses, 1);
}

// --- life ---------------------------------------------------------------------------------------------

void ScreensaverTest::unloadAndDispose()
{
    Clocks clocks;
    Page page;
    Slide* a = page.addSlide(QStringLiteral("A"), 1000);
    Slide* b = page.addSlide(QStringLiteral("B"), 1000);
    page.show();
    clocks.frame();
    clocks.run(1010);
    QVERIFY(page.view->fading());

    // Unloading stops the fade; its slide is unloaded once more by it.
    page.view->unload();
    QVERIFY(!page.view->fade());
    QCOMPARE(a->unloads, 2);
    QCOMPARE(b->unloads, 1);
    QCOMPARE(page.view->index(), 1);

    page.view->dispose();
    QCOMPARE(a->disposes, 1);
    QCOMPARE(b->disposes, 1);
    QVERIFY(page.view->elements().isEmpty());
    QVERIFY(!page.view->isSlideClockRunning());
    const int resumes = a->resumes + b->resumes;
    clocks.run(5000, 50);
    QCOMPARE(page.view->index(), 1);
    QCOMPARE(a->resumes + b->resumes, resumes);
    QVERIFY(page.view->elements().isEmpty());
}

void ScreensaverTest::bareSlideWaitTime_data()
{
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<double>("waitTime");
    QTest::newRow("absent") << QString() << 5000.0;
    QTest::newRow("0") << QStringLiteral("waitTime=\"0\"") << 5000.0;
    QTest::newRow("50") << QStringLiteral("waitTime=\"50\"") << 5000.0;
    QTest::newRow("100") << QStringLiteral("waitTime=\"100\"") << 5000.0;
    QTest::newRow("101") << QStringLiteral("waitTime=\"101\"") << 101.0;
    QTest::newRow("4000") << QStringLiteral("waitTime=\"4000\"") << 4000.0;
    QTest::newRow("letters") << QStringLiteral("waitTime=\"soon\"") << 5000.0;
}

void ScreensaverTest::bareSlideWaitTime()
{
    QFETCH(QString, attribute);
    QFETCH(double, waitTime);
    Clocks clocks;
    auto content = contentOf(QStringLiteral("<Screensaver %1/>").arg(attribute));
    Bare::ScreensaverControl slide;
    slide.setContent(content.get());
    QVERIFY(ScreensaverView::isScreensaverControl(&slide));
    QVERIFY(ScreensaverView::isCreationCompleteOf(&slide));
    QCOMPARE(ScreensaverView::waitTimeOf(&slide), waitTime);

    PlainControl plain;
    QVERIFY(!ScreensaverView::isScreensaverControl(&plain));
}

// --- the whole page, built from the cache with the real slides ----------------------------

void ScreensaverTest::slidesFromTheCache()
{
    CachedApp fixture;
    Clocks& clocks = fixture.clocks;
    const auto load = [&](const QStringList& items) { fixture.load(items); };
    load({ item(1, -1, QStringLiteral("<Screensaver startTime=\"5000\" allowBGImage=\"false\"/>")),
        item(2, 1, QStringLiteral("<Screensaver waitTime=\"1000\"/>")), item(3, 2, QStringLiteral("<Probe/>")),
        item(4, 1, QStringLiteral("<Screensaver waitTime=\"50\"/>")), item(5, 4, QStringLiteral("<Probe/>")),
        item(6, 4, QStringLiteral("<Probe/>")) });

    NoNavigation handler;
    Container container;
    container.resize(400, 300);
    {
        ViewBuilder builder(&handler);
        const CacheManager::ContentPtr root = CacheManager::instance()->getContent(1, 1);
        QVERIFY(root);
        std::unique_ptr<View> made = builder.createView(root.get(), 1, QStringLiteral("portrait"));
        auto* view = qobject_cast<ScreensaverView*>(made.get());
        QVERIFY(view);
        view->keepContent(root);
        QCOMPARE(view->startTime(), 5000.0);
        QVERIFY(!view->allowBackgroundImage());
        const QList<Control*> slides = view->screensaverControls();
        QCOMPARE(slides.size(), 2);
        auto* a = qobject_cast<ScreensaverControl*>(slides[0]);
        auto* b = qobject_cast<ScreensaverControl*>(slides[1]);
        QVERIFY(a && b);
        QCOMPARE(ScreensaverView::waitTimeOf(a), 1000.0);
        QCOMPARE(ScreensaverView::waitTimeOf(b), 5000.0);
        // Each slide's page is a screensaver page of its own, without slides.
        QVERIFY(qobject_cast<ScreensaverView*>(a->innerView()));
        QCOMPARE(qobject_cast<ScreensaverView*>(a->innerView())->numScreensaverControls(), 0);
        QCOMPARE(innerIds(a), QList<double> { 3 });

        made.release()->setParent(&container);
        view->resize(400, 300);
        container.show();
        QCoreApplication::processEvents();
        QVERIFY(a->isCreationComplete());
        QVERIFY(a->isVisible());
        QVERIFY(!b->isCreationComplete());
        clocks.frame();

        // The second slide comes, creates itself and covers; the first fades
        // and lets go of its page.
        clocks.run(1010);
        QVERIFY(b->isCreationComplete());
        QCOMPARE(innerIds(b), (QList<double> { 5, 6 }));
        QVERIFY(b->innerView()->isVisible());
        clocks.run(600);
        QVERIFY(!a->innerView());

        // The content changes while B is on: when A's turn comes back its page
        // is made again from what the cache holds now.
        load({ item(1, -1, QStringLiteral("<Screensaver startTime=\"5000\"/>")),
            item(2, 1, QStringLiteral("<Screensaver waitTime=\"1000\"/>")), item(7, 2, QStringLiteral("<Probe/>")),
            item(8, 2, QStringLiteral("<Probe/>")), item(4, 1, QStringLiteral("<Screensaver/>")),
            item(5, 4, QStringLiteral("<Probe/>")) });
        clocks.run(5000);
        QCOMPARE(view->index(), 0);
        QCOMPARE(innerIds(a), (QList<double> { 7, 8 }));
        QVERIFY(a->innerView()->isVisible());

        // A turn of the device reaches the page on the slide shown.
        view->setOrientation(QStringLiteral("landscape"));
        QCOMPARE(a->innerView()->orientation(), QStringLiteral("landscape"));

        // Disposed, the slides let go of their pages and nothing runs on.
        view->dispose();
        QVERIFY(!a->innerView());
        QVERIFY(!b->innerView());
        clocks.run(6000, 100);
        QVERIFY(!a->innerView());
        QCOMPARE(view->index(), 0);
        delete view;
        // Gone: no frame reaches it, nothing is queued for it.
        clocks.run(6000, 100);
        QCOMPARE(clocks.frames.pendingCount(), 0);
    }
}

void ScreensaverTest::pageWithinItself_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QList<double>>("slides");
    // The root page is one of its own children: its copy among the slides
    // shows the page once more, and the copy inside that copy ends.
    QTest::newRow("its own parent")
        << QStringList { item(1, 1, QStringLiteral("<Screensaver/>")),
               item(2, 1, QStringLiteral("<Screensaver waitTime=\"1000\"/>")), item(3, 2, QStringLiteral("<Probe/>")) }
        << QList<double> { 1, 2 };
    QTest::newRow("its own grandparent")
        << QStringList { item(1, 2, QStringLiteral("<Screensaver/>")),
               item(2, 1, QStringLiteral("<Screensaver waitTime=\"1000\"/>")), item(3, 2, QStringLiteral("<Probe/>")) }
        << QList<double> { 2 };
}

void ScreensaverTest::pageWithinItself()
{
    QFETCH(QStringList, items);
    QFETCH(QList<double>, slides);
    CachedApp fixture;
    fixture.load(items);
    NoNavigation handler;
    Container container;
    container.resize(400, 300);
    ViewBuilder builder(&handler);
    const CacheManager::ContentPtr root = CacheManager::instance()->getContent(1, 1);
    std::unique_ptr<View> made = builder.createView(root.get(), 1, QStringLiteral("portrait"));
    auto* view = qobject_cast<ScreensaverView*>(made.get());
    QVERIFY(view);
    view->keepContent(root);
    QList<double> ids;
    for (const Control* slide : view->screensaverControls())
        ids << slide->contentId();
    QCOMPARE(ids, slides);

    // Down the slides of every inner page: the nesting ends at a slide that
    // lies within itself, never deeper than the two pages.
    int ended = 0;
    int deepest = 0;
    std::function<void(const View*, int)> walk = [&](const View* page, int depth) {
        deepest = std::max(deepest, depth);
        if (!page || depth > 10)
            return;
        for (const Control* control : page->controls()) {
            const auto* slide = qobject_cast<const ScreensaverControl*>(control);
            if (!slide)
                continue;
            if (slide->endsNesting()) {
                ++ended;
                QVERIFY(!slide->innerView());
            }
            walk(slide->innerView(), depth + 1);
        }
    };
    walk(view, 0);
    QVERIFY(ended >= 1);
    QVERIFY(deepest <= 4);

    // Shown and run through its slides, then gone: nothing runs on.
    made.release()->setParent(&container);
    view->resize(400, 300);
    container.show();
    QCoreApplication::processEvents();
    fixture.clocks.run(3000);
    view->dispose();
    delete view;
    fixture.clocks.run(3000, 100);
    QCOMPARE(fixture.clocks.frames.pendingCount(), 0);
}

void ScreensaverTest::pressEndsScreensaverInContainer()
{
    CachedApp fixture;
    fixture.load({ item(1, -1, QStringLiteral("<Page/>")), item(2, 1, QStringLiteral("<Probe/>")),
        item(70, -1, QStringLiteral("<Screensaver startTime=\"5000\"/>")),
        item(71, 70, QStringLiteral("<Screensaver waitTime=\"1000\"/>")), item(72, 71, QStringLiteral("<Probe/>")),
        item(73, 70, QStringLiteral("<Screensaver waitTime=\"1000\"/>")), item(74, 73, QStringLiteral("<Probe/>")) });
    QWidget window;
    auto* container = new ViewContainer(&window);
    container->setLanguageId(1);
    window.resize(400, 300);
    container->setGeometry(0, 0, 400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    fixture.clocks.run(30);
    container->setContent(CachedApp::content(1));
    fixture.clocks.run(30);
    container->setScreensaver(CachedApp::content(70));

    fixture.clocks.run(5200, 20);
    auto* saver = qobject_cast<ScreensaverView*>(container->screensaverView());
    QVERIFY(saver);
    QCOMPARE(saver->numScreensaverControls(), 2);
    QVERIFY(saver->isVisible());
    // The slides run inside the container.
    fixture.clocks.run(1100, 20);
    QCOMPARE(saver->index(), 1);
    const QPointer<ScreensaverView> shown = saver;

    // A press on the screensaver reaches nothing on its slides; the
    // container takes it as input and ends the screensaver at its next check.
    {
        PressLog log;
        QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, QPoint(200, 150));
        QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, QPoint(200, 150));
        QVERIFY(!log.receivers.isEmpty());
        for (const QPointer<QWidget>& receiver : std::as_const(log.receivers))
            QVERIFY(receiver && !saver->isAncestorOf(receiver));
    }
    fixture.clocks.run(200, 20);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!container->screensaverView());
    QVERIFY(!shown);
    QVERIFY(container->view() && container->view()->isVisible());

    // The page underneath takes presses again.
    {
        PressLog log;
        QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, QPoint(200, 150));
        QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, QPoint(200, 150));
        QVERIFY(!log.receivers.isEmpty());
        QVERIFY(container->view()->isAncestorOf(log.receivers.first()));
    }
    delete container;
}

QTEST_MAIN(ScreensaverTest)
#include "tst_Screensaver.moc"

/*
 * Runs the title bar, its buttons and the image control with their skins, while clocks, scale
 * factor and picture cache are under the test's control. init() builds these helpers and registers
 * the cache with CacheManager; a test then changes settings or properties and looks at skin parts,
 * signals and recorded picture requests. cleanup() resets the singletons, whose state would
 * otherwise reach the next test. Settings that choose the header must be applied before a bar is
 * built, and an image control asks for its picture only once its skin exists. The final image test
 * uses InMemoryCache and loads from the ContentStandIn started in initTestCase().
 */
#include "Assets/Symbol.h"
#include "BL/AppStringTableManager.h"
#include "BL/CacheManager.h"
#include "BL/InMemoryCache.h"
#include "BL/Interface/ICache.h"
#include "BL/SettingManager.h"
#include "Core/Components/FailsafeImage.h"
#include "Core/Components/StyleManager.h"
#include "Core/Components/VantelApplication.h"
#include "Core/Interfaces/IViewerScale.h"
#include "Core/Time/Clock.h"
#include "Core/Time/FrameClock.h"
#include "Core/Xml/XmlElement.h"
#include "ServiceAccess/Transfer/Objects/Content.h"
#include "StandIn/ContentStandIn.h"
#include "Support/Clocks.h"
#include "Support/Files.h"
#include "Support/ImageOnlyCache.h"
#include "Support/LongTexts.h"
#include "Support/ScaledApplication.h"
#include "Support/Settings.h"
#include "Viewer/Component/IconButton.h"
#include "Viewer/Component/TitleBar.h"
#include "Viewer/Component/TitleBarButton.h"
#include "Viewer/Component/TitleBarLanguageButton.h"
#include "Viewer/ControlFactory.h"
#include "Viewer/Controls/ImageControl.h"
#include "Viewer/Language/German.h"
#include "Viewer/Skins/TitleBarAlternativeSkin.h"
#include "Viewer/Skins/TitleBarButtonSkin.h"
#include "Viewer/Skins/TitleBarLanguageButtonSkin.h"
#include "Viewer/Skins/TitleBarSkin.h"
#include "Core/Utils/Values.h"

#include <QDirIterator>
#include <QLabel>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>
#include <cmath>
#include <limits>
#include <memory>

using namespace Vantel::Core;
using namespace Vantel::Core::Components;
using Vantel::Pagora::Assets::Symbol;
using Vantel::Pagora::BL::AppStringTableManager;
using Vantel::Pagora::BL::CacheManager;
using Vantel::Pagora::BL::InMemoryCache;
using Vantel::Pagora::BL::SettingManager;
using Vantel::Pagora::BL::Interface::ICache;
using Vantel::Pagora::ServiceAccess::Transfer::Objects::Content;
using Vantel::Pagora::Util::Data::ServiceImageData;
using Vantel::Pagora::Viewer::ControlFactory;
using Vantel::Pagora::Viewer::Component::IconButton;
using Vantel::Pagora::Viewer::Component::TitleBar;
using Vantel::Pagora::Viewer::Component::TitleBarButton;
using Vantel::Pagora::Viewer::Component::TitleBarLanguageButton;
using Vantel::Pagora::Viewer::Controls::ImageControl;
using Vantel::Tools::StandIn::ContentStandIn;
namespace Skins = Vantel::Pagora::Viewer::Skins;
using Vantel::Tests::ScaledApplication;
using Vantel::Tests::settingsDocument;
using Vantel::Tests::copyFolder;
using Vantel::NaN;

namespace {


// The usual clocks, but `advance` runs two frames after "now" moves on.
struct Clocks : Vantel::Tests::Clocks
{
    void advance(qint64 ms)
    {
        // The time moves before the frames run, so whatever is due by then is found due in these
        // frames.
        now.advance(ms);
        step(2);
    }
};

// A cache that records the picture requests; it answers each with `answer`
// at once, or keeps the callbacks for the test to answer (`hold`).
class RecordingCache final : public Vantel::Tests::ImageOnlyCache
{
public:
    // Holds its own copy of the data, so the requested size can be read after the call has
    // returned. The callback is kept even when it has been answered, which lets a test call it a
    // second time.
    struct Request
    {
        std::optional<ServiceImageData> data;
        ImageCallback callback;
    };
    // In order of arrival and not emptied during a test, so size() counts all requests so far and
    // the index tells which one it was. init() starts with a new cache.
    QList<Request> requests;
    // As built, it stands for "no picture". A test assigns a bitmap before the request that should
    // receive it.
    ImageResult answer;
    bool hold = false;

    void getImageURL(const std::optional<ServiceImageData>& data, ImageCallback callback, QObject*) override
    {
        // Recorded before the answer is given. Without `hold` the callback runs inside this call,
        // so a test can check the result directly after setImageData(). The last argument is
        // ignored: a test that holds callbacks has to keep the control alive until it has called
        // them.
        requests.append({ data, callback });
        if (!hold && callback)
            callback(answer);
    }
};

QImage picture(int w, int h, QColor colour = Qt::red)
{
    QImage image(w, h, QImage::Format_ARGB32);
    // A new QImage has undefined pixels until it is filled.
    image.fill(colour);
    return image;
}

// Each call loads a whole document, and a setting left out of it goes back to its default. Tests
// use an empty list to return to the defaults and repeat a setting that has to stay.
void applySettings(const QList<std::pair<QString, QString>>& pairs)
{
    SettingManager::instance().loadFromXML(settingsDocument(pairs));
}

// The ids count from 1 in the order of the keys: DE, EN, XX become 1, 2, 3, which are the numbers
// that languageButton() passes to setCurrentLanguageId().
Xml::XmlElement languageList(const QStringList& keys)
{
    Xml::XmlElement root = Xml::XmlElement::create(QStringLiteral("LanguageListResponse"));
    int id = 1;
    for (const QString& key : keys) {
        Xml::XmlElement language = root.appendElement(QStringLiteral("Language"));
        language.setAttribute(QStringLiteral("LanguageId"), QString::number(id++));
        language.setAttribute(QStringLiteral("Key"), key);
        language.setAttribute(QStringLiteral("Label"), key);
    }
    return root;
}

// A title bar shown in a window of the given width.
struct BarWindow
{
    QWidget window;
    // Owned by the window as its child, hence a plain pointer without a delete.
    TitleBar* bar;
    explicit BarWindow(int width = 480)
    {
        bar = new TitleBar(&window);
        window.resize(width, 200);
        // The size hint already contains the scale factor, so a test has to set the factor before
        // it builds this window.
        bar->setGeometry(0, 0, width, bar->sizeHint().height());
        window.show();
        // Makes sure that the skin and its parts exist before a test looks for one.
        bar->skin();
    }
    // Null if the skin has no part of this name.
    QWidget* part(const char* name) const { return bar->skin()->part(QString::fromLatin1(name)); }
    bool shows(const char* name) const
    {
        // False for a part that is missing as well as for one that is hidden; a test that needs to
        // tell the two apart asks part() too. Visibility is taken relative to the bar, so the
        // state of the window does not matter.
        QWidget* widget = part(name);
        return widget && widget->isVisibleTo(bar);
    }
    QLabel* title() const { return qobject_cast<QLabel*>(part("lblTitle")); }
    void click(const char* name)
    {
        QWidget* widget = part(name);
        // A failed check leaves only this function. The calling test goes on, already marked as
        // failed.
        QVERIFY(widget && widget->isVisible());
        // The click goes to the window at the middle of the part, not to the widget directly. Qt
        // then looks up the widget at that point, so a part covered by another would not receive
        // it.
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, widget->mapTo(&window, widget->rect().center()));
    }
};

} // namespace

// The content folder and the server last for the whole class, while clocks, application and cache
// are made anew for each test function.
class TitleBarTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void visibilityMatrix_data();
    void visibilityMatrix();
    void switchesCombineAndSignalOnlyStoredChanges();
    void settingChangeFollowedByShownBar();
    void heightAndSkinChosenOnce();
    void buttonsRaiseCommands_data();
    void buttonsRaiseCommands();
    void headerButtonsAndTheirSkins();
    void languageButton();
    void titleIsPlainText();
    void longTitleShrinksForGood();
    void hugeTitleLaidOutAtBoundedCost_data();
    void hugeTitleLaidOutAtBoundedCost();
    void titleIcon();

    void imageRequestUsesScaledExplicitSize_data();
    void imageRequestUsesScaledExplicitSize();
    void imageLoadsOnlyOnceSkinExists();
    void imageAnswers();
    void imageOlderAnswerDropped();
    void imageDataFromContent_data();
    void imageDataFromContent();
    void imageSizeChangeReloadsLater();
    void imageRegistryAllowsZoom();
    void imageFromImageService();

private:
    ImageControl* shownImage(QWidget* window, double w = 100, double h = 100);

    // Declared before the server that reads from it, so the folder is removed after the server is
    // gone.
    QTemporaryDir _Folder;
    std::unique_ptr<ContentStandIn> _StandIn;
    std::unique_ptr<Clocks> _Clocks;
    std::unique_ptr<ScaledApplication> _App;
    // Shared with CacheManager: the controls reach the cache through the manager, and the test
    // reads the recorded requests through this pointer.
    std::shared_ptr<RecordingCache> _Cache;
};

void TitleBarTest::initTestCase()
{
    QVERIFY(_Folder.isValid());
    // The server works on a copy, so the demo content itself stays untouched. The path is a macro
    // that the build has to define as a string literal.
    QVERIFY(copyFolder(QStringLiteral(VANTEL_DEMO_CONTENT_DIR), _Folder.path()));
    _StandIn = std::make_unique<ContentStandIn>(_Folder.path());
    // If a check fails in initTestCase(), Qt Test does not run the test functions at all.
    QVERIFY(_StandIn->listen());
}

void TitleBarTest::cleanupTestCase()
{
    _StandIn.reset();
}

void TitleBarTest::init()
{
    _Clocks = std::make_unique<Clocks>();
    _App = std::make_unique<ScaledApplication>();
    // The German texts are loaded before a test builds any widget that might look them up.
    AppStringTableManager::Instance()->InitialStringTable(Vantel::Pagora::Viewer::Language::German());
    _Cache = std::make_shared<RecordingCache>();
    // Has to happen before the first image control gets its data, since the requests go to the
    // cache registered here.
    CacheManager::instance()->initialize(_Cache, 103);
}

void TitleBarTest::cleanup()
{
    // Widgets waiting for deletion go first, while the singletons, the application and the clocks
    // they may still use exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CacheManager::resetInstance();
    AppStringTableManager::resetInstance();
    SettingManager::instance().resetForTest();
    StyleManager::instance().resetForTest();
    _App.reset();
    _Clocks.reset();
    // Dropped after the manager has been reset, so the manager does not outlive the test's cache
    // with a pointer to it.
    _Cache.reset();
}

// --- the title bar ----------------------------------------------------------

void TitleBarTest::visibilityMatrix_data()
{
    QTest::addColumn<bool>("alternative");
    QTest::addColumn<bool>("settingBack");
    QTest::addColumn<bool>("back");
    QTest::addColumn<bool>("advancedBack");
    QTest::addColumn<bool>("menu");
    QTest::addColumn<bool>("icon");
    QTest::addColumn<bool>("iconFlag");
    // Every combination of the switches, on both headers. The rules: the
    // plain back needs the setting, the view's wish and no advanced back; the
    // icon needs an icon, its flag and no menu; the alternative header has
    // neither menu nor icon.
    for (int bits = 0; bits < 128; ++bits) {
        // Bit 6 splits the rows into two halves, one for each header. Row 67 is 64 + 2 + 1: the
        // alternative header with the setting and the view's wish on and no advanced back, so the
        // plain back shows.
        const bool alternative = bits & 64;
        const bool settingBack = bits & 1, back = bits & 2, advanced = bits & 4, menu = bits & 8, icon = bits & 16,
                   flag = bits & 32;
        const QString name = QStringLiteral("%1 setting=%2 back=%3 adv=%4 menu=%5 icon=%6 flag=%7")
                                 .arg(alternative ? QStringLiteral("alternative") : QStringLiteral("standard"))
                                 .arg(settingBack)
                                 .arg(back)
                                 .arg(advanced)
                                 .arg(menu)
                                 .arg(icon)
                                 .arg(flag);
        // The name spells out every switch, so a failing row can be read without working out its
        // bits.
        QTest::newRow(qPrintable(name)) << alternative << settingBack << back << advanced << menu << icon << flag;
    }
}

void TitleBarTest::visibilityMatrix()
{
    QFETCH(bool, alternative);
    QFETCH(bool, settingBack);
    QFETCH(bool, back);
    QFETCH(bool, advancedBack);
    QFETCH(bool, menu);
    QFETCH(bool, icon);
    QFETCH(bool, iconFlag);
    // Both settings go into one document, because a second call would put the first setting back
    // to its default.
    applySettings(
        { { QStringLiteral("useAlternativeHeader"), alternative ? QStringLiteral("true") : QStringLiteral("false") },
            { QStringLiteral("showBackButton"), settingBack ? QStringLiteral("true") : QStringLiteral("false") } });
    BarWindow w;
    // The switches are set after the bar is on screen, so each row also checks that a visible skin
    // follows the changes.
    w.bar->setShowBack(back);
    w.bar->setShowAdvancedBack(advancedBack);
    w.bar->setShowMenu(menu);
    w.bar->setShowIcon(iconFlag);
    if (icon)
        w.bar->setIcon(ServiceImageData(5));

    // The expected values are worked out here from the rules and not taken from the bar. With the
    // setting on, the wish on and the advanced back on too, the plain back is expected to be
    // hidden.
    const bool plainBack = settingBack && back && !advancedBack;
    const bool titleIcon = icon && iconFlag && !menu;
    // The getters for the plain back and the icon give the combined result, not the value last
    // written: after setShowBack(true) this may still be false.
    QCOMPARE(w.bar->showBack(), plainBack);
    // Holds for the alternative header too, where the property follows the same rule although
    // there is no part to show the icon.
    QCOMPARE(w.bar->showIcon(), titleIcon);
    QCOMPARE(w.bar->showAdvancedBack(), advancedBack);
    QCOMPARE(w.bar->showMenu(), menu);

    QCOMPARE(w.shows("btnBack"), plainBack);
    QCOMPARE(w.shows("btnAdvancedBack"), advancedBack);
    QVERIFY(!(w.shows("btnBack") && w.shows("btnAdvancedBack")));
    QVERIFY(w.shows("lblTitle"));
    if (alternative) {
        QVERIFY(qobject_cast<Skins::TitleBarAlternativeSkin*>(w.bar->skin()));
        QVERIFY(w.shows("btnHome"));
        // The part must be missing altogether, which is more than being hidden.
        QVERIFY(!w.part("btnMenu"));
        QVERIFY(!w.part("imgIcon"));
    } else {
        QVERIFY(qobject_cast<Skins::TitleBarSkin*>(w.bar->skin()));
        QCOMPARE(w.shows("btnMenu"), menu);
        QCOMPARE(w.shows("imgIcon"), titleIcon);
        QVERIFY(!(w.shows("btnMenu") && w.shows("imgIcon")));
        QVERIFY(!w.part("btnHome"));
        QVERIFY(!w.part("btnLanguage"));
    }
    // Nothing shown overlaps another part, and everything lies inside the bar.
    QList<QWidget*> shown;
    for (const QString& name : w.bar->skin()->partNames()) {
        // The background and the bottom line are left out below because they lie under or along
        // the other parts and would count as overlaps.
        QWidget* part = w.bar->skin()->part(name);
        if (part && part->isVisibleTo(w.bar) && name != QLatin1String("background")
            && name != QLatin1String("bottomLine"))
            shown.append(part);
    }
    for (QWidget* a : shown) {
        // geometry() is relative to the parent widget, so these checks suit parts that are laid
        // out in the bar's own coordinates.
        QVERIFY2(w.bar->rect().contains(a->geometry()), qPrintable(a->objectName()));
        for (QWidget* b : shown)
            if (a != b)
                QVERIFY2(!a->geometry().intersects(b->geometry()),
                    qPrintable(a->objectName() + QStringLiteral(" / ") + b->objectName()));
    }
}

void TitleBarTest::switchesCombineAndSignalOnlyStoredChanges()
{
    // The bar is not shown and its skin is not asked for: the rules and signals tested here belong
    // to the component itself.
    TitleBar bar;
    QSignalSpy back(&bar, &TitleBar::showBackChanged);
    QSignalSpy advanced(&bar, &TitleBar::showAdvancedBackChanged);
    QSignalSpy icon(&bar, &TitleBar::showIconChanged);
    QSignalSpy iconData(&bar, &TitleBar::iconChanged);
    QSignalSpy title(&bar, &TitleBar::titleChanged);

    // The start values.
    QVERIFY(!bar.showBack() && !bar.showAdvancedBack() && !bar.showMenu() && !bar.showIcon());
    QCOMPARE(bar.title(), std::nullopt);

    // showBack while the advanced back shows reads false until that is off.
    bar.setShowAdvancedBack(true);
    bar.setShowBack(true);
    // The signal reports the stored wish, so it comes although showBack() still reads false
    // because of the advanced back.
    QCOMPARE(back.size(), 1);
    QVERIFY(!bar.showBack());
    bar.setShowBack(true);
    QCOMPARE(back.size(), 1);
    bar.setShowAdvancedBack(false);
    // One signal for switching on and one for switching off.
    QCOMPARE(advanced.size(), 2);
    // The wish stored above was kept all the time and takes effect as soon as the advanced back is
    // gone.
    QVERIFY(bar.showBack());

    // The icon flag is true at first: writing true stores nothing new.
    bar.setShowIcon(true);
    QCOMPARE(icon.size(), 0);
    bar.setIcon(ServiceImageData(5));
    QVERIFY(bar.showIcon());
    // Equal data (another requested size) is no change.
    ServiceImageData same(5);
    // The requested width is not part of the comparison, so the data still equals the icon already
    // set and the count stays at 1.
    same.setWidth(300);
    bar.setIcon(same);
    QCOMPARE(iconData.size(), 1);
    // The menu only covers the icon. Neither the flag nor the data changes, so the icon is back
    // once the menu is off.
    bar.setShowMenu(true);
    QVERIFY(!bar.showIcon());
    bar.setShowMenu(false);
    QVERIFY(bar.showIcon());
    bar.setIcon(std::nullopt);
    QCOMPARE(iconData.size(), 2);
    QVERIFY(!bar.showIcon());

    // None and "" are two titles.
    bar.setTitle(QString());
    bar.setTitle(QString());
    bar.setTitle(std::nullopt);
    // The title starts as none. The first empty string is a change, the second is not, and going
    // back to none is the second change.
    QCOMPARE(title.size(), 2);
    // The property has no way to say "none" and gives an empty string for it.
    QCOMPARE(bar.property("title").toString(), QString());
}

void TitleBarTest::settingChangeFollowedByShownBar()
{
    BarWindow w;
    w.bar->setShowBack(true);
    // Shows the default as well: without a settings document the back button is allowed.
    QVERIFY(w.shows("btnBack"));
    applySettings({ { QStringLiteral("showBackButton"), QStringLiteral("false") } });
    QVERIFY(!w.bar->showBack());
    // No setter was called since the settings were loaded, so the bar has to follow the change of
    // the setting by itself.
    QVERIFY(!w.shows("btnBack"));
    // The advanced back does not depend on the setting.
    w.bar->setShowAdvancedBack(true);
    QVERIFY(w.shows("btnAdvancedBack"));
    // The empty document brings the setting back to its default, which allows the plain back.
    applySettings({});
    w.bar->setShowAdvancedBack(false);
    // The wish from the start of the test has outlasted both the setting and the advanced back.
    QVERIFY(w.shows("btnBack"));
}

void TitleBarTest::heightAndSkinChosenOnce()
{
    _App->factor = 2;
    // HEIGHT() is in units and does not contain the scale factor; the size hints further down do.
    QCOMPARE(TitleBar::HEIGHT(), 60.0);
    // Built before the setting changes, but its skin is asked for only afterwards. That it still
    // gets the standard skin shows that the choice is made on construction.
    TitleBar standard;
    applySettings({ { QStringLiteral("useAlternativeHeader"), QStringLiteral("true") } });
    QCOMPARE(TitleBar::HEIGHT(), 90.0);
    TitleBar alternative;
    QVERIFY(qobject_cast<Skins::TitleBarSkin*>(standard.skin()));
    QVERIFY(qobject_cast<Skins::TitleBarAlternativeSkin*>(alternative.skin()));
    // 60 units times 2. The bar keeps its own height although HEIGHT() answers 90 by now; the
    // alternative one has 90 times 2.
    QCOMPARE(standard.sizeHint().height(), 120);
    QCOMPARE(alternative.sizeHint().height(), 180);
    applySettings({});
    QCOMPARE(TitleBar::HEIGHT(), 60.0);
    // HEIGHT() follows the present setting, while a bar that exists keeps the header it was built
    // with.
    QVERIFY(alternative.isAlternative());
    QVERIFY(qobject_cast<Skins::TitleBarAlternativeSkin*>(alternative.skin()));
}

// The plain and the advanced back raise the same command on both headers, so a view needs to
// handle one signal for them.
void TitleBarTest::buttonsRaiseCommands_data()
{
    QTest::addColumn<bool>("alternative");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("command");
    QTest::newRow("back") << false << "btnBack"
                          << "back";
    QTest::newRow("advanced back") << false << "btnAdvancedBack"
                                   << "back";
    QTest::newRow("menu") << false << "btnMenu"
                          << "menu";
    QTest::newRow("alternative back") << true << "btnBack"
                                      << "back";
    QTest::newRow("alternative advanced back") << true << "btnAdvancedBack"
                                               << "back";
    QTest::newRow("home") << true << "btnHome"
                          << "home";
    QTest::newRow("language") << true << "btnLanguage"
                              << "languageChanged";
}

void TitleBarTest::buttonsRaiseCommands()
{
    QFETCH(bool, alternative);
    QFETCH(QString, button);
    QFETCH(QString, command);
    if (alternative)
        applySettings({ { QStringLiteral("useAlternativeHeader"), QStringLiteral("true") } });
    // Two languages are the least for which the language button shows; without them its row would
    // have nothing to click.
    AppStringTableManager::Instance()->LoadLanguageListFromXML(
        languageList({ QStringLiteral("DE"), QStringLiteral("EN") }));
    BarWindow w;
    // At most one switch is on, the one that the row's button needs. The home and language buttons
    // need none.
    w.bar->setShowBack(button == QLatin1String("btnBack"));
    w.bar->setShowAdvancedBack(button == QLatin1String("btnAdvancedBack"));
    w.bar->setShowMenu(button == QLatin1String("btnMenu"));
    // The clicks go through the native window, so it has to be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QSignalSpy home(w.bar, &TitleBar::home);
    QSignalSpy back(w.bar, &TitleBar::back);
    QSignalSpy menu(w.bar, &TitleBar::menu);
    QSignalSpy language(w.bar, &TitleBar::languageChanged);
    w.click(qPrintable(button));
    // All four signals are checked in every row, so a button that also raises a foreign command is
    // noticed.
    QCOMPARE(home.size(), command == QLatin1String("home") ? 1 : 0);
    QCOMPARE(back.size(), command == QLatin1String("back") ? 1 : 0);
    QCOMPARE(menu.size(), command == QLatin1String("menu") ? 1 : 0);
    QCOMPARE(language.size(), command == QLatin1String("languageChanged") ? 1 : 0);
    // A press on the title raises nothing.
    w.click("lblTitle");
    // The sum is still the 1 from the button, so the press on the title has added nothing.
    QCOMPARE(home.size() + back.size() + menu.size() + language.size(), 1);
}

void TitleBarTest::headerButtonsAndTheirSkins()
{
    TitleBarButton button;
    button.resize(60, 60);
    QCOMPARE(button.iconWidth(), 36.0);
    QCOMPARE(button.iconHeight(), 36.0);
    QSignalSpy width(&button, &TitleBarButton::iconWidthChanged);
    button.setIconWidth(36);
    button.setIconWidth(40);
    // Writing 36, the value it has, is no change; 40 is the only one counted.
    QCOMPARE(width.size(), 1);
    QVERIFY(qobject_cast<Skins::TitleBarButtonSkin*>(button.skin()));
    QVERIFY(button.skin()->part(QStringLiteral("icon")));
    QVERIFY(button.skin()->part(QStringLiteral("iconRect")));

    TitleBarLanguageButton language;
    QCOMPARE(language.flagWidth(), 36.0);
    QCOMPARE(language.flagHeight(), 36.0);
    QVERIFY(qobject_cast<Skins::TitleBarLanguageButtonSkin*>(language.skin()));
    QVERIFY(language.skin()->part(QStringLiteral("icon")));

    // The states: "up" at first, the pressed fill opaque in "down", the
    // picture scaled down on pressing and back on releasing.
    button.setIconSource(Symbol::back);
    auto* skin = qobject_cast<Skins::TitleBarButtonSkin*>(button.skin());
    QCOMPARE(skin->currentState(), QStringLiteral("up"));
    QCOMPARE(skin->fillColor().alpha(), 0);
    skin->setCurrentState(QStringLiteral("down"));
    QCOMPARE(skin->fillColor().alpha(), 255);
    QCOMPARE(skin->fillColor(), skin->pressedColor());
    // Ten frames let the scaling of the picture run to its end, so the end value can be compared.
    _Clocks->step(10);
    QWidget* icon = skin->part(QStringLiteral("icon"));
    QCOMPARE(icon->property("scaleX").toDouble(), Skins::TitleBarButtonSkinBase::DOWN_SCALE);
    skin->setCurrentState(QStringLiteral("up"));
    _Clocks->step(10);
    QCOMPARE(icon->property("scaleX").toDouble(), 1.0);
    skin->setCurrentState(QStringLiteral("disabled"));
    QCOMPARE(skin->opacity(), Skins::TitleBarButtonSkinBase::DISABLED_ALPHA);
    // The picture sits in the icon box: 40 by 36 units, centred.
    QCOMPARE(skin->part(QStringLiteral("iconRect"))->geometry(), QRect(10, 12, 40, 36));
}

void TitleBarTest::languageButton()
{
    applySettings({ { QStringLiteral("useAlternativeHeader"), QStringLiteral("true") } });
    AppStringTableManager* strings = AppStringTableManager::Instance();
    BarWindow w;
    // The part exists even while the button is hidden, so the pointer can be fetched before any
    // language is known.
    auto* button = qobject_cast<TitleBarLanguageButton*>(w.part("btnLanguage"));
    QVERIFY(button);
    // No list, then a single language: no button.
    QVERIFY(!w.shows("btnLanguage"));
    strings->LoadLanguageListFromXML(languageList({ QStringLiteral("DE") }));
    _Clocks->step();
    QVERIFY(!w.shows("btnLanguage"));

    // Several languages: the flag of the language a press switches to.
    strings->LoadLanguageListFromXML(
        languageList({ QStringLiteral("DE"), QStringLiteral("EN"), QStringLiteral("XX") }));
    _Clocks->step();
    QVERIFY(w.shows("btnLanguage"));
    // DE is current, so the button offers EN, the next in the list.
    QCOMPARE(std::optional<QString>(button->iconSource()), Symbol::getFlag(QStringLiteral("EN")));
    strings->setCurrentLanguageId(2);
    QCOMPARE(button->iconSource(), QString()); // "XX" has no flag: its key shows
    auto* label = qobject_cast<QLabel*>(button->skin()->part(QStringLiteral("labelDisplay")));
    QVERIFY(label && label->isVisibleTo(button));
    QCOMPARE(label->text(), QStringLiteral("XX"));
    QCOMPARE(label->textFormat(), Qt::PlainText);
    // 3 is the last language, so the next one is the first again and the flag of DE shows.
    strings->setCurrentLanguageId(3);
    QCOMPARE(std::optional<QString>(button->iconSource()), Symbol::getFlag(QStringLiteral("DE")));
    QVERIFY(!label->isVisibleTo(button));

    // The title takes the room of a hidden language button.
    const int withButton = w.title()->width();
    // The header setting is repeated because a document without it would set it back to the
    // default.
    applySettings({ { QStringLiteral("useAlternativeHeader"), QStringLiteral("true") },
        { QStringLiteral("showLanguageButton"), QStringLiteral("false") } });
    QVERIFY(!w.shows("btnLanguage"));
    QVERIFY(w.title()->width() > withButton);
}

void TitleBarTest::titleIsPlainText()
{
    // Wide enough for the whole markup title: in a narrow bar it could be cut and end in an
    // ellipsis, and the comparison with the full text would fail.
    BarWindow w(1600);
    QLabel* title = w.title();
    QVERIFY(title);
    QCOMPARE(title->textFormat(), Qt::PlainText);
    QCOMPARE(title->text(), QString());
    const QString markup = QStringLiteral("<b>Kurse</b> &amp; <img src=\"http://example.com/x.png\">");
    w.bar->setTitle(markup);
    // Checked again after the title is set, since text() returns the same string whether the label
    // reads it as markup or not.
    QCOMPARE(title->textFormat(), Qt::PlainText);
    QCOMPARE(title->text(), markup);
    // No title shows as an empty label.
    w.bar->setTitle(std::nullopt);
    QCOMPARE(title->text(), QString());
}

void TitleBarTest::longTitleShrinksForGood()
{
    _App->factor = 2;
    BarWindow w(720);
    auto* skin = qobject_cast<Skins::TitleBarSkin*>(w.bar->skin());
    w.bar->setTitle(QStringLiteral("Fahrschule"));
    // Units times the factor. The short title fits, so it has the full size.
    QCOMPARE(skin->titleFontPixelSize(), int(Skins::TitleBarSkin::FONT_SIZE * 2));
    QVERIFY(!skin->titleWrapped());
    const QString longTitle = QStringLiteral("Theorieunterricht für die Führerscheinklasse B mit allen Grundstoff- und "
                                             "Zusatzstoff-Lektionen im Überblick");
    w.bar->setTitle(longTitle);
    QVERIFY(skin->titleWrapped());
    // 20 units at factor 2, the size for a title that needs more than one line.
    QCOMPARE(skin->titleFontPixelSize(), 40);
    // What does not fit the lines ends in an ellipsis; the lines fit the bar.
    QVERIFY(w.title()->text().endsWith(QChar(0x2026)));
    QVERIFY(w.title()->sizeHint().height() <= w.title()->height());
    w.bar->setTitle(QStringLiteral("Fahrschule"));
    // The same short title had the full size at the start. Once a long title has made the font
    // smaller, the skin keeps the small size for later titles.
    QCOMPARE(skin->titleFontPixelSize(), 40);
    QCOMPARE(w.title()->text(), QStringLiteral("Fahrschule"));
}

void TitleBarTest::hugeTitleLaidOutAtBoundedCost_data()
{
    QTest::addColumn<bool>("alternative");
    QTest::addColumn<qsizetype>("length");
    QTest::addColumn<bool>("words");
    for (const bool alternative : {false, true}) {
        const char* header = alternative ? "alternative" : "standard";
        QTest::addRow("%s, 20,000 characters", header) << alternative << qsizetype(20000) << true;
        QTest::addRow("%s, 2 MB", header) << alternative << qsizetype(2000000) << true;
        // Without a blank there is no place to break between words, so the layout cannot rely on
        // word boundaries to limit its work.
        QTest::addRow("%s, 2 MB without a blank", header) << alternative << qsizetype(2000000) << false;
    }
}

void TitleBarTest::hugeTitleLaidOutAtBoundedCost()
{
    QFETCH(bool, alternative);
    QFETCH(qsizetype, length);
    QFETCH(bool, words);
    if (alternative)
        applySettings({ { QStringLiteral("useAlternativeHeader"), QStringLiteral("true") } });
    // The text and the window are made before the timer starts, so only the work for the title is
    // measured.
    const QString title = Vantel::Tests::longText(length, words);
    BarWindow w(720);
    QElapsedTimer timer;
    timer.start();
    w.bar->setTitle(title);
    // A new width forces another layout. The size hint and the grab that follow bring layout and
    // painting into the measured time, even if they were put off until then.
    w.bar->resize(w.bar->width() - 40, w.bar->height());
    const QSize hint = w.title()->sizeHint();
    w.window.grab();
    const qint64 elapsed = timer.elapsed();
    QVERIFY2(elapsed < Vantel::Tests::LAYOUT_BUDGET_MS, qPrintable(QStringLiteral("%1 ms").arg(elapsed)));
    // The bar shows the start of the title on its lines and ends in an ellipsis.
    const QString shown = w.title()->text();
    QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown.right(40)));
    // Six characters are enough to show that the start of the title was kept and not its middle or
    // end.
    QVERIFY(shown.startsWith(title.left(6)));
    // At most one line break, which means no more than two lines.
    QVERIFY(shown.count(QLatin1Char('\n')) < 2);
    QVERIFY(hint.height() <= w.title()->height());
    QVERIFY(hint.width() <= w.title()->width());
}

void TitleBarTest::titleIcon()
{
    _App->factor = 1.5;
    // Set before the bar gets its icon, because the cache answers at once with whatever is stored
    // here.
    _Cache->answer = picture(66, 66);
    BarWindow w;
    w.bar->setIcon(ServiceImageData(42));
    QVERIFY(w.shows("imgIcon"));
    auto* icon = qobject_cast<ImageControl*>(w.part("imgIcon"));
    QVERIFY(icon);
    QVERIFY(!icon->allowZoom());
    QCOMPARE(_Cache->requests.size(), 1);
    QCOMPARE(_Cache->requests[0].data->imageId(), 42.0);
    // The request is in pixels: the icon size in units times 1.5, rounded up.
    QCOMPARE(_Cache->requests[0].data->width(), std::ceil(Skins::TitleBarSkin::ICON_SIZE * 1.5));
    QVERIFY(icon->isImageLoaded());
    // The menu takes the icon's place; the icon's picture stays loaded.
    w.bar->setShowMenu(true);
    QVERIFY(!w.shows("imgIcon"));
    w.bar->setShowMenu(false);
    QVERIFY(w.shows("imgIcon"));
    // Hiding and showing again has sent no second request.
    QCOMPARE(_Cache->requests.size(), 1);
}

// --- the image control -----------------------------------------------------

ImageControl* TitleBarTest::shownImage(QWidget* window, double w, double h)
{
    // The window owns the control, so a test must not use the pointer after the window is gone.
    auto* control = new ImageControl(window);
    // The size is set before the skin exists, so that the first request already carries it. NaN
    // means no fixed size in that direction.
    control->setExplicitWidth(w);
    control->setExplicitHeight(h);
    window->resize(400, 400);
    window->show();
    // Without a skin the control keeps its data but does not ask for the picture.
    control->skin();
    return control;
}

void TitleBarTest::imageRequestUsesScaledExplicitSize_data()
{
    QTest::addColumn<double>("factor");
    QTest::addColumn<double>("w");
    QTest::addColumn<double>("h");
    QTest::addColumn<double>("requestedW");
    QTest::addColumn<double>("requestedH");
    QTest::newRow("scale 1") << 1.0 << 100.0 << 50.0 << 100.0 << 50.0;
    // A product that is whole must not grow by a pixel through rounding up: 1.35 times 20 stays
    // 27.
    QTest::newRow("scale 1.35, whole") << 1.35 << 100.0 << 20.0 << 135.0 << 27.0;
    // 133.3 becomes 134 and 66.65 becomes 67.
    QTest::newRow("scale 1.333, rounded up") << 1.333 << 100.0 << 50.0 << 134.0 << 67.0;
    // 20.5 becomes 21, and 0.4 becomes 1 rather than 0, which would read as no size.
    QTest::newRow("scale 2, fractions") << 2.0 << 10.25 << 0.2 << 21.0 << 1.0;
    // A missing size is requested as 0 at any scale.
    QTest::newRow("no height") << 2.0 << 40.0 << NaN << 80.0 << 0.0;
    QTest::newRow("no size") << 3.0 << NaN << NaN << 0.0 << 0.0;
}

void TitleBarTest::imageRequestUsesScaledExplicitSize()
{
    QFETCH(double, factor);
    QFETCH(double, w);
    QFETCH(double, h);
    QFETCH(double, requestedW);
    QFETCH(double, requestedH);
    _App->factor = factor;
    QWidget window;
    ImageControl* control = shownImage(&window, w, h);
    // Crop data travels with the request and is not multiplied by the scale factor; only the
    // requested size is.
    ServiceImageData data(7, 1, 2, 30, 40);
    control->setImageData(data);
    QCOMPARE(_Cache->requests.size(), 1);
    const ServiceImageData& asked = *_Cache->requests[0].data;
    QCOMPARE(asked.imageId(), 7.0);
    QCOMPARE(asked.cropData(), QStringLiteral("1,2,30,40"));
    QCOMPARE(asked.width(), requestedW);
    QCOMPARE(asked.height(), requestedH);
    // The widget's fixed size follows the same pixels.
    if (!std::isnan(w))
        QCOMPARE(control->width(), int(requestedW));
}

void TitleBarTest::imageLoadsOnlyOnceSkinExists()
{
    _App->factor = 2;
    auto control = std::make_unique<ImageControl>();
    QSignalSpy changed(control.get(), &ImageControl::imageDataChanged);
    control->setImageData(ServiceImageData(9));
    control->setExplicitWidth(50);
    control->setExplicitWidth(60);
    // The data is stored and reported straight away, although no picture is asked for yet.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(_Cache->requests.size(), 0);
    _Clocks->advance(1000); // no reload was asked for before the skin
    QCOMPARE(_Cache->requests.size(), 0);
    control->skin();
    QCOMPARE(_Cache->requests.size(), 1);
    // The size is read at the time of the request: the last width, 60, times 2.
    QCOMPARE(_Cache->requests[0].data->width(), 120.0);
    // The first request must not leave a delayed reload behind that would ask a second time.
    _Clocks->advance(1000);
    QCOMPARE(_Cache->requests.size(), 1);
}

void TitleBarTest::imageAnswers()
{
    QWidget window;
    // A fixed width without a height, so the height has to come from the picture's proportions.
    ImageControl* control = shownImage(&window, 100, NaN);
    QSignalSpy start(control, &ImageControl::loadImageStart);
    QSignalSpy complete(control, &ImageControl::loadImageComplete);
    QSignalSpy changed(control, &ImageControl::imageDataChanged);

    // No answer: nothing shown, nothing raised, height 0.
    control->setImageData(ServiceImageData(1));
    // The request has gone out and was answered with the empty result the cache starts with.
    QCOMPARE(_Cache->requests.size(), 1);
    QVERIFY(!control->isImageLoaded());
    QCOMPARE(complete.size() + start.size(), 0);
    QCOMPARE(control->measuredHeight(), 0.0);
    QCOMPARE(control->heightForWidth(100), 0);
    QCOMPARE(control->scaleMode(), QStringLiteral("letterbox"));

    // A bitmap: shown at once, loadImageComplete only.
    _Cache->answer = picture(200, 50);
    ServiceImageData zoomed(2);
    zoomed.setScaleMode(QStringLiteral("zoom"));
    control->setImageData(zoomed);
    QVERIFY(control->isImageLoaded());
    QCOMPARE(control->imagePart()->pictureSize(), QSize(200, 50));
    QCOMPARE(complete.size(), 1);
    // The start signal belongs to pictures that still have to be loaded, as in
    // imageFromImageService(). A bitmap is there at once.
    QCOMPARE(start.size(), 0);
    QCOMPARE(control->scaleMode(), QStringLiteral("zoom"));
    QCOMPARE(control->imagePart()->scaleMode(), Qt::KeepAspectRatioByExpanding);
    // Without a fixed height, the height follows the width.
    QCOMPARE(control->measuredHeight(), 25.0);
    QVERIFY(control->hasHeightForWidth());
    // 300 times 50 / 200.
    QCOMPARE(control->heightForWidth(300), 75);

    // Equal data (another requested size) does nothing.
    ServiceImageData same(2);
    same.setScaleMode(QStringLiteral("zoom"));
    same.setWidth(999);
    control->setImageData(same);
    // One change for each of the two data set so far; the equal data has added none.
    QCOMPARE(changed.size(), 2);
    QCOMPARE(_Cache->requests.size(), 2);

    // None: asks nothing, the picture stays.
    control->setImageData(std::nullopt);
    // None counts as a change of the data, though not as a reason to send a request or clear the
    // picture.
    QCOMPARE(changed.size(), 3);
    QCOMPARE(_Cache->requests.size(), 2);
    QVERIFY(control->isImageLoaded());

    // New data whose answer is none: the old picture stays, nothing raised.
    _Cache->answer = ICache::ImageResult();
    control->setImageData(ServiceImageData(3));
    QCOMPARE(_Cache->requests.size(), 3);
    // The size of the earlier bitmap shows that an empty answer does not replace it.
    QCOMPARE(control->imagePart()->pictureSize(), QSize(200, 50));
    QCOMPARE(complete.size(), 1);

    // The alignments reach the picture part.
    control->setHorizontalAlign(QStringLiteral("right"));
    control->setVerticalAlign(QStringLiteral("top"));
    QCOMPARE(control->imagePart()->alignment(), Qt::AlignRight | Qt::AlignTop);
}

void TitleBarTest::imageOlderAnswerDropped()
{
    QWidget window;
    ImageControl* control = shownImage(&window);
    QSignalSpy complete(control, &ImageControl::loadImageComplete);
    // Both requests stay open, so the test decides in which order the answers arrive.
    _Cache->hold = true;
    control->setImageData(ServiceImageData(1));
    control->setImageData(ServiceImageData(2));
    QCOMPARE(_Cache->requests.size(), 2);
    // The answer for the picture no longer wanted comes last but one...
    _Cache->requests[0].callback(picture(10, 10, Qt::blue));
    QVERIFY(!control->isImageLoaded());
    QCOMPARE(complete.size(), 0);
    _Cache->requests[1].callback(picture(20, 10, Qt::green));
    QCOMPARE(control->imagePart()->pictureSize(), QSize(20, 10));
    QCOMPARE(complete.size(), 1);
    // ...and an answer to a request already answered changes nothing either.
    _Cache->requests[0].callback(picture(10, 10, Qt::blue));
    QCOMPARE(control->imagePart()->pictureSize(), QSize(20, 10));
    QCOMPARE(complete.size(), 1);
}

void TitleBarTest::imageDataFromContent_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<double>("id");
    QTest::addColumn<QString>("crop");
    QTest::newRow("id") << "<Image id=\"5005\" scaleMode=\"letterbox\"/>" << 5005.0 << "";
    QTest::newRow("crop") << "<Image id=\"5004\" crop=\"20,70,440,180\"/>" << 5004.0 << "20,70,440,180";
    // A crop needs four parts and a width above 0. Otherwise it is ignored and the whole picture
    // with this id is requested.
    QTest::newRow("three crop parts") << "<Image id=\"5004\" crop=\"20,70,440\"/>" << 5004.0 << "";
    QTest::newRow("crop width 0") << "<Image id=\"5004\" crop=\"20,70,0,180\"/>" << 5004.0 << "";
    // NaN marks the rows where no image data is expected: a missing id, 0 and text are all treated
    // as no picture.
    QTest::newRow("no id") << "<Image/>" << NaN << "";
    QTest::newRow("id 0") << "<Image id=\"0\"/>" << NaN << "";
    QTest::newRow("id text") << "<Image id=\"abc\"/>" << NaN << "";
}

void TitleBarTest::imageDataFromContent()
{
    QFETCH(QString, element);
    QFETCH(double, id);
    QFETCH(QString, crop);
    QWidget window;
    ImageControl* control = shownImage(&window);
    Content content;
    content.setData(Xml::XmlElement::parse(element));
    control->setContent(&content);
    // Called after the content is set. The skin exists already, so data found in the element leads
    // to a request right away.
    control->initializeControl();
    // NaN is not equal to itself, so it has to be asked for with isnan(). The early return matters
    // because there is no recorded request to read in these rows.
    if (std::isnan(id)) {
        QVERIFY(!control->imageData());
        QCOMPARE(_Cache->requests.size(), 0);
        QCOMPARE(control->measuredHeight(), 0.0);
        return;
    }
    QVERIFY(control->imageData());
    QCOMPARE(_Cache->requests.size(), 1);
    QCOMPARE(_Cache->requests[0].data->imageId(), id);
    QCOMPARE(_Cache->requests[0].data->cropData(), crop);
    QCOMPARE(_Cache->requests[0].data->width(), 100.0);
}

void TitleBarTest::imageSizeChangeReloadsLater()
{
    _App->factor = 2;
    QWidget window;
    ImageControl* control = shownImage(&window);
    // Without data a size change asks for nothing.
    control->setExplicitWidth(80);
    // Longer than the half second a reload waits, so a reload that was wrongly planned would have
    // shown.
    _Clocks->advance(600);
    QCOMPARE(_Cache->requests.size(), 0);

    control->setImageData(ServiceImageData(4));
    QCOMPARE(_Cache->requests.size(), 1);
    QCOMPARE(_Cache->requests[0].data->width(), 160.0);

    // Changes at 0 s and 0.3 s: one reload at 0.5 s with the size of then.
    control->setExplicitWidth(90);
    _Clocks->advance(300);
    control->setExplicitHeight(NaN);
    control->setExplicitWidth(110);
    _Clocks->advance(150);
    // 0.45 s after the first change, still inside the delay.
    QCOMPARE(_Cache->requests.size(), 1);
    _Clocks->advance(60);
    // At 0.51 s the reload is done. The change at 0.3 s has not started the delay again, or the
    // reload would come at 0.8 s. Its width counts all the same: 110 times 2 is 220.
    QCOMPARE(_Cache->requests.size(), 2);
    QCOMPARE(_Cache->requests[1].data->width(), 220.0);
    QCOMPARE(_Cache->requests[1].data->height(), 200.0); // the height's last value stays
    _Clocks->advance(1000);
    QCOMPARE(_Cache->requests.size(), 2);

    // The value it has, or dropping a size it does not have: no reload.
    control->setExplicitWidth(110);
    control->setExplicitHeight(NaN);
    _Clocks->advance(1000);
    QCOMPARE(_Cache->requests.size(), 2);

    // Dropping the fixed width reloads too; the width then keeps its value.
    control->setExplicitWidth(NaN);
    _Clocks->advance(600);
    QCOMPARE(_Cache->requests.size(), 3);
    // Still 110 times 2, although the width is no longer fixed.
    QCOMPARE(_Cache->requests[2].data->width(), 220.0);
}

void TitleBarTest::imageRegistryAllowsZoom()
{
    auto made = ControlFactory::getControl(QStringLiteral("Image"));
    // A plain pointer into `made`, which has to live as long as the control is used.
    auto* image = qobject_cast<ImageControl*>(made.get());
    QVERIFY(image);
    QVERIFY(image->allowZoom());
    QVERIFY(image->allowFullscreen());
    ImageControl direct;
    // A control built directly does not allow zoom, unlike the one from the factory, while
    // fullscreen is allowed for both.
    QVERIFY(!direct.allowZoom());
    QVERIFY(direct.allowFullscreen());
}

void TitleBarTest::imageFromImageService()
{
    // The in-memory cache answers with the image service's address; the
    // picture part loads it from the stand-in.
    CacheManager::instance()->initialize(std::make_shared<InMemoryCache>(), 103);
    applySettings({ { QStringLiteral("imageServiceURL"), _StandIn->imageServiceUrl().toString() } });
    _App->factor = 1.5;
    QWidget window;
    ImageControl* control = shownImage(&window, 100, NaN);
    QSignalSpy start(control, &ImageControl::loadImageStart);
    QSignalSpy complete(control, &ImageControl::loadImageComplete);
    control->setImageData(ServiceImageData(5001));
    // The answer is an address this time, so loading starts at once and is reported before any
    // data has arrived.
    QCOMPARE(start.size(), 1);
    const QString address = control->imagePart()->source().toString();
    const QUrlQuery query(QUrl(address).query());
    QCOMPARE(query.queryItemValue(QStringLiteral("id")), QStringLiteral("5001"));
    // 100 units times 1.5. As no height is fixed, the address leaves it out instead of sending 0.
    QCOMPARE(query.queryItemValue(QStringLiteral("width")), QStringLiteral("150"));
    QVERIFY(!query.hasQueryItem(QStringLiteral("height")));
    // The transfer takes real time and does not follow the test's clocks, so the event loop runs
    // here for up to 10 seconds.
    QVERIFY(complete.wait(10000));
    // The server is shared by the whole class, so this count holds only as long as no other test
    // loads a picture from it.
    QCOMPARE(_StandIn->imageRequestCount(), 1);
    QVERIFY(control->isImageLoaded());
    QCOMPARE(control->imagePart()->pictureSize().width(), 150);
    // The height follows the picture's proportions.
    const QSize loaded = control->imagePart()->pictureSize();
    // The expected height is worked out from the picture that arrived, in floating point and
    // rounded to the nearest pixel, so the test needs no fixed height.
    QCOMPARE(control->heightForWidth(150), int(std::lround(150.0 * loaded.height() / loaded.width())));
}

QTEST_MAIN(TitleBarTest)
#include "tst_TitleBar.moc"

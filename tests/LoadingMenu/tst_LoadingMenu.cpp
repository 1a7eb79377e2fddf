/*
 * Drives a LoadingBox, a DataButton and a TitleMenu through Qt Test and compares both their
 * properties and the widgets or pixels their skins show. The loading box gets its input as
 * CacheStatusEvent and CacheErrorEvent objects dispatched on the CacheManager singleton, while the
 * title menu reads languages, settings and credentials from other singletons and asks a viewer
 * application for the rest. TestViewer plays that application and records the calls it receives.
 * Time moves on when a test steps its Clocks object, so a check placed before a step sees what
 * happens at once, and one placed after it sees what a frame brings. The singletons outlive a
 * test, therefore init() and cleanup() reset them round each run, and a test loads settings,
 * languages and credentials before it creates the component that reads them.
 */
#include "Assets/AppSymbol.h"
#include "BL/AppStringTableManager.h"
#include "BL/CacheManager.h"
#include "BL/Controller.h"
#include "BL/Event/CacheErrorEvent.h"
#include "BL/Event/CacheStatusEvent.h"
#include "BL/SettingManager.h"
#include "Core/Components/Button.h"
#include "Core/Components/PopUpManager.h"
#include "Core/Components/StyleManager.h"
#include "Core/Components/VantelApplication.h"
#include "Core/Interfaces/IViewerScale.h"
#include "Core/Time/Clock.h"
#include "Core/Time/FrameClock.h"
#include "Core/Xml/XmlElement.h"
#include "ServiceAccess/Transfer/Credentials.h"
#include "ServiceAccess/Transfer/DeviceCredentials.h"
#include "Support/Clocks.h"
#include "Support/LongTexts.h"
#include "Support/Settings.h"
#include "Viewer/Component/DataButton.h"
#include "Viewer/Component/LoadingBox.h"
#include "Viewer/Component/TitleMenu.h"
#include "Viewer/ComponentFactory.h"
#include "Viewer/Interface/ICacheRefresher.h"
#include "Viewer/Interface/ITitleMenuViewer.h"
#include "Viewer/Language/German.h"
#include "Viewer/Skins/LoadingAnimation.h"
#include "Viewer/Skins/LoadingBoxSkin.h"
#include "Viewer/Skins/TitleMenuSkin.h"
#include "Core/Utils/Values.h"

#include <QLabel>
#include <QSignalSpy>
#include <QtTest>
#include <cmath>
#include <limits>
#include <memory>

using namespace Vantel::Core;
using namespace Vantel::Core::Components;
using Vantel::Pagora::AppSymbol;
using Vantel::Pagora::BL::AppStringTableManager;
using Vantel::Pagora::BL::CacheManager;
using Vantel::Pagora::BL::Controller;
using Vantel::Pagora::BL::SettingManager;
using Vantel::Pagora::BL::Event::CacheErrorEvent;
using Vantel::Pagora::BL::Event::CacheStatusEvent;
using Vantel::Pagora::ServiceAccess::Transfer::Credentials;
using Vantel::Pagora::ServiceAccess::Transfer::DeviceCredentials;
using Vantel::Pagora::Viewer::ComponentFactory;
using Vantel::Pagora::Viewer::Component::DataButton;
using Vantel::Pagora::Viewer::Component::LoadingBox;
using Vantel::Pagora::Viewer::Component::TitleMenu;
namespace Skins = Vantel::Pagora::Viewer::Skins;
namespace Interface = Vantel::Pagora::Viewer::Interface;
using Vantel::Tests::Clocks;
using Vantel::Tests::settingsDocument;
using Vantel::NaN;

namespace {


// An application offering no viewer services at all.
class PlainApplication : public VantelApplication
{
};

// The running viewer as the chrome sees it: a scale, the cache refresh and
// the title menu's questions and actions, with what was asked recorded.
class TestViewer : public VantelApplication,
                   public Interfaces::IViewerScale,
                   public Interface::ICacheRefresher,
                   public Interface::ITitleMenuViewer
{
public:
    // The factor turns layout units into pixels: at factor 2 a header of 160 units is expected to
    // be 320 pixels high.
    explicit TestViewer(double factor = 1) : factor(factor) {}
    double viewerScaleFactor() const override { return factor; }
    // Nothing is reloaded here; a test that wants progress after a retry has to dispatch the cache
    // events itself.
    void refreshCache(bool silent) override { refreshes.append(silent); }
    bool hasHardcodedCredentials() const override { return hardcoded; }
    // The argument is ignored, so the answer depends on the userProfile field alone, which a test
    // sets before it calls addUserProfileEntry().
    bool hasUserProfile(double) const override { return userProfile; }
    void showLogin(double, double) override { ++logins; }
    void logoff() override { ++logoffs; }
    void showUserProfile(double, double) override { ++profiles; }

    double factor;
    // Holds the `silent` argument of each refreshCache() call in call order, so one comparison
    // covers count and argument: {false} means a single call that was not silent.
    QList<bool> refreshes;
    bool hardcoded = false;
    bool userProfile = false;
    int logins = 0;
    int logoffs = 0;
    int profiles = 0;
};

// The expected menu labels rely on this order and on ids 1 to 3, because the entry of the current
// language is left out: with id 2 current, "Deutsch" and "Français" remain.
const QString kThreeLanguages = QStringLiteral(
    "<LanguageListResponse><Language LanguageId='1' Key='DE' Label='Deutsch'/>"
    "<Language LanguageId='2' Key='EN' Label='English'/><Language LanguageId='3' Key='FR' Label='Français'/>"
    "</LanguageListResponse>");

// Loads the list first and chooses the current language afterwards. An empty `xml` skips the first
// step and a NaN id the second, so an empty string together with NaN leaves the string table as
// init() made it.
void loadLanguages(const QString& xml, double current)
{
    AppStringTableManager* strings = AppStringTableManager::Instance();
    if (!xml.isEmpty())
        strings->LoadLanguageListFromXML(Xml::XmlElement::parse(xml));
    if (!std::isnan(current))
        strings->setCurrentLanguageId(current);
}

// Replaces the credentials on the Controller singleton, which cleanup() clears again. For a kind
// outside 1 to 3 the record stays null, so signIn(0) signs out.
void signIn(int kind) // 0 none, 1 device without role password, 2 with one, 3 another kind
{
    std::shared_ptr<Vantel::Pagora::ServiceAccess::Transfer::TransferData> record;
    if (kind == 1 || kind == 2) {
        auto device = std::make_shared<DeviceCredentials>();
        device->setApplicationKey(QStringLiteral("key"));
        if (kind == 2)
            device->setRolePassword(QStringLiteral("secret"));
        record = device;
    } else if (kind == 3) {
        // A plain Credentials object, not a DeviceCredentials one, to test that the menu copes
        // with a record that has no role password to ask for.
        record = std::make_shared<Credentials>(QStringLiteral("UserCredentials"));
    }
    Controller::instance()->setCredentials(record);
}

// Renders the widget with its children into an image. The callers use widget coordinates as pixel
// coordinates, which holds at a device pixel ratio of 1.
QImage grabImage(QWidget* widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// Compares red, green and blue separately and ignores alpha, so a plain 0xRRGGBB value can be held
// against an opaque pixel. With the default tolerance 0xFF0000 matches 0xF90606 (6 off in every
// channel) but not 0xF80000 (7 off in red).
bool near(QRgb pixel, QRgb color, int tolerance = 6)
{
    return std::abs(qRed(pixel) - qRed(color)) <= tolerance && std::abs(qGreen(pixel) - qGreen(color)) <= tolerance &&
           std::abs(qBlue(pixel) - qBlue(color)) <= tolerance;
}

// Gives null when the skin has no such part or when the part is not a QLabel. The callers use the
// result unchecked, so the name has to be that of an existing label.
QLabel* label(LoadingBox* box, const char* name)
{
    return qobject_cast<QLabel*>(box->skin()->part(QLatin1String(name)));
}

QWidget* part(LoadingBox* box, const char* name)
{
    return box->skin()->part(QLatin1String(name));
}

// A loading box shown over a viewer of the given size and scale.
struct ShownBox
{
    // Declared before the viewer, so it is constructed first and destroyed last: the clocks exist
    // for as long as the viewer and the box do.
    Clocks clocks;
    TestViewer viewer;
    LoadingBox* box;
    // Without `settle` the box's creation has not completed yet.
    explicit ShownBox(double factor = 1, QSize size = QSize(400, 600), bool settle = true) : viewer(factor)
    {
        // The viewer has its final size and is shown before the box is made, so the box can cover
        // it from its first show() on.
        viewer.resize(size);
        viewer.show();
        // Created without a parent: show() has to find the running application by itself and put
        // the box over it.
        box = new LoadingBox;
        box->show();
        // One step completes the box's creation and first layout. Tests that dispatch an event
        // before this moment pass false and step the clocks themselves.
        if (settle)
            clocks.step();
    }
    // The body of a destructor runs before the members are destroyed, so the box goes while the
    // viewer it lies over still exists. A QObject deleted this way also leaves its parent's child
    // list, so the viewer does not delete it again.
    ~ShownBox() { delete box; }
};

} // namespace

// Qt Test finds the tests by their private slots. A slot named like a test plus `_data` fills the
// table for it, and the test then runs once per row, with init() before and cleanup() after every
// row. A new test therefore needs a declaration here as well as a body.
class LoadingMenuTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void loadingBoxStatusTexts_data();
    void loadingBoxStatusTexts();
    void loadingBoxHugeStatusLaidOutAtBoundedCost_data();
    void loadingBoxHugeStatusLaidOutAtBoundedCost();
    void loadingBoxFirstFrameAtFullSize_data();
    void loadingBoxFirstFrameAtFullSize();
    void loadingBoxBarFollowsMediaProgress_data();
    void loadingBoxBarFollowsMediaProgress();
    void loadingBoxSizesOnlyInMediaStep();
    void loadingBoxAnimationPlace_data();
    void loadingBoxAnimationPlace();
    void loadingBoxShowHide();
    void loadingBoxCoversApplicationAndTakesKeyboard();
    void loadingBoxErrorAndRetry();
    void loadingBoxAnimationStandsStillOnError();
    void loadingBoxRetryWithoutRefresher();
    void loadingBoxDroppedWhileOpen();
    void loadingBoxColors();

    void dataButtonChange();

    void titleMenuEntries_data();
    void titleMenuEntries();
    void titleMenuEntriesPlacedInOrder();
    void titleMenuLanguageClick();
    void titleMenuViewerActions_data();
    void titleMenuViewerActions();
    void titleMenuReplacedEntriesAndSkin();
    void titleMenuRegistered();
    void titleMenuColors();
};

// Gives each run a new string table with the German texts that the expected "Lade ..." strings
// come from. The language list and current id of an earlier test are gone, so a test that needs
// languages calls loadLanguages(), and one that doesn't can count on having none.
void LoadingMenuTest::init()
{
    AppStringTableManager::resetInstance();
    AppStringTableManager::Instance()->InitialStringTable(Vantel::Pagora::Viewer::Language::German());
}

// Runs after a failed test too, since a failing QCOMPARE or QVERIFY merely returns from the test
// function. Styles, settings and credentials live in singletons and would otherwise carry over
// into the next row.
void LoadingMenuTest::cleanup()
{
    StyleManager::instance().resetForTest();
    SettingManager::instance().resetForTest();
    Controller::instance()->setCredentials(nullptr);
    // Objects released with deleteLater() wait for an event loop. Asking for DeferredDelete events
    // by type destroys them now, before the next test starts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// --- the loading box -----------------------------------------------------------

void LoadingMenuTest::loadingBoxStatusTexts_data()
{
    // The first five columns are the event's content, the others what the box must make of it. An
    // empty expected string means that the box has no such value and the skin hides the part.
    QTest::addColumn<QString>("status");
    QTest::addColumn<double>("loaded");
    QTest::addColumn<double>("total");
    QTest::addColumn<double>("loadedSize");
    QTest::addColumn<double>("totalSize");
    QTest::addColumn<QString>("statusText");
    QTest::addColumn<QString>("percentageStr");
    QTest::addColumn<QString>("loadedSizeStr");
    QTest::addColumn<QString>("totalSizeStr");
    QTest::addColumn<bool>("footer");

    // NaN stands for a number the event does not carry. The three steps before the media expect a
    // status text alone, with no percentage and no sizes.
    QTest::newRow("settings") << CacheStatusEvent::CacheStatus_Settings << NaN << NaN << NaN << NaN
                              << "Lade Einstellungen" << "" << "" << "" << true;
    QTest::newRow("languages") << CacheStatusEvent::CacheStatus_LanguageList << NaN << NaN << NaN << NaN
                               << "Lade Sprachen" << "" << "" << "" << true;
    QTest::newRow("content") << CacheStatusEvent::CacheStatus_Content << NaN << NaN << NaN << NaN << "Lade Inhalt"
                             << "" << "" << "" << true;
    // 3 / 12 gives "25.00 %". Sizes are counted in steps of 1024 and shown with one decimal:
    // 1572864 / 1048576 is 1.5 MB and 10485760 / 1048576 is 10.0 MB.
    QTest::newRow("media 3 of 12") << CacheStatusEvent::CacheStatus_MediaItems << 3.0 << 12.0 << 1572864.0
                                   << 10485760.0 << "Lade Mediendateien" << "25.00 %" << "1.5 MB" << "10.0 MB"
                                   << true;
    // Zero loaded items are still a known share, so "0.00 %" is shown and not an empty label. A
    // size of 0 reads "0.0 B".
    QTest::newRow("media start") << CacheStatusEvent::CacheStatus_MediaItems << 0.0 << 7.0 << 0.0 << 2048.0
                                 << "Lade Mediendateien" << "0.00 %" << "0.0 B" << "2.0 KB" << true;
    // 512 is below 1024 and stays in bytes, while 1536 / 1024 becomes 1.5 KB. The third is cut to
    // two decimals, 33.33.
    QTest::newRow("media a third") << CacheStatusEvent::CacheStatus_MediaItems << 1.0 << 3.0 << 512.0 << 1536.0
                                   << "Lade Mediendateien" << "33.33 %" << "512.0 B" << "1.5 KB" << true;
    // Shows that the units are binary: 1.5e9 / 1073741824 is 1.397, so "1.4 GB", and 3.0e9 gives
    // 2.794, so "2.8 GB". With decimal units the texts would be 1.5 and 3.0.
    QTest::newRow("media 17 of 40") << CacheStatusEvent::CacheStatus_MediaItems << 17.0 << 40.0 << 1.5e9 << 3.0e9
                                    << "Lade Mediendateien" << "42.50 %" << "1.4 GB" << "2.8 GB" << true;
    QTest::newRow("media done") << CacheStatusEvent::CacheStatus_MediaItems << 12.0 << 12.0 << 10485760.0
                                << 10485760.0 << "Lade Mediendateien" << "100.00 %" << "10.0 MB" << "10.0 MB" << true;
    // With a total of 0 there is no share to compute, so the percentage is missing, while the
    // sizes are known and both appear as "0.0 B".
    QTest::newRow("media of nothing") << CacheStatusEvent::CacheStatus_MediaItems << 0.0 << 0.0 << 0.0 << 0.0
                                      << "Lade Mediendateien" << "" << "0.0 B" << "0.0 B" << true;
    // Completion sets an empty status text, and with it the footer disappears as a whole.
    QTest::newRow("complete") << CacheStatusEvent::CacheStatus_Complete << NaN << NaN << NaN << NaN << "" << ""
                              << "" << "" << false;
}

// Checks the box's own properties first and then the widgets of its skin, so a failure tells
// whether the event was read wrongly or the result was displayed wrongly.
void LoadingMenuTest::loadingBoxStatusTexts()
{
    QFETCH(QString, status);
    QFETCH(double, loaded);
    QFETCH(double, total);
    QFETCH(double, loadedSize);
    QFETCH(double, totalSize);
    QFETCH(QString, statusText);
    QFETCH(QString, percentageStr);
    QFETCH(QString, loadedSizeStr);
    QFETCH(QString, totalSizeStr);
    QFETCH(bool, footer);

    // 400 px at factor 2: grpLoading is 200 units wide, the bar 198. The
    // event comes before the box's first layout, as at a start.
    ShownBox shown(2, QSize(400, 700), false);
    LoadingBox* box = shown.box;
    CacheManager::instance()->dispatchEvent(CacheStatusEvent(status, loaded, total, loadedSize, totalSize));
    // The properties follow the event directly; this step creates and lays out the skin's parts
    // that are measured further down.
    shown.clocks.step();

    QCOMPARE(box->statusText().value_or(QStringLiteral("<none>")), statusText);
    QCOMPARE(box->hasStatusText(), !statusText.isEmpty());
    QCOMPARE(box->percentageStr(), percentageStr);
    QCOMPARE(box->hasPercentage(), !percentageStr.isEmpty());
    QCOMPARE(box->loadedSizeStr(), loadedSizeStr);
    QCOMPARE(box->totalSizeStr(), totalSizeStr);
    QCOMPARE(box->hasSize(), !loadedSizeStr.isEmpty());
    QCOMPARE(box->showFooter(), footer);
    // The division is made only when the box reports a percentage, since the other rows would give
    // NaN / NaN or 0 / 0. For 3 of 12 the share is 0.25 and the bar 0.25 * 198 = 49.5 units wide.
    const double share = box->hasPercentage() ? loaded / total : 0;
    QVERIFY(std::abs(box->percentageWidth() - share * 198) < 1e-9);

    // What the skin shows.
    QCOMPARE(part(box, "grpFooter")->isVisible(), footer);
    // Without a footer the labels inside it are not examined, because their content no longer
    // matters.
    if (footer) {
        QCOMPARE(label(box, "lblStatus")->text(), statusText);
        QCOMPARE(label(box, "lblPercentage")->isVisible(), !percentageStr.isEmpty());
        QCOMPARE(label(box, "lblPercentage")->text(), percentageStr);
        QCOMPARE(part(box, "grpSize")->isVisible(), !loadedSizeStr.isEmpty());
        // Units become pixels at the very end and are rounded once: 49.5 units at factor 2 are 99
        // pixels.
        QCOMPARE(part(box, "barFill")->width(), int(std::lround(share * 198 * 2)));
        if (!loadedSizeStr.isEmpty()) {
            QCOMPARE(label(box, "lblLoadedSize")->text(), loadedSizeStr);
            QCOMPARE(label(box, "lblTotalSize")->text(), totalSizeStr);
        }
        // The footer lies along the bottom of the box, inside it.
        QCOMPARE(part(box, "grpFooter")->geometry().bottom(), box->height() - 1);
    }
}

void LoadingMenuTest::loadingBoxHugeStatusLaidOutAtBoundedCost_data()
{
    QTest::addColumn<bool>("words");
    // The blanks offer places to wrap the text. The second row has none, so a layout that looks
    // for word ends finds nothing to break at.
    QTest::newRow("2 MB") << true;
    QTest::newRow("2 MB without a blank") << false;
}

// Sets a status of two million characters and requires that layout and painting stay within a time
// budget, which works only if the skin measures a limited part of the text.
void LoadingMenuTest::loadingBoxHugeStatusLaidOutAtBoundedCost()
{
    QFETCH(bool, words);
    const QString status = Vantel::Tests::longText(2'000'000, words);
    // The box is settled before the timer starts, so that its creation is not counted.
    ShownBox shown(1, QSize(400, 700));
    LoadingBox* box = shown.box;
    QElapsedTimer timer;
    timer.start();
    box->setStatusText(status);
    box->setPercentage(0.5);
    shown.clocks.step();
    // Painting belongs to the measured time: grab() renders the viewer with the box over it before
    // the timer is read.
    shown.viewer.grab();
    const qint64 elapsed = timer.elapsed();
    QVERIFY2(elapsed < Vantel::Tests::LAYOUT_BUDGET_MS, qPrintable(QStringLiteral("%1 ms").arg(elapsed)));
    // The start of the status on its few lines, the footer inside the box.
    const QString text = label(box, "lblStatus")->text();
    // The text ends with an ellipsis character, the sign that it was cut and not merely clipped by
    // the label.
    QVERIFY2(text.endsWith(QChar(0x2026)), qPrintable(text.right(40)));
    QVERIFY(text.startsWith(status.left(6)));
    // A text of n lines has n - 1 line breaks, hence "less than" the maximum number of lines and
    // not "at most".
    QVERIFY(text.count(QLatin1Char('\n')) < Skins::LoadingBoxSkin::STATUS_MAX_LINES);
    // A footer that grew with the text would push up into the ring; its top has to stay at or
    // below the ring's lower edge.
    QVERIFY(part(box, "grpFooter")->geometry().top() >= part(box, "loadingMovie")->geometry().bottom());
    QCOMPARE(part(box, "grpFooter")->geometry().bottom(), box->height() - 1);
}

// The first two factors are not whole numbers (720 / 550 is about 1.309, 1080 / 550 about 1.964),
// so these rows also exercise the rounding to pixels.
void LoadingMenuTest::loadingBoxFirstFrameAtFullSize_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("factor");
    // Phone windows of the desktop app and their scale (shorter side / 550).
    QTest::newRow("720 x 1280") << QSize(720, 1280) << 720 / 550.0;
    QTest::newRow("1080 x 1920") << QSize(1080, 1920) << 1080 / 550.0;
    QTest::newRow("400 x 600 @1x") << QSize(400, 600) << 1.0;
}

// Checks the geometry and the painted pixels before the clocks are stepped, then steps them and
// checks that nothing moved. A layout that waited for the first frame would show a small or
// misplaced box for a moment.
void LoadingMenuTest::loadingBoxFirstFrameAtFullSize()
{
    QFETCH(QSize, size);
    QFETCH(double, factor);
    // As at a first start: the viewer makes the box, sets its header and
    // shows it; the first status comes at once. No frame has run yet, so the
    // box's creation has not completed: what is painted now is its first frame.
    Clocks clocks;
    TestViewer viewer(factor);
    viewer.resize(size);
    viewer.show();
    // Waits before the box exists, so the events handled during the wait cannot bring its creation
    // forward.
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    auto box = std::make_unique<LoadingBox>();
    box->setHeaderImage(AppSymbol::header);
    box->setHeaderColor(0xFF0000);
    box->setHeaderHeight(200);
    box->show();
    CacheManager::instance()->dispatchEvent(CacheStatusEvent(CacheStatusEvent::CacheStatus_Settings));
    // Delivers posted events, such as layout requests, but does not step the clocks.
    QCoreApplication::processEvents();

    QCOMPARE(box->mapTo(&viewer, QPoint(0, 0)), QPoint(0, 0));
    QCOMPARE(box->size(), size);
    QCOMPARE(part(box.get(), "grpLoading")->geometry(), QRect(QPoint(0, 0), size));
    const int w = size.width();
    const int h = size.height();
    // Header height is given in units: 200 at 720 / 550 is 261.8, so 262 pixels are expected.
    QCOMPARE(part(box.get(), "grpHeader")->geometry(), QRect(0, 0, w, int(std::lround(200 * factor))));
    QWidget* ring = part(box.get(), "loadingMovie");
    QCOMPARE(ring->width(), int(std::lround(Skins::LoadingBoxSkin::CIRCLE_SIZE * factor)));
    QVERIFY(std::abs(ring->geometry().center().x() - w / 2) <= 1);
    // With header and footer both present the ring sits 60 units below the middle, as in the
    // "both" row of loadingBoxAnimationPlace_data(). For 720 x 1280 that is 640 + 78.5 = 718.5;
    // the 1.5 pixels of leeway take up the rounding of size and position.
    QVERIFY(std::abs(ring->geometry().center().y() - (h / 2 + 60 * factor)) <= 1.5);
    QWidget* footer = part(box.get(), "grpFooter");
    // QRect::bottom() is top + height - 1, so a footer flush with the lower edge ends at h - 1.
    QCOMPARE(footer->geometry().bottom(), h - 1);
    QCOMPARE(footer->width(), w);
    QLabel* status = label(box.get(), "lblStatus");
    QCOMPARE(status->font().pixelSize(), int(std::lround(Skins::LoadingBoxSkin::STATUS_FONT_SIZE * factor)));
    // The status line is shown whole on one line.
    QVERIFY(QFontMetrics(status->font()).horizontalAdvance(status->text()) <= status->width());

    // What is painted: the header band over the whole width, the backdrop
    // down to the bottom corners.
    const QImage image = grabImage(&viewer);
    // Sampled near the right edge, because a band that was laid out too narrow would still look
    // right on the left.
    QVERIFY(near(image.pixel(w - 3, 2), 0xFF0000));
    QVERIFY(near(image.pixel(2, h / 2), box->modalColor()));
    // Three pixels above the footer at the right edge: the backdrop has to reach this far, not
    // only the area round the ring.
    QVERIFY(near(image.pixel(w - 3, h - footer->height() - 3), box->modalColor()));

    // The layout at creation complete changes nothing of it.
    const QRect before = ring->geometry();
    // This is the step that completes the creation. The rectangle saved before it has to match
    // exactly, with no tolerance.
    clocks.step();
    QCOMPARE(ring->geometry(), before);
    QCOMPARE(part(box.get(), "grpLoading")->geometry(), QRect(QPoint(0, 0), size));
    box->hide();
}

void LoadingMenuTest::loadingBoxBarFollowsMediaProgress_data()
{
    QTest::addColumn<double>("factor");
    QTest::addColumn<QSize>("size");
    QTest::newRow("@1x") << 1.0 << QSize(400, 600);
    QTest::newRow("720 x 1280") << 720 / 550.0 << QSize(720, 1280);
}

void LoadingMenuTest::loadingBoxBarFollowsMediaProgress()
{
    QFETCH(double, factor);
    QFETCH(QSize, size);
    // The steps before the media carry no counts: the bar stays empty; then
    // the media step moves it with every event, the first of which comes
    // before the box's first layout, as at a start.
    ShownBox shown(factor, size, false);
    // The box has not been laid out yet; the first step in the loop below does that.
    LoadingBox* box = shown.box;
    CacheManager* manager = CacheManager::instance();
    QWidget* fill = part(box, "barFill");
    QWidget* track = part(box, "barTrack");
    for (const QString& step : {CacheStatusEvent::CacheStatus_Settings, CacheStatusEvent::CacheStatus_LanguageList,
                                CacheStatusEvent::CacheStatus_Content}) {
        manager->dispatchEvent(CacheStatusEvent(step));
        shown.clocks.step();
        QCOMPARE(box->percentageWidth(), 0.0);
        QVERIFY(!fill->isVisible());
        QVERIFY(track->isVisible());
    }
    // The bar in units is the full width less one unit of frame on either side: 400 / 1 - 2 = 398,
    // and for the phone row 720 / (720 / 550) - 2 = 548.
    const double barUnits = size.width() / factor - 2;
    // Starts below zero so that the first width, 0 for nothing loaded, already counts as growth.
    int previous = -1;
    // The counts rise strictly, which the growth check needs. The smallest step, one item of 25,
    // is still about 16 pixels at 398 units, so rounding cannot make two widths equal.
    for (const double loaded : {0.0, 10.0, 11.0, 17.0, 24.0, 25.0}) {
        manager->dispatchEvent(CacheStatusEvent(CacheStatusEvent::CacheStatus_MediaItems, loaded, 25, loaded * 1000, 25000));
        QVERIFY(std::abs(box->percentageWidth() - loaded / 25 * barUnits) < 1e-9);
        shown.clocks.step();
        // At factor 1, 10 of 25 gives 159.2 and so 159 pixels, 11 of 25 gives 175.12 and so 175.
        const int expected = int(std::lround(loaded / 25 * barUnits * factor));
        QCOMPARE(fill->width(), expected);
        // An empty bar is hidden and not drawn with zero width; the first count, 0, covers this.
        QCOMPARE(fill->isVisible(), expected > 0);
        QVERIFY(fill->width() > previous);
        previous = fill->width();
        // Drawn inside the track, in titleBGColor.
        QVERIFY(track->rect().contains(fill->geometry()));
        // A sample from the middle of the fill needs a few pixels of fill round it, so the empty
        // bar is left out.
        if (expected > 4) {
            const QImage image = grabImage(&shown.viewer);
            // The image shows the viewer, so the point has to be mapped from the fill's
            // coordinates to the viewer's.
            const QPoint inside = fill->mapTo(&shown.viewer, QPoint(fill->width() / 2, fill->height() / 2));
            QVERIFY(near(image.pixel(inside), SettingManager::instance().titleBGColor()));
        }
    }
    // The whole bar at the end, inside one unit of frame on either side.
    const int frame = std::max(1, int(std::lround(factor)));
    // Frame and fill are rounded separately, hence one pixel of leeway. At 720 / 550 the fill is
    // 548 * 1.309 = 717.4, so 717, while a track of 720 less two frame pixels leaves 718.
    QVERIFY(std::abs(fill->width() - (track->width() - 2 * frame)) <= 1);
}

// Counts change signals to show that sizes belong to the media step alone and that repeated
// numbers stay silent.
void LoadingMenuTest::loadingBoxSizesOnlyInMediaStep()
{
    ShownBox shown;
    LoadingBox* box = shown.box;
    QSignalSpy sizes(box, &LoadingBox::loadedSizeChanged);
    QSignalSpy percentages(box, &LoadingBox::percentageChanged);
    CacheManager* manager = CacheManager::instance();
    manager->dispatchEvent(CacheStatusEvent(CacheStatusEvent::CacheStatus_MediaItems, 3, 12, 1572864, 10485760));
    QCOMPARE(sizes.size(), 1);
    // The same numbers again change nothing.
    manager->dispatchEvent(CacheStatusEvent(CacheStatusEvent::CacheStatus_MediaItems, 3, 12, 1572864, 10485760));
    // Still one signal after two identical events: the setters compare before they report.
    QCOMPARE(sizes.size(), 1);
    QCOMPARE(percentages.size(), 1);
    // Another step, even with numbers, drops the sizes.
    manager->dispatchEvent(CacheStatusEvent(CacheStatusEvent::CacheStatus_Content, 1, 2, 100, 200));
    // Unlike the sizes, the percentage is taken from this event as well: 1 of 2 is 50 %.
    QCOMPARE(box->percentageStr(), QStringLiteral("50.00 %"));
    QVERIFY(std::isnan(box->loadedSize()) && std::isnan(box->totalSize()));
    // Falling back to NaN is a change too and is reported once.
    QCOMPARE(sizes.size(), 2);
    shown.clocks.step();
    QVERIFY(!part(box, "grpSize")->isVisible());
}

void LoadingMenuTest::loadingBoxAnimationPlace_data()
{
    QTest::addColumn<bool>("header");
    QTest::addColumn<bool>("footer");
    QTest::addColumn<double>("offset");
    // Offsets are in units from the middle of the box, positive downwards. "Both" is a value of
    // its own and not the sum of the single ones, which would be 80 - 10 = 70.
    QTest::newRow("neither") << false << false << 0.0;
    QTest::newRow("header only") << true << false << 80.0;
    QTest::newRow("footer only") << false << true << -10.0;
    QTest::newRow("both") << true << true << 60.0;
}

// Sets header and footer through the box's properties, without events, and checks the offset first
// as a property and then as the place of the ring in pixels.
void LoadingMenuTest::loadingBoxAnimationPlace()
{
    QFETCH(bool, header);
    QFETCH(bool, footer);
    QFETCH(double, offset);
    ShownBox shown(2, QSize(720, 1280));
    LoadingBox* box = shown.box;
    if (header)
        box->setHeaderImage(AppSymbol::header);
    if (footer)
        box->setStatusText(QStringLiteral("Lade Inhalt"));
    shown.clocks.step();
    QCOMPARE(box->verticalCenterCircle(), offset);
    QCOMPARE(box->showHeader(), header);
    QCOMPARE(part(box, "grpHeader")->isVisible(), header);
    // No header height is set here, so this shows the default: 320 pixels at factor 2 are 160
    // units.
    if (header)
        QCOMPARE(part(box, "grpHeader")->geometry(), QRect(0, 0, 720, 320));
    QWidget* ring = part(box, "loadingMovie");
    QVERIFY(ring->isVisible());
    // QRect::center() rounds down: for a ring centred in 720 pixels, left and right add up to 719,
    // and half of that is 359.
    QCOMPARE(ring->geometry().center().x(), 359);
    // The half pixel makes up for the rounding in center(). In the "both" row the target is 640 +
    // 60 * 2 = 760, with a footer only it is 640 - 20 = 620.
    QVERIFY(std::abs(ring->geometry().center().y() + 0.5 - (640 + offset * 2)) <= 1);
}

// Follows one box through closed, open, closed and open again. It may listen to the cache only
// while open, and it keeps its last values while closed.
void LoadingMenuTest::loadingBoxShowHide()
{
    Clocks clocks;
    TestViewer viewer;
    viewer.resize(360, 640);
    viewer.show();
    LoadingBox box;
    CacheManager* manager = CacheManager::instance();
    // Closed at the start: no events reach it.
    QVERIFY(box.isClosed());
    manager->dispatchEvent(CacheStatusEvent(CacheStatusEvent::CacheStatus_Settings));
    // The optional is empty, not an empty string: the event dispatched above did not arrive.
    QVERIFY(!box.statusText());

    // The second show() of an open box must have no effect of its own; the single hide() further
    // down is enough to close it.
    box.show();
    box.show();
    QVERIFY(!box.isClosed());
    QVERIFY(PopUpManager::layerHolding(&box));
    clocks.step();
    QCOMPARE(box.skin()->currentState(), QStringLiteral("normal"));
    manager->dispatchEvent(CacheStatusEvent(CacheStatusEvent::CacheStatus_MediaItems, 1, 4, 10, 40));
    QCOMPARE(box.percentageStr(), QStringLiteral("25.00 %"));

    box.hide();
    QVERIFY(box.isClosed());
    QVERIFY(!PopUpManager::layerHolding(&box));
    QVERIFY(!box.isVisible());
    clocks.step();
    // The box counts as closed directly after hide(), whereas the state of its skin is read after
    // a step.
    QCOMPARE(box.skin()->currentState(), QStringLiteral("closed"));
    manager->dispatchEvent(CacheStatusEvent(CacheStatusEvent::CacheStatus_Complete));
    manager->dispatchEvent(CacheErrorEvent(CacheErrorEvent::CacheError_Settings));
    // Neither the completion nor the error above reached the closed box, so the text of the
    // earlier media event is still there.
    QCOMPARE(box.statusText().value_or(QString()), QStringLiteral("Lade Mediendateien"));
    QVERIFY(!box.showRetry());
    // Hiding a closed box is allowed and must not disturb the next show().
    box.hide();

    // Shown again it shows what it showed last, then follows again.
    box.show();
    clocks.step();
    QCOMPARE(box.percentageStr(), QStringLiteral("25.00 %"));
    // The label is checked beside the property, since the skin has to display the kept value again
    // without a new event.
    QCOMPARE(label(&box, "lblPercentage")->text(), QStringLiteral("25.00 %"));
    QVERIFY(label(&box, "lblPercentage")->isVisible());
    manager->dispatchEvent(CacheStatusEvent(CacheStatusEvent::CacheStatus_Complete));
    QCOMPARE(box.statusText().value_or(QString()), QString());
    QVERIFY(!box.hasPercentage());
    box.hide();
}

// Places the application as a child in a larger window, which separates "covers the application"
// from "covers the window".
void LoadingMenuTest::loadingBoxCoversApplicationAndTakesKeyboard()
{
    Clocks clocks;
    QWidget window;
    window.resize(500, 700);
    auto* viewer = new TestViewer(2);
    // The window owns the viewer from here on and deletes it, so the test must not. The offset of
    // 40 pixels set next is what the position check looks for.
    viewer->setParent(&window);
    viewer->setGeometry(0, 40, 360, 640);
    auto* beneath = new Button(QStringLiteral("Beneath"), viewer);
    beneath->setGeometry(10, 10, 100, 40);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    beneath->setFocus();
    // Makes sure the button beneath really has the focus; otherwise the check that the box takes
    // it away would prove nothing.
    QCOMPARE(QApplication::focusWidget(), beneath);

    auto* box = new LoadingBox;
    box->show();
    clocks.step();
    // Over the application object, not over the whole window.
    QCOMPARE(box->mapTo(&window, QPoint(0, 0)), QPoint(0, 40));
    QCOMPARE(box->size(), QSize(360, 640));
    QCOMPARE(part(box, "grpLoading")->size(), QSize(360, 640));
    QWidget* focus = QApplication::focusWidget();
    // The focus may lie on the box itself or on something inside it; both keep key presses away
    // from the application beneath.
    QVERIFY(focus == box || box->isAncestorOf(focus));
    QSignalSpy clicks(beneath, &Button::clicked);
    // Space clicks a focused button, so it would reach "Beneath" if the focus had stayed there.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(clicks.size(), 0);

    // It follows the application while open.
    viewer->resize(640, 360);
    QCoreApplication::processEvents();
    QCOMPARE(box->size(), QSize(640, 360));
    QCOMPARE(part(box, "grpLoading")->size(), QSize(640, 360));
    box->hide();
    // Resized while closed, it covers the new size when shown again.
    viewer->resize(400, 500);
    box->show();
    // Read without stepping the clocks or processing events: show() itself has to take over the
    // current size.
    QCOMPARE(box->size(), QSize(400, 500));
    box->hide();
    // hide() leaves the box alive, as its reuse above shows, so the test deletes it, and does so
    // before the window and viewer are destroyed.
    delete box;
}

void LoadingMenuTest::loadingBoxErrorAndRetry()
{
    // A low, wide viewer leaves little height for ring, button and footer, which makes the order
    // checked below meaningful.
    ShownBox shown(1, QSize(800, 480));
    LoadingBox* box = shown.box;
    CacheManager* manager = CacheManager::instance();
    // Gives the box a percentage and sizes first, so the test can tell that an error leaves them
    // alone.
    manager->dispatchEvent(CacheStatusEvent(CacheStatusEvent::CacheStatus_MediaItems, 3, 12, 1572864, 10485760));
    // Created after the media event, so the spy counts only what the error changes.
    QSignalSpy fields(box, &LoadingBox::propertyChange);
    manager->dispatchEvent(CacheErrorEvent(CacheErrorEvent::CacheError_Content, CacheErrorEvent::CONTENT_NOT_LOADED));
    shown.clocks.step();
    QCOMPARE(box->statusText().value_or(QString()), QStringLiteral("Inhalt konnte nicht geladen werden!"));
    QVERIFY(box->showRetry());
    // The error also sets the status text, yet one propertyChange arrives, and its first argument
    // names the field "showRetry".
    QCOMPARE(fields.size(), 1);
    QCOMPARE(fields.first().first().toString(), QStringLiteral("showRetry"));
    // The last percentage and sizes stay.
    QCOMPARE(box->percentageStr(), QStringLiteral("25.00 %"));
    QCOMPARE(box->loadedSizeStr(), QStringLiteral("1.5 MB"));

    auto* retry = qobject_cast<Button*>(part(box, "btnRetry"));
    QVERIFY(retry && retry->isVisible());
    QCOMPARE(retry->label(), QStringLiteral("Wiederholen"));
    // Between the ring and the footer, inside the box.
    QVERIFY(retry->geometry().top() >= part(box, "loadingMovie")->geometry().bottom());
    QVERIFY(retry->geometry().bottom() < part(box, "grpFooter")->geometry().top());
    // The keyboard is on Retry: Space retries.
    QCOMPARE(QApplication::focusWidget(), retry);
    // The key goes straight to the button, after the focus check that shows a real key press would
    // land there too.
    QTest::keyClick(retry, Qt::Key_Space);
    // One refresh, with `silent` false.
    QCOMPARE(shown.viewer.refreshes, QList<bool>{false});
    // The property drops within the click itself; the button is checked after the next step.
    QVERIFY(!box->showRetry());
    shown.clocks.step();
    QVERIFY(!retry->isVisible());
    // The next status replaces the error text.
    manager->dispatchEvent(CacheStatusEvent(CacheStatusEvent::CacheStatus_Settings));
    QCOMPARE(box->statusText().value_or(QString()), QStringLiteral("Lade Einstellungen"));

    // A second error brings the button back; a click retries too.
    manager->dispatchEvent(CacheErrorEvent(CacheErrorEvent::CacheError_Settings, QStringLiteral("LoginInvalid")));
    shown.clocks.step();
    QVERIFY(retry->isVisible());
    QTest::mouseClick(retry, Qt::LeftButton);
    // Gives the click ten frames, in which a second, delayed refresh would show up in the list.
    shown.clocks.step(10);
    // The extra parentheses are needed: QCOMPARE is a macro and would otherwise take the comma
    // between the braces as the start of another argument.
    QCOMPARE(shown.viewer.refreshes, (QList<bool>{false, false}));
}

void LoadingMenuTest::loadingBoxAnimationStandsStillOnError()
{
    ShownBox shown(1, QSize(360, 640));
    LoadingBox* box = shown.box;
    auto* ring = qobject_cast<Skins::LoadingAnimation*>(part(box, "loadingMovie"));
    QVERIFY(ring);
    CacheManager* manager = CacheManager::instance();
    // Steps the clocks over two animation steps, so at least one change of angle falls inside if
    // the ring is turning. Calling it moves time on for everything else as well.
    const auto turns = [&] {
        const double before = ring->angle();
        shown.clocks.step(2 * Skins::LoadingAnimation::FRAMES_PER_STEP);
        return ring->angle() != before;
    };
    manager->dispatchEvent(CacheStatusEvent(CacheStatusEvent::CacheStatus_MediaItems, 3, 12, 1572864, 10485760));
    // Visible and turning directly after the event, before any step.
    QVERIFY(ring->isVisible() && ring->isTurning());
    QVERIFY(turns());

    // The error: nothing loads, the ring stands still beside Retry, also
    // when the box is hidden and shown again.
    manager->dispatchEvent(CacheErrorEvent(CacheErrorEvent::CacheError_Content, CacheErrorEvent::CONTENT_NOT_LOADED));
    QVERIFY(box->showRetry());
    QVERIFY(!ring->isVisible());
    // The flag is not enough on its own; the next check measures that the angle really stays the
    // same.
    QVERIFY(!ring->isTurning());
    QVERIFY(!turns());
    // Showing the box again must not restart the ring as long as the error stands.
    box->hide();
    box->show();
    shown.clocks.step();
    QVERIFY(part(box, "btnRetry")->isVisible());
    QVERIFY(!ring->isVisible() && !ring->isTurning());
    QVERIFY(!turns());

    // Retry starts the download again: the ring turns again.
    QTest::mouseClick(part(box, "btnRetry"), Qt::LeftButton);
    QCOMPARE(shown.viewer.refreshes, QList<bool>{false});
    // Retry clears the error on its own, without waiting for a cache event, so the ring is back
    // before the next status arrives.
    QVERIFY(ring->isVisible() && ring->isTurning());
    QVERIFY(turns());
    manager->dispatchEvent(CacheStatusEvent(CacheStatusEvent::CacheStatus_Settings));
    QVERIFY(ring->isTurning());
    // A settings failure stops it once more.
    manager->dispatchEvent(CacheErrorEvent(CacheErrorEvent::CacheError_Settings, QStringLiteral("LoginInvalid")));
    QVERIFY(!ring->isVisible() && !turns());
}

void LoadingMenuTest::loadingBoxRetryWithoutRefresher()
{
    Clocks clocks;
    // This application does not implement ICacheRefresher, so retry() finds nobody to pass the
    // request to.
    PlainApplication app;
    app.resize(360, 640);
    app.show();
    LoadingBox box;
    box.show();
    clocks.step();
    CacheManager::instance()->dispatchEvent(CacheErrorEvent(CacheErrorEvent::CacheError_Settings));
    QVERIFY(box.showRetry());
    // Called directly and not through the button. The error state has to be cleared even though no
    // refresh starts.
    box.retry();
    QVERIFY(!box.showRetry());
    box.hide();
}

// Has no checks of its own: it passes if nothing reaches for the deleted box. Frame, cache events
// and resize are the things an open box reacts to, so each is triggered once after the deletion.
void LoadingMenuTest::loadingBoxDroppedWhileOpen()
{
    Clocks clocks;
    TestViewer viewer;
    viewer.resize(360, 640);
    viewer.show();
    auto* box = new LoadingBox;
    box->show();
    // Dropped before its creation completed, and while listening.
    delete box;
    // The step in which the box's creation would have been completed.
    clocks.step();
    CacheManager::instance()->dispatchEvent(CacheStatusEvent(CacheStatusEvent::CacheStatus_Settings));
    CacheManager::instance()->dispatchEvent(CacheErrorEvent(CacheErrorEvent::CacheError_Settings));
    viewer.resize(400, 400);
    QCoreApplication::processEvents();
}

void LoadingMenuTest::loadingBoxColors()
{
    // Loaded before the box is made, because the box takes its colours over at creation; the end
    // of this test shows that later changes pass it by.
    SettingManager::instance().loadFromXML(settingsDocument({{QStringLiteral("viewBGColor"), QStringLiteral("0x204060")},
                                                             {QStringLiteral("titleBGColor"), QStringLiteral("0x00FF00")}}));
    ShownBox shown(1, QSize(400, 600));
    LoadingBox* box = shown.box;
    QCOMPARE(box->modalColor(), 0x204060u);
    QCOMPARE(box->modalFill(), QColor(0x20, 0x40, 0x60));
    box->setHeaderImage(AppSymbol::header);
    box->setHeaderColor(0xFF0000);
    // 1 of 2 fills half the bar: 0.5 * 398 = 199 pixels, so the fill ends near x = 200.
    CacheManager::instance()->dispatchEvent(CacheStatusEvent(CacheStatusEvent::CacheStatus_MediaItems, 1, 2, 1, 2));
    shown.clocks.step();
    const QImage image = grabImage(&shown.viewer);
    // The backdrop in viewBGColor between header and ring.
    QVERIFY(near(image.pixel(20, 250), 0x204060));
    // The header band in its colour above the fitted picture.
    QVERIFY(near(image.pixel(5, 5), 0xFF0000));
    // The bar's fill (titleBGColor) over half the bar, the track beyond it.
    const QRect bar = part(box, "barTrack")->geometry().translated(part(box, "grpFooter")->pos());
    // The samples at 50 and 190 lie in the fill and those at 220 and 390 beyond it, with room on
    // either side of the edge near 200.
    const int y = bar.center().y();
    QVERIFY(near(image.pixel(50, y), 0x00FF00));
    QVERIFY(near(image.pixel(190, y), 0x00FF00));
    QVERIFY(!near(image.pixel(220, y), 0x00FF00));
    QVERIFY(!near(image.pixel(390, y), 0x00FF00));

    // A settings change afterwards does not repaint a box already made.
    SettingManager::instance().loadFromXML(settingsDocument({{QStringLiteral("viewBGColor"), QStringLiteral("0x000000")}}));
    // The box keeps 0x204060 although the settings now say 0x000000.
    QCOMPARE(box->modalColor(), 0x204060u);
}

// --- the data button -------------------------------------------------------------

void LoadingMenuTest::dataButtonChange()
{
    DataButton button;
    QVERIFY(!button.data().isValid());
    QSignalSpy changes(&button, &DataButton::change);
    // Setting an invalid value on a button without data is no change, so no signal is sent.
    button.setData(QVariant());
    QCOMPARE(changes.size(), 0);
    button.setData(1);
    button.setData(1);
    // Two equal values in a row give one signal.
    QCOMPARE(changes.size(), 1);
    // Another type is another value, also when it converts to the same.
    button.setData(1.0);
    QCOMPARE(changes.size(), 2);
    const Xml::XmlElement element = Xml::XmlElement::parse(QStringLiteral("<Language LanguageId='1'/>"));
    button.setData(QVariant::fromValue(element));
    button.setData(QVariant::fromValue(element));
    // Elements are compared as well: wrapping the same element in a second QVariant adds no
    // signal, so the total grows by one only.
    QCOMPARE(changes.size(), 3);
    QCOMPARE(button.data().value<Xml::XmlElement>(), element);
}

// --- the title menu --------------------------------------------------------------

void LoadingMenuTest::titleMenuEntries_data()
{
    // Each row describes a complete situation of languages, settings, credentials and viewer, and
    // lists the labels the menu has to offer in that order.
    QTest::addColumn<QString>("languages");
    QTest::addColumn<double>("current");
    QTest::addColumn<bool>("roleSystem");
    QTest::addColumn<bool>("loginDisabled");
    QTest::addColumn<bool>("logoffDisabled");
    QTest::addColumn<int>("credentials"); // 0 none, 1 device, 2 device with role password, 3 another kind
    QTest::addColumn<int>("viewer");      // 0 none, 1 without built-in credentials, 2 with them
    QTest::addColumn<bool>("userProfile");
    QTest::addColumn<QStringList>("labels");

    // The single language is also the current one in the rows that use this list, so it adds no
    // entry and the rows show the other entries alone.
    const QString one =
        QStringLiteral("<LanguageListResponse><Language LanguageId='1' Key='DE' Label='Deutsch'/></LanguageListResponse>");
    const QString flawed = QStringLiteral(
        "<LanguageListResponse><Language LanguageId='1' Key='DE' Label='Deutsch'/>"
        "<Language LanguageId='2' Label='Ohne Schlüssel'/><Language LanguageId='3' Key='FR'/>"
        "<Language LanguageId='-1' Key='IT' Label='Negativ'/><Language LanguageId='x' Key='ES' Label='Keine Zahl'/>"
        "<Language LanguageId='0' Key='EN' Label='English'/><Language Key='TR' Label='Ohne Id'/>"
        "</LanguageListResponse>");
    // Login, logoff and profile are expected as bracketed keys and not as German words.
    const QString login = QStringLiteral("[Menu_Login]");
    const QString logoff = QStringLiteral("[Menu_Logoff]");
    const QString profile = QStringLiteral("[Menu_UserProfile]");

    QTest::newRow("nothing") << one << 1.0 << false << false << false << 0 << 0 << false << QStringList();
    // Neither a list nor a current id is loaded here, which must give an empty menu and no
    // failure.
    QTest::newRow("no language list") << QString() << NaN << false << false << false << 0 << 0 << false
                                      << QStringList();
    QTest::newRow("three, second current") << kThreeLanguages << 2.0 << false << false << false << 0 << 0 << false
                                           << QStringList{"Deutsch", "Français"};
    QTest::newRow("three, first current") << kThreeLanguages << 1.0 << false << false << false << 0 << 0 << false
                                          << QStringList{"English", "Français"};
    QTest::newRow("three, none of them current") << kThreeLanguages << 9.0 << false << false << false << 0 << 0
                                                 << false << QStringList{"Deutsch", "English", "Français"};
    // Missing key, missing label, negative or no number are passed over; 0
    // is an id, and a missing id reads as 0 too.
    QTest::newRow("flawed elements") << flawed << 1.0 << false << false << false << 0 << 0 << false
                                     << QStringList{"English", "Ohne Id"};
    // The credentials would allow a logoff, but without the role system neither login nor logoff
    // is offered.
    QTest::newRow("role system off") << one << 1.0 << false << false << false << 2 << 1 << false << QStringList();
    // With a role password somebody is logged in, so only the logoff makes sense.
    QTest::newRow("role password") << one << 1.0 << true << false << false << 2 << 2 << false
                                   << QStringList{logoff};
    // Built-in credentials without a role password leave nothing to log off from, so the login
    // stands alone. The next two rows show that the logoff returns when the viewer has none built
    // in, or when there is no viewer to ask.
    QTest::newRow("no password, built-in credentials") << one << 1.0 << true << false << false << 1 << 2 << false
                                                       << QStringList{login};
    QTest::newRow("no password, no built-in credentials") << one << 1.0 << true << false << false << 1 << 1 << false
                                                          << QStringList{login, logoff};
    QTest::newRow("no password, no viewer") << one << 1.0 << true << false << false << 1 << 0 << false
                                            << QStringList{login, logoff};
    QTest::newRow("no credentials") << one << 1.0 << true << false << false << 0 << 2 << false
                                    << QStringList{login};
    QTest::newRow("credentials of another kind") << one << 1.0 << true << false << false << 3 << 2 << false
                                                 << QStringList{login};
    // Same situation as "no password, no built-in credentials", which offers both entries; the
    // setting removes just the login.
    QTest::newRow("login disabled") << one << 1.0 << true << true << false << 1 << 1 << false
                                    << QStringList{logoff};
    QTest::newRow("logoff disabled") << one << 1.0 << true << false << true << 2 << 1 << false << QStringList();
    QTest::newRow("both disabled") << one << 1.0 << true << true << true << 1 << 1 << false << QStringList();
    QTest::newRow("user profile") << one << 1.0 << false << false << false << 0 << 1 << true
                                  << QStringList{profile};
    // The flag has no effect here, because without a viewer the test has no object to set it on.
    QTest::newRow("user profile without viewer") << one << 1.0 << false << false << false << 0 << 0 << true
                                                 << QStringList();
    // Fixes the order of the groups, which is the order of the add calls in the test: languages
    // without the current one, login, logoff, profile.
    QTest::newRow("everything") << kThreeLanguages << 3.0 << true << false << false << 1 << 1 << true
                                << QStringList{"Deutsch", "English", login, logoff, profile};
}

void LoadingMenuTest::titleMenuEntries()
{
    QFETCH(QString, languages);
    QFETCH(double, current);
    QFETCH(bool, roleSystem);
    QFETCH(bool, loginDisabled);
    QFETCH(bool, logoffDisabled);
    QFETCH(int, credentials);
    QFETCH(int, viewer);
    QFETCH(bool, userProfile);
    QFETCH(QStringList, labels);

    Clocks clocks;
    loadLanguages(languages, current);
    const auto flag = [](bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); };
    SettingManager::instance().loadFromXML(settingsDocument({{QStringLiteral("isRoleSystemEnabled"), flag(roleSystem)},
                                                             {QStringLiteral("isLoginButtonDisabled"), flag(loginDisabled)},
                                                             {QStringLiteral("isLogoffButtonDisabled"), flag(logoffDisabled)}}));
    signIn(credentials);
    // Stays null for viewer 0, so that no application exists while the menu asks its questions.
    // Declared before the menu, it is destroyed after it.
    std::unique_ptr<TestViewer> app;
    if (viewer > 0) {
        app = std::make_unique<TestViewer>();
        app->hardcoded = viewer == 2;
        app->userProfile = userProfile;
    }

    TitleMenu menu;
    QSignalSpy changes(&menu, &TitleMenu::entriesChanged);
    // Each call decides by itself whether it adds anything, so the test makes all four and leaves
    // the choice to the menu.
    menu.addLanguageEntries();
    menu.addLoginEntry();
    menu.addLogoffEntry();
    menu.addUserProfileEntry();

    QStringList shown;
    for (DataButton* entry : menu.entries())
        shown << entry->label();
    QCOMPARE(shown, labels);
    // numEntries() is a double, hence the conversion of the list size.
    QCOMPARE(menu.numEntries(), double(labels.size()));
    QCOMPARE(menu.hasEntries(), !labels.isEmpty());
    // One change per entry.
    QCOMPARE(changes.size(), labels.size());
}

void LoadingMenuTest::titleMenuEntriesPlacedInOrder()
{
    Clocks clocks;
    TestViewer viewer(2);
    viewer.userProfile = true;
    // With id 1 current, "English" and "Français" are added; the profile makes it three entries.
    loadLanguages(kThreeLanguages, 1);
    TitleMenu* menu = new TitleMenu(&viewer);
    menu->addLanguageEntries();
    menu->addUserProfileEntry();
    viewer.resize(600, 800);
    menu->setGeometry(0, 120, 600, menu->sizeHint().height());
    viewer.show();
    clocks.step();
    // Three entries of 60 units at factor 2: 3 * 120 = 360 pixels, taken from the size hint.
    QCOMPARE(menu->height(), 3 * 120);
    QWidget* column = menu->skin()->part(QStringLiteral("cntButton"));
    QVERIFY(column);
    const QList<DataButton*> entries = menu->entries();
    QCOMPARE(entries.size(), 3);
    for (int i = 0; i < entries.size(); ++i) {
        QCOMPARE(entries[i]->parentWidget(), column);
        QVERIFY(entries[i]->isVisible());
        // Full width, 60 units high, one below the other.
        QCOMPARE(entries[i]->geometry(), QRect(0, i * 120, 600, 120));
        QCOMPARE(entries[i]->getStyle(QStringLiteral("fontSize")).toDouble(), 48.0);
    }
    QCOMPARE(entries[2]->label(), QStringLiteral("[Menu_UserProfile]"));
}

void LoadingMenuTest::titleMenuLanguageClick()
{
    Clocks clocks;
    loadLanguages(kThreeLanguages, 2);
    // A plain window and no viewer: choosing a language must work without an application object.
    QWidget window;
    window.resize(400, 400);
    auto* menu = new TitleMenu(&window);
    menu->addLanguageEntries();
    menu->setGeometry(0, 0, 400, menu->sizeHint().height());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy select(AppStringTableManager::Instance(), &AppStringTableManager::select);
    const QList<DataButton*> entries = menu->entries();
    QCOMPARE(entries.size(), 2);
    // The entry carries the XML element of its language as data. With id 2 current the list is
    // "Deutsch", "Français", so index 1 is the language with id 3.
    QCOMPARE(entries[1]->data().value<Xml::XmlElement>().attributeText(QStringLiteral("Key")), QStringLiteral("FR"));
    QTest::mouseClick(entries[1], Qt::LeftButton);
    clocks.step(10);
    QCOMPARE(select.size(), 1);
    // The click goes all the way through to the string table, so both id and key have changed.
    QCOMPARE(AppStringTableManager::Instance()->currentLanguageId(), 3.0);
    QCOMPARE(AppStringTableManager::Instance()->currentLanguageKey(), QStringLiteral("FR"));
    // The menu stays as it is: no rebuild, not hidden.
    QCOMPARE(menu->numEntries(), 2.0);
    QVERIFY(menu->isVisible());
}

// The entry number is the position in the menu. There is no row for a profile without viewer,
// because that entry is not offered then.
void LoadingMenuTest::titleMenuViewerActions_data()
{
    QTest::addColumn<int>("entry"); // 0 login, 1 logoff, 2 profile
    QTest::addColumn<bool>("withViewer");
    QTest::newRow("login") << 0 << true;
    QTest::newRow("logoff") << 1 << true;
    QTest::newRow("profile") << 2 << true;
    QTest::newRow("login without viewer") << 0 << false;
    QTest::newRow("logoff without viewer") << 1 << false;
}

void LoadingMenuTest::titleMenuViewerActions()
{
    QFETCH(int, entry);
    QFETCH(bool, withViewer);
    Clocks clocks;
    SettingManager::instance().loadFromXML(settingsDocument({{QStringLiteral("isRoleSystemEnabled"), QStringLiteral("true")}}));
    // A device without a role password, with a viewer that has no built-in credentials or with no
    // viewer at all, is the case that offers both login and logoff.
    signIn(1);
    std::unique_ptr<TestViewer> viewer;
    if (withViewer) {
        viewer = std::make_unique<TestViewer>();
        viewer->userProfile = true;
    }
    QWidget window;
    window.resize(400, 400);
    auto* menu = new TitleMenu(&window);
    // No language list is loaded, so this adds nothing and login stays at position 0. The count
    // below would reveal a shift.
    menu->addLanguageEntries();
    menu->addLoginEntry();
    menu->addLogoffEntry();
    menu->addUserProfileEntry();
    QCOMPARE(menu->numEntries(), withViewer ? 3.0 : 2.0);
    menu->setGeometry(0, 0, 400, menu->sizeHint().height());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const double languageBefore = AppStringTableManager::Instance()->currentLanguageId();
    QTest::mouseClick(menu->entries().at(entry), Qt::LeftButton);
    clocks.step(10);
    // Each counter is compared, also those that must stay 0, so an entry that triggers a second
    // action is noticed. Without a viewer, the click only has to pass without effect on the
    // language.
    if (viewer) {
        QCOMPARE(viewer->logins, entry == 0 ? 1 : 0);
        QCOMPARE(viewer->logoffs, entry == 1 ? 1 : 0);
        QCOMPARE(viewer->profiles, entry == 2 ? 1 : 0);
    }
    // Not a language entry: the language stays.
    QCOMPARE(AppStringTableManager::Instance()->currentLanguageId(), languageBefore);
}

void LoadingMenuTest::titleMenuReplacedEntriesAndSkin()
{
    Clocks clocks;
    TestViewer viewer;
    loadLanguages(kThreeLanguages, 1);
    auto* menu = new TitleMenu(&viewer);
    menu->addLanguageEntries();
    const QList<DataButton*> before = menu->entries();
    QCOMPARE(before.size(), 2);
    // A QPointer turns null when its object is destroyed, which makes the deletion of the replaced
    // entry visible.
    QPointer<DataButton> dropped(before[0]);

    QSignalSpy changes(menu, &TitleMenu::entriesChanged);
    menu->setEntries(before);
    // Setting the list the menu already has is no change.
    QCOMPARE(changes.size(), 0);
    menu->setEntries({before[1]});
    QCOMPARE(changes.size(), 1);
    QCOMPARE(menu->numEntries(), 1.0);
    // The menu releases the dropped entry with a deferred delete, so it is still there until these
    // events are delivered.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!dropped);

    // A new skin for every title menu: the entries move into its column.
    viewer.updateSkinClass(TitleMenu::staticMetaObject, [] { return new Skins::TitleMenuSkin; });
    QWidget* column = menu->skin()->part(QStringLiteral("cntButton"));
    // Lets a deferred deletion of the old skin happen before the entry is used. An entry still
    // lying in the old column would be destroyed with it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(menu->entries().size(), 1);
    QCOMPARE(menu->entries().first()->parentWidget(), column);
    QCOMPARE(menu->entries().first()->label(), QStringLiteral("Français"));
}

// Components can be made by name. The caller owns the result, and it comes back hidden, so it does
// not appear before it has been placed.
void LoadingMenuTest::titleMenuRegistered()
{
    std::unique_ptr<QWidget> made = ComponentFactory::getControl(QStringLiteral("TitleMenu"));
    QVERIFY(qobject_cast<TitleMenu*>(made.get()));
    QVERIFY(!made->isVisible());
}

void LoadingMenuTest::titleMenuColors()
{
    // Loaded before the menu exists, so that the entries are made with these colours.
    SettingManager::instance().loadFromXML(settingsDocument({{QStringLiteral("titleFontColor"), QStringLiteral("0x00FF00")},
                                                             {QStringLiteral("titleBGColor"), QStringLiteral("0x0000FF")}}));
    Clocks clocks;
    TestViewer viewer;
    loadLanguages(kThreeLanguages, 1);
    auto* menu = new TitleMenu(&viewer);
    menu->addLanguageEntries();
    viewer.resize(300, 400);
    menu->setGeometry(0, 0, 300, menu->sizeHint().height());
    viewer.show();
    clocks.step();
    // Grabs the menu and not the viewer, so the sample points count from the menu's own corner.
    const QImage image = grabImage(menu);
    // Inverted entries: a titleFontColor fill, below the top shadow, with
    // the label in titleBGColor.
    QVERIFY(near(image.pixel(5, 100), 0x00FF00));
    // At factor 1 an entry is 60 pixels high: y = 30 is the middle of the first entry, and y = 100
    // above lies in the second.
    QVERIFY(near(image.pixel(295, 30), 0x00FF00));
    bool label = false;
    // Where the glyphs fall depends on the font, so the middle rows of the first entry, 15 to 44,
    // are searched until one pixel fits. The wide tolerance of 40 accepts strokes that
    // antialiasing has mixed with the fill. The local `label` hides the helper function of that
    // name here.
    for (int x = 0; x < 300 && !label; ++x)
        for (int y = 15; y < 45 && !label; ++y)
            label = near(image.pixel(x, y), 0x0000FF, 40);
    QVERIFY(label);
}

// Supplies main() with the application object that widgets need. The .moc include after it is
// required because a class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(LoadingMenuTest)
#include "tst_LoadingMenu.moc"

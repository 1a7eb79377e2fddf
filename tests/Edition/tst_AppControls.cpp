// The app layer's controls: the framed single-line input skin by pixels
// (grab()), its prompt hidden while focused and its colours following the
// settings; and the web view control on Qt WebEngine against a page of the
// stand-in account service: the addresses it loads and refuses, its view
// port for both headers and scale factors, its reload at a new size, the
// navigation bar's history, and pointer moves passed to the app's root.

#include "App/Controls/AppStageTextInputSkin.h"
#include "App/Controls/WebControl.h"
#include "App/DovovorezeWendelau.h"
#include "BL/SettingManager.h"
#include "BL/VariableContainer/SettingVariableContainer.h"
#include "Core/Files/StorageFolder.h"
#include "Core/Time/FrameClock.h"
#include "ServiceAccess/Transfer/Objects/Content.h"
#include "StandIn/AccountStandIn.h"
#include "Support/EditionWindow.h"
#include "Viewer/Component/TitleBar.h"

#include <QApplication>
#include <QCursor>
#include <QFocusEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

using namespace Vantel;
using namespace Vantel::Pagora;
using App::Controls::AppStageTextInputSkin;
using App::Controls::WebControl;

// The slots share one hand-driven frame clock and one storage folder for the whole run. Only the
// web page slot opens the app window; the others work on bare controls or static functions.
class AppControlsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first slot, so controls made later find the manual clock and the
    // temporary storage folder already in place.
    void initTestCase()
    {
        Core::Time::FrameClock::install(&_Frames);
        _Storage = std::make_unique<QTemporaryDir>();
        Core::Files::StorageFolder::setPath(_Storage->path());
    }
    void cleanupTestCase()
    {
        // The window goes first, while the services and the clock are still there. The clock is
        // taken out last, as it points at a member of this object.
        _App.reset();
        Tests::dropServiceInstances();
        Core::Time::FrameClock::install(nullptr);
    }

    // --- the input skin ------------------------------------------------------

    void frameRule_data()
    {
        // Each visible side takes one pixel. On 200 by 40 a full frame leaves 198 by 38 at (1,1);
        // without the bottom the field is 39 high, and without the left it starts at x 0 and is
        // 199 wide.
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("hiddenSide");
        QTest::addColumn<QRect>("field");
        QTest::newRow("all sides") << QSize(200, 40) << QString() << QRect(1, 1, 198, 38);
        QTest::newRow("no bottom") << QSize(200, 40) << QStringLiteral("borderBottomVisible") << QRect(1, 1, 198, 39);
        QTest::newRow("no left") << QSize(200, 40) << QStringLiteral("borderLeftVisible") << QRect(0, 1, 199, 38);
    }
    void frameRule()
    {
        QFETCH(QSize, size);
        QFETCH(QString, hiddenSide);
        QFETCH(QRect, field);
        // The first flag is the left side and the last one the bottom. They are derived from the
        // row's property name, so an empty name shows all four sides.
        QCOMPARE(AppStageTextInputSkin::fieldRect(size, hiddenSide != QLatin1String("borderLeftVisible"), true, true,
                                                 hiddenSide != QLatin1String("borderBottomVisible")),
                 field);
        QLineEdit input;
        // A side is hidden by a dynamic property on the input, set before the skin is applied. A
        // property that is not set counts as visible, which the first row relies on.
        if (!hiddenSide.isEmpty())
            input.setProperty(hiddenSide.toLatin1().constData(), false);
        AppStageTextInputSkin::apply(&input);
        input.resize(size);
        const QImage picture = input.grab().toImage();
        const BL::SettingManager& settings = BL::SettingManager::instance();
        const QColor frame = QColor::fromRgb(QRgb(settings.fontColor() & 0xFFFFFF));
        const QColor ground = QColor::fromRgb(QRgb(settings.viewBGColor() & 0xFFFFFF));
        // Walks only the outermost pixels: every x in the top and bottom rows, and just x 0 and
        // 199 in the rows between, which makes 2 * 200 + 38 * 2 = 476 pixels.
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); x += (y == 0 || y == size.height() - 1) ? 1 : size.width() - 1) {
                // Edge pixels of a hidden side lie inside the field and must show the ground
                // colour, so this one rule covers all rows.
                const QColor expected = field.contains(x, y) ? ground : frame;
                QVERIFY2(QColor(picture.pixel(x, y)) == expected,
                         qPrintable(QStringLiteral("(%1,%2) %3").arg(x).arg(y).arg(QColor(picture.pixel(x, y)).name())));
            }
        }
        QCOMPARE(QColor(picture.pixel(size.width() / 2, 2)), ground);
        QCOMPARE(input.alignment(), Qt::AlignCenter);
        QCOMPARE(input.textMargins(), QMargins(4, 3, 4, 2));
    }

    // The paddings need 4 + 4 = 8 pixels across and 3 + 2 = 5 down, but only 6 and 4 are there.
    // The sizes of -2 and -1 are held at 0, while the corner stays at the left and top padding.
    void smallerThanItsPaddings()
    {
        QCOMPARE(AppStageTextInputSkin::innerRect(QSize(6, 4), 4, 3, 4, 2), QRect(4, 3, 0, 0));
    }

    // The focus events are sent straight to the input, so no window has to be active. The skin has
    // to remember the prompt while it is blanked, or it could not put it back on focus out.
    void promptHiddenWhileFocused()
    {
        QLineEdit input;
        input.setPlaceholderText(QStringLiteral("Login"));
        AppStageTextInputSkin::apply(&input);
        QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(&input, &in);
        QCOMPARE(input.placeholderText(), QString());
        QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
        QApplication::sendEvent(&input, &out);
        QCOMPARE(input.placeholderText(), QStringLiteral("Login"));
    }

    // The settings are one shared instance, so this slot must leave them as it found them for the
    // slots after it.
    void coloursFollowTheSettings()
    {
        BL::SettingManager& settings = BL::SettingManager::instance();
        auto defaults = std::make_shared<BL::VariableContainer::SettingVariableContainer>();
        defaults->setFontColor(0x00AA00u);
        defaults->setViewBGColor(0x101010u);
        settings.setDefaultSettings(defaults);
        settings.clean();
        QLineEdit input;
        AppStageTextInputSkin::apply(&input);
        input.resize(100, 30);
        const QImage picture = input.grab().toImage();
        // The plain defaults come back before anything is compared. A failed comparison leaves the
        // slot at once and would otherwise hand the green and dark colours to later slots.
        settings.setDefaultSettings(std::make_shared<BL::VariableContainer::SettingVariableContainer>());
        settings.clean();
        QCOMPARE(QColor(picture.pixel(0, 0)), QColor(0x00, 0xAA, 0x00));
        QCOMPARE(QColor(picture.pixel(50, 15)), QColor(0x10, 0x10, 0x10));
        // The input keeps the palette it was given when the skin was applied; resetting the
        // settings afterwards does not change it.
        QCOMPARE(input.palette().color(QPalette::Text), QColor(0x00, 0xAA, 0x00));
    }

    // --- the web view ---------------------------------------------------------

    void viewPort_data()
    {
        // The scale applies to the heights of the bars, not to the window, which is 450 by 800 in
        // all rows. At scale 1 the title takes 60 and the bottom bar 45, leaving 695.
        QTest::addColumn<bool>("titleBar");
        QTest::addColumn<double>("titleHeight");
        QTest::addColumn<bool>("navigationBar");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QRect>("port");
        QTest::newRow("standard, 1") << true << 60.0 << true << 1.0 << QRect(0, 60, 450, 800 - 60 - 45);
        // The bottom bar is 67.5 pixels high: the view ends above it.
        QTest::newRow("alternative, 1.5") << true << 90.0 << true << 1.5 << QRect(0, 135, 450, 732 - 135);
        // 27 * 1.5 = 40.5, so the view starts at the whole pixel 41 and does not cover the half
        // pixel of the bar.
        QTest::newRow("title of 40.5, 1.5") << true << 27.0 << false << 1.5 << QRect(0, 41, 450, 800 - 41);
        // The title height of 60 is given but must have no effect, since the bar itself is off.
        QTest::newRow("no bars") << false << 60.0 << false << 1.5 << QRect(0, 0, 450, 800);
    }
    void viewPort()
    {
        QFETCH(bool, titleBar);
        QFETCH(double, titleHeight);
        QFETCH(bool, navigationBar);
        QFETCH(double, scale);
        QFETCH(QRect, port);
        // The rule is a static function of plain numbers, so these rows need no browser.
        QCOMPARE(WebControl::viewPortFor(QSize(450, 800), titleBar, titleHeight, navigationBar, scale), port);
    }

    void attributes_data()
    {
        // A bar that the element does not mention is shown. Only the exact text "true" keeps the
        // title bar on, so "TRUE" turns it off.
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("titleBar");
        QTest::addColumn<bool>("navigationBar");
        QTest::newRow("protocol joined") << QStringLiteral("<Web protocol=\"https://\" url=\"schule.example/a\"/>")
                                         << QStringLiteral("https://schule.example/a") << true << true;
        QTest::newRow("url alone") << QStringLiteral("<Web url=\"http://schule.example/\"/>")
                                   << QStringLiteral("http://schule.example/") << true << true;
        QTest::newRow("bars off") << QStringLiteral("<Web url=\"x\" allowTitleBar=\"false\" allowNavigationBar=\"false\"/>")
                                  << QStringLiteral("x") << false << false;
        QTest::newRow("TRUE is no title bar") << QStringLiteral("<Web url=\"x\" allowTitleBar=\"TRUE\"/>") << QStringLiteral("x")
                                              << false << true;
    }
    void attributes()
    {
        QFETCH(QString, element);
        QFETCH(QString, url);
        QFETCH(bool, titleBar);
        QFETCH(bool, navigationBar);
        // Declared before the control, which is given its address, so it is destroyed after it.
        ServiceAccess::Transfer::Objects::Content content;
        content.setData(Core::Xml::XmlElement::parse(element));
        WebControl control;
        control.setContent(&content);
        control.initializeControl();
        QCOMPARE(control.url(), url);
        QCOMPARE(control.allowTitleBar(), titleBar);
        QCOMPARE(control.allowNavigationBar(), navigationBar);
    }

    void onlyWebAddressesAreLoaded()
    {
        // The last address has no scheme at all and is refused like the others. Refusal means that
        // no web view is made and the skin state stays closed.
        for (const QString& address : {QStringLiteral("file:///etc/passwd"), QStringLiteral("javascript:alert(1)"),
                                       QStringLiteral("data:text/html,x"), QStringLiteral("schule.example")}) {
            QVERIFY2(!WebControl::isLoadable(address), qPrintable(address));
            WebControl control;
            control.setUrl(address);
            control.openWebView();
            QVERIFY(!control.webView());
            QCOMPARE(control.getCurrentSkinState(), QStringLiteral("closed"));
        }
        // Going back without a web view has to be harmless: the history is announced once and back
        // stays disabled.
        WebControl control;
        QSignalSpy history(&control, &WebControl::historyChanged);
        control.onBackClick();
        QCOMPARE(history.size(), 1);
        QVERIFY(!control.isHistoryBackEnabled());
    }

    void pageOfTheStandIn()
    {
        Tools::StandIn::AccountStandIn accounts;
        QVERIFY(accounts.listen());
        _App = Tests::openEdition(nullptr, QSize(450, 800));
        QVERIFY(_App);
        ServiceAccess::Transfer::Objects::Content content;
        Core::Xml::XmlElement data = Core::Xml::XmlElement::create(QStringLiteral("Web"));
        data.setAttribute(QStringLiteral("protocol"), QStringLiteral("http://"));
        data.setAttribute(QStringLiteral("url"), accounts.serviceRoot().mid(7) + QStringLiteral("/schule/wendelau.html"));
        content.setData(data);
        auto* control = new WebControl(_App.get());
        control->setContent(&content);
        control->initializeControl();
        control->setGeometry(0, 0, 450, 800);
        control->show();
        QVERIFY(control->webView());
        QCOMPARE(control->getCurrentSkinState(), QStringLiteral("open"));
        const double scale = _App->viewerScaleFactor();
        QCOMPARE(control->webView()->geometry(),
                 WebControl::viewPortFor(_App->size(), true, Viewer::Component::TitleBar::HEIGHT(), true, scale));
        // Counts requests at the server, which shows that the page was really fetched. The long
        // limit leaves time for the browser engine to start.
        QVERIFY(pump([&] { return accounts.pageRequestCount() >= 1; }, 30000));

        // Pointer moves over the web view reach the app's root as moves, where
        // the application's filters (the view container's idle watch) see them.
        struct MoveCounter : QObject
        {
            QWidget* root = nullptr;
            int moves = 0;
            // Installed on the application, the filter sees the events of all objects, so it
            // counts only those sent to the root. Returning false lets every event go on to its
            // receiver.
            bool eventFilter(QObject* watched, QEvent* event) override
            {
                if (event->type() == QEvent::MouseMove && watched == root)
                    ++moves;
                return false;
            }
        } counter;
        counter.root = _App.get();
        qApp->installEventFilter(&counter);
        // Over the title bar: the watch goes by position alone, and the web
        // view's own hover handling (its Qt Quick items, built without the
        // type information the sanitizer's checks need) stays out of it.
        QCursor::setPos(_App->mapToGlobal(QPoint(100, 20)));
        _Frames.step();
        QCursor::setPos(_App->mapToGlobal(QPoint(120, 25)));
        _Frames.step();
        _Frames.step(); // unmoved: nothing more
        qApp->removeEventFilter(&counter);
        QCOMPARE(counter.moves, 2);

        // A new size makes the web view again on the next frame, at that size.
        const QPointer<QWidget> first = control->webView();
        _App->resize(800, 450);
        QVERIFY(pump([&] { return control->webView() && control->webView() != first; }, 5000));
        QCOMPARE(control->webView()->geometry().width(), 800);
        // The new web view has to load the page again, so the server must see a second request.
        QVERIFY(pump([&] { return accounts.pageRequestCount() >= 2; }, 30000));
        QVERIFY(!control->isHistoryBackEnabled());

        // The browser button hands the current address on; closing ends the view.
        control->unloadControl();
        QVERIFY(!control->webView());
        QCOMPARE(control->getCurrentSkinState(), QStringLiteral("closed"));
        // Deleted by hand because the content it was given is local to this slot, while the parent
        // window lives until cleanupTestCase.
        delete control;
    }

private:
    // Waits for a condition by stepping the frame clock by hand and letting the event loop run 10
    // ms each time. The condition is tested before the first step; on time-out the result is false
    // and the caller's QVERIFY fails.
    bool pump(const std::function<bool()>& done, int timeoutMs)
    {
        QElapsedTimer timer;
        timer.start();
        while (!done()) {
            if (timer.elapsed() > timeoutMs)
                return false;
            _Frames.step();
            QTest::qWait(10);
        }
        return true;
    }

    // Members are destroyed in reverse order, so the clock outlives the storage folder and the
    // window.
    Core::Time::ManualFrameClock _Frames;
    std::unique_ptr<QTemporaryDir> _Storage;
    std::unique_ptr<App::DovovorezeWendelau> _App;
};

int main(int argc, char** argv)
{
    // Qt WebEngine headless: as root its sandbox cannot run, and there is no
    // GPU. Only this test program switches them off, and only for root.
    if (geteuid() == 0) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    }
    // Has to be set before the application object exists, as Qt WebEngine needs its OpenGL
    // contexts shared from the start.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    AppControlsTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_AppControls.moc"

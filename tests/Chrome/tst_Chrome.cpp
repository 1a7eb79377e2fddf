/*
 * Drives real widgets with synthesized mouse, touch and key events and checks the skin states,
 * geometry, signal counts and pixels that result. The tests climb from the scale helper and the
 * pop-up layer through buttons and their skins to the message box, which uses all of them. Tests
 * that depend on time create a Clocks object before their widgets and then move time by hand, so
 * delays and frames pass without waiting. Style and setting managers are shared by the whole
 * process and are reset after each test, while the string table is loaded once and stays.
 */
#include "BL/AppStringTableManager.h"
#include "BL/SettingManager.h"
#include "Core/Components/Button.h"
#include "Core/Components/GlowFilter.h"
#include "Core/Components/PopUpLayer.h"
#include "Core/Components/PopUpManager.h"
#include "Core/Components/ScaleEffect.h"
#include "Core/Components/SimpleButtonBase.h"
#include "Core/Components/StyleManager.h"
#include "Core/Components/VantelApplication.h"
#include "Core/Components/ViewerScale.h"
#include "Core/Error.h"
#include "Core/Interfaces/IViewerScale.h"
#include "Core/Time/Clock.h"
#include "Core/Time/FrameClock.h"
#include "Core/Xml/XmlElement.h"
#include "Assets/Symbol.h"
#include "Support/Clocks.h"
#include "Support/LongTexts.h"
#include "Support/ScaledApplication.h"
#include "Support/Settings.h"
#include "Support/Touch.h"
#include "Viewer/Component/IconButton.h"
#include "Viewer/Component/MessageBox.h"
#include "Viewer/Language/German.h"
#include "Viewer/Skins/ButtonInvertSkin.h"
#include "Viewer/Skins/ButtonSkin.h"
#include "Viewer/Skins/IconButtonSkin.h"
#include "Viewer/Skins/MessageBoxSkin.h"
#include "Viewer/Skins/SymbolDisplay.h"
#include "Core/Utils/Values.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QPointingDevice>
#include <QShortcut>
#include <QtTest>
#include <cmath>
#include <limits>
#include <memory>

using namespace Vantel::Core;
using namespace Vantel::Core::Components;
using Vantel::Pagora::Assets::Symbol;
using Vantel::Pagora::BL::AppStringTableManager;
using Vantel::Pagora::BL::SettingManager;
using Vantel::Pagora::Viewer::Component::IconButton;
using Vantel::Pagora::Viewer::Component::MessageBox;
namespace Skins = Vantel::Pagora::Viewer::Skins;
using Vantel::Tests::Clocks;
using Vantel::Tests::ScaledApplication;
using Vantel::Tests::settingsDocument;
using Vantel::NaN;

namespace {

// Used both as an offered scale and as a length, since neither may turn into a pixel size.
constexpr double Inf = std::numeric_limits<double>::infinity();

// An application that offers no viewer scale.
class PlainApplication : public VantelApplication
{
};

// A button whose skin state can be read and whose hover flag is visible.
class ProbeButton : public Button
{
public:
    using Button::Button;
    // Stays true for a while after the pointer has left when a tap's pressed look is being held;
    // touchRollOutWhileFakingDown relies on seeing that.
    bool isHovered() const { return hovered(); }
    bool isCaptured() const { return mouseCaptured(); }
    // Reads the state the skin is in, not the one the button would ask for, so a check also fails
    // when the button worked out the right state but did not hand it on.
    QString shown() { return skin()->currentState(); }
};

// A window with a button in it, shown, plus an empty area to press on.
struct ButtonWindow
{
    // The window is the button's parent and deletes it, so the raw pointer below is valid as long
    // as this struct lives and must not be deleted by a test.
    QWidget window;
    ProbeButton* button;
    // Styles are set before the window is shown, so the first event already meets them. An empty
    // mode or an invalid delay leaves that style unset and the button's own default applies; a
    // delay of 0 is a valid QVariant and is therefore set, which touchWithoutDelay needs.
    explicit ButtonWindow(const QString& mode = QString(), const QVariant& delay = QVariant())
    {
        window.resize(400, 300);
        button = new ProbeButton(QStringLiteral("Press"), &window);
        button->setGeometry(100, 100, 120, 60);
        if (!mode.isEmpty())
            button->setStyle(QStringLiteral("interactionMode"), mode);
        if (delay.isValid())
            button->setStyle(QStringLiteral("touchDelay"), delay);
        window.show();
        // Events are sent to the native window, so it has to be exposed before a test begins.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    // Null until the native window exists, hence usable only after show().
    QWindow* handle() const { return window.windowHandle(); }
    // The button covers x 100 to 219 and y 100 to 159, so (160, 130) is in its middle and (20, 20)
    // is well clear of it.
    static QPoint inside() { return {160, 130}; }
    static QPoint outside() { return {20, 20}; }
};

// grab() paints the widget and its children off screen, so this also works for a page that was
// never shown, as in buttonSkinColors.
QImage grabImage(QWidget* widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// Whether any pixel of the area is close to the colour.
bool hasColor(const QImage& image, const QRect& area, QRgb color, int tolerance = 8)
{
    // bottom() and right() of a QRect are the last row and column inside it, hence <=. QRect(20,
    // 10, 160, 60) scans x 20 to 179 and y 10 to 69. The area must lie within the image.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            // Each channel is compared on its own. With tolerance 8, 0x08F700 still passes for
            // 0x00FF00, while the blended edge of a glyph mostly does not, so a match needs a
            // solid spot of the colour. The colour's own alpha is ignored, which lets callers pass
            // plain 0xRRGGBB values.
            if (std::abs(qRed(p) - qRed(color)) <= tolerance && std::abs(qGreen(p) - qGreen(color)) <= tolerance &&
                std::abs(qBlue(p) - qBlue(color)) <= tolerance && qAlpha(p) > 200)
                return true;
        }
    return false;
}

} // namespace

// Qt Test runs the private slots in the order declared here. A slot ending in _data is not a test:
// it fills the table for the slot of the same name without the suffix, which then runs once per
// row. A new test must be declared in this section or it will not run.
class ChromeTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    // Runs after each data row as well, so rows cannot influence one another through styles or
    // settings.
    void cleanup();

    void scaleFactorFallback_data();
    void scaleFactorFallback();

    void popUpLayerCoversAndFollowsWindow();
    void popUpLayerBlocksPointerBeneath_data();
    void popUpLayerBlocksPointerBeneath();
    void popUpLayerKeepsKeyboard();
    void popUpRemovedOrDestroyedLeavesLayer();

    void mouseStates();
    void mouseRollOverFromPressElsewhere();
    void clickOnlyForPressAndReleaseOnButton();
    void touchTapShorterThanDelay();
    void touchHeldLongerThanDelay();
    void touchTakenOverByScroller();
    void touchRollOutWhileFakingDown();
    void touchWithoutDelay();
    void touchscreenInputMeansTouchMode();
    void disabledButton();

    void buttonSkinColors_data();
    void buttonSkinColors();
    void registerButtonSkinForPlainButtons();

    void iconButtonDefaults();
    void iconButtonPaddings();
    void iconButtonAlphasNeedColors();
    void iconButtonFiltersPerState();
    void iconButtonTransitionsAimAtSeenPart();
    void iconButtonSameValueRaisesNothing();
    void iconButtonDrawing();

    void messageBoxLayout_data();
    void messageBoxLayout();
    void messageBoxFollowsRotation();
    void messageBoxHeader_data();
    void messageBoxHeader();
    void messageBoxButtonsInOrderWithLabels();
    void messageBoxPressClosesThenRaises();
    void messageBoxBlocksInputAndUsesSettings();
    void messageBoxLongMessageScrolls();
    void messageBoxHugeTextsLaidOutAtBoundedCost_data();
    void messageBoxHugeTextsLaidOutAtBoundedCost();
};

// The button labels checked later, such as "Wiederholen", come from this table. cleanup() leaves
// it alone, so loading it once is enough.
void ChromeTest::initTestCase()
{
    AppStringTableManager::Instance()->InitialStringTable(Vantel::Pagora::Viewer::Language::German());
}

// Undoes what a test put into the shared managers, for instance the colours loaded by
// buttonSkinColors, which would otherwise colour the skins of later tests.
void ChromeTest::cleanup()
{
    StyleManager::instance().resetForTest();
    SettingManager::instance().resetForTest();
    // Objects handed to deleteLater() die here rather than in the middle of a later test. The
    // event type has to be named, because a plain sendPostedEvents() call outside an event loop
    // can leave deferred deletes waiting.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// --- the scale helper ---------------------------------------------------

void ChromeTest::scaleFactorFallback_data()
{
    QTest::addColumn<int>("application"); // 0 none, 1 without a scale, 2 with one
    // Read only in rows with application 2; the 0.0 in the first two rows is filler.
    QTest::addColumn<double>("offered");
    QTest::addColumn<double>("factor");
    QTest::newRow("no application") << 0 << 0.0 << 1.0;
    QTest::newRow("application without scale") << 1 << 0.0 << 1.0;
    QTest::newRow("scale 2") << 2 << 2.0 << 2.0;
    QTest::newRow("scale 0.75") << 2 << 0.75 << 0.75;
    // From here on the application does offer a scale, but one that no size can be multiplied by
    // sensibly: 0 would make everything vanish, a negative one would turn sizes around, and NaN or
    // infinity has no pixel value. The factor falls back to 1.
    QTest::newRow("scale 0") << 2 << 0.0 << 1.0;
    QTest::newRow("negative") << 2 << -2.0 << 1.0;
    QTest::newRow("NaN") << 2 << NaN << 1.0;
    QTest::newRow("infinite") << 2 << Inf << 1.0;
}

void ChromeTest::scaleFactorFallback()
{
    QFETCH(int, application);
    QFETCH(double, offered);
    QFETCH(double, factor);
    // Has to outlive the comparisons below: factor() takes no argument and finds the application
    // by itself. For application 0 it stays null, so none exists.
    std::unique_ptr<VantelApplication> app;
    if (application == 1)
        app = std::make_unique<PlainApplication>();
    else if (application == 2)
        app = std::make_unique<ScaledApplication>(offered);
    QCOMPARE(ViewerScale::factor(), factor);
    // The product is rounded, not the input: at scale 2, 10.4 becomes 20.8 and then 21, whereas
    // rounding first would give 20. At 0.75 it is 7.8 and then 8.
    QCOMPARE(ViewerScale::scaled(10.4), int(std::lround(10.4 * factor)));
    // A length that is not finite gives 0 whatever the factor, since std::lround has no meaningful
    // result for it.
    QCOMPARE(ViewerScale::scaled(NaN), 0);
    QCOMPARE(ViewerScale::scaled(Inf), 0);
}

// --- the pop-up layer ------------------------------------------------------

void ChromeTest::popUpLayerCoversAndFollowsWindow()
{
    QWidget window;
    window.resize(400, 300);
    window.show();
    // Created without a parent; addPopUp() puts it into the layer and removePopUp() hands it back,
    // which is why the test deletes it at the end.
    auto* popUp = new QWidget;
    popUp->resize(100, 50);
    PopUpManager::addPopUp(popUp, &window);
    PopUpManager::centrePopUp(popUp);
    PopUpLayer* layer = PopUpManager::layerOf(&window);
    QVERIFY(layer);
    QCOMPARE(PopUpManager::layerHolding(popUp), layer);
    QCOMPARE(layer->geometry(), window.rect());
    QVERIFY(layer->isVisible() && popUp->isVisible());
    // Centred in 400 by 300: (400 - 100) / 2 = 150 and (300 - 50) / 2 = 125.
    QCOMPARE(popUp->geometry(), QRect(150, 125, 100, 50));

    // A child added to the window later still goes beneath the layer.
    auto* later = new QWidget(&window);
    later->show();
    // Qt paints children in list order, so the last one is on top. Without the layer moving itself
    // back to the end, the later child would cover the pop-up.
    QCOMPARE(window.children().last(), layer);

    window.resize(600, 500);
    // Delivers the events that follow from the resize, so that the layer has taken its new size
    // before it is checked.
    QCoreApplication::processEvents();
    QCOMPARE(layer->geometry(), QRect(0, 0, 600, 500));
    // A centred pop-up is centred again in the new size, (600 - 100) / 2 = 250 and (500 - 50) / 2
    // = 225, rather than staying where it was.
    QCOMPARE(popUp->geometry(), QRect(250, 225, 100, 50));

    PopUpManager::removePopUp(popUp);
    // With no parent left, the window's destructor will not delete the pop-up a second time.
    QVERIFY(!popUp->parent());
    QVERIFY(!popUp->isVisible());
    // An empty layer must hide, because it spans the whole window and would lie over the page.
    QVERIFY(!layer->isVisible());
    delete popUp;
}

void ChromeTest::popUpLayerBlocksPointerBeneath_data()
{
    QTest::addColumn<bool>("modal");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<bool>("reachesBeneath");
    // The pop-up stands at (0,0) 150 by 150; the button beneath spans it and more.
    QTest::newRow("on the pop-up") << false << QPoint(100, 100) << false;
    // Without the modal flag only the pop-up's own rectangle is blocked; the next row clicks the
    // same spot with the flag and the whole window is blocked.
    QTest::newRow("beside a plain pop-up") << false << QPoint(250, 100) << true;
    QTest::newRow("beside a modal pop-up") << true << QPoint(250, 100) << false;
}

void ChromeTest::popUpLayerBlocksPointerBeneath()
{
    QFETCH(bool, modal);
    QFETCH(QPoint, at);
    QFETCH(bool, reachesBeneath);
    Clocks clocks;
    QWidget window;
    window.resize(400, 300);
    auto* beneath = new Button(QStringLiteral("Beneath"), &window);
    beneath->setGeometry(0, 0, 400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* popUp = new QWidget;
    popUp->setGeometry(0, 0, 150, 150);
    PopUpManager::addPopUp(popUp, &window, modal);
    QSignalSpy clicks(beneath, &Button::clicked);
    // The click goes to the native window, not to the button, so Qt picks the receiver by position
    // and stacking. Sent straight to the button, it would bypass the layer and prove nothing.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, at);
    QCOMPARE(clicks.size(), reachesBeneath ? 1 : 0);
    // Deleted without removePopUp() on purpose: the layer has to notice the destruction itself and
    // stop blocking.
    delete popUp;
    // Once the pop-up is gone, the button beneath is reachable everywhere.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(100, 100));
    // The second click adds exactly one in either case: 1 becomes 2 where the first click got
    // through, 0 becomes 1 where it was blocked.
    QCOMPARE(clicks.size(), reachesBeneath ? 2 : 1);
}

void ChromeTest::popUpLayerKeepsKeyboard()
{
    QWidget window;
    window.resize(400, 300);
    auto* field = new QLineEdit(&window);
    field->setGeometry(10, 10, 200, 30);
    bool shortcutFired = false;
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_K), &window);
    connect(shortcut, &QShortcut::activated, &window, [&] { shortcutFired = true; });
    window.show();
    window.activateWindow();
    // Without an active window QApplication::focusWidget() is null, and the focus checks below
    // would have nothing to compare.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    QCOMPARE(QApplication::focusWidget(), field);

    auto* popUp = new QWidget;
    popUp->setGeometry(50, 50, 300, 200);
    auto* first = new QLineEdit(popUp);
    first->setGeometry(10, 10, 100, 30);
    auto* second = new QLineEdit(popUp);
    second->setGeometry(10, 50, 100, 30);
    PopUpManager::addPopUp(popUp, &window);
    // Adding a pop-up moves the focus to the first field inside it, with no call to setFocus()
    // from here.
    QCOMPARE(QApplication::focusWidget(), first);

    // Focus moved beneath comes back; keys and shortcuts beneath do nothing.
    field->setFocus();
    QCOMPARE(QApplication::focusWidget(), first);
    // Sent directly to the field beneath, past the focus, so that even a key which arrives there
    // is swallowed.
    QTest::keyClicks(field, QStringLiteral("abc"));
    QCOMPARE(field->text(), QString());
    // Sent through the window, since that is the route on which Qt looks up shortcuts.
    QTest::keyClick(window.windowHandle(), Qt::Key_K, Qt::ControlModifier);
    QVERIFY(!shortcutFired);
    // Typing goes into the pop-up; Tab cycles inside it.
    QTest::keyClick(window.windowHandle(), 'x');
    QTest::keyClick(window.windowHandle(), 'y');
    QCOMPARE(first->text(), QStringLiteral("xy"));
    QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), second);
    // Tab on the last field wraps to the first instead of moving on to the field beneath.
    QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), first);

    // Afterwards the keyboard is the page's again.
    PopUpManager::removePopUp(popUp);
    // The layer has to remember who held the focus when the pop-up was added and give it back on
    // removal.
    QCOMPARE(QApplication::focusWidget(), field);
    QTest::keyClick(window.windowHandle(), 'o');
    QTest::keyClick(window.windowHandle(), 'k');
    QCOMPARE(field->text(), QStringLiteral("ok"));
    delete popUp;
}

void ChromeTest::popUpRemovedOrDestroyedLeavesLayer()
{
    QWidget window;
    window.resize(200, 200);
    window.show();
    auto* a = new QWidget;
    auto* b = new QWidget;
    PopUpManager::addPopUp(a, &window);
    PopUpManager::addPopUp(b, &window, true);
    PopUpLayer* layer = PopUpManager::layerOf(&window);
    // Pop-ups are listed in the order they were added. The extra parentheses are needed because
    // the preprocessor would otherwise split the macro argument at the comma inside the braces.
    QCOMPARE(layer->popUps(), (QList<QWidget*>{a, b}));
    QVERIFY(layer->hasModalPopUp());
    // Destroyed without being removed first. The layer must drop both the pointer and its modal
    // state, or it would hold a dangling entry and go on blocking the page.
    delete b;
    QCOMPARE(layer->popUps(), QList<QWidget*>{a});
    QVERIFY(!layer->hasModalPopUp());
    PopUpManager::removePopUp(a);
    PopUpManager::removePopUp(a); // a second time: nothing
    QVERIFY(layer->popUps().isEmpty());
    delete a;
    // The window is a valid one, so the null pop-up alone causes the exception.
    QVERIFY_THROWS_EXCEPTION(Error, PopUpManager::addPopUp(nullptr, &window));
}

// --- button states from mouse and touch -----------------------------------

void ChromeTest::mouseStates()
{
    Clocks clocks;
    ButtonWindow w;
    ProbeButton* button = w.button;
    QCOMPARE(button->interactionMode(), QStringLiteral("mouse"));
    QCOMPARE(button->shown(), QStringLiteral("up"));

    struct Step
    {
        const char* action;
        QPoint at;
        const char* state;
    };
    // One continuous pointer path, so each row depends on those before it. Dragging out with the
    // button held shows "over" rather than "up", because the press still belongs to the button,
    // and dragging back in shows "down" again. Releasing outside ends in "up", releasing inside in
    // "over".
    const QList<Step> steps = {
        {"move", ButtonWindow::inside(), "over"},   {"press", ButtonWindow::inside(), "down"},
        {"move", ButtonWindow::outside(), "over"},  {"move", ButtonWindow::inside(), "down"},
        {"move", ButtonWindow::outside(), "over"},  {"release", ButtonWindow::outside(), "up"},
        {"move", ButtonWindow::inside(), "over"},   {"press", ButtonWindow::inside(), "down"},
        {"release", ButtonWindow::inside(), "over"}, {"move", ButtonWindow::outside(), "up"},
    };
    for (const Step& step : steps) {
        // Wrapped so that == compares the text; two const char pointers would compare addresses.
        const QByteArray action(step.action);
        if (action == "move")
            QTest::mouseMove(w.handle(), step.at);
        else if (action == "press")
            QTest::mousePress(w.handle(), Qt::LeftButton, {}, step.at);
        else
            QTest::mouseRelease(w.handle(), Qt::LeftButton, {}, step.at);
        // The state shows at once, without waiting for a frame.
        QVERIFY2(button->shown() == QLatin1String(step.state),
                 qPrintable(action + " -> " + button->shown() + ", expected " + step.state));
    }
}

void ChromeTest::mouseRollOverFromPressElsewhere()
{
    Clocks clocks;
    ButtonWindow w;
    QTest::mouseMove(w.handle(), ButtonWindow::outside());
    // The press begins outside the button, so the drag onto it belongs to something else, and the
    // button must neither light up nor count as hovered.
    QTest::mousePress(w.handle(), Qt::LeftButton, {}, ButtonWindow::outside());
    QTest::mouseMove(w.handle(), ButtonWindow::inside());
    // Lets a frame pass, so that a state change put off until the next frame would show up too.
    clocks.step();
    QCOMPARE(w.button->shown(), QStringLiteral("up"));
    QVERIFY(!w.button->isHovered());
    QTest::mouseRelease(w.handle(), Qt::LeftButton, {}, ButtonWindow::inside());
    clocks.step();
    // After the release the pointer rests on the button, and both "over" and "up" are accepted;
    // what matters is that the foreign press did not turn into a pressed look.
    QVERIFY(w.button->shown() != QLatin1String("down"));
}

void ChromeTest::clickOnlyForPressAndReleaseOnButton()
{
    Clocks clocks;
    ButtonWindow w;
    QSignalSpy clicks(w.button, &SimpleButtonBase::clicked);
    QTest::mouseClick(w.handle(), Qt::LeftButton, {}, ButtonWindow::inside());
    QCOMPARE(clicks.size(), 1);
    // Pressed inside but released outside: the count must stay at 1.
    QTest::mousePress(w.handle(), Qt::LeftButton, {}, ButtonWindow::inside());
    QTest::mouseMove(w.handle(), ButtonWindow::outside());
    QTest::mouseRelease(w.handle(), Qt::LeftButton, {}, ButtonWindow::outside());
    QCOMPARE(clicks.size(), 1);
    // A press on the label (a plain part of the skin) counts as on the button.
    QTest::mouseClick(w.handle(), Qt::LeftButton, {}, QPoint(160, 131));
    QCOMPARE(clicks.size(), 2);
}

void ChromeTest::touchTapShorterThanDelay()
{
    Clocks clocks;
    // The touch delay is 100 ms. The pressed look waits that long after a press, because the touch
    // may still turn into a scroll, and a tap that ends sooner shows it afterwards for the same
    // time.
    ButtonWindow w(QStringLiteral("touch"), 100);
    QPointingDevice* screen = Vantel::Tests::touchScreen();
    QSignalSpy clicks(w.button, &SimpleButtonBase::clicked);
    // The sequence object returned by touchEvent() sends its event when it is destroyed at the end
    // of the statement, so each statement is one event. The id 0 ties press, move and release to
    // the same finger.
    QTest::touchEvent(&w.window, screen).press(0, ButtonWindow::inside());
    QCOMPARE(w.button->shown(), QStringLiteral("up"));
    clocks.now.advance(40);
    clocks.step();
    QCOMPARE(w.button->shown(), QStringLiteral("up"));
    QTest::touchEvent(&w.window, screen).release(0, ButtonWindow::inside());
    // The finger is already up, but the tap was too short to show anything, so the pressed look
    // starts now. The click does not wait for it and is raised with the release.
    QCOMPARE(w.button->shown(), QStringLiteral("down"));
    QCOMPARE(clicks.size(), 1);
    clocks.now.advance(50);
    clocks.step();
    // 50 ms after the release, still within the 100.
    QCOMPARE(w.button->shown(), QStringLiteral("down"));
    // 50 + 60 = 110 ms after the release, so the held look has ended.
    clocks.advance(60);
    QCOMPARE(w.button->shown(), QStringLiteral("up"));
}

void ChromeTest::touchHeldLongerThanDelay()
{
    Clocks clocks;
    ButtonWindow w(QStringLiteral("touch"), 100);
    QPointingDevice* screen = Vantel::Tests::touchScreen();
    QTest::touchEvent(&w.window, screen).press(0, ButtonWindow::inside());
    QCOMPARE(w.button->shown(), QStringLiteral("up"));
    // One millisecond past the delay, with the finger still down.
    clocks.advance(101);
    QCOMPARE(w.button->shown(), QStringLiteral("down"));
    // Sliding out and back in while held.
    QTest::touchEvent(&w.window, screen).move(0, ButtonWindow::outside());
    QCOMPARE(w.button->shown(), QStringLiteral("up")); // no "over" in touch mode
    QTest::touchEvent(&w.window, screen).move(0, ButtonWindow::inside());
    QCOMPARE(w.button->shown(), QStringLiteral("down"));
    // The pressed look has already been seen, so the release ends it at once; the check 200 ms
    // later makes sure that no held look follows.
    QTest::touchEvent(&w.window, screen).release(0, ButtonWindow::inside());
    QCOMPARE(w.button->shown(), QStringLiteral("up"));
    clocks.advance(200);
    QCOMPARE(w.button->shown(), QStringLiteral("up"));
}

void ChromeTest::touchTakenOverByScroller()
{
    Clocks clocks;
    ButtonWindow w(QStringLiteral("touch"), 100);
    QPointingDevice* screen = Vantel::Tests::touchScreen();
    QTest::touchEvent(&w.window, screen).press(0, ButtonWindow::inside());
    // Called by hand, in the place of a scroller that claims the touch for itself.
    w.button->touchInteractionStart();
    // 150 ms is beyond the delay, so a delay that had not been cancelled would have turned the
    // button "down" by now.
    clocks.advance(150);
    QCOMPARE(w.button->shown(), QStringLiteral("up"));
    // Giving up the capture matters as much as the look, since the rest of the touch belongs to
    // the scroller.
    QVERIFY(!w.button->isCaptured());
    // A quick release normally triggers the held pressed look; after a takeover it must not.
    QTest::touchEvent(&w.window, screen).release(0, ButtonWindow::inside());
    clocks.advance(150);
    QCOMPARE(w.button->shown(), QStringLiteral("up"));

    // Taken over after the pressed look showed: it goes.
    QTest::touchEvent(&w.window, screen).press(0, ButtonWindow::inside());
    clocks.advance(150);
    QCOMPARE(w.button->shown(), QStringLiteral("down"));
    // This time the delay has run out and "down" is showing, so the takeover has to remove a
    // visible state and not just stop a pending one. The check follows one frame later.
    w.button->touchInteractionStart();
    clocks.step();
    QCOMPARE(w.button->shown(), QStringLiteral("up"));
}

void ChromeTest::touchRollOutWhileFakingDown()
{
    Clocks clocks;
    ButtonWindow w(QStringLiteral("touch"), 100);
    QPointingDevice* screen = Vantel::Tests::touchScreen();
    QTest::touchEvent(&w.window, screen).press(0, ButtonWindow::inside());
    // No time passes between press and release, so the look is held for the full 100 ms.
    QTest::touchEvent(&w.window, screen).release(0, ButtonWindow::inside());
    QCOMPARE(w.button->shown(), QStringLiteral("down"));
    QEvent leave(QEvent::Leave);
    // The leave event is sent by hand in the middle of the hold. Acting on it at once would cut
    // the pressed look short, so the button puts it off until the hold is over.
    QCoreApplication::sendEvent(w.button, &leave);
    QVERIFY(w.button->isHovered()); // still counted as over while the look is held
    clocks.advance(101);
    QVERIFY(!w.button->isHovered());
    QCOMPARE(w.button->shown(), QStringLiteral("up"));
}

void ChromeTest::touchWithoutDelay()
{
    Clocks clocks;
    ButtonWindow w(QStringLiteral("touch"), 0);
    QPointingDevice* screen = Vantel::Tests::touchScreen();
    QTest::touchEvent(&w.window, screen).press(0, ButtonWindow::inside());
    // With a delay of 0 there is nothing to wait for: "down" comes with the press, and the release
    // returns to "up" without a held look.
    QCOMPARE(w.button->shown(), QStringLiteral("down"));
    QTest::touchEvent(&w.window, screen).release(0, ButtonWindow::inside());
    QCOMPARE(w.button->shown(), QStringLiteral("up"));
}

void ChromeTest::touchscreenInputMeansTouchMode()
{
    Clocks clocks;
    ButtonWindow w; // no style: the platform decides
    QPointingDevice* screen = Vantel::Tests::touchScreen();
    QTest::touchEvent(&w.window, screen).press(0, ButtonWindow::inside());
    QCOMPARE(w.button->interactionMode(), QStringLiteral("touch"));
    QCOMPARE(w.button->shown(), QStringLiteral("up")); // the default touch delay runs
    // Just past the default delay; taking it from the constant keeps the test right when the value
    // changes.
    clocks.advance(qint64(SimpleButtonBase::DEFAULT_TOUCH_DELAY) + 1);
    QCOMPARE(w.button->shown(), QStringLiteral("down"));
    QTest::touchEvent(&w.window, screen).release(0, ButtonWindow::inside());
    QCOMPARE(w.button->shown(), QStringLiteral("up"));
    // A mouse press afterwards is mouse mode again.
    QTest::mousePress(w.handle(), Qt::LeftButton, {}, ButtonWindow::inside());
    // Without a style the mode follows the device of the latest press and is not fixed by the
    // first one.
    QCOMPARE(w.button->interactionMode(), QStringLiteral("mouse"));
    QCOMPARE(w.button->shown(), QStringLiteral("down"));
    QTest::mouseRelease(w.handle(), Qt::LeftButton, {}, ButtonWindow::inside());
}

void ChromeTest::disabledButton()
{
    Clocks clocks;
    ButtonWindow w;
    QSignalSpy clicks(w.button, &SimpleButtonBase::clicked);
    w.button->setEnabled(false);
    clocks.step();
    QCOMPARE(w.button->shown(), QStringLiteral("disabled"));
    // The click goes through the window as a user's would. It must neither raise clicked nor move
    // the skin away from "disabled".
    QTest::mouseClick(w.handle(), Qt::LeftButton, {}, ButtonWindow::inside());
    QCOMPARE(clicks.size(), 0);
    QCOMPARE(w.button->shown(), QStringLiteral("disabled"));
    w.button->setEnabled(true);
    clocks.step();
    // The pointer may still count as being on the button after the click, so whether it is "up" or
    // "over" is left open.
    QVERIFY(w.button->shown() != QLatin1String("disabled"));
}

// --- button skins ------------------------------------------------------------

void ChromeTest::buttonSkinColors_data()
{
    QTest::addColumn<bool>("invert");
    QTest::addColumn<QString>("state");
    // The opacity the fill is expected to have, from 0 to 255; 128 is about one half.
    QTest::addColumn<int>("alpha");
    QTest::newRow("plain up") << false << "up" << 255;
    QTest::newRow("plain disabled") << false << "disabled" << 128;
    QTest::newRow("invert up") << true << "up" << 255;
    QTest::newRow("invert disabled") << true << "disabled" << 128;
}

void ChromeTest::buttonSkinColors()
{
    QFETCH(bool, invert);
    QFETCH(QString, state);
    QFETCH(int, alpha);
    Clocks clocks;
    // Colours of the settings in force when the skin is made.
    SettingManager::instance().loadFromXML(settingsDocument(
        {{QStringLiteral("titleFontColor"), QStringLiteral("0x00FF00")},
         {QStringLiteral("titleBGColor"), QStringLiteral("0x0000FF")}}));
    class StateButton : public Button
    {
    public:
        QString state;
        // The row names the state directly, so no mouse or touch input is needed to reach it.
        QString getCurrentSkinState() const override { return state; }
    };
    QWidget page;
    page.setAutoFillBackground(true);
    QPalette black = page.palette();
    // Over black, a half transparent fill simply shows as its own colour darkened, which makes the
    // expected pixel easy to work out.
    black.setColor(QPalette::Window, Qt::black);
    page.setPalette(black);
    page.resize(200, 80);
    auto* pageButton = new StateButton;
    // The page owns the button from here on and deletes it; the reference below is only a shorter
    // name for it.
    pageButton->setParent(&page);
    StateButton& button = *pageButton;
    button.state = state;
    button.setLabel(QStringLiteral("MMMM"));
    // Large and heavy letters give strokes wide enough to contain pixels of the pure label colour,
    // which hasColor() looks for.
    button.setStyle(QStringLiteral("fontSize"), 40);
    button.setStyle(QStringLiteral("skinClass"), QVariant::fromValue(SkinFactory([invert]() -> Skin* {
                        return invert ? new Skins::ButtonInvertSkin : new Skins::ButtonSkin;
                    })));
    button.resize(200, 80);
    // Called for its effect: the skin has to exist while the test's settings are loaded, because
    // they are cleared before the picture is taken.
    button.skin();
    clocks.step();
    // A later change of the settings does not recolour it.
    SettingManager::instance().clean();
    const QImage image = grabImage(&page);
    // The inverted skin swaps the two settings: titleFontColor (green) becomes the fill and
    // titleBGColor (blue) the label.
    const QRgb label = invert ? 0x0000FF : 0x00FF00;
    const QRgb fill = invert ? 0x00FF00 : 0x0000FF;
    if (alpha == 255)
        QVERIFY(hasColor(image, QRect(20, 10, 160, 60), label));
    // Over black, the fill shows at the skin's opacity.
    const QRgb seen = image.pixel(5, 5);
    // Blending over black: a channel of 255 at alpha 128 gives 255 * 128 / 255 = 128. The
    // comparison allows 3 steps for rounding.
    const auto expect = [alpha](int channel) { return channel * alpha / 255; };
    QVERIFY2(std::abs(qRed(seen) - expect(qRed(fill))) <= 3 && std::abs(qGreen(seen) - expect(qGreen(fill))) <= 3 &&
                 std::abs(qBlue(seen) - expect(qBlue(fill))) <= 3,
             qPrintable(QString::number(seen, 16)));
}

void ChromeTest::registerButtonSkinForPlainButtons()
{
    Clocks clocks;
    ScaledApplication app(1);
    Button before(QStringLiteral("A"));
    // Gives this button a skin before the registration, so the test covers a button that is
    // already dressed as well as one made later.
    before.skin();
    QVERIFY(!qobject_cast<Skins::ButtonSkin*>(before.skin()));
    Skins::ButtonSkin::registerForButtons(app);
    // Registering also replaces the skin of a button that already has one. Its old skin pointer
    // must not be kept across that call.
    QVERIFY(qobject_cast<Skins::ButtonSkin*>(before.skin()));
    Button after(QStringLiteral("B"));
    QVERIFY(qobject_cast<Skins::ButtonSkin*>(after.skin()));
    QCOMPARE(after.skin()->partNames().size(), 3);
    for (const char* part : {"border", "fill", "labelDisplay"})
        QVERIFY(after.skin()->part(QLatin1String(part)));
    // An icon button keeps its own skin.
    IconButton icon;
    QVERIFY(qobject_cast<Skins::IconButtonSkin*>(icon.skin()));
}

// --- icon button ---------------------------------------------------------------

void ChromeTest::iconButtonDefaults()
{
    IconButton button;
    QCOMPARE(button.iconSource(), QString());
    QCOMPARE(button.iconScale(), 1.0);
    QVERIFY(!button.hasIconColor());
    // 0 is both the value of an unset colour and plain black, so only hasIconColor() can tell the
    // two apart.
    QCOMPARE(button.iconColor(), 0u);
    QVERIFY(!button.hasBGColor());
    QCOMPARE(button.bgAlpha(), 0.0);
    QVERIFY(!button.hasBorder());
    QCOMPARE(button.borderAlpha(), 0.0);
    QCOMPARE(button.borderWeight(), 0.0);
    for (double side : {button.paddingLeft(), button.paddingRight(), button.paddingTop(), button.paddingBottom()})
        QCOMPARE(side, 0.0);
    QVERIFY(button.filters().isEmpty() && button.filtersUp().isEmpty() && button.filtersDown().isEmpty());
    QVERIFY(!button.transitionUp() && !button.transitionDown());
}

void ChromeTest::iconButtonPaddings()
{
    IconButton button;
    QSignalSpy left(&button, &IconButton::paddingLeftChanged);
    // Sets the common value used by the sides that have none of their own.
    button.setPadding(8);
    for (double side : {button.paddingLeft(), button.paddingRight(), button.paddingTop(), button.paddingBottom()})
        QCOMPARE(side, 8.0);
    button.setPaddingLeft(2);
    QCOMPARE(button.paddingLeft(), 2.0);
    QCOMPARE(button.paddingRight(), 8.0);
    // NaN takes away the side's own value, so the left padding falls back to the common 8 rather
    // than to 0.
    button.setPaddingLeft(NaN);
    QCOMPARE(button.paddingLeft(), 8.0);
    // The left padding went from 0 to 8, then 2, then 8 in three calls, yet two signals are
    // expected.
    QCOMPARE(left.size(), 2);
    // NaN never equals NaN, so a plain comparison of old and new value would see a change here and
    // raise a third signal.
    button.setPaddingLeft(NaN); // NaN again: no change
    QCOMPARE(left.size(), 2);
}

void ChromeTest::iconButtonAlphasNeedColors()
{
    IconButton button;
    // The alpha is stored but reads as 0 as long as there is no background colour; once one is
    // set, the stored 0.5 appears without being set again.
    button.setBGAlpha(0.5);
    QCOMPARE(button.bgAlpha(), 0.0);
    button.setBGColor(0x123456);
    QVERIFY(button.hasBGColor());
    QCOMPARE(button.bgColor(), 0x123456u);
    QCOMPARE(button.bgAlpha(), 0.5);
    button.setBorderWeight(4);
    button.setBorderAlpha(0.25);
    // The border follows the same rule: weight and alpha read as 0 until it has a colour.
    QCOMPARE(button.borderWeight(), 0.0);
    // Black is a real colour here; a test for a non-zero value would wrongly treat the border as
    // unset.
    button.setBorderColor(0);
    QVERIFY(button.hasBorder());
    QCOMPARE(button.borderWeight(), 4.0);
    QCOMPARE(button.borderAlpha(), 0.25);
    button.setIconColor(0);
    QVERIFY(button.hasIconColor());
    QCOMPARE(button.iconColor(), 0u);
}

void ChromeTest::iconButtonFiltersPerState()
{
    Clocks clocks;
    class StateIcon : public IconButton
    {
    public:
        QString state = QStringLiteral("up");
        QString getCurrentSkinState() const override { return state; }
    };
    StateIcon button;
    button.setIconSource(Symbol::play);
    button.resize(60, 60);
    const auto outline = IconButton::getOutlineFilter();
    // The general filter serves both states until one gets its own. setFilterDown() below
    // overrides the pressed state alone and leaves the others as they were.
    button.setFilter(outline);
    QCOMPARE(button.filters(), QList<IconButton::DisplayFilterPtr>{outline});
    QCOMPARE(button.filtersUp(), QList<IconButton::DisplayFilterPtr>{outline});
    QCOMPARE(button.filtersDown(), QList<IconButton::DisplayFilterPtr>{outline});
    const auto glow = IconButton::getWhiteGlowFilter();
    button.setFilterDown(glow);
    QCOMPARE(button.filtersDown(), QList<IconButton::DisplayFilterPtr>{glow});
    QCOMPARE(button.filtersUp(), QList<IconButton::DisplayFilterPtr>{outline});

    auto* icon = qobject_cast<Skins::SymbolDisplay*>(button.skin()->part(QStringLiteral("icon")));
    QVERIFY(icon);
    // The state is a plain member changed from outside, which the button cannot notice, so it has
    // to be told to pass its state on to the skin.
    button.validateSkinState();
    QCOMPARE(icon->filters(), QList<IconButton::DisplayFilterPtr>{outline});
    button.state = QStringLiteral("down");
    button.validateSkinState();
    // The same icon part now carries the other filter; the filter follows the state and is not
    // fixed when the skin is made.
    QCOMPARE(icon->filters(), QList<IconButton::DisplayFilterPtr>{glow});

    auto* glowFilter = dynamic_cast<GlowFilter*>(glow.get());
    QVERIFY(glowFilter);
    QCOMPARE(glowFilter->color, 0xFFFFFFu);
    QCOMPARE(glowFilter->blurX, 5.0);
    QCOMPARE(glowFilter->strength, 2.0);
    QCOMPARE(glowFilter->quality, GlowFilter::HIGH_QUALITY);
    QVERIFY(!glowFilter->knockout);
}

void ChromeTest::iconButtonTransitionsAimAtSeenPart()
{
    Clocks clocks;
    IconButton button;
    button.setIconSource(Symbol::close);
    button.resize(60, 60);
    auto down = IconButton::getScaleEffect(0.8, 60);
    button.setTransitionDown(down);
    // Without a tint the icon itself is what the user sees, so the effect acts on it.
    QCOMPARE(button.transitionDown()->target(), button.skin()->part(QStringLiteral("icon")));
    button.setIconColor(0xFF0000);
    QWidget* rectMask = button.skin()->part(QStringLiteral("rectMask"));
    // With a tint, the coloured rectangle is drawn in place of the icon. The effect was assigned
    // earlier and has to be aimed anew, or it would scale a part nobody sees.
    QCOMPARE(button.transitionDown()->target(), rectMask);

    // Playing it scales the tint rectangle over a few frames.
    down->play();
    // Enough frames for the effect to finish, as the isPlaying() check at the end confirms; the
    // exact 0.8 is reached only then.
    clocks.step(10);
    QCOMPARE(rectMask->property("scaleX").toDouble(), 0.8);
    QCOMPARE(rectMask->property("scaleY").toDouble(), 0.8);
    auto* scale = dynamic_cast<ScaleEffect*>(down.get());
    QVERIFY(scale && !scale->isPlaying());
}

void ChromeTest::iconButtonSameValueRaisesNothing()
{
    IconButton button;
    QSignalSpy color(&button, &IconButton::iconColorChanged);
    QSignalSpy scale(&button, &IconButton::iconScaleChanged);
    QSignalSpy source(&button, &IconButton::iconSourceChanged);
    QSignalSpy filter(&button, &IconButton::filterChanged);
    button.setIconColor(0xFF);
    button.setIconColor(0xFF);
    // 1 is the default, so this raises nothing. Of the three calls only the change from 1 to 2
    // counts.
    button.setIconScale(1);
    button.setIconScale(2);
    button.setIconScale(2);
    button.setIconSource(Symbol::menu);
    button.setIconSource(Symbol::menu);
    const auto outline = IconButton::getOutlineFilter();
    button.setFilter(outline);
    // The same shared filter object again, which counts as an unchanged value.
    button.setFilter(outline);
    QCOMPARE(color.size(), 1);
    QCOMPARE(scale.size(), 1);
    QCOMPARE(source.size(), 1);
    QCOMPARE(filter.size(), 1);
}

void ChromeTest::iconButtonDrawing()
{
    Clocks clocks;
    class StateIcon : public IconButton
    {
    public:
        QString state = QStringLiteral("disabled");
        QString getCurrentSkinState() const override { return state; }
    };
    QWidget page;
    page.setAutoFillBackground(true);
    QPalette black = page.palette();
    black.setColor(QPalette::Window, Qt::black);
    page.setPalette(black);
    page.resize(48, 48);
    auto* pageButton = new StateIcon;
    pageButton->setParent(&page);
    StateIcon& button = *pageButton;
    button.setIconSource(Symbol::stop); // a filled square in the middle
    button.resize(48, 48);
    button.skin();
    // Untinted, no background: the picture in white on nothing.
    button.state = QStringLiteral("up");
    // As the state is set by hand, the skin learns of it only through this call.
    button.validateSkinState();
    QImage image = grabImage(&page);
    // (24, 24) is the middle of the 48 by 48 button and lies on the symbol; (2, 2) is in the
    // corner, clear of it, and shows what is behind.
    QCOMPARE(image.pixel(24, 24), qRgba(255, 255, 255, 255));
    QCOMPARE(image.pixel(2, 2), qRgba(0, 0, 0, 255));
    // Tinted with a background.
    button.setIconColor(0xF04623);
    button.setBGColor(0x0000FF);
    image = grabImage(&page);
    // The mask drops the alpha byte, which the expected constant does not have.
    QCOMPARE(image.pixel(24, 24) & 0xFFFFFF, 0xF04623u);
    QCOMPARE(image.pixel(2, 2), qRgba(0, 0, 255, 255));
    // Disabled: the whole button at opacity 0.3.
    button.state = QStringLiteral("disabled");
    button.validateSkinState();
    image = grabImage(&page);
    // Over the black page, 0.3 of 255 is 76.5, so 77, and for the red channel of the tint 240 * 3
    // / 10 = 72.
    QVERIFY(std::abs(qBlue(image.pixel(2, 2)) - 77) <= 3);
    QVERIFY(std::abs(qRed(image.pixel(24, 24)) - 0xF0 * 3 / 10) <= 3);
}

// --- message box ---------------------------------------------------------------

void ChromeTest::messageBoxLayout_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("applicationWidth");
    QTest::addColumn<int>("buttons");
    // In unscaled units. The rows fit the rule of 0.8 times the application width divided by the
    // scale, capped at 450: 360 gives 288, 800 would give 640 and is cut to 450, and 937 at scale
    // 2 gives 468.5 * 0.8 = 374.8.
    QTest::addColumn<double>("boxWidth");
    // The rows fit a needed width of 185 per button plus 5: 190 for one, 375 for two, 560 for
    // three. A box wider than that is "large" and puts the buttons in a row, otherwise it is
    // "small" with a column. Three buttons never get their row, since the box ends at 450.
    QTest::addColumn<QString>("state");
    QTest::newRow("2 buttons, 360 wide") << 1.0 << 360 << 2 << 288.0 << "small";
    QTest::newRow("2 buttons, 800 wide") << 1.0 << 800 << 2 << 450.0 << "large";
    QTest::newRow("3 buttons, 800 wide") << 1.0 << 800 << 3 << 450.0 << "small";
    QTest::newRow("3 buttons, 2000 wide") << 1.0 << 2000 << 3 << 450.0 << "small";
    QTest::newRow("1 button, 240 wide") << 1.0 << 240 << 1 << 192.0 << "large";
    // 475 / 2 * 0.8 is exactly 190, and a width that merely equals the need still counts as
    // "small".
    QTest::newRow("1 button, exactly as needed") << 2.0 << 475 << 1 << 190.0 << "small";
    QTest::newRow("1 button, just wider") << 2.0 << 480 << 1 << 192.0 << "large";
    // This row and the next lie on either side of the limit for two buttons: 374.8 is below 375
    // and 375.2 above it.
    QTest::newRow("2 buttons, scale 2, 937") << 2.0 << 937 << 2 << 374.8 << "small";
    QTest::newRow("2 buttons, scale 2, 938") << 2.0 << 938 << 2 << 375.2 << "large";
    QTest::newRow("2 buttons, scale 2, wide") << 2.0 << 1600 << 2 << 450.0 << "large";
    QTest::newRow("no buttons") << 1.0 << 800 << 0 << 450.0 << "normal";
}

void ChromeTest::messageBoxLayout()
{
    QFETCH(double, scale);
    QFETCH(int, applicationWidth);
    QFETCH(int, buttons);
    QFETCH(double, boxWidth);
    QFETCH(QString, state);
    Clocks clocks;
    ScaledApplication app(scale);
    app.resize(applicationWidth, 700);
    app.show();
    auto* box = new MessageBox;
    QCOMPARE(box->getCurrentSkinState(), QStringLiteral("closed"));
    // Buttons are added after show() but before the next frame, in which the box completes its
    // layout.
    box->show(QStringLiteral("Text"));
    for (int i = 0; i < buttons; ++i)
        box->addOk();
    clocks.step();
    QCOMPARE(box->geometry(), app.rect());
    // Values such as 374.8 have no exact binary form, hence a small tolerance instead of equality.
    QVERIFY(std::abs(box->boxWidth() - boxWidth) < 1e-9);
    QCOMPARE(box->skin()->currentState(), state);
    QWidget* grpBox = box->skin()->part(QStringLiteral("grpBox"));
    // The scale is applied to the unrounded width and rounded once: 374.8 * 2 = 749.6, so 750
    // pixels.
    QCOMPARE(grpBox->width(), int(std::lround(boxWidth * scale)));
    QWidget* grpButton = box->skin()->part(QStringLiteral("grpButton"));
    const QList<Button*> placed = box->buttons();
    QCOMPARE(placed.size(), buttons);
    for (Button* button : placed) {
        QCOMPARE(button->parentWidget(), grpButton);
        QCOMPARE(button->size(), QSize(int(std::lround(180 * scale)), int(std::lround(60 * scale))));
        QCOMPARE(button->getStyle(QStringLiteral("fontSize")).toDouble(), 24 * scale);
    }
    // A row puts the buttons side by side, a column one under the other.
    if (placed.size() > 1) {
        const bool row = state == QLatin1String("large");
        QCOMPARE(placed[1]->y() == placed[0]->y(), row);
        QCOMPARE(placed[1]->x() == placed[0]->x(), !row);
        // The step from one button to the next is the width of 180 plus a gap of 5, scaled as a
        // whole: 370 pixels at scale 2.
        QCOMPARE(placed[1]->x() - placed[0]->x(), row ? int(std::lround(185 * scale)) : 0);
    }
    // Moves the button group's rectangle by the position of grpBox, so that both are in the same
    // coordinates before they are compared.
    QVERIFY(grpBox->geometry().contains(grpButton->geometry().translated(grpBox->pos()).center()));
    delete box;
}

void ChromeTest::messageBoxFollowsRotation()
{
    Clocks clocks;
    ScaledApplication app(1);
    app.resize(360, 640);
    app.show();
    auto* box = new MessageBox;
    box->show(QStringLiteral("Erneut versuchen?"));
    box->addRetry();
    box->addClose();
    clocks.step();
    // 360 * 0.8 = 288 is less than the 375 that two buttons need.
    QCOMPARE(box->skin()->currentState(), QStringLiteral("small"));
    app.resize(640, 360);
    // Events alone must bring the new layout; no frame is stepped after the resize. At 640 wide,
    // 512 is capped to 450, which is room enough for a row.
    QCoreApplication::processEvents();
    QCOMPARE(box->geometry(), QRect(0, 0, 640, 360));
    QCOMPARE(box->boxWidth(), 450.0);
    QCOMPARE(box->skin()->currentState(), QStringLiteral("large"));
    app.resize(360, 640);
    QCoreApplication::processEvents();
    QCOMPARE(box->skin()->currentState(), QStringLiteral("small"));
    QCOMPARE(box->boxWidth(), 288.0);
    delete box;
}

void ChromeTest::messageBoxHeader_data()
{
    QTest::addColumn<std::optional<QString>>("header");
    QTest::addColumn<bool>("shown");
    QTest::newRow("none") << std::optional<QString>() << false;
    // An empty header is treated like a missing one: no header area and no change signal.
    QTest::newRow("empty") << std::optional<QString>(QString()) << false;
    // Contains tags on purpose: they have to come out as visible characters.
    QTest::newRow("text") << std::optional<QString>(QStringLiteral("<b>Titel</b>")) << true;
}

void ChromeTest::messageBoxHeader()
{
    QFETCH(std::optional<QString>, header);
    QFETCH(bool, shown);
    Clocks clocks;
    ScaledApplication app(1);
    app.resize(400, 600);
    app.show();
    auto* box = new MessageBox;
    // Attached before show(), because that call is where the header is set.
    QSignalSpy headerChanged(box, &MessageBox::headerChanged);
    box->show(QStringLiteral("Nachricht"), header);
    box->addOk();
    clocks.step();
    QCOMPARE(box->hasHeader(), shown);
    QCOMPARE(box->hasMessage(), true);
    QCOMPARE(headerChanged.size(), shown ? 1 : 0);
    QWidget* grpHeader = box->skin()->part(QStringLiteral("grpHeader"));
    QCOMPARE(grpHeader->isVisible(), shown);
    if (shown) {
        // Service text is shown as it is, never as markup.
        auto* label = grpHeader->findChild<QLabel*>();
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QCOMPARE(label->text(), *header);
    }
    delete box;
}

void ChromeTest::messageBoxButtonsInOrderWithLabels()
{
    Clocks clocks;
    ScaledApplication app(1);
    app.resize(400, 600);
    app.show();
    auto* box = new MessageBox;
    // Added before show(), the others after it, and the order of the add calls still decides the
    // order on screen.
    box->addRetry();
    box->show(QStringLiteral("Text"));
    box->addClose();
    box->addYes();
    QWidget* grpButton = box->skin()->part(QStringLiteral("grpButton"));
    QCOMPARE(grpButton->findChildren<Button*>().size(), 0); // placed when creation completes
    clocks.step();
    const QList<Button*> placed = box->buttons();
    QCOMPARE(placed.size(), 3);
    const QStringList names = {QStringLiteral("retry"), QStringLiteral("close"), QStringLiteral("yes")};
    const QStringList keys = {QStringLiteral("Dialog_Retry"), QStringLiteral("Dialog_Close"), QStringLiteral("Dialog_Yes")};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(placed[i]->objectName(), names[i]);
        // Label and expectation come from the same table, so this would also pass if the table
        // held wrong texts; the literal checked after the loop rules that out.
        QCOMPARE(placed[i]->label(), AppStringTableManager::Instance()->GetString(keys[i]));
        QCOMPARE(placed[i]->parentWidget(), grpButton);
        QVERIFY(qobject_cast<Skins::ButtonSkin*>(placed[i]->skin()));
        if (i > 0)
            QVERIFY(placed[i]->y() > placed[i - 1]->y());
    }
    QCOMPARE(placed[0]->label(), QStringLiteral("Wiederholen"));
    // The keyboard starts on the first button.
    QCOMPARE(app.focusWidget(), placed[0]);
    delete box;
}

void ChromeTest::messageBoxPressClosesThenRaises()
{
    Clocks clocks;
    ScaledApplication app(1);
    app.resize(800, 600);
    app.show();
    QVERIFY(QTest::qWaitForWindowExposed(&app));
    // The box deletes itself after a press, so a guarded pointer is used, which turns null when
    // that happens.
    QPointer<MessageBox> box = new MessageBox;
    QSignalSpy retry(box.data(), &MessageBox::retryClick);
    QSignalSpy close(box.data(), &MessageBox::closeClick);
    QSignalSpy any(box.data(), &MessageBox::buttonClick);
    bool closedFirst = false;
    connect(box.data(), &MessageBox::retryClick, this, [&] {
        // Recorded inside the handler: by the time it runs, the box is closed, out of its layer
        // and hidden, so a handler may open another box straight away.
        closedFirst = box->isClosed() && !PopUpManager::layerHolding(box) && !box->isVisible();
        // A second press in the same turn finds the box closed: no event.
        box->hide();
        // Emits the second button's signal directly, since a hidden button cannot be clicked. That
        // close stays at 0 and any at 1 below proves it was ignored.
        Q_EMIT box->buttons().at(1)->clicked();
    });
    box->show(QStringLiteral("Die Anfrage ist fehlgeschlagen."));
    box->addRetry();
    box->addClose();
    clocks.step();
    Button* retryButton = box->buttons().at(0);
    // The click is sent to the application window, so the centre has to be in its coordinates.
    const QPoint centre = retryButton->mapTo(&app, retryButton->rect().center());
    QTest::mouseClick(app.windowHandle(), Qt::LeftButton, {}, centre);
    QCOMPARE(retry.size(), 1);
    QCOMPARE(close.size(), 0);
    QCOMPARE(any.size(), 1);
    // The general signal carries the name of the specific one as its argument.
    QCOMPARE(any.first().first().toString(), QStringLiteral("retryClick"));
    QVERIFY(closedFirst);
    // The box is dropped once the event loop has run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Deletion is deferred so that the box and its buttons survive their own signal handlers; null
    // here shows that nobody else has to delete it.
    QVERIFY(box.isNull());
}

void ChromeTest::messageBoxBlocksInputAndUsesSettings()
{
    Clocks clocks;
    // Loaded before the box is created, so that its skin finds the colour.
    SettingManager::instance().loadFromXML(settingsDocument({{QStringLiteral("boxColor"), QStringLiteral("0x00FF00")}}));
    ScaledApplication app(1);
    app.resize(800, 600);
    // The page lives in the application's skin, as the view container does.
    auto* beneath = new Button(QStringLiteral("Beneath"), app.skin());
    beneath->setGeometry(0, 0, 800, 600);
    app.show();
    app.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&app));
    QSignalSpy beneathClicks(beneath, &Button::clicked);
    QTest::mouseClick(app.windowHandle(), Qt::LeftButton, {}, QPoint(7, 7));
    QCOMPARE(beneathClicks.size(), 1); // the page is reachable before the box
    auto* box = new MessageBox;
    box->show(QStringLiteral("Text"));
    box->addOk();
    clocks.step();
    // On the backdrop and on the box: nothing reaches the page.
    QTest::mouseClick(app.windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
    QWidget* grpBox = box->skin()->part(QStringLiteral("grpBox"));
    const QPoint inBox = grpBox->mapTo(&app, QPoint(3, 3));
    QTest::mouseClick(app.windowHandle(), Qt::LeftButton, {}, inBox);
    QPointingDevice* screen = Vantel::Tests::touchScreen();
    // Touch is tried as well as the mouse, because Qt can turn a touch that nobody accepts into
    // mouse events, a second way to reach the page.
    QTest::touchEvent(&app, screen).press(0, QPoint(5, 5));
    QTest::touchEvent(&app, screen).release(0, QPoint(5, 5));
    QCOMPARE(beneathClicks.size(), 1);
    // Clicks on the backdrop must not take the keyboard away from the box either.
    QCOMPARE(QApplication::focusWidget(), box->buttons().at(0));

    // The box in the setting's colour, the page dimmed beneath the backdrop.
    const QImage image = grabImage(&app);
    QCOMPARE(image.pixel(inBox) & 0xFFFFFF, 0x00FF00u);
    // Grabbed on its own, the page comes without the backdrop. It sits at (0, 0), so the same
    // coordinates mean the same spot in both pictures, and y 590 is near the lower edge, away from
    // the box.
    const QRgb unDimmed = grabImage(beneath).pixel(400, 590);
    const QRgb dimmed = image.pixel(400, 590);
    QVERIFY(qGray(dimmed) < qGray(unDimmed));
    delete box;
    QTest::mouseClick(app.windowHandle(), Qt::LeftButton, {}, QPoint(9, 9));
    QCOMPARE(beneathClicks.size(), 2);
}

void ChromeTest::messageBoxLongMessageScrolls()
{
    Clocks clocks;
    ScaledApplication app(1);
    app.resize(360, 640);
    app.show();
    QVERIFY(QTest::qWaitForWindowExposed(&app));
    auto* box = new MessageBox;
    // Many ordinary words, followed by a long run without a blank that cannot be wrapped at word
    // ends.
    box->show(QStringLiteral("Eine sehr lange Nachricht mit vielen Worten. ").repeated(40) +
              QStringLiteral("https://example.invalid/").repeated(10));
    box->addOk();
    clocks.step();
    // The box stays on the screen; the message scrolls inside it.
    QWidget* grpBox = box->skin()->part(QStringLiteral("grpBox"));
    QVERIFY(app.rect().contains(grpBox->geometry()));
    auto* area = qobject_cast<QScrollArea*>(box->skin()->part(QStringLiteral("grpMessage")));
    QVERIFY(area);
    QScrollBar* bar = area->verticalScrollBar();
    // Leaves more way to scroll than the 80 pixels dragged below, so the end of the range cannot
    // cut the drag short.
    QVERIFY(bar->maximum() > 100);
    // Nothing of the text runs out at the side, even the long address.
    QVERIFY(area->widget()->width() <= area->viewport()->width());
    const QPoint start = area->viewport()->mapTo(&app, area->viewport()->rect().center());
    QPointingDevice* screen = Vantel::Tests::touchScreen();
    QTest::touchEvent(&app, screen).press(0, start);
    QTest::touchEvent(&app, screen).move(0, start - QPoint(0, 80));
    QTest::touchEvent(&app, screen).release(0, start - QPoint(0, 80));
    // The content follows the finger one to one: 80 pixels up give a value of 80, with nothing
    // lost to a start threshold and nothing added after the release.
    QCOMPARE(bar->value(), 80);
    delete box;
}

void ChromeTest::messageBoxHugeTextsLaidOutAtBoundedCost_data()
{
    QTest::addColumn<QString>("part"); // header, message or button
    QTest::addColumn<bool>("words");
    for (const char* part : {"header", "message", "button"})
        for (const bool words : {true, false})
            QTest::addRow("%s, 2 MB%s", part, words ? "" : " without a blank") << QString::fromLatin1(part) << words;
}

void ChromeTest::messageBoxHugeTextsLaidOutAtBoundedCost()
{
    QFETCH(QString, part);
    QFETCH(bool, words);
    Clocks clocks;
    ScaledApplication app(1);
    app.resize(360, 640);
    app.show();
    QVERIFY(QTest::qWaitForWindowExposed(&app));
    // Built before the timer starts, so that making the two million characters is not counted as
    // layout time.
    const QString huge = Vantel::Tests::longText(2'000'000, words);
    const QString normal = QStringLiteral("Die Verbindung ist unterbrochen.");
    QElapsedTimer timer;
    timer.start();
    auto* box = new MessageBox;
    box->show(part == QLatin1String("message") ? huge : normal,
              part == QLatin1String("header") ? huge : QStringLiteral("Fehler"));
    box->addOk();
    // The button can be reached before the first frame, which lets its label be replaced in time
    // for the first layout.
    Button* button = box->buttons().constFirst();
    if (part == QLatin1String("button"))
        button->setLabel(huge);
    clocks.step();
    (void)button->sizeHint();
    // Painting forces any layout or text shaping that was put off, so it falls within the measured
    // time.
    app.grab();
    const qint64 elapsed = timer.elapsed();
    QVERIFY2(elapsed < Vantel::Tests::LAYOUT_BUDGET_MS, qPrintable(QStringLiteral("%1 ms").arg(elapsed)));
    // The box stays on the screen and shows the start of the text, cut.
    QVERIFY(app.rect().contains(box->skin()->part(QStringLiteral("grpBox"))->geometry()));
    const QString name = part == QLatin1String("button") ? QStringLiteral("labelDisplay")
        : part == QLatin1String("header")                ? QStringLiteral("lblHeader")
                                                         : QStringLiteral("lblMessage");
    // The button's label is looked up in the button itself, the other two in the box. The cast
    // gives both branches of the conditional a common type.
    QObject* owner = part == QLatin1String("button") ? static_cast<QObject*>(button) : box;
    const auto* label = owner->findChild<QLabel*>(name);
    QVERIFY(label);
    // Zero width spaces, which permit a line break without showing, are removed before the
    // comparison; text() returns a copy, so the label is unchanged.
    const QString shown = label->text().remove(QChar(0x200B));
    // U+2026 is the ellipsis that marks the cut.
    QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown.right(40)));
    QVERIFY(shown.startsWith(huge.left(1)));
    // Checks that the label holds just the beginning and not the whole text merely clipped when
    // painted; that limit is what keeps the cost bounded.
    QVERIFY(shown.size() < 10000);
    delete box;
}

// Supplies main() with a QApplication and runs the slots. The moc file is included below because a
// class with Q_OBJECT defined in a .cpp file needs its generated code in the same unit.
QTEST_MAIN(ChromeTest)
#include "tst_Chrome.moc"

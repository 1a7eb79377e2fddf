// The boxes of list and tile pages, the junction wrappers with their add
// event, and the status lamp.

#include "BL/CacheManager.h"
#include "BL/Event/CacheStatusEvent.h"
#include "BL/SettingManager.h"
#include "Core/Components/StyleManager.h"
#include "Core/Time/Clock.h"
#include "Core/Time/FrameClock.h"
#include "Core/Xml/XmlElement.h"
#include "ServiceAccess/Transfer/Objects/Content.h"
#include "Support/Clocks.h"
#include "Support/Settings.h"
#include "Support/Touch.h"
#include "Viewer/Component/IconButton.h"
#include "Viewer/Component/StatusIndicator.h"
#include "Viewer/Controls/Control.h"
#include "Viewer/Controls/ControlWrapper.h"
#include "Viewer/Controls/JunctionWrapper.h"
#include "Viewer/Event/AddJunctionEvent.h"
#include "Viewer/Skins/ControlWrapperSkin.h"
#include "Viewer/Skins/JunctionWrapperSkin.h"
#include "Viewer/Skins/StatusIndicatorSkin.h"
#include "Core/Utils/Values.h"

#include <QPointingDevice>
#include <QSignalSpy>
#include <QtTest>
#include <cmath>
#include <limits>
#include <memory>

using namespace Vantel::Core;
using Vantel::Pagora::BL::CacheManager;
using Vantel::Pagora::BL::SettingManager;
using Vantel::Pagora::BL::Event::CacheStatusEvent;
using Vantel::Pagora::ServiceAccess::Transfer::Objects::Content;
using Vantel::Pagora::Viewer::Component::IconButton;
using Vantel::Pagora::Viewer::Component::StatusIndicator;
using Vantel::Pagora::Viewer::Controls::Control;
using Vantel::Pagora::Viewer::Controls::ControlWrapper;
using Vantel::Pagora::Viewer::Controls::JunctionWrapper;
using Vantel::Pagora::Viewer::Event::AddJunctionEvent;
namespace Skins = Vantel::Pagora::Viewer::Skins;
using Vantel::Tests::Clocks;
using Vantel::Tests::settingsDocument;
using Vantel::NaN;

namespace {


// A content control as the page has it: transparent, with a size hint of
// choice.
class TestControl : public Control
{
public:
    QSize hint{-1, -1};
    QSize sizeHint() const override { return hint; }
};

// A window in one colour, to see the box composed over it.
struct Window
{
    QWidget widget;
    explicit Window(QColor background = Qt::black, QSize size = QSize(400, 300))
    {
        widget.setAutoFillBackground(true);
        QPalette p = widget.palette();
        p.setColor(QPalette::Window, background);
        widget.setPalette(p);
        widget.resize(size);
    }
    bool show()
    {
        widget.show();
        return QTest::qWaitForWindowExposed(&widget);
    }
    QWindow* handle() const { return widget.windowHandle(); }
};

QString shownState(Components::SkinnableComponent* component)
{
    return component->skin()->currentState();
}

Skins::ControlWrapperSkin* boxSkin(ControlWrapper* wrapper)
{
    return qobject_cast<Skins::ControlWrapperSkin*>(wrapper->skin());
}

QRgb pixelAt(QWidget* widget, QPoint at)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_ARGB32).pixel(at);
}

bool near(QRgb actual, QRgb expected, int tolerance = 3)
{
    return std::abs(qRed(actual) - qRed(expected)) <= tolerance &&
           std::abs(qGreen(actual) - qGreen(expected)) <= tolerance &&
           std::abs(qBlue(actual) - qBlue(expected)) <= tolerance;
}

QByteArray rgbText(QRgb value)
{
    return QByteArray::number(value & 0xFFFFFFu, 16);
}

void loadBoxSettings(const QString& colour, const QString& alpha)
{
    QList<std::pair<QString, QString>> pairs;
    if (!colour.isEmpty())
        pairs.append({QStringLiteral("boxColor"), colour});
    if (!alpha.isEmpty())
        pairs.append({QStringLiteral("boxAlpha"), alpha});
    SettingManager::instance().loadFromXML(settingsDocument(pairs));
}

std::unique_ptr<Content> contentWithId(int id)
{
    return Content::fromXML(Xml::XmlElement::parse(
        QStringLiteral("<Content contentId=\"%1\" parentId=\"3\" isActive=\"true\"><Text/></Content>").arg(id)));
}

// Counts the add-junction events that reach a widget.
class AddJunctionListener : public QObject
{
public:
    explicit AddJunctionListener(QWidget* widget, bool accept = false) : accept(accept) { widget->installEventFilter(this); }
    QList<double> contentIds;
    QStringList names;
    bool bubbles = false;
    bool cancelable = true;
    bool accept;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == AddJunctionEvent::eventType()) {
            const auto* add = static_cast<AddJunctionEvent*>(event);
            contentIds.append(add->contentId());
            names.append(add->typeName());
            bubbles = add->bubbles();
            cancelable = add->cancelable();
            if (accept) {
                event->accept();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

// A lamp that counts the questions for its skin state.
class CountingIndicator : public StatusIndicator
{
public:
    mutable int stateQueries = 0;

protected:
    QString getCurrentSkinState() const override
    {
        ++stateQueries;
        return StatusIndicator::getCurrentSkinState();
    }
};

} // namespace

class WrappersTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup();

    void boxColourAndAlpha_data();
    void boxColourAndAlpha();
    void writeRules_data();
    void writeRules();
    void spansPassThrough_data();
    void spansPassThrough();
    void measuresAsItsControl();
    void controlHandedBack();
    void newSkinTakesTheControl();

    void mousePressedLook_data();
    void mousePressedLook();
    void touchPressedLook_data();
    void touchPressedLook();
    void disabledBoxAtHalfOpacity();
    void boxPixels_data();
    void boxPixels();

    void junctionElement_data();
    void junctionElement();
    void addJunctionEventBubbles();

    void statusStates_data();
    void statusStates();
    void statusChangedOncePerChange();
    void statusFollowsCacheWhileFirstShown();
};

void WrappersTest::cleanup()
{
    Components::StyleManager::instance().resetForTest();
    SettingManager::instance().resetForTest();
    CacheManager::resetInstance();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// --- the box ---------------------------------------------------------------

void WrappersTest::boxColourAndAlpha_data()
{
    QTest::addColumn<QString>("boxColor");       // the setting's text; "" = default
    QTest::addColumn<QString>("boxAlpha");       // percent; "" = default
    QTest::addColumn<double>("controlColor");
    QTest::addColumn<double>("controlAlpha");
    QTest::addColumn<double>("color");
    QTest::addColumn<double>("border");
    QTest::addColumn<double>("alpha");

    // Settings' defaults: 0x1E1E1E at 100 %.
    QTest::newRow("defaults") << "" << "" << NaN << NaN << double(0x1E1E1E) << double(0x383838) << 1.0;
    QTest::newRow("white 77 %: border already at full lightness")
        << "0xFFFFFF" << "77" << NaN << NaN << double(0xFFFFFF) << double(0xFFFFFF) << 0.77;
    QTest::newRow("control black keeps the settings' opacity")
        << "0xFFFFFF" << "77" << 0.0 << NaN << 0.0 << double(0x191919) << 0.77;
    QTest::newRow("control colour and opacity")
        << "" << "" << double(0x2F6DB5) << 0.6 << double(0x2F6DB5) << double(0x4887CF) << 0.6;
    QTest::newRow("setting 150 % is refused") << "" << "150" << NaN << NaN << double(0x1E1E1E) << double(0x383838) << 1.0;
    QTest::newRow("setting 0 %") << "0x00FF00" << "0" << NaN << NaN << double(0x00FF00) << double(0x32FF32) << 0.0;
    QTest::newRow("control opacity 0 is taken") << "" << "" << NaN << 0.0 << double(0x1E1E1E) << double(0x383838) << 0.0;
    QTest::newRow("control values refused")
        << "0x123456" << "40" << -1.0 << 1.5 << double(0x123456) << double(0x1A4C7E) << 0.4;
}

void WrappersTest::boxColourAndAlpha()
{
    QFETCH(QString, boxColor);
    QFETCH(QString, boxAlpha);
    QFETCH(double, controlColor);
    QFETCH(double, controlAlpha);
    QFETCH(double, color);
    QFETCH(double, border);
    QFETCH(double, alpha);
    Clocks clocks;
    if (!boxColor.isEmpty() || !boxAlpha.isEmpty())
        loadBoxSettings(boxColor, boxAlpha);
    const double settingColor = double(SettingManager::instance().boxColor());
    const double settingAlpha = std::min(1.0, double(SettingManager::instance().boxAlpha()) / 100);

    TestControl control;
    control.setBackgroundColor(controlColor);
    control.setBackgroundAlpha(controlAlpha);
    Window window;
    auto* box = new ControlWrapper(&control, &window.widget);
    // Until its children are made, the box is the settings' box (150 % is
    // refused and leaves the initial opacity 1).
    QCOMPARE(box->backgroundColor(), settingColor);
    QCOMPARE(box->backgroundAlpha(), settingAlpha);

    QSignalSpy colourChanges(box, &ControlWrapper::bgColorChange);
    box->setGeometry(10, 10, 200, 60);
    QVERIFY(window.show());
    QCOMPARE(box->backgroundColor(), color);
    QCOMPARE(box->borderColor(), border);
    QCOMPARE(box->backgroundAlpha(), alpha);
    QCOMPARE(colourChanges.size(), color == settingColor ? 0 : 1);
    // The skin shows what the box holds.
    Skins::ControlWrapperSkin* skin = boxSkin(box);
    QVERIFY(skin);
    QCOMPARE(skin->fillColor().rgb() & 0xFFFFFFu, QRgb(color));
    QCOMPARE(skin->borderColor().rgb() & 0xFFFFFFu, QRgb(border));
    QCOMPARE(skin->boxAlpha(), alpha);
}

void WrappersTest::writeRules_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("stored");
    // The box starts at the settings' 0x1E1E1E and opacity 1.
    QTest::newRow("colour NaN") << "backgroundColor" << NaN << false;
    QTest::newRow("colour negative") << "backgroundColor" << -1.0 << false;
    QTest::newRow("colour same") << "backgroundColor" << double(0x1E1E1E) << false;
    QTest::newRow("colour 0") << "backgroundColor" << 0.0 << true;
    QTest::newRow("colour white") << "backgroundColor" << double(0xFFFFFF) << true;
    QTest::newRow("alpha NaN") << "backgroundAlpha" << NaN << false;
    QTest::newRow("alpha below 0") << "backgroundAlpha" << -0.01 << false;
    QTest::newRow("alpha above 1") << "backgroundAlpha" << 1.01 << false;
    QTest::newRow("alpha same") << "backgroundAlpha" << 1.0 << false;
    QTest::newRow("alpha 0") << "backgroundAlpha" << 0.0 << true;
    QTest::newRow("alpha 0.5") << "backgroundAlpha" << 0.5 << true;
}

void WrappersTest::writeRules()
{
    QFETCH(QString, property);
    QFETCH(double, value);
    QFETCH(bool, stored);
    Clocks clocks;
    ControlWrapper box(nullptr);
    QSignalSpy colourChanges(&box, &ControlWrapper::bgColorChange);
    QSignalSpy fieldChanges(&box, &ControlWrapper::propertyChange);
    const double before = box.property(qPrintable(property)).toDouble();
    QVERIFY(box.setProperty(qPrintable(property), value));
    const double after = box.property(qPrintable(property)).toDouble();
    if (stored) {
        QCOMPARE(after, value);
    } else {
        QCOMPARE(after, before);
    }
    const bool colour = property == QLatin1String("backgroundColor");
    QCOMPARE(colourChanges.size(), colour && stored ? 1 : 0);
    QCOMPARE(fieldChanges.size(), !colour && stored ? 1 : 0);
    if (!colour && stored)
        QCOMPARE(fieldChanges.at(0).at(0).toString(), QStringLiteral("backgroundAlpha"));

    // The pressed-look flag: a change names it, the same value says nothing.
    fieldChanges.clear();
    box.setAllowTransition(false);
    box.setAllowTransition(true);
    box.setAllowTransition(true);
    QCOMPARE(fieldChanges.size(), 1);
    QCOMPARE(fieldChanges.at(0).at(0).toString(), QStringLiteral("allowTransition"));
}

void WrappersTest::spansPassThrough_data()
{
    QTest::addColumn<bool>("junction");
    QTest::newRow("box") << false;
    QTest::newRow("junction") << true;
}

void WrappersTest::spansPassThrough()
{
    QFETCH(bool, junction);
    Clocks clocks;
    TestControl control;
    std::unique_ptr<QWidget> wrapper;
    if (junction)
        wrapper = std::make_unique<JunctionWrapper>(&control);
    else
        wrapper = std::make_unique<ControlWrapper>(&control);
    auto* element = dynamic_cast<Interfaces::IGridElement*>(wrapper.get());
    QVERIFY(element);
    QSignalSpy rowChanges(wrapper.get(), SIGNAL(rowSpanChanged()));

    element->setRowSpan(4);
    QCOMPARE(control.rowSpan(), 4.0);
    QCOMPARE(element->rowSpan(), 4.0);
    QCOMPARE(rowChanges.size(), 1);
    control.setColumnSpan(2);
    QCOMPARE(element->columnSpan(), 2.0);
    // The control clamps what the wrapper passes on.
    element->setRowSpan(0);
    QCOMPARE(control.rowSpan(), 1.0);
    element->setColumnSpan(NaN);
    QCOMPARE(element->columnSpan(), 1.0);
    QCOMPARE(rowChanges.size(), 2);

    // Without a control: 1 by 1, and writes do nothing.
    std::unique_ptr<QWidget> empty;
    if (junction)
        empty = std::make_unique<JunctionWrapper>(nullptr);
    else
        empty = std::make_unique<ControlWrapper>(nullptr);
    auto* bare = dynamic_cast<Interfaces::IGridElement*>(empty.get());
    bare->setRowSpan(3);
    bare->setColumnSpan(5);
    QCOMPARE(bare->rowSpan(), 1.0);
    QCOMPARE(bare->columnSpan(), 1.0);
    empty->resize(100, 50);
    empty->show();
    clocks.step();
    QVERIFY(empty->isVisible());
}

void WrappersTest::measuresAsItsControl()
{
    Clocks clocks;
    Window window;
    TestControl control;
    control.hint = QSize(150, 200);
    auto* box = new ControlWrapper(&control, &window.widget);
    auto* junction = new JunctionWrapper(&control, &window.widget);
    // Before they are shown: the control's own hint.
    QCOMPARE(box->sizeHint(), QSize(150, 200));
    delete junction;
    box->setGeometry(10, 10, 300, 100);
    QVERIFY(window.show());
    // Shown: the control fills the group inside the border, and the box
    // measures the control plus that border.
    QWidget* group = box->skin()->part(QStringLiteral("grpControl"));
    QVERIFY(group);
    QCOMPARE(control.parentWidget(), group);
    const int b = boxSkin(box)->borderWidth();
    QCOMPARE(control.geometry(), QRect(0, 0, 300 - 2 * b, 100 - 2 * b));
    QCOMPARE(box->sizeHint(), QSize(150 + 2 * b, 200 + 2 * b));
    box->resize(240, 80);
    QCOMPARE(control.size(), QSize(240 - 2 * b, 80 - 2 * b));
}

void WrappersTest::controlHandedBack()
{
    Clocks clocks;
    Window window;
    TestControl control;
    QPointer<ControlWrapper> box = new ControlWrapper(&control, &window.widget);
    box->resize(100, 50);
    QVERIFY(window.show());
    QVERIFY(box->isAncestorOf(&control));
    delete box;
    // The page owns the control: it survives its box, loose, to be boxed anew.
    QCOMPARE(control.parentWidget(), nullptr);
    auto* again = new ControlWrapper(&control, &window.widget);
    again->resize(100, 50);
    again->show();
    QVERIFY(again->isAncestorOf(&control));
    QVERIFY(control.isVisible());

    // A junction hands back a bare control too, and a boxed one through its box.
    delete again;
    for (const bool boxed : {false, true}) {
        control.setAllowWrapperBox(boxed);
        auto* junction = new JunctionWrapper(&control, &window.widget);
        junction->resize(100, 50);
        junction->show();
        clocks.step();
        QVERIFY(junction->isAncestorOf(&control));
        delete junction;
        QCOMPARE(control.parentWidget(), nullptr);
    }

    // A control that its page deletes leaves an empty box behind.
    auto* doomed = new TestControl;
    auto* orphanBox = new ControlWrapper(doomed, &window.widget);
    orphanBox->resize(100, 50);
    orphanBox->show();
    clocks.step();
    delete doomed;
    QCOMPARE(orphanBox->control(), nullptr);
    QCOMPARE(orphanBox->rowSpan(), 1.0);
    orphanBox->resize(120, 60);
    delete orphanBox;
}

void WrappersTest::newSkinTakesTheControl()
{
    Clocks clocks;
    Window window;
    TestControl control;
    control.setBackgroundColor(0x123456);
    auto* box = new ControlWrapper(&control, &window.widget);
    box->resize(200, 60);
    auto* other = new TestControl;
    auto* junction = new JunctionWrapper(other, &window.widget);
    junction->setGeometry(0, 100, 200, 60);
    QVERIFY(window.show());
    QWidget* oldBoxSkin = box->skin();
    QWidget* oldJunctionSkin = junction->skin();
    box->setStyle(QStringLiteral("skinClass"), QVariant::fromValue(Components::SkinFactory(
                                                   [] { return new Skins::ControlWrapperSkin; })));
    junction->setStyle(QStringLiteral("skinClass"), QVariant::fromValue(Components::SkinFactory(
                                                        [] { return new Skins::JunctionWrapperSkin; })));
    QVERIFY(box->skin() != oldBoxSkin);
    QVERIFY(junction->skin() != oldJunctionSkin);
    // The old skins go on the next turn of the loop; the controls must not go with them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(control.parentWidget(), box->skin()->part(QStringLiteral("grpControl")));
    QCOMPARE(junction->element()->parentWidget(), junction->skin()->part(QStringLiteral("grpContent")));
    QVERIFY(junction->isAncestorOf(other));
    // The box keeps what it took from the control.
    QCOMPARE(box->backgroundColor(), double(0x123456));
    QCOMPARE(boxSkin(box)->fillColor(), QColor(0x12, 0x34, 0x56));
    delete junction;
    delete other;
}

// --- the pressed look --------------------------------------------------------

void WrappersTest::mousePressedLook_data()
{
    QTest::addColumn<bool>("allowTransition");
    QTest::addColumn<QStringList>("states"); // after move in, press, release, move out
    QTest::newRow("without transition") << false << QStringList{"up", "up", "up", "up"};
    QTest::newRow("with transition") << true << QStringList{"over", "down", "over", "up"};
}

void WrappersTest::mousePressedLook()
{
    QFETCH(bool, allowTransition);
    QFETCH(QStringList, states);
    Clocks clocks;
    Window window;
    TestControl control;
    control.setAllowTransition(allowTransition);
    auto* box = new ControlWrapper(&control, &window.widget);
    box->setGeometry(100, 100, 200, 80);
    QVERIFY(window.show());
    QCOMPARE(box->allowTransition(), allowTransition);
    Skins::ControlWrapperSkin* skin = boxSkin(box);
    // On the control, which fills the box: the box takes the press.
    const QPoint inside(200, 140);
    const QPoint outside(20, 20);

    QTest::mouseMove(window.handle(), inside);
    QCOMPARE(shownState(box), states[0]);
    QTest::mousePress(window.handle(), Qt::LeftButton, {}, inside);
    QCOMPARE(shownState(box), states[1]);
    clocks.step(10);
    if (allowTransition) {
        QCOMPARE(skin->transitionScale(), Skins::ControlWrapperSkin::DOWN_SCALE);
        QVERIFY(skin->sizesFixed());
    } else {
        QCOMPARE(skin->transitionScale(), 1.0);
    }
    QTest::mouseRelease(window.handle(), Qt::LeftButton, {}, inside);
    QCOMPARE(shownState(box), states[2]);
    clocks.step(10);
    QCOMPARE(skin->transitionScale(), 1.0);
    QVERIFY(!skin->sizesFixed());
    QTest::mouseMove(window.handle(), outside);
    QCOMPARE(shownState(box), states[3]);

    // The box follows the skin's size again once the scale has ended.
    box->resize(260, 90);
    QCOMPARE(box->skin()->part(QStringLiteral("grpTransition"))->size(), QSize(260, 90));
}

void WrappersTest::touchPressedLook_data()
{
    QTest::addColumn<bool>("allowTransition");
    QTest::newRow("without transition") << false;
    QTest::newRow("with transition") << true;
}

void WrappersTest::touchPressedLook()
{
    QFETCH(bool, allowTransition);
    Clocks clocks;
    Window window;
    TestControl control;
    control.setAllowTransition(allowTransition);
    auto* box = new ControlWrapper(&control, &window.widget);
    box->setGeometry(100, 100, 200, 80);
    QVERIFY(window.show());
    QPointingDevice* screen = Vantel::Tests::touchScreen();
    const QPoint inside(200, 140);

    // Held past the touch delay: pressed; there is no "over" in touch mode.
    QTest::touchEvent(&window.widget, screen).press(0, inside);
    QCOMPARE(shownState(box), QStringLiteral("up"));
    QCOMPARE(box->interactionMode(), QStringLiteral("touch"));
    clocks.advance(qint64(Components::SimpleButtonBase::DEFAULT_TOUCH_DELAY) + 1);
    QCOMPARE(shownState(box), allowTransition ? QStringLiteral("down") : QStringLiteral("up"));
    QTest::touchEvent(&window.widget, screen).release(0, inside);
    clocks.step();
    QCOMPARE(shownState(box), QStringLiteral("up"));

    // A short tap shows the pressed look for one delay.
    QTest::touchEvent(&window.widget, screen).press(0, inside);
    clocks.advance(20);
    QTest::touchEvent(&window.widget, screen).release(0, inside);
    QCOMPARE(shownState(box), allowTransition ? QStringLiteral("down") : QStringLiteral("up"));
    clocks.advance(qint64(Components::SimpleButtonBase::DEFAULT_TOUCH_DELAY) + 1);
    QCOMPARE(shownState(box), QStringLiteral("up"));
}

void WrappersTest::disabledBoxAtHalfOpacity()
{
    Clocks clocks;
    loadBoxSettings(QStringLiteral("0xFFFFFF"), QStringLiteral("100"));
    Window window(Qt::black);
    TestControl control;
    control.setAllowTransition(true);
    auto* box = new ControlWrapper(&control, &window.widget);
    box->setGeometry(0, 0, 200, 80);
    QVERIFY(window.show());
    QTest::mouseMove(window.handle(), QPoint(300, 200)); // off the box: no hover tint
    clocks.step();
    const QRgb bright = pixelAt(&window.widget, QPoint(100, 40));
    QVERIFY2(near(bright, qRgb(255, 255, 255)), rgbText(bright).constData());
    box->setEnabled(false);
    clocks.step();
    QCOMPARE(shownState(box), QStringLiteral("disabled"));
    QCOMPARE(boxSkin(box)->opacity(), Skins::ControlWrapperSkin::DISABLED_ALPHA);
    const QRgb dimmed = pixelAt(&window.widget, QPoint(100, 40));
    QVERIFY2(near(dimmed, qRgb(128, 128, 128), 4), rgbText(dimmed).constData());
    // Hovering a disabled box changes nothing.
    QTest::mouseMove(window.handle(), QPoint(100, 40));
    clocks.step();
    QCOMPARE(shownState(box), QStringLiteral("disabled"));
    box->setEnabled(true);
    clocks.step();
    QCOMPARE(boxSkin(box)->opacity(), 1.0);
}

void WrappersTest::boxPixels_data()
{
    QTest::addColumn<QString>("boxColor");
    QTest::addColumn<QString>("boxAlpha");
    QTest::addColumn<double>("controlColor");
    QTest::addColumn<QColor>("window");
    QTest::addColumn<QColor>("fill");   // as seen over the window
    QTest::addColumn<QColor>("border"); // as seen over the window
    QTest::newRow("white at 77 % over black")
        << "0xFFFFFF" << "77" << NaN << QColor(Qt::black) << QColor(196, 196, 196) << QColor(196, 196, 196);
    QTest::newRow("a control's black over white")
        << "0xFFFFFF" << "100" << 0.0 << QColor(Qt::white) << QColor(0, 0, 0) << QColor(0x19, 0x19, 0x19);
    QTest::newRow("opacity 0 shows the window")
        << "0x00FF00" << "0" << NaN << QColor(0x33, 0x66, 0x99) << QColor(0x33, 0x66, 0x99) << QColor(0x33, 0x66, 0x99);
}

void WrappersTest::boxPixels()
{
    QFETCH(QString, boxColor);
    QFETCH(QString, boxAlpha);
    QFETCH(double, controlColor);
    QFETCH(QColor, window);
    QFETCH(QColor, fill);
    QFETCH(QColor, border);
    Clocks clocks;
    loadBoxSettings(boxColor, boxAlpha);
    Window w(window);
    TestControl control;
    control.setBackgroundColor(controlColor);
    auto* box = new ControlWrapper(&control, &w.widget);
    box->setGeometry(20, 20, 200, 80);
    QVERIFY(w.show());
    const QRgb inner = pixelAt(&w.widget, QPoint(120, 60));
    const QRgb edge = pixelAt(&w.widget, QPoint(20, 60));
    const QRgb outside = pixelAt(&w.widget, QPoint(10, 10));
    QVERIFY2(near(inner, fill.rgb()), rgbText(inner).constData());
    QVERIFY2(near(edge, border.rgb()), rgbText(edge).constData());
    QVERIFY2(near(outside, window.rgb()), rgbText(outside).constData());
}

// --- junctions ---------------------------------------------------------------

void WrappersTest::junctionElement_data()
{
    QTest::addColumn<bool>("allowWrapperBox");
    QTest::newRow("boxed") << true;
    QTest::newRow("bare") << false;
}

void WrappersTest::junctionElement()
{
    QFETCH(bool, allowWrapperBox);
    Clocks clocks;
    Window window;
    TestControl control;
    control.setAllowWrapperBox(allowWrapperBox);
    auto* junction = new JunctionWrapper(&control, &window.widget);
    junction->setGeometry(10, 10, 300, 70);
    QCOMPARE(junction->element(), nullptr);
    QVERIFY(window.show());
    QWidget* content = junction->skin()->part(QStringLiteral("grpContent"));
    QVERIFY(content);
    QWidget* element = junction->element();
    QVERIFY(element);
    QCOMPARE(element->parentWidget(), content);
    QCOMPARE(element->geometry(), content->rect());
    QCOMPARE(content->rect(), junction->rect());
    auto* box = qobject_cast<ControlWrapper*>(element);
    if (allowWrapperBox) {
        QVERIFY(box);
        QCOMPARE(box->control(), &control);
        QVERIFY(box->isAncestorOf(&control));
    } else {
        QVERIFY(!box);
        QCOMPARE(element, &control);
    }
    // The add button lies over the element and takes the pointer.
    auto* button = qobject_cast<IconButton*>(junction->skin()->part(QStringLiteral("btnAddJunction")));
    QVERIFY(button);
    QWidget* under = window.widget.childAt(button->mapTo(&window.widget, button->rect().center()));
    QVERIFY(under == button || button->isAncestorOf(under));
}

void WrappersTest::addJunctionEventBubbles()
{
    Clocks clocks;
    Window window;
    auto* page = new QWidget(&window.widget);
    page->setGeometry(0, 0, 400, 300);
    auto content = contentWithId(42);
    TestControl control;
    control.setContent(content.get());
    auto* junction = new JunctionWrapper(&control, page);
    junction->setGeometry(10, 10, 300, 70);
    AddJunctionListener atJunction(junction);
    AddJunctionListener atPage(page, /*accept*/ true);
    AddJunctionListener atWindow(&window.widget);
    QVERIFY(window.show());

    auto* button = qobject_cast<IconButton*>(junction->skin()->part(QStringLiteral("btnAddJunction")));
    QVERIFY(button);
    QTest::mouseClick(window.handle(), Qt::LeftButton, {}, button->mapTo(&window.widget, button->rect().center()));
    // One event, from the wrapper up to the window; accepting it on the way
    // stops nothing.
    QCOMPARE(atJunction.contentIds, QList<double>{42});
    QCOMPARE(atPage.contentIds, QList<double>{42});
    QCOMPARE(atWindow.contentIds, QList<double>{42});
    QCOMPARE(atWindow.names, QStringList{"addJunction"});
    QCOMPARE(AddJunctionEvent::ADD_JUNCTION, QStringLiteral("addJunction"));
    QVERIFY(atWindow.bubbles);
    QVERIFY(!atWindow.cancelable);

    // A press on the control itself raises nothing.
    QTest::mouseClick(window.handle(), Qt::LeftButton, {}, QPoint(60, 45));
    QCOMPARE(atWindow.contentIds.size(), 1);

    // Without a content the id is -1.
    control.setContent(nullptr);
    junction->onAddJunction();
    QCOMPARE(atWindow.contentIds, (QList<double>{42, -1}));
}

// --- the status lamp ---------------------------------------------------------

void WrappersTest::statusStates_data()
{
    QTest::addColumn<double>("status");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QColor>("centre"); // invalid: nothing drawn
    QTest::newRow("undefined") << -1.0 << "undefined" << QColor(0xFF, 0x6A, 0x00);
    QTest::newRow("closed") << 0.0 << "closed" << QColor(0xFF, 0x00, 0x00);
    QTest::newRow("open") << 1.0 << "open" << QColor(0x00, 0xFF, 0x00);
    QTest::newRow("2") << 2.0 << "notDisplayed" << QColor();
    QTest::newRow("0.5") << 0.5 << "notDisplayed" << QColor();
    QTest::newRow("unset") << NaN << "notDisplayed" << QColor();
}

void WrappersTest::statusStates()
{
    QFETCH(double, status);
    QFETCH(QString, state);
    QFETCH(QColor, centre);
    Clocks clocks;
    const QColor background(0x33, 0x33, 0x33);
    Window window(background, QSize(100, 100));
    auto* lamp = new StatusIndicator(&window.widget);
    lamp->setGeometry(10, 10, 40, 40);
    QVERIFY(window.show());
    QCOMPARE(shownState(lamp), QStringLiteral("notDisplayed"));
    QCOMPARE(lamp->skin()->part(QStringLiteral("ellipse")), nullptr);
    lamp->setStatus(status);
    clocks.step();
    QCOMPARE(shownState(lamp), state);
    const QRgb middle = pixelAt(&window.widget, QPoint(30, 30));
    const QRgb corner = pixelAt(&window.widget, QPoint(11, 11));
    QVERIFY2(near(corner, background.rgb()), rgbText(corner).constData()); // outside the ellipse
    if (centre.isValid()) {
        QVERIFY2(near(middle, centre.rgb(), 6), rgbText(middle).constData());
        // Lit towards the top left, shaded towards the bottom right.
        const Skins::StatusIndicatorSkin::Look look = Skins::StatusIndicatorSkin::lookOf(state);
        const QRgb lit = pixelAt(&window.widget, QPoint(18, 18));
        const QRgb shaded = pixelAt(&window.widget, QPoint(42, 42));
        QVERIFY2(near(lit, look.highlight, 40), rgbText(lit).constData());
        QVERIFY2(near(shaded, look.shadow, 40), rgbText(shaded).constData());
        // One ellipse for all display states.
        QWidget* ellipse = lamp->skin()->part(QStringLiteral("ellipse"));
        QVERIFY(ellipse);
        lamp->setStatus(status == 1 ? 0 : 1);
        clocks.step();
        QCOMPARE(lamp->skin()->part(QStringLiteral("ellipse")), ellipse);
        lamp->setStatus(NaN);
        clocks.step();
        QVERIFY(near(pixelAt(&window.widget, QPoint(30, 30)), background.rgb()));
    } else {
        QVERIFY2(near(middle, background.rgb()), rgbText(middle).constData());
    }
}

void WrappersTest::statusChangedOncePerChange()
{
    Clocks clocks;
    StatusIndicator lamp;
    QCOMPARE(lamp.status(), NaN);
    QSignalSpy changes(&lamp, &StatusIndicator::statusChanged);
    const QList<double> writes = {NaN, -1, -1, 0, 0, 1, 1, NaN, NaN, 2};
    const int expected = 5; // -1, 0, 1, NaN, 2
    for (const double value : writes)
        lamp.setStatus(value);
    QCOMPARE(changes.size(), expected);
    QCOMPARE(lamp.status(), 2.0);
    QCOMPARE(StatusIndicator::STATUS_UNDEFINED, -1.0);
    QCOMPARE(StatusIndicator::STATUS_CLOSED, 0.0);
    QCOMPARE(StatusIndicator::STATUS_OPEN, 1.0);
}

void WrappersTest::statusFollowsCacheWhileFirstShown()
{
    Clocks clocks;
    Window window;
    auto* lamp = new CountingIndicator;
    lamp->setParent(&window.widget);
    lamp->resize(20, 20);
    CacheManager* cache = CacheManager::instance();
    auto raise = [&] {
        Q_EMIT cache->cacheStatusChanged(CacheStatusEvent(CacheStatusEvent::CacheStatus_Content));
        clocks.step();
    };

    // Not yet shown: not listening.
    QVERIFY(!lamp->isListeningToCache());
    QVERIFY(window.show());
    QVERIFY(lamp->isListeningToCache());
    clocks.step();
    lamp->stateQueries = 0;
    raise();
    QCOMPARE(lamp->stateQueries, 1);
    raise();
    QCOMPARE(lamp->stateQueries, 2);

    // Hidden: unsubscribed for good.
    lamp->hide();
    QVERIFY(!lamp->isListeningToCache());
    lamp->show();
    QVERIFY(!lamp->isListeningToCache());
    lamp->stateQueries = 0;
    raise();
    QCOMPARE(lamp->stateQueries, 0);

    // A lamp dropped while listening leaves nothing behind.
    auto* second = new CountingIndicator;
    second->setParent(&window.widget);
    second->show();
    QVERIFY(second->isListeningToCache());
    delete second;
    raise();

    // Taking the lamp out of its window counts as leaving the stage too.
    auto* third = new CountingIndicator;
    third->setParent(&window.widget);
    third->show();
    QVERIFY(third->isListeningToCache());
    third->setParent(nullptr);
    QVERIFY(!third->isListeningToCache());
    delete third;
}

QTEST_MAIN(WrappersTest)
#include "tst_Wrappers.moc"

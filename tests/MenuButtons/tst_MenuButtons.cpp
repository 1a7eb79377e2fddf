/*
 * Checks the menu button with its two skins, the row (list) and the tile (metro): contents,
 * layout, colours, picture requests, fades and the cost of huge texts. init() puts manual clocks,
 * a scalable application and a recording picture cache in place, and cleanup() removes them after
 * each run. A test usually makes a button, chooses the style, calls fill() and hands it to Window,
 * whose show() brings it on stage, steps the clocks and fits its height. The labels and rectangles
 * are then read through the names of the skin's parts, so switching the style changes what those
 * names find.
 */
#include "BL/CacheManager.h"
#include "BL/Interface/ICache.h"
#include "BL/SettingManager.h"
#include "Core/Components/FadeEffect.h"
#include "Core/Components/FailsafeImage.h"
#include "Core/Components/StyleManager.h"
#include "Core/Components/VantelApplication.h"
#include "Core/Interfaces/IViewerScale.h"
#include "Core/Time/Clock.h"
#include "Core/Time/FrameClock.h"
#include "Core/Xml/XmlElement.h"
#include "Support/Clocks.h"
#include "Support/Contrast.h"
#include "Support/ImageOnlyCache.h"
#include "Support/LongTexts.h"
#include "Support/ScaledApplication.h"
#include "Support/Settings.h"
#include "Util/Data/ServiceImageData.h"
#include "Viewer/Component/MenuButton.h"
#include "Viewer/Controls/ImageControl.h"
#include "Viewer/Skins/MenuButtonListSkin.h"
#include "Viewer/Skins/MenuButtonMetroSkin.h"
#include "Viewer/Skins/SymbolDisplay.h"
#include "Core/Utils/Values.h"

#include <QGraphicsBlurEffect>
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <tuple>

using namespace Vantel::Core;
using namespace Vantel::Core::Components;
using Vantel::Pagora::BL::CacheManager;
using Vantel::Pagora::BL::SettingManager;
using Vantel::Pagora::BL::Interface::ICache;
using Vantel::Pagora::Util::Data::ServiceImageData;
using Vantel::Pagora::Viewer::Component::MenuButton;
using Vantel::Pagora::Viewer::Controls::ImageControl;
using Vantel::Pagora::Viewer::Skins::MenuButtonListSkin;
using Vantel::Pagora::Viewer::Skins::MenuButtonMetroSkin;
using Vantel::Pagora::Viewer::Skins::MenuButtonSkinBase;
using Vantel::Tests::Clocks;
using Vantel::Tests::ScaledApplication;
using Vantel::Tests::settingsDocument;
using Vantel::NaN;

namespace {


// Answers every picture request at once with a square picture, or with
// nothing (`missing`), and keeps the requests.
class PictureCache final : public Vantel::Tests::ImageOnlyCache
{
public:
    QList<std::optional<ServiceImageData>> requests;
    bool missing = false;

    // Calls back before it returns, so a test needs no waiting for the picture.
    void getImageURL(const std::optional<ServiceImageData>& data, ImageCallback callback, QObject*) override
    {
        // Noted before the callback is looked at, so a request without a callback counts too.
        requests.append(data);
        if (!callback)
            return;
        if (missing) {
            // A default ImageResult stands for a picture that could not be had.
            callback(ImageResult());
            return;
        }
        // The picture comes in the width asked for, so a request for 120 gets 120 x 120. Without
        // data or with a width of 0 the side is 40.
        const int side = data && data->width() > 0 ? int(data->width()) : 40;
        QImage image(side, side, QImage::Format_ARGB32);
        image.fill(QColor(0x20, 0xC0, 0x40));
        callback(ImageResult(image));
    }
};

// A button that shows the state it is told.
class StateMenuButton final : public MenuButton
{
public:
    QString state = QStringLiteral("up");
    // The skin takes its state from here. Changing the field is not enough by itself: the test
    // also calls invalidateSkinState() and steps the clocks.
    QString getCurrentSkinState() const override { return state; }
};

// Too long for one line in a row of 330 pixels and in a tile of 160, so it forces wrapping, and
// doubled in the tile it forces an ellipsis.
const QString kLongText = QStringLiteral("Anmeldung zur praktischen Führerscheinprüfung der Klasse B mit "
                                         "Begleitetem Fahren ab 17 und allen Terminen im Überblick");

// Filled by position in the tests: text, text2, info, picture. The data tables of the tile name
// the info before the second text, so the order must be watched when values are passed on.
struct Fields
{
    QString text;
    QString text2;
    QString info;
    bool picture = false;
};

void fill(MenuButton* button, const Fields& f)
{
    button->setText(f.text);
    button->setText2(f.text2);
    button->setInfo(f.info);
    // The record carries an id and no size, so the size that later turns up in a request was put
    // in by the control. Without a picture the data is set to none, which also clears an earlier
    // one.
    button->setIconData(f.picture ? std::optional<ServiceImageData>(ServiceImageData(7)) : std::nullopt);
}

// A window holding one menu button at a given width; a row takes its
// measured height, a tile the height given.
struct Window
{
    // Owns the button through the Qt parent. A test may still delete the button itself, as it then
    // leaves the window's children.
    QWidget window;
    MenuButton* button;
    // 0 means a row that measures its own height; a positive value fixes the height.
    int tileHeight;

    // The height is measured in here, so the button has to have its style and contents before it
    // is given to a Window.
    explicit Window(MenuButton* b, int width, int tileHeight = 0)
        : button(b)
        , tileHeight(tileHeight)
    {
        // Leaves 20 pixels on both sides of the button, which stands at 20, 20.
        window.resize(width + 40, 900);
        button->setParent(&window);
        button->setGeometry(20, 20, width, measured(width));
    }
    int measured(int width) const { return tileHeight > 0 ? tileHeight : button->heightForWidth(width); }
    // Fits the height a second time after the first layout, because a row can change its font size
    // when it is laid out and then need another height. It returns void since QVERIFY leaves a
    // function with a plain return.
    void show(Clocks& clocks)
    {
        button->show();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        clocks.step();
        refit(clocks);
    }
    // What a page layout does when the button asks for a new geometry.
    void refit(Clocks& clocks)
    {
        // Keeps the width and measures anew: a tile gets its fixed height back, a row the height
        // its present text needs.
        button->resize(button->width(), measured(button->width()));
        clocks.step();
    }
    // Asks the button's current skin, so the result changes with the style and must not be kept
    // across a switch.
    QWidget* part(const char* name) const { return button->skin()->part(QString::fromLatin1(name)); }
    QLabel* label(const char* name) const { return qobject_cast<QLabel*>(part(name)); }
    bool shows(const char* name) const
    {
        QWidget* w = part(name);
        // isVisibleTo() looks at the path up to the button, so the answer does not depend on
        // whether the window is shown. A part that does not exist counts as not shown.
        return w && w->isVisibleTo(button);
    }
    // A part's rectangle in the button's coordinates.
    QRect rectOf(const char* name) const
    {
        QWidget* w = part(name);
        // An unknown part gives an invalid rectangle, which the callers skip with isEmpty().
        return w ? QRect(w->mapTo(button, QPoint(0, 0)), w->size()) : QRect();
    }
};

// The label shows its whole text: its text fits into its rectangle.
bool showsWholeText(const QLabel* label)
{
    if (label->text().isEmpty())
        return true;
    // The huge rectangle leaves the text room to lie as it is, so it breaks at the line breaks in
    // the text and nowhere else.
    const QSize needed = QFontMetrics(label->font())
                             .boundingRect(QRect(0, 0, 100000, 100000),
                                           int(label->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop,
                                           label->text())
                             .size();
    const QMargins m = label->contentsMargins();
    // One pixel of width is forgiven for rounding in the font metrics, none in the height. A text
    // 50 wide with a left margin of 5 passes in a label of 54 and fails in one of 53.
    return needed.width() + m.left() + m.right() <= label->width() + 1
        && needed.height() + m.top() + m.bottom() <= label->height();
}

// Counts the line breaks that are in the label's text: "a\nb" gives 2, an empty text 0.
int lineCount(const QLabel* label)
{
    return label->text().isEmpty() ? 0 : int(label->text().count(QLatin1Char('\n'))) + 1;
}

// Each channel may differ by the tolerance on its own, which takes in slightly blended pixels. For
// pure red, a red of 231 still counts and 230 does not.
bool nearColour(QRgb p, QRgb c, int tolerance = 24)
{
    return std::abs(qRed(p) - qRed(c)) <= tolerance && std::abs(qGreen(p) - qGreen(c)) <= tolerance
        && std::abs(qBlue(p) - qBlue(c)) <= tolerance;
}

int pixelsNear(const QImage& image, const QRect& area, QRgb colour)
{
    int count = 0;
    // Cutting the area to the image keeps pixel() within its bounds. For an empty area right() is
    // left() - 1, so the loops do not run and the count is 0.
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (nearColour(image.pixel(x, y), colour))
                ++count;
    return count;
}

} // namespace

class MenuButtonsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void newButton();
    void fieldsRaisePropertyChange_data();
    void fieldsRaisePropertyChange();
    void styleChoosesSkin_data();
    void styleChoosesSkin();
    void styleSwitchesBackAndSameStyleChangesNothing();
    void statesChangeNoLook_data();
    void statesChangeNoLook();
    void pressAnywhereClicks_data();
    void pressAnywhereClicks();

    void rowLayout_data();
    void rowLayout();
    void rowTextWrapsToSmallerSizeForGood_data();
    void rowTextWrapsToSmallerSizeForGood();
    void rowColoursFromSettingsAtCreation();
    void pictureRequestedAtShownSize_data();
    void pictureRequestedAtShownSize();

    void tileSetUp_data();
    void tileSetUp();
    void tileLongTexts_data();
    void tileLongTexts();
    void tileFlagsWaitForStage();
    void tileFadeCycle();
    void tileRestsBetweenChanges_data();
    void tileRestsBetweenChanges();
    void fadeDurationsDrawnPerSkin();
    void fadeEffect_data();
    void fadeEffect();

    void hugeTextsLaidOutAtBoundedCost_data();
    void hugeTextsLaidOutAtBoundedCost();

private:
    // Replaced for every run by init(), so no time, scale or picture request carries over.
    std::unique_ptr<Clocks> _Clocks;
    std::unique_ptr<ScaledApplication> _App;
    std::shared_ptr<PictureCache> _Cache;
};

void MenuButtonsTest::init()
{
    // The clocks come first, so that what is made after them already runs on the manual time.
    _Clocks = std::make_unique<Clocks>();
    _App = std::make_unique<ScaledApplication>();
    _Cache = std::make_shared<PictureCache>();
    CacheManager::instance()->initialize(_Cache, 103);
}

void MenuButtonsTest::cleanup()
{
    // Replaced skins wait for their deferred deletion. It is carried out first, while the clocks,
    // the application and the cache they may still use exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CacheManager::resetInstance();
    SettingManager::instance().resetForTest();
    StyleManager::instance().resetForTest();
    // Taken down after the shared managers have been reset, with the application ahead of the
    // clocks it was made after.
    _App.reset();
    _Clocks.reset();
    _Cache.reset();
}

// --- the button -------------------------------------------------------------

void MenuButtonsTest::newButton()
{
    MenuButton button;
    QCOMPARE(button.text(), QString());
    QCOMPARE(button.text2(), QString());
    QCOMPARE(button.info(), QString());
    QVERIFY(!button.iconData().has_value());
    QCOMPARE(button.layoutStyle(), QStringLiteral("any"));
    QCOMPARE(button.property("style").toString(), QStringLiteral("any"));
    // NaN means that no share of the height is set. It is unequal even to itself, so isnan() has
    // to do the comparison.
    QVERIFY(std::isnan(button.percentHeight()));
    QVERIFY(qobject_cast<MenuButtonListSkin*>(button.skin()));
    QCOMPARE(button.skin()->states(),
             (QStringList{QStringLiteral("up"), QStringLiteral("over"), QStringLiteral("down"),
                          QStringLiteral("disabled")}));
    QCOMPARE(button.skin()->currentState(), QStringLiteral("up"));
    for (const char* name : {"icon", "lblText", "lblInfoText", "arrowMask"})
        QVERIFY2(button.skin()->part(QString::fromLatin1(name)), name);
    // Over and down share one group; up and disabled belong to none.
    QCOMPARE(MenuButtonSkinBase::stateGroups(QStringLiteral("over")), QStringList{QStringLiteral("overStates")});
    QCOMPARE(MenuButtonSkinBase::stateGroups(QStringLiteral("down")), QStringList{QStringLiteral("overStates")});
    QVERIFY(MenuButtonSkinBase::stateGroups(QStringLiteral("up")).isEmpty());
    QVERIFY(MenuButtonSkinBase::stateGroups(QStringLiteral("disabled")).isEmpty());
}

void MenuButtonsTest::fieldsRaisePropertyChange_data()
{
    QTest::addColumn<QString>("field");
    QTest::newRow("text") << QStringLiteral("text");
    QTest::newRow("text2") << QStringLiteral("text2");
    QTest::newRow("info") << QStringLiteral("info");
    QTest::newRow("iconData") << QStringLiteral("iconData");
}

void MenuButtonsTest::fieldsRaisePropertyChange()
{
    QFETCH(QString, field);
    MenuButton button;
    QSignalSpy spy(&button, &MenuButton::propertyChange);
    // Round 0 and round 1 give different values. The second text is a single blank: for the field
    // it is a value like others, although the tile later treats it as empty.
    auto write = [&](int round) {
        const QString value = round == 0 ? QStringLiteral("Theorie") : QStringLiteral(" ");
        if (field == QLatin1String("text"))
            button.setText(value);
        else if (field == QLatin1String("text2"))
            button.setText2(value);
        else if (field == QLatin1String("info"))
            button.setInfo(value);
        else
            button.setIconData(ServiceImageData(round == 0 ? 5 : 6));
    };
    write(0);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), field);
    // Repeating the value must not raise the signal, so the count stays at 1 until round 1 makes
    // it 2.
    write(0); // the same value again
    QCOMPARE(spy.count(), 1);
    write(1);
    QCOMPARE(spy.count(), 2);
    if (field == QLatin1String("iconData")) {
        // Equal data (a fresh record of the same picture) is no change; none is one.
        button.setIconData(ServiceImageData(6));
        QCOMPARE(spy.count(), 2);
        // Going from a picture to none is a change, so the count for the picture field reaches 3.
        button.setIconData(std::nullopt);
        QCOMPARE(spy.count(), 3);
        QVERIFY(!button.iconData());
    }
    // The style is no observable field.
    button.setLayoutStyle(QStringLiteral("metro"));
    // The counts are those from before the style was set: 3 for the picture field, 2 for the
    // texts.
    QCOMPARE(spy.count(), field == QLatin1String("iconData") ? 3 : 2);
}

void MenuButtonsTest::styleChoosesSkin_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("metro");
    QTest::newRow("metro") << QStringLiteral("metro") << true;
    QTest::newRow("list") << QStringLiteral("list") << false;
    QTest::newRow("any") << QStringLiteral("any") << false;
    QTest::newRow("horizontal") << QStringLiteral("horizontal") << false;
    QTest::newRow("vertical") << QStringLiteral("vertical") << false;
    QTest::newRow("fullscreen") << QStringLiteral("fullscreen") << false;
    // The style is compared by exact spelling, so another case gets the row.
    QTest::newRow("Metro (other case)") << QStringLiteral("Metro") << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("junk") << QStringLiteral("tiles") << false;
}

void MenuButtonsTest::styleChoosesSkin()
{
    QFETCH(QString, style);
    QFETCH(bool, metro);
    MenuButton button;
    // Goes through the Qt property on purpose of the check below: property and layoutStyle() must
    // be the same value, and an unknown or empty style is kept as written while the row skin steps
    // in.
    button.setProperty("style", style);
    QCOMPARE(button.layoutStyle(), style);
    QCOMPARE(bool(qobject_cast<MenuButtonMetroSkin*>(button.skin())), metro);
    QCOMPARE(bool(qobject_cast<MenuButtonListSkin*>(button.skin())), !metro);
    if (metro) {
        // The tile asks to fill the height it is offered. The row instead derives its height from
        // its width, so the policy changes with the skin.
        QCOMPARE(button.percentHeight(), 100.0);
        QCOMPARE(button.sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
    } else {
        QVERIFY(std::isnan(button.percentHeight()));
        QVERIFY(button.hasHeightForWidth());
        QCOMPARE(button.sizePolicy().verticalPolicy(), QSizePolicy::Preferred);
    }
}

void MenuButtonsTest::styleSwitchesBackAndSameStyleChangesNothing()
{
    QWidget window;
    auto* button = new MenuButton(&window);
    button->setText(QStringLiteral("Theorie"));
    button->setGeometry(0, 0, 300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Made after the first skin is in place, so the count starts at 0 and holds the switches
    // alone.
    QSignalSpy skins(button, &MenuButton::skinChanged);

    button->setLayoutStyle(QStringLiteral("metro"));
    QCOMPARE(skins.count(), 1);
    // A QPointer turns null when its object is deleted, which lets the test see the end of the old
    // skin without touching it.
    QPointer<Skin> tile = button->skin();
    QVERIFY(qobject_cast<MenuButtonMetroSkin*>(tile.data()));
    button->setLayoutStyle(QStringLiteral("metro"));
    QCOMPARE(skins.count(), 1);
    // The same object, not merely the same kind: setting the style again must not rebuild the skin
    // and lose its state.
    QCOMPARE(button->skin(), tile.data());

    button->setLayoutStyle(QStringLiteral("list"));
    QCOMPARE(skins.count(), 2);
    QVERIFY(qobject_cast<MenuButtonListSkin*>(button->skin()));
    QVERIFY(std::isnan(button->percentHeight()));
    QCOMPARE(button->heightForWidth(300), button->skin()->heightForWidth(300));
    // A skin put in later gets no resize event from the window, so it must have been given the
    // button's size during the switch.
    QCOMPARE(button->skin()->geometry(), button->rect());
    QPointer<Skin> row = button->skin();
    button->setLayoutStyle(QStringLiteral("list"));
    QCOMPARE(skins.count(), 2);
    QCOMPARE(button->skin(), row.data());
    // The old skin is deleted through a posted event. It has to be sent here, as the test does not
    // return to the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!tile);
}

void MenuButtonsTest::statesChangeNoLook_data()
{
    QTest::addColumn<bool>("metro");
    QTest::newRow("row") << false;
    QTest::newRow("tile") << true;
}

void MenuButtonsTest::statesChangeNoLook()
{
    QFETCH(bool, metro);
    SettingManager::instance().loadFromXML(settingsDocument({{QStringLiteral("fontColor"), QStringLiteral("0xFF8000")}}));
    auto* button = new StateMenuButton;
    button->setLayoutStyle(metro ? QStringLiteral("metro") : QStringLiteral("list"));
    fill(button, {QStringLiteral("Theorie"), {}, QStringLiteral("12 neu"), true});
    // Both styles get a fixed height of 200, so a difference between the pictures can't come from
    // a new measurement.
    Window w(button, 300, 200);
    w.show(*_Clocks);
    const QImage up = button->grab().toImage();
    for (const QString& state : {QStringLiteral("over"), QStringLiteral("down"), QStringLiteral("disabled")}) {
        button->state = state;
        // The widget is really disabled for the last state, so greying by Qt itself would show up
        // in the comparison as well.
        button->setEnabled(state != QLatin1String("disabled"));
        button->invalidateSkinState();
        // The state is taken over on the step, not in the call before it.
        _Clocks->step();
        QCOMPARE(button->skin()->currentState(), state);
        // Pixel for pixel the same as the picture taken in the up state.
        QVERIFY2(button->grab().toImage() == up, qPrintable(state));
    }
}

void MenuButtonsTest::pressAnywhereClicks_data()
{
    QTest::addColumn<bool>("metro");
    QTest::addColumn<QString>("partName");
    QTest::newRow("row, picture") << false << QStringLiteral("icon");
    QTest::newRow("row, text") << false << QStringLiteral("lblText");
    QTest::newRow("row, info") << false << QStringLiteral("lblInfoText");
    QTest::newRow("row, arrow") << false << QStringLiteral("arrowMask");
    QTest::newRow("tile, picture") << true << QStringLiteral("icon");
    QTest::newRow("tile, text") << true << QStringLiteral("lblText");
    QTest::newRow("tile, info") << true << QStringLiteral("lblInfoText");
}

void MenuButtonsTest::pressAnywhereClicks()
{
    QFETCH(bool, metro);
    QFETCH(QString, partName);
    auto* button = new MenuButton;
    button->setStyle(QStringLiteral("interactionMode"), QStringLiteral("mouse"));
    button->setLayoutStyle(metro ? QStringLiteral("metro") : QStringLiteral("list"));
    fill(button, {QStringLiteral("Theorie"), {}, QStringLiteral("12 neu"), true});
    Window w(button, 300, 200);
    w.show(*_Clocks);
    // The point is the middle of one part of the skin, so a part that kept the mouse for itself
    // would be found out.
    QWidget* part = button->skin()->part(partName);
    QVERIFY(part && part->isVisible());
    // In window coordinates, because the events go to the native window and Qt looks up the widget
    // under the point by itself. Sending them to the button would skip that search.
    const QPoint at = part->mapTo(&w.window, part->rect().center());
    QSignalSpy clicks(button, &MenuButton::clicked);
    QSignalSpy changes(button, &MenuButton::propertyChange);

    QTest::mousePress(w.window.windowHandle(), Qt::LeftButton, {}, at);
    _Clocks->step();
    QCOMPARE(button->skin()->currentState(), QStringLiteral("down"));
    QTest::mouseRelease(w.window.windowHandle(), Qt::LeftButton, {}, at);
    _Clocks->step();
    QCOMPARE(clicks.count(), 1);
    // A click must not touch the fields of the button.
    QCOMPARE(changes.count(), 0);
    // The pointer is still on the button after the release, so the state falls back to over and
    // not to up.
    QCOMPARE(button->skin()->currentState(), QStringLiteral("over"));

    button->setEnabled(false);
    _Clocks->step();
    QCOMPARE(button->skin()->currentState(), QStringLiteral("disabled"));
    QTest::mouseClick(w.window.windowHandle(), Qt::LeftButton, {}, at);
    _Clocks->step();
    // Still 1, the click from before: the disabled button takes no further one.
    QCOMPARE(clicks.count(), 1);
}

// --- the row ----------------------------------------------------------------

void MenuButtonsTest::rowLayout_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("text2");
    QTest::addColumn<QString>("info");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<bool>("narrow"); // the info and the picture give way
    // Each case runs at both scales. A row of 330 becomes 660 and the narrow one of 200 becomes
    // 400, so the same layout is expected with doubled measures.
    for (const double s : {1.0, 2.0}) {
        const QString at = QStringLiteral(" @%1x").arg(s);
        const int w = int(330 * s);
        QTest::newRow(qPrintable(QStringLiteral("text only") + at)) << s << w << QStringLiteral("Fahrstunden") << QString() << QString() << false << false;
        QTest::newRow(qPrintable(QStringLiteral("all parts") + at)) << s << w << QStringLiteral("Preise") << QStringLiteral("Klasse B und BE") << QStringLiteral("ab 35 €") << true << false;
        QTest::newRow(qPrintable(QStringLiteral("picture, no info") + at)) << s << w << QStringLiteral("Theorie") << QString() << QString() << true << false;
        QTest::newRow(qPrintable(QStringLiteral("info, no picture") + at)) << s << w << QStringLiteral("Theorie") << QString() << QStringLiteral("12 neu") << false << false;
        QTest::newRow(qPrintable(QStringLiteral("long everything") + at)) << s << w << kLongText << kLongText << QStringLiteral("Neue Termine verfügbar") << true << false;
        // One word offers no place to break. The room for it is won by leaving out the info and
        // the picture.
        QTest::newRow(qPrintable(QStringLiteral("one long word, narrow") + at)) << s << int(200 * s) << QStringLiteral("Führerscheinprüfungsanmeldung") << QString() << QStringLiteral("Neu") << true << true;
        QTest::newRow(qPrintable(QStringLiteral("nothing") + at)) << s << w << QString() << QString() << QString() << false << false;
        // Markup must reach the label as it is written, which the comparison of the text and the
        // plain text format check together.
        QTest::newRow(qPrintable(QStringLiteral("markup stays text") + at)) << s << w << QStringLiteral("<b>Preise</b> &amp; Kurse") << QString() << QStringLiteral("<br>") << false << false;
    }
}

void MenuButtonsTest::rowLayout()
{
    QFETCH(double, scale);
    QFETCH(int, width);
    QFETCH(QString, text);
    QFETCH(QString, text2);
    QFETCH(QString, info);
    QFETCH(bool, picture);
    QFETCH(bool, narrow);
    // Set before the button is made, so its skin meets the scale from the start.
    _App->factor = scale;
    auto* button = new MenuButton;
    button->setLayoutStyle(QStringLiteral("list"));
    fill(button, {text, text2, info, picture});
    Window w(button, width);
    w.show(*_Clocks);

    // The icon and the info depend on their content and on the room, the two texts on their
    // content alone.
    QCOMPARE(w.shows("icon"), picture && !narrow);
    QCOMPARE(w.shows("lblText"), !text.isEmpty());
    QCOMPARE(w.shows("lblText2"), !text2.isEmpty());
    QCOMPARE(w.shows("lblInfoText"), !info.isEmpty() && !narrow);
    if (!text.isEmpty())
        QVERIFY(w.rectOf("lblText").width() >= int(MenuButtonListSkin::MIN_TEXT_WIDTH * scale));
    QVERIFY(w.shows("arrowMask"));
    QCOMPARE(w.label("lblText")->textFormat(), Qt::PlainText);
    QCOMPARE(w.label("lblInfoText")->textFormat(), Qt::PlainText);
    // The skin puts its own line breaks into the label, so blanks and breaks are removed on both
    // sides. What is left must match in full, which rules out an ellipsis or a lost letter.
    if (!text.isEmpty())
        QCOMPARE(w.label("lblText")->text().simplified().remove(QLatin1Char(' ')),
                 QString(text).remove(QLatin1Char(' ')));

    // Every part inside the row, the row at least its least height.
    const QRect row = button->rect();
    QVERIFY(row.height() >= int(MenuButtonListSkin::MIN_HEIGHT * scale));
    for (const char* name : {"icon", "grpText", "lblInfoText", "arrowMask"})
        if (w.shows(name) && !w.rectOf(name).isEmpty())
            QVERIFY2(row.contains(w.rectOf(name)), name);
    // Left to right: picture, texts, info, arrow; the arrow at the right edge.
    const QRect arrow = w.rectOf("arrowMask");
    QCOMPARE(arrow.size(), QSize(int(MenuButtonListSkin::ARROW_SIZE * scale), int(MenuButtonListSkin::ARROW_SIZE * scale)));
    // At scale 1 a row 330 wide has right() at 329, so the right edge of the arrow may lie from
    // 309 to 328.
    QVERIFY(arrow.right() < row.right() && arrow.right() >= row.right() - int(20 * scale));
    // Starts out invalid, so the first part shown has nothing to be compared with. Hidden or empty
    // parts are passed over and do not break the chain.
    QRect previous;
    for (const char* name : {"icon", "grpText", "lblInfoText", "arrowMask"}) {
        if (!w.shows(name) || w.rectOf(name).isEmpty())
            continue;
        // right() is the last pixel inside a rectangle, so parts may touch but must not share a
        // column.
        if (previous.isValid())
            QVERIFY2(previous.right() < w.rectOf(name).left(), name);
        previous = w.rectOf(name);
    }
    if (picture && !narrow)
        QCOMPARE(w.rectOf("icon").size(), QSize(int(60 * scale), int(60 * scale)));
    // The texts show whole (the info on at most two lines, elided), within
    // the group; the info right-aligned, at most its share of the width.
    for (const char* name : {"lblText", "lblText2", "lblInfoText"}) {
        const QLabel* label = w.label(name);
        if (label->isVisibleTo(button))
            QVERIFY2(showsWholeText(label), qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(name), label->text())));
    }
    if (!text2.isEmpty())
        QVERIFY(w.rectOf("lblText2").top() >= w.rectOf("lblText").bottom());
    // Checked only where the info is really shown; in the narrow row it has no place to be
    // measured.
    if (!info.isEmpty() && !narrow) {
        QVERIFY(w.label("lblInfoText")->alignment() & Qt::AlignRight);
        QVERIFY(w.rectOf("lblInfoText").width() <= int(MenuButtonListSkin::INFO_MAX_WIDTH * scale));
        QVERIFY(lineCount(w.label("lblInfoText")) <= MenuButtonListSkin::INFO_MAX_LINES);
    }
    // Everything vertically centred.
    for (const char* name : {"icon", "grpText", "lblInfoText", "arrowMask"})
        if (w.shows(name) && !w.rectOf(name).isEmpty())
            QVERIFY2(std::abs(w.rectOf(name).center().y() - row.center().y()) <= 1, name);
}

void MenuButtonsTest::rowTextWrapsToSmallerSizeForGood_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("wraps");
    QTest::newRow("fits @1x") << 1.0 << QStringLiteral("Theorie") << false;
    QTest::newRow("fits @2x") << 2.0 << QStringLiteral("Theorie") << false;
    QTest::newRow("wraps @1x") << 1.0 << kLongText << true;
    QTest::newRow("wraps @2x") << 2.0 << kLongText << true;
    // A break in the text counts as wrapping even though both lines are short.
    QTest::newRow("own line break") << 1.0 << QStringLiteral("Theorie\nPraxis") << true;
}

void MenuButtonsTest::rowTextWrapsToSmallerSizeForGood()
{
    QFETCH(double, scale);
    QFETCH(QString, text);
    QFETCH(bool, wraps);
    _App->factor = scale;
    auto* button = new MenuButton;
    button->setText(text);
    Window w(button, int(330 * scale));
    auto* skin = qobject_cast<MenuButtonListSkin*>(button->skin());
    QVERIFY(skin);
    // A row not yet shown has not been laid out.
    QCOMPARE(skin->textFontPixelSize(), int(MenuButtonListSkin::FONT_SIZE * scale));
    w.show(*_Clocks);
    // The first layout on stage decides: a text that needs more than one line gets the smaller
    // size.
    const int expected = int((wraps ? MenuButtonListSkin::WRAPPED_FONT_SIZE : MenuButtonListSkin::FONT_SIZE) * scale);
    QCOMPARE(skin->textWrapped(), wraps);
    QCOMPARE(skin->textFontPixelSize(), expected);
    QVERIFY(showsWholeText(w.label("lblText")));
    QVERIFY(button->height() >= w.rectOf("lblText").bottom());

    // A short text later, a wider row: the size stays.
    button->setText(QStringLiteral("Preise"));
    button->resize(int(600 * scale), button->height());
    w.refit(*_Clocks);
    QCOMPARE(lineCount(w.label("lblText")), 1);
    QCOMPARE(skin->textFontPixelSize(), expected);
    // The skin's value and the font the label really uses have to agree.
    QCOMPARE(w.label("lblText")->font().pixelSize(), expected);
}

void MenuButtonsTest::rowColoursFromSettingsAtCreation()
{
    SettingManager::instance().loadFromXML(settingsDocument({{QStringLiteral("fontColor"), QStringLiteral("0xFF0000")},
                                                             {QStringLiteral("titleBGColor"), QStringLiteral("0x0000FF")}}));
    auto* button = new MenuButton;
    // Broad letters give enough pixels in the full colour, as edges blend with the background.
    fill(button, {QStringLiteral("MMMM"), QStringLiteral("MMMM"), QStringLiteral("MMMM"), false});
    Window w(button, 330);
    QPalette dark = w.window.palette();
    // A black background has neither of the colours looked for, so what is counted comes from the
    // texts and the arrow.
    dark.setColor(QPalette::Window, Qt::black);
    w.window.setPalette(dark);
    w.show(*_Clocks);
    // Read once: a later change recolours nothing.
    SettingManager::instance().loadFromXML(settingsDocument({{QStringLiteral("fontColor"), QStringLiteral("0x00FF00")},
                                                             {QStringLiteral("titleBGColor"), QStringLiteral("0x00FF00")}}));
    button->update();
    // Taken after the settings have turned green. Red texts, a blue arrow and no green pixel show
    // that the skin kept the colours it was made with.
    const QImage image = button->grab().toImage();
    for (const char* name : {"lblText", "lblText2", "lblInfoText"}) {
        QVERIFY2(pixelsNear(image, w.rectOf(name), qRgb(0xFF, 0, 0)) > 10, name);
        QCOMPARE(pixelsNear(image, w.rectOf(name), qRgb(0, 0xFF, 0)), 0);
    }
    QVERIFY(pixelsNear(image, w.rectOf("arrowMask"), qRgb(0, 0, 0xFF)) > 10);
    QCOMPARE(pixelsNear(image, w.rectOf("arrowMask"), qRgb(0, 0xFF, 0)), 0);

    // A new row takes the settings of its creation.
    auto* next = new MenuButton;
    next->setText(QStringLiteral("MMMM"));
    Window w2(next, 330);
    w2.show(*_Clocks);
    // The counterpart: a button made after the change does show green, so the new settings were
    // really in force.
    QVERIFY(pixelsNear(next->grab().toImage(), w2.rectOf("lblText"), qRgb(0, 0xFF, 0)) > 10);
}

void MenuButtonsTest::pictureRequestedAtShownSize_data()
{
    QTest::addColumn<bool>("metro");
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("missing");
    QTest::newRow("row @1x") << false << 1.0 << false;
    QTest::newRow("row @2x") << false << 2.0 << false;
    QTest::newRow("row, picture missing") << false << 1.0 << true;
    QTest::newRow("tile @1x") << true << 1.0 << false;
    QTest::newRow("tile @2x") << true << 2.0 << false;
    QTest::newRow("tile, picture missing") << true << 2.0 << true;
}

void MenuButtonsTest::pictureRequestedAtShownSize()
{
    QFETCH(bool, metro);
    QFETCH(double, scale);
    QFETCH(bool, missing);
    _App->factor = scale;
    // Set ahead of the button, since the cache answers as soon as it is asked.
    _Cache->missing = missing;
    auto* button = new MenuButton;
    button->setLayoutStyle(metro ? QStringLiteral("metro") : QStringLiteral("list"));
    fill(button, {QStringLiteral("Theorie"), {}, QStringLiteral("12 neu"), true});
    // A tile is a square of 160 with a fixed height, a row is 330 wide and measures itself, which
    // the height 0 stands for.
    Window w(button, int((metro ? 160 : 330) * scale), metro ? int(160 * scale) : 0);
    w.show(*_Clocks);
    _Clocks->now.advance(1000);
    _Clocks->step(5);

    auto* icon = qobject_cast<ImageControl*>(w.part("icon"));
    QVERIFY(icon && icon->isVisibleTo(button));
    QVERIFY(!_Cache->requests.isEmpty());
    // The last request is the one judged, because an earlier one can carry a size from before the
    // layout was settled.
    const std::optional<ServiceImageData>& last = _Cache->requests.last();
    QVERIFY(last.has_value());
    QCOMPARE(last->imageId(), 7.0);
    // The picture is asked for at the size it is shown, in device pixels.
    QCOMPARE(int(last->width()), icon->width());
    QCOMPARE(int(last->height()), icon->height());
    if (!metro)
        QCOMPARE(icon->width(), int(MenuButtonListSkin::ICON_SIZE * scale));
    // The tile has no fixed icon size to compare with, so a lower limit makes sure that the two
    // equal sizes above are not both next to nothing.
    QVERIFY(icon->width() > int(20 * scale));
    // The icon part stays visible even when its picture is missing; only the loaded state differs.
    QCOMPARE(icon->isImageLoaded(), !missing);
    // A missing picture leaves the texts where they were.
    QVERIFY(w.label("lblText")->isVisibleTo(button));
    QVERIFY(showsWholeText(w.label("lblText")));
    if (metro)
        QVERIFY(w.rectOf("icon").bottom() < w.rectOf("grpText").top());
}

// --- the tile ---------------------------------------------------------------

void MenuButtonsTest::tileSetUp_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("info");
    QTest::addColumn<QString>("text2");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<bool>("showText");
    QTest::addColumn<bool>("showInfo");
    QTest::addColumn<bool>("showText2");
    for (const double s : {1.0, 2.0}) {
        const QString at = QStringLiteral(" @%1x").arg(s);
        // Adds the scale to the name, so that the rows for both scales can be told apart.
        auto row = [&](const char* name) -> QTestData& { return QTest::newRow(qPrintable(QLatin1String(name) + at)); };
        row("picture, text, info") << s << QStringLiteral("Theorie") << QStringLiteral("12 neu") << QString() << true << true << true << false;
        row("picture, text") << s << QStringLiteral("Fahrstunden") << QString() << QString() << true << true << false << false;
        row("text, info") << s << QStringLiteral("Preise") << QStringLiteral("ab 35 €") << QString() << false << true << true << false;
        row("text, second text") << s << QStringLiteral("Termine") << QString() << QStringLiteral("Montag") << false << true << false << true;
        // A text of exactly one blank is treated as no text, in all three fields.
        row("blanks count as empty") << s << QStringLiteral(" ") << QStringLiteral(" ") << QStringLiteral(" ") << true << false << false << false;
        // The rule stops at one blank: two of them are shown as a text.
        row("two blanks count") << s << QStringLiteral("  ") << QString() << QString() << false << true << false << false;
        row("nothing") << s << QString() << QString() << QString() << false << false << false << false;
    }
}

void MenuButtonsTest::tileSetUp()
{
    QFETCH(double, scale);
    QFETCH(QString, text);
    QFETCH(QString, info);
    QFETCH(QString, text2);
    QFETCH(bool, picture);
    QFETCH(bool, showText);
    QFETCH(bool, showInfo);
    QFETCH(bool, showText2);
    _App->factor = scale;
    auto* button = new MenuButton;
    button->setLayoutStyle(QStringLiteral("metro"));
    fill(button, {text, text2, info, picture});
    Window w(button, int(160 * scale), int(160 * scale));
    auto* skin = qobject_cast<MenuButtonMetroSkin*>(button->skin());
    QVERIFY(skin);
    // Before it comes on stage the tile has decided nothing, although its fields are already
    // filled.
    QVERIFY(!skin->showIcon() && !skin->showText() && !skin->showInfoText() && !skin->showText2());
    // Made before show(), because the flags are set while the tile comes on stage.
    QSignalSpy flags(skin, &MenuButtonMetroSkin::propertyChange);
    w.show(*_Clocks);

    QCOMPARE(skin->showIcon(), picture);
    QCOMPARE(skin->showText(), showText);
    QCOMPARE(skin->showInfoText(), showInfo);
    QCOMPARE(skin->showText2(), showText2);
    // A flag signals when it turns true and not when it stays false. Picture, text and info
    // without a second text make 3.
    QCOMPARE(flags.count(), int(picture) + int(showText) + int(showInfo) + int(showText2));
    QCOMPARE(w.shows("icon"), picture);
    QCOMPARE(w.shows("lblText"), showText);
    QCOMPARE(w.shows("lblInfoText"), showInfo);
    QCOMPARE(w.shows("grpScreen2"), showText2);
    QCOMPARE(skin->textInRow(), picture);
    // The fades have work to do only with a second text; without one the first screen stays.
    QCOMPARE(skin->isFading(), showText2);

    QLabel* lblText = w.label("lblText");
    QLabel* lblInfo = w.label("lblInfoText");
    const QRect tile = button->rect();
    QVERIFY(tile.contains(w.rectOf("grpText")) || w.rectOf("grpText").isEmpty());
    for (QLabel* label : {lblText, lblInfo})
        if (label->isVisibleTo(button))
            QVERIFY2(showsWholeText(label), qPrintable(label->text()));
    // The padding follows the scale like the other measures: 5 at scale 1, 10 at scale 2.
    const int pad5 = int(MenuButtonMetroSkin::TEXT_LEFT_PADDING * scale);
    if (picture && showInfo) {
        // Side by side: text left with a padding of 5, info right, at most 60 wide.
        QVERIFY(lblText->alignment() & Qt::AlignLeft);
        QCOMPARE(lblText->contentsMargins().left(), pad5);
        QVERIFY(lblInfo->alignment() & Qt::AlignRight);
        // The info may take up to 60 pixels at scale 1, and its right edge closes the group, so
        // the text has the rest on the left.
        QVERIFY(w.rectOf("lblInfoText").width() <= int(60 * scale));
        QCOMPARE(w.rectOf("lblInfoText").right(), w.rectOf("grpText").right());
        QVERIFY(w.rectOf("lblText").right() < w.rectOf("lblInfoText").left());
        QVERIFY(std::abs(w.rectOf("lblText").center().y() - w.rectOf("lblInfoText").center().y()) <= 1);
    } else {
        // Without a picture, or without an info beside it, there is no row to share, so the texts
        // are centred and the left padding is dropped.
        QVERIFY(lblText->alignment() & Qt::AlignHCenter);
        QCOMPARE(lblText->contentsMargins().left(), 0);
        QVERIFY(lblInfo->alignment() & Qt::AlignHCenter);
    }
    if (picture) {
        QVERIFY(w.rectOf("icon").bottom() < w.rectOf("grpText").top());
        QVERIFY(tile.contains(w.rectOf("icon")));
    } else if (showInfo && showText) {
        // One above the other, 10 apart, the info on the whole width.
        QCOMPARE(w.rectOf("lblInfoText").top() - w.rectOf("lblText").bottom() - 1, int(MenuButtonMetroSkin::TEXT_GAP * scale));
        QCOMPARE(w.rectOf("lblInfoText").width(), w.rectOf("grpText").width());
        QVERIFY(std::abs(w.rectOf("grpText").center().y() - tile.center().y()) <= 1);
    }
}

void MenuButtonsTest::tileLongTexts_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("picture");
    for (const double s : {1.0, 2.0}) {
        QTest::newRow(qPrintable(QStringLiteral("column @%1x").arg(s))) << s << false;
        QTest::newRow(qPrintable(QStringLiteral("beside a picture @%1x").arg(s))) << s << true;
    }
}

void MenuButtonsTest::tileLongTexts()
{
    QFETCH(double, scale);
    QFETCH(bool, picture);
    _App->factor = scale;
    auto* button = new MenuButton;
    button->setLayoutStyle(QStringLiteral("metro"));
    // The text is taken twice to go beyond the lines allowed even at the smallest font, which
    // makes the ellipsis certain to be needed.
    fill(button, {kLongText + QLatin1Char(' ') + kLongText, kLongText, QStringLiteral("Neue Termine verfügbar"), picture});
    Window w(button, int(160 * scale), int(160 * scale));
    w.show(*_Clocks);
    QLabel* lblText = w.label("lblText");
    QLabel* lblInfo = w.label("lblInfoText");
    // Beside a picture the texts have less height, so a smaller number of lines applies there.
    QVERIFY(lineCount(lblText) <= (picture ? MenuButtonMetroSkin::ROW_TEXT_LINES : MenuButtonMetroSkin::MAX_TEXT_LINES));
    QVERIFY2(lblText->text().endsWith(QChar(0x2026)), qPrintable(lblText->text()));
    // The face of the tile less 10 pixels on every side, scaled; the labels must keep out of that
    // border.
    const QRect inner = button->rect().adjusted(int(10 * scale), int(10 * scale), -int(10 * scale), -int(10 * scale));
    // The second text lies on the hidden screen but is laid out with the others, so it can be
    // measured without waiting for a fade.
    for (QLabel* label : {lblText, lblInfo, w.label("lblText2")}) {
        QVERIFY2(showsWholeText(label), qPrintable(label->text()));
        const QRect r(label->mapTo(button, QPoint(0, 0)), label->size());
        QVERIFY2(inner.contains(r), qPrintable(label->objectName()));
        // Smaller where needed, never below the least size.
        QVERIFY(label->font().pixelSize() >= int(MenuButtonMetroSkin::MIN_INFO_FONT_SIZE * scale));
    }
    // The main text has a least size of its own, apart from the one checked for the three labels
    // in the loop.
    QVERIFY(lblText->font().pixelSize() >= int(MenuButtonMetroSkin::MIN_FONT_SIZE * scale));
    // Below the full size, so the skin did try smaller fonts before it cut the text.
    QVERIFY(lblText->font().pixelSize() < int(MenuButtonMetroSkin::FONT_SIZE * scale));
    // The picture keeps a room above the texts.
    if (picture)
        QVERIFY(w.rectOf("icon").height() >= int(40 * scale));

    // A short word that fits keeps the full size.
    auto* shortButton = new MenuButton;
    shortButton->setLayoutStyle(QStringLiteral("metro"));
    fill(shortButton, {QStringLiteral("Preise"), {}, {}, picture});
    Window w2(shortButton, int(160 * scale), int(160 * scale));
    w2.show(*_Clocks);
    // Shrinking is tied to the text's need and not to the tile, so a word that fits keeps the full
    // size with or without a picture.
    QCOMPARE(w2.label("lblText")->font().pixelSize(), int(MenuButtonMetroSkin::FONT_SIZE * scale));
    QCOMPARE(w2.label("lblText")->text(), QStringLiteral("Preise"));
}

void MenuButtonsTest::tileFlagsWaitForStage()
{
    auto* button = new MenuButton;
    button->setLayoutStyle(QStringLiteral("metro"));
    button->setText(QStringLiteral("Termine"));
    Window w(button, 160, 160);
    w.show(*_Clocks);
    auto* skin = qobject_cast<MenuButtonMetroSkin*>(button->skin());
    QVERIFY(skin && !skin->showText2() && !skin->showIcon());
    QVERIFY(!skin->isFading());
    // A long run of steps with one screen must not start a fade, and that screen stays at full
    // opacity.
    _Clocks->step(600);
    QVERIFY(!skin->isFading());
    QCOMPARE(FadeEffect::opacityOf(skin->screen1()), 1.0);

    // New values show, the flags and the arrangement stay.
    button->setText2(QStringLiteral("Montag, 8 Uhr"));
    button->setIconData(ServiceImageData(3));
    button->setText(QStringLiteral("Prüfung"));
    _Clocks->step();
    // The text is passed on to its label at once. Which parts exist on the tile is decided when it
    // comes on stage, so the picture and the second text have to wait.
    QVERIFY(!skin->showText2() && !skin->showIcon() && !skin->textInRow());
    QVERIFY(!skin->isFading());
    QVERIFY(!w.shows("icon") && !w.shows("grpScreen2"));
    QCOMPARE(w.label("lblText")->text(), QStringLiteral("Prüfung"));

    // Off the stage and back: the new values count, the circle starts.
    button->hide();
    button->show();
    _Clocks->step();
    QVERIFY(skin->showText2() && skin->showIcon() && skin->textInRow());
    QVERIFY(w.shows("icon") && w.shows("grpScreen2"));
    QVERIFY(skin->fadeOutScreen1()->isPlaying());
}

void MenuButtonsTest::tileFadeCycle()
{
    auto* button = new MenuButton;
    button->setLayoutStyle(QStringLiteral("metro"));
    fill(button, {QStringLiteral("Termine"), QStringLiteral("Montag, 8 Uhr"), {}, false});
    Window w(button, 160, 160);
    auto* skin = qobject_cast<MenuButtonMetroSkin*>(button->skin());
    QVERIFY(skin);
    QVERIFY(!skin->isFading());
    w.show(*_Clocks);
    QVERIFY(skin->fadeOutScreen1()->isPlaying());
    QCOMPARE(skin->fadeOutScreen1()->target(), skin->screen1());
    QCOMPARE(skin->fadeInScreen1()->target(), skin->screen1());
    QCOMPARE(skin->fadeOutScreen2()->target(), skin->screen2());
    QCOMPARE(skin->fadeInScreen2()->target(), skin->screen2());
    QCOMPARE(FadeEffect::opacityOf(skin->screen2()), 0.0);

    // Frames come 60 to the second, and a started frame counts in full. A duration of 5000 ms
    // gives 300 frames.
    const int framesPerFade = int(std::ceil(skin->screenFadeDuration() / (1000.0 / 60.0)));
    // Tells which fades run, by their place in the circle: 0 is screen 1 out, 1 is screen 2 in, 2
    // is screen 2 out, 3 is screen 1 in. A list of more than one entry would mean that two circles
    // overlap.
    auto playing = [&] {
        QList<int> which;
        const QList<Effect*> fades = {skin->fadeOutScreen1().get(), skin->fadeInScreen2().get(),
                                      skin->fadeOutScreen2().get(), skin->fadeInScreen1().get()};
        for (int i = 0; i < fades.size(); ++i)
            if (fades[i]->isPlaying())
                which << i;
        return which;
    };
    // Half-way through the change of the first fade (screen 1 goes in the
    // last part of it), off the stage and back: no second circle.
    _Clocks->frames.step(int(framesPerFade * (1 - MenuButtonMetroSkin::FADE_CHANGE_SHARE / 2)));
    const double half = FadeEffect::opacityOf(skin->screen1());
    QVERIFY(half > 0.3 && half < 0.7);
    button->hide();
    _Clocks->frames.step(1);
    button->show();
    // Coming back on stage must neither restart the fade nor start a second one beside it.
    QCOMPARE(playing(), QList<int>{0});
    QVERIFY(FadeEffect::opacityOf(skin->screen1()) < half); // it ran on off the stage

    // The circle: out 1, in 2, out 2, in 1, out 1 again; one at a time, each
    // for the skin's duration.
    auto runWhile = [&](int fade) {
        int count = 0;
        // Counts the frames for which just this fade is running. The limit of twice the length
        // ends the loop if the circle gets stuck, and the count then fails the comparison.
        while (playing() == QList<int>{fade} && count <= 2 * framesPerFade) {
            _Clocks->frames.step(1);
            ++count;
        }
        return count;
    };
    // Less than a full length, because part of the fade is already over. A restart on show() would
    // have made it last the whole time.
    QVERIFY(runWhile(0) < framesPerFade);
    // The opacities of screens 1 and 2 as fades 1, 2, 3 and 0 begin. Both are 0 when a screen is
    // about to come in, since the other has gone completely by then.
    const QList<std::pair<double, double>> startOpacities = {{0, 0}, {0, 1}, {0, 0}, {1, 0}};
    for (int fade = 1; fade <= 4; ++fade) {
        // The remainder leads fade 4 back to 0, so the loop ends with the first fade running for
        // the second time and proves that the circle closes.
        QCOMPARE(playing(), QList<int>{fade % 4});
        QCOMPARE(FadeEffect::opacityOf(skin->screen1()), startOpacities[fade - 1].first);
        QCOMPARE(FadeEffect::opacityOf(skin->screen2()), startOpacities[fade - 1].second);
        QCOMPARE(runWhile(fade % 4), framesPerFade);
    }
    QCOMPARE(playing(), QList<int>{1});

    // The tile goes with its page in the middle of a fade: the circle ends
    // there, even for a fade that someone still holds.
    const EffectPtr held = skin->fadeInScreen2();
    QPointer<MenuButtonMetroSkin> gone(skin);
    delete button;
    QVERIFY(!gone);
    // Time enough for the held fade to finish and start the next one, if it were still on the
    // clock. No frame callback may be left over either.
    _Clocks->frames.step(2 * framesPerFade);
    QVERIFY(!held->isPlaying());
    QCOMPARE(_Clocks->frames.pendingCount(), 0);
}

void MenuButtonsTest::tileRestsBetweenChanges_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("picture");
    QTest::newRow("text @1x") << 1.0 << false;
    QTest::newRow("picture @2x") << 2.0 << true;
}

void MenuButtonsTest::tileRestsBetweenChanges()
{
    QFETCH(double, scale);
    QFETCH(bool, picture);
    // Over a whole circle the tile shows one screen at full strength (the
    // other out of sight) most of the time; the screens change over in short
    // crossings, and at every rest the text shown is painted in the font
    // colour itself, on the face of the tile.
    _App->factor = scale;
    // Loaded before the button is made, as the skin takes its colours when it is created.
    SettingManager::instance().loadFromXML(settingsDocument({{QStringLiteral("fontColor"), QStringLiteral("0x333333")}}));
    auto* button = new MenuButton;
    button->setLayoutStyle(QStringLiteral("metro"));
    fill(button, {QStringLiteral("Termine"), QStringLiteral("Montag, 8 Uhr"), {}, picture});
    Window w(button, int(160 * scale), int(160 * scale));
    QPalette white = w.window.palette();
    white.setColor(QPalette::Window, Qt::white);
    w.window.setPalette(white);
    w.show(*_Clocks);
    auto* skin = qobject_cast<MenuButtonMetroSkin*>(button->skin());
    QVERIFY(skin && skin->isFading());

    const int framesPerFade = int(std::ceil(skin->screenFadeDuration() / (1000.0 / 60.0)));
    // The frames within one fade in which the opacity really moves; for the rest of it the screen
    // stands still.
    const int changeFrames = int(std::ceil(framesPerFade * MenuButtonMetroSkin::FADE_CHANGE_SHARE));
    int rest = 0;
    int crossing = 0;
    int longestCrossing = 0;
    QList<int> shownAtRest; // 1 or 2, once per rest
    // Four fades make one circle. Each frame is looked at before the clock moves on, so the first
    // one seen is the tile at rest on screen 1.
    for (int frame = 0; frame < 4 * framesPerFade; ++frame) {
        const double one = FadeEffect::opacityOf(skin->screen1());
        const double two = FadeEffect::opacityOf(skin->screen2());
        // A rest needs exactly 1 and 0. Any value in between, or both screens at 0, counts as a
        // crossing and gives 0 here.
        const int screen = one == 1 && two == 0 ? 1 : one == 0 && two == 1 ? 2 : 0;
        if (screen != 0) {
            ++rest;
            crossing = 0;
            // A new rest is entered when the screen differs from the last one noted. The picture
            // is taken at that moment, once per rest and not on every frame.
            if (shownAtRest.isEmpty() || shownAtRest.last() != screen) {
                shownAtRest << screen;
                // The text of the screen at rest, full strength on the face.
                const Vantel::Tests::TextContrast text = Vantel::Tests::textContrast(
                    button->grab().toImage(), w.rectOf(screen == 1 ? "lblText" : "lblText2"));
                QVERIFY(text.inkPixels > 10);
                QVERIFY2(text.ratio >= 4.5, qPrintable(QString::number(text.ratio)));
                // A ratio of 1 would be the same colour, so the text may be hardly lighter than
                // the font colour. A screen still partly faded would go beyond this.
                QVERIFY(Vantel::Tests::contrastRatio(text.ink, 0x333333) < 1.15);
            }
        } else {
            // Grows over neighbouring frames and is set back at each rest, so the longest single
            // crossing remains.
            longestCrossing = std::max(longestCrossing, ++crossing);
        }
        _Clocks->frames.step(1);
    }
    // Screen 1 at the start, screen 2 in the middle and screen 1 again at the end of the circle.
    QCOMPARE(shownAtRest, (QList<int>{1, 2, 1}));
    // Lets each of the four fades lose one frame to rounding. With 300 frames per fade and a share
    // of, say, 0.2, at least 956 of 1200 frames would have to be at rest.
    QVERIFY2(rest >= int(4 * framesPerFade * (1 - MenuButtonMetroSkin::FADE_CHANGE_SHARE)) - 4,
             qPrintable(QStringLiteral("%1 of %2 frames at rest").arg(rest).arg(4 * framesPerFade)));
    // A crossing: the end of one fade and the start of the next.
    QVERIFY(longestCrossing <= 2 * changeFrames + 1);
}

void MenuButtonsTest::fadeDurationsDrawnPerSkin()
{
    std::set<double> durations;
    for (int i = 0; i < 8; ++i) {
        MenuButtonMetroSkin skin;
        // Each skin draws its own length, from 4000 up to but not including 7000 ms, and uses it
        // for its four fades. That is 240 to 420 frames.
        const double d = skin.screenFadeDuration();
        QVERIFY2(d >= 4000 && d < 7000, qPrintable(QString::number(d)));
        for (const EffectPtr& fade : {skin.fadeOutScreen1(), skin.fadeInScreen2(), skin.fadeOutScreen2(), skin.fadeInScreen1()})
            QCOMPARE(fade->duration(), d);
        durations.insert(d);
    }
    // The set drops equal values, so two entries among eight skins are enough to show that the
    // length is not fixed.
    QVERIFY(durations.size() >= 2);
}

void MenuButtonsTest::fadeEffect_data()
{
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<double>("before"); // the target's opacity before the play
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    QTest::newRow("out") << 1.0 << 0.0 << 1.0 << 1.0 << 0.0;
    QTest::newRow("in") << 0.0 << 1.0 << 0.4 << 0.0 << 1.0;
    // Without a start value the fade begins at the opacity the target has, here 0.6.
    QTest::newRow("from where it is") << NaN << 0.0 << 0.6 << 0.6 << 0.0;
    // Values outside 0 to 1 are brought back into that range, so 3 to -1 plays as 1 to 0.
    QTest::newRow("clamped") << 3.0 << -1.0 << 1.0 << 1.0 << 0.0;
    QTest::newRow("no end counts as 1") << 0.0 << NaN << 1.0 << 0.0 << 1.0;
}

void MenuButtonsTest::fadeEffect()
{
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(double, before);
    QFETCH(double, start);
    QFETCH(double, end);
    QWidget target;
    // Given first, because a fade without a start value reads it when it plays. With a start value
    // it is overwritten, as in the row that goes from 0.4 to 0.
    FadeEffect::setOpacityOf(&target, before);
    FadeEffect fade(from, to, 100); // 6 frames
    fade.setTarget(&target);
    QSignalSpy ends(&fade, &Effect::effectEnd);
    fade.play();
    QVERIFY(fade.isPlaying());
    QCOMPARE(FadeEffect::opacityOf(&target), start);
    _Clocks->frames.step(3);
    // After 3 of 6 frames the opacity is at the middle of the effective ends, for example 0.3
    // between 0.6 and 0, so the course is even.
    QCOMPARE(FadeEffect::opacityOf(&target), (start + end) / 2);
    _Clocks->frames.step(3);
    QCOMPARE(FadeEffect::opacityOf(&target), end);
    QVERIFY(!fade.isPlaying());
    QCOMPARE(ends.count(), 1);

    // A target that carries another graphics effect keeps it; the play still ends.
    QWidget other;
    auto* blur = new QGraphicsBlurEffect(&other);
    // A widget can carry one graphics effect, and setting another deletes the first. The fade
    // therefore has to leave this target alone.
    other.setGraphicsEffect(blur);
    fade.setTarget(&other);
    fade.play();
    _Clocks->frames.step(6);
    QCOMPARE(other.graphicsEffect(), blur);
    // A target without an opacity of its own counts as fully visible.
    QCOMPARE(FadeEffect::opacityOf(&other), 1.0);
    // The second end comes although nothing was faded, so whatever waits for the end of a fade is
    // not left hanging.
    QCOMPARE(ends.count(), 2);
}

// --- texts of any length -----------------------------------------------------

void MenuButtonsTest::hugeTextsLaidOutAtBoundedCost_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<qsizetype>("length");
    QTest::addColumn<bool>("words");
    // Three texts for two styles with and without a picture make 12 rows. The text without a blank
    // gives the layout no word boundary to break at.
    const QList<std::tuple<const char*, qsizetype, bool>> texts = {
        {"20,000 characters", 20000, true}, {"2 MB", 2000000, true}, {"2 MB without a blank", 2000000, false}};
    for (const char* style : {"metro", "list"})
        for (const bool picture : {false, true})
            for (const auto& [name, length, words] : texts)
                QTest::addRow("%s%s, %s", style, picture ? " with a picture" : "", name)
                    << QString::fromLatin1(style) << picture << length << words;
}

void MenuButtonsTest::hugeTextsLaidOutAtBoundedCost()
{
    QFETCH(QString, style);
    QFETCH(bool, picture);
    QFETCH(qsizetype, length);
    QFETCH(bool, words);
    // Built before the timer starts, so making the text is not charged to the layout.
    const QString text = Vantel::Tests::longText(length, words);
    auto* button = new MenuButton;
    button->setLayoutStyle(style);
    // Measures real time, which the manual clocks do not influence.
    QElapsedTimer timer;
    timer.start();
    fill(button, {text, text, text, picture});
    Window w(button, 330, style == QLatin1String("metro") ? 330 : 0);
    w.show(*_Clocks);
    // A second width makes the skin lay out again. The time limit thus covers filling, the first
    // layout, a resize, the size hint and painting together.
    button->resize(300, w.measured(300));
    _Clocks->step();
    (void)button->sizeHint();
    w.window.grab();
    const qint64 elapsed = timer.elapsed();
    QVERIFY2(elapsed < Vantel::Tests::LAYOUT_BUDGET_MS, qPrintable(QStringLiteral("%1 ms").arg(elapsed)));
    // Each label shows the start of its text and ends in an ellipsis.
    for (const char* name : {"lblText", "lblText2", "lblInfoText"}) {
        const QLabel* label = w.label(name);
        // Which labels are shown depends on style, picture and room; the main text must be among
        // them, as the last check makes sure.
        if (!label->isVisibleTo(button))
            continue;
        const QString shown = label->text();
        // The message quotes the last 40 characters, so a failure does not print a text of 2 MB.
        QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(name), shown.right(40))));
        // The start shown can be short: a narrow info elides its first word.
        QString start = shown.section(QLatin1Char('\n'), 0, 0);
        if (start.endsWith(QChar(0x2026)))
            start.chop(1);
        QVERIFY2(!start.isEmpty() && text.startsWith(start), name);
        // The label must hold a short piece and not the whole text: a full text would be measured
        // and painted again at its full length.
        QVERIFY2(shown.size() < 10000, name);
    }
    QVERIFY(w.shows("lblText"));
}

QTEST_MAIN(MenuButtonsTest)
#include "tst_MenuButtons.moc"

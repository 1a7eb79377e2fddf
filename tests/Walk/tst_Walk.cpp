// A learner's walk through the driving school's app: the real app in a real
// top-level window against the stand-in service, driven only by clicks and
// keys at the places where texts and pictures are drawn, and checked by what
// the window shows. The frame clock and "now" are the test's, so idle times
// of minutes pass at once; the network is real (127.0.0.1).
//
// Later pages add their cases here: open the page with a click, use it the
// way a learner would, go back with Escape and with the back button.

#include "App/DovovorezeWendelau.h"
#include "BL/CacheManager.h"
#include "BL/Controller.h"
#include "BL/SettingManager.h"
#include "BuildSettings.h"
#include "Core/Files/StorageFolder.h"
#include "ServiceAccess/Service/DataService.h"
#include "StandIn/ContentFolder.h"
#include "StandIn/ContentStandIn.h"
#include "Support/Clocks.h"
#include "Support/Contrast.h"
#include "Support/EditionWindow.h"
#include "Support/UrlOpeners.h"
#include "Support/Walk.h"
#include "Viewer/Component/LoadingBox.h"
#include "Viewer/Views/ScreensaverView.h"
#include "Viewer/Views/View.h"
#include "Viewer/Views/ViewContainer.h"
#include "Core/Utils/Values.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <cmath>

using namespace Vantel::Pagora;
using Vantel::Core::Files::StorageFolder;
using Vantel::Pagora::App::DovovorezeWendelau;
using Vantel::Tools::StandIn::ContentStandIn;
using Vantel::NaN;
using Vantel::Tests::Walk::onScreen;

namespace {


// Replaces a text in a file of the content folder.
bool edit(const QString& path, const QString& from, const QString& to)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QString text = QString::fromUtf8(file.readAll());
    file.close();
    if (!text.contains(from))
        return false;
    text.replace(from, to);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text.toUtf8()) > 0;
}

// Whether a widget is really on screen: shown, inside the window, and not
// hidden under a sibling group the container switched off.
QString textOf(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    return {};
}

} // namespace

class WalkTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void readmeWalk();
    void escapeAfterClickIntoText();
    void invokedPageGoesBack();
    void failedRefreshKeepsThePlace();
    void screensaverFillsThePage_data();
    void screensaverFillsThePage();
    void invokedPageDoesNotLinger();
    void tilesOpenAtTheirMiddle_data();
    void tilesOpenAtTheirMiddle();
    void offlineRestart();
    void linkThatCannotOpen_data();
    void linkThatCannotOpen();
    void windowTitleFollowsTheSchool();
    void loadingBoxOnTheFirstStart();
    void loadingBoxAfterAFailure();
    void tilesReadableAtRest();
    void returnHomeAfterTheTimeOut_data();
    void returnHomeAfterTheTimeOut();

private:
    // The app against the stand-in, shown in a window of the given size.
    void start(const QSize& size = QSize(450, 800), const QStringList& arguments = {});
    void stop();
    bool pump(const std::function<bool()>& done, int timeoutMs = 20000);
    // Lets `ms` of idle time pass on the test's clock, in steps small enough
    // for the 100 ms checks, with frames between.
    void idle(qint64 ms, qint64 stepMs = 500);
    bool settled();

    QWidget* visibleText(const QString& text) const;
    QPoint whereDrawn(const QWidget* widget) const;
    // The bounding box of what is not the page's white, within an area.
    QRect drawnArea(const QRect& area) const;
    void saveShot(const QString& name) const;
    // The width of the widest picture the screensaver shows.
    int pictureWidthOnSaver() const;
    void clickAt(const QPoint& position);
    void clickText(const QString& text);
    void clickNamed(const QString& name);
    void clickBack();
    void pressKey(Qt::Key key);
    double shownId() const;
    QString title() const;

    std::unique_ptr<Vantel::Tests::ManualClocks> _Clocks;
    std::unique_ptr<QTemporaryDir> _Storage;
    std::unique_ptr<QTemporaryDir> _Content;
    std::unique_ptr<ContentStandIn> _Service;
    std::unique_ptr<DovovorezeWendelau> _App;
};

void WalkTest::init()
{
    _Clocks = std::make_unique<Vantel::Tests::ManualClocks>();
    _Storage = std::make_unique<QTemporaryDir>();
    StorageFolder::setPath(_Storage->path());
    _Content = std::make_unique<QTemporaryDir>();
    QVERIFY(Vantel::Tools::StandIn::ContentFolder::copy(QStringLiteral(VANTEL_DEMO_CONTENT_DIR), _Content->path(),
                                                        QString::fromUtf8(Vantel::BuildSettings::kEditionRolePassword)));
    _Service = std::make_unique<ContentStandIn>(_Content->path());
    QVERIFY(_Service->listen());
}

void WalkTest::cleanup()
{
    stop();
    _Service.reset();
    _Content.reset();
    _Storage.reset();
    _Clocks.reset();
}

void WalkTest::start(const QSize& size, const QStringList& arguments)
{
    _App = Vantel::Tests::openEdition(_Service.get(), size, arguments);
    QVERIFY(_App);
}

void WalkTest::stop()
{
    if (_App)
        pump([this] { return settled(); }, 5000);
    _App.reset();
    Vantel::Tests::dropServiceInstances();
}

bool WalkTest::pump(const std::function<bool()>& done, int timeoutMs)
{
    return Vantel::Tests::Walk::pump(*_Clocks, done, timeoutMs);
}

void WalkTest::idle(qint64 ms, qint64 stepMs)
{
    Vantel::Tests::Walk::idle(*_Clocks, ms, stepMs);
}

bool WalkTest::settled()
{
    return Vantel::Tests::downloadSettled();
}

QWidget* WalkTest::visibleText(const QString& text) const
{
    // The topmost match: pop-ups and later siblings are drawn above.
    QWidget* found = nullptr;
    const QList<QWidget*> widgets = _App->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        if (textOf(widget) == text && onScreen(widget))
            found = widget;
    }
    return found;
}

QPoint WalkTest::whereDrawn(const QWidget* widget) const
{
    return Vantel::Tests::Walk::whereDrawn(_App.get(), widget);
}

QRect WalkTest::drawnArea(const QRect& area) const
{
    saveShot(QStringLiteral("drawn"));
    const QImage shot = _App->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QRect box;
    for (int y = area.top(); y <= area.bottom(); y += 2) {
        for (int x = area.left(); x <= area.right(); x += 2) {
            if (QColor(shot.pixel(x, y)).lightness() < 240)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

int WalkTest::pictureWidthOnSaver() const
{
    int widest = 0;
    const Viewer::Views::View* saver = _App->viewContainer()->screensaverView();
    for (QWidget* widget : saver ? saver->findChildren<QWidget*>() : QList<QWidget*>()) {
        if (widget->inherits("Vantel::Pagora::Viewer::Controls::ImageControl") && onScreen(widget))
            widest = std::max(widest, widget->width());
    }
    return widest;
}

// WALK_SHOTS=DIR keeps the window's pictures for a look.
void WalkTest::saveShot(const QString& name) const
{
    static int count = 0;
    if (qEnvironmentVariableIsSet("WALK_SHOTS"))
        _App->grab().save(QStringLiteral("%1/%2-%3.png").arg(qEnvironmentVariable("WALK_SHOTS")).arg(++count, 2, 10, QLatin1Char('0')).arg(name));
}

void WalkTest::clickAt(const QPoint& position)
{
    QWindow* window = _App->windowHandle();
    if (qEnvironmentVariableIsSet("WALK_TRACE")) {
        QWidget* hit = _App->childAt(position);
        QString chain;
        for (QWidget* w = hit; w; w = w->parentWidget())
            chain += QStringLiteral("%1(%2) < ").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName());
        qWarning().noquote() << "click" << position << chain;
        if (hit && hit->objectName() == QLatin1String("componentsGroup")) {
            qWarning() << "mask" << hit->mask();
            for (QWidget* c : hit->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                qWarning() << c << c->geometry() << c->isVisibleTo(hit) << c->isHidden();
        }
    }
    QTest::mouseMove(window, position);
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, position);
    _Clocks->runFrames(3);
}

void WalkTest::clickText(const QString& text)
{
    QWidget* widget = visibleText(text);
    QVERIFY2(widget, qPrintable(QStringLiteral("\"%1\" is not on screen").arg(text)));
    clickAt(whereDrawn(widget));
}

void WalkTest::clickNamed(const QString& name)
{
    QWidget* found = nullptr;
    for (QWidget* widget : _App->findChildren<QWidget*>(name)) {
        if (onScreen(widget))
            found = widget;
    }
    QVERIFY2(found, qPrintable(name + QStringLiteral(" is not on screen")));
    clickAt(whereDrawn(found));
}

void WalkTest::clickBack()
{
    clickNamed(QStringLiteral("btnBack"));
}

void WalkTest::pressKey(Qt::Key key)
{
    Vantel::Tests::Walk::pressKey(*_Clocks, _App.get(), key);
}

double WalkTest::shownId() const
{
    return Vantel::Tests::Walk::shownId(_App.get());
}

QString WalkTest::title() const
{
    for (QWidget* widget : _App->findChildren<QWidget*>(QStringLiteral("lblTitle"))) {
        if (onScreen(widget))
            return textOf(widget);
    }
    return {};
}

// --- the README's walk ------------------------------------------------------

void WalkTest::readmeWalk()
{
    start();
    // First start: the loading box, then the root page of tiles.
    QVERIFY(pump([&] { return _App->loadingBox() && !_App->loadingBox()->isClosed(); }));
    QVERIFY(pump([&] { return shownId() == 1 && _App->loadingBox()->isClosed(); }));
    QVERIFY(pump([&] { return settled(); }));
    QCOMPARE(title(), QStringLiteral("Fahrschule Wendelau"));

    // A tile, then back with the title bar's button.
    clickText(QStringLiteral("Führerscheinklassen"));
    QVERIFY(pump([&] { return shownId() == 20; }));
    QCOMPARE(title(), QStringLiteral("Führerscheinklassen"));
    clickText(QStringLiteral("Klasse B"));
    QVERIFY(pump([&] { return shownId() == 21; }));
    clickBack();
    QVERIFY(pump([&] { return shownId() == 20; }));
    // Escape is the back key.
    pressKey(Qt::Key_Escape);
    QVERIFY(pump([&] { return shownId() == 1; }));
    // At the root Escape is left to the system: the page stays.
    pressKey(Qt::Key_Escape);
    QVERIFY(!pump([&] { return shownId() != 1; }, 300));
}

// --- the faults a learner found ---------------------------------------------

void WalkTest::escapeAfterClickIntoText()
{
    start();
    QVERIFY(pump([&] { return shownId() == 1 && settled(); }));
    clickText(QStringLiteral("Über uns"));
    QVERIFY(pump([&] { return shownId() == 10; }));
    // A click into the text, then the back key.
    QVERIFY(pump([&] { return visibleText(QStringLiteral("Willkommen")) != nullptr; }));
    clickText(QStringLiteral("Willkommen"));
    pressKey(Qt::Key_Escape);
    QVERIFY(pump([&] { return shownId() == 1; }, 3000));
    // And again after a click on the title.
    clickText(QStringLiteral("Über uns"));
    QVERIFY(pump([&] { return shownId() == 10; }));
    clickAt(whereDrawn(visibleText(QStringLiteral("Über uns"))));
    pressKey(Qt::Key_Escape);
    QVERIFY(pump([&] { return shownId() == 1; }, 3000));
}

void WalkTest::invokedPageGoesBack()
{
    start(QSize(450, 800), {QStringLiteral("pagora://page/10")});
    QVERIFY(pump([&] { return shownId() == 10 && settled(); }));
    clickBack();
    QVERIFY(pump([&] { return shownId() == 1; }, 3000));
    // Handed over to the running app: the same.
    _App->onApplicationInvoke({QStringLiteral("pagora://page/21")});
    QVERIFY(pump([&] { return shownId() == 21; }));
    clickBack();
    QVERIFY(pump([&] { return shownId() == 20; }, 3000));
    pressKey(Qt::Key_Escape);
    QVERIFY(pump([&] { return shownId() == 1; }, 3000));
}

void WalkTest::failedRefreshKeepsThePlace()
{
    start();
    QVERIFY(pump([&] { return shownId() == 1 && settled(); }));
    clickText(QStringLiteral("Führerscheinklassen"));
    QVERIFY(pump([&] { return shownId() == 20; }));
    clickText(QStringLiteral("Klasse B"));
    QVERIFY(pump([&] { return shownId() == 21; }));
    // The service goes away; the refresh fails silently behind the page.
    _Service.reset();
    _App->refreshCache(true);
    QVERIFY(pump([&] { return !BL::Controller::instance()->hasPendingRequests(); }));
    QVERIFY(!pump([&] { return shownId() != 21; }, 500));
    QCOMPARE(title(), QStringLiteral("Klasse B"));
    QVERIFY(!_App->loadingBox() || _App->loadingBox()->isClosed());
}

void WalkTest::screensaverFillsThePage_data()
{
    QTest::addColumn<QSize>("window");
    QTest::newRow("450 x 800") << QSize(450, 800);
    QTest::newRow("972 x 1728") << QSize(972, 1728);
}

void WalkTest::screensaverFillsThePage()
{
    QFETCH(QSize, window);
    start(window);
    QVERIFY(pump([&] { return shownId() == 1 && settled(); }));
    clickText(QStringLiteral("Über uns"));
    QVERIFY(pump([&] { return shownId() == 10; }));
    // Two minutes without a touch.
    idle(121000, 100);
    Viewer::Views::ViewContainer* container = _App->viewContainer();
    QVERIFY(container->screensaverView());
    const QRect page(container->mapTo(_App.get(), QPoint(0, 0)), container->size());
    // The first slide's picture and text show as on a page of their own:
    // across the whole page, not in a strip at its top.
    _Clocks->runFrames(3);
    QTest::qWait(20);
    const QRect drawn = drawnArea(page);
    QVERIFY2(drawn.width() > page.width() * 9 / 10 && drawn.height() > page.height() * 2 / 5,
             qPrintable(QStringLiteral("the slide covers %1x%2 of %3x%4").arg(drawn.width()).arg(drawn.height()).arg(page.width()).arg(page.height())));
    QVERIFY(visibleText(QStringLiteral("Sicher ans Ziel")));
    QVERIFY(pictureWidthOnSaver() > page.width() * 9 / 10);
    // No scroll bar on the screensaver.
    for (QWidget* widget : container->screensaverView()->findChildren<QWidget*>()) {
        if (widget->inherits("QScrollBar"))
            QVERIFY2(!onScreen(widget), "a scroll bar shows on the screensaver");
    }
    // Halfway through the fade to the next slide: no frame, no second copy.
    idle(8100, 100);
    idle(200, 50);
    saveShot(QStringLiteral("screensaver-fade"));
    // The white below the slide's page stays white: the fading picture
    // carries no background of its own.
    const QRect below(page.left(), page.bottom() - 80, page.width(), 70);
    QVERIFY2(drawnArea(below).isEmpty(), "the fading slide darkens the page");
    // The next slide, after its waiting time, fills the page too.
    idle(500, 100);
    QVERIFY(pump([&] { return visibleText(QStringLiteral("Jetzt anmelden")) != nullptr; }, 3000));
    saveShot(QStringLiteral("screensaver-second"));
    // Its picture spans the page as the first one's did.
    QVERIFY(pictureWidthOnSaver() > page.width() * 9 / 10);
    idle(1000, 100);
    QVERIFY(!visibleText(QStringLiteral("Sicher ans Ziel")));
    // A touch ends it; the page underneath is as it was.
    clickAt(QPoint(10, _App->height() / 2));
    _Clocks->now.advance(200);
    _Clocks->runFrames(3);
    QVERIFY(pump([&] { return !container->screensaverView(); }, 3000));
    QCOMPARE(shownId(), 10.0);
}

void WalkTest::invokedPageDoesNotLinger()
{
    start(QSize(450, 800), {QStringLiteral("pagora://page/10")});
    QVERIFY(pump([&] { return shownId() == 10 && settled(); }));
    pressKey(Qt::Key_Escape);
    QVERIFY(pump([&] { return shownId() == 1; }, 3000));
    // Another language from the title menu: the root page of that
    // language, not the invoked page.
    clickNamed(QStringLiteral("btnMenu"));
    QVERIFY(pump([&] { return visibleText(QStringLiteral("English")) != nullptr; }, 3000));
    clickText(QStringLiteral("English"));
    QVERIFY(pump([&] { return shownId() == 1 && title() == QLatin1String("Wendelau Driving School"); }, 5000));
    QVERIFY(!pump([&] { return shownId() != 1; }, 300));
}

void WalkTest::returnHomeAfterTheTimeOut_data()
{
    QTest::addColumn<QString>("screensaverStart");
    // The demo school's screensaver comes before the return home (300 s).
    QTest::newRow("screensaver first") << "120000";
    QTest::newRow("screensaver later") << "600000";
}

void WalkTest::returnHomeAfterTheTimeOut()
{
    QFETCH(QString, screensaverStart);
    for (const char* language : {"de", "en"})
        QVERIFY(edit(_Content->filePath(QStringLiteral("content-%1.xml").arg(QLatin1String(language))),
                     QStringLiteral("startTime=\"120000\""), QStringLiteral("startTime=\"%1\"").arg(screensaverStart)));
    const bool saverFirst = screensaverStart.toInt() < 300000;
    start();
    QVERIFY(pump([&] { return shownId() == 1 && settled(); }));
    QCOMPARE(BL::SettingManager::instance().returnHomeTimeout(), 300.0);
    clickText(QStringLiteral("Führerscheinklassen"));
    QVERIFY(pump([&] { return shownId() == 20; }));
    // Just before the time-out the page stays.
    idle(298000, 100);
    QCOMPARE(_App->viewContainer()->view()->content()->contentId(), 20.0);
    QCOMPARE(_App->viewContainer()->screensaverView() != nullptr, saverFirst);
    idle(3000, 100);
    if (saverFirst) {
        // Nothing moves under the screensaver; the touch that ends it finds
        // the root page.
        QVERIFY(_App->viewContainer()->screensaverView());
        QCOMPARE(_App->viewContainer()->view()->content()->contentId(), 20.0);
        clickAt(QPoint(_App->width() / 2, _App->height() / 2));
        _Clocks->now.advance(200);
    }
    QVERIFY(pump([&] { return shownId() == 1 && !_App->viewContainer()->screensaverView(); }, 3000));
    QCOMPARE(title(), QStringLiteral("Fahrschule Wendelau"));
    // A touch soon after the screensaver went leaves the page alone.
    clickText(QStringLiteral("Führerscheinklassen"));
    QVERIFY(pump([&] { return shownId() == 20; }));
    idle(60000, 100);
    QCOMPARE(shownId(), 20.0);
}

void WalkTest::tilesOpenAtTheirMiddle_data()
{
    QTest::addColumn<QSize>("window");
    QTest::newRow("648 x 1152") << QSize(648, 1152);
    QTest::newRow("972 x 1728") << QSize(972, 1728);
}

void WalkTest::tilesOpenAtTheirMiddle()
{
    QFETCH(QSize, window);
    // A root page of two tiles with only a label, one of them with a
    // picture the school has not published, on dark boxes.
    const QString tree = QStringLiteral(
        "<Contents>"
        "<ContentItem contentId=\"1\" parentId=\"-1\" isActive=\"true\" position=\"1\"><Page label=\"Fahrschule\"/></ContentItem>"
        "<ContentItem contentId=\"10\" parentId=\"1\" isActive=\"true\" position=\"1\"><Page label=\"Praxis\"/></ContentItem>"
        "<ContentItem contentId=\"11\" parentId=\"10\" isActive=\"true\" position=\"1\"><Text header=\"Fahrstunden\" text=\"Nach Vereinbarung.\"/></ContentItem>"
        "<ContentItem contentId=\"20\" parentId=\"1\" isActive=\"true\" position=\"2\"><Page label=\"Theorie\" icon=\"id=9101\"/></ContentItem>"
        "<ContentItem contentId=\"21\" parentId=\"20\" isActive=\"true\" position=\"1\"><Text header=\"Unterricht\" text=\"Montags.\"/></ContentItem>"
        "</Contents>");
    for (const char* language : {"de", "en"}) {
        QFile file(_Content->filePath(QStringLiteral("content-%1.xml").arg(QLatin1String(language))));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(tree.toUtf8());
    }
    QVERIFY(edit(_Content->filePath(QStringLiteral("settings.xml")), QStringLiteral("<Setting key=\"boxColor\" value=\"0xFFFFFF\"/>"),
                 QStringLiteral("<Setting key=\"boxColor\" value=\"0x204080\"/>")));
    start(window);
    QVERIFY(pump([&] { return shownId() == 1 && settled(); }));
    const QList<std::pair<QString, double>> tiles{{QStringLiteral("Praxis"), 10}, {QStringLiteral("Theorie"), 20}};
    for (const auto& [label, id] : tiles) {
        // The tile is the button that carries the label; its middle, and a
        // point near each corner of its face.
        QWidget* text = visibleText(label);
        QVERIFY2(text, qPrintable(label));
        QWidget* tile = text;
        while (tile && !qobject_cast<QAbstractButton*>(tile) && !tile->inherits("Vantel::Core::Components::Button"))
            tile = tile->parentWidget();
        QVERIFY2(tile, qPrintable(label + QStringLiteral(": no button around the label")));
        const QRect face(tile->mapTo(_App.get(), QPoint(0, 0)), tile->size());
        const int dx = face.width() / 8;
        const int dy = face.height() / 8;
        for (const QPoint& point : {face.center(), face.topLeft() + QPoint(dx, dy), face.topRight() + QPoint(-dx, dy),
                                    face.bottomLeft() + QPoint(dx, -dy), face.bottomRight() + QPoint(-dx, -dy)}) {
            clickAt(point);
            QVERIFY2(pump([&] { return shownId() == id; }, 3000),
                     qPrintable(QStringLiteral("%1 at %2,%3 of %4").arg(label).arg(point.x() - face.x()).arg(point.y() - face.y()).arg(QString::number(face.width()) + QLatin1Char('x') + QString::number(face.height()))));
            pressKey(Qt::Key_Escape);
            QVERIFY(pump([&] { return shownId() == 1; }, 3000));
        }
    }
}

void WalkTest::offlineRestart()
{
    start();
    QVERIFY(pump([&] { return shownId() == 1 && _App->loadingBox() && _App->loadingBox()->isClosed() && settled(); }));
    stop();
    // The service is gone; the next start shows the cache at once.
    _Service.reset();
    start();
    QVERIFY(pump([&] { return shownId() == 1; }, 5000));
    QVERIFY(!_App->loadingBox() || _App->loadingBox()->isClosed());
    QCOMPARE(title(), QStringLiteral("Fahrschule Wendelau"));
    clickText(QStringLiteral("Über uns"));
    QVERIFY(pump([&] { return shownId() == 10; }));
    QVERIFY(pump([&] { return visibleText(QStringLiteral("Willkommen")) != nullptr; }, 3000));
    // The silent refresh failed behind it: no box, the page stays.
    QVERIFY(!pump([&] { return shownId() != 10; }, 1000));
    QVERIFY(!_App->loadingBox() || _App->loadingBox()->isClosed());
    clickBack();
    QVERIFY(pump([&] { return shownId() == 1; }, 3000));
}

void WalkTest::linkThatCannotOpen_data()
{
    QTest::addColumn<bool>("opens");
    QTest::newRow("the system opens it") << true;
    QTest::newRow("no program for it") << false;
}

void WalkTest::linkThatCannotOpen()
{
    QFETCH(bool, opens);
    Vantel::Tests::FakeUrlOpener opener;
    opener.succeeds = opens;
    opener.answerAfterMs = 200;
    Vantel::Core::Platform::UrlOpener::install(&opener);
    const auto restore = qScopeGuard([] { Vantel::Core::Platform::UrlOpener::install(nullptr); });
    start();
    QVERIFY(pump([&] { return shownId() == 1 && settled(); }));
    clickText(QStringLiteral("Links"));
    QVERIFY(pump([&] { return shownId() == 60; }));
    // The window goes on answering while the system looks for a program.
    QElapsedTimer clock;
    clock.start();
    clickText(QStringLiteral("Anmeldebogen (PDF)"));
    QVERIFY(clock.elapsed() < 150);
    QCOMPARE(opener.opened.size(), 1);
    QCOMPARE(opener.opened.first().toString(), QStringLiteral("https://fahrschule-wendelau.example/downloads/anmeldung.pdf"));
    const QString message = QStringLiteral("Der Link konnte nicht geöffnet werden!");
    const bool shown = pump([&] { return visibleText(message) != nullptr; }, 1500);
    QCOMPARE(shown, !opens);
    if (!opens) {
        // The message waits for its OK; the page stays under it.
        clickText(QStringLiteral("OK"));
        QVERIFY(pump([&] { return visibleText(message) == nullptr; }, 3000));
        QCOMPARE(shownId(), 60.0);
    }
    pressKey(Qt::Key_Escape);
    QVERIFY(pump([&] { return shownId() == 1; }, 3000));
}

void WalkTest::windowTitleFollowsTheSchool()
{
    QVERIFY(edit(_Content->filePath(QStringLiteral("content-de.xml")), QStringLiteral("label=\"Fahrschule Wendelau\""),
                 QStringLiteral("label=\"Fahrschule Nordstadt\"")));
    start();
    QVERIFY(pump([&] { return shownId() == 1 && settled(); }));
    QCOMPARE(_App->windowTitle(), QStringLiteral("Fahrschule Nordstadt"));
    clickNamed(QStringLiteral("btnMenu"));
    QVERIFY(pump([&] { return visibleText(QStringLiteral("English")) != nullptr; }, 3000));
    clickText(QStringLiteral("English"));
    QVERIFY(pump([&] { return _App->windowTitle() == QLatin1String("Wendelau Driving School"); }, 3000));
}

void WalkTest::loadingBoxOnTheFirstStart()
{
    start(QSize(720, 1280));
    // Open: the box covers the whole window from its first frame on.
    QVERIFY(pump([&] { return _App->loadingBox() && !_App->loadingBox()->isClosed(); }, 5000));
    Viewer::Component::LoadingBox* box = _App->loadingBox();
    QCOMPARE(QRect(box->mapTo(_App.get(), QPoint(0, 0)), box->size()), _App->rect());
    QWidget* group = box->findChild<QWidget*>(QStringLiteral("grpLoading"));
    QVERIFY(group);
    QVERIFY2(group->width() * box->viewerScaleFactor() >= _App->width() - 1,
             qPrintable(QStringLiteral("the box's content is %1 wide").arg(group->width())));
    QVERIFY(pump([&] { return shownId() == 1 && box->isClosed() && settled(); }));
}

void WalkTest::loadingBoxAfterAFailure()
{
    // The first start without the service: the box tells so and offers Retry.
    const quint16 port = _Service->port();
    const QString wsdl = _Service->wsdlUrl();
    _Service.reset();
    DovovorezeWendelau::Overrides overrides;
    overrides.serviceWsdl = wsdl;
    _App = std::make_unique<DovovorezeWendelau>();
    _App->setOverrides(overrides);
    _App->resize(450, 800);
    _App->show();
    QVERIFY(QTest::qWaitForWindowExposed(_App.get()));
    const QString error = QStringLiteral("Inhalt konnte nicht geladen werden!");
    QVERIFY(pump([&] { return visibleText(error) != nullptr; }, 10000));
    QVERIFY(visibleText(QStringLiteral("Wiederholen")));
    // Nothing loads: the ring stands still.
    QWidget* ring = _App->loadingBox()->findChild<QWidget*>(QStringLiteral("loadingMovie"));
    QVERIFY(ring);
    QVERIFY(!onScreen(ring));
    // The service is back; Retry loads the school.
    _Service = std::make_unique<ContentStandIn>(_Content->path());
    QVERIFY(_Service->listen(port));
    clickText(QStringLiteral("Wiederholen"));
    QVERIFY(pump([&] { return visibleText(error) == nullptr && onScreen(ring); }, 3000));
    QVERIFY(pump([&] { return shownId() == 1 && _App->loadingBox()->isClosed(); }));
}

void WalkTest::tilesReadableAtRest()
{
    start(QSize(648, 1152));
    QVERIFY(pump([&] { return shownId() == 1 && settled(); }));
    // Every tile's label, at rest, against what lies behind it.
    for (const QString& label : {QStringLiteral("Über uns"), QStringLiteral("Führerscheinklassen"), QStringLiteral("Kontakt")}) {
        QWidget* text = nullptr;
        QVERIFY(pump([&] {
            text = visibleText(label);
            return text != nullptr;
        }, 20000));
        const QRect area(text->mapTo(_App.get(), QPoint(0, 0)), text->size());
        const Vantel::Tests::TextContrast measured = Vantel::Tests::textContrast(_App->grab().toImage(), area);
        QVERIFY2(measured.ratio >= 4.5, qPrintable(QStringLiteral("%1: %2:1").arg(label).arg(measured.ratio, 0, 'f', 2)));
    }
}

QTEST_MAIN(WalkTest)
#include "tst_Walk.moc"

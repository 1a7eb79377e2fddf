// A learner's walk through the timetable and the weather pages of the demo
// school: the real app in its window against the stand-in service, driven
// by clicks, drags and keys where things are drawn, and checked by what
// the window shows.

#include "App/DovovorezeWendelau.h"
#include "BuildSettings.h"
#include "Core/Components/Button.h"
#include "Core/Files/StorageFolder.h"
#include "StandIn/ContentFolder.h"
#include "StandIn/ContentStandIn.h"
#include "Support/Clocks.h"
#include "Support/EditionWindow.h"
#include "Support/Walk.h"
#include "Viewer/Component/TimetableDataGrid.h"
#include "Viewer/Component/TimetableDataGridHeader.h"
#include "Viewer/Controls/TimetableControl.h"
#include "Viewer/Controls/WeatherControl.h"
#include "Viewer/Views/View.h"
#include "Viewer/Views/ViewContainer.h"
#include "Core/Utils/Values.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <QApplication>
#include <functional>

using namespace Vantel::Pagora;
using Vantel::Core::Files::StorageFolder;
using Vantel::Pagora::App::DovovorezeWendelau;
using Vantel::Tools::StandIn::ContentStandIn;
using Vantel::NaN;
using Vantel::Tests::Walk::onScreen;
using Vantel::Tests::Walk::textOf;

namespace {

// Same width as the default window of start() and 200 pixels taller. clickText() does not scroll,
// so a tile has to be on screen before it can be clicked.
const QSize kTallPhone(450, 1000);

// True only when at least one byte went out: an empty text reports false although the file has
// already been truncated. Truncating first means a shorter text leaves no tail of the old one, and
// the file is closed when the function returns.
bool writeText(const QString& path, const QString& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text.toUtf8()) > 0;
}

// A file that cannot be opened and an empty file both give an empty string, so weatherRetry()
// checks for that before it edits the text.
QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Reads the display text of one column from the top row down, in the order the model has at that
// moment. A sort therefore shows in the next call, while a list taken earlier keeps the old order.
QStringList column(const Viewer::Component::TimetableDataGrid* grid, int index)
{
    QStringList cells;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        cells.append(grid->model()->index(row, index).data().toString());
    return cells;
}

} // namespace

// Qt Test calls init() before and cleanup() after each test function, and once more for each data
// row, so every walk has its own folders, service and app. A walk calls start() first, which
// leaves the app on page 1, then alternates between input and pump(): the input helpers act at
// once, and pump() waits until the window shows the result. timetablePage() runs twice, once for
// each window size.
class WalkTimetableWeatherTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void timetablePage_data();
    void timetablePage();
    void weatherPage();
    void weatherRetry();

private:
    void start(const QSize& size = QSize(450, 800));
    bool pump(const std::function<bool()>& done, int timeoutMs = 20000);
    QWidget* visibleText(const QString& text) const;
    template <class T>
    T* shown() const
    {
        // The first match that is on screen wins, since the app may also hold widgets of the same
        // type that are hidden. With none it returns null, which lets pump() use the call as its
        // condition.
        for (T* widget : _App->findChildren<T*>())
            if (onScreen(widget))
                return widget;
        return nullptr;
    }
    // The centre of the widget in the coordinates of _App, which is what clickAt() takes. A widget
    // of 100 x 40 at (20, 300) has its centre at (49, 19) and gives (69, 319).
    QPoint whereDrawn(const QWidget* widget) const { return widget->mapTo(_App.get(), widget->rect().center()); }
    void clickAt(const QPoint& position);
    void clickText(const QString& text);
    void drag(const QPoint& from, const QPoint& to);
    void pressKey(Qt::Key key);
    double shownId() const;
    void saveShot(const QString& name) const;

    // Members are destroyed from the last to the first, so the app would go before the service and
    // the folders even without cleanup(), which keeps the same order.
    std::unique_ptr<Vantel::Tests::ManualClocks> _Clocks;
    std::unique_ptr<QTemporaryDir> _Storage;
    std::unique_ptr<QTemporaryDir> _Content;
    std::unique_ptr<ContentStandIn> _Service;
    std::unique_ptr<DovovorezeWendelau> _App;
};

void WalkTimetableWeatherTest::init()
{
    _Clocks = std::make_unique<Vantel::Tests::ManualClocks>();
    _Storage = std::make_unique<QTemporaryDir>();
    // Set before start() opens the app. The folder is new for each test, so nothing one walk has
    // stored is found by the next.
    StorageFolder::setPath(_Storage->path());
    _Content = std::make_unique<QTemporaryDir>();
    // The service works on a copy because weatherRetry() rewrites weather.xml; the demo content
    // itself stays as it is for the other tests.
    QVERIFY(Vantel::Tools::StandIn::ContentFolder::copy(QStringLiteral(VANTEL_DEMO_CONTENT_DIR), _Content->path(),
                                                        QString::fromUtf8(Vantel::BuildSettings::kEditionRolePassword)));
    _Service = std::make_unique<ContentStandIn>(_Content->path());
    QVERIFY(_Service->listen());
}

void WalkTimetableWeatherTest::cleanup()
{
    // _App is still null when a test stopped before start() could open it. The result of pump() is
    // ignored on purpose of teardown: a download that has not settled after 5 seconds does not
    // fail the test here.
    if (_App)
        pump([] { return Vantel::Tests::downloadSettled(); }, 5000);
    // The app goes first, while the service and the folders it was opened with still exist. The
    // clocks go last because the pump() above still needs them.
    _App.reset();
    Vantel::Tests::dropServiceInstances();
    _Service.reset();
    _Content.reset();
    _Storage.reset();
    _Clocks.reset();
}

void WalkTimetableWeatherTest::start(const QSize& size)
{
    _App = Vantel::Tests::openEdition(_Service.get(), size);
    QVERIFY(_App);
    // Both conditions count: the root page can be up while files are still being downloaded. The
    // walks rely on page 1 being shown when start() returns.
    QVERIFY(pump([&] { return shownId() == 1 && Vantel::Tests::downloadSettled(); }));
}

bool WalkTimetableWeatherTest::pump(const std::function<bool()>& done, int timeoutMs)
{
    return Vantel::Tests::Walk::pump(*_Clocks, done, timeoutMs);
}

QWidget* WalkTimetableWeatherTest::visibleText(const QString& text) const
{
    return Vantel::Tests::Walk::visibleText(_App.get(), text);
}

void WalkTimetableWeatherTest::clickAt(const QPoint& position)
{
    Vantel::Tests::Walk::clickAt(*_Clocks, _App.get(), position);
}

// Looks the text up once, without waiting, so the caller pumps first when the text is still to
// come. A missing text fails with its name in the message.
void WalkTimetableWeatherTest::clickText(const QString& text)
{
    QWidget* widget = visibleText(text);
    QVERIFY2(widget, qPrintable(QStringLiteral("\"%1\" is not on screen").arg(text)));
    clickAt(whereDrawn(widget));
}

void WalkTimetableWeatherTest::drag(const QPoint& from, const QPoint& to)
{
    QWindow* window = _App->windowHandle();
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, from);
    // Four moves with the button held, so the window sees a path and not one jump. From x = 400 to
    // x = 40 they land on 310, 220, 130 and 40; multiplying before dividing makes the last one
    // exactly the end point.
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(window, from + (to - from) * step / 4);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, to);
    _Clocks->runFrames(3);
}

void WalkTimetableWeatherTest::pressKey(Qt::Key key)
{
    Vantel::Tests::Walk::pressKey(*_Clocks, _App.get(), key);
}

double WalkTimetableWeatherTest::shownId() const
{
    return Vantel::Tests::Walk::shownId(_App.get());
}

// WALK_SHOTS=DIR keeps the window's pictures for a look.
void WalkTimetableWeatherTest::saveShot(const QString& name) const
{
    // The folder has to exist, since saving does not create it, and a failed save goes unnoticed.
    // The name "weather" gives DIR/timetable-weather-weather.png.
    if (qEnvironmentVariableIsSet("WALK_SHOTS"))
        _App->grab().save(QStringLiteral("%1/timetable-weather-%2.png").arg(qEnvironmentVariable("WALK_SHOTS"), name));
}

void WalkTimetableWeatherTest::timetablePage_data()
{
    // The column name and type have to match the QFETCH in timetablePage().
    QTest::addColumn<QSize>("window");
    QTest::newRow("portrait") << QSize(450, 800);
    QTest::newRow("landscape") << QSize(800, 450);
}

void WalkTimetableWeatherTest::timetablePage()
{
    QFETCH(QSize, window);
    start(window);
    clickText(QStringLiteral("Theorieunterricht"));
    QVERIFY(pump([&] { return shownId() == 30; }));
    QVERIFY(pump([&] { return shown<Viewer::Component::TimetableDataGrid>() != nullptr; }));
    saveShot(QStringLiteral("timetable-") + QTest::currentDataTag());
    // Fetched again after the wait, which has just shown that it is not null.
    auto* grid = shown<Viewer::Component::TimetableDataGrid>();
    // The regular timetable first: the first 160 lessons of the document,
    // in date order, with the header texts of the page.
    QCOMPARE(grid->model()->rowCount(), 160);
    QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Datum"));
    const QStringList dates = column(grid, 0);
    QCOMPARE(dates.first(), QStringLiteral("02.03.2026 08:00"));
    // No arrow over column 2 yet, so the arrow awaited after the click can only come from that
    // click.
    QVERIFY(!grid->header()->arrow(2));
    // The first cell is drawn where the learner sees it.
    const QRect firstCell = grid->visualRect(grid->model()->index(0, 0));
    // An overlap is enough: the cell may be cut off at the edge of the viewport.
    QVERIFY(grid->viewport()->rect().intersects(firstCell));

    // A touch on the header "Thema" sorts by the topic, and shows the arrow.
    Viewer::Component::TimetableDataGridHeader* header = grid->header();
    // The section position already takes horizontal scrolling into account. Only 30 pixels in from
    // the left edge, so just the start of the column has to be inside the narrow portrait window,
    // which the next check confirms.
    const QPoint thema = header->mapTo(_App.get(), QPoint(header->sectionViewportPosition(2) + 30, header->height() / 2));
    QVERIFY(_App->rect().contains(thema));
    clickAt(thema);
    QVERIFY(pump([&] { return grid->header()->arrow(2) != nullptr; }, 3000));
    QStringList topics = column(grid, 2);
    QStringList sorted = topics;
    // Plain QString comparison, by character code and not by German collation; the grid has to
    // sort the same way. Rows with the same topic give equal strings, so their order among
    // themselves does not matter.
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(topics, sorted);
    QVERIFY(!grid->header()->arrow(2)->pointsDown());
    // Again: the other way round.
    clickAt(thema);
    QVERIFY(pump([&] { return grid->header()->arrow(2)->pointsDown(); }, 3000));
    topics = column(grid, 2);
    // Turning the list round is enough for the descending order, again because equal topics cannot
    // be told apart.
    std::reverse(sorted.begin(), sorted.end());
    QCOMPARE(topics, sorted);

    // Back to the tiles with the back key.
    pressKey(Qt::Key_Escape);
    QVERIFY(pump([&] { return shownId() == 1; }, 3000));
}

void WalkTimetableWeatherTest::weatherPage()
{
    // A tall phone: the weather tile is on the first screen.
    start(kTallPhone);
    clickText(QStringLiteral("Wetter"));
    QVERIFY(pump([&] { return shownId() == 70; }));
    // Loading, then the weather of Wendelau.
    QVERIFY(pump([&] { return visibleText(QStringLiteral("12 °C")) != nullptr; }));
    saveShot(QStringLiteral("weather"));
    QVERIFY(visibleText(QStringLiteral("Wendelau")));
    QVERIFY(visibleText(QStringLiteral("Teilweise bewölkt")));
    QVERIFY(visibleText(QStringLiteral("Luftfeuchtigkeit: 64 %")));
    QVERIFY(visibleText(QStringLiteral("Di, 03.03.2026")));
    auto* control = shown<Viewer::Controls::WeatherControl>();
    QVERIFY(control);
    // A swipe to the left: the next day.
    const QRect area(control->mapTo(_App.get(), QPoint(0, 0)), control->size());
    // Three quarters of the way down: a control 800 high that starts at 100 is swiped at y = 700.
    // The ends stay 40 pixels inside both edges.
    const int y = area.top() + area.height() * 3 / 4;
    drag(QPoint(area.right() - 40, y), QPoint(area.left() + 40, y));
    QVERIFY(pump([&] { return visibleText(QStringLiteral("Mi, 04.03.2026")) != nullptr; }, 3000));
    // The arrow to the right: the last day; it then does nothing more.
    QWidget* right = nullptr;
    // Found by object name below this control; should several children carry the name, the last
    // one counts.
    for (QWidget* widget : control->findChildren<QWidget*>(QStringLiteral("iconRight")))
        right = widget;
    QVERIFY(onScreen(right));
    clickAt(whereDrawn(right));
    QVERIFY(pump([&] { return visibleText(QStringLiteral("Do, 05.03.2026")) != nullptr; }, 3000));
    QVERIFY(!right->isEnabled());
    // The arrow is disabled by now, so this click must leave the date as it is.
    clickAt(whereDrawn(right));
    QVERIFY(visibleText(QStringLiteral("Do, 05.03.2026")));
    saveShot(QStringLiteral("weather-last-day"));
    // Home with the back key.
    pressKey(Qt::Key_Escape);
    QVERIFY(pump([&] { return shownId() == 1; }, 3000));
}

void WalkTimetableWeatherTest::weatherRetry()
{
    // The service refuses the place at first.
    const QString file = _Content->filePath(QStringLiteral("weather.xml"));
    // Kept unchanged for the second half of the test, where it is written back.
    const QString original = readText(file);
    QVERIFY(!original.isEmpty());
    // replace() changes the string it is called on, hence the copy. Written before start(), so the
    // first request for Wendelau already meets the refusal. If the pattern were not in the file,
    // the wait for "Wiederholen" below would run into its 20 seconds.
    QVERIFY(writeText(file, QString(original).replace(QStringLiteral("<Refuse Location=\"Atlantis\""),
                                                      QStringLiteral("<Refuse Location=\"Wendelau\""))));
    // A tall phone: the weather tile is on the first screen.
    start(kTallPhone);
    clickText(QStringLiteral("Wetter"));
    QVERIFY(pump([&] { return shownId() == 70; }));
    QVERIFY(pump([&] { return visibleText(QStringLiteral("Wiederholen")) != nullptr; }));
    saveShot(QStringLiteral("weather-unavailable"));
    QVERIFY(visibleText(QStringLiteral("Der Inhalt kann leider nicht angezeigt werden!")));
    QVERIFY(!visibleText(QStringLiteral("12 °C")));
    // The service answers again; the learner asks once more.
    QVERIFY(writeText(file, original));
    clickText(QStringLiteral("Wiederholen"));
    QVERIFY(pump([&] { return visibleText(QStringLiteral("12 °C")) != nullptr; }));
    QVERIFY(!visibleText(QStringLiteral("Wiederholen")));
}

QTEST_MAIN(WalkTimetableWeatherTest)
#include "tst_WalkTimetableWeather.moc"

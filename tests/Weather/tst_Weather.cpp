// The weather control against the stand-in content service, and the
// weather icon table.

#include "BL/AppStringTableManager.h"
#include "BL/Controller.h"
#include "BL/SettingManager.h"
#include "Core/Components/StyleManager.h"
#include "Core/Components/VantelApplication.h"
#include "Core/Xml/XmlElement.h"
#include "ServiceAccess/Service/DataService.h"
#include "ServiceAccess/Transfer/Objects/Content.h"
#include "StandIn/ContentStandIn.h"
#include "Support/Clocks.h"
#include "Support/Credentials.h"
#include "Support/Files.h"
#include "Viewer/ControlFactory.h"
#include "Viewer/Controls/Data/WeatherIcons.h"
#include "Viewer/Controls/WeatherControl.h"
#include "Viewer/Language/German.h"
#include "Viewer/Skins/SymbolDisplay.h"
#include "Viewer/Skins/WeatherControlSkin.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

using namespace Vantel::Pagora::Viewer;
using Controls::WeatherControl;
using Controls::Data::WeatherIcons;
using Vantel::Core::Components::VantelApplication;
using Vantel::Core::Xml::XmlElement;
using Vantel::Pagora::BL::AppStringTableManager;
using Vantel::Pagora::BL::Controller;
using Vantel::Pagora::BL::SettingManager;
using Vantel::Pagora::ServiceAccess::Transfer::Objects::Content;
using Vantel::Tools::StandIn::ContentStandIn;
using Vantel::Tools::StandIn::Fault;

namespace {

// Wraps the element in a content item with fixed ids. The text goes in as markup, unescaped, so it
// has to be well-formed XML; the caller owns the result.
std::unique_ptr<Content> contentOf(const QString& element)
{
    return Content::fromXML(XmlElement::parse(
        QStringLiteral("<ContentItem contentId=\"9\" parentId=\"1\" isActive=\"true\" position=\"1\">%1</ContentItem>")
            .arg(element)));
}

// Works for one digit only, since the digit is pasted into the texts. day(2, "rain") gives the day
// T2, the date 02.03.2026, a low of 2 °C, a high of 12 °C, and "rain" as both condition and icon.
// The first arg() fills every %1, the second every %2.
QString day(int n, const QString& icon)
{
    return QStringLiteral("<Forecast><DayOfWeek>T%1</DayOfWeek><Date>0%1.03.2026</Date><TempLow>%1 °C</TempLow>"
                          "<TempHigh>1%1 °C</TempHigh><Condition>%2</Condition><Icon>%2</Icon></Forecast>")
        .arg(n)
        .arg(icon);
}

// The condition is written "sunny" and the icon "Sunny", so a test that finds the sunny picture
// also shows that case does not matter. The date is the day init() sets the clock to.
const QString kCurrent = QStringLiteral(
    "<Current><DayOfWeek>Mo</DayOfWeek><Date>02.03.2026</Date><Temp>12 °C</Temp><Condition>sunny</Condition>"
    "<Humidity>64 %</Humidity><WindSpeed>14 km/h</WindSpeed><WindDirection>SW</WindDirection><Icon>Sunny</Icon>"
    "</Current>");

// weather.xml of one place whose Weather element holds `inner`.
QString weatherFile(const QString& inner)
{
    // Several elements can be passed one after the other, as in kCurrent + day(1, "sunny") +
    // day(2, "rain"); their order becomes the order of the forecast list.
    return QStringLiteral("<WeatherResponse><Content><Weather><City><Name>Wendelau</Name></City>%1</Weather>"
                          "</Content></WeatherResponse>")
        .arg(inner);
}

} // namespace

// Each test gets its own service on its own copy of the demo content. The usual path is
// writeWeather() for the answer or setFault() for a disturbance, then makeControl(), which sends
// the request, then pump() until the control is initialized or unavailable. A test without
// writeWeather() gets the demo's own weather. The controller, settings, string tables and styles
// are shared singletons, which is why cleanup() resets them one by one.
class WeatherTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void iconTable_data();
    void iconTable();
    void everyPictureIsDrawn();
    void isNight_data();
    void isNight();
    void registry();
    void request_data();
    void request();
    void answers_data();
    void answers();
    void pagingBySwipes();
    void arrowsWhileNotShown();
    void statesOnRetry();
    void nightPicture_data();
    void nightPicture();
    void conditionTranslated();
    void answerAfterDisposeIsDropped();
    void answerAfterDestructionIsDropped();
    void listRebuiltFromEachAnswer();
    void servicePlaces();
    void longTextsStayBounded();

private:
    void writeWeather(const QString& text);
    bool pump(const std::function<bool()>& done, int timeoutMs = 10000);
    std::unique_ptr<WeatherControl> makeControl(const QString& element, Content** keep = nullptr);
    void swipe(WeatherControl& control, int dx);

    std::unique_ptr<Vantel::Tests::ManualClocks> _Clocks;
    std::unique_ptr<VantelApplication> _App;
    std::unique_ptr<QTemporaryDir> _Folder;
    std::unique_ptr<ContentStandIn> _Service;
    // Owns what the control gets as a plain pointer. The controls are local to the tests, so they
    // are gone before cleanup() releases this.
    std::unique_ptr<Content> _Content;
    // The text of each call the service received, in order; its size tells how many requests were
    // sent.
    QStringList _Received;
};

void WeatherTest::init()
{
    // Noon, so the current picture is the day picture unless a test moves the clock, as
    // nightPicture() does.
    _Clocks = std::make_unique<Vantel::Tests::ManualClocks>(
        QDateTime(QDate(2026, 3, 2), QTime(12, 0)).toMSecsSinceEpoch());
    _App = std::make_unique<VantelApplication>();
    AppStringTableManager::Instance()->InitialStringTable(Language::German());
    _Folder = std::make_unique<QTemporaryDir>();
    // A copy, because writeWeather() overwrites weather.xml in it.
    QVERIFY(Vantel::Tests::copyFolder(QStringLiteral(VANTEL_DEMO_CONTENT_DIR), _Folder->path()));
    _Service = std::make_unique<ContentStandIn>(_Folder->path());
    QVERIFY(_Service->listen());
    // The test object lives through all tests, so the calls of the one before have to go.
    _Received.clear();
    // The connection ends with the service in cleanup(), so making it again here does not record a
    // call twice.
    connect(_Service.get(), &ContentStandIn::callReceived, this, [this](const QString& text) { _Received << text; });
    // Only after listen() has succeeded, and before any control can send a request.
    SettingManager::instance().setServiceWSDL(_Service->wsdlUrl());
    SettingManager::instance().setServiceRequestTimeout(10);
    Controller::instance()->setCredentials(Vantel::Tests::signIn());
}

void WeatherTest::cleanup()
{
    // An open request would otherwise lose its service halfway. After 5 seconds teardown goes on
    // regardless, as the result is not checked.
    pump([] { return !Controller::instance()->hasPendingRequests(); }, 5000);
    _Content.reset();
    // Objects released with deleteLater() wait for an event loop, and none runs here any more.
    // This deletes them now, while the singletons and the application object still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Controller::resetInstance();
    Vantel::Pagora::ServiceAccess::Service::DataService::resetInstance();
    _Service.reset();
    _Folder.reset();
    AppStringTableManager::resetInstance();
    SettingManager::instance().resetForTest();
    Vantel::Core::Components::StyleManager::instance().resetForTest();
    _App.reset();
    _Clocks.reset();
}

// Replaces the whole file the service answers from, so it has to run before makeControl() sends
// the request.
void WeatherTest::writeWeather(const QString& text)
{
    QVERIFY(Vantel::Tests::writeFile(QDir(_Folder->path()).filePath(QStringLiteral("weather.xml")), text.toUtf8()));
}

// Two clocks are at work: the limit is measured in real time, while the frames run on the manual
// clock. A condition that already holds returns without waiting.
bool WeatherTest::pump(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        // Checked only after done() has said no, so a condition that comes true in the last round
        // still counts.
        if (timer.elapsed() > timeoutMs)
            return false;
        _Clocks->runFrames(1);
        // Lets the event loop run, without which no answer from the service would arrive.
        QTest::qWait(5);
    }
    // Two more frames after the condition holds, so that what it set off in the skin has been
    // carried out before the test looks at it. A timeout returns without them.
    _Clocks->runFrames(2);
    return true;
}

// Returns a control that is shown and has just asked for its weather. No event loop has run on the
// way, so the tests can still see the "loading" state right after the call.
std::unique_ptr<WeatherControl> WeatherTest::makeControl(const QString& element, Content** keep)
{
    _Content = contentOf(element);
    if (keep)
        *keep = _Content.get();
    auto control = std::make_unique<WeatherControl>();
    // Before initializeControl(), because the request takes its city from the content.
    control->setContent(_Content.get());
    control->resize(450, 700);
    control->initializeControl();
    // Needed for the tests that ask whether a part is visible: a child of a hidden widget never
    // is.
    control->show();
    _Clocks->runFrames(2);
    return control;
}

void WeatherTest::swipe(WeatherControl& control, int dx)
{
    // Half the distance to the other side of the middle, so the move stays centred. In a control
    // 450 wide, dx = -150 runs from x = 300 to x = 150, a swipe to the left; dx = 10 runs from 220
    // to 230. The 4 pixels downwards keep it slightly off a straight line.
    const QPoint from(control.width() / 2 - dx / 2, control.height() - 40);
    QTest::mousePress(&control, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(&control, from + QPoint(dx, 4));
    QTest::mouseRelease(&control, Qt::LeftButton, Qt::NoModifier, from + QPoint(dx, 4));
    _Clocks->runFrames(2);
}

void WeatherTest::iconTable_data()
{
    QTest::addColumn<QString>("code"); // "<none>": no code at all
    QTest::addColumn<bool>("night");
    QTest::addColumn<QString>("picture");

    // Code, day picture, night picture. Ten codes, such as "rain" and "cloudy", name the same
    // picture twice because day and night do not differ for them; the other thirteen have a night
    // picture of their own.
    const QList<std::tuple<const char*, QString, QString>> table = {
        {"chance_of_rain", WeatherIcons::CHANCE_OF_RAIN, WeatherIcons::CHANCE_OF_RAIN_NIGHT},
        {"chance_of_snow", WeatherIcons::CHANCE_OF_SNOW, WeatherIcons::CHANCE_OF_SNOW_NIGHT},
        {"chance_of_storm", WeatherIcons::CHANCE_OF_STORM, WeatherIcons::CHANCE_OF_STORM_NIGHT},
        {"chance_of_tstorm", WeatherIcons::CHANCE_OF_TSTORM, WeatherIcons::CHANCE_OF_TSTORM_NIGHT},
        {"cloudy", WeatherIcons::CLOUDY, WeatherIcons::CLOUDY},
        {"dust", WeatherIcons::DUST, WeatherIcons::DUST},
        {"flurries", WeatherIcons::FLURRIES, WeatherIcons::FLURRIES_NIGHT},
        {"fog", WeatherIcons::FOG, WeatherIcons::FOG_NIGHT},
        {"haze", WeatherIcons::HAZE, WeatherIcons::HAZE_NIGHT},
        {"icy", WeatherIcons::ICY, WeatherIcons::ICY},
        {"mist", WeatherIcons::MIST, WeatherIcons::MIST_NIGHT},
        {"mostly_cloudy", WeatherIcons::MOSTLY_CLOUDY, WeatherIcons::MOSTLY_CLOUDY_NIGHT},
        {"mostly_sunny", WeatherIcons::MOSTLY_SUNNY, WeatherIcons::MOSTLY_SUNNY_NIGHT},
        {"partly_cloudy", WeatherIcons::PARTLY_CLOUDY, WeatherIcons::PARTLY_CLOUDY_NIGHT},
        {"rain_snow", WeatherIcons::RAIN_SNOW, WeatherIcons::RAIN_SNOW},
        {"rain", WeatherIcons::RAIN, WeatherIcons::RAIN},
        {"showers", WeatherIcons::SHOWERS, WeatherIcons::SHOWERS},
        {"sleet", WeatherIcons::SLEET, WeatherIcons::SLEET},
        {"smoke", WeatherIcons::SMOKE, WeatherIcons::SMOKE_NIGHT},
        {"snow", WeatherIcons::SNOW, WeatherIcons::SNOW},
        {"storm", WeatherIcons::STORM, WeatherIcons::STORM},
        {"sunny", WeatherIcons::SUNNY, WeatherIcons::SUNNY_NIGHT},
        {"thunderstorm", WeatherIcons::THUNDERSTORM, WeatherIcons::THUNDERSTORM},
    };
    // Two rows for each of the 23 codes, 46 in all.
    for (const auto& [code, dayPicture, nightPicture] : table) {
        QTest::addRow("%s by day", code) << QString::fromLatin1(code) << false << dayPicture;
        QTest::addRow("%s by night", code) << QString::fromLatin1(code) << true << nightPicture;
    }
    // Codes are matched without regard to case.
    QTest::newRow("Sunny by night") << "Sunny" << true << WeatherIcons::SUNNY_NIGHT;
    QTest::newRow("SUNNY by day") << "SUNNY" << false << WeatherIcons::SUNNY;
    QTest::newRow("Chance_Of_Rain by night") << "Chance_Of_Rain" << true << WeatherIcons::CHANCE_OF_RAIN_NIGHT;
    // The code has to match as a whole: a blank at either end is not trimmed, and the same goes
    // for the file names and paths further down.
    QTest::newRow("sunny and a blank") << "sunny " << false << WeatherIcons::DUNNO;
    QTest::newRow("a blank and sunny") << " sunny" << true << WeatherIcons::DUNNO;
    QTest::newRow("empty") << "" << false << WeatherIcons::DUNNO;
    QTest::newRow("no code") << "<none>" << true << WeatherIcons::DUNNO;
    QTest::newRow("a file name") << "sunny.gif" << false << WeatherIcons::DUNNO;
    QTest::newRow("a path") << "/ig/images/weather/sunny.gif" << false << WeatherIcons::DUNNO;
    QTest::newRow("a folder") << "images/sunny" << true << WeatherIcons::DUNNO;
    // The value the function returns is not accepted as a code, so a result cannot be passed in
    // again.
    QTest::newRow("a picture's own path") << WeatherIcons::SUNNY << false << WeatherIcons::DUNNO;
    QTest::newRow("unknown") << "tornado" << false << WeatherIcons::DUNNO;
    QTest::newRow("dunno") << "dunno" << false << WeatherIcons::DUNNO;
    // "loading" is a state of the control, so as a code from the service it counts as unknown.
    QTest::newRow("loading is never an answer") << "loading" << false << WeatherIcons::DUNNO;
}

void WeatherTest::iconTable()
{
    QFETCH(QString, code);
    QFETCH(bool, night);
    QFETCH(QString, picture);
    // The column holds a QString, which cannot say "no value", so the marker text stands for it.
    // The empty string stays a case of its own.
    const std::optional<QString> given = code == QLatin1String("<none>") ? std::nullopt : std::optional(code);
    QCOMPARE(WeatherIcons::getWeatherIcon(given, night), picture);
}

void WeatherTest::everyPictureIsDrawn()
{
    const QStringList all = WeatherIcons::all();
    // The icon table above uses 23 day constants, 13 separate night constants and DUNNO, 37
    // together; the list holds one more.
    QCOMPARE(all.size(), 38);
    // A set drops duplicates, so the same size means that no picture is listed twice.
    QCOMPARE(QSet<QString>(all.begin(), all.end()).size(), 38);
    for (const QString& picture : all) {
        QSvgRenderer renderer(picture);
        QVERIFY2(renderer.isValid(), qPrintable(picture));
        // Starts fully transparent, so a pixel with any alpha afterwards was drawn by the picture.
        QImage image(64, 64, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        // The painter has to let go of the image before its pixels are read.
        painter.end();
        int drawn = 0;
        // Every second pixel in both directions gives 32 x 32 = 1024 samples. More than 20 of them
        // have to be drawn, which an empty but valid SVG would not reach.
        for (int y = 0; y < 64; y += 2)
            for (int x = 0; x < 64; x += 2)
                drawn += qAlpha(image.pixel(x, y)) > 0;
        QVERIFY2(drawn > 20, qPrintable(picture));
    }
    // A night picture differs from its day picture.
    QVERIFY(QFile(WeatherIcons::SUNNY).size() > 0);
    // The bytes of the files are compared, not the rendered pictures. The size check above rules
    // out that the day file is empty.
    QFile sunny(WeatherIcons::SUNNY);
    QFile sunnyNight(WeatherIcons::SUNNY_NIGHT);
    QVERIFY(sunny.open(QIODevice::ReadOnly) && sunnyNight.open(QIODevice::ReadOnly));
    QVERIFY(sunny.readAll() != sunnyNight.readAll());
}

void WeatherTest::isNight_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<bool>("night");
    // Night runs from 22:00 inclusive to 06:00 exclusive. The rows sit on both sides of each
    // limit, with 59 seconds for the last moment before it.
    QTest::newRow("21:59") << QTime(21, 59, 59) << false;
    QTest::newRow("22:00") << QTime(22, 0) << true;
    QTest::newRow("midnight") << QTime(0, 0) << true;
    QTest::newRow("05:59") << QTime(5, 59, 59) << true;
    QTest::newRow("06:00") << QTime(6, 0) << false;
    QTest::newRow("noon") << QTime(12, 0) << false;
}

void WeatherTest::isNight()
{
    QFETCH(QTime, time);
    QFETCH(bool, night);
    QCOMPARE(WeatherControl::isNight(QDateTime(QDate(2026, 3, 2), time)), night);
}

void WeatherTest::registry()
{
    // The factory returns the general control type, so the cast shows that the name leads to the
    // weather control.
    auto control = ControlFactory::getControl(QStringLiteral("Weather"));
    QVERIFY(qobject_cast<WeatherControl*>(control.get()));
    QVERIFY(control->allowFullscreen());
}

void WeatherTest::request_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("location");
    QTest::addColumn<bool>("hasCity");
    // The umlaut has to survive the way from the content into the request text.
    QTest::newRow("a city") << "<Weather city=\"Sankt Pölten\"/>" << "Location=\"Sankt Pölten\"" << true;
    // A missing city and an empty one send the same empty location; only hasCity() tells them
    // apart, which the test checks separately.
    QTest::newRow("no city") << "<Weather/>" << "Location=\"\"" << false;
    QTest::newRow("an empty city") << "<Weather city=\"\"/>" << "Location=\"\"" << true;
}

void WeatherTest::request()
{
    QFETCH(QString, element);
    QFETCH(QString, location);
    QFETCH(bool, hasCity);
    auto control = makeControl(element);
    QVERIFY(pump([&] { return control->isInitialized(); }));
    // One request for one initialisation, so the check below can take the first text.
    QCOMPARE(_Received.size(), 1);
    QVERIFY2(_Received.first().contains(QStringLiteral("WeatherRequest")) && _Received.first().contains(location),
             qPrintable(_Received.first()));
    QCOMPARE(control->hasCity(), hasCity);
    // Without a city no place name is shown, whatever the answer names.
    if (!hasCity)
        QCOMPARE(control->City(), QString());
    else if (element.contains(QLatin1String("Pölten")))
        QCOMPARE(control->City(), QStringLiteral("Sankt Pölten"));
    // No loading box for it.
    QVERIFY(Controller::instance()->isSilentRequest());
}

// The rows pin down two rules. The state is "weather" only with exactly one Current element, so
// none and two both end in "unavailable". The forecast list is filled from two Forecast elements
// on, while a single one gives an empty list. The right arrow needs both the weather state and a
// further day.
void WeatherTest::answers_data()
{
    QTest::addColumn<QString>("weather");
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("days");
    QTest::addColumn<bool>("rightArrow");

    QTest::newRow("current and three days") << weatherFile(kCurrent + day(1, "sunny") + day(2, "rain") + day(3, "fog"))
                                            << "weather" << 3 << true;
    QTest::newRow("current and one day: no forecast")
        << weatherFile(kCurrent + day(1, "sunny")) << "weather" << 0 << false;
    QTest::newRow("current and two days") << weatherFile(kCurrent + day(1, "sunny") + day(2, "rain")) << "weather" << 2
                                          << true;
    // The days are still counted although the state is "unavailable"; the arrow stays off because
    // of the state.
    QTest::newRow("forecast without current") << weatherFile(day(1, "sunny") + day(2, "rain")) << "unavailable" << 2
                                              << false;
    QTest::newRow("two currents") << weatherFile(kCurrent + kCurrent + day(1, "a") + day(2, "b")) << "unavailable" << 2
                                  << false;
    QTest::newRow("no Weather element")
        << QStringLiteral("<WeatherResponse><Content><Other/></Content></WeatherResponse>") << "unavailable" << 0
        << false;
    QTest::newRow("no Content: cannot be read")
        << QStringLiteral("<WeatherResponse><Weather/></WeatherResponse>") << "unavailable" << 0 << false;
    QTest::newRow("an empty Content")
        << QStringLiteral("<WeatherResponse><Content/><Content/></WeatherResponse>") << "unavailable" << 0 << false;
    // The service answers here, but with a refusal for the place, and the control shows the same
    // state as for an answer it cannot use.
    QTest::newRow("refused by the service")
        << QStringLiteral("<WeatherResponse><Refuse Location=\"Wendelau\" Code=\"WeatherNotFound\"/></WeatherResponse>")
        << "unavailable" << 0 << false;
}

void WeatherTest::answers()
{
    QFETCH(QString, weather);
    QFETCH(QString, state);
    QFETCH(int, days);
    QFETCH(bool, rightArrow);
    writeWeather(weather);
    auto control = makeControl(QStringLiteral("<Weather city=\"Wendelau\"/>"));
    QCOMPARE(control->getCurrentSkinState(), QStringLiteral("loading"));
    // Waits for either outcome, so a wrong state fails at the comparison below with both names and
    // not by a timeout after 10 seconds.
    QVERIFY(pump([&] { return control->isInitialized() || control->isUnavailable(); }));
    QCOMPARE(control->getCurrentSkinState(), state);
    QCOMPARE(control->skin()->currentState(), state);
    QCOMPARE(int(control->forecasts().size()), days);
    QWidget* left = control->skin()->part(QStringLiteral("iconLeft"));
    QWidget* right = control->skin()->part(QStringLiteral("iconRight"));
    // Off in every row: the list starts at its first day, or there is no list.
    QVERIFY(!left->isEnabled());
    // A disabled arrow is drawn at 0.3 and an enabled one at 1.0, so both values follow from
    // isEnabled().
    QCOMPARE(left->property("alpha").toDouble(), 0.3);
    QCOMPARE(right->isEnabled(), rightArrow);
    QCOMPARE(right->property("alpha").toDouble(), rightArrow ? 1.0 : 0.3);
    auto* skin = qobject_cast<Skins::WeatherControlSkin*>(control->skin());
    QWidget* retry = skin->part(QStringLiteral("btnRetry"));
    QWidget* weatherGroup = skin->part(QStringLiteral("grpWeather"));
    QCOMPARE(retry->isVisible(), state == QLatin1String("unavailable"));
    QCOMPARE(weatherGroup->isVisible(), state == QLatin1String("weather"));
    if (state == QLatin1String("weather")) {
        QCOMPARE(control->Current()->Temp(), QStringLiteral("12 °C"));
        QCOMPARE(control->Current()->WindDirection(), QStringLiteral("SW"));
        QCOMPARE(skin->fullText(QStringLiteral("lblTemp")), QStringLiteral("12 °C"));
        QCOMPARE(skin->fullText(QStringLiteral("lblCity")), QStringLiteral("Wendelau"));
        // A caption the string tables lack is left out, never shown as its key.
        QCOMPARE(skin->fullText(QStringLiteral("lblHumidity")), QStringLiteral("64 %"));
        // Speed and direction share one label, joined by a blank: "14 km/h" and "SW".
        QCOMPARE(skin->fullText(QStringLiteral("lblWind")), QStringLiteral("14 km/h SW"));
        QVERIFY(!skin->part(QStringLiteral("grpStatus"))->isVisible());
        // Noon: the day picture, whatever the case of the code.
        QCOMPARE(control->currentIcon(), WeatherIcons::SUNNY);
        // The rows in the weather state have 0, 2 or 3 days, so "at least 2" here is the same as
        // "has a forecast".
        QCOMPARE(control->Forecast() != nullptr, days >= 2);
        QCOMPARE(skin->fullText(QStringLiteral("lblForecastDay")).isEmpty(), days < 2);
    }
}

void WeatherTest::pagingBySwipes()
{
    writeWeather(weatherFile(kCurrent + day(1, "sunny") + day(2, "rain") + day(3, "fog")));
    auto control = makeControl(QStringLiteral("<Weather city=\"Wendelau\"/>"));
    // Before the answer a swipe has no effect, as arrowsWhileNotShown() checks.
    QVERIFY(pump([&] { return control->isInitialized(); }));
    QWidget* left = control->skin()->part(QStringLiteral("iconLeft"));
    QWidget* right = control->skin()->part(QStringLiteral("iconRight"));
    QCOMPARE(control->Forecast()->DayOfWeek(), QStringLiteral("T1"));
    QCOMPARE(left->property("alpha").toDouble(), 0.3);
    QCOMPARE(right->property("alpha").toDouble(), 1.0);
    // A swipe towards the left shows the next day.
    swipe(*control, -150);
    QCOMPARE(control->Forecast()->DayOfWeek(), QStringLiteral("T2"));
    QVERIFY(left->isEnabled());
    QCOMPARE(control->forecastIcon(), WeatherIcons::RAIN);
    swipe(*control, -150);
    QCOMPARE(control->Forecast()->DayOfWeek(), QStringLiteral("T3"));
    QVERIFY(!right->isEnabled());
    QCOMPARE(right->property("alpha").toDouble(), 0.3);
    // The list does not wrap round: at the last day the index stays at 2.
    swipe(*control, -150);
    QCOMPARE(control->forecastIndex(), 2);
    // Short or upright moves are no swipes.
    swipe(*control, 10);
    QCOMPARE(control->forecastIndex(), 2);
    // Towards the right: the day before; and the arrows do the same.
    swipe(*control, 150);
    QCOMPARE(control->Forecast()->DayOfWeek(), QStringLiteral("T2"));
    // The index goes from 1 to 0 here and back to 1 with the right arrow, so the label below
    // counts from one: index 1 of 3 days reads "2 / 3".
    QTest::mouseClick(left, Qt::LeftButton);
    _Clocks->runFrames(2);
    QCOMPARE(control->forecastIndex(), 0);
    QVERIFY(!left->isEnabled());
    QTest::mouseClick(right, Qt::LeftButton);
    _Clocks->runFrames(2);
    QCOMPARE(control->forecastIndex(), 1);
    auto* skin = qobject_cast<Skins::WeatherControlSkin*>(control->skin());
    QCOMPARE(skin->fullText(QStringLiteral("lblPosition")), QStringLiteral("2 / 3"));
}

void WeatherTest::arrowsWhileNotShown()
{
    // Loading: a swipe does nothing; unavailable: nor does it.
    _Service->setFault(Fault::delay(300).only(1));
    auto control = makeControl(QStringLiteral("<Weather city=\"Wendelau\"/>"));
    swipe(*control, -150);
    swipe(*control, 150);
    QCOMPARE(control->forecastIndex(), 0);
    QVERIFY(!control->skin()->part(QStringLiteral("iconRight"))->isEnabled());
    // The first request has to be finished before the fault is changed, or the error could hit
    // that one and not the second control's.
    QVERIFY(pump([&] { return control->isInitialized(); }));
    // Without only(1) this fault stays in force; it goes with the service in cleanup().
    _Service->setFault(Fault::errorResponse(QStringLiteral("ServiceError")));
    auto other = makeControl(QStringLiteral("<Weather city=\"Wendelau\"/>"));
    QVERIFY(pump([&] { return other->isUnavailable(); }));
    swipe(*other, -150);
    QCOMPARE(other->forecastIndex(), 0);
    QVERIFY(!other->Forecast());
}

void WeatherTest::statesOnRetry()
{
    // Only the first call fails, so the retry further down meets a service that answers.
    _Service->setFault(Fault::errorResponse(QStringLiteral("ServiceError")).only(1));
    auto control = makeControl(QStringLiteral("<Weather city=\"Wendelau\"/>"));
    // Taken before any pump(), while the control is still loading.
    QStringList states{control->skin()->currentState()};
    QVERIFY(pump([&] { return control->isUnavailable(); }));
    states << control->skin()->currentState();
    // No message box: the page shows the state.
    QWidget* retry = control->skin()->part(QStringLiteral("btnRetry"));
    QVERIFY(retry->isVisible());
    QTest::mouseClick(retry, Qt::LeftButton);
    _Clocks->runFrames(2);
    // Read before the event loop runs again, so the second "loading" is seen and not skipped by a
    // quick answer.
    states << control->skin()->currentState();
    QVERIFY(pump([&] { return control->isInitialized(); }));
    states << control->skin()->currentState();
    QCOMPARE(states, (QStringList{"loading", "unavailable", "loading", "weather"}));
    // One request for the first attempt and one for the click on the button.
    QCOMPARE(_Received.size(), 2);
    // "weather" is final.
    control->retry();
    QCOMPARE(control->getCurrentSkinState(), QStringLiteral("weather"));
}

void WeatherTest::nightPicture_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("current");
    // The same limits as in isNight_data(), but tested through the finished control, which takes
    // the time from the test's clock.
    QTest::newRow("21:59") << QTime(21, 59) << WeatherIcons::PARTLY_CLOUDY;
    QTest::newRow("22:00") << QTime(22, 0) << WeatherIcons::PARTLY_CLOUDY_NIGHT;
    QTest::newRow("05:59") << QTime(5, 59) << WeatherIcons::PARTLY_CLOUDY_NIGHT;
    QTest::newRow("06:00") << QTime(6, 0) << WeatherIcons::PARTLY_CLOUDY;
}

void WeatherTest::nightPicture()
{
    QFETCH(QTime, time);
    QFETCH(QString, current);
    // Set before the control exists, so the answer is handled at this time of day.
    _Clocks->now.setNow(QDateTime(QDate(2026, 3, 2), time));
    // The demo's first place: partly cloudy now, sunny tomorrow.
    auto control = makeControl(QStringLiteral("<Weather city=\"Wendelau\"/>"));
    QVERIFY(pump([&] { return control->isInitialized(); }));
    QCOMPARE(control->currentIcon(), current);
    // Forecast pictures are day pictures.
    QCOMPARE(control->forecastIcon(), WeatherIcons::SUNNY);
    // The skin draws them.
    auto* shownCurrent = qobject_cast<Skins::SymbolDisplay*>(control->skin()->part(QStringLiteral("iconCurrent")));
    auto* shownForecast = qobject_cast<Skins::SymbolDisplay*>(control->skin()->part(QStringLiteral("iconForecast")));
    QVERIFY(shownCurrent && shownForecast);
    // The control only names the picture; this checks that the same name reached the widget that
    // draws it.
    QCOMPARE(shownCurrent->source(), current);
    QCOMPARE(shownForecast->source(), WeatherIcons::SUNNY);
    QVERIFY(!shownCurrent->pictureRect().isEmpty());
    const QImage drawn = shownCurrent->grab().toImage();
    int inked = 0;
    // Samples every fourth pixel and counts those darker than a near-white background. More than
    // 10 are needed, so a blank widget fails even though its source is right.
    for (int y = 0; y < drawn.height(); y += 4)
        for (int x = 0; x < drawn.width(); x += 4)
            inked += QColor(drawn.pixel(x, y)).lightness() < 230;
    QVERIFY2(inked > 10, "the current picture is not drawn");
}

void WeatherTest::conditionTranslated()
{
    // The second day carries a code that neither the string table nor the icon table knows.
    writeWeather(weatherFile(kCurrent + day(1, "sunny") + day(2, "x_unknown")));
    auto control = makeControl(QStringLiteral("<Weather city=\"Wendelau\"/>"));
    QVERIFY(pump([&] { return control->isInitialized(); }));
    // The built-in German table has no weather codes: the key in brackets.
    QCOMPARE(control->Current()->Condition(), QStringLiteral("[WeatherCode_sunny]"));
    QCOMPARE(control->forecasts()[1]->Condition(), QStringLiteral("[WeatherCode_x_unknown]"));
    // The icon keeps the raw code from the answer; only the condition goes through the string
    // table.
    QCOMPARE(control->forecasts()[1]->Icon(), QStringLiteral("x_unknown"));
    // Moves from day 1 to day 2, so that forecastIcon() speaks of the unknown code.
    control->HandleClickRight();
    QCOMPARE(control->forecastIcon(), WeatherIcons::DUNNO);
}

void WeatherTest::answerAfterDisposeIsDropped()
{
    // The delay keeps the answer away until the control has been disposed of.
    _Service->setFault(Fault::delay(300).only(1));
    auto control = makeControl(QStringLiteral("<Weather city=\"Wendelau\"/>"));
    control->disposeControl();
    // Waits for the request and not for the control, because the control is expected not to change
    // at all.
    QVERIFY(pump([] { return !Controller::instance()->hasPendingRequests(); }));
    QCOMPARE(control->getCurrentSkinState(), QStringLiteral("loading"));
    QVERIFY(!control->Current());
    QVERIFY(control->forecasts().isEmpty());
}

void WeatherTest::answerAfterDestructionIsDropped()
{
    _Service->setFault(Fault::delay(300).only(1));
    auto control = makeControl(QStringLiteral("<Weather city=\"Wendelau\"/>"));
    // Destroyed with its request still open. The late answer must find its way to nobody; touching
    // the control then would be a use after destruction.
    control.reset();
    QVERIFY(pump([] { return !Controller::instance()->hasPendingRequests(); }));
    // Shows that the request did reach the service, so there was an answer to drop.
    QCOMPARE(_Received.size(), 1);
}

void WeatherTest::listRebuiltFromEachAnswer()
{
    auto control = makeControl(QStringLiteral("<Weather city=\"Wendelau\"/>"));
    QVERIFY(pump([&] { return control->isInitialized(); }));
    QCOMPARE(control->forecasts().size(), 3);
    // Leaves the first day on purpose: otherwise the index of 0 checked below would prove nothing.
    control->HandleClickRight();
    // A second answer (a new initialisation) replaces the list, from its first day.
    writeWeather(weatherFile(kCurrent + day(1, "snow") + day(2, "rain")));
    control->initializeControl();
    // isInitialized() may still be true from the first answer, so the wait looks at the length of
    // the list, which goes from 3 to 2.
    QVERIFY(pump([&] { return control->forecasts().size() == 2; }));
    QCOMPARE(control->forecastIndex(), 0);
    QCOMPARE(control->Forecast()->Icon(), QStringLiteral("snow"));
}

void WeatherTest::servicePlaces()
{
    // The stand-in's places: its own name for a known place, the asked
    // name for another one.
    auto control = makeControl(QStringLiteral("<Weather city=\"innsbruck\"/>"));
    QVERIFY(pump([&] { return control->isInitialized(); }));
    // Asked for as "innsbruck" and shown as the service spells it, so the name in the answer wins
    // over the one in the content.
    QCOMPARE(control->City(), QStringLiteral("Innsbruck"));
    QCOMPARE(control->Current()->Icon(), QStringLiteral("snow"));
    auto other = makeControl(QStringLiteral("<Weather city=\"Atlantis\"/>"));
    QVERIFY(pump([&] { return other->isUnavailable(); }));
}

void WeatherTest::longTextsStayBounded()
{
    const QString huge(200000, QLatin1Char('W'));
    // The copy is needed because replace() works in place and kCurrent is constant. The days are
    // added after the replacement, so the high of 12 °C on the second day is left alone and only
    // the current temperature becomes huge.
    writeWeather(weatherFile(QString(kCurrent).replace(QStringLiteral("12 °C"), huge) + day(1, "a") + day(2, "b")));
    auto control = makeControl(QStringLiteral("<Weather city=\"Wendelau\"/>"));
    QVERIFY(pump([&] { return control->isInitialized(); }));
    auto* skin = qobject_cast<Skins::WeatherControlSkin*>(control->skin());
    // The text kept for the label is cut too, not just what is drawn: 200000 characters in, at
    // most 2000 kept.
    QVERIFY(skin->fullText(QStringLiteral("lblTemp")).size() <= 2000);
    auto* label = qobject_cast<QLabel*>(skin->part(QStringLiteral("lblTemp")));
    QVERIFY(label);
    // By default QLabel guesses whether a text is rich text. A fixed plain format shows markup in
    // an answer as characters and does not interpret it.
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QVERIFY(label->text().size() < 2000);
}

QTEST_MAIN(WeatherTest)
#include "tst_Weather.moc"

/*
 * Maps weather condition codes to the resource paths of SVG pictures. The paths are built once
 * during static initialisation, and the lookup table holds pointers to them, so a lookup builds no
 * path text. Both public queries first register the resource bundle, because a path opens nothing
 * until Qt knows the bundle. A lookup goes from the optional code through a length check and a
 * lowercase match to the day or night entry, and each miss ends at the same fallback picture.
 */
#include "WeatherIcons.h"

#include <QHash>
#include <utility>

// Stays outside every namespace because Q_INIT_RESOURCE declares the bundle's init function where
// it is used. Inside a namespace that declaration would name a different function and the link
// would fail. The explicit call matters when the resources sit in a static library, where the
// linker may otherwise drop them.
static void initWeatherResources()
{
    Q_INIT_RESOURCE(weather);
}

namespace Vantel::Pagora::Viewer::Controls::Data {

namespace {

// Joins prefix, name and suffix, so "fog" becomes ":/weather/fog.svg". The name must match the
// file in the bundle exactly, since resource paths are case-sensitive.
QString path(const char* file)
{
    return QStringLiteral(":/weather/") + QLatin1String(file) + QStringLiteral(".svg");
}

} // namespace

// These are set at run time before main, in the order written. The order across source files is
// unspecified, so a static object elsewhere must not read them in its own initialiser.
const QString WeatherIcons::CHANCE_OF_RAIN = path("chanceOfRain");
const QString WeatherIcons::CHANCE_OF_SNOW = path("chanceOfSnow");
const QString WeatherIcons::CHANCE_OF_STORM = path("chanceOfStorm");
const QString WeatherIcons::CHANCE_OF_TSTORM = path("chanceOfTstorm");
const QString WeatherIcons::CLOUDY = path("cloudy");
const QString WeatherIcons::DUST = path("dust");
const QString WeatherIcons::FLURRIES = path("flurries");
const QString WeatherIcons::FOG = path("fog");
const QString WeatherIcons::HAZE = path("haze");
const QString WeatherIcons::ICY = path("icy");
const QString WeatherIcons::MIST = path("mist");
const QString WeatherIcons::MOSTLY_CLOUDY = path("mostlyCloudy");
const QString WeatherIcons::MOSTLY_SUNNY = path("mostlySunny");
const QString WeatherIcons::PARTLY_CLOUDY = path("partlyCloudy");
const QString WeatherIcons::RAIN_SNOW = path("rainSnow");
const QString WeatherIcons::RAIN = path("rain");
const QString WeatherIcons::SHOWERS = path("showers");
const QString WeatherIcons::SLEET = path("sleet");
const QString WeatherIcons::SMOKE = path("smoke");
const QString WeatherIcons::SNOW = path("snow");
const QString WeatherIcons::STORM = path("storm");
const QString WeatherIcons::SUNNY = path("sunny");
const QString WeatherIcons::THUNDERSTORM = path("thunderstorm");
const QString WeatherIcons::CHANCE_OF_RAIN_NIGHT = path("chanceOfRainNight");
const QString WeatherIcons::CHANCE_OF_SNOW_NIGHT = path("chanceOfSnowNight");
const QString WeatherIcons::CHANCE_OF_STORM_NIGHT = path("chanceOfStormNight");
const QString WeatherIcons::CHANCE_OF_TSTORM_NIGHT = path("chanceOfTstormNight");
const QString WeatherIcons::FLURRIES_NIGHT = path("flurriesNight");
const QString WeatherIcons::FOG_NIGHT = path("fogNight");
const QString WeatherIcons::HAZE_NIGHT = path("hazeNight");
const QString WeatherIcons::MIST_NIGHT = path("mistNight");
const QString WeatherIcons::MOSTLY_CLOUDY_NIGHT = path("mostlyCloudyNight");
const QString WeatherIcons::MOSTLY_SUNNY_NIGHT = path("mostlySunnyNight");
const QString WeatherIcons::PARTLY_CLOUDY_NIGHT = path("partlyCloudyNight");
const QString WeatherIcons::SMOKE_NIGHT = path("smokeNight");
const QString WeatherIcons::SUNNY_NIGHT = path("sunnyNight");
const QString WeatherIcons::DUNNO = path("dunno");
const QString WeatherIcons::LOADING = path("loading");

// Builds the table on the first call that has a code. A condition without a night picture repeats
// its day pointer, so both pointers of an entry are set and the final dereference needs no null
// test. A new code needs an entry here, and one longer than 16 characters also needs the length
// limit raised.
QString WeatherIcons::getWeatherIcon(const std::optional<QString>& code, bool night)
{
    initResources();
    if (!code)
        return DUNNO;
    // code -> (day, night)
    static const QHash<QString, std::pair<const QString*, const QString*>> table = {
        {QStringLiteral("chance_of_rain"), {&CHANCE_OF_RAIN, &CHANCE_OF_RAIN_NIGHT}},
        {QStringLiteral("chance_of_snow"), {&CHANCE_OF_SNOW, &CHANCE_OF_SNOW_NIGHT}},
        {QStringLiteral("chance_of_storm"), {&CHANCE_OF_STORM, &CHANCE_OF_STORM_NIGHT}},
        {QStringLiteral("chance_of_tstorm"), {&CHANCE_OF_TSTORM, &CHANCE_OF_TSTORM_NIGHT}},
        {QStringLiteral("cloudy"), {&CLOUDY, &CLOUDY}},
        {QStringLiteral("dust"), {&DUST, &DUST}},
        {QStringLiteral("flurries"), {&FLURRIES, &FLURRIES_NIGHT}},
        {QStringLiteral("fog"), {&FOG, &FOG_NIGHT}},
        {QStringLiteral("haze"), {&HAZE, &HAZE_NIGHT}},
        {QStringLiteral("icy"), {&ICY, &ICY}},
        {QStringLiteral("mist"), {&MIST, &MIST_NIGHT}},
        {QStringLiteral("mostly_cloudy"), {&MOSTLY_CLOUDY, &MOSTLY_CLOUDY_NIGHT}},
        {QStringLiteral("mostly_sunny"), {&MOSTLY_SUNNY, &MOSTLY_SUNNY_NIGHT}},
        {QStringLiteral("partly_cloudy"), {&PARTLY_CLOUDY, &PARTLY_CLOUDY_NIGHT}},
        {QStringLiteral("rain_snow"), {&RAIN_SNOW, &RAIN_SNOW}},
        {QStringLiteral("rain"), {&RAIN, &RAIN}},
        {QStringLiteral("showers"), {&SHOWERS, &SHOWERS}},
        {QStringLiteral("sleet"), {&SLEET, &SLEET}},
        {QStringLiteral("smoke"), {&SMOKE, &SMOKE_NIGHT}},
        {QStringLiteral("snow"), {&SNOW, &SNOW}},
        {QStringLiteral("storm"), {&STORM, &STORM}},
        {QStringLiteral("sunny"), {&SUNNY, &SUNNY_NIGHT}},
        {QStringLiteral("thunderstorm"), {&THUNDERSTORM, &THUNDERSTORM}},
    };
    // The longest code has 16 characters; a longer text is none of them.
    if (code->size() > 16)
        return DUNNO;
    // The keys are lowercase, so the code is lowered to match them. "Partly_Cloudy" by night finds
    // "partly_cloudy" and gives ":/weather/partlyCloudyNight.svg".
    const auto found = table.constFind(code->toLower());
    if (found == table.cend())
        return DUNNO;
    return night ? *found->second : *found->first;
}

// Written out by hand: 23 day pictures, 13 night pictures, then the fallback and the loading
// picture. A new constant has to be added here as well, or callers of this list will miss it.
QStringList WeatherIcons::all()
{
    initResources();
    return {CHANCE_OF_RAIN, CHANCE_OF_SNOW, CHANCE_OF_STORM, CHANCE_OF_TSTORM, CLOUDY, DUST, FLURRIES, FOG, HAZE,
            ICY, MIST, MOSTLY_CLOUDY, MOSTLY_SUNNY, PARTLY_CLOUDY, RAIN_SNOW, RAIN, SHOWERS, SLEET, SMOKE, SNOW,
            STORM, SUNNY, THUNDERSTORM, CHANCE_OF_RAIN_NIGHT, CHANCE_OF_SNOW_NIGHT, CHANCE_OF_STORM_NIGHT,
            CHANCE_OF_TSTORM_NIGHT, FLURRIES_NIGHT, FOG_NIGHT, HAZE_NIGHT, MIST_NIGHT, MOSTLY_CLOUDY_NIGHT,
            MOSTLY_SUNNY_NIGHT, PARTLY_CLOUDY_NIGHT, SMOKE_NIGHT, SUNNY_NIGHT, DUNNO, LOADING};
}

void WeatherIcons::initResources()
{
    // The initialiser of a local static runs once, even when several threads arrive together, so
    // repeated calls cost only a check. The lambda returns a value just to give the static
    // something to hold.
    static const bool loaded = [] {
        initWeatherResources();
        return true;
    }();
    Q_UNUSED(loaded);
}

} // namespace Vantel::Pagora::Viewer::Controls::Data

#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace Vantel::Pagora::Viewer::Controls::Data {

// The weather pictures built into the app (our own drawings, resources
// under ":/weather/") and the table from the weather service's picture codes
// to them, by day and by night. Each constant is the resource path of one
// picture; Assets::Symbol::pixmap() and Skins::SymbolDisplay draw them.
class WeatherIcons final
{
public:
    WeatherIcons() = delete;

    static const QString CHANCE_OF_RAIN;
    static const QString CHANCE_OF_SNOW;
    static const QString CHANCE_OF_STORM;
    static const QString CHANCE_OF_TSTORM;
    static const QString CLOUDY;
    static const QString DUST;
    static const QString FLURRIES;
    static const QString FOG;
    static const QString HAZE;
    static const QString ICY;
    static const QString MIST;
    static const QString MOSTLY_CLOUDY;
    static const QString MOSTLY_SUNNY;
    static const QString PARTLY_CLOUDY;
    static const QString RAIN_SNOW;
    static const QString RAIN;
    static const QString SHOWERS;
    static const QString SLEET;
    static const QString SMOKE;
    static const QString SNOW;
    static const QString STORM;
    static const QString SUNNY;
    static const QString THUNDERSTORM;

    static const QString CHANCE_OF_RAIN_NIGHT;
    static const QString CHANCE_OF_SNOW_NIGHT;
    static const QString CHANCE_OF_STORM_NIGHT;
    static const QString CHANCE_OF_TSTORM_NIGHT;
    static const QString FLURRIES_NIGHT;
    static const QString FOG_NIGHT;
    static const QString HAZE_NIGHT;
    static const QString MIST_NIGHT;
    static const QString MOSTLY_CLOUDY_NIGHT;
    static const QString MOSTLY_SUNNY_NIGHT;
    static const QString PARTLY_CLOUDY_NIGHT;
    static const QString SMOKE_NIGHT;
    static const QString SUNNY_NIGHT;

    // A code outside the table.
    static const QString DUNNO;
    // Something is loading; never a lookup's answer.
    static const QString LOADING;

    // The picture of a code, matched without regard to case and not
    // trimmed; DUNNO for no code and for any code outside the table. By
    // night the conditions with a night picture give it, the others their
    // day picture.
    static QString getWeatherIcon(const std::optional<QString>& code, bool night);

    // All 38 pictures.
    static QStringList all();
    // Registers the pictures with the resource system (done by the lookup
    // and by all(); call it before drawing a constant by its path).
    static void initResources();
};

} // namespace Vantel::Pagora::Viewer::Controls::Data

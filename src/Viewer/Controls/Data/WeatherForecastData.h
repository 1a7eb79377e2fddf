#pragma once

#include "WeatherCurrentData.h"

namespace Vantel::Pagora::Viewer::Controls::Data {

// One day of a weather forecast, as the weather service sends it (texts as
// they stand; Condition already translated, Icon a picture code).
class WeatherForecastData : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString DayOfWeek READ DayOfWeek WRITE setDayOfWeek NOTIFY DayOfWeekChanged)
    Q_PROPERTY(QString Date READ Date WRITE setDate NOTIFY DateChanged)
    Q_PROPERTY(QString TempLow READ TempLow WRITE setTempLow NOTIFY TempLowChanged)
    Q_PROPERTY(QString TempHigh READ TempHigh WRITE setTempHigh NOTIFY TempHighChanged)
    Q_PROPERTY(QString Condition READ Condition WRITE setCondition NOTIFY ConditionChanged)
    Q_PROPERTY(QString Icon READ Icon WRITE setIcon NOTIFY IconChanged)
public:
    explicit WeatherForecastData(QObject* parent = nullptr) : QObject(parent) { }

Q_SIGNALS:
    void DayOfWeekChanged();
    void DateChanged();
    void TempLowChanged();
    void TempHighChanged();
    void ConditionChanged();
    void IconChanged();

    VANTEL_WEATHER_FIELD(DayOfWeek)
    VANTEL_WEATHER_FIELD(Date)
    VANTEL_WEATHER_FIELD(TempLow)
    VANTEL_WEATHER_FIELD(TempHigh)
    VANTEL_WEATHER_FIELD(Condition)
    VANTEL_WEATHER_FIELD(Icon)
};

} // namespace Vantel::Pagora::Viewer::Controls::Data

/*
 * Holds one record of weather texts as Qt properties that announce their changes. The macro writes
 * the getter, the setter and the stored text of a field, while the property and its signal are
 * declared by hand in the class, so a new field needs all three under the same name. The macro
 * stays defined after the class, and the forecast record builds its fields with it.
 */
#pragma once

#include <QObject>
#include <QString>

// A text field of a weather record that announces its change.
#define VANTEL_WEATHER_FIELD(Name)                                                                                     \
public:                                                                                                                \
    const QString& Name() const { return _##Name; }                                                                   \
    void set##Name(const QString& value)                                                                               \
    {                                                                                                                  \
        if (_##Name == value)                                                                                          \
            return;                                                                                                    \
        _##Name = value;                                                                                               \
        Q_EMIT Name##Changed();                                                                                        \
    }                                                                                                                  \
                                                                                                                       \
private:                                                                                                               \
    QString _##Name;

namespace Vantel::Pagora::Viewer::Controls::Data {

// The current weather of a place, as the weather service sends it (texts as
// they stand; Condition already translated, Icon a picture code).
class WeatherCurrentData : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString DayOfWeek READ DayOfWeek WRITE setDayOfWeek NOTIFY DayOfWeekChanged)
    Q_PROPERTY(QString Date READ Date WRITE setDate NOTIFY DateChanged)
    Q_PROPERTY(QString Temp READ Temp WRITE setTemp NOTIFY TempChanged)
    Q_PROPERTY(QString Condition READ Condition WRITE setCondition NOTIFY ConditionChanged)
    Q_PROPERTY(QString Humidity READ Humidity WRITE setHumidity NOTIFY HumidityChanged)
    Q_PROPERTY(QString WindSpeed READ WindSpeed WRITE setWindSpeed NOTIFY WindSpeedChanged)
    Q_PROPERTY(QString WindDirection READ WindDirection WRITE setWindDirection NOTIFY WindDirectionChanged)
    Q_PROPERTY(QString Icon READ Icon WRITE setIcon NOTIFY IconChanged)
public:
    // The fields start as null strings. Qt counts a null and an empty QString as equal, so writing
    // an empty text to a new record raises no signal.
    explicit WeatherCurrentData(QObject* parent = nullptr) : QObject(parent) { }

Q_SIGNALS:
    // The macro builds these names from the field name plus "Changed", so the spelling must match
    // exactly. They carry no value; a receiver reads the getter, which already returns the new
    // text.
    void DayOfWeekChanged();
    void DateChanged();
    void TempChanged();
    void ConditionChanged();
    void HumidityChanged();
    void WindSpeedChanged();
    void WindDirectionChanged();
    void IconChanged();

    // For Temp the macro gives Temp(), setTemp() and _Temp, and setTemp() emits TempChanged(). It
    // opens with "public:", which ends the signals section above, and closes with "private:", so a
    // member added after these lines is private unless it gets its own label. The getters return
    // references into the record, so a kept reference shows later writes and is valid as long as
    // the record lives.
    VANTEL_WEATHER_FIELD(DayOfWeek)
    VANTEL_WEATHER_FIELD(Date)
    VANTEL_WEATHER_FIELD(Temp)
    VANTEL_WEATHER_FIELD(Condition)
    VANTEL_WEATHER_FIELD(Humidity)
    VANTEL_WEATHER_FIELD(WindSpeed)
    VANTEL_WEATHER_FIELD(WindDirection)
    VANTEL_WEATHER_FIELD(Icon)
};

} // namespace Vantel::Pagora::Viewer::Controls::Data

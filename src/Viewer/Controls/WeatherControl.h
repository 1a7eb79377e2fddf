#pragma once

#include "Control.h"
#include "Core/Xml/XmlElement.h"
#include "Viewer/Controls/Data/WeatherCurrentData.h"
#include "Viewer/Controls/Data/WeatherForecastData.h"

#include <QList>
#include <QPoint>
#include <QPointer>
#include <memory>
#include <optional>

namespace Vantel::Pagora::ServiceAccess::Transfer {
class ErrorResponse;
class TransferData;
}

namespace Vantel::Pagora::Viewer::Controls {

// The weather of a place: the registry makes it for the content element
// `Weather`, whose attribute `city` names the place. Each initialisation
// sends one silent WeatherRequest (Location = city, "" without one) through
// the controller, with this control as the answer's context: an answer that
// comes after the control is gone, or after disposeControl(), is dropped.
//
// States of the skin (Skins::WeatherControlSkin): "weather" once a current
// weather has been read, else "unavailable" when the request failed or the
// answer held no single current weather or could not be read, else
// "loading". The retry button goes from "unavailable" back to "loading" and
// asks again; "weather" is final.
//
// An answer sets City (when the content names a city) from
// Weather/City/Name, Current from the one Weather/Current, and, with two
// or more Weather/Forecast elements, a new forecast list (never added to
// an earlier one) shown from its first day. Conditions are translated with
// the string table ("WeatherCode_" + code); picture codes go through
// Data::WeatherIcons, the current one by night from 22:00 to 05:59 of the
// local clock at the moment the display step runs.
//
// The forecast pages with HandleClickLeft/HandleClickRight (the arrows
// iconLeft and iconRight) or a sideways swipe; an arrow that cannot go on is
// disabled with alpha 0.3 (its property "alpha"), one that can enabled at 1.
class WeatherControl : public Control
{
    Q_OBJECT
    Q_PROPERTY(QString City READ City NOTIFY CityChanged)
    Q_PROPERTY(bool hasCity READ hasCity NOTIFY CityChanged)
    Q_PROPERTY(Vantel::Pagora::Viewer::Controls::Data::WeatherCurrentData* Current READ Current NOTIFY CurrentChanged)
    Q_PROPERTY(Vantel::Pagora::Viewer::Controls::Data::WeatherForecastData* Forecast READ Forecast NOTIFY
                   ForecastChanged)
public:
    static constexpr double ARROW_DISABLED_ALPHA = 0.3;
    // The least sideways travel of a swipe, in units.
    static constexpr double SWIPE_DISTANCE = 40;

    explicit WeatherControl(QWidget* parent = nullptr);
    ~WeatherControl() override;

    void initializeControl() override;
    void disposeControl() override;

    QString City() const { return _City.value_or(QString()); }
    bool hasCity() const { return _City.has_value(); }
    Data::WeatherCurrentData* Current() const { return _Current; }
    Data::WeatherForecastData* Forecast() const { return _Forecast; }
    // The forecast days read from the last answer that had them.
    const QList<Data::WeatherForecastData*>& forecasts() const { return _Forecasts; }
    int forecastIndex() const { return _Index; }
    bool isInitialized() const { return _IsInitialized; }
    bool isUnavailable() const { return _IsUnavailable; }

    QString getCurrentSkinState() const override;

    // The picture shown for the current weather and for the forecast day;
    // empty before the display step.
    const QString& currentIcon() const { return _CurrentIcon; }
    const QString& forecastIcon() const { return _ForecastIcon; }

    // 22:00 to 05:59 of the local clock.
    static bool isNight(const QDateTime& time);

public Q_SLOTS:
    void HandleClickLeft();
    void HandleClickRight();
    // The retry button.
    void retry();

Q_SIGNALS:
    void CityChanged();
    void CurrentChanged();
    void ForecastChanged();
    void iconsChanged();

protected:
    Core::Components::Skin* createDefaultSkin() override;
    void partsAttached() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void onResponse(const std::shared_ptr<ServiceAccess::Transfer::TransferData>& response);
    void onError(const std::shared_ptr<ServiceAccess::Transfer::ErrorResponse>& error);
    void readAnswer(const Core::Xml::XmlElement& content);
    void initialize();
    void showForecast();
    void setArrow(const char* part, bool enabled);
    QWidget* part(const char* name);
    void swipe(double dx, double dy);

    std::optional<QString> _City;
    QPointer<Data::WeatherCurrentData> _Current;
    QPointer<Data::WeatherForecastData> _Forecast;
    QList<Data::WeatherForecastData*> _Forecasts;
    int _Index = 0;
    bool _IsCreationComplete = false;
    bool _IsInitialized = false;
    bool _IsUnavailable = false;
    bool _IsDisposed = false;
    QString _CurrentIcon;
    QString _ForecastIcon;
    std::optional<QPoint> _PressAt;
};

} // namespace Vantel::Pagora::Viewer::Controls

/*
 * Asks the service for the weather of a city and shows the current conditions with one forecast
 * day at a time. The request goes out in initializeControl(); its answer passes through
 * onResponse() to readAnswer(), which fills the records, and initialize() then brings them to the
 * skin. The skin parts and the answer may come in either order, so both paths call initialize(),
 * which acts only once both are there. _Index is the forecast day on show, moved by the arrows or
 * by a swipe, and a failed request can be repeated through retry().
 */
#include "WeatherControl.h"

#include "BL/AppStringTableManager.h"
#include "BL/Controller.h"
#include "Core/Components/SimpleButtonBase.h"
#include "Core/Components/ViewerScale.h"
#include "Core/Error.h"
#include "Core/Logging/Categories.h"
#include "Core/Time/Clock.h"
#include "ServiceAccess/Transfer/Objects/Content.h"
#include "ServiceAccess/Transfer/WeatherRequest.h"
#include "ServiceAccess/Transfer/WeatherResponse.h"
#include "Viewer/Controls/Data/WeatherIcons.h"
#include "Viewer/Skins/WeatherControlSkin.h"

#include <QMouseEvent>
#include <cmath>

namespace Vantel::Pagora::Viewer::Controls {

using Core::Xml::XmlElement;
using ServiceAccess::Transfer::ErrorResponse;
using ServiceAccess::Transfer::TransferData;
using ServiceAccess::Transfer::WeatherRequest;
using ServiceAccess::Transfer::WeatherResponse;

namespace {

// The text of the element at the path below `from`; "" when one is missing.
QString textAt(XmlElement from, std::initializer_list<const char*> path)
{
    for (const char* name : path) {
        from = from.firstChild(QString::fromLatin1(name));
        if (from.isNull())
            return {};
    }
    return from.text();
}

QString condition(const QString& code)
{
    return BL::AppStringTableManager::Instance()->GetWeatherString(code);
}

} // namespace

WeatherControl::WeatherControl(QWidget* parent)
    : Control(parent)
{
    setAllowFullscreen(true);
}

WeatherControl::~WeatherControl() = default;

Core::Components::Skin* WeatherControl::createDefaultSkin()
{
    return new Skins::WeatherControlSkin;
}

// Weather once received wins over a later failure, because _IsInitialized is tested first.
QString WeatherControl::getCurrentSkinState() const
{
    if (_IsInitialized)
        return QStringLiteral("weather");
    if (_IsUnavailable)
        return QStringLiteral("unavailable");
    return QStringLiteral("loading");
}

bool WeatherControl::isNight(const QDateTime& time)
{
    const int hour = time.toLocalTime().time().hour();
    // Night runs from 22:00 to 05:59 local time: hour 5 still counts as night, hour 6 as day.
    return hour >= 22 || hour <= 5;
}

// Gives null until partsAttached() has run, and also for a skin without that part, so callers test
// the result.
QWidget* WeatherControl::part(const char* name)
{
    if (!_IsCreationComplete)
        return nullptr;
    Core::Components::Skin* s = skin();
    return s ? s->part(QString::fromLatin1(name)) : nullptr;
}

void WeatherControl::partsAttached()
{
    Control::partsAttached();
    // Must come before the lookups below, since part() finds nothing while this is false.
    _IsCreationComplete = true;
    if (auto* retryButton = qobject_cast<Core::Components::SimpleButtonBase*>(part("btnRetry")))
        connect(retryButton, &Core::Components::SimpleButtonBase::clicked, this, &WeatherControl::retry,
                Qt::UniqueConnection);
    // Qt::UniqueConnection keeps a repeated call from connecting the same button twice; otherwise
    // one click would move two days.
    if (auto* left = qobject_cast<Core::Components::SimpleButtonBase*>(part("iconLeft")))
        connect(left, &Core::Components::SimpleButtonBase::clicked, this, &WeatherControl::HandleClickLeft,
                Qt::UniqueConnection);
    if (auto* right = qobject_cast<Core::Components::SimpleButtonBase*>(part("iconRight")))
        connect(right, &Core::Components::SimpleButtonBase::clicked, this, &WeatherControl::HandleClickRight,
                Qt::UniqueConnection);
    // Both arrows wait for the display step.
    setArrow("iconLeft", false);
    setArrow("iconRight", false);
    // Shows an answer that came before the parts did; without one it does nothing.
    initialize();
}

void WeatherControl::initializeControl()
{
    Control::initializeControl();
    const Content* c = content();
    if (!c)
        return;
    const XmlElement data = c->data();
    auto request = std::make_shared<WeatherRequest>();
    request->setLocation(data ? data.attributeText(QStringLiteral("city")) : QString());
    // One of the two callbacks takes the answer, and both return early once the control is
    // disposed.
    BL::Controller::instance()->sendRequest(
        request, [this](const BL::TransferRecord& response) { onResponse(response); },
        [this](const std::shared_ptr<ErrorResponse>& error) { onError(error); }, true, this);
}

void WeatherControl::disposeControl()
{
    Control::disposeControl();
    _IsDisposed = true;
}

void WeatherControl::onResponse(const std::shared_ptr<TransferData>& response)
{
    if (_IsDisposed)
        return;
    const auto weather = std::dynamic_pointer_cast<WeatherResponse>(response);
    if (!weather) {
        // The service answered with something else: nothing to show, but
        // the user may ask again.
        _IsUnavailable = !_IsInitialized;
        // The state is refreshed before the throw, which leaves the method at once.
        invalidateSkinState();
        throw Core::Error(QStringLiteral("WeatherResponse is expected!"));
    }
    XmlElement content;
    try {
        content = weather->ContentXML();
    } catch (const Core::Error& error) {
        qCWarning(lcViewer).noquote() << "WeatherControl::onResponse: the answer cannot be read:" << error.message();
        _IsUnavailable = !_IsInitialized;
        invalidateSkinState();
        return;
    }
    readAnswer(content);
}

// Takes over the parts of an answer one by one: a missing or unusable part leaves the earlier
// value in place. New records are children of this control, and replaced ones are deleted here.
void WeatherControl::readAnswer(const XmlElement& content)
{
    const Content* own = this->content();
    const XmlElement element = own ? own->data() : XmlElement();
    const XmlElement weather = content.firstChild(QStringLiteral("Weather"));

    // The name is taken from the answer only when the content element names a city; otherwise
    // _City keeps its value.
    if (element && element.hasAttribute(QStringLiteral("city"))) {
        const QString name = textAt(weather, {"City", "Name"});
        if (_City != name) {
            _City = name;
            Q_EMIT CityChanged();
        }
    }

    const QList<XmlElement> currents = weather.children(QStringLiteral("Current"));
    // Exactly one "Current" element counts; none or several mark the weather as unavailable, which
    // shows only if no earlier answer succeeded.
    if (currents.size() == 1) {
        const XmlElement current = currents.first();
        auto* record = new Data::WeatherCurrentData(this);
        record->setDayOfWeek(textAt(current, {"DayOfWeek"}));
        record->setDate(textAt(current, {"Date"}));
        record->setTemp(textAt(current, {"Temp"}));
        record->setCondition(condition(textAt(current, {"Condition"})));
        record->setHumidity(textAt(current, {"Humidity"}));
        record->setWindSpeed(textAt(current, {"WindSpeed"}));
        record->setWindDirection(textAt(current, {"WindDirection"}));
        record->setIcon(textAt(current, {"Icon"}));
        // The new record is in place and announced before the old one is deleted, so receivers of
        // the signal can move off the old pointer first.
        Data::WeatherCurrentData* old = _Current;
        _Current = record;
        Q_EMIT CurrentChanged();
        delete old;
        _IsInitialized = true;
    } else {
        _IsUnavailable = true;
    }

    const QList<XmlElement> forecasts = weather.children(QStringLiteral("Forecast"));
    // A single forecast day is not taken over; the list changes only with two or more.
    if (forecasts.size() >= 2) {
        QList<Data::WeatherForecastData*> list;
        for (const XmlElement& day : forecasts) {
            auto* record = new Data::WeatherForecastData(this);
            record->setDayOfWeek(textAt(day, {"DayOfWeek"}));
            record->setDate(textAt(day, {"Date"}));
            record->setTempLow(textAt(day, {"TempLow"}));
            record->setTempHigh(textAt(day, {"TempHigh"}));
            record->setCondition(condition(textAt(day, {"Condition"})));
            record->setIcon(textAt(day, {"Icon"}));
            list.append(record);
        }
        // A new list, shown from its first day.
        const QList<Data::WeatherForecastData*> old = _Forecasts;
        _Forecasts = list;
        _Index = 0;
        // _Forecast points into the old list, so it is cleared and announced before that list is
        // deleted. showForecast() sets it again from the new list.
        if (_Forecast) {
            _Forecast = nullptr;
            Q_EMIT ForecastChanged();
        }
        qDeleteAll(old);
    }
    invalidateSkinState();
    initialize();
}

void WeatherControl::onError(const std::shared_ptr<ErrorResponse>& error)
{
    Q_UNUSED(error);
    if (_IsDisposed)
        return;
    _IsUnavailable = true;
    invalidateSkinState();
}

void WeatherControl::retry()
{
    // Once weather is there, nothing is asked again.
    if (_IsInitialized)
        return;
    // With both flags false the skin goes back to "loading" until the new answer arrives.
    _IsUnavailable = false;
    invalidateSkinState();
    initializeControl();
}

void WeatherControl::initialize()
{
    if (!_IsCreationComplete || !_IsInitialized)
        return;
    if (_Current) {
        _CurrentIcon =
            Data::WeatherIcons::getWeatherIcon(_Current->Icon(), isNight(Core::Time::Clock::now()));
    }
    if (!_Forecasts.isEmpty())
        showForecast();
    setArrow("iconLeft", false);
    setArrow("iconRight", _Forecasts.size() >= 2);
    // showForecast() raises this too, but does not run for an empty list, and the current icon has
    // to be announced in that case as well.
    Q_EMIT iconsChanged();
}

void WeatherControl::showForecast()
{
    // Covers an index outside the list, so the access below stays in range.
    if (_Index < 0 || _Index >= _Forecasts.size())
        return;
    if (_Forecast != _Forecasts[_Index]) {
        _Forecast = _Forecasts[_Index];
        Q_EMIT ForecastChanged();
    }
    // A forecast stands for a whole day, so its icon is asked for with night false, whatever the
    // time is now.
    _ForecastIcon = Data::WeatherIcons::getWeatherIcon(_Forecast->Icon(), false);
    Q_EMIT iconsChanged();
}

// The enabled flag does more than dim the arrow: swipe() reads it to decide whether a move in that
// direction is allowed.
void WeatherControl::setArrow(const char* name, bool enabled)
{
    QWidget* arrow = part(name);
    if (!arrow)
        return;
    arrow->setEnabled(enabled);
    arrow->setProperty("alpha", enabled ? 1.0 : ARROW_DISABLED_ALPHA);
}

// Example with three days: from index 1 the step leads to 0, the left arrow goes off and the right
// one on. At index 0 nothing happens.
void WeatherControl::HandleClickLeft()
{
    if (_Index <= 0 || _Index >= _Forecasts.size())
        return;
    --_Index;
    if (_Index == 0)
        setArrow("iconLeft", false);
    setArrow("iconRight", true);
    showForecast();
}

void WeatherControl::HandleClickRight()
{
    if (_Index + 1 >= _Forecasts.size())
        return;
    ++_Index;
    // The last day has no successor: with three days the step from 1 to 2 turns the right arrow
    // off.
    if (_Index == _Forecasts.size() - 1)
        setArrow("iconRight", false);
    setArrow("iconLeft", true);
    showForecast();
}

void WeatherControl::swipe(double dx, double dy)
{
    const double least = Core::Components::ViewerScale::scaledExact(SWIPE_DISTANCE);
    // The move must be long enough and at least twice as wide as high. Across 100 and down 60 is
    // refused, since 100 is less than 120; across 100 and down 50 passes if 100 reaches the scaled
    // minimum.
    if (std::abs(dx) < least || std::abs(dx) < 2 * std::abs(dy))
        return;
    // A move to the right brings back the day before, as the left arrow does.
    const char* arrow = dx > 0 ? "iconLeft" : "iconRight";
    QWidget* button = part(arrow);
    if (!button || !button->isEnabled())
        return;
    if (dx > 0)
        HandleClickLeft();
    else
        HandleClickRight();
}

void WeatherControl::mousePressEvent(QMouseEvent* event)
{
    _PressAt = event->position().toPoint();
    // Accepting keeps the press from going on to the parent widget.
    event->accept();
}

void WeatherControl::mouseReleaseEvent(QMouseEvent* event)
{
    // Without a remembered press there is no travel to measure. A press at x 300 released at 180
    // gives -120, a swipe to the next day.
    if (_PressAt) {
        const QPoint travel = event->position().toPoint() - *_PressAt;
        // Cleared before swipe(), so that one press leads to one swipe at most.
        _PressAt.reset();
        swipe(travel.x(), travel.y());
    }
    event->accept();
}

} // namespace Vantel::Pagora::Viewer::Controls

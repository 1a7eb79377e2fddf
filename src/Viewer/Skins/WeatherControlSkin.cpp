/*
 * Shows a weather control as one of two groups: a status group for loading and unavailability, or
 * a weather group with the current conditions above a single forecast day. The constructor builds
 * both groups once and registers their widgets as parts; after that applyState only switches
 * visibility. Once attached, the host's change signals drive the update methods, which read the
 * data from the host afresh and keep no copy besides the label texts. Label texts go through
 * setText, which finds the label by its part name in _Labels.
 */
#include "WeatherControlSkin.h"

#include "Assets/Symbol.h"
#include "BL/AppStringTableManager.h"
#include "BL/SettingManager.h"
#include "Core/Components/Button.h"
#include "Core/Components/ViewerScale.h"
#include "Core/Utils/LongText.h"
#include "Viewer/Component/IconButton.h"
#include "Viewer/Controls/Data/WeatherIcons.h"
#include "Viewer/Controls/WeatherControl.h"
#include "Viewer/Skins/SkinSupport.h"
#include "Viewer/Skins/SymbolDisplay.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace Vantel::Pagora::Viewer::Skins {

using Core::Components::ViewerScale;
using Core::Utils::LongText;

namespace {

// A label of one line that cuts its text with an ellipsis to its width.
class FitLabel : public QLabel
{
public:
    explicit FitLabel(QWidget* parent) : QLabel(parent)
    {
        // Without this, QLabel would guess the format and could render tags in an incoming text as
        // rich text.
        setTextFormat(Qt::PlainText);
        // The ignored width lets the layout size the label without regard to its text; fit then
        // adapts the text to the width, not the other way round.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }
    void setFullText(const QString& text)
    {
        // Texts from outside: what a label can show, whatever their length.
        _Full = LongText::cut(text);
        fit();
    }
    const QString& fullText() const { return _Full; }
    // The hint is the same for every text, so the setText that fit makes during a resize does not
    // change what the layout is asked for. Width 0, also used as the minimum, lets the label
    // shrink freely.
    QSize sizeHint() const override { return QSize(0, fontMetrics().height() + 2); }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        fit();
    }

private:
    // Elides from _Full and not from the text on display, so a label that becomes wider regains
    // the characters it had lost.
    void fit() { setText(fontMetrics().elidedText(_Full, Qt::ElideRight, std::max(1, width()))); }
    QString _Full;
};

QString string(const char* key)
{
    return BL::AppStringTableManager::Instance()->GetString(QString::fromLatin1(key));
}

// A caption and its value; the value alone while the string tables lack the caption.
QString captioned(const char* key, const QString& value)
{
    const QString caption = string(key);
    // The string table's answer for an absent key is recognised as the key in brackets, such as
    // "[Weather_Wind]". With the caption "Wind" and the value "12 NW" the result is "Wind: 12 NW".
    if (caption == QStringLiteral("[%1]").arg(QLatin1String(key)))
        return value;
    return caption + QStringLiteral(": ") + value;
}

// Makes a square display owned by parent. The size is in unscaled units: 64 at a scale factor of
// 1.5 becomes 96 pixels, and the picture rectangle covers that whole square.
SymbolDisplay* picture(QWidget* parent, const QString& name, double size)
{
    auto* display = new SymbolDisplay(parent);
    display->setObjectName(name);
    const int pixels = ViewerScale::scaled(size);
    display->setFixedSize(pixels, pixels);
    display->setPictureRect(QRectF(0, 0, pixels, pixels));
    return display;
}

} // namespace

WeatherControlSkin::WeatherControlSkin(QWidget* parent)
    : Skin(parent)
{
    // Runs before any display below is given a picture, the first being LOADING.
    Controls::Data::WeatherIcons::initResources();
    auto* root = new QVBoxLayout(this);
    const int gap = ViewerScale::scaled(8);
    root->setContentsMargins(gap, gap, gap, gap);
    root->setSpacing(gap);

    _Status = new QWidget(this);
    _Status->setObjectName(QStringLiteral("grpStatus"));
    auto* status = new QVBoxLayout(_Status);
    status->setSpacing(gap);
    _Loading = picture(_Status, QStringLiteral("loadingMask"), 64);
    _Loading->setSource(Controls::Data::WeatherIcons::LOADING);
    // This stretch and the one after the button share the spare height, so whatever the state
    // leaves visible in the group stays vertically centred.
    status->addStretch(1);
    status->addWidget(_Loading, 0, Qt::AlignHCenter);
    QLabel* message = addLabel(_Status, QStringLiteral("lblMessage"), 18);
    message->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    status->addWidget(message);
    auto* retry = new Core::Components::Button(_Status);
    retry->setObjectName(QStringLiteral("btnRetry"));
    retry->setMinimumWidth(ViewerScale::scaled(160));
    _Retry = retry;
    status->addWidget(retry, 0, Qt::AlignHCenter);
    status->addStretch(1);
    // Both groups have stretch 1 in the same layout. As applyState shows just one of them and a
    // hidden widget takes no space, the visible one fills the skin.
    root->addWidget(_Status, 1);

    _Weather = new QWidget(this);
    _Weather->setObjectName(QStringLiteral("grpWeather"));
    auto* weather = new QVBoxLayout(_Weather);
    weather->setContentsMargins(0, 0, 0, 0);
    weather->setSpacing(gap);
    weather->addWidget(addLabel(_Weather, QStringLiteral("lblCity"), 28, true));
    auto* currentRow = new QHBoxLayout;
    currentRow->setSpacing(gap * 2);
    _IconCurrent = picture(_Weather, QStringLiteral("iconCurrent"), 112);
    currentRow->addWidget(_IconCurrent, 0, Qt::AlignTop);
    auto* currentTexts = new QVBoxLayout;
    currentTexts->setSpacing(gap / 2);
    currentTexts->addWidget(addLabel(_Weather, QStringLiteral("lblCurrentDay"), 18));
    currentTexts->addWidget(addLabel(_Weather, QStringLiteral("lblTemp"), 40, true));
    currentTexts->addWidget(addLabel(_Weather, QStringLiteral("lblCondition"), 20));
    currentTexts->addWidget(addLabel(_Weather, QStringLiteral("lblHumidity"), 16));
    currentTexts->addWidget(addLabel(_Weather, QStringLiteral("lblWind"), 16));
    currentTexts->addStretch(1);
    currentRow->addLayout(currentTexts, 1);
    weather->addLayout(currentRow);

    auto* separator = new QFrame(_Weather);
    separator->setObjectName(QStringLiteral("separator"));
    separator->setFrameShape(QFrame::HLine);
    separator->setStyleSheet(QStringLiteral("color: #BBBBBB;"));
    weather->addWidget(separator);

    auto* forecastRow = new QHBoxLayout;
    forecastRow->setSpacing(gap);
    _Left = new Component::IconButton(_Weather);
    _Left->setObjectName(QStringLiteral("iconLeft"));
    _Left->setIconSource(Assets::Symbol::moveLeft);
    // Keeps the low 24 bits: 0xFF336699 becomes 0x336699. The colour is read once during
    // construction and used for both arrows.
    const uint ink = BL::SettingManager::instance().fontColor() & 0xFFFFFFu;
    _Left->setIconColor(ink);
    _Left->setFixedSize(ViewerScale::scaled(48), ViewerScale::scaled(48));
    _Right = new Component::IconButton(_Weather);
    _Right->setObjectName(QStringLiteral("iconRight"));
    _Right->setIconSource(Assets::Symbol::moveRight);
    _Right->setIconColor(ink);
    _Right->setFixedSize(ViewerScale::scaled(48), ViewerScale::scaled(48));
    forecastRow->addWidget(_Left, 0, Qt::AlignVCenter);
    auto* forecastTexts = new QVBoxLayout;
    forecastTexts->setSpacing(gap / 2);
    QLabel* day = addLabel(_Weather, QStringLiteral("lblForecastDay"), 18, true);
    day->setAlignment(Qt::AlignHCenter);
    forecastTexts->addWidget(day);
    _IconForecast = picture(_Weather, QStringLiteral("iconForecast"), 80);
    forecastTexts->addWidget(_IconForecast, 0, Qt::AlignHCenter);
    QLabel* temps = addLabel(_Weather, QStringLiteral("lblForecastTemp"), 20);
    temps->setAlignment(Qt::AlignHCenter);
    forecastTexts->addWidget(temps);
    QLabel* forecastCondition = addLabel(_Weather, QStringLiteral("lblForecastCondition"), 16);
    forecastCondition->setAlignment(Qt::AlignHCenter);
    forecastTexts->addWidget(forecastCondition);
    // Only the texts stretch, so the fixed-size arrows stay at the two edges whatever the length
    // of the forecast texts.
    forecastRow->addLayout(forecastTexts, 1);
    forecastRow->addWidget(_Right, 0, Qt::AlignVCenter);
    weather->addLayout(forecastRow);
    QLabel* position = addLabel(_Weather, QStringLiteral("lblPosition"), 14);
    position->setAlignment(Qt::AlignHCenter);
    weather->addWidget(position);
    weather->addStretch(1);
    root->addWidget(_Weather, 1);

    registerPart(QStringLiteral("grpStatus"), _Status);
    registerPart(QStringLiteral("grpWeather"), _Weather);
    registerPart(QStringLiteral("loadingMask"), _Loading);
    registerPart(QStringLiteral("btnRetry"), _Retry);
    registerPart(QStringLiteral("iconCurrent"), _IconCurrent);
    registerPart(QStringLiteral("iconForecast"), _IconForecast);
    registerPart(QStringLiteral("iconLeft"), _Left);
    registerPart(QStringLiteral("iconRight"), _Right);
    // Registers the labels under their object names. It has to follow the last addLabel call,
    // since a label added afterwards would not become a part.
    for (auto it = _Labels.cbegin(); it != _Labels.cend(); ++it)
        registerPart(it.key(), it.value());
    // Until the first applyState the status group shows instead of weather labels that have no
    // text yet.
    _Weather->hide();
}

WeatherControlSkin::~WeatherControlSkin() = default;

QStringList WeatherControlSkin::states() const
{
    return {QStringLiteral("loading"), QStringLiteral("unavailable"), QStringLiteral("weather")};
}

// Creates a label and files it in _Labels, where setText, fullText and applyState look it up.
// Names must be unique, because a second insert under the same name replaces the first entry. The
// result is typed as QLabel but is a FitLabel, which the casts in setText and fullText depend on.
QLabel* WeatherControlSkin::addLabel(QWidget* parent, const QString& name, double fontSize, bool bold)
{
    auto* label = new FitLabel(parent);
    label->setObjectName(name);
    QFont font = label->font();
    // QFont accepts only pixel sizes above 0, hence the lower bound for very small scales.
    font.setPixelSize(std::max(1, ViewerScale::scaled(fontSize)));
    font.setBold(bold);
    label->setFont(font);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, SkinSupport::rgbColor(BL::SettingManager::instance().fontColor()));
    label->setPalette(colours);
    _Labels.insert(name, label);
    return label;
}

void WeatherControlSkin::setText(const QString& part, const QString& text)
{
    // An unknown part name yields null here, and the call then does nothing.
    if (auto* label = static_cast<FitLabel*>(_Labels.value(part)))
        label->setFullText(text);
}

// Returns the text before eliding but after the cut in setFullText, so it can be longer than what
// the label displays. An unknown part gives an empty string.
QString WeatherControlSkin::fullText(const QString& part) const
{
    const auto* label = static_cast<const FitLabel*>(_Labels.value(part));
    return label ? label->fullText() : QString();
}

Controls::WeatherControl* WeatherControlSkin::host() const
{
    return qobject_cast<Controls::WeatherControl*>(hostComponent());
}

void WeatherControlSkin::attached()
{
    // The constructor creates _Retry as a Button, so the static cast holds. This text and the
    // message do not depend on weather data and are set even when the host is not a
    // WeatherControl.
    static_cast<Core::Components::Button*>(_Retry)->setLabel(string("Dialog_Retry"));
    setText(QStringLiteral("lblMessage"), string("Content_NotAvailable"));
    Controls::WeatherControl* control = host();
    if (!control)
        return;
    connect(control, &Controls::WeatherControl::CityChanged, this, &WeatherControlSkin::updateCity);
    connect(control, &Controls::WeatherControl::CurrentChanged, this, &WeatherControlSkin::updateCurrent);
    connect(control, &Controls::WeatherControl::ForecastChanged, this, &WeatherControlSkin::updateForecast);
    connect(control, &Controls::WeatherControl::iconsChanged, this, &WeatherControlSkin::updateIcons);
    // The signals report only later changes, so each update runs once here to take over what the
    // control already holds.
    updateCity();
    updateCurrent();
    updateForecast();
    updateIcons();
}

// Any state other than "weather" and "unavailable" is shown as loading: the picture alone, without
// message or retry button.
void WeatherControlSkin::applyState(const QString& state)
{
    const bool weather = state == QLatin1String("weather");
    const bool unavailable = state == QLatin1String("unavailable");
    _Weather->setVisible(weather);
    _Status->setVisible(!weather);
    _Loading->setVisible(!weather && !unavailable);
    _Labels.value(QStringLiteral("lblMessage"))->setVisible(unavailable);
    _Retry->setVisible(unavailable);
}

void WeatherControlSkin::updateCity()
{
    Controls::WeatherControl* control = host();
    QLabel* city = _Labels.value(QStringLiteral("lblCity"));
    // Without a city the label is hidden and not just emptied, so the rows below move up into its
    // place.
    city->setVisible(control && control->hasCity());
    setText(QStringLiteral("lblCity"), control ? control->City() : QString());
}

void WeatherControlSkin::updateCurrent()
{
    Controls::WeatherControl* control = host();
    const Controls::Data::WeatherCurrentData* current = control ? control->Current() : nullptr;
    // Without current data the labels keep the texts of the previous call.
    if (!current)
        return;
    // Puts the separator in only when both sides have text: "Monday" and "3 May" give "Monday, 3
    // May", while "Monday" and an empty date give "Monday".
    const auto join = [](const QString& a, const QString& b, const QString& between) {
        return a.isEmpty() ? b : (b.isEmpty() ? a : a + between + b);
    };
    setText(QStringLiteral("lblCurrentDay"), join(current->DayOfWeek(), current->Date(), QStringLiteral(", ")));
    setText(QStringLiteral("lblTemp"), current->Temp());
    setText(QStringLiteral("lblCondition"), current->Condition());
    setText(QStringLiteral("lblHumidity"), captioned("Weather_Humidity", current->Humidity()));
    setText(QStringLiteral("lblWind"),
            captioned("Weather_Wind", join(current->WindSpeed(), current->WindDirection(), QStringLiteral(" "))));
}

// Unlike updateCurrent, this clears its labels and hides the icon when the host has no forecast
// day, so no earlier day stays on display.
void WeatherControlSkin::updateForecast()
{
    Controls::WeatherControl* control = host();
    const Controls::Data::WeatherForecastData* day = control ? control->Forecast() : nullptr;
    // Follows the same rule as join in updateCurrent: the comma appears only between two non-empty
    // texts.
    const QString dayText = day ? (day->DayOfWeek().isEmpty() ? day->Date()
                                                              : (day->Date().isEmpty() ? day->DayOfWeek()
                                                                                       : day->DayOfWeek() + QStringLiteral(", ") + day->Date()))
                                : QString();
    setText(QStringLiteral("lblForecastDay"), dayText);
    setText(QStringLiteral("lblForecastTemp"),
            day ? day->TempLow() + QStringLiteral(" / ") + day->TempHigh() : QString());
    setText(QStringLiteral("lblForecastCondition"), day ? day->Condition() : QString());
    const qsizetype count = control ? control->forecasts().size() : 0;
    // The index counts from 0 and the display from 1, so index 0 of 5 days reads "1 / 5". Without
    // a day or with an empty list the text is empty.
    setText(QStringLiteral("lblPosition"),
            day && count > 0 ? QStringLiteral("%1 / %2").arg(control->forecastIndex() + 1).arg(count) : QString());
    _IconForecast->setVisible(day != nullptr);
}

void WeatherControlSkin::updateIcons()
{
    Controls::WeatherControl* control = host();
    if (!control)
        return;
    _IconCurrent->setSource(control->currentIcon());
    _IconForecast->setSource(control->forecastIcon());
    // Refreshes the texts along with the pictures, so the day, its position and its icon match.
    // When attached calls both methods, the second pass merely sets the same values again.
    updateForecast();
}

} // namespace Vantel::Pagora::Viewer::Skins

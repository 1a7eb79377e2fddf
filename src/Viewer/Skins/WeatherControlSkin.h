#pragma once

#include "Core/Components/Skin.h"

#include <QHash>
#include <QLabel>

namespace Vantel::Pagora::Viewer::Component {
class IconButton;
}
namespace Vantel::Pagora::Viewer::Controls {
class WeatherControl;
}

namespace Vantel::Pagora::Viewer::Skins {

class SymbolDisplay;

// The look of Controls::WeatherControl.
//
// First group "grpStatus": the loading picture "loadingMask", the message
// "lblMessage" (the string "Content_NotAvailable") and the retry button
// "btnRetry" ("Dialog_Retry"). Second group "grpWeather": the place
// "lblCity", the current weather ("lblCurrentDay", "lblTemp",
// "lblCondition", "lblHumidity", "lblWind" and the picture "iconCurrent"),
// a separator, and the forecast between the arrows "iconLeft" and
// "iconRight" ("lblForecastDay", "lblForecastTemp", "lblForecastCondition",
// the picture "iconForecast"); last the label "lblPosition" (the day shown
// of how many).
//
// States: "weather" shows the second group and the last label, the first
// group hidden and taking no room; "unavailable" the message and the retry
// button; "loading" the loading picture. Every text is the service's, shown
// as plain text on one line, cut with an ellipsis where it does not fit.
class WeatherControlSkin : public Core::Components::Skin
{
    Q_OBJECT
public:
    explicit WeatherControlSkin(QWidget* parent = nullptr);
    ~WeatherControlSkin() override;

    QStringList states() const override;

    // The text a label shows in full (before it is cut to its width).
    QString fullText(const QString& part) const;

protected:
    void attached() override;
    void applyState(const QString& state) override;

private:
    Controls::WeatherControl* host() const;
    QLabel* addLabel(QWidget* parent, const QString& name, double fontSize, bool bold = false);
    void setText(const QString& part, const QString& text);
    void updateCity();
    void updateCurrent();
    void updateForecast();
    void updateIcons();

    QWidget* _Status;
    QWidget* _Weather;
    QHash<QString, QLabel*> _Labels;
    SymbolDisplay* _Loading;
    SymbolDisplay* _IconCurrent;
    SymbolDisplay* _IconForecast;
    Component::IconButton* _Left;
    Component::IconButton* _Right;
    QWidget* _Retry;
};

} // namespace Vantel::Pagora::Viewer::Skins

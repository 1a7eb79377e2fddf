#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <limits>
#include <optional>

namespace Vantel::Pagora::BL::Event {

// A page's request to show another app. The request parameter keys travel
// with the selection as they were given.
class AppSelectedEvent
{
public:
    static inline const QString TYPE = QStringLiteral("appSelected");

    AppSelectedEvent() = default;
    explicit AppSelectedEvent(double appId,
                              std::optional<QStringList> appRequestParamKeys = std::nullopt);

    QString type() const { return TYPE; }
    double appId() const { return _AppId; }
    const std::optional<QStringList>& appRequestParamKeys() const { return _AppRequestParamKeys; }

private:
    double _AppId = std::numeric_limits<double>::quiet_NaN();
    std::optional<QStringList> _AppRequestParamKeys;
};

} // namespace Vantel::Pagora::BL::Event

Q_DECLARE_METATYPE(Vantel::Pagora::BL::Event::AppSelectedEvent)

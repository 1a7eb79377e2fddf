#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <limits>
#include <optional>

namespace Vantel::Pagora::BL::Event {

// A page's request to show another content. An id that is not cached (NaN
// in particular) makes the application show its start page. The request
// parameter keys travel with the selection as they were given.
class ContentSelectedEvent
{
public:
    static inline const QString TYPE = QStringLiteral("contentSelected");

    ContentSelectedEvent() = default;
    explicit ContentSelectedEvent(double contentId,
                                  std::optional<QStringList> contentRequestParamKeys = std::nullopt);

    QString type() const { return TYPE; }
    double contentId() const { return _ContentId; }
    const std::optional<QStringList>& contentRequestParamKeys() const { return _ContentRequestParamKeys; }

private:
    double _ContentId = std::numeric_limits<double>::quiet_NaN();
    std::optional<QStringList> _ContentRequestParamKeys;
};

} // namespace Vantel::Pagora::BL::Event

Q_DECLARE_METATYPE(Vantel::Pagora::BL::Event::ContentSelectedEvent)

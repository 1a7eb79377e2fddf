#pragma once

#include <QMetaType>
#include <QString>
#include <optional>

namespace Vantel::Pagora::ServiceAccess::Event {

// A failed call of the content service; `Error` is the fault's text, none
// when the fault carried neither a text nor a message.
class ServiceFaultEvent
{
public:
    static inline const QString TYPE = QStringLiteral("serviceFault");

    explicit ServiceFaultEvent(std::optional<QString> error = std::nullopt) : Error(std::move(error)) {}
    QString type() const { return TYPE; }

    std::optional<QString> Error;
};

} // namespace Vantel::Pagora::ServiceAccess::Event

Q_DECLARE_METATYPE(Vantel::Pagora::ServiceAccess::Event::ServiceFaultEvent)

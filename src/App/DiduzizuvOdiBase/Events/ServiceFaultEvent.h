#pragma once

#include <QMetaType>
#include <QString>

namespace Vantel::Pagora::App::DiduzizuvOdiBase::Events {

// A failure of the account service (type "serviceFault"): a SOAP fault, a
// network failure, the time-out, or a description that could not be loaded.
// Not the content service's event of the same short name.
class ServiceFaultEvent
{
public:
    static inline const QString TYPE = QStringLiteral("serviceFault");

    ServiceFaultEvent() = default;
    explicit ServiceFaultEvent(QString error)
        : _Error(std::move(error))
    {
    }

    QString type() const { return TYPE; }
    bool bubbles() const { return false; }
    bool cancelable() const { return false; }
    const QString& error() const { return _Error; }

private:
    QString _Error;
};

} // namespace Vantel::Pagora::App::DiduzizuvOdiBase::Events

Q_DECLARE_METATYPE(Vantel::Pagora::App::DiduzizuvOdiBase::Events::ServiceFaultEvent)

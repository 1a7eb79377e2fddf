#pragma once

#include "ServiceAccess/Soap/SoapClient.h"

#include <QString>
#include <optional>

namespace Vantel::Pagora::App::DiduzizuvOdiBase::Events {

// An answer of the account service (type "serviceResponse"): the operation's
// result as the SOAP client decoded it, a structure of named fields. Not the
// content service's event of the same short name.
class ServiceResponseEvent
{
public:
    static inline const QString TYPE = QStringLiteral("serviceResponse");

    ServiceResponseEvent() = default;
    explicit ServiceResponseEvent(std::optional<ServiceAccess::Soap::SoapResult> data)
        : _Data(std::move(data))
    {
    }

    QString type() const { return TYPE; }
    bool bubbles() const { return false; }
    bool cancelable() const { return false; }

    const std::optional<ServiceAccess::Soap::SoapResult>& data() const { return _Data; }
    // A named field of the answer; none when there is no answer or no such field.
    std::optional<QString> field(const QString& name) const
    {
        if (!_Data || !_Data->isStructure)
            return std::nullopt;
        return _Data->member(name);
    }
    // The answer's field Result.
    std::optional<QString> result() const { return field(QStringLiteral("Result")); }

private:
    std::optional<ServiceAccess::Soap::SoapResult> _Data;
};

} // namespace Vantel::Pagora::App::DiduzizuvOdiBase::Events

Q_DECLARE_METATYPE(Vantel::Pagora::App::DiduzizuvOdiBase::Events::ServiceResponseEvent)

/*
 * Carries a response document as a plain value that a signal can hand to its listeners, along with
 * a fixed type text.
 */
#pragma once

#include "Core/Xml/XmlElement.h"

#include <QMetaType>
#include <QString>

namespace Vantel::Pagora::ServiceAccess::Event {

// A result of the content service: the response document.
class ServiceResponseEvent
{
public:
    static inline const QString TYPE = QStringLiteral("serviceResponse");

    explicit ServiceResponseEvent(Core::Xml::XmlElement responseData = {}) : ResponseData(std::move(responseData)) {}
    QString type() const { return TYPE; }

    Core::Xml::XmlElement ResponseData;
};

} // namespace Vantel::Pagora::ServiceAccess::Event

// Lets a QVariant hold the event.
Q_DECLARE_METATYPE(Vantel::Pagora::ServiceAccess::Event::ServiceResponseEvent)

#pragma once

#include <QList>
#include <QPointF>
#include <QString>
#include <functional>

class QObject;

namespace Vantel::Pagora::BL::Geo {

// A geocoder: the geographic locations of a free-text address.
//
// Exactly one of the two callbacks is called, once, unless `context` is
// destroyed first, in which case neither is. Locations are geographic
// degrees, x = longitude, y = latitude, best match first; a failure carries
// a reason for the trace (never the access key).
class IAddressLocator
{
public:
    using Found = std::function<void(const QList<QPointF>& locations)>;
    using Failed = std::function<void(const QString& reason)>;

    virtual ~IAddressLocator() = default;

    virtual void findLocations(const QString& address, const QString& culture, const QString& accessKey,
                               QObject* context, Found found, Failed failed) = 0;
};

} // namespace Vantel::Pagora::BL::Geo

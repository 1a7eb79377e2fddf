#pragma once

#include "BL/Geo/IAddressLocator.h"

namespace Vantel::Pagora::BL::Geo {

// The geocoder of a build without one: every lookup fails at once with
// NOT_AVAILABLE. It never touches the network.
class NullAddressLocator final : public IAddressLocator
{
public:
    static inline const QString NOT_AVAILABLE = QStringLiteral("not available");

    void findLocations(const QString& address, const QString& culture, const QString& accessKey, QObject* context,
                       Found found, Failed failed) override;
};

} // namespace Vantel::Pagora::BL::Geo

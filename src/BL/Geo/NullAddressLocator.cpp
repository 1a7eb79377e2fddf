/*
 * Answers an address lookup by calling the failure callback, if one was given, before the call
 * returns; `found` is never called.
 */
#include "NullAddressLocator.h"

namespace Vantel::Pagora::BL::Geo {

void NullAddressLocator::findLocations(const QString& /*address*/, const QString& /*culture*/,
                                       const QString& /*accessKey*/, QObject* /*context*/, Found /*found*/,
                                       Failed failed)
{
    if (failed)
        failed(NOT_AVAILABLE);
}

} // namespace Vantel::Pagora::BL::Geo

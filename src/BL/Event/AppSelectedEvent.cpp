/*
 * Builds the event by storing the app id unchecked and moving the optional keys in.
 */
#include "AppSelectedEvent.h"

#include <utility>

namespace Vantel::Pagora::BL::Event {

AppSelectedEvent::AppSelectedEvent(double appId, std::optional<QStringList> appRequestParamKeys)
    : _AppId(appId), _AppRequestParamKeys(std::move(appRequestParamKeys))
{
}

} // namespace Vantel::Pagora::BL::Event

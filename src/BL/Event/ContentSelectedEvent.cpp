/*
 * Builds the event by storing the content id unchecked and moving the optional keys in.
 */
#include "ContentSelectedEvent.h"

#include <utility>

namespace Vantel::Pagora::BL::Event {

ContentSelectedEvent::ContentSelectedEvent(double contentId, std::optional<QStringList> contentRequestParamKeys)
    : _ContentId(contentId), _ContentRequestParamKeys(std::move(contentRequestParamKeys))
{
}

} // namespace Vantel::Pagora::BL::Event

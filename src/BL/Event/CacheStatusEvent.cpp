/*
 * Turns a download step's status into display text and its counts into a percentage, working both
 * out on each call from the stored values.
 */
#include "CacheStatusEvent.h"

#include "BL/AppStringTableManager.h"

#include <cmath>

namespace Vantel::Pagora::BL::Event {

CacheStatusEvent::CacheStatusEvent(QString status, double loaded, double total, double loadedSize, double totalSize)
    : _Status(std::move(status))
    , _Loaded(loaded)
    , _Total(total)
    , _LoadedSize(loadedSize)
    , _TotalSize(totalSize)
{
}

QString CacheStatusEvent::statusText() const
{
    if (_Status.isEmpty() || _Status == CacheStatus_Complete)
        return QString();
    return AppStringTableManager::Instance()->GetString(_Status);
}

double CacheStatusEvent::percentage() const
{
    // Testing for 0 first keeps the division from giving infinity. With 3 of 4 loaded the result
    // is 75.
    if (std::isnan(_Loaded) || std::isnan(_Total) || _Total == 0)
        return NaN;
    return _Loaded * 100 / _Total;
}

} // namespace Vantel::Pagora::BL::Event

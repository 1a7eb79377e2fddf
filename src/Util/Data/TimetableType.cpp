/*
 * Lists the timetable type texts in their declared order.
 */
#include "TimetableType.h"

namespace Vantel::Pagora::Util::Data {

QStringList TimetableType::values()
{
    return {TIMETABLE, TIMETABLE_CHANGES, TIMETABLE_SUBSTITUTION};
}

} // namespace Vantel::Pagora::Util::Data

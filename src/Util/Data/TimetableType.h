#pragma once

#include <QLatin1StringView>
#include <QStringList>

namespace Vantel::Pagora::Util::Data {

// The school timetables that the content service delivers: the values of
// the attribute `Type` of TimetableRequest and TimetableResponse.
class TimetableType
{
public:
    TimetableType() = delete;

    // The regular timetable.
    static constexpr QLatin1StringView TIMETABLE{"School.TimeTable"};
    static constexpr QLatin1StringView TIMETABLE_CHANGES{"School.TimeTableChanges"};
    static constexpr QLatin1StringView TIMETABLE_SUBSTITUTION{"School.TimeTableSubstitution"};

    // The three values, in the order above.
    static QStringList values();
};

} // namespace Vantel::Pagora::Util::Data

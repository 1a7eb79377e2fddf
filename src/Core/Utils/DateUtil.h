#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace Vantel::Core::Utils {

// Date operations (static, no state).
//
// Dates are QDateTime values read and set in local time. "None" is
// std::nullopt where an operation can give or take it (the parsers,
// isEqual). An invalid QDateTime stands for a date without a time value: it
// equals nothing (not even another invalid one), operations that give a date
// give an invalid one back for it, and timeDifference gives NaN. A local
// wall time in the hour skipped when summer time starts is taken with the
// offset before the change (02:30 becomes 03:30), so the operations that set
// a time of day always give a valid date.
//
// Weekdays count from 0 (Sunday) to 6 (Saturday); months in getKey count
// from 0 (January) to 11.
class DateUtil
{
public:
    DateUtil() = delete;

    // Units of timeDifference.
    static inline const QString TIME_TYPE_Milliseconds = QStringLiteral("milliseconds");
    static inline const QString TIME_TYPE_Seconds = QStringLiteral("seconds");
    static inline const QString TIME_TYPE_Minutes = QStringLiteral("minutes");
    static inline const QString TIME_TYPE_Hours = QStringLiteral("hours");
    static inline const QString TIME_TYPE_Days = QStringLiteral("days");

    // The current date and time, from the clock in force (Time::Clock).
    static QDateTime now();
    // Time value 0: 1 January 1970, 00:00:00 UTC (in local time).
    static QDateTime minValue();

    // Local midnight of the same local calendar day.
    static QDateTime getDate(const QDateTime& date);

    // True when both are none, false when only one is; otherwise true when
    // both have the same time value.
    static bool isEqual(const std::optional<QDateTime>& a, const std::optional<QDateTime>& b);

    // The first "DD?MM?YYYY HH:MM" in the text (any one character between day,
    // month and year), as a local date with 0 seconds; none when there is none.
    // Fields out of range carry over: 31.02.2019 is 3 March 2019, month 13 is
    // January of the next year, hour 25 is 1 o'clock of the next day.
    static std::optional<QDateTime> parseDate_DD_MM_YYYY_HH_MM(const QString& text);
    // The first run of eight digits (YYYYMMDD) in the text, as local midnight,
    // carrying over like the other parser; none when there is none.
    static std::optional<QDateTime> parseDate_YYYYMMDD(const QString& text);

    // The date moved back to `firstWeekday` of its week (0 = Sunday), the
    // local time of day kept.
    static QDateTime getFirstDateOfWeek(const QDateTime& date, int firstWeekday);
    // getFirstDateOfWeek moved on by 6 days.
    static QDateTime getLastDateOfWeek(const QDateTime& date, int firstWeekday);

    // True when the date's local day is that of now().
    static bool isToday(const QDateTime& date);

    // year * 10000 + month * 100 + day, month counted from 0 (21 August 2019
    // gives "20190721"): one key per local day, sorting in date order.
    static QString getKey(const QDateTime& date);

    // (to - from) in the unit (one of TIME_TYPE_*), rounded down towards minus
    // infinity; NaN for any other unit or an invalid date.
    static double timeDifference(const QDateTime& from, const QDateTime& to, const QString& unit);
};

} // namespace Vantel::Core::Utils

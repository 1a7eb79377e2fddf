// Dates as text, as timetables, map status records and the weather give them
// ("DD.MM.YYYY HH:MM", "YYYYMMDD"), read by the two date readers in the
// school's time zone (which has summer time), then the day operations of the
// timetables and calendars applied to what they give.
//
// Invariants: a reader gives a date exactly when the text holds its pattern;
// the date is valid, with no seconds; fields in range give that very day and
// (outside a summer-time gap) that time of day; the start of a week is on the
// weekday asked, at most six days before and at the same time of day; the end
// of the week is six days after its start; the day key and the differences
// are numbers.

#include "FuzzSupport.h"

#include "Core/Utils/DateUtil.h"

#include <QDate>
#include <QTime>
#include <cmath>
#include <ctime>
#include <optional>

using Vantel::Core::Utils::DateUtil;
using Vantel::Fuzz::check;

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

int fieldValue(const QString& text, qsizetype from, qsizetype length)
{
    int value = 0;
    for (qsizetype i = from; i < from + length; ++i)
        value = value * 10 + (text[i].unicode() - u'0');
    return value;
}

bool digitsAt(const QString& text, qsizetype from, qsizetype length)
{
    if (from + length > text.size())
        return false;
    for (qsizetype i = from; i < from + length; ++i)
        if (!isAsciiDigit(text[i]))
            return false;
    return true;
}

// The length in UTF-16 units of the one character at `at`: 2 for a
// surrogate pair, else 1.
qsizetype characterLength(const QString& text, qsizetype at)
{
    return at + 1 < text.size() && text[at].isHighSurrogate() && text[at + 1].isLowSurrogate() ? 2 : 1;
}

struct DayAndTimeFields
{
    int day = 0, month = 0, year = 0, hour = 0, minute = 0;
};

// The first "DD?MM?YYYY HH:MM" (any one character at each "?"), found by
// walking the text rather than by the reader's expression.
std::optional<DayAndTimeFields> firstDayAndTime(const QString& text)
{
    for (qsizetype i = 0; i + 16 <= text.size(); ++i) {
        if (!digitsAt(text, i, 2))
            continue;
        const qsizetype monthAt = i + 2 + characterLength(text, i + 2);
        if (!digitsAt(text, monthAt, 2))
            continue;
        const qsizetype yearAt = monthAt + 2 + characterLength(text, monthAt + 2);
        if (digitsAt(text, yearAt, 4) && yearAt + 10 <= text.size() && text[yearAt + 4] == QLatin1Char(' ')
            && digitsAt(text, yearAt + 5, 2) && text[yearAt + 7] == QLatin1Char(':') && digitsAt(text, yearAt + 8, 2))
            return DayAndTimeFields{fieldValue(text, i, 2), fieldValue(text, monthAt, 2), fieldValue(text, yearAt, 4),
                                    fieldValue(text, yearAt + 5, 2), fieldValue(text, yearAt + 8, 2)};
    }
    return std::nullopt;
}

// The first run of eight digits: the position, or -1.
qsizetype firstEightDigits(const QString& text)
{
    for (qsizetype i = 0; i + 8 <= text.size(); ++i)
        if (digitsAt(text, i, 8))
            return i;
    return -1;
}

bool inRange(int year, int month, int day)
{
    return year >= 1 && month >= 1 && month <= 12 && day >= 1 && day <= QDate(year, month, 1).daysInMonth();
}

// The day operations on a date a reader gave.
void checkDayOperations(const QDateTime& date, const QString& text)
{
    check(date.isValid(), "a date read is valid", text);
    const QDateTime local = date.toLocalTime();
    // A wall time that a change of the zone's offset skipped is moved on by
    // the gap; the old local mean times (Berlin's until April 1893) were no
    // whole minutes, and neither is such a gap.
    const bool wholeMinuteOffsets = local.offsetFromUtc() % 60 == 0 && local.addDays(-1).offsetFromUtc() % 60 == 0;
    check(!wholeMinuteOffsets || (local.time().second() == 0 && local.time().msec() == 0), "a date read has no seconds",
          text);
    check(DateUtil::isEqual(date, date), "a date read equals itself", text);

    const QDateTime day = DateUtil::getDate(date);
    check(day.isValid() && day.date() == local.date(), "the day of a date is its local calendar day", text);
    check(day <= date, "the day of a date does not start after it", text);

    bool keyRead = false;
    const qint64 key = DateUtil::getKey(date).toLongLong(&keyRead);
    check(keyRead, "a date's key is a number", text);
    const qint64 year = local.date().year() > 0 ? local.date().year() : local.date().year() + 1;
    check(key == year * 10000 + (local.date().month() - 1) * 100 + local.date().day(),
          "a date's key is year, month from 0 and day", text);

    for (int firstWeekday = 0; firstWeekday < 7; ++firstWeekday) {
        const QDateTime first = DateUtil::getFirstDateOfWeek(date, firstWeekday);
        check(first.isValid(), "the start of a date's week is valid", text);
        const QDate firstDay = first.toLocalTime().date();
        check(firstDay.dayOfWeek() % 7 == firstWeekday, "the week starts on the weekday asked", text);
        const qint64 back = firstDay.daysTo(local.date());
        check(back >= 0 && back <= 6, "the week starts at most six days before the date", text);
        const QDateTime last = DateUtil::getLastDateOfWeek(date, firstWeekday);
        check(last.isValid() && firstDay.daysTo(last.toLocalTime().date()) == 6,
              "the week ends six days after its start", text);
    }

    const QDateTime origin = DateUtil::minValue();
    for (const QString& unit : {DateUtil::TIME_TYPE_Milliseconds, DateUtil::TIME_TYPE_Seconds,
                                DateUtil::TIME_TYPE_Minutes, DateUtil::TIME_TYPE_Hours, DateUtil::TIME_TYPE_Days}) {
        const double difference = DateUtil::timeDifference(origin, date, unit);
        check(std::isfinite(difference) && std::floor(difference) == difference,
              "a difference between dates is a whole number", text);
        check(DateUtil::timeDifference(date, date, unit) == 0, "a date is no time from itself", text);
    }
    check(std::isnan(DateUtil::timeDifference(origin, date, QStringLiteral("weeks"))),
          "a difference in another unit is NaN", text);
    check(DateUtil::timeDifference(origin, date, DateUtil::TIME_TYPE_Milliseconds) == double(date.toMSecsSinceEpoch()),
          "the milliseconds since the origin are the date's time value", text);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // The school's own time zone: the readers give local dates, and summer
    // time moves some of them.
    qputenv("TZ", "Europe/Berlin");
    tzset();
    Vantel::Fuzz::quietMessages();
    Vantel::Fuzz::makeApplication<QCoreApplication>(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > Vantel::Fuzz::MaxInputSize)
        return 0;
    const QString text = Vantel::Fuzz::inputText(data, size);

    const std::optional<QDateTime> dayAndTime = DateUtil::parseDate_DD_MM_YYYY_HH_MM(text);
    const std::optional<DayAndTimeFields> fields = firstDayAndTime(text);
    check(dayAndTime.has_value() == fields.has_value(),
          "the day and time reader finds a date exactly when there is one", text);
    if (dayAndTime) {
        checkDayOperations(*dayAndTime, text);
        const auto [day, month, year, hour, minute] = *fields;
        if (inRange(year, month, day) && hour < 24 && minute < 60) {
            const QDateTime local = dayAndTime->toLocalTime();
            const QDateTime wall(QDate(year, month, day), QTime(hour, minute), Qt::LocalTime);
            // In the hour that summer time skips, the wall time does not exist.
            const bool skipped = wall.time() != QTime(hour, minute) || wall.date() != QDate(year, month, day);
            check(local.date() == QDate(year, month, day) || skipped, "fields in range give that day", text);
            check(local.time() == QTime(hour, minute) || skipped, "fields in range give that time", text);
        }
    }

    const std::optional<QDateTime> dayOnly = DateUtil::parseDate_YYYYMMDD(text);
    const qsizetype digitsAtPosition = firstEightDigits(text);
    check(dayOnly.has_value() == (digitsAtPosition >= 0), "the day reader finds a date exactly when there is one",
          text);
    if (dayOnly) {
        checkDayOperations(*dayOnly, text);
        const int year = fieldValue(text, digitsAtPosition, 4), month = fieldValue(text, digitsAtPosition + 4, 2);
        const int day = fieldValue(text, digitsAtPosition + 6, 2);
        if (inRange(year, month, day)) {
            // A midnight that a change of offset skipped is moved on by the gap.
            const QDateTime wall(QDate(year, month, day), QTime(0, 0), Qt::LocalTime);
            const bool skipped = !wall.isValid() || wall.time() != QTime(0, 0);
            check(dayOnly->toLocalTime().date() == QDate(year, month, day)
                      && (dayOnly->toLocalTime().time() == QTime(0, 0) || skipped),
                  "fields in range give that day's midnight", text);
        }
    }
    return 0;
}

#include "DateUtil.h"

#include "Core/Time/Clock.h"

#include <QRegularExpression>
#include <QTime>
#include <cmath>
#include <limits>

namespace Vantel::Core::Utils {

namespace {

// Reads a run of ASCII digits (already matched by the expression).
int digitsValue(QStringView text)
{
    int value = 0;
    for (QChar c : text)
        value = value * 10 + (c.unicode() - u'0');
    return value;
}

// The local date with that wall time on that calendar day. A wall time that
// does not exist (the hour skipped when summer time starts) is read as the
// platform's dates read it, with the offset in force before the change: it
// comes out that much later (02:30 on the day the clocks go forward from 2 to
// 3 is 03:30). Qt itself gives an invalid date for such a time.
QDateTime localWallTime(const QDate& date, const QTime& time)
{
    QDateTime result(date, time, Qt::LocalTime);
    if (result.isValid() || !date.isValid() || !time.isValid())
        return result;
    const qint64 wallAsUtc = QDateTime(date, time, Qt::UTC).toMSecsSinceEpoch();
    // A day earlier is before the change: no zone changes its offset twice
    // within a day.
    const int offsetBefore =
        QDateTime::fromMSecsSinceEpoch(wallAsUtc - qint64(24) * 60 * 60 * 1000, Qt::LocalTime).offsetFromUtc();
    return QDateTime::fromMSecsSinceEpoch(wallAsUtc - qint64(offsetBefore) * 1000, Qt::LocalTime);
}

// A local date from calendar fields that may lie outside their ranges, carried
// over into the next larger unit as the platform's dates do: month 12 is
// January of the next year, day 0 the last day of the month before, hour 24
// midnight of the next day. `month` counts from 1. The day is worked out on
// the calendar first and the time of day set on it as local wall time, so
// that a carried hour does not shift across a change of daylight saving time.
QDateTime carriedLocalDate(int year, int month, int day, int hour = 0, int minute = 0)
{
    // QDate has no year 0; the year before 1 is -1.
    const QDate firstOfYear(year > 0 ? year : year - 1, 1, 1);
    // addMonths would clamp the day, so months go onto the 1st and days after.
    const qint64 minutes = qint64(hour) * 60 + minute;
    const qint64 dayOfMinutes = minutes / (24 * 60); // fields are never negative
    const QDate date = firstOfYear.addMonths(month - 1).addDays(qint64(day) - 1 + dayOfMinutes);
    const int rest = int(minutes % (24 * 60));
    return localWallTime(date, QTime(rest / 60, rest % 60));
}

int weekdayFromSunday(const QDate& date)
{
    return date.dayOfWeek() % 7; // Qt: Monday 1 ... Sunday 7
}

} // namespace

QDateTime DateUtil::now()
{
    return Time::Clock::now();
}

QDateTime DateUtil::minValue()
{
    return QDateTime::fromMSecsSinceEpoch(0);
}

QDateTime DateUtil::getDate(const QDateTime& date)
{
    if (!date.isValid())
        return {};
    return localWallTime(date.toLocalTime().date(), QTime(0, 0));
}

bool DateUtil::isEqual(const std::optional<QDateTime>& a, const std::optional<QDateTime>& b)
{
    if (!a || !b)
        return !a && !b;
    return a->isValid() && b->isValid() && a->toMSecsSinceEpoch() == b->toMSecsSinceEpoch();
}

std::optional<QDateTime> DateUtil::parseDate_DD_MM_YYYY_HH_MM(const QString& text)
{
    static const QRegularExpression pattern(
        QStringLiteral("([0-9]{2}).([0-9]{2}).([0-9]{4}) ([0-9]{2}):([0-9]{2})"),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return carriedLocalDate(digitsValue(match.capturedView(3)), digitsValue(match.capturedView(2)),
                            digitsValue(match.capturedView(1)), digitsValue(match.capturedView(4)),
                            digitsValue(match.capturedView(5)));
}

std::optional<QDateTime> DateUtil::parseDate_YYYYMMDD(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("([0-9]{4})([0-9]{2})([0-9]{2})"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return carriedLocalDate(digitsValue(match.capturedView(1)), digitsValue(match.capturedView(2)),
                            digitsValue(match.capturedView(3)));
}

QDateTime DateUtil::getFirstDateOfWeek(const QDateTime& date, int firstWeekday)
{
    if (!date.isValid())
        return {};
    const QDateTime local = date.toLocalTime();
    int back = weekdayFromSunday(local.date()) - firstWeekday;
    if (back < 0)
        back += 7;
    // Same local time of day on the earlier calendar day.
    return localWallTime(local.date().addDays(-back), local.time());
}

QDateTime DateUtil::getLastDateOfWeek(const QDateTime& date, int firstWeekday)
{
    const QDateTime first = getFirstDateOfWeek(date, firstWeekday);
    if (!first.isValid())
        return {};
    return localWallTime(first.date().addDays(6), first.time());
}

bool DateUtil::isToday(const QDateTime& date)
{
    return date.isValid() && date.toLocalTime().date() == now().toLocalTime().date();
}

QString DateUtil::getKey(const QDateTime& date)
{
    if (!date.isValid())
        return QStringLiteral("NaN");
    const QDate day = date.toLocalTime().date();
    // QDate has no year 0: its year -1 is year 0 of the platform's dates.
    const qint64 year = day.year() > 0 ? day.year() : day.year() + 1;
    return QString::number(year * 10000 + (day.month() - 1) * 100 + day.day());
}

double DateUtil::timeDifference(const QDateTime& from, const QDateTime& to, const QString& unit)
{
    if (!from.isValid() || !to.isValid())
        return std::numeric_limits<double>::quiet_NaN();
    double value = double(to.toMSecsSinceEpoch() - from.toMSecsSinceEpoch());
    if (unit == TIME_TYPE_Milliseconds)
        return std::floor(value);
    if (unit == TIME_TYPE_Seconds)
        value /= 1000;
    else if (unit == TIME_TYPE_Minutes)
        value = value / 1000 / 60;
    else if (unit == TIME_TYPE_Hours)
        value = value / 1000 / 60 / 60;
    else if (unit == TIME_TYPE_Days)
        value = value / 1000 / 60 / 60 / 24;
    else
        return std::numeric_limits<double>::quiet_NaN();
    return std::floor(value);
}

} // namespace Vantel::Core::Utils

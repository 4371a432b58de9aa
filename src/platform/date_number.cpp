/*
 * Converts between Qt dates and signed day numbers, counting days from Epoch in both directions.
 */
#include "platform/date_number.h"

#include <cmath>

namespace kv {

namespace {

const QDate Epoch(1899, 12, 30);
constexpr double MsPerDay = 86400000.0;
// 0001-01-01 and 9999-12-31 as day numbers.
constexpr double FirstDay = -693593.0;
constexpr double LastDay = 2958465.0;

}  // namespace

double DateToNumber(const QDate& date)
{
    return date.isValid() ? double(Epoch.daysTo(date)) : 0.0;
}

double DateTimeToNumber(const QDateTime& moment)
{
    if (!moment.isValid())
        return 0.0;
    const double days = DateToNumber(moment.date());
    const double fraction = moment.time().msecsSinceStartOfDay() / MsPerDay;
    // Before the epoch the fraction is taken away: 1899-12-28 18:00 is -2 - 0.75 = -2.75.
    return days >= 0 ? days + fraction : days - fraction;
}

QDateTime NumberToDateTime(double number)
{
    if (!std::isfinite(number) || number < FirstDay || number >= LastDay + 1.0)
        return {};
    const double whole = std::trunc(number);
    const double fraction = std::fabs(number - whole);
    // Rounding can fill the day: 1.9999999999 gives 86400000 ms, which becomes day 2 at 00:00. Day
    // -1 moves on to day 0 in the same way, since the fraction counts forward on both sides.
    qint64 ms = qint64(std::llround(fraction * MsPerDay));
    qint64 day = qint64(whole);
    if (ms >= qint64(MsPerDay)) {  // rounding reached the next midnight
        ms -= qint64(MsPerDay);
        ++day;
    }
    return QDateTime(Epoch.addDays(day), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

QDate NumberToDate(double number)
{
    return NumberToDateTime(number).date();
}

}  // namespace kv

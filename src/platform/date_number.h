#pragma once

#include <QDate>
#include <QDateTime>

namespace kv {

// Dates as the original stored them: days since 1899-12-30, the fraction
// being the time of day. Before that day the whole part counts back while
// the fraction still counts forward (-1.25 is 1899-12-29 06:00).
double DateTimeToNumber(const QDateTime& moment);
double DateToNumber(const QDate& date);
// Numbers outside the years 1..9999 or NaN give an invalid QDateTime.
QDateTime NumberToDateTime(double number);
QDate NumberToDate(double number);

}  // namespace kv

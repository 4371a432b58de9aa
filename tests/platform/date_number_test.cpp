/*
 * Checks the conversion between moments and day numbers in both directions over one table, then
 * the inputs that have no date.
 */
#include "platform/date_number.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(DateNumber, DaysSinceTheEpochWithTimeAsFraction)
{
    struct Case {
        QDateTime moment;
        double number;
    };
    // The fraction counts forward from midnight even below zero: -1.25 is day -1, 29 December,
    // plus a quarter of a day, so 06:00 on that day.
    const Case cases[] = {
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 0.0},
        {QDateTime(QDate(1900, 1, 1), QTime(12, 0)), 2.5},
        {QDateTime(QDate(2024, 2, 29), QTime(6, 0)), 45351.25},
        {QDateTime(QDate(1899, 12, 29), QTime(6, 0)), -1.25},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(DateTimeToNumber(c.moment), c.number) << c.number;
        EXPECT_EQ(NumberToDateTime(c.number), c.moment) << c.number;
    }
}

TEST(DateNumber, NonsenseNumbersGiveNoDate)
{
    EXPECT_FALSE(NumberToDateTime(std::nan("")).isValid());
    EXPECT_FALSE(NumberToDateTime(1e12).isValid());
    EXPECT_FALSE(NumberToDateTime(-1e7).isValid());
    EXPECT_EQ(DateTimeToNumber(QDateTime()), 0.0);
    // The number is less than a microsecond short of day 1.
    EXPECT_EQ(NumberToDate(0.99999999999).addDays(0), QDate(1899, 12, 31)) << "rounds up to midnight";
}

}  // namespace
}  // namespace kv

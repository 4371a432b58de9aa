/*
 * Checks the 4-byte calendar day TODFDate and its helpers: packing, validity, conversion to and
 * from QDate, and the texts. A day is built from its parts, turned into a number or text and
 * compared with a fixed value, or read back from one. The tests share no state. A bad number and a
 * bad text end differently: the number gives a null QDate, while a malformed text gives date 0.
 */
#include "database/table/odf_date.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(ODFDate, PackedValueHoldsYearThenMonthThenDay)
{
    // 2024 is 0x07E8 and fills the low 16 bits of the packed form, with month 1 and day 5 in the
    // two bytes above it. ToInt puts the year on top instead, so the two numbers are not
    // interchangeable.
    const TODFDate d{2024, 1, 5};
    EXPECT_EQ(d.Packed(), 0x050107E8u);
    EXPECT_EQ(TODFDate::FromPacked(0x050107E8u), d);
    EXPECT_EQ(d.ToInt(), 2024 * 65536 + 1 * 256 + 5);
    EXPECT_EQ(TODFDate::FromInt(d.ToInt()), QDate(2024, 1, 5));
}

TEST(ODFDate, ValidityFollowsTheGregorianCalendar)
{
    struct Case {
        TODFDate d;
        bool valid;
    };
    // Years run from 1 to 9999. 1900 is divisible by 100 but not by 400, so it has no 29 February,
    // while 2000 has one.
    const Case cases[] = {
        {{2024, 2, 29}, true},
        {{2023, 2, 29}, false},
        {{1900, 2, 29}, false},
        {{2000, 2, 29}, true},
        {{0, 1, 1}, false},
        {{9999, 12, 31}, true},
        {{10000, 1, 1}, false},
        {{2024, 13, 1}, false},
        {{2024, 4, 31}, false},
        {{2024, 1, 0}, false},
        {{}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.d.IsValidDate(), c.valid) << c.d.Year << "-" << int(c.d.Month) << "-" << int(c.d.Day);
        EXPECT_EQ(c.d.ToDate().isValid(), c.valid);
    }
}

TEST(ODFDate, InvalidDatesConvertToANullDateNotAnError)
{
    EXPECT_TRUE(ODFDateToDateTime(0).isNull());
    EXPECT_TRUE(TODFDate::FromInt(2024 * 65536 + 13 * 256 + 1).isNull());
    EXPECT_EQ(ODFDateToDateTime(TODFDate{1999, 7, 4}.Packed()), QDate(1999, 7, 4));
}

TEST(ODFDate, FromDateStoresTheDayAndEmptyForNoDate)
{
    TODFDate d;
    d.FromDate(QDate(2024, 3, 7));
    EXPECT_EQ(d, (TODFDate{2024, 3, 7}));
    d.FromDate(QDate());
    EXPECT_EQ(d, TODFDate{});
    EXPECT_EQ(DateTimeToODFDate(QDate(2024, 1, 5)), (TODFDate{2024, 1, 5}.Packed()));
}

TEST(ODFDate, Texts)
{
    EXPECT_EQ(TODFDate({2024, 1, 5}).ToString(), u"05 Jan 2024");
    EXPECT_EQ(TODFDate({999, 12, 25}).ToString(), u"25 Dec 999");
    EXPECT_EQ(TODFDate{}.ToString(), u"");
    EXPECT_EQ(ODFDateToText(TODFDate{2024, 1, 5}.Packed()), u"01-05-2024");
    EXPECT_EQ(ODFDateToText(0), u"00-00-0000");
}

TEST(ODFDate, TextToDate)
{
    // A two-digit year is taken in the current century, so the expected year is worked out when
    // the test runs: in 2024 the base is 2000 and "24" gives 2024. Three digits stay as written.
    const int century = QDate::currentDate().year() / 100 * 100;
    const QDate zero(1899, 12, 30);  // date 0
    struct Case {
        const char16_t* text;
        QDate date;
    };
    const Case cases[] = {
        {u"7/4/24", QDate(century + 24, 7, 4)},
        {u"7/4/1999", QDate(1999, 7, 4)},
        {u"7/4/999", QDate(999, 7, 4)},
        {u"13/1/2024", QDate()},  // names no day
        {u"7-4-2024", zero},      // fewer than two "/"
        {u"7/4", zero},
        {u"x/4/2024", zero},  // a part that is no whole number
        {u"7/4/", zero},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ODFTextToDate(c.text), c.date) << QString::fromUtf16(c.text).toStdString();
}

}  // namespace
}  // namespace kv

/*
 * Checks how booleans, rectangles and string lists are written as property text and read back.
 * Damaged input is not rejected: unreadable coordinates turn into 0 and empty list parts vanish.
 * Not each round trip is exact, since a line break inside a list item splits it.
 */
#include "graphics/text/property_text.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(PropertyText, BooleansAreFalseOnlyForALeadingZero)
{
    EXPECT_EQ(BoolToStrValue(true), u"1");
    EXPECT_EQ(BoolToStrValue(false), u"0");
    struct Case {
        const char16_t* text;
        bool value;
    };
    // The first character alone decides. "0.5" is therefore false, while "False", " 0" and the
    // empty text are true.
    const Case cases[] = {
        {u"", true}, {u"0", false}, {u"0.5", false}, {u"1", true}, {u"False", true}, {u" 0", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StrValueToBool(c.text), c.value) << QString::fromUtf16(c.text).toStdString();
}

// The stored form's edges: right and bottom exclusive.
QRect Stored(int left, int top, int right, int bottom)
{
    // QRect's two-point constructor takes inclusive corners, hence the minus one on right and
    // bottom.
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

TEST(PropertyText, IntegerRectanglesAreFourCommaSeparatedCoordinates)
{
    // A box of 100 x 50 at (10, 20) is stored with its exclusive right and
    // bottom, the same edges the tile regions and ray tests use.
    EXPECT_EQ(RectToStrValue(QRect(10, 20, 100, 50)), u"10,20,110,70");
    EXPECT_EQ(StrValueToRect(u"10,20,110,70"), QRect(10, 20, 100, 50));
    EXPECT_EQ(RectToStrValue(Stored(1, -2, 30, 40)), u"1,-2,30,40");
    struct Case {
        const char16_t* text;
        QRect rect;
    };
    // A missing, empty or unreadable coordinate becomes 0 without shifting the others, and a fifth
    // is ignored. 99999999999 does not fit 32 bits and also gives 0.
    const Case cases[] = {
        {u"1,-2,30,40", Stored(1, -2, 30, 40)},
        {u"1,2", Stored(1, 2, 0, 0)},
        {u"1,x,3,4", Stored(1, 0, 3, 4)},
        {u"1,,3,4", Stored(1, 0, 3, 4)},
        {u"1,2,3,4,5", Stored(1, 2, 3, 4)},
        {u"99999999999,2,3,4", Stored(0, 2, 3, 4)},
        {u"", Stored(0, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StrValueToRect(c.text), c.rect) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(StrValueToRect(RectToStrValue(c.rect)), c.rect) << QString::fromUtf16(c.text).toStdString();
    }
    // The extreme edges neither overflow nor wrap.
    EXPECT_EQ(StrValueToRect(u"0,0,-2147483648,2147483647").bottom(), 2147483646);
    // The inclusive right edge 2147483647 is written as one more, 2147483648, which needs
    // arithmetic wider than 32 bits.
    EXPECT_EQ(RectToStrValue(QRect(QPoint(0, 0), QPoint(2147483647, 0))), u"0,0,2147483648,1");
}

TEST(PropertyText, FloatRectanglesUseTwoDecimalsWhateverTheLocale)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // QRectF keeps its corners as given, so there is no minus one as with QRect.
    const QRectF rect(QPointF(1.5, -2), QPointF(3.25, 4));
    EXPECT_EQ(RectFToStrValue(rect), u"1.50,-2.00,3.25,4.00");
    EXPECT_EQ(StrValueToRectF(RectFToStrValue(rect)), rect);
    EXPECT_EQ(StrValueToRectF(u"1.5,abc"), QRectF(QPointF(1.5, 0), QPointF(0, 0)));
    // The default locale is process-wide. The checks above use EXPECT, which carries on after a
    // failure, so this reset is still reached.
    QLocale::setDefault(QLocale::c());
}

TEST(PropertyText, StringListsEndEveryItemWithEsc)
{
    // The literal is split because a hex escape takes in all hex digits that follow: the 'b' would
    // become part of \x1b.
    EXPECT_EQ(StringsToStrValue({u"a"_qs, u"b"_qs}),
              u"a\x1b"
              u"b\x1b");
    EXPECT_EQ(StringsToStrValue({}), u"");

    QStringList items{u"kept"_qs};
    StrValueToStrings(u"a\x1b\x1b"
                      u"b",
                      items);
    EXPECT_EQ(items, (QStringList{u"kept"_qs, u"a"_qs, u"b"_qs})) << "appends, drops empty parts";

    QStringList lines;
    // Two items go in and three come out, because reading treats CR LF as a separator just like
    // Esc.
    StrValueToStrings(StringsToStrValue({u"one\r\ntwo"_qs, u"three"_qs}), lines);
    EXPECT_EQ(lines, (QStringList{u"one"_qs, u"two"_qs, u"three"_qs})) << "a line break splits an item";

    QStringList none;
    StrValueToStrings(u"", none);
    StrValueToStrings(u"\x1b\r\n\x1b", none);
    EXPECT_TRUE(none.isEmpty());
}

}  // namespace
}  // namespace kv

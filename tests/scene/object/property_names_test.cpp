/*
 * Checks the table that turns property names into numbers and back. Numbers are positions counted
 * from 1, and 0 stands for an unknown name. Some numbers are pinned as literals, so an entry
 * inserted or removed ahead of them makes a test fail.
 */
#include "scene/object/property_names.h"

#include "graphics/text/data_string_list.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(PropertyNames, NamesResolveToTheirPositionsAsciiCaseBlind)
{
    struct Case {
        const char16_t* name;
        int number;
    };
    const Case cases[] = {
        {u"Info", 1},           {u"xpos", 5},
        {u"XPOS", 5},           {u"Repeat", 184},
        {u"@DecimalChar", 222}, {u"@decimalchar", 222},
        {u"DecimalChar", 0},    {u"RightBottom", 445},
        {u"NoSuchName", 0},     {u"", 0},
        {u"XPos ", 0},          {u"\u0130nfo", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetPropIndex(QStringView(c.name)), c.number) << QString::fromUtf16(c.name).toStdString();
}

TEST(PropertyNames, TheTableHoldsEachNameOnceAndThirtyFiveSceneValues)
{
    int sceneValues = 0;
    for (int n = 1; n <= PropertyNameCount; ++n) {
        const QString name = PropertyName(n);
        ASSERT_FALSE(name.isEmpty()) << n;
        // Were a name listed at both 10 and 50, looking up entry 50 would return 10 and fail here.
        EXPECT_EQ(GetPropIndex(name), n) << name.toStdString() << " is found at an earlier place";
        sceneValues += name.startsWith(u'@');
    }
    EXPECT_EQ(sceneValues, 35);
    EXPECT_EQ(PropertyName(0), QString());
    EXPECT_EQ(PropertyName(PropertyNameCount + 1), QString());
    EXPECT_EQ(PropertyName(pnIsPhone), QStringLiteral("@IsPhone"));
    EXPECT_EQ(PropertyName(pnDesigning), QStringLiteral("@Designing"));
}

// The numbers the kinds use are named after their properties, the two that
// kinds once named otherwise included; stored numbers never move.
TEST(PropertyNames, EachNumberIsNamedAfterItsProperty)
{
    const struct {
        int Number;
        // The literal is needed because a constant and the table could shift together and still
        // agree with each other.
        int Stored;
        const char* Name;
    } cases[] = {
        {pnInfo, 1, "Info"},
        {pnLineIncreasement, 32, "LineIncreasement"},
        {pnValue1, 78, "@Value1"},
        {pnOrientation, 213, "Orientation"},
        {pnHideScrollbar, 265, "HideScrollbar"},
        {pnRightBottom, 445, "RightBottom"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.Number, c.Stored) << c.Name;
        EXPECT_EQ(PropertyName(c.Number), QLatin1String(c.Name));
    }
    EXPECT_EQ(PropertyNameCount, 445);
}

TEST(PropertyNames, AddPropertyNameListsTheNameWithItsNumber)
{
    TDataStringList list;
    AddPropertyName(list, pnOpacity);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Items(0), QStringLiteral("Opacity"));
    EXPECT_EQ(list.Data(0), pnOpacity);
}

}  // namespace
}  // namespace kv

/*
 * Checks a list of path points, each an x, a y and an angle: its text form, its import from a
 * fixed buffer and its edits. In the text a point is x:y:angle with two decimals, closed by a
 * comma. Edits with an index outside the list change nothing, except that DeleteFrom with a
 * negative start empties it.
 */
#include "scene/path/path_item_list.h"

#include <gtest/gtest.h>

#include <vector>

namespace kv {
namespace {

std::vector<TPathItem> Points(const TPathItemList& list)
{
    std::vector<TPathItem> points;
    for (int i = 0; i < list.Count(); ++i)
        points.push_back(*list.GetItem(i));
    return points;
}

TEST(PathItemList, TextFormRoundTrips)
{
    TPathItemList list;
    list.Add({10, 20, 0});
    list.Add({15.5f, 20, 90});
    const QString text = list.ToText();
    EXPECT_EQ(text, QStringLiteral("10.00:20.00:0.00,15.50:20.00:90.00,"));
    TPathItemList again;
    again.SetItemsFromText(text);
    EXPECT_EQ(Points(again), Points(list));
    EXPECT_EQ(TPathItemList().ToText(), QString());
}

TEST(PathItemList, ReadingTheTextForm)
{
    struct Case {
        const char* name;
        const char16_t* text;
        std::vector<TPathItem> points;
    };
    // A point needs at least one colon. In 1:2:7,5 the comma ends the point at angle 7, and the 5
    // left over has no colon and is dropped. In 1:2:3:4 the angle part is 3:4, which does not read
    // as a number and becomes 0.
    const Case cases[] = {
        {"all three parts", u"1:2:45,", {{1, 2, 45}}},
        {"no angle keeps the y the text names", u"1:2", {{1, 2, 0}}},
        {"no colon is no point", u"3", {}},
        {"empty", u"", {}},
        {"blanks around the numbers", u"3 : 4 :5,6:7:8", {{3, 4, 5}, {6, 7, 8}}},
        {"one point a line", u"1:2:3\r\n4:5:6\n", {{1, 2, 3}, {4, 5, 6}}},
        {"a comma ends the point, also inside a number", u"1:2:7,5", {{1, 2, 7}}},
        {"parts that do not read are 0", u"a:b:c,:,", {{0, 0, 0}, {0, 0, 0}}},
        {"empty parts between commas", u",,1:1:1,,", {{1, 1, 1}}},
        {"a third colon belongs to the angle", u"1:2:3:4", {{1, 2, 0}}},
    };
    for (const Case& c : cases) {
        TPathItemList list;
        // This point must be gone afterwards: reading replaces the list, even when the text holds
        // no point.
        list.Add({99, 99, 99});
        list.SetItemsFromText(QStringView(c.text));
        EXPECT_EQ(Points(list), c.points) << c.name;
    }
}

TEST(PathItemList, OldBufferReadsAtMostItsWholeLength)
{
    TPathPoints buffer{};
    for (size_t i = 0; i < buffer.size(); ++i)
        buffer[i] = QPoint(int(i), -int(i));
    struct Case {
        int aMax;
        int count;
    };
    // aMax is the last index to read and not a count: 2 gives the three points 0 to 2, 5000 is
    // held to the buffer's 1025, and -1 gives none.
    for (const Case c : {Case{5000, 1025}, Case{1024, 1025}, Case{2, 3}, Case{0, 1}, Case{-1, 0}}) {
        TPathItemList list;
        list.SetItemsFromOldBuffer(buffer, c.aMax);
        ASSERT_EQ(list.Count(), c.count) << c.aMax;
        if (c.count > 0) {
            // Entry i holds (i, -i), so with a count of 3 the last point is (2, -2), at angle 0.
            EXPECT_EQ(*list.GetItem(c.count - 1), (TPathItem{float(c.count - 1), float(1 - c.count), 0}));
        }
    }
}

TEST(PathItemList, EditsOutsideTheListChangeNothing)
{
    TPathItemList list;
    list.Add({1, 1, 0});
    list.Add({2, 2, 0});
    // Insert needs an existing item at the index. The place just past the end is refused, so
    // appending is left to Add.
    EXPECT_FALSE(list.Insert(list.Count(), {9, 9, 0}));
    EXPECT_FALSE(list.Insert(-1, {9, 9, 0}));
    list.SetPoint(2, 5, 5);
    list.DeleteItem(-1);
    list.DeleteItem(2);
    list.DeleteFrom(2);
    EXPECT_FALSE(list.ExtractItem(2).has_value());
    EXPECT_EQ(list.GetItem(2), nullptr);
    EXPECT_EQ(Points(list), (std::vector<TPathItem>{{1, 1, 0}, {2, 2, 0}}));

    EXPECT_TRUE(list.Insert(0, {0, 0, 7}));
    list.SetPoint(1, 5, 6);
    EXPECT_EQ(Points(list), (std::vector<TPathItem>{{0, 0, 7}, {5, 6, 0}, {2, 2, 0}}));
    EXPECT_EQ(list.ExtractItem(0), (TPathItem{0, 0, 7}));
    list.DeleteFrom(-3);
    EXPECT_EQ(list.Count(), 0);
}

TEST(PathItemList, CopyAndBounds)
{
    TPathItemList source;
    source.Add({3, 4, 5});
    TPathItemList copy;
    copy.Add({1, 1, 1});
    copy = source;
    EXPECT_EQ(Points(copy), Points(source));
    // The argument is the distance to each side of the point: 3 - 2, 4 - 2, 3 + 2 and 4 + 2.
    EXPECT_EQ(source.GetItem(0)->BoundRectSize(2), (TRectF{1, 2, 5, 6}));
}

}  // namespace
}  // namespace kv

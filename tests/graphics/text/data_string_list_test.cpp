/*
 * Exercises a list that pairs each string with a 32-bit number: searching, sorting, index checks,
 * assignment and conversion to and from text. Find works on a list that is already in order, so
 * tests either supply ordered items or call Sort first. Most checks compare strings and numbers
 * together, which exposes a number parted from its string.
 */
#include "graphics/text/data_string_list.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace kv {
namespace {

// Appends in the order given and does not sort, so a caller that goes on to use Find must pass
// ordered items.
TDataStringList ListOf(std::initializer_list<std::pair<const char16_t*, int32_t>> items)
{
    TDataStringList list;
    for (const auto& [text, data] : items)
        list.AddData(QString::fromUtf16(text), data);
    return list;
}

std::vector<std::pair<QString, int32_t>> Contents(const TDataStringList& list)
{
    std::vector<std::pair<QString, int32_t>> contents;
    for (int i = 0; i < list.Count(); ++i)
        contents.emplace_back(list.Items(i), list.Data(i));
    return contents;
}

TEST(DataStringList, FindGivesTheFirstEqualItemOrTheInsertionPlace)
{
    const TDataStringList list = ListOf({{u"a", 0}, {u"b", 0}, {u"b", 0}, {u"c", 0}});
    struct Case {
        const char16_t* text;
        bool found;
        int index;
    };
    // Comparison ignores case here. Of the equal items at 1 and 2 the first is reported. A missing
    // text gives the place that keeps the order: "bb" goes after both "b" items, at 3, and "d" at
    // the end, at 4.
    const Case cases[] = {
        {u"B", true, 1}, {u"b", true, 1},  {u"bb", false, 3}, {u"A", true, 0},
        {u"", false, 0}, {u"0", false, 0}, {u"d", false, 4},  {u"C", true, 3},
    };
    for (const Case& c : cases) {
        // Starts at -1, which is no valid answer, to prove that Find sets the index even when it
        // returns false.
        int index = -1;
        EXPECT_EQ(list.Find(c.text, index), c.found) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(index, c.index) << QString::fromUtf16(c.text).toStdString();
    }
    TDataStringList empty;
    int index = -1;
    EXPECT_FALSE(empty.Find(u"x", index));
    EXPECT_EQ(index, 0);
}

TEST(DataStringList, CaseSensitiveListsTellCasesApart)
{
    TDataStringList list = ListOf({{u"a", 0}, {u"b", 0}, {u"c", 0}});
    // Changing the setting does not call for a new sort here, because all-lowercase items are in
    // order either way.
    list.SetCaseSensitive(true);
    int index = -1;
    EXPECT_FALSE(list.Find(u"B", index));
    EXPECT_EQ(list.IndexOf(u"B"), -1);
    EXPECT_TRUE(list.Find(u"b", index));
    EXPECT_EQ(index, 1);
    list.SetCaseSensitive(false);
    EXPECT_EQ(list.IndexOf(u"B"), 1);
    EXPECT_TRUE(list.Contains(u"C"));
    EXPECT_FALSE(list.Contains(u"cc"));
}

TEST(DataStringList, SortMovesDataWithStringsAndDoesNotKeepEqualOrder)
{
    struct Case {
        const char* name;
        TDataStringList list;
        std::vector<std::pair<QString, int32_t>> sorted;
    };
    // The exact order of equal items is part of the expectation. In the second case the "b" items
    // enter as 2, 4, 7 and leave as 7, 4, 2, so replacing the algorithm with a stable sort would
    // fail this test.
    const Case cases[] = {
        {"case-blind equals come out in the quicksort's order",
         ListOf({{u"B", 1}, {u"a", 2}, {u"b", 3}, {u"A", 4}, {u"b", 5}}),
         {{u"A"_qs, 4}, {u"a"_qs, 2}, {u"b"_qs, 5}, {u"B"_qs, 1}, {u"b"_qs, 3}}},
        {"runs of equal strings",
         ListOf({{u"c", 1}, {u"b", 2}, {u"a", 3}, {u"b", 4}, {u"c", 5}, {u"a", 6}, {u"b", 7}}),
         {{u"a"_qs, 3}, {u"a"_qs, 6}, {u"b"_qs, 7}, {u"b"_qs, 4}, {u"b"_qs, 2}, {u"c"_qs, 1}, {u"c"_qs, 5}}},
        {"one item", ListOf({{u"x", 9}}), {{u"x"_qs, 9}}},
        {"empty", TDataStringList(), {}},
    };
    // Copied on purpose: Sort changes the list, and the cases are const.
    for (Case c : cases) {
        c.list.Sort();
        EXPECT_EQ(Contents(c.list), c.sorted) << c.name;
    }
}

TEST(DataStringList, SortedListsAreSearchableForEveryItem)
{
    // Vietnamese words with and without tone marks, in random order and case.
    const QString words[] = {u"toán"_qs, u"Toan"_qs, u"lớp"_qs, u"năm"_qs,  u"Nam"_qs,  u"số"_qs,
                             u"phép"_qs, u"cộng"_qs, u"trừ"_qs, u"nhân"_qs, u"chia"_qs, u"Đúng"_qs};
    // The fixed seed gives the same sequence on each run, so a failure can be repeated.
    QRandomGenerator random(5);
    TDataStringList list;
    // Drawing 2000 items from 12 words forces long runs of equals. The number i is unique and
    // serves as a tag to trace each item through the sort.
    for (int i = 0; i < 2000; ++i)
        list.AddData(words[random.bounded(int(std::size(words)))], i);
    list.Sort();
    for (int i = 1; i < list.Count(); ++i) {
        int index = -1;
        ASSERT_TRUE(list.Find(list.Items(i), index)) << i;
        // The item at i is itself a match, so the first equal item cannot lie after it.
        ASSERT_LE(index, i);
        EXPECT_EQ(list.IndexOf(list.Items(i)), index) << "the search lands on the first equal item";
    }
    // Each tag from 0 to 1999 must turn up somewhere; an item overwritten during the sort would
    // leave a gap.
    std::vector<bool> seen(2000);
    for (int i = 0; i < list.Count(); ++i)
        seen[size_t(list.Data(i))] = true;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 2000) << "no item lost or doubled";
}

TEST(DataStringList, IndexesOutsideTheListAreIgnored)
{
    TDataStringList list = ListOf({{u"a", 1}, {u"b", 2}});
    // Covers an index below the list, one equal to the count and one far beyond. Reads give an
    // empty string or 0, and writes and deletes change nothing.
    for (const int bad : {-1, 2, 1000}) {
        EXPECT_EQ(list.Items(bad), QString());
        EXPECT_EQ(list.Data(bad), 0);
        list.SetItems(bad, u"x"_qs);
        list.SetData(bad, 9);
        list.Delete(bad);
    }
    EXPECT_EQ(Contents(list), (std::vector<std::pair<QString, int32_t>>{{u"a"_qs, 1}, {u"b"_qs, 2}}));
    // The list goes from (a,1), (b,2) to (a,1), (c,3), then by exchange to (c,3), (a,1). Add
    // appends d with data 0, and Delete(1) takes out a.
    list.SetItems(1, u"c"_qs);
    list.SetData(1, 3);
    list.ExchangeItems(0, 1);
    list.Add(u"d"_qs);
    list.Delete(1);
    EXPECT_EQ(Contents(list), (std::vector<std::pair<QString, int32_t>>{{u"c"_qs, 3}, {u"d"_qs, 0}}));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(DataStringList, AssignCopiesItemsAndCaseSetting)
{
    TDataStringList source = ListOf({{u"x", 1}, {u"y", 2}});
    source.SetCaseSensitive(true);
    TDataStringList target = ListOf({{u"old", 5}});
    target.Assign(source);
    EXPECT_TRUE(target.CaseSensitive());
    EXPECT_EQ(Contents(target), Contents(source));
    source.SetItems(0, u"changed"_qs);
    EXPECT_EQ(target.Items(0), u"x") << "copies, not shared items";
    // Assigning a list to itself must keep its items; clearing the target before copying would
    // lose them.
    target.Assign(target);
    EXPECT_EQ(target.Count(), 2);
}

TEST(DataStringList, TextJoinsWithCrLfAndSplitsAtAnyLineBreak)
{
    EXPECT_EQ(ListOf({{u"a", 1}, {u"b", 2}}).Text(), u"a\r\nb");
    EXPECT_EQ(TDataStringList().Text(), u"");
    struct Case {
        const char16_t* text;
        std::vector<std::pair<QString, int32_t>> items;
    };
    // CR LF counts as one break, while two CRs make two and leave an empty item between them. A
    // break at the very end adds no further item, so "\n" gives one empty string and "" gives
    // none.
    const Case cases[] = {
        {u"x\ny\r\nz\r\n", {{u"x"_qs, 0}, {u"y"_qs, 0}, {u"z"_qs, 0}}},
        {u"a\r\rb", {{u"a"_qs, 0}, {u""_qs, 0}, {u"b"_qs, 0}}},
        {u"\n", {{u""_qs, 0}}},
        {u"", {}},
    };
    for (const Case& c : cases) {
        // Starts with an old item to show that SetText replaces the contents and gives the new
        // items data 0.
        TDataStringList list = ListOf({{u"old", 7}});
        list.SetText(c.text);
        EXPECT_EQ(Contents(list), c.items);
    }
}

}  // namespace
}  // namespace kv

/*
 * Checks how an expression is split into typed tokens and how a string list object uses that
 * splitter and its other text properties. Writing Expression replaces the items with the tokens
 * and selects the last one, while writing DataText splits at a separator and at line breaks and
 * leaves the selection alone. Text then reads or changes the item at ItemIndex, so its result
 * depends on what was written before it. Items and selection are shared state within a list, and a
 * clone starts without them.
 */
#include "objects/interactive/string_list/dg_string_list.h"

#include "objects/interactive/string_list/expression_tokens.h"
#include "objects/support/kind_harness.h"
#include "objects/support/picture_scene.h"
#include "objects/support/property_access.h"
#include "scene/object/property_names.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace kv::test {
namespace {

using TTokens = std::vector<std::pair<QString, int32_t>>;

// Gives each item's text with its datum in list order, so one comparison covers content, type and
// order.
TTokens Items(const TDGStringList& list)
{
    TTokens items;
    for (int32_t i = 0; i < list.Count(); ++i)
        items.emplace_back(list.GetItemText(i), list.GetItemData(i));
    return items;
}

TEST(ExpressionTokens, AnExpressionSplitsIntoTypedTokens)
{
    // As the rows show, the types are 0 for "=" and round brackets, 1 for the signs + - * and :, 2
    // for numbers, 3 for fractions, 4 for names, 5 for "^" and 6 for "~". Spaces are dropped
    // without ending a token, so "1 000" is one number and two words join into one name. Square
    // brackets delimit a name and are not tokens themselves.
    const struct {
        const char* Name;
        const char16_t* Text;
        TTokens Tokens;
    } cases[] = {
        {"fractions and an equation", u"1/2+3/4=5/4", {{"1/2", 3}, {"+", 1}, {"3/4", 3}, {"=", 0}, {"5/4", 3}}},
        {"a power with a name", u"2x^2 - 3", {{"2", 2}, {"x", 4}, {"^", 5}, {"2", 2}, {"-", 1}, {"3", 2}}},
        {"spaces end nothing", u"1 000", {{"1000", 2}}},
        {"a leading slash makes no fraction", u"/5", {{"/5", 2}}},
        {"decimal comma and point", u"2,5 * 0.75 : 3", {{"2,5", 2}, {"*", 1}, {"0.75", 2}, {":", 1}, {"3", 2}}},
        {"brackets, a root", u"(4+~9)", {{"(", 0}, {"4", 2}, {"+", 1}, {"~", 6}, {"9", 2}, {")", 0}}},
        {"Vietnamese words are names",
         u"3 qu\u1ea3 cam = ba",
         {{"3", 2}, {u"qu\u1ea3cam"_qs, 4}, {"=", 0}, {"ba", 4}}},
        {"a name between square brackets keeps its signs",
         u"[s\u1ed1 b\u1ecb chia]+1",
         {{u"s\u1ed1 b\u1ecb chia"_qs, 4}, {"+", 1}, {"1", 2}}},
        // The number before "[" waits for the next sign, after the bracket's name.
        {"a number before a bracket", u"2[a-b]", {{"a-b", 4}, {"2", 2}}},
        {"a name ends at a digit, a number at a letter", u"ab12cd", {{"ab", 4}, {"12", 2}, {"cd", 4}}},
        {"an open bracket at the end keeps its name pending", u"x=[abc", {{"x", 4}, {"=", 0}, {"abc", 4}}},
        {"an empty bracket adds nothing", u"[]7", {{"7", 2}}},
        {"nothing", u"", {}},
    };
    for (const auto& c : cases) {
        TTokens tokens;
        for (const TDataStringItem& item : SplitExpression(QStringView(c.Text)))
            tokens.emplace_back(item.valueString, item.valueData);
        EXPECT_EQ(tokens, c.Tokens) << c.Name;
    }
}

TEST(ExpressionTokens, AVeryLongLineIsSplitOnlyToItsBound)
{
    QString line;
    for (int i = 0; i < 100000; ++i)
        line += QStringLiteral("1+");
    const std::vector<TDataStringItem> tokens = SplitExpression(line);
    // In this line each character is a token of its own, so the number of tokens equals the number
    // of characters that were split. The full line would give 200000.
    EXPECT_EQ(qsizetype(tokens.size()), MaxExpressionLength);
}

TEST(StringListObject, ExpressionReplacesTheItemsAndSelectsTheLastToken)
{
    TPictureScene scene;
    auto* list = scene.Add<TDGStringList>(QStringLiteral("L"));
    // An item from before, with a datum that no token in these tests has, so a leftover would show
    // up in the comparison.
    list->AddItem(QStringLiteral("old"), 9);
    Set(*list, pnExpression, 0, QStringLiteral("1/2+3/4=5/4"));
    EXPECT_EQ(Items(*list), (TTokens{{"1/2", 3}, {"+", 1}, {"3/4", 3}, {"=", 0}, {"5/4", 3}}));
    // Five tokens, so the last index is 4, and Text reads that item, "5/4".
    EXPECT_EQ(Number(*list, pnItemIndex), 4);
    EXPECT_EQ(Number(*list, pnCount), 5);
    EXPECT_EQ(TextOf(*list, pnText), QStringLiteral("5/4"));
}

TEST(StringListObject, DataTextSplitsAtTheSeparatorAndAtEveryLineBreak)
{
    TDGStringList list;
    Set(list, pnSepChar, 0, QStringLiteral(";"));
    // Set while the list is still empty. The index is kept as written and points at "b" once the
    // text has filled the list.
    Set(list, pnItemIndex, 1);
    Set(list, pnDataText, 0, QStringLiteral("a;b;c"));
    EXPECT_EQ(Items(list), (TTokens{{"a", 0}, {"b", 0}, {"c", 0}}));
    // Reading does not use the separator: each item is followed by a CR LF pair, the last one too.
    EXPECT_EQ(TextOf(list, pnDataText), QStringLiteral("a\r\nb\r\nc\r\n"));
    // The selection is left as it was.
    EXPECT_EQ(Number(list, pnItemIndex), 1);
    EXPECT_EQ(TextOf(list, pnText), QStringLiteral("b"));
    Set(list, pnSepChar, 0, QString());
    Set(list, pnDataText, 0, QStringLiteral("x\ry\nz\r\n"));
    // A lone CR, a lone LF and a CR LF pair each count as one break, and the break at the end adds
    // no empty item, so three items result.
    EXPECT_EQ(Items(list), (TTokens{{"x", 0}, {"y", 0}, {"z", 0}}));
}

TEST(StringListObject, ASelectionOutsideTheListReadsAndWritesNothing)
{
    TDGStringList list;
    for (const char* item : {"a", "b", "c"})
        list.AddItem(QString::fromUtf8(item), 1);
    Set(list, pnItemIndex, 7);
    // The index is stored without being held to the list's 0..2. Text then reads as empty, and
    // writing it changes no item.
    EXPECT_EQ(Number(list, pnItemIndex), 7);
    EXPECT_TRUE(TextOf(list, pnText).isEmpty());
    Set(list, pnText, 0, QStringLiteral("new"));
    EXPECT_EQ(Items(list), (TTokens{{"a", 1}, {"b", 1}, {"c", 1}}));
    // Inside, Text changes the selected item's text and keeps its datum.
    Set(list, pnItemIndex, 1.4);
    // The index written as 1.4 is taken as 1, so "b" is the item that changes.
    Set(list, pnText, 0, QStringLiteral("B"));
    EXPECT_EQ(Items(list), (TTokens{{"a", 1}, {"B", 1}, {"c", 1}}));
    // The first index on either side of the valid 0..2: such a deletion changes neither the items
    // nor the selection.
    for (const int32_t outside : {-1, 3}) {
        list.DeleteItem(outside);
        EXPECT_EQ(list.Count(), 3) << outside;
        EXPECT_EQ(list.SelIndex(), 1) << outside;
    }
    list.DeleteItem(0);
    EXPECT_EQ(Items(list), (TTokens{{"B", 1}, {"c", 1}}));
    // A real deletion clears the selection, even though the selected "B" is still in the list, now
    // at index 0.
    EXPECT_EQ(list.SelIndex(), -1);
    // Two items remain, so index 2 is just past the end. Outside the list the text is empty and
    // the datum is 0, with no failure.
    EXPECT_TRUE(list.GetItemText(2).isEmpty());
    EXPECT_EQ(list.GetItemData(-1), 0);
    list.ClearContents();
    EXPECT_EQ(list.Count(), 0);
}

TEST(StringListObject, OnlyTheSeparatorIsStoredAndCloned)
{
    TDGStringList list;
    EXPECT_EQ(list.Style(), 63);
    EXPECT_EQ(list.ID(), -1);
    EXPECT_FALSE(list.Active());
    ExpectPropertyNames({{pnText, u"Text"},
                         {pnItemIndex, u"ItemIndex"},
                         {pnCount, u"Count"},
                         {pnDataText, u"DataText"},
                         {pnSepChar, u"SepChar"},
                         {pnExpression, u"Expression"}});
    ExpectOffersLast(list, {pnItemIndex, pnText, pnDataText, pnExpression, pnSepChar, pnCount});
    list.SetPropFromText(u"SepChar", u"|");
    // Gives the source an item and the active state, so the clone's empty list and inactive state
    // below are not merely what the source had.
    list.AddItem(QStringLiteral("kept only while playing"), 2);
    list.ChangeActive(true);
    EXPECT_TRUE(PropLinesOf(list).contains(QStringLiteral("SepChar:|")));
    TDGStringList clone(BlankObject);
    clone.CopyFrom(list);
    EXPECT_EQ(TextOf(clone, pnSepChar), QStringLiteral("|"));
    EXPECT_EQ(clone.Count(), 0);
    EXPECT_EQ(clone.SelIndex(), -1);
    EXPECT_FALSE(clone.Active());
}

}  // namespace
}  // namespace kv::test

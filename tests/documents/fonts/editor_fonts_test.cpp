/*
 * Checks the document's font table together with the text that refers to it by index. Lookups
 * return an equal entry, append a new one, or redefine an entry when no character outside the
 * selection uses it. Deleting or merging entries shifts the indexes, so the character bytes in the
 * buffer must be renumbered in the same step, keeping the mark that 128 adds to an id. The
 * remaining tests cover the limits: a full table, a template document, indexes outside the table,
 * and stored tables that are cut short or too long.
 */
#include "documents/document_fixture.h"
#include "documents/fonts/font_item.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::FaceFormat;
using test::FormatBytes;
using test::NewDocument;

// A table of n entries "F0", "F1" … (entry 0 is the document's default).
void FillTable(TEditorInfo& info, int n)
{
    // Expects a table holding only entry 0; each new face is then appended, so its index equals i.
    // A failed assertion leaves only this helper, and the calling test runs on.
    for (int i = 1; i < n; ++i)
        ASSERT_EQ(info.eiFonts->SearchFont(FaceFormat(QStringLiteral("F%1").arg(i))), i);
}

// GetCompatibleFont only looks and answers -1 when nothing matches, while SearchFont appends the
// format. Face names match in any case, and the size of 168 is two records of 84 bytes.
TEST(EditorFonts, SearchingFindsAnEqualEntryOrAddsOne)
{
    const auto info = NewDocument();
    TEditorFonts& fonts = *info->eiFonts;
    EXPECT_EQ(fonts.GetCompatibleFont(FaceFormat(u"TIMES NEW ROMAN", 14)), 0);
    EXPECT_EQ(fonts.GetCompatibleFont(FaceFormat(u"Arial")), -1);
    EXPECT_EQ(fonts.SearchFont(FaceFormat(u"Arial")), 1);
    EXPECT_EQ(fonts.SearchFont(FaceFormat(u"arial")), 1);
    EXPECT_EQ(fonts.Count(), 2);
    EXPECT_EQ(fonts.Size(), 168u);
    EXPECT_EQ(fonts.FontIDOfName(u"ARIAL"), 1);
    EXPECT_EQ(fonts.FontIDOfName(u"Verdana"), -1);
    EXPECT_EQ(fonts.GetFormatItem(7), fonts.GetFormatItem(0));  // outside the table: entry 0
    EXPECT_EQ(fonts.GetFormatItem(-1), fonts.GetFormatItem(0));
}

TEST(EditorFonts, ATemplateDocumentsTableDoesNotGrow)
{
    const auto info = NewDocument();
    info->eiFonts->SearchFont(FaceFormat(u"Arial"));
    // Set after Arial is added, because from here on the table takes no new entries. An unmatched
    // format then gets 1, the last index here, while an equal one is still found at 0.
    info->eiEditorType = dtUseTemplate;
    EXPECT_EQ(info->eiFonts->SearchFont(FaceFormat(u"Verdana")), 1);
    EXPECT_EQ(info->eiFonts->Count(), 2);
    EXPECT_EQ(info->eiFonts->SearchFont(FaceFormat(u"times new roman", 14)), 0);
}

// Font ids are seven bits: an id of 128 would read as font 0 marked.
TEST(EditorFonts, AHundredAndTwentyNinthEntryIsRefused)
{
    const auto info = NewDocument();
    FillTable(*info, MaxFonts);
    TEditorFonts& fonts = *info->eiFonts;
    ASSERT_EQ(fonts.Count(), 128);
    // The index returned is the last entry's, not -1, so a result from a full table does not prove
    // that the formats match.
    EXPECT_EQ(fonts.SearchFont(FaceFormat(u"One too many")), 127);
    EXPECT_EQ(fonts.Count(), 128);
    EXPECT_FALSE(fonts.Add(std::make_unique<TFontItem>(FaceFormat(u"Another"))));
    EXPECT_EQ(fonts.GetFormat(3, FaceFormat(u"Third")), 3);  // nothing else uses font 3: redefined
    EXPECT_EQ(fonts.Count(), 128);
}

TEST(EditorFonts, ChangingTheSelectionsFormatRedefinesAnEntryNoOtherCharacterUses)
{
    const auto info = NewDocument(u"<f0>ab<f3>cd<f1>e<e0:0>");
    FillTable(*info, 4);
    info->eiSelecting = true;
    // Taken in order, the selection covers positions 2 and 3, the letters c and d. The end is
    // exclusive, so 'e' at position 4 lies outside it.
    info->eiSelStart = 4;  // the ends in either order
    info->eiSelEnd = 2;
    EXPECT_FALSE(info->eiFonts->OtherUseFont(3));
    // Only the selected letters use font 3, so the entry is rewritten in place and their bytes can
    // stay as they are.
    EXPECT_EQ(info->eiFonts->GetFormat(3, FaceFormat(u"New")), 3);
    EXPECT_EQ(info->eiFonts->GetFormatItem(3)->Format().ftFaceName.Text(), u"New");
    EXPECT_EQ(info->eiFonts->Count(), 4);
    EXPECT_TRUE(info->eiFonts->OtherUseFont(1));
    EXPECT_EQ(info->eiFonts->GetFormat(1, FaceFormat(u"Newer")), 4);  // 'e' keeps font 1
    EXPECT_EQ(info->eiFonts->GetFormat(1, FaceFormat(u"NEW")), 3);    // an equal entry
    info->eiSelecting = false;                                        // then the whole text counts
    // The letters c and d now count as other users, although nothing in the text has changed.
    EXPECT_TRUE(info->eiFonts->OtherUseFont(3));
    info->eiEditorType = dtUseTemplate;
    // No character has font 2, yet in a template document it is reported as in use.
    EXPECT_TRUE(info->eiFonts->OtherUseFont(2));
}

TEST(EditorFonts, DeletingAnEntryRenumbersTheCharactersAndKeepsTheirMarks)
{
    const auto info = NewDocument(u"<f2>a<f5>b<f133>c<f1>d<j2><p2:0><f6>e<e5:1>");
    FillTable(*info, 7);
    // The text holds 2 and 5 in other roles as well, in the anchor and the paragraph ends.
    // Renumbering must touch font bytes only, or the closing 5:1 would turn into 4:1.
    info->eiFonts->DeleteFormat(2);
    EXPECT_EQ(info->eiFonts->Count(), 6);
    // Fonts 2 → 0, 5 → 4, marked 5 → marked 4, 1 stays, 6 → 5; the anchor
    // and the paragraph ends keep their bytes.
    EXPECT_EQ(FormatBytes(*info->eiBuffers), (std::vector<int>{0, 4, 132, 1, 2, 2, 0, 5, 5, 1}));
    EXPECT_EQ(info->eiFonts->GetFormatItem(2)->Format().ftFaceName.Text(), u"F3");
    // After the deletion the indexes run from 0 to 5, so 6 is just past the end; it and -1 are
    // ignored.
    info->eiFonts->DeleteFormat(6);
    info->eiFonts->DeleteFormat(-1);
    EXPECT_EQ(info->eiFonts->Count(), 6);
}

TEST(EditorFonts, RemovingSameEntriesMergesThemAndDropsUnusedOnes)
{
    const auto info = NewDocument(u"<f1>a<f3>b<f131>c<f4>d<e0:0>");
    TEditorFonts& fonts = *info->eiFonts;
    // Add does not look for an equal entry, which is how "Same" at 1 and "SAME" at 3 can both be
    // in the table.
    fonts.Add(std::make_unique<TFontItem>(FaceFormat(u"Same")));
    fonts.Add(std::make_unique<TFontItem>(FaceFormat(u"Unused")));
    fonts.Add(std::make_unique<TFontItem>(FaceFormat(u"SAME")));
    fonts.Add(std::make_unique<TFontItem>(FaceFormat(u"Other")));
    fonts.RemoveSames();
    // Entry 0 is used by nothing and goes too: "Same" and "Other" stay.
    ASSERT_EQ(fonts.Count(), 2);
    EXPECT_EQ(fonts.GetFormatItem(0)->Format().ftFaceName.Text(), u"Same");
    EXPECT_EQ(fonts.GetFormatItem(1)->Format().ftFaceName.Text(), u"Other");
    // Entry 3 merges into 1, then dropping 0 and 2 moves 1 to 0 and 4 to 1. The marked 131, which
    // is 128 + 3, therefore becomes 128.
    EXPECT_EQ(FormatBytes(*info->eiBuffers), (std::vector<int>{0, 0, 128, 1, 0, 0}));

    const auto unused = NewDocument();
    unused->eiFonts->SearchFont(FaceFormat(u"Arial"));
    unused->eiFonts->RemoveSames();
    EXPECT_EQ(unused->eiFonts->Count(), 1);  // the last entry stays, used or not
    unused->eiFonts->RemoveSames();
    EXPECT_EQ(unused->eiFonts->Count(), 1);
}

TEST(EditorFonts, ColoursOfEntries)
{
    const auto info = NewDocument();
    info->eiFonts->SetFontColor(0, 0x112233);
    // There is no entry 5, so this changes nothing. Reading its colour gives 0, not the colour of
    // entry 0, unlike GetFormatItem, which falls back to that entry.
    info->eiFonts->SetFontColor(5, 0x445566);
    EXPECT_EQ(info->eiFonts->GetFontColor(0), 0x112233u);
    EXPECT_EQ(info->eiFonts->GetFontColor(5), 0u);
    TCharFormat f = FaceFormat(u"Default", 20);
    info->eiFonts->SetDefaultFormat(f);
    EXPECT_EQ(info->eiFonts->GetFormatItem(0)->Format().ftHeight, 20);
}

TEST(EditorFonts, TheStoredTableReadsBackWithItsIndexes)
{
    const auto info = NewDocument();
    FillTable(*info, 5);
    const QByteArray bytes = test::Written(*info->eiFonts);
    // The table is written as bare records with no count in front, so Read has to be told how many
    // to expect.
    ASSERT_EQ(bytes.size(), 5 * 84);
    const auto back = NewDocument();
    TByteReader in(bytes);
    ASSERT_TRUE(back->eiFonts->Read(in, 5));
    // The new document's own default entry is replaced, not kept in front of the five.
    ASSERT_EQ(back->eiFonts->Count(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(back->eiFonts->GetFormatItem(i)->CompareWithAttr(info->eiFonts->GetFormatItem(i)->Format()));
        // CompareWithAttr does not look at ftReserved, so the index is checked separately.
        EXPECT_EQ(back->eiFonts->GetFormatItem(i)->Format().ftReserved, i);
    }
    // Three whole records and 10 bytes of a fourth: the whole ones replace the earlier five, and
    // the partial one is dropped.
    const QByteArray cutBytes = bytes.left(3 * 84 + 10);
    TByteReader cut(cutBytes);
    EXPECT_FALSE(back->eiFonts->Read(cut, 5));
    EXPECT_EQ(back->eiFonts->Count(), 3);
    EXPECT_FALSE(cut.Error().isEmpty());

    // Records past the 128th are read over, not kept.
    QByteArray many;
    TByteWriter manyOut(many);
    // Written item by item, since a table could not hold 130 entries.
    for (int i = 0; i < 130; ++i)
        TFontItem(FaceFormat(QStringLiteral("M%1").arg(i))).Write(manyOut);
    many += "after";
    TByteReader manyIn(many);
    // The surplus is no error. Both extra records must still be consumed, or the data after the
    // table would be read from the wrong place.
    ASSERT_TRUE(back->eiFonts->Read(manyIn, 130));
    EXPECT_EQ(back->eiFonts->Count(), 128);
    EXPECT_EQ(manyIn.Bytes(5), QByteArray("after"));
}

}  // namespace
}  // namespace kv

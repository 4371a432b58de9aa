/*
 * Checks a paragraph's format as a packed record, as a value to compare and as something to scale.
 * Each test starts from the default format and changes a few fields of it. The record is written
 * through TParagraphItem and probed at fixed offsets, then ReadRecord reads the same bytes back.
 * The two equalities are compared field by field: the visible one passes over details that do not
 * show, and the stored one still counts them.
 */
#include "documents/model/record_io.h"
#include "documents/paragraphs/paragraph_item.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"

#include <QByteArray>

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(ParaFormat, TheStoredRecord)
{
    EXPECT_EQ(RecordBytes<TIndent>(), 24);
    EXPECT_EQ(RecordBytes<TBorderEdge>(), 13);
    EXPECT_EQ(RecordBytes<TBorder>(), 52);
    EXPECT_EQ(RecordBytes<TBullet>(), 68);
    EXPECT_EQ(RecordBytes<TTab>(), 11);
    // Indent 24, alignment 1, border 52, shading 4, bullet 68, 51 tab stops of 11 each and 12
    // bytes of spacing and reserved make 722. A field added, widened or moved shifts the offsets
    // sought below.
    EXPECT_EQ(RecordBytes<TParaFormat>(), 722);

    TParaFormat f = TParagraphItem::DefaultFormat();
    f.ptIndent = {-0.25, 1.5, 0.75};
    f.ptBorder.btTop = {0x21, 4.5, 0x00AABBCC};
    f.ptShading = 0x00DDEEFF;
    f.ptBullet.blPresent = true;
    // Negative, so that a size read as unsigned would show: the same two bytes would give 65533.
    f.ptBullet.blSize = -3;
    f.ptTabs[50] = {7.25, 2, 3, false};
    f.ptBefore = 6;
    f.ptAfter = 12;
    f.ptLineSpacing = 15u << 16 | 5;
    f.ptReserved = -1;
    QByteArray bytes;
    TByteWriter out(bytes);
    TParagraphItem(f).Write(out);
    ASSERT_EQ(bytes.size(), 722);
    TByteReader in(bytes);
    EXPECT_EQ(in.F64(), -0.25);
    in.Seek(24);
    EXPECT_EQ(in.U8(), 3);  // justified
    // The border starts at 25, after the alignment byte, and one edge of 13 bytes precedes the top
    // one: 25 + 13 = 38.
    in.Seek(38);
    EXPECT_EQ(in.U8(), 0x21);
    EXPECT_EQ(in.F64(), 4.5);
    EXPECT_EQ(in.U32(), 0x00AABBCCu);
    in.Seek(77);
    EXPECT_EQ(in.U32(), 0x00DDEEFFu);
    EXPECT_EQ(in.U8(), 1);
    EXPECT_EQ(in.Bytes(7), QByteArray("Symbol\0", 7));
    // The face name takes 51 bytes from offset 82 however short it is, so the glyph is at 133.
    in.Seek(81 + 52);
    EXPECT_EQ(in.U8(), 183);
    EXPECT_EQ(in.I16(), -3);
    in.Seek(81 + 59);
    EXPECT_EQ(in.U8(), 1);  // hanging
    EXPECT_EQ(in.F64(), 0.3);
    EXPECT_EQ(in.F64(), 0.0);  // the first tab stop
    // Stop 50 is the last: it starts at 149 + 550 = 699 and ends at 710, and the 12 bytes after it
    // close the record at 722.
    in.Seek(149 + 50 * 11);
    EXPECT_EQ(in.F64(), 7.25);
    EXPECT_EQ(in.U8(), 2);
    EXPECT_EQ(in.U8(), 3);
    EXPECT_EQ(in.U8(), 0);
    EXPECT_EQ(in.U16(), 6);
    EXPECT_EQ(in.U16(), 12);
    EXPECT_EQ(in.U32(), 15u << 16 | 5);
    EXPECT_EQ(in.I32(), -1);
    EXPECT_TRUE(in.AtEnd());

    TParaFormat back;
    TByteReader again(bytes);
    ASSERT_TRUE(ReadRecord(again, back));
    EXPECT_TRUE(SameParaFormat(back, f, TParaEquality::Stored));
    // Alignment needs its own check because SameParaFormat passes over it.
    EXPECT_EQ(back.ptAlign, 3);
}

// Both equalities ignore the alignment, which each paragraph end carries beside the id of its
// entry.
TEST(ParaFormat, TheTwoEqualities)
{
    struct Case {
        const char* name;
        void (*change)(TParaFormat& f);
        bool visible, stored;
    };
    // An edge without a style and an absent bullet draw nothing, so their other fields count only
    // for the stored equality. Face names compare without regard to case.
    const Case cases[] = {
        {"alignment", [](TParaFormat& f) { f.ptAlign = 0; }, true, true},
        {"indent within 0.009", [](TParaFormat& f) { f.ptIndent.inLeft += 0.008; }, true, true},
        {"indent beyond 0.009", [](TParaFormat& f) { f.ptIndent.inRight += 0.01; }, false, false},
        {"tab positions reading the same", [](TParaFormat& f) { f.ptTabs[1].tbPosition = 0.5004; }, true, true},
        {"tab reading otherwise", [](TParaFormat& f) { f.ptTabs[1].tbPosition = 0.5006; }, false, false},
        {"tab set by the author", [](TParaFormat& f) { f.ptTabs[2].tbDefault = false; }, false, false},
        {"space of an edge without a style", [](TParaFormat& f) { f.ptBorder.btLeft.beSpace = 9; }, true, false},
        {"colour of an edge without a style", [](TParaFormat& f) { f.ptBorder.btBottom.beColor = 9; }, true,
         false},
        {"an edge's style", [](TParaFormat& f) { f.ptBorder.btRight.beStyle = 1; }, false, false},
        {"an absent bullet's glyph", [](TParaFormat& f) { f.ptBullet.blChar = 1; }, true, false},
        {"an absent bullet's face in another case",
         [](TParaFormat& f) { f.ptBullet.blFaceName.SetText(u"SYMBOL"); }, true, true},
        {"an absent bullet's face", [](TParaFormat& f) { f.ptBullet.blFaceName.SetText(u"Wingdings"); }, true,
         false},
        {"a bullet", [](TParaFormat& f) { f.ptBullet.blPresent = true; }, false, false},
        {"shading", [](TParaFormat& f) { f.ptShading = 0; }, false, false},
        {"spacing", [](TParaFormat& f) { f.ptLineSpacing = 1; }, false, false},
        {"reserved", [](TParaFormat& f) { f.ptReserved = 1; }, false, false},
    };
    for (const Case& c : cases) {
        TParaFormat f = TParagraphItem::DefaultFormat();
        c.change(f);
        // SameAs answers for the visible column and CompareWith for the stored one.
        EXPECT_EQ(TParagraphItem(TParagraphItem::DefaultFormat()).SameAs(f), c.visible) << c.name;
        EXPECT_EQ(TParagraphItem(TParagraphItem::DefaultFormat()).CompareWith(TParagraphItem(f)), c.stored)
            << c.name;
    }
    // Tab positions compare as rounded to three decimals, not by distance: these two are 0.0008
    // apart and equal, while 0.5006 above is only 0.0006 from 0.5 but reads 0.501.
    TParaFormat above = TParagraphItem::DefaultFormat(), below = above;
    above.ptTabs[1].tbPosition = 0.5004;
    below.ptTabs[1].tbPosition = 0.4996;  // both read 0.500
    EXPECT_TRUE(SameParaFormat(above, below, TParaEquality::Stored));
    TParaFormat present = TParagraphItem::DefaultFormat(), other = present;
    present.ptBullet.blPresent = other.ptBullet.blPresent = true;
    // Once the bullet is present its fields count as visible: the indent within the tolerance, the
    // colour exactly.
    other.ptBullet.blIndent += 0.005;
    EXPECT_TRUE(SameParaFormat(present, other, TParaEquality::Visible));
    other.ptBullet.blColor = 1;
    EXPECT_FALSE(SameParaFormat(present, other, TParaEquality::Visible));
}

TEST(ParaFormat, ScalingMovesIndentsAndTheAuthorsTabStops)
{
    TParaFormat f = TParagraphItem::DefaultFormat();
    f.ptIndent = {0.5, 1.0, 2.0};
    f.ptTabs[3] = {1.25, 0, 0, false};
    TParagraphItem item(f);
    // The first-line and left indents double, but the right one stays at 2.0. Of the tab stops
    // only those not marked default move.
    item.Scale(2.0f);
    EXPECT_EQ(item.Format().ptIndent.inFirst, 1.0);
    EXPECT_EQ(item.Format().ptIndent.inLeft, 2.0);
    EXPECT_EQ(item.Format().ptIndent.inRight, 2.0);
    EXPECT_EQ(item.Format().ptTabs[3].tbPosition, 2.5);
    EXPECT_EQ(item.Format().ptTabs[4].tbPosition, 2.0);  // a default stop stays
    // ScaleTabs leaves the indents alone and takes the set stop from 2.5 back to 1.25.
    item.ScaleTabs(0.5f);
    EXPECT_EQ(item.Format().ptIndent.inLeft, 2.0);
    EXPECT_EQ(item.Format().ptTabs[3].tbPosition, 1.25);
}

}  // namespace
}  // namespace kv

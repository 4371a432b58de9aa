/*
 * Checks what GetParaInfo works out for a line before it is laid out and drawn. The call takes a
 * text position and whether the line is the paragraph's first, returns the paragraph's format
 * entry and leaves its results in the document's eiCurrentLine. Each call overwrites that shared
 * line, so the expectations must follow the call they belong to. One test covers the horizontal
 * regions, the other the flags that compare a paragraph with its neighbours.
 */
#include "documents/document_fixture.h"
#include "documents/paragraphs/paragraph_item.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::NewDocument;

// The line region of the first line and of a following line of a
// paragraph over the whole 600-pixel page.
TEST(ParaInfo, IndentsBulletsAndBordersShapeTheLineRegion)
{
    struct Case {
        const char* name;
        void (*format)(TParaFormat& f);
        int firstLeft, nextLeft, right, paraLeft;
    };
    const Case cases[] = {
        {"no indents: the inner margin", [](TParaFormat&) {}, 5, 5, 595, 0},
        {"indents",
         [](TParaFormat& f) {
             f.ptIndent = {0.5, 1.0, 0.25};
         },
         149, 101, 571, 96},
        {"a hanging first line",
         [](TParaFormat& f) {
             f.ptIndent = {-0.5, 1.0, 0};
         },
         53, 101, 595, 48},
        {"a hanging bullet keeps the first line at the indent",
         [](TParaFormat& f) {
             f.ptIndent = {0.5, 1.0, 0};
             f.ptBullet.blPresent = true;
         },
         101, 101, 595, 96},
        {"a bullet that does not hang",
         [](TParaFormat& f) {
             f.ptIndent = {0.5, 1.0, 0};
             f.ptBullet.blPresent = true;
             f.ptBullet.blHanging = false;
         },
         149, 101, 595, 96},
        {"bordered edges keep 2 more pixels",
         [](TParaFormat& f) {
             f.ptBorder.btLeft.beStyle = 1;
             f.ptBorder.btRight.beStyle = 1;
         },
         7, 7, 593, 0},
    };
    for (const Case& c : cases) {
        const auto info = NewDocument(u"<f0>abc<e1:2>");
        TParaFormat f = TParagraphItem::DefaultFormat();
        c.format(f);
        info->eiParas->Add(std::make_unique<TParagraphItem>(f));
        // A reference, so it shows the result of the second call below as well as the first.
        const TLineInfo& line = info->eiCurrentLine;
        ASSERT_EQ(info->eiParas->GetParaInfo(1, false), info->eiParas->GetFormatItem(1)) << c.name;
        EXPECT_EQ(line.tmRegion.Left, c.nextLeft) << c.name;
        EXPECT_EQ(line.tmLeftIndent, c.nextLeft) << c.name;
        EXPECT_FALSE(line.tmFirstLine) << c.name;
        info->eiParas->GetParaInfo(0, true);
        EXPECT_EQ(line.tmRegion.Left, c.firstLeft) << c.name;
        // The left indent remains that of the following lines even when the line asked for is the
        // first.
        EXPECT_EQ(line.tmLeftIndent, c.nextLeft) << c.name;
        EXPECT_EQ(line.tmRegion.Right, c.right) << c.name;
        EXPECT_EQ(line.tmLineRegion, (TLineRegion{int16_t(c.firstLeft), int16_t(c.right), 0})) << c.name;
        EXPECT_EQ(line.tmParaRegion.Left, c.paraLeft) << c.name;
        // The background region is the whole bound rectangle, whatever the indents and borders.
        EXPECT_EQ(line.tmBkgndRegion, info->eiBoundRect) << c.name;
        EXPECT_EQ(line.tmAlignment, 2) << c.name;
        EXPECT_TRUE(line.tmFirstLine) << c.name;
    }
}

// Paragraphs boxed alike, with an edge option, draw as one box: no border
// line between them.
TEST(ParaInfo, NeighboursInTheSameBox)
{
    // The high four bits of a style hold the edge option: 0x11 has one and its box joins, 0x01 has
    // a plain style and does not.
    for (const uint8_t style : {uint8_t(0x11), uint8_t(0x01)}) {
        const auto info = NewDocument(u"<f0>a<p1:0>b<p1:0>c<p0:0>d<e1:0>");
        TParaFormat boxed = TParagraphItem::DefaultFormat();
        for (TBorderEdge* edge :
             {&boxed.ptBorder.btLeft, &boxed.ptBorder.btTop, &boxed.ptBorder.btRight, &boxed.ptBorder.btBottom})
            edge->beStyle = style;
        info->eiParas->Add(std::make_unique<TParagraphItem>(boxed));
        const TLineInfo& line = info->eiCurrentLine;
        const bool joined = style & 0xF0;
        info->eiParas->GetParaInfo(0, true);
        // A true border flag means the edge is shared with the neighbour and left undrawn. "a" has
        // no paragraph above, so its top edge stays.
        EXPECT_FALSE(line.tmTopBorder);
        EXPECT_EQ(line.tmBottomBorder, joined);
        EXPECT_FALSE(line.tmSamePrevPara);
        // Having the same entry as the next paragraph is enough here, with or without the edge
        // option.
        EXPECT_TRUE(line.tmSameNextPara);
        info->eiParas->GetParaInfo(3, true);
        EXPECT_EQ(line.tmTopBorder, joined);
        EXPECT_FALSE(line.tmBottomBorder);  // "c" has the unboxed entry 0
        EXPECT_TRUE(line.tmSamePrevPara);
        EXPECT_FALSE(line.tmSameNextPara);
        // "c" lies between two boxed paragraphs but has no box itself, so it joins neither.
        info->eiParas->GetParaInfo(6, true);
        EXPECT_FALSE(line.tmTopBorder);
        EXPECT_FALSE(line.tmBottomBorder);
    }
}

}  // namespace
}  // namespace kv

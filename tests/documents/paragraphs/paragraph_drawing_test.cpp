#include "canvas/equation/kinds/equation_kinds_support.h"
#include "documents/layout/line_info.h"
#include "documents/paragraphs/paragraph_item.h"
#include "graphics/draw/dib_context_test_support.h"

#include <gtest/gtest.h>
#include <vector>

namespace kv {
namespace {

using test::InkBounds;
using test::TScopedSymbolTable;
using test::TSurface;

// Glyph 183 of the table is a square of half an em standing on the base line.
constexpr int BulletGlyph = 183;
TScopedSymbolTable SquareBullets()
{
    return TScopedSymbolTable({{BulletGlyph, QStringLiteral("M0,0 L100,0 L100,100 L0,100 Z"), 200, 150}});
}

constexpr TColor Blue = 0xFF0000;
const QRgb BlueInk = qRgb(0, 0, 255);

TParaFormat Bulleted(int16_t size)
{
    TParaFormat f = TParagraphItem::DefaultFormat();
    f.ptBullet.blPresent = true;
    f.ptBullet.blChar = BulletGlyph;
    f.ptBullet.blSize = size;
    f.ptBullet.blColor = Blue;
    f.ptBullet.blIndent = 0.25;  // 24 document pixels
    return f;
}

// A line whose text starts at 100 with its base line 12 below its top.
TLineInfo BulletLine()
{
    TLineInfo line;
    line.tmRegion = {100, 0, 500, 0};
    line.tmLineRegion = {100, 500, 0};
    line.tmBaseline = 12;
    line.tmTextHeight = 16;
    return line;
}

// The glyph is centred in the 24 pixels left of the text and stands on the
// base line: a 12-point bullet at scale 2 is 16 device pixels (8 document
// pixels) square, so it spans 84 to 92 and ends on the base line at 62.
TEST(ParagraphDrawing, TheBulletIsTheSymbolTablesGlyph)
{
    const auto table = SquareBullets();
    struct Case {
        const char* name;
        int16_t size;
        int16_t moreHeight;
        QRect ink;  // device pixels
    };
    const Case cases[] = {
        {"12 points", 12, 0, {168, 108, 16, 16}},
        // Without a size the glyph is 12 points whatever the scale: 8 device
        // pixels, 4 document pixels, in the middle of the 24.
        {"no size", 0, 0, {172, 116, 8, 8}},
        {"a line pushed down by a floated object", 12, 5, {168, 118, 16, 16}},
    };
    for (const Case& c : cases) {
        TParagraphItem item(Bulleted(c.size));
        TLineInfo line = BulletLine();
        line.tmLineRegion.MoreHeight = c.moreHeight;
        TSurface surface(400, 200);
        item.DrawBullet(surface.context, 50, line, 2);
        EXPECT_EQ(InkBounds(surface.Done(), BlueInk), c.ink) << c.name;
    }
}

// The glyph is made at the first draw and kept until the format changes.
TEST(ParagraphDrawing, TheBulletGlyphIsKeptUntilTheFormatChanges)
{
    const auto table = SquareBullets();
    TParagraphItem item(Bulleted(12));
    const auto drawnAt = [&](float scale) {
        TSurface surface(400, 200);
        item.DrawBullet(surface.context, 50, BulletLine(), scale);
        return InkBounds(surface.Done(), BlueInk).size();
    };
    EXPECT_EQ(drawnAt(2), QSize(16, 16));
    EXPECT_EQ(drawnAt(1), QSize(16, 16));
    item.SetFormat(Bulleted(6));
    EXPECT_EQ(drawnAt(1), QSize(4, 4));
}

TEST(ParagraphDrawing, ThePreviewBulletIsCentredInItsLine)
{
    const auto table = SquareBullets();
    TParagraphItem item(Bulleted(12));
    TSurface surface(400, 200);
    item.DrawBullet(surface.context, 100, 50, 24, 2);
    EXPECT_EQ(InkBounds(surface.Done(), BlueInk), QRect(168, 104, 16, 16));
}

// A paragraph boxed on all four sides, 12 pixels of space before it and 8
// after, over lines whose band is 30 to 50.
TEST(ParagraphDrawing, EachLineDrawsItsPartOfTheBox)
{
    struct Case {
        const char* name;
        bool first, breakPara, endOfDoc, joinedTop, joinedBottom;
        std::vector<int> rows;  // of the box's edges at column 70
        bool sides;
    };
    const Case cases[] = {
        {"a paragraph of one line, with its spaces", true, true, false, false, false, {18, 57}, true},
        {"the first line", true, false, false, false, false, {18}, true},
        {"a middle line", false, false, false, false, false, {}, true},
        {"the last line", false, true, false, false, false, {57}, true},
        {"the last line of the text adds no space after", false, false, true, false, false, {49}, true},
        {"joined to the paragraphs above and below", true, true, false, true, true, {}, true},
    };
    for (const Case& c : cases) {
        TParaFormat f = TParagraphItem::DefaultFormat();
        for (TBorderEdge* edge :
             {&f.ptBorder.btLeft, &f.ptBorder.btTop, &f.ptBorder.btRight, &f.ptBorder.btBottom})
            *edge = {1, 2, Blue};
        f.ptBefore = 9;
        f.ptAfter = 6;
        const TParagraphItem item(f);
        TLineInfo line;
        line.tmParaRegion = {20, 30, 120, 50};
        line.tmFirstLine = c.first;
        line.tmBreakPara = c.breakPara;
        line.tmEndOfDoc = c.endOfDoc;
        line.tmTopBorder = c.joinedTop;
        line.tmBottomBorder = c.joinedBottom;
        TSurface surface(200, 100);
        item.DrawParaBorder(surface.context, line, 1);
        const QImage& image = surface.Done();
        std::vector<int> rows;
        for (int y = 0; y < image.height(); ++y)
            if (qAlpha(image.pixel(70, y)) > 128)
                rows.push_back(y);
        EXPECT_EQ(rows, c.rows) << c.name;
        EXPECT_EQ(qAlpha(image.pixel(20, 40)) > 128, c.sides) << c.name;
        EXPECT_EQ(qAlpha(image.pixel(119, 40)) > 128, c.sides) << c.name;
    }
}

// The miniature of a format 205 pixels wide for a page of 200: an inch is
// 96 pixels. Left indent half an inch, first line a quarter more, right
// indent a quarter, a left border, yellow shading, a tab stop at an inch.
TEST(ParagraphDrawing, ThePreviewShowsIndentsShadingBordersAndTabs)
{
    TParaFormat f = TParagraphItem::DefaultFormat();
    f.ptIndent = {0.25, 0.5, 0.25};
    f.ptShading = 0x00FFFF;
    f.ptBorder.btLeft = {1, 2, Blue};
    f.ptTabs[3] = {1.0, 0, 0, false};
    TParagraphItem item(f);
    TSurface surface(220, 70);
    item.PreviewPara(surface.context, {0, 0, 205, 60}, 200, 1);
    const QImage& image = surface.Done();
    const QRgb silver = qRgb(0xC0, 0xC0, 0xC0), yellow = qRgb(255, 255, 0);
    struct Probe {
        const char* what;
        int x, y;
        QRgb colour;
    };
    const Probe probes[] = {
        {"the ruler", 10, 3, silver},
        {"the tick of the set stop", 96, 7, qRgb(0xE0, 0xE0, 0xE0)},
        {"the band from the left indent", 60, 50, yellow},
        {"its left border", 48, 50, qRgb(0, 0, 255)},
        {"the first line from the first-line indent and the border's 8", 81, 18, silver},
        {"before the first line", 70, 18, yellow},
        {"the second line from the left indent", 58, 26, silver},
        {"to the right indent less 2", 178, 26, silver},
        {"past it", 181, 26, yellow},
        {"the last line 20 shorter", 165, 34, yellow},
    };
    for (const Probe& p : probes)
        EXPECT_TRUE(test::Near(image.pixel(p.x, p.y), p.colour, 4)) << p.what;
    EXPECT_EQ(qAlpha(image.pixel(40, 40)), 0);  // left of the band
    EXPECT_EQ(qAlpha(image.pixel(10, 8)), 0);   // between ruler and band
}

// With a hanging bullet the band reaches the bullet indent further left and
// the bullet stands before the first line.
TEST(ParagraphDrawing, ThePreviewHangsItsBullet)
{
    const auto table = SquareBullets();
    TParaFormat f = Bulleted(12);
    f.ptIndent = {0, 0.5, 0};
    TParagraphItem item(f);
    TSurface surface(220, 70);
    item.PreviewPara(surface.context, {0, 0, 205, 60}, 200, 1);
    const QImage& image = surface.Done();
    // The 24-pixel bullet indent left of 48; the 8-pixel glyph in its middle,
    // on a 16-pixel line at 27.
    EXPECT_TRUE(test::Near(image.pixel(30, 50), qRgb(255, 255, 255), 4));
    EXPECT_EQ(qAlpha(image.pixel(20, 50)), 0);
    EXPECT_EQ(InkBounds(image, BlueInk), QRect(32, 31, 8, 8));
}

}  // namespace
}  // namespace kv

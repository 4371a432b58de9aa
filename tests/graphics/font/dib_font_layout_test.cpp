/*
 * Checks how a font lays out text: where lines break, where they land in the rectangle, what
 * height is reported and which word lies under a point. The fixture draws with a small font of
 * known glyph widths onto a transparent image, so a pixel row printed as # and . shows a line's
 * start and length. Line breaking is tested alone through FindLineBreak, then again through
 * drawing, measuring and word lookup. The expected numbers are sums of the widths listed below.
 */
#include "graphics/font/dib_font_builder.h"

#include <gtest/gtest.h>

#include <QPainter>

using namespace kv;
using namespace kv::test;

// Widths in the standard font: space 3, a 4, b 5, c 6, d 7, "-" 2; the
// dashes U+2013 and U+2014 have no glyph and show "?" (5). Lines are 8 high.

namespace {

class DibFontLayout : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The justification counters live outside the font, so values left in them would widen the
        // spaces here.
        DibFontJustification() = {};
        ASSERT_TRUE(LoadFont(font, MaskFontFile(StandardFont())));
        font.SetFontColor(0xFFFFFF);
        // A new QImage has undefined pixels; without the fill, Row could report glyphs that were
        // not drawn.
        surface.fill(Qt::transparent);
    }

    float Draw(const QRectF& rt, QStringView text, TDibFontDrawTextOptions flags)
    {
        QPainter painter(&surface);
        return font.DrawText(&painter, rt, text, flags);
    }

    // Columns of row y that hold glyph pixels.
    std::string Row(int y, int from, int to) const
    {
        std::string s;
        for (int x = from; x < to; ++x)
            s += qAlpha(surface.pixel(x, y)) ? '#' : '.';
        return s;
    }

    TDibFont font;
    QImage surface{80, 160, QImage::Format_ARGB32_Premultiplied};
};

}  // namespace

TEST_F(DibFontLayout, LinesBreakAtSpacesDashesAndLineFeeds)
{
    struct Case {
        const char* name;
        const char16_t* text;
        double width;
        qsizetype end;
        // End is one past the last character shown, Next is where the following line starts. When
        // the text is used up, Next is its length + 1, as "ab cd" in 40 pixels shows with 5 and 6.
        qsizetype next;
    };
    // A space or line feed is skipped, a dash is kept: "ab" is 4 + 5 = 9 and "ab-" is 9 + 2 = 11,
    // so both fit their widths exactly. "ab -" would also fit in 14 (9 + 3 + 2), yet the break
    // falls on the space.
    const Case cases[] = {
        {"space between words", u"ab cd", 9, 2, 3},
        {"everything fits", u"ab cd", 40, 5, 6},
        {"hyphen stays on the line", u"ab-cd", 11, 3, 3},
        {"en dash stays on the line", u"ab\u2013cd", 14, 3, 3},
        {"em dash stays on the line", u"ab\u2014cd", 14, 3, 3},
        {"no break at a dash after a space", u"ab -cd", 14, 2, 3},
        {"hyphen too wide for the line", u"ab cd-ef", 17, 2, 3},
        {"line feed that fits", u"ab\ncd", 40, 2, 3},
        {"carriage return is no break", u"ab\r\ncd", 40, 3, 4},
        {"first word wider than the line takes the rest", u"abcd ab", 5, 7, 8},
        {"leading space", u" ab", 3, 0, 1},
        {"empty text", u"", 40, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TLineBreak br = font.FindLineBreak(QRectF(0, 0, c.width, 20), QStringView(c.text));
        EXPECT_EQ(br.End, c.end);
        EXPECT_EQ(br.Next, c.next);
    }
}

TEST_F(DibFontLayout, WordBreakDrawsEachLineAndCountsEmptyLines)
{
    EXPECT_EQ(Draw(QRectF(0, 0, 9, 40), u"ab cd", dtoWordBreak), 16);
    EXPECT_EQ(Row(0, 0, 16), "#########.......");
    EXPECT_EQ(Row(8, 0, 16), "#############...");  // c and d, the space left out

    surface.fill(Qt::transparent);
    // The empty line between the feeds counts for the drawn height, 3 × 8 = 24, while CalcText
    // leaves it out and gives 2 × 8 = 16.
    EXPECT_EQ(Draw(QRectF(0, 0, 40, 40), u"ab\n\ncd", dtoWordBreak), 24);
    EXPECT_EQ(Row(8, 0, 16), "................");
    EXPECT_EQ(Row(16, 0, 16), "#############...");
    EXPECT_EQ(font.CalcText(QRectF(0, 0, 40, 40), u"ab\n\ncd"), 16);
}

TEST_F(DibFontLayout, ALineBrokenAtAHyphenKeepsIt)
{
    EXPECT_EQ(Draw(QRectF(0, 0, 11, 40), u"ab-cd", dtoWordBreak), 16);
    EXPECT_EQ(Row(2, 0, 14), "###########...");
    EXPECT_EQ(Row(10, 0, 14), "#############.");
}

TEST_F(DibFontLayout, PlacementFollowsTheOptions)
{
    // "ab" (9 pixels) in the rectangle from x 10 to 41 and y 12 to 52.
    const auto band = [](int start) {
        return std::string(start, '.') + std::string(9, '#') + std::string(36 - start, '.');
    };
    struct Case {
        const char* name;
        TDibFontDrawTextOptions flags;
        bool shadowAndOutline;
        int row;  // the line's top row
        int start;
    };
    // Right: 10 + 31 - 9 = 32, less 7 for the effects = 25. Centre: 10 + (31 - 9) / 2 = 21.
    // Bottom: 12 + 40 - 8 = 44. Vertical centre: 12 + (40 - 8) / 2 = 28.
    const Case cases[] = {
        {"left", dtoLeft, false, 12, 10},
        {"right", dtoRight, false, 12, 32},
        {"right wins over centre", dtoRight | dtoCenter, false, 12, 32},
        // Shadow (5) and outline (2) keep the line 7 pixels off the right.
        {"right with shadow and outline", dtoRight, true, 12, 25},
        {"centre", dtoCenter, false, 12, 21},
        {"bottom", dtoBottom, false, 44, 10},
        {"vertical centre", dtoVCenter, false, 28, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        surface.fill(Qt::transparent);
        font.SetShadow(c.shadowAndOutline);
        font.SetOutline(c.shadowAndOutline);
        EXPECT_EQ(Draw(QRectF(10, 12, 31, 40), u"ab", c.flags), 8);
        EXPECT_EQ(Row(c.row, 0, 45), band(c.start));
        EXPECT_EQ(Row(c.row - 1, 0, 45), std::string(45, '.'));
    }
}

TEST_F(DibFontLayout, BottomPlacesTheLineAboveTheBottomEdge)
{
    // The bottom edge is at 100 + 40 = 140, so the line covers rows 132 to 139.
    Draw(QRectF(0, 100, 30, 40), u"ab", dtoBottom);
    EXPECT_EQ(Row(132, 0, 10), "#########.");
    EXPECT_EQ(Row(131, 0, 10), "..........");
    EXPECT_EQ(Row(139, 0, 10), "#########.");
}

TEST_F(DibFontLayout, CalculatingDrawsNothing)
{
    EXPECT_EQ(Draw(QRectF(0, 0, 30, 40), u"ab", dtoCalculate), 8);
    EXPECT_EQ(Draw(QRectF(0, 0, 9, 40), u"ab cd", dtoCalculate | dtoWordBreak), 16);
    EXPECT_EQ(Row(0, 0, 20) + Row(8, 0, 20), std::string(40, '.'));
    EXPECT_EQ(Draw(QRectF(0, 0, 30, 40), u"", dtoLeft), 0);
    // Without a painter the height is 0, even for text that has one.
    EXPECT_EQ(font.DrawText(nullptr, QRectF(0, 0, 30, 40), u"ab", dtoLeft), 0);
}

TEST_F(DibFontLayout, TheWordUnderAPointIsFoundWhereItIsDrawn)
{
    struct Case {
        const char* name;
        TDibFontDrawTextOptions flags;
        QPoint at;
        const char* word;
    };
    // One line "ab cd" at x 10: ab over (10, 19], cd over (22, 35].
    // Word-broken in 9 pixels: "ab" on 20..28, "cd" on 28..36.
    const Case cases[] = {
        {"first word", dtoLeft, {12, 22}, "ab"},
        {"the word's left edge is outside", dtoLeft, {10, 22}, ""},
        {"the word's right edge is inside", dtoLeft, {19, 22}, "ab"},
        {"between the words", dtoLeft, {21, 22}, ""},
        {"second word", dtoLeft, {30, 20}, "cd"},
        {"below the line", dtoLeft, {12, 28}, ""},
        {"right aligned has no margin", dtoRight, {90, 22}, "ab"},
        {"second line", dtoWordBreak, {12, 30}, "cd"},
        {"on the line's top edge", dtoWordBreak, {12, 28}, ""},
        {"right of the first line", dtoWordBreak, {25, 22}, ""},
        {"below every line", dtoWordBreak, {12, 40}, ""},
    };
    // When drawing, the shadow would move right-aligned text 5 pixels left, and "ab" over (85, 94]
    // would become (80, 89]. The hit at x 90 shows that the lookup leaves this margin out.
    font.SetShadow(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QRectF rt = c.flags & dtoWordBreak ? QRectF(10, 20, 9, 40) : QRectF(10, 20, 100, 8);
        EXPECT_EQ(font.GetWordInText(rt, u"ab cd", c.flags, c.at), QString::fromUtf8(c.word));
    }
    EXPECT_EQ(font.GetWordInText(QRectF(10, 20, 100, 8), u"", dtoLeft, {12, 22}), QString());
}

TEST_F(DibFontLayout, AWordBrokenAfterItsHyphenIsFoundWhole)
{
    // "ab-cd" in 11 pixels at x 10: "ab-" over (10, 21] on the first line,
    // "cd" over (10, 23] on the second.
    struct Case {
        const char* name;
        QPoint at;
        const char* word;
    };
    // The first line ends at x 21. The whole word is 24 wide and would cover x 25 as well, so that
    // case shows that only the drawn part can be hit.
    const Case cases[] = {
        {"on ab", {12, 22}, "ab-cd"},
        {"on the hyphen", {20, 22}, "ab-cd"},
        {"right of the first line, where the rest of the word is not drawn", {25, 22}, ""},
        {"the second line starts with the rest", {12, 30}, "cd"},
        {"right of the second line", {30, 30}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(font.GetWordInText(QRectF(10, 20, 11, 40), u"ab-cd", dtoWordBreak, c.at).toStdString(), c.word);
    }
}

TEST_F(DibFontLayout, CalcTextCountsLinesWithCharacters)
{
    EXPECT_EQ(font.CalcText(QRectF(0, 0, 9, 40), u"ab cd"), 16);
    // The break uses up the space and leaves no characters for a second line.
    EXPECT_EQ(font.CalcText(QRectF(0, 0, 9, 40), u"ab "), 8);
    EXPECT_EQ(font.CalcText(QRectF(0, 0, 9, 40), u"\n\n"), 0);
    EXPECT_EQ(font.CalcText(QRectF(0, 0, 9, 40), u""), 0);
}

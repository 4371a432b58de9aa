/*
 * Checks how a text is broken into lines and where those lines are drawn, on a canvas whose fixed
 * letter widths let each break be worked out by hand. The wrapping tests compare the returned
 * lines and what is left in the caller's string; the drawing tests read the runs recorded by the
 * text engine.
 */
#include "exercises/models/text/wrapped_text.h"

#include "canvas/fixed_text_engine.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// On the fixed font a letter is 8 units wide and a blank 4; lines 16 high.
struct TLine {
    QString text;
    // Index of the line's first character in the whole text, line breaks counted: in "aa\r\nbb"
    // the second line starts at 4.
    int start;
};

std::vector<TLine> Lines(const TDataStringList& list)
{
    std::vector<TLine> lines;
    for (int i = 0; i < list.Count(); ++i)
        lines.push_back({list.Items(i), list.Data(i)});
    return lines;
}

void ExpectLines(const TDataStringList& list, const std::vector<TLine>& expected)
{
    const std::vector<TLine> lines = Lines(list);
    // Leaves the helper when the counts differ, as the loop would otherwise read past the shorter
    // list; the calling test still goes on.
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].text, expected[i].text) << "line " << i;
        EXPECT_EQ(lines[i].start, expected[i].start) << "line " << i;
    }
}

TEST(WrapTextLines, BreaksAtSpacesKeepingTheTextOfEveryLine)
{
    test::TFixedCanvas canvas;
    struct TCase {
        const char* why;
        QString text;
        float width, height;
        bool ignoreHeight;
        std::vector<TLine> lines;
        QString left;  // the text after wrapping
    };
    // Ten letters are 80 units in a room of 40: the word moves down whole and leaves an empty line
    // in front. In the last case "aaa " takes 28 of 60, and the other 32 hold four of the eight
    // b's.
    const TCase cases[] = {
        {"an empty text is one empty line", u""_qs, 100, 100, true, {{u""_qs, 0}}, u""_qs},
        // "aaa bbb" is 24 + 4 + 24 = 52 units, "aaa bbb " 56, "ccc" 24 more.
        {"one line that fits", u"aaa bbb"_qs, 60, 100, true, {{u"aaa bbb"_qs, 0}}, u"aaa bbb"_qs},
        {"a soft break keeps the trailing space",
         u"aaa bbb ccc"_qs,
         60,
         100,
         true,
         {{u"aaa bbb "_qs, 0}, {u"ccc"_qs, 8}},
         u"aaa bbb ccc"_qs},
        {"a hard break closes its line with CR LF",
         u"aa\r\nbb"_qs,
         100,
         100,
         true,
         {{u"aa\r\n"_qs, 0}, {u"bb"_qs, 4}},
         u"aa\r\nbb"_qs},
        {"a word wider than the room is not broken",
         u"aaaaaaaaaa b"_qs,
         40,
         100,
         true,
         {{u""_qs, 0}, {u"aaaaaaaaaa "_qs, 0}, {u"b"_qs, 11}},
         u"aaaaaaaaaa b"_qs},
        {"without room the text ends where the next line would begin",
         u"aaa bbb ccc"_qs,
         60,
         16,
         false,
         {{u"aaa bbb "_qs, 0}},
         u"aaa bbb "_qs},
        {"a last word too wide is shortened with the text",
         u"aaa bbbbbbbb"_qs,
         60,
         16,
         false,
         {{u"aaa bbbb"_qs, 0}},
         u"aaa bbbb"_qs},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.why);
        // A copy, because WrapTextLines changes the string it is given: without room it cuts off
        // the text that got no line.
        QString text = c.text;
        ExpectLines(WrapTextLines(*canvas, text, QRectF(0, 0, c.width, c.height), 0, 16, c.ignoreHeight), c.lines);
        EXPECT_EQ(text, c.left);
    }
}

TEST(WrapTextLines, TheMarginNarrowsTheRoomOnBothSides)
{
    test::TFixedCanvas canvas;
    QString text = u"aaa bbb"_qs;
    // The text is 52 units wide and 60 - 2 * 5 = 50 is too narrow for it. A margin taken from one
    // side alone would leave 55 and no break.
    ExpectLines(WrapTextLines(*canvas, text, QRectF(0, 0, 60, 100), 5, 16, true),
                {{u"aaa "_qs, 0}, {u"bbb"_qs, 4}});
}

TEST(DrawWrappedText, PutsEachLineAtItsAlignment)
{
    struct TCase {
        int alignment;
        double firstX;
    };
    // Rectangle from x 10, 100 wide, margin 0. The first line is "aaa ",
    // 28 units with the space it keeps, which counts in its width.
    const TCase cases[] = {{1, 10}, {0, 10 + (100 - 28) / 2.0}, {2, 10 + 100 - 28}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.alignment);
        test::TFixedCanvas canvas;
        // The second word is 11 * 8 = 88 units; with the first line's 28 that makes 116, too wide
        // for 100, so there are two runs.
        DrawWrappedText(*canvas, QRectF(10, 0, 100, 100), 0, 12, u"aaa bbbbbbbbbbb"_qs, c.alignment);
        ASSERT_EQ(canvas.engine->Runs.size(), 2u);
        // Recorded positions are twice the canvas units, hence the halving.
        EXPECT_NEAR(canvas.engine->Runs[0].TopLeft.x() / 2, c.firstX, 1);
        // 12 points are 16 units at 96 dots per inch: the second line is
        // 16 units under the first.
        EXPECT_NEAR((canvas.engine->Runs[1].TopLeft.y() - canvas.engine->Runs[0].TopLeft.y()) / 2, 16, 0.5);
    }
}

TEST(DrawWrappedText, DrawsNoLineBreaks)
{
    test::TFixedCanvas canvas;
    // Both lines are far narrower than 200, so the two runs come from the hard break alone.
    // Wrapping keeps CR LF in the line's text, so drawing has to take it off.
    DrawWrappedText(*canvas, QRectF(0, 0, 200, 100), 0, 0, u"ab\r\ncd"_qs, 1);
    ASSERT_EQ(canvas.engine->Runs.size(), 2u);
    EXPECT_EQ(canvas.engine->Runs[0].Text, u"ab"_qs);
    EXPECT_EQ(canvas.engine->Runs[1].Text, u"cd"_qs);
}

}  // namespace
}  // namespace kv

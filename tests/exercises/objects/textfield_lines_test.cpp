// The answer text field's lines: wrapping, what does not fit, and the caret
// between lines, measured with every character 10 pixels wide.
#include "exercises/objects/textfield/textfield_lines.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

float TenEach(QStringView text)
{
    return 10 * float(text.size());
}

struct TLaidOut {
    QString Text;
    std::vector<std::pair<QString, qsizetype>> Lines;
};

TLaidOut Lay(const char16_t* text, TTextfieldBox box)
{
    TLaidOut out{QString::fromUtf16(text), {}};
    for (const TTextfieldLine& line : LayoutTextfieldLines(out.Text, box, &TenEach))
        out.Lines.emplace_back(line.Text, line.Start);
    return out;
}

using Lines = std::vector<std::pair<QString, qsizetype>>;

TEST(TextfieldLines, WrapsAtWordsAndCutsWhatDoesNotFit)
{
    // Width 64 with border 5: lines of 50 pixels. Height 2 lines of 10 and
    // the borders: room for two lines.
    const TTextfieldBox tall{64, 200, 5, 10, 0, true};
    const TTextfieldBox twoLines{64, 30, 5, 10, 0, true};
    const struct {
        const char* Name;
        const char16_t* Text;
        TTextfieldBox Box;
        const char16_t* Kept;
        Lines Expected;
    } cases[] = {
        {"a single line is cut at width - 4, whatever the border",
         u"abcdefgh",
         {54, 20, 5, 10, 0, false},
         u"abcde",
         {{"abcde", 0}}},
        {"a line ended by Enter is cut whole", u"abcd\r\n", {54, 20, 0, 10, 0, false}, u"abcd", {{"abcd", 0}}},
        {"wrapped lines break at width - 2 border - 4 and keep their space",
         u"aaa bbb ccc",
         tall,
         u"aaa bbb ccc",
         {{"aaa ", 0}, {"bbb ", 4}, {"ccc", 8}}},
        {"a last word without a line of its own keeps what fits",
         u"aaa bbb ccc",
         twoLines,
         u"aaa bbb c",
         {{"aaa ", 0}, {"bbb c", 4}}},
        {"a word that would start a third line goes with the rest",
         u"aaa bbb ccc ddd",
         twoLines,
         u"aaa bbb ",
         {{"aaa ", 0}, {"bbb ", 4}}},
        {"a first word wider than the box leaves the first line empty",
         u"aaaaaaa b",
         tall,
         u"aaaaaaa b",
         {{"", 0}, {"aaaaaaa ", 0}, {"b", 8}}},
        {"Enter ends a line", u"ab\r\ncd", tall, u"ab\r\ncd", {{"ab\r\n", 0}, {"cd", 4}}},
        {"a break without room below is cut with what follows",
         u"ab\r\ncd\r\nef",
         twoLines,
         u"ab\r\ncd",
         {{"ab\r\n", 0}, {"cd", 4}}},
        {"an empty text has one empty line", u"", twoLines, u"", {{"", 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TLaidOut out = Lay(c.Text, c.Box);
        EXPECT_EQ(out.Text, QString::fromUtf16(c.Kept));
        EXPECT_EQ(out.Lines, c.Expected);
    }
}

TEST(TextfieldLines, TheBitmapFontAscentTakesRoomFromTheBox)
{
    // Two lines of 10 fit into 20 pixels, but not below an ascent of 5.
    EXPECT_EQ(Lay(u"aaa bbb", {54, 20, 0, 10, 0, true}).Lines.size(), 2u);
    EXPECT_EQ(Lay(u"aaa bbb", {54, 20, 0, 10, 5, true}).Text, QStringLiteral("aaa b"));
}

TTextfieldLines Laid(const char16_t* text)
{
    QString kept = QString::fromUtf16(text);
    return LayoutTextfieldLines(kept, {64, 200, 5, 10, 0, true}, &TenEach);
}

TEST(TextfieldLines, MovesTheCaretBetweenLines)
{
    // "aaa " at 0, "bbb " at 4, "ccc" at 8; with breaks "ab\r\n" at 0 and
    // "wxyz" at 4.
    const TTextfieldLines wrapped = Laid(u"aaa bbb ccc");
    const TTextfieldLines broken = Laid(u"ab\r\nwxyz");
    const struct {
        const char* Name;
        const TTextfieldLines& Lines;
        qsizetype (*Move)(const TTextfieldLines&, qsizetype);
        qsizetype From;
        qsizetype To;
    } cases[] = {
        {"up keeps the column", wrapped, &CaretLineUp, 9, 5},
        {"up on the first line stays", wrapped, &CaretLineUp, 2, 2},
        {"down keeps the column", wrapped, &CaretLineDown, 5, 9},
        {"down on the last line stays", wrapped, &CaretLineDown, 10, 10},
        {"up stops before a line break", broken, &CaretLineUp, 8, 2},
        {"down from the end of a broken line", broken, &CaretLineDown, 2, 6},
        {"end stops before the space of a wrapped line", wrapped, &CaretEnd, 5, 7},
        {"end of the last line is the end of the text", wrapped, &CaretEnd, 9, 11},
        {"end stops before a line break", broken, &CaretEnd, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Move(c.Lines, c.From), c.To);
    }
}

TEST(TextfieldLines, FindsTheLineOfACaret)
{
    const TTextfieldLines lines = Laid(u"aaa bbb ccc");
    EXPECT_EQ(LineOfCharPos(lines, 0), 0);
    // The end of a line that is not the last is the start of the next.
    EXPECT_EQ(LineOfCharPos(lines, 4), 1);
    EXPECT_EQ(LineOfCharPos(lines, 11), 2);
    EXPECT_EQ(LineOfCharPos(lines, 40), 0);
}

TEST(TextfieldLines, PutsTheCaretUnderAPoint)
{
    const TTextfieldLines wrapped = Laid(u"aaa bbb ccc");
    const TTextfieldLines broken = Laid(u"ab\r\nwxyz");
    // Before the first character whose running width reaches the point.
    EXPECT_EQ(CaretInLine(wrapped[1], 15, &TenEach, 11), 5);
    EXPECT_EQ(CaretInLine(wrapped[1], 0, &TenEach, 11), 4);
    // Right of a wrapped line that is not the last: the end of the whole text.
    EXPECT_EQ(CaretInLine(wrapped[0], 100, &TenEach, 11), 11);
    // Right of a line ended by Enter: before the break.
    EXPECT_EQ(CaretInLine(broken[0], 100, &TenEach, 8), 2);
}

}  // namespace
}  // namespace kv::test

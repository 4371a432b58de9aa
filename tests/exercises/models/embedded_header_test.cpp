/*
 * Checks two text readers of the exercise models: one turns a colour field into a TColor, the
 * other takes fixed-width fields off the front of a string and hands back what follows as Rest.
 * The header tests start from Defaults, so a field the text does not supply shows up as the
 * default. Reading goes by position, so a bad field does not shift the ones after it.
 */
#include "exercises/models/complex/color_names.h"
#include "exercises/models/complex/embedded_header.h"

#include "model_test_support.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(ColorNames, ColourFieldsReadDigitsOrNames)
{
    struct TCase {
        const char* why;
        QString text;
        bool ok;
        TColor color;
    };
    // Red sits in the low byte and blue in the third, so Red is 0x000000FF and Navy 0x00800000. A
    // number needs exactly eight digits after the dollar sign.
    const TCase cases[] = {
        {"eight digits", u"$00FF8000"_qs, true, 0x00FF8000},
        {"the top byte kept", u"$02945000"_qs, true, 0x02945000},
        {"small hexadecimal letters", u"$00ff8000"_qs, true, 0x00FF8000},
        {"a name", u"Red"_qs, true, 0x000000FF},
        {"a name with its prefix, in any case", u" CLNAVY "_qs, true, 0x00800000},
        {"one of the four more", u"clMoneyGreen"_qs, true, 0x00C0DCC0},
        {"too few digits", u"$00FF80"_qs, false, 0},
        {"not hexadecimal", u"$00GG8000"_qs, false, 0},
        {"a prefix Qt would read", u"$0x00FF80"_qs, false, 0},
        {"an unknown name", u"Pink"_qs, false, 0},
        {"the prefix alone", u"cl"_qs, false, 0},
        {"empty", QString(), false, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.why);
        // No case expects this value, so a failed read that wrote even a zero would show.
        TColor color = 0x12345678;
        EXPECT_EQ(ColorFromText(c.text, color), c.ok);
        EXPECT_EQ(color, c.ok ? c.color : 0x12345678u) << "untouched when it does not read";
    }
}

TEmbeddedHeader Defaults()
{
    TEmbeddedHeader h;
    h.TextColor = 0x00010101;
    h.NumberColor = 0x00020202;
    h.LineColor = 0x00030303;
    h.BarColor = 0x00040404;
    h.FirstNumber = 1;
    return h;
}

TEST(EmbeddedHeader, APutInOrderHeaderReadsFieldByField)
{
    // Cut by width: 005, Arial, 014, 001, $000000FF, 000, 003, Navy with five spaces, 001,
    // $00F2DAB0, clTeal with three spaces. The leading 005 counts the name's characters; numbers
    // take three characters and colours nine, hence the padding.
    const QString text = u"005Arial014001$000000FF000003Navy     001$00F2DAB0clTeal   A\r\nB\\2,1"_qs;
    const TEmbeddedHeader h = ReadEmbeddedHeader(text, TEmbeddedKind::Arranger, Defaults());
    EXPECT_EQ(h.FontName, u"Arial"_qs);
    EXPECT_EQ(h.FontSize, 14);
    EXPECT_TRUE(h.Bold);
    EXPECT_EQ(h.TextColor, 0x000000FFu);
    EXPECT_FALSE(h.ShowNumber);
    EXPECT_EQ(h.FirstNumber, 3);
    EXPECT_EQ(h.NumberColor, 0x00800000u);
    EXPECT_TRUE(h.ShowLines);
    EXPECT_EQ(h.LineColor, 0x00F2DAB0u);
    EXPECT_EQ(h.BarColor, 0x00808000u);
    EXPECT_EQ(h.Rest, u"A\r\nB\\2,1"_qs);
}

TEST(EmbeddedHeader, AMultipleChoiceHeaderEndsWithTheNumberWidth)
{
    // A QA header has no line or bar fields: three characters of width, here a space and 55,
    // follow the number colour.
    const QString text = u"000012000$00000000001xx1$0000FF00 55Question\\1\\a\\"_qs;
    const TEmbeddedHeader h = ReadEmbeddedHeader(text, TEmbeddedKind::QA, Defaults());
    EXPECT_TRUE(h.FontName.isEmpty()) << "the owning exercise's family";
    EXPECT_EQ(h.FontSize, 12);
    EXPECT_FALSE(h.Bold);
    EXPECT_TRUE(h.ShowNumber);
    EXPECT_EQ(h.FirstNumber, 1) << "not a number: 1";
    EXPECT_EQ(h.NumberColor, 0x0000FF00u);
    EXPECT_EQ(h.NumberWidth, 55);
    EXPECT_EQ(h.Rest, u"Question\\1\\a\\"_qs);
}

TEST(EmbeddedHeader, FieldsThatDoNotReadKeepTheirValues)
{
    struct TCase {
        const char* why;
        QString text;
        int32_t size, first;
        TColor textColor, numberColor;
        QString rest;
        bool logged = true;
    };
    // A bad colour keeps its default, a bad font size gives 0, and a bad name length counts as 0,
    // so in xyz012 the size is still 12. A name length past the end stops the reading without a
    // log line, as an empty text does.
    const TCase cases[] = {
        {"a colour that is no colour", u"000012001Crimson  001002$00000080001$00000000$00000000x"_qs, 12, 2,
         0x00010101, 0x00000080, u"x"_qs},
        {"a first number that is not one", u"000012001$00000000001x.1$00000080001$00000000$00000000x"_qs, 12, 1, 0,
         0x00000080, u"x"_qs},
        {"a font size that is not one", u"000abc001$00000000001002$00000080001$00000000$00000000x"_qs, 0, 2, 0,
         0x00000080, u"x"_qs},
        {"a text cut inside the header", u"000014001$0000"_qs, 14, 1, 0x00010101, 0x00020202, QString()},
        {"a name longer than the text", u"999Arial"_qs, 0, 1, 0x00010101, 0x00020202, QString(), false},
        {"a name length that is not one", u"xyz012"_qs, 12, 1, 0x00010101, 0x00020202, QString()},
        {"empty", QString(), 0, 1, 0x00010101, 0x00020202, QString(), false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.why);
        test::TExerciseLog log;
        const TEmbeddedHeader h = ReadEmbeddedHeader(c.text, TEmbeddedKind::Arranger, Defaults());
        EXPECT_EQ(h.FontSize, c.size);
        EXPECT_EQ(h.FirstNumber, c.first);
        EXPECT_EQ(h.TextColor, c.textColor);
        EXPECT_EQ(h.NumberColor, c.numberColor);
        EXPECT_EQ(h.Rest, c.rest);
        EXPECT_EQ(!log.Lines.isEmpty(), c.logged) << log.Lines.join(u'\n').toStdString();
    }
}

}  // namespace
}  // namespace kv

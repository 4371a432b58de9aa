/*
 * Pins down the conversions between colours or integers and hex text, in both directions. A TColor
 * holds red in its lowest byte, then green, then blue, so its literals read in the opposite order
 * to RRGGBB text. Malformed digits count as zero instead of raising an error.
 */
#include "graphics/draw/hex_color.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(HexColor, DigitsAreUpperCaseHexOrZero)
{
    EXPECT_EQ(HexDigitValue(u'0'), 0);
    EXPECT_EQ(HexDigitValue(u'9'), 9);
    EXPECT_EQ(HexDigitValue(u'A'), 10);
    EXPECT_EQ(HexDigitValue(u'F'), 15);
    EXPECT_EQ(HexDigitValue(u'f'), 0) << "only the byte reader upper-cases";
    EXPECT_EQ(HexDigitValue(u'G'), 0);
    EXPECT_EQ(HexByteValue(u"ff"), 255);
    EXPECT_EQ(HexByteValue(u"1Z"), 16);
    EXPECT_EQ(HexByteValue(u"A"), 160) << "a missing second digit counts 0";
    EXPECT_EQ(HexByteValue(u""), 0);
}

TEST(HexColor, TypedColourTextReadsAsRedGreenBlue)
{
    struct Case {
        const char16_t* text;
        TColor color;
    };
    // Short text fills from the right, so 12 is blue 0x12, yet a lone character gives black.
    // Digits past the sixth are dropped. XYZ123 splits into XY, Z1 and 23: red 0, green 1, blue
    // 0x23.
    const Case cases[] = {
        {u"#FF0000", 0x000000FFu},
        {u"$00FF00", 0x0000FF00u},
        {u"0000ff", 0x00FF0000u},
        {u"#1", 0x00010000u},
        {u"12", 0x00120000u},
        {u"#FF00007F", 0x000000FFu},
        {u"XYZ123", 0x00230100u},
        {u"1", 0u},
        {u"$", 0u},
        {u"", 0u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HexToColor(c.text), c.color) << QString::fromUtf16(c.text).toStdString();
}

TEST(HexColor, ColorToHexWritesRedFirst)
{
    EXPECT_EQ(ColorToHex(RGBToColor(0x99, 0x66, 0x33)), u"996633");
    EXPECT_EQ(ColorToHex(0), u"000000");
    EXPECT_EQ(HexToColor(ColorToHex(0x00ABCDEFu)), 0x00ABCDEFu);
}

TEST(HexColor, HexStrToIntWrapsLikeA32BitRegister)
{
    struct Case {
        const char16_t* text;
        int32_t value;
    };
    // A ninth digit pushes the first out of the 32 bits, so 100000000 is 0.
    const Case cases[] = {
        {u"", 0},          {u"FF", 255},      {u"ff", 255}, {u"1G", 16}, {u"7FFFFFFF", 2147483647},
        {u"FFFFFFFF", -1}, {u"100000000", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HexStrToInt(c.text), c.value) << QString::fromUtf16(c.text).toStdString();
    EXPECT_EQ(ByteToHex(0), u"00");
    EXPECT_EQ(ByteToHex(5), u"05");
    EXPECT_EQ(ByteToHex(0xAB), u"AB");
}

TEST(HexColor, PropertyTextIsDollarZeroZeroBlueGreenRed)
{
    EXPECT_EQ(ColorToText(RGBToColor(0x00, 0x80, 0xFF)), u"$00FF8000");
    EXPECT_EQ(ColorToText(RGBToColor(0x12, 0x34, 0x56)), u"$00563412");
    struct Case {
        const char16_t* text;
        TColor color;
    };
    // Nine characters are needed, so eight give 0. The first three are skipped unchecked, and the
    // next six are blue, green and red.
    const Case cases[] = {
        {u"$00563412", RGBToColor(0x12, 0x34, 0x56)},
        {u"$00563412 and more", RGBToColor(0x12, 0x34, 0x56)},
        {u"xyz563412", RGBToColor(0x12, 0x34, 0x56)},
        {u"$00ff8000", RGBToColor(0x00, 0x80, 0xFF)},
        {u"$FF", 0u},
        {u"$0056341", 0u},
        {u"", 0u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextToColor(c.text), c.color) << QString::fromUtf16(c.text).toStdString();
}

}  // namespace
}  // namespace kv

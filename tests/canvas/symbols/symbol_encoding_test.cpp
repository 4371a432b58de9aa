/*
 * Checks the translation from the Symbol font's own character codes to Unicode, one character at a
 * time and for a whole text, and the test that decides which font families need it. Codes with a
 * meaning in the encoding map to Greek letters and signs, while digits, blanks and codes it does
 * not define come back unchanged.
 */
#include "canvas/symbols/symbol_encoding.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(SymbolEncoding, GreekLettersAndMathematicalSignsMapToUnicode)
{
    struct Case {
        char16_t code;
        char16_t unicode;
    };
    const Case cases[] = {
        {u'a', 0x03B1},
        {u'b', 0x03B2},
        {u'p', 0x03C0},
        {u'D', 0x0394},
        {u'W', 0x03A9},
        {u'S', 0x03A3},
        {u'-', 0x2212},
        {0xB1, 0x00B1},
        {0xB4, 0x00D7},
        {0xB8, 0x00F7},
        {0xA3, 0x2264},
        {0xB3, 0x2265},
        {0xB9, 0x2260},
        {0xBB, 0x2248},
        {0xD6, 0x221A},
        {0xF2, 0x222B},
        {0xE5, 0x2211},
        {0xA5, 0x221E},
        {0xD0, 0x2220},
        {0x5E, 0x22A5},
        {0xAE, 0x2192},
        {0xDE, 0x21D2},
        {0xCE, 0x2208},
        {0xC6, 0x2205},
        {u'1', u'1'},
        {u'+', u'+'},
        {u'(', u'('},
        {u' ', u' '},
        // The private-use twins of symbol fonts.
        {0xF061, 0x03B1},
        {0xF0B1, 0x00B1},
        // Codes the encoding leaves empty, and everything beyond it, stay.
        {0x7F, 0x7F},
        {0x90, 0x90},
        {0xFF, 0xFF},
        {0x01B0, 0x01B0},
        {0x20AC, 0x20AC},
        {0x0A, 0x0A},
    };
    // The code is cast to int for the failure message, so that it prints as a hexadecimal number.
    for (const Case& k : cases)
        EXPECT_EQ(SymbolCharToUnicode(k.code), k.unicode) << std::hex << int(k.code);
    // In a mixed text only p and r change, to pi and rho; the digit and the blank pass through.
    EXPECT_EQ(SymbolTextToUnicode(u"2p r"), QString::fromUtf16(u"2\u03C0 \u03C1"));
}

TEST(SymbolEncoding, OnlyTheSymbolFamilyUsesIt)
{
    EXPECT_TRUE(IsSymbolFamily(u"Symbol"));
    // The family name is compared without regard to case but as a whole, so Symbols below does not
    // match.
    EXPECT_TRUE(IsSymbolFamily(u"SYMBOL"));
    EXPECT_FALSE(IsSymbolFamily(u"Arial"));
    EXPECT_FALSE(IsSymbolFamily(u"Symbols"));
}

}  // namespace
}  // namespace kv

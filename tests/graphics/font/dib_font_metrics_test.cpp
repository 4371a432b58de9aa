/*
 * Checks how characters are measured: GlyphForChar picks a base glyph and an accent, and CharWidth
 * and TextWidth turn glyphs into advances. The advances depend on overhangs, kerning, script scale
 * and justification. The justification counters are shared state outside the font, so the fixture
 * clears them before and after its tests. Expected widths are added up from the glyph widths of
 * the test font.
 */
#include "graphics/font/dib_font_builder.h"

#include <gtest/gtest.h>

using namespace kv;
using namespace kv::test;

namespace {

class DibFontMetrics : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadFont(font, MaskFontFile(StandardFont())));
        DibFontJustification() = {};
    }
    // Tests outside this fixture measure text too and do not reset the counters themselves.
    void TearDown() override { DibFontJustification() = {}; }

    TDibFont font;
};

}  // namespace

TEST(GlyphMapping, CharactersMapToGlyphsAsTheFontsStoreThem)
{
    struct Case {
        const char* name;
        char16_t ch;
        int glyph;
        int accent;
        int composed;
    };
    // The glyph index is the byte minus 32, so the euro sign at byte 128 gives 96. Accent 0 means
    // none. Composed is the entry's position in the table of composed letters, or -1 for a
    // character that is not in it.
    const Case cases[] = {
        {"tab draws nothing", 9, -1, 0, -1},
        {"space", u' ', 0, 0, -1},
        {"latin letter", u'a', 'a' - 32, 0, -1},
        {"last byte", 255, 223, 0, -1},
        {"A circumflex acute", 0x1EA4, 162, 232, 2},
        {"first entry", 0x1EA2, 33, 234, 0},
        {"d with stroke has no accent", 0x0111, 231, 0, 101},
        {"last entry", 0x0178, 127, 0, 127},
        {"euro sign as its byte", 0x20AC, 96, 0, 102},
        {"black circle is the bullet", 0x25CF, 149 - 32, 0, -1},
        {"outside the table", 0x0400, '?' - 32, 0, -1},
        {"above 8500", 0x4E00, '?' - 32, 0, -1},
        {"lone surrogate", 0xD800, '?' - 32, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TGlyphRef ref = GlyphForChar(c.ch);
        EXPECT_EQ(ref.Glyph, c.glyph);
        EXPECT_EQ(ref.Accent, c.accent);
        EXPECT_EQ(ref.Composed, c.composed);
    }
}

TEST_F(DibFontMetrics, CharWidthFollowsTheGlyphs)
{
    struct Case {
        const char* name;
        char16_t ch;
        float width;
    };
    const Case cases[] = {
        {"letter", u'd', 7},
        {"tab", 9, 0},
        {"composed letter measures as its base", 0x1EA4, 6},
        {"above 8500 measures as ?", 0x4E00, 5},
        {"outside the table measures as ?", 0x0400, 5},
        // Measured as it is drawn: the bullet's glyph is missing in this font
        // and shows the default glyph "?" like every gap.
        {"black circle as the bullet", 0x25CF, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(font.CharWidth(c.ch), c.width);
    }
}

TEST(DibFontMetricsOwn, BlackCircleMeasuresAsTheBulletItDraws)
{
    TTestFont spec = StandardFont();
    // Width 9 differs from the 5 of "?", so the result tells the bullet from the default glyph.
    spec.Glyphs.push_back({149 - 32, 9});
    TDibFont font;
    ASSERT_TRUE(LoadFont(font, MaskFontFile(spec)));
    EXPECT_EQ(font.CharWidth(0x25CF), 9);
    EXPECT_EQ(font.CharWidth(u'?'), 5);
}

TEST_F(DibFontMetrics, AdvancesSubtractOverhangsAndKerningButNotFromTheSpace)
{
    TTestFont spec = StandardFont();
    spec.Glyphs[2].A = 1;  // 'a'
    spec.Glyphs[2].C = 0.5f;
    TDibFont own;
    ASSERT_TRUE(LoadFont(own, MaskFontFile(spec)));
    own.Kerning = 1;
    EXPECT_EQ(own.CharWidth(u'a'), 4 - 1 - 0.5f - 1);
    EXPECT_EQ(own.CharWidth(u' '), 3);
}

TEST_F(DibFontMetrics, JustifiedSpacesAreWiderAndMeasuringRestoresTheCounters)
{
    DibFontJustification().dfJustifyAdd = 3;
    DibFontJustification().dfJustifyRunningGetWidth = 2;
    DibFontJustification().dfJustifyRunning = 1;
    const QString text = QStringLiteral("a a a a");  // three spaces
    // While the measuring counter is above 0, a space gains dfJustifyAdd + 1 and the counter drops
    // by one; after that a space gains dfJustifyAdd. That makes 16 + 2 × 7 + 6 = 36.
    const float expected = 4 * 4 + (3 + 4) * 2 + (3 + 3);
    EXPECT_EQ(font.TextWidth(text), expected);
    EXPECT_EQ(font.TextWidth(text), expected);
    EXPECT_EQ(DibFontJustification().dfJustifyRunningGetWidth, 2);
    EXPECT_EQ(DibFontJustification().dfJustifyRunning, 1);
    EXPECT_EQ(DibFontJustification().dfJustifyAdd, 3);

    // CharWidth on its own uses the measuring counter up.
    EXPECT_EQ(font.CharWidth(u' '), 7);
    EXPECT_EQ(font.CharWidth(u' '), 7);
    EXPECT_EQ(font.CharWidth(u' '), 6);
    EXPECT_EQ(DibFontJustification().dfJustifyRunningGetWidth, 0);
}

TEST_F(DibFontMetrics, ScriptModeScalesEveryAdvanceByTwoThirds)
{
    // Only the sign of the mode is kept: 5 becomes 1 and -2 becomes -1, and both scale alike.
    font.SetScripMode(5);
    EXPECT_EQ(font.ScripMode(), 1);
    EXPECT_FLOAT_EQ(font.Scale(), 2.0f / 3);
    EXPECT_FLOAT_EQ(font.CharWidth(u' '), 2);
    EXPECT_FLOAT_EQ(font.TextWidth(u"ab"), 6);
    font.SetScripMode(-2);
    EXPECT_EQ(font.ScripMode(), -1);
    EXPECT_FLOAT_EQ(font.Scale(), 2.0f / 3);
    font.SetScripMode(0);
    EXPECT_EQ(font.Scale(), 1.0f);
    EXPECT_EQ(font.TextWidth(u"ab"), 9);
}

TEST_F(DibFontMetrics, LongTextsAreMeasuredWhole)
{
    // More than 65535 characters: nothing is cut to 16 bits.
    const QString text(70000, u'a');
    EXPECT_EQ(font.TextWidth(text), 4.0f * 70000);
}

TEST(DibFontMetricsOwn, AGlyphLeftEmptyMeasuresNothingAsItDrawsNothing)
{
    TTestFont spec = StandardFont();
    spec.Glyphs[2].A = 1;
    TDibFont font;
    // Set before the load, because loading fills the gaps with the default glyph unless Designing
    // is on.
    font.Designing = true;
    ASSERT_TRUE(LoadFont(font, MaskFontFile(spec)));
    font.Kerning = 1;
    EXPECT_EQ(font.CharWidth(u'x'), 0);
    // Kerning is not taken from an empty glyph: each x adds 0 and not -1, so the width is that of
    // a alone, 4 - 1 - 1 = 2.
    EXPECT_EQ(font.TextWidth(u"xax"), 4 - 1 - 1);
}

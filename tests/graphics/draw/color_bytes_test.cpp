/*
 * Pins the byte order of packed values: two 16-bit words in a 32-bit one, and red, green and blue
 * in a stored colour.
 */
#include "graphics/draw/colors.h"
#include "graphics/text/word_packing.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(WordPacking, VersionFieldsPackMajorIntoTheHighWord)
{
    // The low word comes first, so a high word of 3 gives 3 * 65536 = 196608.
    EXPECT_EQ(MakeLong(0, 3), 196608u);
    EXPECT_EQ(HiWord(MakeLong(0, 3)), 3);
    EXPECT_EQ(LoWord(MakeLong(0, 3)), 0);
    EXPECT_EQ(MakeLong(0xFFFF, 0xFFFF), 0xFFFFFFFFu);
    EXPECT_EQ(HiWord(0x12345678u), 0x1234);
    EXPECT_EQ(LoWord(0x12345678u), 0x5678);
}

TEST(ColorBytes, StoredColoursHoldRedInTheLowByte)
{
    const TColor c = RGBToColor(0x11, 0x22, 0x33);
    EXPECT_EQ(c, 0x00332211u);
    EXPECT_EQ(GetRValue(c), 0x11);
    EXPECT_EQ(GetGValue(c), 0x22);
    EXPECT_EQ(GetBValue(c), 0x33);
    // 0x1FF and -1 both become 0xFF, and 0x100 becomes 0.
    EXPECT_EQ(RGBToColor(0x1FF, -1, 0x100), 0x0000FFFFu) << "each argument is masked to 8 bits";
}

TEST(ColorBytes, AlphaColourIsOpaqueWithRedAndBlueSwapped)
{
    EXPECT_EQ(ColorToAlphaColor(RGBToColor(0x11, 0x22, 0x33)), 0xFF112233u);
    EXPECT_EQ(ColorToAlphaColor(0xAB000000u), 0xFF000000u) << "the unused top byte is dropped";
}

}  // namespace
}  // namespace kv

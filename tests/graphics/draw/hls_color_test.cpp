/*
 * Pins the integer results of splitting a colour into hue, lightness and saturation, building it
 * back and shifting its lightness, with the rounding as part of the expected values. Hue is a
 * circle of 255 steps, with green at 85 and blue at 170. Grey is hue 170 with saturation 0, a pair
 * that both directions must agree on.
 */
#include "graphics/draw/hls_color.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

struct HLS {
    int h, l, s;
};

HLS ToHLS(TColor color)
{
    HLS v{};
    RGBToHLS(color, v.h, v.l, v.s);
    return v;
}

TEST(HLSColor, SplitsColoursIntoHueLightnessAndSaturation)
{
    struct Case {
        const char* name;
        TColor color;
        HLS hls;
    };
    // Lightness fits the mean of the largest and smallest channel plus 0.5, rounded to even: 125.5
    // gives 126 but 102.5 gives 102. White's 255.5 would give 256, hence the cap.
    const Case cases[] = {
        {"red", RGBToColor(255, 0, 0), {0, 128, 255}},
        {"green", RGBToColor(0, 255, 0), {85, 128, 255}},
        {"blue", RGBToColor(0, 0, 255), {170, 128, 255}},
        {"white: grey hue 170, lightness capped", RGBToColor(255, 255, 255), {170, 255, 0}},
        {"black", RGBToColor(0, 0, 0), {170, 0, 0}},
        {"mid grey", RGBToColor(128, 128, 128), {170, 128, 0}},
        {"dark side, blue largest", RGBToColor(51, 102, 153), {149, 102, 128}},
        {"red largest, hue just above 0", RGBToColor(200, 100, 50), {14, 126, 154}},
        {"light side, green largest", RGBToColor(10, 200, 30), {89, 106, 231}},
    };
    for (const Case& c : cases) {
        const HLS v = ToHLS(c.color);
        EXPECT_EQ(v.h, c.hls.h) << c.name;
        EXPECT_EQ(v.l, c.hls.l) << c.name;
        EXPECT_EQ(v.s, c.hls.s) << c.name;
        EXPECT_EQ(GetLuminance(c.color), c.hls.l) << c.name;
    }
}

TEST(HLSColor, BuildsColoursBackWithTheOriginalRounding)
{
    struct Case {
        const char* name;
        HLS hls;
        TColor color;
    };
    // A round trip is not exact: (51, 102, 153) splits into the dark side row's input but is built
    // back as (50, 102, 154).
    const Case cases[] = {
        {"grey needs hue 170", {170, 200, 0}, RGBToColor(200, 200, 200)},
        {"no saturation with another hue is black", {0, 200, 0}, RGBToColor(0, 0, 0)},
        {"red", {0, 128, 255}, RGBToColor(255, 0, 0)},
        {"blue", {170, 128, 255}, RGBToColor(0, 0, 255)},
        // The last step rounds x + 0.5 to even, so odd channels move up by one.
        {"dark side", {149, 102, 128}, RGBToColor(50, 102, 154)},
        {"light side", {89, 106, 231}, RGBToColor(10, 204, 28)},
        {"channels above 255 are clamped", {14, 126, 154}, RGBToColor(204, 100, 50)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HLSToRGB(c.hls.h, c.hls.l, c.hls.s), c.color) << c.name;
}

TEST(HLSColor, HueToRGBHasAnExclusiveIntegerBoundAt42)
{
    struct Case {
        int hue;
        int value;
    };
    // Hue 128, 42 steps before 170, is still on the falling ramp at 99, while 42 is already on the
    // flat top. Wrapping shifts by 255, not 256.
    const Case cases[] = {
        {0, 10},
        {41, 97},
        {42, 100},
        {127, 100},
        {128, 99},
        {169, 13},
        {170, 10},
        {-1, 10} /* wraps to 254 */,
        {300, 100} /* wraps to 45 */,
    };
    for (const Case& c : cases)
        EXPECT_EQ(HueToRGB(10, 100, c.hue), c.value) << "hue " << c.hue;
}

TEST(HLSColor, ChangeLuminanceKeepsAlphaAndClampsLightness)
{
    struct Case {
        const char* name;
        TAlphaColor color;
        int delta;
        TAlphaColor result;
    };
    // The lightness of 0x336699 is 102, so plainly adding 2147483647 would overflow an int. The
    // small step moves it to 122, the 0x7A in the result.
    const Case cases[] = {
        {"+300 goes to white", 0x80336699u, 300, 0x80FFFFFFu},
        {"-300 goes to black", 0x80336699u, -300, 0x80000000u},
        {"small step", 0xFF336699u, 20, 0xFF3C7AB8u},
        {"grey stays grey", 0x12808080u, 10, 0x128A8A8Au},
        {"huge delta does not overflow", 0x40336699u, 2147483647, 0x40FFFFFFu},
        {"huge negative delta", 0x40336699u, -2147483647 - 1, 0x40000000u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChangeLuminance(c.color, c.delta), c.result) << c.name;
}

}  // namespace
}  // namespace kv

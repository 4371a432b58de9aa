/*
 * Converts colours between RGB and whole-number hue, lightness and saturation, and shifts
 * lightness by way of both conversions. The two directions round at each step and share one marker
 * for grey, the hue that RGBToHLS stores along with saturation 0.
 */
#include "graphics/draw/hls_color.h"

#include "platform/rounding.h"

#include <algorithm>
#include <cstdint>

namespace kv {

namespace {

constexpr int NoHue = 170;

int Round(double value)
{
    return RoundHalfEven(value);
}

}  // namespace

void RGBToHLS(TColor color, int& hue, int& lightness, int& saturation)
{
    const int r = GetRValue(color), g = GetGValue(color), b = GetBValue(color);
    const int max = std::max({r, g, b}), min = std::min({r, g, b});
    const int sum = max + min;
    // White has a sum of 510, which gives 255.5 and rounds to 256; the clamp at the end brings it
    // back to 255.
    lightness = Round((sum * 255.0 + 255.0) / 510.0);
    if (max == min) {
        saturation = 0;
        hue = NoHue;
    } else {
        // The channels differ here, so neither d, sum nor 510 - sum can be zero as a divisor.
        const double d = max - min;
        if (lightness <= 128)
            saturation = Round((d * 255.0 + sum / 2.0) / sum);
        else
            saturation = Round((d * 255.0 + (510 - sum) / 2.0) / (510 - sum));
        const int rd = Round(((max - r) * 42.5 + d / 2.0) / d);
        const int gd = Round(((max - g) * 42.5 + d / 2.0) / d);
        const int bd = Round(((max - b) * 42.5 + d / 2.0) / d);
        // On a tie the earlier channel wins. Yellow takes the red branch with bd 43 and gd 0,
        // giving hue 43; magenta gives -43, which wraps to 212.
        if (r == max)
            hue = bd - gd;
        else if (g == max)
            hue = 85 + rd - bd;
        else
            hue = 170 + gd - rd;
        if (hue < 0)
            hue += 255;
        if (hue > 255)
            hue -= 255;
    }
    saturation = std::min(saturation, 255);
    lightness = std::min(lightness, 255);
}

int HueToRGB(int n1, int n2, int hue)
{
    // One correction is enough, since HLSToRGB shifts a 0..255 hue by at most 85 either way.
    if (hue < 0)
        hue += 255;
    if (hue > 255)
        hue -= 255;
    // The first bound is the integer 42, not a sixth of 255.
    if (hue < 42)
        return Round(n1 + ((n2 - n1) * double(hue) + 21.25) / 42.5);
    if (hue < 128)
        return n2;
    if (hue < 170)
        return Round(n1 + ((n2 - n1) * double(170 - hue) + 21.25) / 42.5);
    return n1;
}

TColor HLSToRGB(int hue, int lightness, int saturation)
{
    // Saturation 0 gives grey only with the marker hue; with another hue it gives black.
    if (saturation == 0)
        return hue == NoHue ? RGBToColor(lightness, lightness, lightness) : RGBToColor(0, 0, 0);
    // m2 is the upper level and m1 the lower, placed evenly about the lightness. Red, with hue 0,
    // lightness 128 and saturation 255, gives m2 256 and m1 0, so the channel clamp is needed to
    // end at 255, 0, 0.
    const int m2 = lightness <= 128
        ? Round((lightness * double(saturation + 255) + 127.5) / 255.0)
        : lightness + saturation - Round((lightness * double(saturation) + 127.5) / 255.0);
    const int m1 = 2 * lightness - m2;
    const auto channel = [&](int channelHue) {
        return std::clamp(Round((HueToRGB(m1, m2, channelHue) * 255.0 + 127.5) / 255.0), 0, 255);
    };
    return RGBToColor(channel(hue + 85), channel(hue), channel(hue - 85));
}

int GetLuminance(TColor color)
{
    int hue, lightness, saturation;
    RGBToHLS(color, hue, lightness, saturation);
    return lightness;
}

TAlphaColor ChangeLuminance(TAlphaColor color, int delta)
{
    // The shifted values still carry higher bits, so this relies on RGBToColor keeping only the
    // low byte of each.
    const TColor plain = RGBToColor(int(color >> 16), int(color >> 8), int(color));
    int hue, lightness, saturation;
    RGBToHLS(plain, hue, lightness, saturation);
    // Widened so that any delta a script passes clamps instead of overflowing.
    lightness = int(std::clamp<int64_t>(int64_t(lightness) + delta, 0, 255));
    return (color & 0xFF000000u) | (ColorToAlphaColor(HLSToRGB(hue, lightness, saturation)) & 0x00FFFFFFu);
}

}  // namespace kv

#pragma once

#include "graphics/draw/colors.h"

namespace kv {

// Hue, lightness and saturation on a 0..255 scale, used to shade the parts
// of scroll and track bars. A hue of 170 with saturation 0 stands for grey.
// The integer steps and half-to-even rounding are kept exactly, so shades
// match the ones the lessons were designed with.
void RGBToHLS(TColor color, int& hue, int& lightness, int& saturation);
TColor HLSToRGB(int hue, int lightness, int saturation);
// One channel of HLSToRGB between the two magic levels n1 and n2.
int HueToRGB(int n1, int n2, int hue);
int GetLuminance(TColor color);
// The colour with its lightness moved by delta (clamped to 0..255); the alpha
// byte is kept.
TAlphaColor ChangeLuminance(TAlphaColor color, int delta);

}  // namespace kv

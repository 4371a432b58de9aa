#pragma once

#include <cstdint>

namespace kv {

// Stored data keeps colours as TColor (red in the low byte, 0x00BBGGRR);
// drawing takes TAlphaColor (0xAARRGGBB), the order QColor::rgba() uses.
using TColor = uint32_t;
using TAlphaColor = uint32_t;

constexpr uint8_t GetRValue(TColor color)
{
    return uint8_t(color);
}
constexpr uint8_t GetGValue(TColor color)
{
    return uint8_t(color >> 8);
}
constexpr uint8_t GetBValue(TColor color)
{
    return uint8_t(color >> 16);
}

constexpr TColor RGBToColor(int red, int green, int blue)
{
    return TColor(red & 0xFF) | TColor(green & 0xFF) << 8 | TColor(blue & 0xFF) << 16;
}

// The same colour, fully opaque.
constexpr TAlphaColor ColorToAlphaColor(TColor color)
{
    return 0xFF000000u | TAlphaColor(GetRValue(color)) << 16 | TAlphaColor(GetGValue(color)) << 8 |
        GetBValue(color);
}

}  // namespace kv

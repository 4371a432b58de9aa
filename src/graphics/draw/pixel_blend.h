#pragma once

#include <QRgb>
#include <cstdint>
#include <emmintrin.h>

namespace kv {

// The raster engine's products on premultiplied ARGB, which the scan-line
// loops of the picture operations repeat so that their pixels stay the
// painter's: a pixel times an alpha (0..255), and two pixels weighted by
// distance (256ths).
[[gnu::always_inline]] inline uint32_t Times(uint32_t x, uint32_t a)
{
    uint32_t t = (x & 0xff00ff) * a;
    t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
    t &= 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a;
    x = x + ((x >> 8) & 0xff00ff) + 0x800080;
    x &= 0xff00ff00;
    return x | t;
}

[[gnu::always_inline]] inline uint32_t Between(uint32_t a, uint32_t b, uint32_t d)
{
    const uint32_t e = 256 - d;
    const uint32_t rb = (((a & 0xff00ff) * e + (b & 0xff00ff) * d) >> 8) & 0xff00ff;
    const uint32_t ag = (((a >> 8) & 0xff00ff) * e + ((b >> 8) & 0xff00ff) * d) & 0xff00ff00;
    return rb | ag;
}

// Source over, the source faded by alpha (0..255).
[[gnu::always_inline]] inline void Over(uint32_t& d, uint32_t s, int alpha)
{
    if (alpha != 255)
        s = Times(s, uint32_t(alpha));
    else if (s >= 0xff000000) {
        d = s;
        return;
    }
    if (s != 0)
        d = s + Times(d, qAlpha(~s));
}

// Times on eight sixteen-bit lanes, each a channel of two pixels.
[[gnu::always_inline]] inline __m128i TimesLanes(__m128i x, __m128i a)
{
    __m128i t = _mm_mullo_epi16(x, a);
    t = _mm_add_epi16(t, _mm_srli_epi16(t, 8));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_set1_epi16(0x80)), 8);
}

// Over on two pixels in sixteen-bit lanes, the source already faded.
[[gnu::always_inline]] inline __m128i OverLanes(__m128i s, __m128i target)
{
    const __m128i sourceAlpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
    return _mm_add_epi16(s, TimesLanes(target, _mm_sub_epi16(_mm_set1_epi16(255), sourceAlpha)));
}

// Over on four pixels, each source pixel faded by its own alpha (0..255):
// the first two pixels' alphas on the four sixteen-bit lanes of each half
// of `lowAlpha`, the last two's in `highAlpha`. How the lanes are best made
// depends on where the alphas come from, so the caller makes them.
[[gnu::always_inline]] inline __m128i OverFour(__m128i s, __m128i target, __m128i lowAlpha, __m128i highAlpha)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i low =
        OverLanes(TimesLanes(_mm_unpacklo_epi8(s, zero), lowAlpha), _mm_unpacklo_epi8(target, zero));
    const __m128i high =
        OverLanes(TimesLanes(_mm_unpackhi_epi8(s, zero), highAlpha), _mm_unpackhi_epi8(target, zero));
    return _mm_packus_epi16(low, high);
}

}  // namespace kv

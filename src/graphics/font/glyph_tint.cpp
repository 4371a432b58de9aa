/*
 * Multiplies or replaces the colours of glyph images and caches the tinted copies. Pixels are
 * handled as 32-bit premultiplied values, and the channel products go through MulByte. On a miss
 * the cache calls TintedImage, then hands out a reference to the entry it stored; the colour mode
 * is a single variable shared by the process.
 */
#include "graphics/font/glyph_tint.h"

#include <algorithm>

namespace kv {

namespace {

TDibFontColorMode colorMode = fcmTint;

constexpr TColor White = 0xFFFFFF;

// The product of two bytes as a byte, rounded (x × y / 255).
inline uint32_t MulByte(uint32_t x, uint32_t y)
{
    const uint32_t t = x * y + 128;
    // Adding t / 256 before the last shift replaces a division by 255: 255 × 255 gives t = 65153,
    // plus 254 is 65407, which shifts to 255, so a factor of 255 leaves a channel unchanged.
    return (t + (t >> 8)) >> 8;
}

QImage Premultiplied(const QImage& source)
{
    return source.format() == QImage::Format_ARGB32_Premultiplied
        ? source
        : source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

TDibFontColorMode DibFontColorMode()
{
    return colorMode;
}

void SetDibFontColorMode(TDibFontColorMode mode)
{
    colorMode = mode;
}

QImage TintedImage(const QImage& source, TColor color)
{
    QImage out = Premultiplied(source);  // shares the source until scanLine() detaches it
    const uint32_t r = GetRValue(color), g = GetGValue(color), b = GetBValue(color);
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const uint32_t p = row[x];
            if (p == 0)
                continue;
            // Alpha can be kept because a factor of at most 255 never lifts a channel above it, as
            // premultiplied pixels require.
            row[x] = (p & 0xFF000000) | MulByte((p >> 16) & 0xFF, r) << 16 | MulByte((p >> 8) & 0xFF, g) << 8 |
                MulByte(p & 0xFF, b);
        }
    }
    return out;
}

TColor TintedColor(TColor color, TColor tint)
{
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8)
        out |= MulByte((color >> shift) & 0xFF, (tint >> shift) & 0xFF) << shift;
    return out;
}

void RecolorImage(QImage& image, TColor color)
{
    if (image.isNull())
        return;
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const uint32_t r = GetRValue(color), g = GetGValue(color), b = GetBValue(color);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const uint32_t a = row[x] >> 24;
            if (a != 0)
                row[x] = a << 24 | MulByte(r, a) << 16 | MulByte(g, a) << 8 | MulByte(b, a);
        }
    }
}

const QImage& TTintCache::Tinted(const QImage& source, TColor color)
{
    if (color == White || source.isNull())
        return source;
    if (source.cacheKey() != FSourceKey) {
        FEntries.clear();
        FSourceKey = source.cacheKey();
    }
    for (size_t i = 0; i < FEntries.size(); ++i) {
        if (FEntries[i].Color != color)
            continue;
        // A hit moves to the back, so the front stays the least recently used entry, the one
        // erased when the cache is full.
        std::rotate(FEntries.begin() + qsizetype(i), FEntries.begin() + qsizetype(i) + 1, FEntries.end());
        return FEntries.back().Image;
    }
    if (FEntries.size() >= size_t(Capacity))
        FEntries.erase(FEntries.begin());
    FEntries.push_back({color, TintedImage(source, color)});
    // The reference points into the vector and holds only until a later call rotates, erases, adds
    // or clears entries.
    return FEntries.back().Image;
}

}  // namespace kv

#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kv {

// What a document can show. Stored lengths are held to these ranges where a
// record is read, so that no sum the layout makes of them can overflow or
// take its time: a damaged record draws oddly, never hangs the lesson.

// The lowest document y a line or an object is placed at: thousands of
// pages, and far enough inside int that a line, a view or a margin added
// to it never overflows.
constexpr int32_t MaxDocumentHeight = 1 << 24;
// Indents, tab stops and the bullet's indent, in inches either way: wider
// than any page, narrower than a line region's 16-bit extent.
constexpr double MaxInches = 50;
// Spacing before, after and between lines and a border's space, in points:
// 22 inches, the largest that word processors offer.
constexpr double MaxPoints = 1584;
// A character's height in points.
constexpr int16_t MaxFontPoints = 1638;
// A floated object's margin, in points: up to the document's height.
constexpr double MaxMarginPoints = MaxDocumentHeight * 72.0 / 96;

// Within -limit..limit (or low..limit); NaN holds at 0.
inline double HeldTo(double value, double limit, double low)
{
    return std::isnan(value) ? std::clamp(0.0, low, limit) : std::clamp(value, low, limit);
}
inline double HeldTo(double value, double limit)
{
    return HeldTo(value, limit, -limit);
}

// y moved down by a height, never past the document's lowest y.
inline int32_t Below(int32_t y, int64_t height)
{
    return int32_t(std::clamp<int64_t>(int64_t(y) + height, -MaxDocumentHeight, MaxDocumentHeight));
}

}  // namespace kv

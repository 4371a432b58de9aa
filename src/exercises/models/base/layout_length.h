#pragma once

#include <QRect>
#include <algorithm>
#include <cstdint>

namespace kv {

// Lengths that scripts and stored data give a layout (item heights,
// spacings, box sizes, positions) may be anything a 32-bit number holds. A
// model clamps each one where it is set to what it can draw, and adds them
// up in 64 bits into positions and extents that stay far enough from the
// 32-bit limits that a position plus a length never overflows.
inline constexpr int32_t MaxLayoutLength = 1 << 16;
inline constexpr int32_t MaxLayoutExtent = 1 << 29;

// A length or spacing, within ±MaxLayoutLength; a size that cannot be
// negative, within 0 and MaxLayoutLength.
constexpr int32_t LayoutLength(int64_t value)
{
    return int32_t(std::clamp<int64_t>(value, -MaxLayoutLength, MaxLayoutLength));
}
constexpr int32_t LayoutSize(int64_t value)
{
    return int32_t(std::clamp<int64_t>(value, 0, MaxLayoutLength));
}
// A position or an extent, within ±MaxLayoutExtent.
constexpr int32_t LayoutExtent(int64_t value)
{
    return int32_t(std::clamp<int64_t>(value, -MaxLayoutExtent, MaxLayoutExtent));
}
// A rectangle with every edge so, its width and height within 32 bits too.
inline QRect LayoutRect(const QRect& r)
{
    return QRect(QPoint(LayoutExtent(r.left()), LayoutExtent(r.top())),
                 QPoint(LayoutExtent(r.right()), LayoutExtent(r.bottom())));
}

}  // namespace kv

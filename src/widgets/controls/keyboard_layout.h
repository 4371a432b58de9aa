#pragma once

#include <QRectF>
#include <vector>

namespace kv {

// Where the on-screen keyboard's keys go, in keyboard units (pixels divided
// by the keyboard's scale). Ten keys span the width: u is the pitch, g the
// gap and w the key's width.
struct TKeyMetrics {
    float u = 0;
    float g = 0;
    float w = 0;
    int ButtonHeight = 44;
    int VSpace = 4;

    // Keys for a keyboard `width` units wide.
    static TKeyMetrics ForWidth(float width, int buttonHeight, int vspace);
    // The top of row r (from 1) of a layout.
    float RowTop(int r) const { return 4 + (r - 1) * float(ButtonHeight + VSpace); }
    // A row of 10 keys, or of 9 set in by half a key.
    std::vector<QRectF> Row(int r, int count) const;
    // A bottom row: two keys at the left, Space, three keys and a wide Enter
    // at the right, in that order.
    std::vector<QRectF> BottomRow(int r, float width) const;
};

}  // namespace kv

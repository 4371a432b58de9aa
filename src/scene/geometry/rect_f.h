#pragma once

#include <QRectF>
#include <algorithm>
#include <cmath>

namespace kv {

// Scene positions are 32-bit floats: a point is (X, Y), a rectangle its four
// edges, right and bottom lying just outside, as every object rectangle of a
// scene is kept. They stay single precision so that what is stored, compared
// and handed to scripts is the same number on every machine.
struct TPointF {
    float X = 0;
    float Y = 0;
    friend bool operator==(const TPointF&, const TPointF&) = default;
};

struct TRectF {
    float Left = 0;
    float Top = 0;
    float Right = 0;
    float Bottom = 0;

    float Width() const { return Right - Left; }
    float Height() const { return Bottom - Top; }
    // No area: the right edge not right of the left one, or the bottom not below the top.
    bool IsEmpty() const { return !(Right > Left && Bottom > Top); }
    TRectF Moved(float dx, float dy) const { return {Left + dx, Top + dy, Right + dx, Bottom + dy}; }
    // The point lies on it: the left and top edges are inside, the right and
    // bottom ones outside, so rectangles that touch share no point.
    bool Contains(float x, float y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
    // The two share some area; touching edges do not count.
    bool IntersectsWith(const TRectF& r) const
    {
        return std::max(Left, r.Left) < std::min(Right, r.Right) &&
            std::max(Top, r.Top) < std::min(Bottom, r.Bottom);
    }

    QRectF ToQRectF() const { return QRectF(QPointF(Left, Top), QPointF(Right, Bottom)); }
    // A coordinate beyond what single precision holds becomes 0.
    static TRectF FromQRectF(const QRectF& r)
    {
        const auto single = [](double v) {
            const float f = float(v);
            return std::isfinite(f) ? f : 0.0f;
        };
        return {single(r.left()), single(r.top()), single(r.right()), single(r.bottom())};
    }
    friend bool operator==(const TRectF&, const TRectF&) = default;
};

}  // namespace kv

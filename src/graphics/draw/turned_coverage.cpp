// The raster engine draws an antialiased picture under a turn as a thick
// line through the middle of its rectangle, and the coverage of that line
// is worked out here by the same fixed-point steps, so that a loop of our
// own blends a turned strip pixel for pixel as the painter does.

#include "graphics/draw/turned_coverage.h"

#include <QtMath>
#include <algorithm>
#include <climits>
#include <cstdint>

namespace kv {
namespace {

// 16.16 fixed point, as the rasteriser steps its edges.
using TFixed = int;
constexpr TFixed One = 0x10000;

TFixed Fixed(int i)
{
    return i * One;
}

int Whole(TFixed f)
{
    return f >> 16;
}

TFixed Times(TFixed x, TFixed y)
{
    return TFixed((int64_t(x) * int64_t(y)) >> 16);
}

// The rasteriser steps every edge down every line of the rectangle, past
// the edge's own lines too, where its sums wrap and are not used.
TFixed Plus(TFixed x, TFixed y)
{
    return TFixed(uint32_t(x) + uint32_t(y));
}

// The rasteriser's 32-bit product, which wraps.
TFixed FastTimes(TFixed x, TFixed y)
{
    return TFixed(uint32_t(x) * uint32_t(y)) >> 16;
}

TFixed SafeFixed(qreal x)
{
    const qreal f = x * 65536.;
    if (f > qreal(INT_MAX))
        return INT_MAX;
    if (f < qreal(INT_MIN))
        return -INT_MAX;
    return TFixed(f);
}

QPointF Snapped(QPointF p)
{
    return QPointF(std::floor(p.x() * 64) * (1 / qreal(64)), std::floor(p.y() * 64) * (1 / qreal(64)));
}

// Where an edge crosses the band of a device line between top and bottom:
// at leftX on one of the two and at rightX on the other.
struct TCut {
    TFixed Top, Bottom, LeftX, RightX, Slope, InvSlope;

    // How much of pixel x lies left of the edge.
    TFixed LeftOf(int x) const
    {
        const TFixed pixelLeft = Fixed(x), pixelRight = Fixed(x) + One;
        const TFixed leftY = Top + Times(pixelLeft - (Slope > 0 ? LeftX : RightX), InvSlope);
        const TFixed rightY = leftY + InvSlope;
        if (LeftX >= pixelLeft && RightX <= pixelRight)
            return Times(Bottom - Top, LeftX - pixelLeft + ((RightX - LeftX) >> 1));
        if (LeftX >= pixelRight)
            return Bottom - Top;
        if (LeftX >= pixelLeft)
            return (Bottom - Top) -
                FastTimes((pixelRight - LeftX) >> 1, Slope > 0 ? rightY - Top : Bottom - rightY);
        if (RightX <= pixelLeft)
            return 0;
        if (RightX <= pixelRight)
            return FastTimes((RightX - pixelLeft) >> 1, Slope > 0 ? Bottom - leftY : leftY - Top);
        if (Slope > 0)
            return (Bottom - rightY) + ((rightY - leftY) >> 1);
        return (rightY - Top) + ((leftY - rightY) >> 1);
    }

    // LeftOf(x) times sign added to each of the pixels from to to, whose
    // sums start at x0. Left of the pixel where the edge enters the line
    // all of a pixel lies left of it, past the one where it leaves none,
    // and between those the last case of LeftOf holds, so only the two
    // pixels where it enters and leaves take every test.
    void AddLeftOf(int* sums, int x0, int from, int to, int sign) const
    {
        if (from > to)
            return;
        if (LeftX > RightX) {
            for (int x = from; x <= to; ++x)
                sums[x - x0] += sign * LeftOf(x);
            return;
        }
        const int enters = Whole(LeftX), leaves = Whole(RightX - 1);
        for (int x = from; x <= std::min(to, enters - 1); ++x)
            sums[x - x0] += sign * (Bottom - Top);
        if (enters >= from && enters <= to)
            sums[enters - x0] += sign * LeftOf(enters);
        if (leaves > enters && leaves >= from && leaves <= to)
            sums[leaves - x0] += sign * LeftOf(leaves);
        const int last = std::min(to, leaves - 1);
        if (Slope > 0) {
            for (int x = std::max(from, enters + 1); x <= last; ++x) {
                const TFixed leftY = Top + Times(Fixed(x) - LeftX, InvSlope), rightY = leftY + InvSlope;
                sums[x - x0] += sign * ((Bottom - rightY) + ((rightY - leftY) >> 1));
            }
        } else {
            for (int x = std::max(from, enters + 1); x <= last; ++x) {
                const TFixed leftY = Top + Times(Fixed(x) - RightX, InvSlope), rightY = leftY + InvSlope;
                sums[x - x0] += sign * ((rightY - Top) + ((leftY - rightY) >> 1));
            }
        }
    }
};

// One edge of the turned rectangle (neither level nor upright): its slope
// in x a line and the inverse, in floating and in fixed point.
struct TEdge {
    qreal Slope = 0;
    TFixed SlopeFP = 0, InvSlopeFP = 0;

    explicit TEdge(QPointF from, QPointF to)
    {
        const QPointF d = to - from;
        Slope = d.x() / d.y();
        SlopeFP = SafeFixed(Slope);
        InvSlopeFP = SafeFixed(1 / Slope);
    }
};

// The turned rectangle's corners: the topmost, the leftmost, the rightmost
// and the lowest, each on a 64th of a pixel.
struct TCorners {
    QPointF Top, Left, Right, Bottom;
};

TCorners Corners(QPointF pa, QPointF pb, qreal width)
{
    if (pa.y() > pb.y())
        std::swap(pa, pb);
    QPointF delta = pb - pa;
    delta *= 0.5f * width;
    const QPointF perp(delta.y(), -delta.x());
    TCorners c;
    if (pa.x() < pb.x())
        c = {pa + perp, pa - perp, pb + perp, pb - perp};
    else
        c = {pa - perp, pb - perp, pa + perp, pb + perp};
    return {Snapped(c.Top), Snapped(c.Left), Snapped(c.Right), Snapped(c.Bottom)};
}

}  // namespace

bool TTurnedCoverage::Walk(const QRectF& target, const QTransform& m, const QRect& clip, int firstLine,
                           int lastLine, size_t& before, const TLine& line)
{
    before = 0;
    const QRectF rect = target.normalized();
    const QPointF pa = m.map((rect.topLeft() + rect.bottomLeft()) * 0.5f);
    const QPointF pb = m.map((rect.topRight() + rect.bottomRight()) * 0.5f);
    // The line's width as a share of its length.
    const qreal width = rect.height() / rect.width();
    if (pa == pb || !(width > 0) || width > 1 || clip.isEmpty())
        return false;
    const QPointF offs = QPointF(qAbs(pb.y() - pa.y()), qAbs(pb.x() - pa.x())) * width * 0.5;
    const QRectF bounds(clip.topLeft() - offs, clip.bottomRight() + QPoint(1, 1) + offs);
    if (!bounds.contains(pa) || !bounds.contains(pb) || qFuzzyCompare(pa.y(), pb.y()) ||
        qFuzzyCompare(pa.x(), pb.x()))
        return false;

    const auto [top, left, right, bottom] = Corners(pa, pb, width);
    Excluded.resize(size_t(clip.width()));
    Coverage.resize(size_t(clip.width()));
    // An edge along a device line or column has a slope the rasteriser
    // bounds, past what its fixed point holds.
    const auto level = [](QPointF a, QPointF b) { return a.x() == b.x() || a.y() == b.y(); };
    if (level(top, left) || level(top, right) || level(left, bottom) || level(right, bottom))
        return false;
    const qreal topBound = qBound(qreal(clip.top()), top.y(), qreal(clip.bottom()));
    const qreal bottomBound = qBound(qreal(clip.top()), bottom.y(), qreal(clip.bottom()));
    const TEdge topLeft(top, left), topRight(top, right), bottomLeft(left, bottom), bottomRight(right, bottom);
    // A slope or its inverse past what 16.16 holds is cut short by the
    // rasteriser; a turn within a hair of a right angle, whose edges are
    // that steep or that flat, is left to the painter.
    for (const TEdge* edge : {&topLeft, &topRight, &bottomLeft, &bottomRight})
        if (qAbs(edge->Slope) > 4096 || qAbs(1 / edge->Slope) > 4096)
            return false;

    const TFixed iTopFP = Fixed(int(topBound)), iLeftFP = Fixed(int(left.y()));
    const TFixed iRightFP = Fixed(int(right.y())), iBottomFP = Fixed(int(bottomBound));
    TFixed leftIntersectAf = SafeFixed(top.x() + (int(topBound) - top.y()) * topLeft.Slope);
    TFixed rightIntersectAf = SafeFixed(top.x() + (int(topBound) - top.y()) * topRight.Slope);
    TFixed leftIntersectBf = 0, rightIntersectBf = 0;
    if (iLeftFP < iTopFP)
        leftIntersectBf = SafeFixed(left.x() + (int(topBound) - left.y()) * bottomLeft.Slope);
    if (iRightFP < iTopFP)
        rightIntersectBf = SafeFixed(right.x() + (int(topBound) - right.y()) * bottomRight.Slope);

    const TFixed yTopFP = SafeFixed(top.y()), yLeftFP = SafeFixed(left.y());
    const TFixed yRightFP = SafeFixed(right.y()), yBottomFP = SafeFixed(bottom.y());
    TFixed rowTop = std::max(iTopFP, yTopFP);
    TFixed topLeftIntersectAf = Plus(leftIntersectAf, Times(topLeft.SlopeFP, rowTop - iTopFP));
    TFixed topRightIntersectAf = Plus(rightIntersectAf, Times(topRight.SlopeFP, rowTop - iTopFP));
    for (TFixed yFP = iTopFP; yFP <= iBottomFP && Whole(yFP) <= lastLine; yFP += One, rowTop = yFP) {
        const int y = Whole(yFP);
        const TFixed rowBottomLeft = std::min(yFP + One, yLeftFP), rowBottomRight = std::min(yFP + One, yRightFP);
        const TFixed rowTopLeft = std::max(yFP, yLeftFP), rowTopRight = std::max(yFP, yRightFP);
        const TFixed rowBottom = std::min(yFP + One, yBottomFP);
        TFixed topLeftIntersectBf = leftIntersectBf,
               bottomLeftIntersectAf = Plus(leftIntersectAf, topLeft.SlopeFP);
        if (yFP == iLeftFP) {
            leftIntersectBf = SafeFixed(left.x() + (y - left.y()) * bottomLeft.Slope);
            topLeftIntersectBf = Plus(leftIntersectBf, Times(bottomLeft.SlopeFP, rowTopLeft - yFP));
            bottomLeftIntersectAf = Plus(leftIntersectAf, Times(topLeft.SlopeFP, rowBottomLeft - yFP));
        }
        TFixed topRightIntersectBf = rightIntersectBf,
               bottomRightIntersectAf = Plus(rightIntersectAf, topRight.SlopeFP);
        if (yFP == iRightFP) {
            rightIntersectBf = SafeFixed(right.x() + (y - right.y()) * bottomRight.Slope);
            topRightIntersectBf = Plus(rightIntersectBf, Times(bottomRight.SlopeFP, rowTopRight - yFP));
            bottomRightIntersectAf = Plus(rightIntersectAf, Times(topRight.SlopeFP, rowBottomRight - yFP));
        }
        const bool last = yFP == iBottomFP;
        const TFixed bottomLeftIntersectBf =
            Plus(leftIntersectBf, last ? Times(bottomLeft.SlopeFP, rowBottom - yFP) : bottomLeft.SlopeFP);
        const TFixed bottomRightIntersectBf =
            Plus(rightIntersectBf, last ? Times(bottomRight.SlopeFP, rowBottom - yFP) : bottomRight.SlopeFP);

        // The pixels each side's edges cross on this line: above the side's
        // corner its upper edge, below it the lower, on the corner's line
        // the outer reach of both.
        const auto column = [&](TFixed at) { return qBound(clip.left(), Whole(at), clip.right()); };
        int leftMin = column(topLeftIntersectBf), leftMax = column(bottomLeftIntersectBf);
        if (yFP < iLeftFP) {
            leftMin = column(bottomLeftIntersectAf);
            leftMax = column(topLeftIntersectAf);
        } else if (yFP == iLeftFP) {
            leftMin = column(std::max(bottomLeftIntersectAf, topLeftIntersectBf));
            leftMax = column(std::max(topLeftIntersectAf, bottomLeftIntersectBf));
        }
        int rightMin = column(bottomRightIntersectBf), rightMax = column(topRightIntersectBf);
        if (yFP < iRightFP) {
            rightMin = column(topRightIntersectAf);
            rightMax = column(bottomRightIntersectAf);
        } else if (yFP == iRightFP) {
            rightMin = column(std::min(topRightIntersectAf, bottomRightIntersectBf));
            rightMax = column(std::min(bottomRightIntersectAf, topRightIntersectBf));
        }
        leftMax = std::min(leftMax, rightMax);
        rightMin = std::max(rightMin, leftMin);

        // The edges that cross this line on either side: above the side's
        // corner its upper edge, below it the lower, on the corner's line
        // both. A right edge takes what lies right of it.
        TCut lefts[2], rights[2];
        TFixed rightHeights[2];
        int leftCount = 0, rightCount = 0;
        if (yFP <= iLeftFP && rowBottomLeft > rowTop)
            lefts[leftCount++] = {rowTop,          rowBottomLeft,     bottomLeftIntersectAf, topLeftIntersectAf,
                                  topLeft.SlopeFP, topLeft.InvSlopeFP};
        if (yFP >= iLeftFP && rowBottom > rowTopLeft)
            lefts[leftCount++] = {rowTopLeft,         rowBottom,
                                  topLeftIntersectBf, bottomLeftIntersectBf,
                                  bottomLeft.SlopeFP, bottomLeft.InvSlopeFP};
        if (yFP <= iRightFP && rowBottomRight > rowTop) {
            rightHeights[rightCount] = rowBottomRight - rowTop;
            rights[rightCount++] = {
                rowTop,           rowBottomRight,     topRightIntersectAf, bottomRightIntersectAf,
                topRight.SlopeFP, topRight.InvSlopeFP};
        }
        if (yFP >= iRightFP && rowBottom > rowTopRight) {
            rightHeights[rightCount] = rowBottom - rowTopRight;
            rights[rightCount++] = {rowTopRight,         rowBottom,           bottomRightIntersectBf,
                                    topRightIntersectBf, bottomRight.SlopeFP, bottomRight.InvSlopeFP};
        }

        const TFixed rowHeight = rowBottom - rowTop;
        // Single pixels along the left edges, a run between the sides, and
        // single pixels along the right edges.
        const int afterLeft = std::max(leftMin, leftMax + 1), rightFrom = std::max(afterLeft, rightMin);
        if (y >= firstLine) {
            const int end = std::max({leftMax + 1, rightFrom, rightFrom <= rightMax ? rightMax + 1 : leftMin});
            if (end > leftMin) {
                const int length = end - leftMin;
                int* excluded = Excluded.data();
                std::fill_n(excluded, length, 0);
                for (int i = 0; i < leftCount; ++i)
                    lefts[i].AddLeftOf(excluded, leftMin, leftMin, leftMax, 1);
                for (int i = 0; i < rightCount; ++i) {
                    for (int x = rightMin; x < end; ++x)
                        excluded[x - leftMin] += rightHeights[i];
                    rights[i].AddLeftOf(excluded, leftMin, rightMin, end - 1, -1);
                }
                // The rasteriser hands a span's coverage on as a byte.
                int* coverage = Coverage.data();
                for (int i = 0; i < length; ++i)
                    coverage[i] = Whole(255 * (rowHeight - excluded[i])) & 0xff;
                line({y, leftMin, length, afterLeft, rightFrom, coverage});
            }
        } else {
            // A line above those wanted only counts its spans: the cover
            // rises and falls once along a line of a convex shape, so only
            // pixels at either end can be too faint for a span.
            const auto coverage = [&](int x) {
                TFixed excluded = 0;
                if (x <= leftMax)
                    for (int i = 0; i < leftCount; ++i)
                        excluded += lefts[i].LeftOf(x);
                if (x >= rightMin)
                    for (int i = 0; i < rightCount; ++i)
                        excluded += rightHeights[i] - rights[i].LeftOf(x);
                return Whole(255 * (rowHeight - excluded)) & 0xff;
            };
            const int leftPixels = std::max(0, leftMax - leftMin + 1),
                      pixels = leftPixels + std::max(0, rightMax - rightFrom + 1);
            const auto at = [&](int i) { return i < leftPixels ? leftMin + i : rightFrom + (i - leftPixels); };
            int from = 0, to = pixels - 1;
            while (from <= to && coverage(at(from)) == 0)
                ++from;
            while (to > from && coverage(at(to)) == 0)
                --to;
            before += size_t(to - from + 1) + (afterLeft < rightMin && Whole(255 * rowHeight) != 0 ? 1 : 0);
        }

        leftIntersectAf = Plus(leftIntersectAf, topLeft.SlopeFP);
        leftIntersectBf = Plus(leftIntersectBf, bottomLeft.SlopeFP);
        rightIntersectAf = Plus(rightIntersectAf, topRight.SlopeFP);
        rightIntersectBf = Plus(rightIntersectBf, bottomRight.SlopeFP);
        topLeftIntersectAf = leftIntersectAf;
        topRightIntersectAf = rightIntersectAf;
    }
    return true;
}

}  // namespace kv

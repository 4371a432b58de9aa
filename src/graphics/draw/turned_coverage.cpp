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

// How much of pixel x between the lines top and bottom lies left of an edge
// that crosses them at leftX and rightX.
TFixed LeftOfEdge(int x, TFixed top, TFixed bottom, TFixed leftX, TFixed rightX, TFixed slope, TFixed invSlope)
{
    const TFixed pixelLeft = Fixed(x), pixelRight = Fixed(x) + One;
    const TFixed leftY = top + Times(pixelLeft - (slope > 0 ? leftX : rightX), invSlope);
    const TFixed rightY = leftY + invSlope;
    if (leftX >= pixelLeft && rightX <= pixelRight)
        return Times(bottom - top, leftX - pixelLeft + ((rightX - leftX) >> 1));
    if (leftX >= pixelRight)
        return bottom - top;
    if (leftX >= pixelLeft)
        return (bottom - top) - FastTimes((pixelRight - leftX) >> 1, slope > 0 ? rightY - top : bottom - rightY);
    if (rightX <= pixelLeft)
        return 0;
    if (rightX <= pixelRight)
        return FastTimes((rightX - pixelLeft) >> 1, slope > 0 ? bottom - leftY : leftY - top);
    if (slope > 0)
        return (bottom - rightY) + ((rightY - leftY) >> 1);
    return (rightY - top) + ((leftY - rightY) >> 1);
}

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

void Add(std::vector<TCoverSpan>& spans, int x, int length, int y, int coverage)
{
    if (coverage != 0 && length != 0)
        spans.push_back({x, length, y, coverage});
}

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

bool TurnedCoverage(const QRectF& target, const QTransform& m, const QRect& clip, int firstLine, int lastLine,
                    std::vector<TCoverSpan>& spans, size_t& before)
{
    spans.clear();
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
    // An edge along a device line or column has a slope the rasteriser
    // bounds, past what its fixed point holds.
    const auto level = [](QPointF a, QPointF b) { return a.x() == b.x() || a.y() == b.y(); };
    if (level(top, left) || level(top, right) || level(left, bottom) || level(right, bottom))
        return false;
    const qreal topBound = qBound(qreal(clip.top()), top.y(), qreal(clip.bottom()));
    const qreal bottomBound = qBound(qreal(clip.top()), bottom.y(), qreal(clip.bottom()));
    const TEdge topLeft(top, left), topRight(top, right), bottomLeft(left, bottom), bottomRight(right, bottom);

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
    TFixed topLeftIntersectAf = leftIntersectAf + Times(topLeft.SlopeFP, rowTop - iTopFP);
    TFixed topRightIntersectAf = rightIntersectAf + Times(topRight.SlopeFP, rowTop - iTopFP);
    for (TFixed yFP = iTopFP; yFP <= iBottomFP && Whole(yFP) <= lastLine; yFP += One, rowTop = yFP) {
        const int y = Whole(yFP);
        const TFixed rowBottomLeft = std::min(yFP + One, yLeftFP), rowBottomRight = std::min(yFP + One, yRightFP);
        const TFixed rowTopLeft = std::max(yFP, yLeftFP), rowTopRight = std::max(yFP, yRightFP);
        const TFixed rowBottom = std::min(yFP + One, yBottomFP);
        TFixed topLeftIntersectBf = leftIntersectBf, bottomLeftIntersectAf = leftIntersectAf + topLeft.SlopeFP;
        if (yFP == iLeftFP) {
            leftIntersectBf = SafeFixed(left.x() + (y - left.y()) * bottomLeft.Slope);
            topLeftIntersectBf = leftIntersectBf + Times(bottomLeft.SlopeFP, rowTopLeft - yFP);
            bottomLeftIntersectAf = leftIntersectAf + Times(topLeft.SlopeFP, rowBottomLeft - yFP);
        }
        TFixed topRightIntersectBf = rightIntersectBf,
               bottomRightIntersectAf = rightIntersectAf + topRight.SlopeFP;
        if (yFP == iRightFP) {
            rightIntersectBf = SafeFixed(right.x() + (y - right.y()) * bottomRight.Slope);
            topRightIntersectBf = rightIntersectBf + Times(bottomRight.SlopeFP, rowTopRight - yFP);
            bottomRightIntersectAf = rightIntersectAf + Times(topRight.SlopeFP, rowBottomRight - yFP);
        }
        const bool last = yFP == iBottomFP;
        const TFixed bottomLeftIntersectBf =
            leftIntersectBf + (last ? Times(bottomLeft.SlopeFP, rowBottom - yFP) : bottomLeft.SlopeFP);
        const TFixed bottomRightIntersectBf =
            rightIntersectBf + (last ? Times(bottomRight.SlopeFP, rowBottom - yFP) : bottomRight.SlopeFP);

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

        const TFixed rowHeight = rowBottom - rowTop;
        const auto leftExcluded = [&](int x) {
            TFixed excluded = 0;
            if (yFP <= iLeftFP && rowBottomLeft > rowTop)
                excluded += LeftOfEdge(x, rowTop, rowBottomLeft, bottomLeftIntersectAf, topLeftIntersectAf,
                                       topLeft.SlopeFP, topLeft.InvSlopeFP);
            if (yFP >= iLeftFP && rowBottom > rowTopLeft)
                excluded += LeftOfEdge(x, rowTopLeft, rowBottom, topLeftIntersectBf, bottomLeftIntersectBf,
                                       bottomLeft.SlopeFP, bottomLeft.InvSlopeFP);
            return excluded;
        };
        const auto rightExcluded = [&](int x) {
            TFixed excluded = 0;
            if (yFP <= iRightFP && rowBottomRight > rowTop)
                excluded += (rowBottomRight - rowTop) -
                    LeftOfEdge(x, rowTop, rowBottomRight, topRightIntersectAf, bottomRightIntersectAf,
                               topRight.SlopeFP, topRight.InvSlopeFP);
            if (yFP >= iRightFP && rowBottom > rowTopRight)
                excluded += (rowBottom - rowTopRight) -
                    LeftOfEdge(x, rowTopRight, rowBottom, bottomRightIntersectBf, topRightIntersectBf,
                               bottomRight.SlopeFP, bottomRight.InvSlopeFP);
            return excluded;
        };
        const auto coverage = [&](int x) {
            return Whole(
                255 * (rowHeight - (x <= leftMax ? leftExcluded(x) : 0) - (x >= rightMin ? rightExcluded(x) : 0)));
        };
        // Single pixels along the left edges, a run between the sides, and
        // single pixels along the right edges.
        const int afterLeft = std::max(leftMin, leftMax + 1), rightFrom = std::max(afterLeft, rightMin);
        const int between = Whole(255 * rowHeight);
        if (y >= firstLine) {
            for (int x = leftMin; x <= leftMax; ++x)
                Add(spans, x, 1, y, coverage(x));
            if (afterLeft < rightMin)
                Add(spans, afterLeft, rightMin - afterLeft, y, between);
            for (int x = rightFrom; x <= rightMax; ++x)
                Add(spans, x, 1, y, coverage(x));
        } else {
            // A line above those wanted only counts its spans: the cover
            // rises and falls once along a line of a convex shape, so only
            // pixels at either end can be too faint for a span.
            const int lefts = std::max(0, leftMax - leftMin + 1),
                      pixels = lefts + std::max(0, rightMax - rightFrom + 1);
            const auto at = [&](int i) { return i < lefts ? leftMin + i : rightFrom + (i - lefts); };
            int from = 0, to = pixels - 1;
            while (from <= to && coverage(at(from)) == 0)
                ++from;
            while (to > from && coverage(at(to)) == 0)
                --to;
            before += size_t(to - from + 1) + (afterLeft < rightMin && between != 0 ? 1 : 0);
        }

        leftIntersectAf += topLeft.SlopeFP;
        leftIntersectBf += bottomLeft.SlopeFP;
        rightIntersectAf += topRight.SlopeFP;
        rightIntersectBf += bottomRight.SlopeFP;
        topLeftIntersectAf = leftIntersectAf;
        topRightIntersectAf = rightIntersectAf;
    }
    return true;
}

}  // namespace kv

#include "scene/render/frame_cost.h"

#include "scene/render/draw_list.h"
#include "scene/render/frame_layout.h"

#include <QRegion>
#include <algorithm>

namespace kv {

namespace {

// Nanoseconds, measured on a thread of Qt's pool. A picture also costs a
// little per row it covers, whatever its width: the one-pixel strips of a
// distortion cost mostly that.
constexpr double PerOperation = 150;
constexpr double PerPictureRow = 5;
constexpr double PerClearedPixel = 0.15;
constexpr double PerCopiedPixel = 0.3;
constexpr double PerBlendedPixel = 0.8;
constexpr double PerFilteredPixel = 2.8;
constexpr double PerFilledPixel = 2.0;

double PerPixel(const TDrawOp& op, const TOpPlan& plan)
{
    if (op.Kind != TDrawKind::Image)
        return PerFilledPixel;
    return plan.Copy ? PerCopiedPixel : plan.Smooth ? PerFilteredPixel : PerBlendedPixel;
}

// What one row of the part of an operation costs.
double PerRowOf(const TDrawOp& op, const TOpPlan& plan, const QRect& part)
{
    return part.width() * PerPixel(op, plan) + (op.Kind == TDrawKind::Image ? PerPictureRow : 0);
}

double Area(const QRect& r)
{
    return r.isEmpty() ? 0 : double(r.width()) * r.height();
}

}  // namespace

double EstimateMilliseconds(const TDrawList& frame, const TFrameLayout& layout, const QRegion& region)
{
    const QRect box = region.boundingRect();
    double ns = Area(box) * PerClearedPixel;
    for (size_t i = 0; i < frame.Ops.size(); ++i) {
        const QRect part = layout.Ops[i].Bounds & box;
        if (!part.isEmpty())
            ns += PerOperation + part.height() * PerRowOf(frame.Ops[i], layout.Ops[i], part);
    }
    return ns / 1e6;
}

std::vector<int> BandCuts(const TDrawList& frame, const TFrameLayout& layout, const QRect& box, int bands)
{
    // Each operation's cost spread evenly over its rows, summed row by row
    // through a table of changes; the fixed cost is paid in every band.
    const int rows = std::max(box.height(), 0);
    std::vector<double> change(rows + 1, 0.0);
    const auto spread = [&](const QRect& part, double perRow) {
        change[part.top() - box.top()] += perRow;
        change[part.bottom() + 1 - box.top()] -= perRow;
    };
    spread(box, box.width() * PerClearedPixel);
    for (size_t i = 0; i < frame.Ops.size(); ++i) {
        const QRect part = layout.Ops[i].Bounds & box;
        if (!part.isEmpty())
            spread(part, PerRowOf(frame.Ops[i], layout.Ops[i], part) + PerOperation / part.height());
    }
    std::vector<double> before(rows + 1, 0.0);  // cost of the rows above each row
    double perRow = 0;
    for (int y = 0; y < rows; ++y) {
        perRow += change[y];
        before[y + 1] = before[y] + perRow;
    }
    std::vector<int> cuts{box.top()};
    for (int k = 1; k < bands; ++k) {
        const double share = before[rows] * k / bands;
        const int y = int(std::lower_bound(before.begin(), before.end(), share) - before.begin());
        cuts.push_back(std::clamp(box.top() + y, cuts.back(), box.top() + rows));
    }
    cuts.push_back(box.top() + rows);
    return cuts;
}

}  // namespace kv

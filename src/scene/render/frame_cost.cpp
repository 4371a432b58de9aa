#include "scene/render/frame_cost.h"

#include "scene/render/draw_list.h"
#include "scene/render/frame_layout.h"

#include <QRegion>
#include <algorithm>

namespace kv {

namespace {

// Nanoseconds.
constexpr double PerOperation = 400;
constexpr double PerClearedPixel = 0.15;
constexpr double PerCopiedPixel = 0.3;
constexpr double PerBlendedPixel = 1.2;
constexpr double PerFilteredPixel = 4.0;
constexpr double PerFilledPixel = 2.0;

double PerPixel(const TDrawOp& op, const TOpPlan& plan)
{
    if (op.Kind != TDrawKind::Image)
        return PerFilledPixel;
    return plan.Copy ? PerCopiedPixel : plan.Smooth ? PerFilteredPixel : PerBlendedPixel;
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
        const double area = Area(layout.Ops[i].Bounds & box);
        if (area > 0)
            ns += PerOperation + area * PerPixel(frame.Ops[i], layout.Ops[i]);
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
            spread(part, part.width() * PerPixel(frame.Ops[i], layout.Ops[i]) + PerOperation / part.height());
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

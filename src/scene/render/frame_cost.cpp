#include "scene/render/frame_cost.h"

#include "graphics/draw/picture_strips.h"
#include "scene/render/draw_list.h"
#include "scene/render/frame_layout.h"
#include "scene/render/frame_replay.h"

#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <cmath>

namespace kv {

namespace {

// What an operation costs by how its pixels are made, in nanoseconds on a
// thread of Qt's pool, as bench/frame_cost measures them: a fixed cost, one
// per row it covers and one per pixel it draws. Pictures cost a little per
// row whatever their width (the one-pixel strips of a distortion cost
// mostly that); turned ones cost by the pixels along their edges, each of
// which the raster engine works out on its own (a turned strip one pixel
// wide is all edge); a smooth stretch costs most in its set-up, which the
// strips of a stretch pay once each.
struct TKindCost {
    double PerOperation, PerRow, PerPixel;
};

constexpr TKindCost Copied{85, 5, 0.16};
constexpr TKindCost Blended{165, 5, 0.28};
constexpr TKindCost Stretched{750, 5, 1.6};
constexpr TKindCost Turned{900, 0, 2.5};
// A distortion's rows turned, blended by their own loop: a little per row
// and per pixel along its edges, which is every pixel of a row one high.
constexpr TKindCost TurnedRows{600, 0, 0};
constexpr double PerTurnedRow = 500, PerTurnedRowEdgePixel = 11.7;
constexpr TKindCost Sheared{300, 0, 5};
// A distortion's strips under a shift or a scale, blended by their own
// loop: a little per strip beside the per-pixel blend; turned columns, each
// strip costs what a turned picture does.
constexpr TKindCost Striped{130, 0, 3.0};
constexpr double PerStrip = 40;
constexpr TKindCost Filled{280, 0, 0.3};
constexpr double PerTurnedEdgePixel = 34;
constexpr double PerClearedPixel = 0.25;

bool Turns(const TDrawOp& op, const TOpPlan& plan)
{
    return (op.Kind == TDrawKind::Image || op.Kind == TDrawKind::Strips) && plan.Scaled.isNull() &&
        op.Transform.type() > QTransform::TxScale;
}

// Whether a distortion's turned rows are blended by their own loop. The
// replay still hands them to the painter under a clip or a composition its
// loop does not keep; the estimate does not tell those few apart.
bool LoopsTurnedRows(const TDrawList& frame, const TDrawOp& op, const TOpPlan& plan)
{
    return op.Kind == TDrawKind::Strips && Turns(op, plan) &&
        BlendsStrips(frame.ShapeOf(op).Strips, op.Transform,
                     frame.States[op.State].Hints.testFlag(QPainter::Antialiasing));
}

const TKindCost& CostOf(const TDrawList& frame, const TDrawOp& op, const TOpPlan& plan)
{
    if (op.Kind == TDrawKind::Shear)
        return Sheared;
    if (op.Kind == TDrawKind::Strips)
        return LoopsTurnedRows(frame, op, plan) ? TurnedRows : Turns(op, plan) ? Turned : Striped;
    if (op.Kind != TDrawKind::Image)
        return Filled;
    if (Turns(op, plan))
        return Turned;
    return plan.Copy ? Copied : plan.Smooth ? Stretched : Blended;
}

// The pictures an operation draws, as the targets they land on: a
// distortion's strips, or the one picture.
template <class TEach> void ForEachTarget(const TDrawList& frame, const TDrawOp& op, const TEach& each)
{
    if (op.Kind != TDrawKind::Strips) {
        each(op.Target);
        return;
    }
    for (const TPictureStrip& strip : frame.ShapeOf(op).Strips)
        each(strip.Target);
}

// What an operation's pictures cost beside their pixels, spread over the
// rows of its bounds: a turned picture's edges (and a turned strip's own
// set-up), a distortion's strips.
double SetUpPerRow(const TDrawList& frame, const TDrawOp& op, const TOpPlan& plan)
{
    const bool turns = Turns(op, plan);
    if (!turns && op.Kind != TDrawKind::Strips)
        return 0;
    const QTransform& m = op.Transform;
    const bool loops = LoopsTurnedRows(frame, op, plan);
    double ns = 0;
    ForEachTarget(frame, op, [&](const QRectF& target) {
        if (!turns) {
            ns += PerStrip;
            return;
        }
        const double perimeter = 2 *
            (std::abs(target.width()) * std::hypot(m.m11(), m.m12()) +
             std::abs(target.height()) * std::hypot(m.m21(), m.m22()));
        if (loops)
            ns += PerTurnedRowEdgePixel * perimeter + PerTurnedRow;
        else
            ns += PerTurnedEdgePixel * perimeter + (op.Kind == TDrawKind::Strips ? Turned.PerOperation : 0);
    });
    return ns / std::max(1, plan.Bounds.height());
}

// The share of its bounds that a turned or sheared picture draws: a thin
// turned strip crosses many rows and draws few of their pixels.
double Density(const TDrawList& frame, const TDrawOp& op, const TOpPlan& plan)
{
    if (op.Kind != TDrawKind::Shear && op.Kind != TDrawKind::Strips && !Turns(op, plan))
        return 1;
    const double bounds = double(plan.Bounds.width()) * plan.Bounds.height();
    const QTransform& m = op.Transform;
    double drawn = 0;
    ForEachTarget(frame, op, [&](const QRectF& target) {
        drawn += std::abs(target.width() * target.height() * (m.m11() * m.m22() - m.m12() * m.m21()));
    });
    return bounds > 0 ? std::min(1.0, drawn / bounds) : 1;
}

// What one row of the part of an operation costs, and the operation itself.
double PerRowOf(const TDrawList& frame, const TDrawOp& op, const TOpPlan& plan, const QRect& part)
{
    const TKindCost& cost = CostOf(frame, op, plan);
    return cost.PerRow + SetUpPerRow(frame, op, plan) + part.width() * cost.PerPixel * Density(frame, op, plan);
}

double Area(const QRect& r)
{
    return r.isEmpty() ? 0 : double(r.width()) * r.height();
}

}  // namespace

double EstimateMilliseconds(const TDrawList& frame, const TFrameLayout& layout, const QRegion& region)
{
    const QRect box = region.boundingRect();
    const TShown shown = ShownOps(frame, layout, region);
    double ns = shown.Covered ? 0 : Area(box) * PerClearedPixel;
    for (const int k : shown.Ops) {
        const TDrawOp& op = frame.Ops[size_t(k)];
        const TOpPlan& plan = layout.Ops[size_t(k)];
        const QRect part = plan.Bounds & box;
        ns += CostOf(frame, op, plan).PerOperation + part.height() * PerRowOf(frame, op, plan, part);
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
    const TShown shown = ShownOps(frame, layout, QRegion(box));
    if (!shown.Covered)
        spread(box, box.width() * PerClearedPixel);
    for (const int k : shown.Ops) {
        const TDrawOp& op = frame.Ops[size_t(k)];
        const TOpPlan& plan = layout.Ops[size_t(k)];
        const QRect part = plan.Bounds & box;
        spread(part, PerRowOf(frame, op, plan, part) + CostOf(frame, op, plan).PerOperation / part.height());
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

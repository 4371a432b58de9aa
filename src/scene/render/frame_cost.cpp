#include "scene/render/frame_cost.h"

#include "scene/render/draw_list.h"
#include "scene/render/frame_layout.h"

#include <QRegion>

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

}  // namespace kv

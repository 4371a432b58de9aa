#include "scene/render/frame_replay.h"

#include "scene/render/draw_list.h"
#include "scene/render/frame_layout.h"

#include <QImage>
#include <QPainter>

namespace kv {

namespace {

// The painter converts an outline to the form it fills and keeps that form
// inside the path, unguarded, the first time it draws or clips with it; the
// bands draw one frame at once, so each draws from a copy of its own,
// which shares nothing with the frame's.
QPainterPath OwnCopy(const QPainterPath& path)
{
    QPainterPath copy;
    copy.addPath(path);
    copy.setFillRule(path.fillRule());
    return copy;
}

// The painter follows the recorded states, changing only what differs:
// most operations share their state with the one before.
class TReplayer {
public:
    TReplayer(QPainter& painter, const QRegion& region) : FPainter(painter), FRegion(region)
    {
        FPainter.setClipRegion(FRegion);
    }

    void Draw(const TDrawList& frame, const TDrawOp& op, const TOpPlan& plan);

private:
    void Apply(const TDrawState& s, const TDrawOp& op, const TOpPlan& plan);

    QPainter& FPainter;
    const QRegion& FRegion;
    const TDrawState* FState = nullptr;
    bool FClipped = false;
};

void TReplayer::Apply(const TDrawState& s, const TDrawOp& op, const TOpPlan& plan)
{
    QPainter& p = FPainter;
    if (&s != FState) {
        if (s.Clipped != FClipped || (s.Clipped && FState && s.Clip != FState->Clip)) {
            // Clips are set in device pixels: the region's, then the recorded one.
            p.resetTransform();
            p.setClipRegion(FRegion);
            if (s.Clipped)
                p.setClipPath(OwnCopy(s.Clip), Qt::IntersectClip);
            FClipped = s.Clipped;
        }
        if (p.pen() != s.Pen)
            p.setPen(s.Pen);
        if (p.brush() != s.Brush)
            p.setBrush(s.Brush);
        if (p.brushOrigin() != s.BrushOrigin)
            p.setBrushOrigin(s.BrushOrigin);
        FState = &s;
    }
    if (p.transform() != op.Transform)
        p.setTransform(op.Transform);
    if (p.opacity() != op.Opacity)
        p.setOpacity(op.Opacity);
    const QPainter::RenderHints hints = (s.Hints & ~QPainter::SmoothPixmapTransform) |
                                        (plan.Smooth ? QPainter::SmoothPixmapTransform : QPainter::RenderHints());
    if (p.renderHints() != hints) {
        p.setRenderHints(~hints, false);
        p.setRenderHints(hints, true);
    }
    const QPainter::CompositionMode mode = plan.Copy ? QPainter::CompositionMode_Source : s.Composition;
    if (p.compositionMode() != mode)
        p.setCompositionMode(mode);
}

void TReplayer::Draw(const TDrawList& frame, const TDrawOp& op, const TOpPlan& plan)
{
    Apply(frame.States[op.State], op, plan);
    QPainter& p = FPainter;
    // Pictures and ellipses have no outline in the frame's shapes.
    const auto points = [&]() -> const QPolygonF& { return frame.ShapeOf(op).Points; };
    switch (op.Kind) {
    case TDrawKind::Image:
        p.drawImage(op.Target, frame.ImageOf(op), op.Source);
        break;
    case TDrawKind::Path:
        p.drawPath(OwnCopy(frame.ShapeOf(op).Path));
        break;
    case TDrawKind::Rects: {
        const std::vector<QRectF>& rects = frame.ShapeOf(op).Rects;
        p.drawRects(rects.data(), int(rects.size()));
        break;
    }
    case TDrawKind::Lines:
        p.drawLines(points().constData(), int(points().size() / 2));
        break;
    case TDrawKind::Points:
        p.drawPoints(points().constData(), int(points().size()));
        break;
    case TDrawKind::OddEvenPolygon:
        p.drawPolygon(points().constData(), int(points().size()), Qt::OddEvenFill);
        break;
    case TDrawKind::WindingPolygon:
        p.drawPolygon(points().constData(), int(points().size()), Qt::WindingFill);
        break;
    case TDrawKind::ConvexPolygon:
        p.drawConvexPolygon(points().constData(), int(points().size()));
        break;
    case TDrawKind::Polyline:
        p.drawPolyline(points().constData(), int(points().size()));
        break;
    case TDrawKind::Ellipse:
        p.drawEllipse(op.Target);
        break;
    }
}

// Calls draw(k) for every operation k whose bounds meet the region, in the
// order recorded.
template <typename Draw>
void ForEachMet(const TDrawList& frame, const TFrameLayout& layout, const QRegion& region, const Draw& draw)
{
    const QRect box = region.boundingRect();
    const bool oneRect = region.rectCount() == 1;
    const auto meets = [&](const QRect& bounds) {
        return box.intersects(bounds) && (oneRect || region.intersects(bounds));
    };
    for (size_t i = 0; i < frame.Items.size(); ++i) {
        if (!meets(layout.Items[i].Bounds))
            continue;
        const TDrawItem& item = frame.Items[i];
        for (int k = item.FirstOp; k < item.FirstOp + item.OpCount; ++k)
            if (meets(layout.Ops[k].Bounds))
                draw(k);
    }
}

}  // namespace

void ReplayFrame(QImage& target, const TDrawList& frame, const TFrameLayout& layout, const QRegion& region)
{
    if (region.isEmpty())
        return;
    QPainter painter(&target);
    TReplayer replayer(painter, region);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(region.boundingRect(), Qt::transparent);
    ForEachMet(frame, layout, region, [&](int k) { replayer.Draw(frame, frame.Ops[k], layout.Ops[k]); });
}

TReplayTally TallyReplay(const TDrawList& frame, const TFrameLayout& layout, const QRegion& region)
{
    TReplayTally tally;
    const QRect box = region.boundingRect();
    ForEachMet(frame, layout, region, [&](int k) {
        const QRect part = layout.Ops[k].Bounds & box;
        ++tally.Ops;
        tally.Pixels += int64_t(part.width()) * part.height();
    });
    return tally;
}

}  // namespace kv

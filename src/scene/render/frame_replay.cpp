#include "scene/render/frame_replay.h"

#include "scene/render/draw_list.h"
#include "scene/render/frame_layout.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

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
    // The target's pixels are taken before its painter opens.
    TReplayer(QPainter& painter, const QImage& target, uchar* pixels, const QRegion& region)
        : FPainter(painter), FTarget(target), FPixels(pixels), FRegion(region)
    {
        FPainter.setClipRegion(FRegion);
    }

    void Draw(const TDrawList& frame, const TDrawOp& op, const TOpPlan& plan);
    // The run of copies one pixel wide that begins at ops[first], copied
    // line by line: how many it took, none where fewer than two come.
    size_t CopyColumns(const TDrawList& frame, const TFrameLayout& layout, const std::vector<int>& ops,
                       size_t first);

private:
    void Apply(const TDrawState& s, const TDrawOp& op, const TOpPlan& plan);
    bool CopyStraight(const QImage& image, const TDrawOp& op, const TOpPlan& plan);
    void DrawScaled(const TDrawList& frame, const TDrawOp& op, const TOpPlan& plan);
    void DrawShear(const TDrawList& frame, const TDrawOp& op, const TOpPlan& plan);
    void DrawStrips(const TDrawList& frame, const TDrawOp& op, const TOpPlan& plan);
    // Whether a picture operation's own loop draws it under its state as
    // the painter would: source over, a clip of whole pixels (returned, in
    // the target's device pixels), both pictures premultiplied.
    std::optional<QRect> LoopClip(const QImage& image, const TDrawState& s) const;

    QPainter& FPainter;
    const QImage& FTarget;
    uchar* FPixels;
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

// An opaque copy of whole pixels, in the buffer's own format, is written
// row by row into the buffer's memory within the region: the painter pays
// a call or two a row for it, and the strips of a distortion are a thousand
// pictures one pixel wide a frame. The painter draws straight into the same
// memory and holds nothing back, so the two take turns as the operations
// come.
bool TReplayer::CopyStraight(const QImage& image, const TDrawOp& op, const TOpPlan& plan)
{
    if (plan.Cover.isEmpty() || image.format() != FTarget.format())
        return false;
    const QPoint shift = (op.Transform.map(op.Target.topLeft()) - op.Source.topLeft()).toPoint();
    const qsizetype stride = FTarget.bytesPerLine();
    for (const QRect& area : FRegion) {
        const QRect part = plan.Cover & area;
        const int w = part.width();
        for (int y = part.top(); y <= part.bottom(); ++y) {
            const auto* from =
                reinterpret_cast<const QRgb*>(image.constScanLine(y - shift.y())) + (part.left() - shift.x());
            auto* to = reinterpret_cast<QRgb*>(FPixels + y * stride) + part.left();
            if (w == 1)
                *to = *from;
            else
                std::memcpy(to, from, size_t(w) * sizeof(QRgb));
        }
    }
    return true;
}

// A distortion's columns come as a run of copies one pixel wide side by
// side, each of a column of one picture: copied one by one they read the
// picture a line apart at every pixel, which no cache keeps. Line by line,
// each line of the target takes its pixel of every column in turn. The run
// keeps to columns side by side (so none covers another) whose lines mostly
// meet, so that few of the lines it walks miss a column.
size_t TReplayer::CopyColumns(const TDrawList& frame, const TFrameLayout& layout, const std::vector<int>& ops,
                              size_t first)
{
    // A column of the target, and the picture's column it takes, ShiftY
    // lines higher.
    struct TColumn {
        int X, Top, Bottom, ShiftY, FromX;
    };
    std::vector<TColumn> columns;
    const QImage* image = nullptr;
    int top = 0, bottom = 0;
    for (size_t i = first; i < ops.size(); ++i) {
        const TDrawOp& op = frame.Ops[size_t(ops[i])];
        const TOpPlan& plan = layout.Ops[size_t(ops[i])];
        const QRect& cover = plan.Cover;
        if (op.Kind != TDrawKind::Image || !plan.Copy || !plan.Scaled.isNull() || cover.width() != 1 ||
            cover.isEmpty())
            break;
        const QImage& picture = frame.ImageOf(op);
        if (columns.empty()) {
            if (picture.format() != FTarget.format())
                break;
            image = &picture;
            top = cover.top();
            bottom = cover.bottom();
        } else if (picture.constBits() != image->constBits() || cover.left() != columns.back().X + 1 ||
                   std::max(bottom, cover.bottom()) - std::min(top, cover.top()) >= 2 * cover.height()) {
            break;
        }
        top = std::min(top, cover.top());
        bottom = std::max(bottom, cover.bottom());
        const QPoint shift = (op.Transform.map(op.Target.topLeft()) - op.Source.topLeft()).toPoint();
        columns.push_back({cover.left(), cover.top(), cover.bottom(), shift.y(), cover.left() - shift.x()});
    }
    if (columns.size() < 2)
        return 0;
    const qsizetype stride = FTarget.bytesPerLine(), line = image->bytesPerLine();
    const uchar* bits = image->constBits();
    for (const QRect& area : FRegion) {
        const int last = std::min(bottom, area.bottom());
        for (int y = std::max(top, area.top()); y <= last; ++y) {
            auto* to = reinterpret_cast<QRgb*>(FPixels + y * stride);
            for (const TColumn& c : columns)
                if (y >= c.Top && y <= c.Bottom && c.X >= area.left() && c.X <= area.right())
                    to[c.X] = reinterpret_cast<const QRgb*>(bits + (y - c.ShiftY) * line)[c.FromX];
        }
    }
    return columns.size();
}

// A picture kept scaled is drawn from its copy, placed one pixel to one.
void TReplayer::DrawScaled(const TDrawList& frame, const TDrawOp& op, const TOpPlan& plan)
{
    const QRectF whole(plan.Scaled.rect());
    const QTransform at = QTransform::fromTranslate(plan.ScaledAt.x(), plan.ScaledAt.y());
    const TDrawOp placed(TDrawKind::Image, op.State, op.Opacity, at, op.Image, -1, whole, whole);
    if (plan.Copy && CopyStraight(plan.Scaled, placed, plan))
        return;
    Apply(frame.States[op.State], placed, plan);
    FPainter.drawImage(whole, plan.Scaled, whole);
}

// The rectangle of device pixels a clip keeps, when it is one of whole
// pixels: the clip a scan-line loop can keep by itself.
std::optional<QRect> ClipRect(const TDrawState& s)
{
    if (!s.Clipped)
        return QRect(-(1 << 24), -(1 << 24), 1 << 25, 1 << 25);
    const QRectF box = s.Clip.boundingRect();
    QPainterPath rect;
    rect.addRect(box);
    if (box != QRectF(box.toAlignedRect()) || rect != s.Clip)
        return std::nullopt;
    return box.toAlignedRect();
}

std::optional<QRect> TReplayer::LoopClip(const QImage& image, const TDrawState& s) const
{
    constexpr QImage::Format Premultiplied = QImage::Format_ARGB32_Premultiplied;
    if (s.Composition != QPainter::CompositionMode_SourceOver || image.format() != Premultiplied ||
        FTarget.format() != Premultiplied)
        return std::nullopt;
    return ClipRect(s);
}

// A sheared picture is blended scan line by scan line within the region
// where its loop draws as the painter would; elsewhere (another
// composition, an antialiasing off, pictures of other formats, a clip
// that is no rectangle) its strips go through the painter one by one.
void TReplayer::DrawShear(const TDrawList& frame, const TDrawOp& op, const TOpPlan& plan)
{
    const QImage& image = frame.ImageOf(op);
    const TShear& shear = frame.ShapeOf(op).Shear;
    const TDrawState& s = frame.States[op.State];
    const std::optional<QRect> clip = LoopClip(image, s);
    if (clip && op.Transform.type() <= QTransform::TxTranslate && s.Hints.testFlag(QPainter::Antialiasing)) {
        const QPointF shift(op.Transform.dx(), op.Transform.dy());
        // The region may reach past the picture, as the painter's clip keeps
        // to it by itself.
        const QRect engine = *clip & FTarget.rect();
        for (const QRect& area : FRegion)
            BlendShear(FPixels, FTarget.bytesPerLine(), area & engine & plan.Bounds, image, shear, shift,
                       op.Opacity);
        return;
    }
    Apply(s, op, plan);
    const QSize size = image.size();
    // Scaled across, the strips' edges fall inside device pixels, which two
    // antialiased strips then share: the later covers the earlier's part
    // only partly and lets what lies beneath show in stripes. They are
    // drawn meeting at whole device pixels instead.
    const QTransform& m = op.Transform;
    if (m.type() == QTransform::TxScale && std::abs(shear.Rows ? m.m22() : m.m11()) != 1) {
        FPainter.resetTransform();
        for (int i = 0; i < shear.Strips(size); ++i)
            FPainter.drawImage(shear.Meeting(size, i, m), image, shear.Source(size, i));
        return;
    }
    for (int i = 0; i < shear.Strips(size); ++i)
        FPainter.drawImage(shear.Target(size, i), image, shear.Source(size, i));
}

// A distortion's strips are blended scan line by scan line within the
// region under a shift or a scale, and its rows under an antialiased turn,
// where their loops draw as the painter would, worked out from the clip the
// painter drew them under (the surface and the recorded clip) whatever the
// band; elsewhere (turned columns, another composition, a clip that is no
// rectangle, pictures of other formats) they go through the painter one by
// one, antialiased as the hint asks. A layered operation draws the picture
// the layout made of its layer.
void TReplayer::DrawStrips(const TDrawList& frame, const TDrawOp& op, const TOpPlan& plan)
{
    const QImage& image = op.Image >= 0 ? frame.ImageOf(op) : plan.Layer;
    if (image.isNull())
        return;
    const TPictureStrips& strips = frame.ShapeOf(op).Strips;
    const TDrawState& s = frame.States[op.State];
    const std::optional<QRect> clip = LoopClip(image, s);
    if (clip && BlendsStrips(strips, op.Transform, s.Hints.testFlag(QPainter::Antialiasing))) {
        const QRect engine = *clip & FTarget.rect();
        for (const QRect& area : FRegion)
            BlendStrips(FPixels, FTarget.bytesPerLine(), engine, area & plan.Bounds, image, strips, op.Transform);
        return;
    }
    Apply(s, op, plan);
    for (const TPictureStrip& strip : strips) {
        FPainter.setOpacity(strip.Opacity);
        FPainter.drawImage(strip.Target, image, strip.Source);
    }
}

void TReplayer::Draw(const TDrawList& frame, const TDrawOp& op, const TOpPlan& plan)
{
    if (!plan.Scaled.isNull()) {
        DrawScaled(frame, op, plan);
        return;
    }
    if (op.Kind == TDrawKind::Image && plan.Copy && CopyStraight(frame.ImageOf(op), op, plan))
        return;
    // Applies the painter's state only where it draws through the painter.
    if (op.Kind == TDrawKind::Shear) {
        DrawShear(frame, op, plan);
        return;
    }
    if (op.Kind == TDrawKind::Strips) {
        DrawStrips(frame, op, plan);
        return;
    }
    Apply(frame.States[op.State], op, plan);
    QPainter& p = FPainter;
    // Pictures and ellipses have no outline in the frame's shapes.
    const auto points = [&]() -> const QPolygonF& { return frame.ShapeOf(op).Points; };
    switch (op.Kind) {
    case TDrawKind::Image: p.drawImage(op.Target, frame.ImageOf(op), op.Source); break;
    case TDrawKind::Shear:
    case TDrawKind::Strips: break;
    case TDrawKind::Path: p.drawPath(OwnCopy(frame.ShapeOf(op).Path)); break;
    case TDrawKind::Rects: {
        const std::vector<QRectF>& rects = frame.ShapeOf(op).Rects;
        p.drawRects(rects.data(), int(rects.size()));
        break;
    }
    case TDrawKind::Lines: p.drawLines(points().constData(), int(points().size() / 2)); break;
    case TDrawKind::Points: p.drawPoints(points().constData(), int(points().size())); break;
    case TDrawKind::OddEvenPolygon:
        p.drawPolygon(points().constData(), int(points().size()), Qt::OddEvenFill);
        break;
    case TDrawKind::WindingPolygon:
        p.drawPolygon(points().constData(), int(points().size()), Qt::WindingFill);
        break;
    case TDrawKind::ConvexPolygon: p.drawConvexPolygon(points().constData(), int(points().size())); break;
    case TDrawKind::Polyline: p.drawPolyline(points().constData(), int(points().size())); break;
    case TDrawKind::Ellipse: p.drawEllipse(op.Target); break;
    }
}

// The least area of a copy that hides what lies beneath it, and the most
// rectangles of what copies hide: strips and small tiles would cost more
// to keep than they spare.
constexpr int64_t LeastCover = 64 * 64;
constexpr int MostCoverRects = 32;

}  // namespace

TShown ShownOps(const TDrawList& frame, const TFrameLayout& layout, const QRegion& region)
{
    TShown shown;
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
                shown.Ops.push_back(k);
    }
    // From the top down, what the copies above an operation cover.
    QRegion covered;
    std::vector<bool> hidden(shown.Ops.size());
    for (size_t i = shown.Ops.size(); i-- > 0;) {
        const TOpPlan& plan = layout.Ops[size_t(shown.Ops[i])];
        const QRect part = plan.Bounds & box;
        if (covered.boundingRect().contains(part) && (region & part).subtracted(covered).isEmpty()) {
            hidden[i] = true;
            continue;
        }
        const QRect cover = plan.Cover & box;
        if (int64_t(cover.width()) * cover.height() >= LeastCover && covered.rectCount() < MostCoverRects)
            covered += cover;
    }
    size_t kept = 0;
    for (size_t i = 0; i < shown.Ops.size(); ++i)
        if (!hidden[i])
            shown.Ops[kept++] = shown.Ops[i];
    shown.Ops.resize(kept);
    shown.Covered = region.subtracted(covered).isEmpty();
    return shown;
}

void ReplayFrame(QImage& target, const TDrawList& frame, const TFrameLayout& layout, const QRegion& region)
{
    if (region.isEmpty())
        return;
    const TShown shown = ShownOps(frame, layout, region);
    uchar* pixels = target.bits();
    QPainter painter(&target);
    TReplayer replayer(painter, target, pixels, region);
    if (!shown.Covered) {
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(region.boundingRect(), Qt::transparent);
    }
    for (size_t i = 0; i < shown.Ops.size();) {
        if (const size_t columns = replayer.CopyColumns(frame, layout, shown.Ops, i)) {
            i += columns;
            continue;
        }
        const size_t k = size_t(shown.Ops[i++]);
        replayer.Draw(frame, frame.Ops[k], layout.Ops[k]);
    }
}

TReplayTally TallyReplay(const TDrawList& frame, const TFrameLayout& layout, const QRegion& region)
{
    TReplayTally tally;
    const QRect box = region.boundingRect();
    for (const int k : ShownOps(frame, layout, region).Ops) {
        const QRect part = layout.Ops[size_t(k)].Bounds & box;
        ++tally.Ops;
        tally.Pixels += int64_t(part.width()) * part.height();
    }
    return tally;
}

}  // namespace kv

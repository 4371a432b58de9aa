/*
 * Works out, for each recorded operation, where it lands on the device and how its pixels will be
 * made, and gives items stamps that tell whether their look changed. LayOutFrame plans every
 * operation through PlanOf and joins the bounds of each item's operations; it leaves the stamps
 * alone. StampItems adds them afterwards to the same layout, so it must run before TFrameDamage
 * compares the items. Layers make both paths recursive: planning one lays out and replays its
 * frame, and stamping one goes through StampFrame.
 */
#include "scene/render/frame_layout.h"

#include "scene/render/frame_replay.h"
#include "scene/render/opaque_cache.h"

#include <QGradient>
#include <algorithm>
#include <bit>
#include <cmath>

namespace kv {

namespace {

// --- look stamps ---

void Mix(uint64_t& h, uint64_t v)
{
    // The old h enters shifted as well, so the order of values counts: A then B gives another
    // stamp than B then A. A zero still moves h, since the constant is added to it.
    h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
}

// Takes the exact bits, so 0.0 and -0.0 give different stamps; at worst that costs a redraw, never
// a stale picture. A plain int would fit this overload and the integer one equally well, hence the
// casts at the calls.
void Mix(uint64_t& h, double v)
{
    Mix(h, std::bit_cast<uint64_t>(v));
}

void Mix(uint64_t& h, const QPointF& p)
{
    Mix(h, p.x());
    Mix(h, p.y());
}

void Mix(uint64_t& h, const QRectF& r)
{
    Mix(h, r.topLeft());
    Mix(h, r.bottomRight());
}

void Mix(uint64_t& h, const QTransform& m)
{
    for (const double v : {m.m11(), m.m12(), m.m13(), m.m21(), m.m22(), m.m23(), m.m31(), m.m32(), m.m33()})
        Mix(h, v);
}

void Mix(uint64_t& h, const QPainterPath& path)
{
    Mix(h, uint64_t(path.fillRule()));
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        Mix(h, uint64_t(e.type));
        Mix(h, QPointF(e));
    }
}

void Mix(uint64_t& h, const QBrush& brush)
{
    Mix(h, uint64_t(brush.style()));
    Mix(h, uint64_t(brush.color().rgba64()));
    Mix(h, brush.transform());
    // The key stands for the pixels without reading them; Qt gives an image a new one when it is
    // altered.
    if (brush.style() == Qt::TexturePattern)
        Mix(h, uint64_t(brush.textureImage().cacheKey()));
    // Null unless the brush is a gradient. The geometry lives in the subclasses, so the type has
    // to be checked before each cast below.
    if (const QGradient* g = brush.gradient()) {
        Mix(h, uint64_t(g->type()) << 16 | uint64_t(g->spread()) << 8 | uint64_t(g->coordinateMode()));
        for (const auto& [at, colour] : g->stops()) {
            Mix(h, at);
            Mix(h, uint64_t(colour.rgba64()));
        }
        if (g->type() == QGradient::LinearGradient) {
            const auto* l = static_cast<const QLinearGradient*>(g);
            Mix(h, QRectF(l->start(), l->finalStop()));
        } else if (g->type() == QGradient::RadialGradient) {
            const auto* r = static_cast<const QRadialGradient*>(g);
            Mix(h, QRectF(r->center(), r->focalPoint()));
            Mix(h, QPointF(r->centerRadius(), r->focalRadius()));
        } else if (g->type() == QGradient::ConicalGradient) {
            const auto* c = static_cast<const QConicalGradient*>(g);
            Mix(h, QPointF(c->center()));
            Mix(h, c->angle());
        }
    }
}

// Covers everything in the state that can alter pixels. Fields packed into one value are shifted
// apart so that their bits don't overlap; a field added to TDrawState must be mixed in here too,
// or a change to it would leave old pixels on screen.
uint64_t StampOf(const TDrawState& s)
{
    uint64_t h = 0;
    Mix(h, uint64_t(s.Composition) << 32 | uint64_t(s.Hints.toInt()));
    Mix(h, s.Pen.brush());
    Mix(h, s.Pen.widthF());
    Mix(h, s.Pen.miterLimit());
    Mix(h, s.Pen.dashOffset());
    Mix(h,
        uint64_t(s.Pen.style()) << 24 | uint64_t(s.Pen.capStyle()) << 8 | uint64_t(s.Pen.joinStyle()) << 1 |
            uint64_t(s.Pen.isCosmetic()));
    for (const qreal dash : s.Pen.dashPattern())
        Mix(h, dash);
    Mix(h, s.Brush);
    Mix(h, s.BrushOrigin);
    Mix(h, uint64_t(s.Clipped));
    // A path left over in an unclipped state draws nothing, so it must not make the item look
    // changed.
    if (s.Clipped)
        Mix(h, s.Clip);
    return h;
}

// Leaves out the operation's state, which callers mix in beside it. Image and Shape are indices
// that may differ from frame to frame for the same drawing, so what they point to is stamped and
// not their numbers.
uint64_t StampOf(const TDrawList& frame, const TDrawOp& op)
{
    uint64_t h = uint64_t(op.Kind) + 1;
    Mix(h, op.Transform);
    Mix(h, op.Opacity);
    if (op.Image >= 0) {
        Mix(h, uint64_t(frame.ImageOf(op).cacheKey()));
        Mix(h, op.Source);
    }
    Mix(h, op.Target);
    if (op.Shape >= 0) {
        const TDrawShape& shape = frame.ShapeOf(op);
        Mix(h, QRectF(shape.Shear.At, shape.Shear.About));
        Mix(h, QPointF(shape.Shear.Tx, shape.Shear.Ty));
        Mix(h, uint64_t(shape.Shear.Rows));
        // Stamped by what it draws, not by its pointer: a layer recorded afresh with the same
        // content keeps its stamp.
        if (shape.Layer)
            Mix(h, StampFrame(*shape.Layer));
        for (const TPictureStrip& strip : shape.Strips) {
            Mix(h, strip.Source);
            Mix(h, strip.Target);
            Mix(h, qreal(strip.Opacity));
        }
        Mix(h, shape.Path);
        for (const QRectF& r : shape.Rects)
            Mix(h, r);
        for (const QPointF& p : shape.Points)
            Mix(h, p);
    }
    return h;
}

// --- device bounds ---

// The box of an outline's points, curve handles included, as the path's own
// controlPointRect gives it, read from the points alone: that one keeps
// what it found inside the path, which the scene's objects share and may
// ask for at the same moment on their own thread.
QRectF ControlBox(const QPainterPath& path)
{
    if (path.elementCount() == 0)
        return QRectF();
    QPointF least = path.elementAt(0), most = least;
    for (int i = 1; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        least = QPointF(std::min(least.x(), e.x), std::min(least.y(), e.y));
        most = QPointF(std::max(most.x(), e.x), std::max(most.y(), e.y));
    }
    return QRectF(least, most);
}

QRectF LogicalBounds(const TDrawList& frame, const TDrawOp& op)
{
    switch (op.Kind) {
    case TDrawKind::Image:
    case TDrawKind::Shear:
    case TDrawKind::Strips:
    // A target may have a negative width or height; the margins and unions that follow need it the
    // right way round.
    case TDrawKind::Ellipse: return op.Target.normalized();
    case TDrawKind::Path: return ControlBox(frame.ShapeOf(op).Path);
    case TDrawKind::Rects: {
        QRectF all;
        for (const QRectF& r : frame.ShapeOf(op).Rects)
            all |= r.normalized();
        return all;
    }
    default: return frame.ShapeOf(op).Points.boundingRect();
    }
}

// How far a stroke may reach beyond the outline, in pen widths: half a
// width, a square cap's corner, or a miter up to its limit.
double StrokeReach(const QPen& pen)
{
    const bool miter = pen.joinStyle() == Qt::MiterJoin || pen.joinStyle() == Qt::SvgMiterJoin;
    return miter ? std::max(pen.miterLimit(), 1.0) : 1.0;
}

// The device pixels an operation may touch, rather too many than too few: damage and bands rely on
// nothing being drawn outside them.
QRect DeviceBounds(const TDrawList& frame, const TDrawState& s, const TDrawOp& op)
{
    QRectF logical = LogicalBounds(frame, op);
    double deviceReach = 0;
    if (op.Image < 0 && s.Pen.style() != Qt::NoPen) {
        const double width = std::max(s.Pen.widthF(), 1.0) * StrokeReach(s.Pen);
        // A cosmetic pen keeps its width in device pixels whatever the transform, so its reach is
        // added after mapping; any other pen scales with the outline and widens it before. A pen 3
        // wide with a miter limit of 2 reaches 6.
        if (s.Pen.isCosmetic())
            deviceReach = width;
        else
            logical.adjust(-width, -width, width, width);
    }
    const QRectF device =
        op.Transform.mapRect(logical).adjusted(-deviceReach, -deviceReach, deviceReach, deviceReach);
    // Infinity or NaN has no meaningful integer value, so such an operation gets empty bounds.
    if (!std::isfinite(device.left()) || !std::isfinite(device.right()) || !std::isfinite(device.top()) ||
        !std::isfinite(device.bottom()))
        return QRect();
    // Antialiased edges and smooth filters reach one pixel beyond the shape.
    const QRectF limit(-(1 << 24), -(1 << 24), 1 << 25, 1 << 25);
    // The limit keeps huge coordinates within the range of int. Rounding goes outward: 10.2 to
    // 20.5 covers pixels 10 to 20, and the margin makes that 9 to 21.
    QRect r = (device & limit).toAlignedRect().adjusted(-1, -1, 1, 1);
    // The clip is already in device pixels, so it is not mapped; it comes after the margin because
    // nothing is drawn beyond it.
    if (s.Clipped)
        r &= ControlBox(s.Clip).toAlignedRect();
    return r;
}

bool TurnsOrScales(const TDrawOp& op)
{
    return op.Transform.type() > QTransform::TxTranslate || op.Source.size() != op.Target.size();
}

bool WholePixel(double v)
{
    return v == std::floor(v);
}

// The pixels a copy sets: the part of its source that lies on the picture
// (the painter draws no more), moved to where the copy lands; only a
// source of whole pixels, which each land on one pixel.
QRect CoverOf(const QImage& image, const TDrawOp& op, QPointF at)
{
    const QRectF& source = op.Source;
    if (!WholePixel(source.left()) || !WholePixel(source.top()) || !WholePixel(source.right()) ||
        !WholePixel(source.bottom()))
        return QRect();
    // Shifted by the source's own corner, not the cut one's: a source from -2 to 8 on a picture 8
    // wide, landing at 100, covers 102 to 109.
    return (source & QRectF(image.rect())).translated(at - source.topLeft()).toRect();
}

// A layer's picture: its frame replayed whole on this thread.
QImage DrawnLayer(const TDrawList& layer, TOpaqueCache& opaque)
{
    QImage picture(layer.Size, QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull())
        return picture;
    // A new QImage holds undefined pixels, and the replay may leave some untouched; these must be
    // transparent.
    picture.fill(0);
    ReplayFrame(picture, layer, LayOutFrame(layer, opaque), QRegion(picture.rect()));
    return picture;
}

// Strips get their layer painted here, ahead of the replay; only plain pictures go on to the
// choice between copying, blending and stretching.
TOpPlan PlanOf(const TDrawList& frame, const TDrawState& s, const TDrawOp& op, TOpaqueCache& opaque)
{
    TOpPlan plan;
    plan.Bounds = DeviceBounds(frame, s, op);
    // A sheared picture is always sampled smoothly.
    plan.Smooth = op.Kind == TDrawKind::Shear;
    if (op.Kind == TDrawKind::Strips && frame.ShapeOf(op).Layer)
        plan.Layer = DrawnLayer(*frame.ShapeOf(op).Layer, opaque);
    if (op.Kind != TDrawKind::Image)
        return plan;
    const bool turnsOrScales = TurnsOrScales(op);
    plan.Smooth = turnsOrScales && s.Hints.testFlag(QPainter::SmoothPixmapTransform);
    const QPointF at = op.Transform.map(op.Target.topLeft());
    const QImage& image = frame.ImageOf(op);
    // A copy overwrites what lies below, so it must give the same result as blending: unscaled, at
    // full opacity, on whole pixels and from an opaque source. The opacity of the pixels is asked
    // last, only when the cheaper tests have passed.
    plan.Copy = !turnsOrScales && op.Opacity >= 1 && s.Composition == QPainter::CompositionMode_SourceOver &&
        WholePixel(at.x()) && WholePixel(at.y()) && opaque.Opaque(image, op.Source.toAlignedRect());
    // Under a clip, parts of the rectangle may stay undrawn, so the copy claims to cover nothing.
    if (plan.Copy && !s.Clipped)
        plan.Cover = CoverOf(image, op, at);
    return plan;
}

}  // namespace

TFrameLayout LayOutFrame(const TDrawList& frame, TOpaqueCache& opaque)
{
    TFrameLayout layout;
    layout.Ops.reserve(frame.Ops.size());
    // Plans and items keep the indices of the frame's own lists; StampItems and the cost estimates
    // look them up by the same number.
    for (const TDrawOp& op : frame.Ops)
        layout.Ops.push_back(PlanOf(frame, frame.States[op.State], op, opaque));

    layout.Items.reserve(frame.Items.size());
    for (const TDrawItem& item : frame.Items) {
        TItemLook look;
        look.Id = item.Id;
        for (int i = item.FirstOp; i < item.FirstOp + item.OpCount; ++i)
            look.Bounds |= layout.Ops[i].Bounds;
        layout.Items.push_back(look);
    }
    opaque.Prune();
    return layout;
}

namespace {

// Each state is stamped once and its stamp reused, so a thousand strips under one state don't hash
// its pen, brush and clip a thousand times.
std::vector<uint64_t> StateStamps(const TDrawList& frame)
{
    std::vector<uint64_t> stamps;
    stamps.reserve(frame.States.size());
    for (const TDrawState& s : frame.States)
        stamps.push_back(StampOf(s));
    return stamps;
}

}  // namespace

// Mixes into the stamp already there, so a second call on the same layout would change every item
// that has operations. The layout must come from this very frame, as items are matched by index.
void StampItems(const TDrawList& frame, TFrameLayout& layout)
{
    const std::vector<uint64_t> stateStamps = StateStamps(frame);
    for (size_t k = 0; k < frame.Items.size(); ++k) {
        const TDrawItem& item = frame.Items[k];
        uint64_t& stamp = layout.Items[k].Stamp;
        for (int i = item.FirstOp; i < item.FirstOp + item.OpCount; ++i) {
            Mix(stamp, stateStamps[frame.Ops[i].State]);
            Mix(stamp, StampOf(frame, frame.Ops[i]));
        }
    }
}

// One stamp for a whole frame, here with its sizes and the items' ids, which StampItems leaves
// out.
uint64_t StampFrame(const TDrawList& frame)
{
    uint64_t h = 0;
    Mix(h,
        QRectF(QPointF(frame.Size.width(), frame.Size.height()),
               QPointF(frame.Target.width(), frame.Target.height())));
    const std::vector<uint64_t> stateStamps = StateStamps(frame);
    for (const TDrawItem& item : frame.Items) {
        Mix(h, item.Id.Key);
        // The count marks where one item ends and the next begins; the cast to 32 bits keeps it
        // out of the half that holds Part.
        Mix(h, uint64_t(item.Id.Part) << 32 | uint64_t(uint32_t(item.OpCount)));
        for (int i = item.FirstOp; i < item.FirstOp + item.OpCount; ++i) {
            Mix(h, stateStamps[frame.Ops[i].State]);
            Mix(h, StampOf(frame, frame.Ops[i]));
        }
    }
    return h;
}

}  // namespace kv

#include "scene/render/scaled_cache.h"

#include "scene/render/draw_list.h"
#include "scene/render/frame_layout.h"
#include "scene/render/opaque_cache.h"

#include <QHashFunctions>
#include <QPainter>
#include <QRegion>
#include <bit>
#include <cmath>
#include <optional>

namespace kv {

namespace {

// Smaller copies would spare less than the look-ups cost: the stars of a
// field are drawn at a new place every frame anyway.
constexpr int64_t LeastScaled = 64 * 64;

// The device pixels of a picture that a copy may stand for: drawn scaled
// and not turned, at full opacity over what lies beneath, under no clip of
// its own, and its part on the device large enough; nothing otherwise.
std::optional<QRect> PartFor(const TDrawList& frame, const TDrawState& s, const TDrawOp& op)
{
    if (op.Kind != TDrawKind::Image || op.Transform.type() > QTransform::TxScale || op.Opacity < 1 ||
        s.Composition != QPainter::CompositionMode_SourceOver || s.Clipped)
        return std::nullopt;
    if (op.Transform.type() <= QTransform::TxTranslate && op.Source.size() == op.Target.size())
        return std::nullopt;
    const QRectF device = op.Transform.mapRect(op.Target.normalized());
    if (!std::isfinite(device.left()) || !std::isfinite(device.top()) || !std::isfinite(device.right()) ||
        !std::isfinite(device.bottom()))
        return std::nullopt;
    const QRectF limit(-(1 << 24), -(1 << 24), 1 << 25, 1 << 25);
    const QRect part = (device & limit).toAlignedRect() & QRect(QPoint(0, 0), frame.Size);
    if (int64_t(part.width()) * part.height() < LeastScaled)
        return std::nullopt;
    return part;
}

// The part drawn as the replay would draw it there, onto nothing: the copy
// holds the very pixels the picture gives, those of edges between pixels
// already weighed by how much of them it covers, and they blend over the
// buffer as the picture's would. Moved by whole pixels, the picture is
// sampled and its edges covered as they are in place.
QImage ScaledCopy(const QImage& image, const TDrawState& s, const TDrawOp& op, const QRect& part)
{
    QImage copy(part.size(), QImage::Format_ARGB32_Premultiplied);
    if (copy.isNull())
        return copy;
    copy.fill(0);
    QPainter p(&copy);
    p.setRenderHints(s.Hints);
    p.setTransform(op.Transform * QTransform::fromTranslate(-part.left(), -part.top()));
    p.drawImage(op.Target, image, op.Source);
    return copy;
}

}  // namespace

size_t TScaledCache::THash::operator()(const TKey& key) const
{
    return qHashRange(key.begin(), key.end());
}

void TScaledCache::Plan(const TDrawList& frame, TFrameLayout& layout, const QRegion& damage, TOpaqueCache& opaque)
{
    const QRect box = damage.boundingRect();
    for (size_t i = 0; i < frame.Ops.size(); ++i) {
        const TDrawOp& op = frame.Ops[i];
        const TDrawState& s = frame.States[op.State];
        const std::optional<QRect> part = PartFor(frame, s, op);
        if (!part)
            continue;
        const QImage& image = frame.ImageOf(op);
        const QTransform& m = op.Transform;
        TKey key{uint64_t(image.cacheKey()), uint64_t(s.Hints.toInt()),
                 uint64_t(frame.Size.width()) << 32 | uint32_t(frame.Size.height())};
        size_t k = 3;
        for (const double v : {op.Source.x(), op.Source.y(), op.Source.width(), op.Source.height(), op.Target.x(),
                               op.Target.y(), op.Target.width(), op.Target.height(), m.m11(), m.m12(), m.m13(),
                               m.m21(), m.m22(), m.m23(), m.m31(), m.m32(), m.m33()})
            key[k++] = std::bit_cast<uint64_t>(v);
        const auto [it, fresh] = FEntries.try_emplace(key);
        TEntry& entry = it->second;
        const bool seenBefore = !fresh && entry.Used != FGeneration;
        entry.Used = FGeneration;
        TOpPlan& plan = layout.Ops[i];
        if (!plan.Bounds.intersects(box) || !damage.intersects(plan.Bounds))
            continue;
        if (entry.Scaled.isNull()) {
            if (!seenBefore)
                continue;
            entry.Scaled = ScaledCopy(image, s, op, *part);
            if (entry.Scaled.isNull())
                continue;
            entry.Opaque = opaque.Opaque(entry.Scaled, entry.Scaled.rect());
        }
        plan.Scaled = entry.Scaled;
        plan.ScaledAt = part->topLeft();
        plan.Smooth = false;
        plan.Copy = entry.Opaque;
        plan.Cover = entry.Opaque ? QRect(plan.ScaledAt, entry.Scaled.size()) : QRect();
    }
    std::erase_if(FEntries, [this](const auto& e) { return e.second.Used != FGeneration; });
    ++FGeneration;
}

}  // namespace kv

#pragma once

#include "graphics/draw/picture_strips.h"
#include "graphics/draw/sheared_picture.h"

#include <QBrush>
#include <QHashFunctions>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRectF>
#include <QSize>
#include <QTransform>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

namespace kv {

// The painter state a run of recorded operations was drawn under, but for
// the transform and opacity, which most draws set for themselves and each
// operation keeps. The clip is kept in device pixels.
struct TDrawState {
    QPainter::CompositionMode Composition = QPainter::CompositionMode_SourceOver;
    QPainter::RenderHints Hints;
    QPen Pen;
    QBrush Brush;
    QPointF BrushOrigin;
    bool Clipped = false;
    QPainterPath Clip;
};

enum class TDrawKind : uint8_t {
    Image,
    Shear,
    Strips,
    Path,
    Rects,
    Lines,
    Points,
    OddEvenPolygon,
    WindingPolygon,
    ConvexPolygon,
    Polyline,
    Ellipse
};

// One operation of the drawing context on the scene surface, in the
// painter's own logical coordinates; its transform, as the painter gives it
// to its device, holds the viewport (the canvas offset). Only the fields of
// its kind are set: Image with Source, Target and the index of its picture
// in the frame's Images; Shear (a sheared picture, drawn whole) with its
// picture, its shear in the frame's Shapes and what it covers as Target;
// Strips (a line distortion's strips, drawn whole, each at its own
// opacity) the same way with its strips, or with no picture (Image -1)
// where its shape's Layer, a frame of its own, makes it;
// Ellipse as Target; the other kinds with the index of their outline in
// the frame's Shapes. Plain values only, so that a
// frame of a thousand strips is written and let go without a call per
// operation.
struct TDrawOp {
    // Spelled out so that an operation is built in place in the list by
    // every compiler of ours, not only by those that take parentheses for
    // an aggregate.
    TDrawOp(TDrawKind kind, int state, qreal opacity, const QTransform& transform, int image, int shape,
            const QRectF& source, const QRectF& target)
        : Kind(kind), State(state), Opacity(opacity), Transform(transform), Image(image), Shape(shape),
          Source(source), Target(target)
    {
    }

    TDrawKind Kind;
    int State;  // into TDrawList::States
    qreal Opacity;
    QTransform Transform;
    int Image;  // into TDrawList::Images, or -1
    int Shape;  // into TDrawList::Shapes, or -1
    QRectF Source;
    QRectF Target;
};
static_assert(std::is_trivially_destructible_v<TDrawOp>);

// The outline of an operation that is not a plain picture: Path; Rects;
// Lines as pairs of Points; Points and the polygons as Points; a sheared
// picture's Shear; a distortion's Strips, and the frame that makes their
// picture (a linked object drawn afresh every frame) where it has no other.
struct TDrawList;

struct TDrawShape {
    QPainterPath Path;
    std::vector<QRectF> Rects;
    QPolygonF Points;
    TShear Shear;
    TPictureStrips Strips;
    std::shared_ptr<const TDrawList> Layer;
};

// Who drew a run of operations. Key names a scene object, stable from frame
// to frame (0 for what the scene draws itself); Part counts the runs of the
// same key within one frame, as a container's drawing is cut by its children.
struct TDrawItemId {
    uint64_t Key = 0;
    uint32_t Part = 0;
    bool operator==(const TDrawItemId&) const = default;
};

inline size_t qHash(const TDrawItemId& id, size_t seed = 0)
{
    return ::qHash(id.Key, seed) ^ ::qHash(id.Part, seed * 31 + 7);
}

struct TDrawItem {
    TDrawItemId Id;
    int FirstOp = 0;
    int OpCount = 0;
};

// One frame as the draw pass put it on the scene surface: the operations in
// the order drawn, grouped by the objects that drew them, bottom first.
struct TDrawList {
    QSize Size;
    // The size the frame is drawn at, when it differs from the size it was
    // recorded at (a window larger or smaller than the scene): empty for the
    // recorded size.
    QSize Target;
    std::vector<TDrawState> States;
    std::vector<TDrawOp> Ops;
    // Each picture once, however often it is drawn: the strips of a
    // distortion draw one picture a thousand times a frame, and a reference
    // per strip, taken on the UI thread and let go on the render thread,
    // would bounce its count between the two. Shared with their owners:
    // copying one copies no pixels.
    std::vector<QImage> Images;
    std::vector<TDrawShape> Shapes;
    std::vector<TDrawItem> Items;
    // Set by the player where damage cannot be trusted (fades, zoom,
    // scrolling, scene loads, pen drawing, objects without bounds): the whole
    // frame is drawn afresh.
    bool FullRedraw = false;

    const QImage& ImageOf(const TDrawOp& op) const { return Images[size_t(op.Image)]; }
    const TDrawShape& ShapeOf(const TDrawOp& op) const { return Shapes[size_t(op.Shape)]; }
};

}  // namespace kv

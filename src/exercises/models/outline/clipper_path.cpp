/*
 * Combines rectangles into one outline with the Clipper library and strokes or fills it with a
 * QPainter. AddRectangle collects them in the engine; DrawPath and FillPath each compute the
 * outline anew through Outline, so rectangles must be added before drawing.
 */
#include "exercises/models/outline/clipper_path.h"

#include "platform/rounding.h"

#include <QBrush>
#include <QPainter>
#include <QPen>
#include <clipper.hpp>

namespace kv {

struct TClipperPath::TEngine {
    // Execute does not change what was added, but the library declares it
    // non-const; one outline is built per drawing anyway.
    mutable ClipperLib::Clipper Clipper;
};

TClipperPath::TClipperPath() : FClipper(std::make_unique<TEngine>()) {}

TClipperPath::~TClipperPath() = default;

void TClipperPath::AddRectangle(const QRectF& r)
{
    using ClipperLib::cInt;
    // Clipper works on whole numbers, so edges are rounded, halves to even: 10.5 becomes 10 and
    // 11.5 becomes 12.
    const cInt left = RoundHalfEven<cInt>(r.left()), top = RoundHalfEven<cInt>(r.top());
    const cInt right = RoundHalfEven<cInt>(r.right()), bottom = RoundHalfEven<cInt>(r.bottom());
    const ClipperLib::Path corners{{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    FClipper->Clipper.AddPath(corners, ClipperLib::ptSubject, true);
}

QPainterPath TClipperPath::Outline(TPathClipType type, double offset) const
{
    // Indexed by the number of the TPathClipType value, so the order here must match that enum: 1
    // gives the union.
    static constexpr ClipperLib::ClipType clipTypes[] = {ClipperLib::ctIntersection, ClipperLib::ctUnion,
                                                         ClipperLib::ctDifference, ClipperLib::ctXor};
    ClipperLib::Paths solution;
    QPainterPath path;
    // With the non-zero rule, the overlap of two rectangles wound the same way stays inside, not a
    // hole. A failure returns an empty path, which the callers do not draw.
    if (!FClipper->Clipper.Execute(clipTypes[int(type)], solution, ClipperLib::pftNonZero, ClipperLib::pftNonZero))
        return path;
    for (const ClipperLib::Path& polygon : solution) {
        if (polygon.empty())
            continue;
        // The offset moves the whole outline left and up without resizing it: for a pen 2 wide,
        // corner (10, 10) goes to (9, 9).
        path.moveTo(double(polygon[0].X) - offset, double(polygon[0].Y) - offset);
        for (size_t i = 1; i < polygon.size(); ++i)
            path.lineTo(double(polygon[i].X) - offset, double(polygon[i].Y) - offset);
        path.closeSubpath();
    }
    return path;
}

void TClipperPath::DrawPath(QPainter& canvas, TPathClipType type, float opacity, const QPen* pen) const
{
    const QPen stroke = pen ? *pen : canvas.pen();
    const QPainterPath outline = Outline(type, stroke.widthF() / 2);
    if (outline.isEmpty())
        return;
    canvas.save();
    // Multiplied with the painter's own opacity, so 0.5 on a painter at 0.5 draws at 0.25; restore
    // brings the old value back.
    canvas.setOpacity(canvas.opacity() * opacity);
    canvas.strokePath(outline, stroke);
    canvas.restore();
}

void TClipperPath::FillPath(QPainter& canvas, TPathClipType type, float opacity, const QBrush* brush) const
{
    // A fill has no pen width to allow for, so the outline stays unshifted.
    const QPainterPath outline = Outline(type, 0);
    if (outline.isEmpty())
        return;
    canvas.save();
    canvas.setOpacity(canvas.opacity() * opacity);
    canvas.fillPath(outline, brush ? *brush : canvas.brush());
    canvas.restore();
}

}  // namespace kv

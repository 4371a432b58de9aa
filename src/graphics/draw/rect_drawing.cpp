/*
 * Draws boxes with an optional fill and border. DrawFramedRect snaps the rectangle, then chooses a
 * path for rounded corners, plain fills for a filled square box, or outlines for a bare border.
 * The pen belongs to the caller, and the width set on it here remains after the call.
 */
#include "graphics/draw/rect_drawing.h"

#include "graphics/draw/canvas_helper.h"
#include "platform/rounding.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace kv {

namespace {

QRectF SnapToPixels(const QRectF& rect)
{
    return QRectF(QPointF(RoundHalfEvenF(rect.left()), RoundHalfEvenF(rect.top())),
                  QPointF(RoundHalfEvenF(rect.right()), RoundHalfEvenF(rect.bottom())));
}

// A rectangle whose chosen corners are quarter circles; a radius larger than
// half a side is cut to it.
QPainterPath RoundedRectPath(const QRectF& r, double radius, TCorners corners)
{
    const double rx = std::min(radius, r.width() / 2), ry = std::min(radius, r.height() / 2);
    const auto corner = [&](TCorner c) { return corners.testFlag(c) && rx > 0 && ry > 0; };
    QPainterPath path;
    if (corner(TCorner::TopLeft)) {
        // The outline runs clockwise from the left edge. arcTo first draws a line from the current
        // point to the start of its arc, which supplies the straight sides.
        path.moveTo(r.left(), r.top() + ry);
        path.arcTo(r.left(), r.top(), 2 * rx, 2 * ry, 180, -90);
    } else {
        path.moveTo(r.topLeft());
    }
    if (corner(TCorner::TopRight))
        path.arcTo(r.right() - 2 * rx, r.top(), 2 * rx, 2 * ry, 90, -90);
    else
        path.lineTo(r.topRight());
    if (corner(TCorner::BottomRight))
        path.arcTo(r.right() - 2 * rx, r.bottom() - 2 * ry, 2 * rx, 2 * ry, 0, -90);
    else
        path.lineTo(r.bottomRight());
    if (corner(TCorner::BottomLeft))
        path.arcTo(r.left(), r.bottom() - 2 * ry, 2 * rx, 2 * ry, 270, -90);
    else
        path.lineTo(r.bottomLeft());
    path.closeSubpath();
    return path;
}

}  // namespace

QRectF GetShapeDrawRect(QRectF rect, double& thickness, bool& doFill)
{
    if (thickness <= 0)
        return rect;
    // A line 0.01 wide stands for a side the stroke covers entirely.
    constexpr double Hairline = 0.01;
    if (rect.width() < thickness) {
        doFill = false;
        thickness = std::min(rect.width(), rect.height());
        rect = QRectF(rect.center().x() - Hairline / 2, rect.top(), Hairline, rect.height());
    } else {
        rect.adjust(thickness / 2, 0, -thickness / 2, 0);
    }
    if (rect.height() < thickness) {
        doFill = false;
        thickness = std::min(rect.width(), rect.height());
        rect = QRectF(rect.left(), rect.center().y() - Hairline / 2, rect.width(), Hairline);
    } else {
        rect.adjust(0, thickness / 2, 0, -thickness / 2);
    }
    return rect;
}

void DrawRoundedBox(QPainter& canvas, const QRectF& rect, const QBrush& fill, QPen& stroke, bool doFill,
                    int borderSize, int radius, TCorners corners, float opacity)
{
    stroke.setWidthF(borderSize);
    const bool doStroke = borderSize > 0;
    double thickness = borderSize;
    // May clear doFill and reduce thickness, both local here. Without a border the shape is the
    // whole rectangle.
    const QRectF shape = GetShapeDrawRect(rect, thickness, doFill);
    const QPainterPath path = RoundedRectPath(shape, radius, corners);
    canvas.setOpacity(opacity);
    if (doFill)
        canvas.fillPath(path, fill);
    if (doStroke) {
        // A copy, so that a thickness reduced for a small box does not reach the caller's pen.
        QPen pen = stroke;
        pen.setWidthF(thickness);
        canvas.strokePath(path, pen);
    }
}

void DrawRectBorder(QPainter& canvas, const QRectF& rect, QPen& stroke, int n, float opacity)
{
    stroke.setWidthF(1);
    const QPen old = canvas.pen();
    canvas.setPen(stroke);
    TCanvasHelper::DrawFrameRect(canvas, rect, n, opacity);
    canvas.setPen(old);
}

void DrawFramedRect(QPainter& canvas, const QRectF& rect, const QBrush& fill, QPen& stroke, bool doFill,
                    int borderSize, int roundSize, TCorners corners, float opacity)
{
    const QRectF box = SnapToPixels(rect);
    if (roundSize > 0) {
        DrawRoundedBox(canvas, box, fill, stroke, doFill, borderSize, roundSize, corners, opacity);
        return;
    }
    // A negative border with fill draws nothing, which also keeps the inset below from growing the
    // box.
    if (doFill && borderSize >= 0) {
        canvas.setOpacity(opacity);
        if (borderSize > 0) {
            // Copied from the fill to keep its brush style; only the colour changes. The band
            // covers the whole box, so the inner fill has to come after it.
            QBrush band = fill;
            band.setColor(stroke.color());
            canvas.fillRect(box, band);
        }
        const QRectF inner = box.adjusted(borderSize, borderSize, -borderSize, -borderSize);
        // A border of 5 in a box 8 wide leaves an inner width of -2, and only the band is drawn.
        if (inner.width() > 0 && inner.height() > 0)
            canvas.fillRect(inner, fill);
    } else if (!doFill && borderSize > 0) {
        DrawRectBorder(canvas, box, stroke, borderSize, opacity);
    }
}

}  // namespace kv

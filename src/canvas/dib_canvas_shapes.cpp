/*
 * Draws filled and stroked rectangles, lines and bitmaps on the context's painter while a scene is
 * open. Rounded and cut shapes go through one path builder: Shape limits the radii, TangentPoint
 * finds where a side stops before its corner, AddCorner joins the two stops, and SidesPath strings
 * the sides together. Strokes are first moved inward by half their thickness so that they stay
 * within the given rectangle. Painter settings are not restored afterwards, so each drawing method
 * sets the opacity and any pen it needs.
 */
#include "canvas/dib_canvas.h"

#include "graphics/draw/canvas_helper.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace kv {

namespace {

// Control points of a quarter ellipse drawn as one cubic curve.
constexpr double Kappa = 0.5522847498;

// Radii are in device pixels and have already been limited by Shape. Corners not named in Corners
// stay sharp whatever the radii.
struct TCornerShape {
    TCorners Corners;
    TCornerType Type = TCornerType::Round;
    double RX = 0;
    double RY = 0;
};

// The rectangle's corners clockwise from the top left, and the side that
// leaves each one.
constexpr TCorner CornerOrder[4] = {TCorner::TopLeft, TCorner::TopRight, TCorner::BottomRight,
                                    TCorner::BottomLeft};
constexpr TSide SideOrder[4] = {TSide::Top, TSide::Right, TSide::Bottom, TSide::Left};

QPointF CornerPoint(const QRectF& r, int i)
{
    // Only the low two bits count, so corner 4 is corner 0 again and loops may run once round past
    // the last corner.
    switch (i & 3) {
    case 0: return r.topLeft();
    case 1: return r.topRight();
    case 2: return r.bottomRight();
    default: return r.bottomLeft();
    }
}

// Where the side arriving at corner i (entering) or leaving it stops short
// of the corner.
QPointF TangentPoint(const QRectF& r, int i, bool entering, const TCornerShape& shape)
{
    const QPointF p = CornerPoint(r, i);
    // Returning the corner itself is the sign for a sharp corner, which AddCorner tests for. Zero
    // and negative radii end up here too.
    if (!shape.Corners.testFlag(CornerOrder[i & 3]) || shape.RX <= 0 || shape.RY <= 0)
        return p;
    // Sides run right, down, left, up from corners 0..3.
    static constexpr int dx[4] = {1, 0, -1, 0};
    static constexpr int dy[4] = {0, 1, 0, -1};
    // The side arriving at corner i is the one before it, and adding 3 instead of subtracting 1
    // keeps the index positive at corner 0. For a 100 × 50 rectangle at (0, 0) with radii 10 and
    // 8, corner 1 at (100, 0) is entered at (90, 0) and left at (100, 8).
    const int side = entering ? (i + 3) & 3 : i & 3;
    const double sign = entering ? -1 : 1;
    return p + QPointF(sign * dx[side] * shape.RX, sign * dy[side] * shape.RY);
}

void AddCorner(QPainterPath& path, const QRectF& r, int i, const TCornerShape& shape)
{
    // The path must already have reached the entering tangent point; this adds only the piece from
    // there to the leaving one.
    const QPointF p = CornerPoint(r, i);
    const QPointF a = TangentPoint(r, i, true, shape);
    const QPointF b = TangentPoint(r, i, false, shape);
    if (a == p) {
        path.lineTo(p);
        return;
    }
    // The fourth point of the small rectangle formed by the corner and its two tangent points, on
    // the inside: (90, 0) + (100, 8) − (100, 0) = (90, 8).
    const QPointF inner = a + b - p;
    switch (shape.Type) {
    // Control points pulled towards the corner bulge the curve outwards; InnerRound pulls them
    // towards the inner point instead, which hollows the corner out.
    case TCornerType::Round: path.cubicTo(a + (p - a) * Kappa, b + (p - b) * Kappa, b); break;
    case TCornerType::Bevel: path.lineTo(b); break;
    case TCornerType::InnerRound: path.cubicTo(a + (inner - a) * Kappa, b + (inner - b) * Kappa, b); break;
    case TCornerType::InnerLine:
        path.lineTo(inner);
        path.lineTo(b);
        break;
    }
}

// The outline of the chosen sides; a rounded corner is drawn where both of
// its sides are.
QPainterPath SidesPath(const QRectF& r, const TCornerShape& shape, TSides sides)
{
    QPainterPath path;
    if (sides == AllSides) {
        // Starting behind corner 0 lets the loop treat all four corners alike: i = 4 is corner 0,
        // whose piece ends where the path began.
        path.moveTo(TangentPoint(r, 0, false, shape));
        for (int i = 1; i <= 4; ++i) {
            path.lineTo(TangentPoint(r, i, true, shape));
            AddCorner(path, r, i, shape);
        }
        path.closeSubpath();
        return path;
    }
    for (int s = 0; s < 4; ++s) {
        if (!sides.testFlag(SideOrder[s]))
            continue;
        if (!sides.testFlag(SideOrder[(s + 3) & 3]))
            path.moveTo(TangentPoint(r, s, false, shape));
        path.lineTo(TangentPoint(r, s + 1, true, shape));
        if (sides.testFlag(SideOrder[(s + 1) & 3]))
            AddCorner(path, r, s + 1, shape);
    }
    return path;
}

TCornerShape Shape(const QRectF& r, double rx, double ry, TCorners corners, TCornerType type)
{
    // A radius may take at most half a side, so that neighbouring corners do not overlap: 30 on a
    // rectangle 40 high becomes 20. The rectangle must be normalized, since a negative width would
    // turn the radius negative and the corners sharp.
    return {corners, type, std::min(rx, r.width() / 2), std::min(ry, r.height() / 2)};
}

// Strokes stay inside their rectangle.
QRectF StrokeRect(QRectF r, double thickness)
{
    // Normalizing comes first because the inset would enlarge a flipped rectangle. A stroke of 4
    // on a span of 0 to 100 runs along 2 and 98 and so paints exactly up to 0 and 100.
    r = r.normalized();
    return r.adjusted(thickness / 2, thickness / 2, -thickness / 2, -thickness / 2);
}

QPen SolidPen(const QColor& color, double width)
{
    // Flat caps end a line exactly at its end points, where Qt's default square cap would add half
    // the width; miter joins keep rectangle corners pointed.
    return QPen(color, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
}

void StrokePath(QPainter& painter, const QPainterPath& path, const QPen& pen, float opacity)
{
    painter.setOpacity(opacity);
    painter.setPen(pen);
    // drawPath also fills with the current brush, so a brush left on the painter would cover the
    // inside.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

}  // namespace

void TDibCanvas::FillRect(const QRectF& Rt, TColor AColor, float AOpacity)
{
    if (QPainter* painter = Painter()) {
        painter->setOpacity(AOpacity);
        painter->fillRect(DeviceRect(Rt), CanvasColor(AColor));
    }
}

void TDibCanvas::FillRect(const QRectF& Rt, float XRadius, float YRadius, TCorners Corners, TAlphaColor AColor,
                          float AOpacity)
{
    QPainter* painter = Painter();
    if (!painter)
        return;
    const QRectF r = DeviceRect(Rt).normalized();
    const QPainterPath path =
        SidesPath(r, Shape(r, XRadius * FScale, YRadius * FScale, Corners, TCornerType::Round), AllSides);
    painter->setOpacity(AOpacity);
    // The colour's own alpha and AOpacity multiply: an alpha of one half drawn at 0.5 covers about
    // a quarter.
    painter->fillPath(path, QColor::fromRgba(AColor));
}

void TDibCanvas::Line(float x1, float y1, float x2, float y2, TColor AColor, float AOpacity, float ALineWidth)
{
    if (QPainter* painter = Painter()) {
        painter->setOpacity(AOpacity);
        // The line is centred on its two points, half the thickness falling on either side; no
        // inset is made here as it is for rectangles.
        painter->setPen(SolidPen(CanvasColor(AColor), double(ALineWidth) * FScale));
        painter->drawLine(DevicePoint(x1, y1), DevicePoint(x2, y2));
    }
}

void TDibCanvas::Rectangle(float x1, float y1, float x2, float y2, TColor AColor, float LineWidth, float AOpacity)
{
    // The corners may come in any order, as StrokeRect normalizes the rectangle.
    Rectangle(QRectF(QPointF(x1, y1), QPointF(x2, y2)), AColor, LineWidth, AOpacity);
}

void TDibCanvas::Rectangle(const QRectF& Rt, TColor AColor, float LineWidth, float AOpacity)
{
    if (QPainter* painter = Painter()) {
        const double thickness = double(LineWidth) * FScale;
        QPainterPath path;
        path.addRect(StrokeRect(DeviceRect(Rt), thickness));
        StrokePath(*painter, path, SolidPen(CanvasColor(AColor), thickness), AOpacity);
    }
}

void TDibCanvas::Rectangle(const QRectF& ARect, float XRadius, float YRadius, TCorners ACorners,
                           const QPen& AStroke, float AOpacity, TCornerType ACornerType)
{
    QPainter* painter = Painter();
    if (!painter)
        return;
    QPen pen = AStroke;
    // Only the width changes in the copy; the caller's colour, dashes, caps and joins stay. It
    // must be scaled before StrokeRect, which insets by the final thickness.
    pen.setWidthF(AStroke.widthF() * FScale);
    const QRectF r = StrokeRect(QRectF(ARect.topLeft() * FScale, ARect.bottomRight() * FScale), pen.widthF());
    StrokePath(*painter,
               SidesPath(r, Shape(r, XRadius * FScale, YRadius * FScale, ACorners, ACornerType), AllSides), pen,
               AOpacity);
}

void TDibCanvas::DrawRectSides(const QRectF& ARect, float XRadius, float YRadius, TCorners ACorners,
                               TAlphaColor AColor, TSides ASides, float LineWidth, float AOpacity,
                               TCornerType ACornerType)
{
    QPainter* painter = Painter();
    if (!painter)
        return;
    const double thickness = double(LineWidth) * FScale;
    // The inset applies to all four sides, drawn or not, so a chosen side lies where the full
    // outline would have it.
    const QRectF r = StrokeRect(DeviceRect(ARect), thickness);
    StrokePath(*painter, SidesPath(r, Shape(r, XRadius * FScale, YRadius * FScale, ACorners, ACornerType), ASides),
               SolidPen(QColor::fromRgba(AColor), thickness), AOpacity);
}

void TDibCanvas::DrawBitmap(const QImage& Bm, float X, float Y)
{
    QPainter* painter = Painter();
    if (!painter || Bm.isNull())
        return;
    // The opacity of the last shape is still set on the painter and would otherwise fade the
    // bitmap.
    painter->setOpacity(1);
    painter->drawImage(QPointF(X, Y), Bm);
}

}  // namespace kv

#include "graphics/draw/canvas_helper.h"

#include "platform/rounding.h"

#include <QPainter>
#include <QPolygonF>
#include <algorithm>

namespace kv {

QColor CanvasColor(TColor color)
{
    return QColor::fromRgba(ColorToAlphaColor(color));
}

namespace {

enum class TDash { Solid, Dash, Dot, DashDot, DashDotDot };

// Dash and gap lengths in units of the line thickness; with flat caps a dash
// of 3 is three pixels of a one-pixel line.
QPen DecorationPen(TColor color, TDash dash)
{
    QPen pen(CanvasColor(color), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    switch (dash) {
    case TDash::Solid: break;
    case TDash::Dash: pen.setDashPattern({3, 1}); break;
    case TDash::Dot: pen.setDashPattern({1, 1}); break;
    case TDash::DashDot: pen.setDashPattern({3, 1, 1, 1}); break;
    case TDash::DashDotDot: pen.setDashPattern({3, 1, 1, 1, 1, 1}); break;
    }
    return pen;
}

TDash UnderlineDash(uint16_t style)
{
    switch (style) {
    case 5:
    case 6: return TDash::Dash;
    case 7:
    case 8: return TDash::Dot;
    case 9:
    case 10: return TDash::DashDot;
    case 11:
    case 12: return TDash::DashDotDot;
    default: return TDash::Solid;
    }
}

}  // namespace

void TCanvasHelper::DrawHorzLines(QPainter& canvas, float x1, float y1, float x2, int count, uint16_t opacity,
                                  float scale)
{
    if (count < 1)
        return;
    const double left = x1 * scale, right = x2 * scale, top = y1 * scale;
    canvas.setOpacity(opacity / 100.0);
    for (int i = 0; i < count; ++i)
        canvas.drawLine(QPointF(left, top + i + 0.5), QPointF(right, top + i + 0.5));
}

void TCanvasHelper::DrawZigzag(QPainter& canvas, float x1, float y1, float x2, int amplitude, uint16_t opacity,
                               float scale)
{
    const int a = std::max(amplitude, 1);
    const int n = RoundHalfEven(double(x2) - x1) / 6;
    if (n < 0)
        return;
    const auto at = [scale](double x, double y) { return QPointF((x + 0.5) * scale, (y + 0.5) * scale); };
    const double low = y1 + a, high = y1 - a;
    QPolygonF line;
    line << at(x1, low);
    for (int u = 0; u <= n; ++u) {
        const double v = x1 + 6.0 * u;
        const double peak = std::min<double>(v + 3, x2);
        line << at(peak, high);
        if (x2 > peak)
            line << at(std::min<double>(v + 6, x2), low);
    }
    canvas.setOpacity(opacity / 100.0);
    canvas.drawPolyline(line);
}

// Style  drawn (W = lineWidth, at least 1; r = lineWidth as given, so the
//        odd dashed styles draw nothing for a lineWidth below 1)
//  1     a band of 2W lines            2   a band of W lines
//  3     two bands of 2W, 2W + 1 apart 4   two bands of W, 2W apart
//  5, 6  dashed, r or W lines          7, 8   dotted
//  9, 10 dash-dot                      11, 12 dash-dot-dot
//  13    a zigzag of amplitude r       14  two zigzags, W apart
void TCanvasHelper::DrawUnderline(QPainter& canvas, float x, float y, int width, int yOffset, uint16_t style,
                                  int extra, int lineWidth, TColor color, uint16_t opacity)
{
    const int w = std::max(lineWidth, 1), r = lineWidth;
    const float top = y + yOffset + extra, right = x + width;
    canvas.setPen(DecorationPen(color, UnderlineDash(style)));
    const auto band = [&](float at, int count) { DrawHorzLines(canvas, x, at, right, count, opacity, 1); };
    switch (style) {
    case 1: band(top, 2 * w); break;
    case 3:
        band(top, 2 * w);
        band(top + 2 * w + 1, 2 * w);
        break;
    case 4:
        band(top, w);
        band(top + 2 * w, w);
        break;
    case 5:
    case 7:
    case 9:
    case 11: band(top, r); break;
    case 13: DrawZigzag(canvas, x, top, right, r, opacity, 1); break;
    case 14:
        DrawZigzag(canvas, x, top, right, r, opacity, 1);
        DrawZigzag(canvas, x, top - w, right, r, opacity, 1);
        break;
    default: band(top, w); break;
    }
}

void TCanvasHelper::DrawStrikeOut(QPainter& canvas, float x, float y, int width, int yOffset, uint16_t style,
                                  int extra, int lineWidth, TColor color, uint16_t opacity)
{
    const int w = std::max(lineWidth, 1);
    const float middle = y + yOffset / 2 + extra, right = x + width;
    canvas.setPen(DecorationPen(color, TDash::Solid));
    if (style == 1) {
        DrawHorzLines(canvas, x, middle, right, w, opacity, 1);
    } else if (style == 2) {
        DrawHorzLines(canvas, x, middle - w, right, w, opacity, 1);
        DrawHorzLines(canvas, x, middle + w, right, w, opacity, 1);
    }
}

// Each outline is the ring of one-pixel strips just inside the rectangle, as a
// one-pixel pen along the rectangle inset by half a pixel would cover it with
// mitred corners; strips are filled, since thin pens lose their corners.
void TCanvasHelper::DrawFrameRect(QPainter& canvas, const QRectF& rt, int count, float opacity)
{
    QPen pen = canvas.pen();
    pen.setWidthF(1);
    pen.setJoinStyle(Qt::MiterJoin);
    canvas.setPen(pen);
    canvas.setOpacity(opacity);
    const QBrush brush = pen.brush();
    QRectF r = rt;
    for (int i = 0; i < count && r.width() >= 1 && r.height() >= 1; ++i) {
        if (r.width() <= 2 || r.height() <= 2) {
            canvas.fillRect(r, brush);
            break;
        }
        canvas.fillRect(QRectF(r.left(), r.top(), r.width(), 1), brush);
        canvas.fillRect(QRectF(r.left(), r.bottom() - 1, r.width(), 1), brush);
        canvas.fillRect(QRectF(r.left(), r.top() + 1, 1, r.height() - 2), brush);
        canvas.fillRect(QRectF(r.right() - 1, r.top() + 1, 1, r.height() - 2), brush);
        r.adjust(1, 1, -1, -1);
    }
}

}  // namespace kv

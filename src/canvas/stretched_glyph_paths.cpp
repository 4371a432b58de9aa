#include "canvas/stretched_glyph_paths.h"

#include "canvas/dib_canvas.h"

#include <QPolygonF>

namespace kv {

QPainterPath BuildHatPath(TDibCanvas& canvas, const QRectF& R)
{
    const double s = canvas.ScaleFactor();
    const QRectF r(R.topLeft() * s, R.bottomRight() * s);
    // Glyph proportions of a hat at the font's point size in device pixels.
    const double size = double(canvas.Font().Size) * s;
    const double height = size * 0.25;
    const double stroke = size * 0.07;
    const double mid = r.center().x();
    QPolygonF hat;
    hat << QPointF(r.left(), r.top() + height) << QPointF(mid, r.top()) << QPointF(r.right(), r.top() + height)
        << QPointF(r.right(), r.top() + height + stroke) << QPointF(mid, r.top() + stroke)
        << QPointF(r.left(), r.top() + height + stroke);
    QPainterPath path;
    path.addPolygon(hat);
    path.closeSubpath();
    // Half a pixel puts the edges on pixel centres.
    path.translate(s / 2, s / 2);
    return path;
}

}  // namespace kv

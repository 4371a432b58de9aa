/*
 * Measures, moves, scales and fills outlines that are held as numbered entries. PathBounds and
 * ScalePath walk the entries themselves, while TranslatePath hands the whole range to MovePoints.
 * A move changes coordinates but not the number or order of entries, so callers can go on naming
 * points by index between steps.
 */
#include "canvas/symbols/glyph_path.h"

#include "graphics/geometry/path_text.h"

#include <QColor>
#include <QPainter>
#include <vector>

namespace kv {

QRectF PathBounds(const TPathDataEx& path)
{
    bool any = false;
    qreal left = 0, top = 0, right = 0, bottom = 0;
    const auto take = [&](QPointF p) {
        if (!any) {
            left = right = p.x();
            top = bottom = p.y();
            any = true;
            return;
        }
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    };
    for (qsizetype i = 0; i < path.Count(); ++i) {
        const TPathPointEx& p = path.Points(i);
        if (p.Kind == TPathPointKind::Close)
            continue;  // its point is the start of its figure, already taken
        // A curve lies inside the hull of its end and control points, so the box encloses it but
        // can be larger: from (0, 0) to (10, 0) with both controls at y = 8 the box is 8 high,
        // though the curve reaches only 6.
        take(p.Point);
        if (p.Kind == TPathPointKind::CurveTo) {
            take(p.CtrPoint1);
            take(p.CtrPoint2);
        }
    }
    return any ? QRectF(QPointF(left, top), QPointF(right, bottom)) : QRectF();
}

void TranslatePath(TPathDataEx& path, QPointF offset)
{
    // An empty path gives last = -1, and the loop in MovePoints then does not run.
    MovePoints(path, 0, path.Count() - 1, offset.x(), offset.y());
}

void ScalePath(TPathDataEx& path, qreal sx, qreal sy)
{
    const auto scaled = [sx, sy](QPointF p) { return QPointF(p.x() * sx, p.y() * sy); };
    std::vector<TPathPointEx> points;
    points.reserve(size_t(path.Count()));
    for (qsizetype i = 0; i < path.Count(); ++i) {
        TPathPointEx p = path.Points(i);
        p.Point = scaled(p.Point);
        p.CtrPoint1 = scaled(p.CtrPoint1);
        p.CtrPoint2 = scaled(p.CtrPoint2);
        points.push_back(p);
    }
    // The point list is only reachable through its text form.
    path.SetData(PathText(points));
}

void MovePoints(TPathDataEx& path, qsizetype first, qsizetype last, qreal dx, qreal dy)
{
    for (qsizetype i = first; i <= last; ++i)
        path.MoveRelPointTo(i, float(dx), float(dy));
}

void FillPath(QPainter& painter, const TPathDataEx& path, TAlphaColor color, qreal opacity)
{
    QColor c = QColor::fromRgba(color);
    // The opacity multiplies the colour's own alpha: an alpha of 0.5 at opacity 0.5 fills at 0.25.
    c.setAlphaF(float(c.alphaF() * std::clamp(opacity, 0.0, 1.0)));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path.ToPath(), c);
    painter.restore();
}

}  // namespace kv

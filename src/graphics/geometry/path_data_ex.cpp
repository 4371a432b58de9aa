/*
 * Converts between a painter path, path text and an editable list of points, and moves single
 * points of that list. Points made here pass through Single, so their coordinates are
 * single-precision values held in doubles. The text side is left to ParsePathText and PathText,
 * which work on the same list. Both move methods end in MoveRelPointTo, where a curve's control
 * points follow its end point.
 */
#include "graphics/geometry/path_data_ex.h"

#include "graphics/geometry/path_text.h"

#include <cmath>
#include <limits>

namespace kv {

namespace {

// A double as the nearest single; beyond the single range it becomes an
// infinity (a plain conversion would be undefined there).
double Single(double v)
{
    constexpr double max = std::numeric_limits<float>::max();
    // Infinities and NaN skip this branch and survive the cast below; only finite values that are
    // too large need replacing.
    if (std::isfinite(v) && std::fabs(v) > max)
        return std::copysign(std::numeric_limits<double>::infinity(), v);
    return float(v);
}

QPointF Single(QPointF p)
{
    return QPointF(Single(p.x()), Single(p.y()));
}

}  // namespace

TPathPointEx TPathPointEx::Create(TPathPointKind kind, QPointF point)
{
    return {kind, Single(point), QPointF(), QPointF()};
}

TPathPointEx TPathPointEx::CreateCurve(QPointF cp1, QPointF cp2, QPointF point)
{
    return {TPathPointKind::CurveTo, Single(point), Single(cp1), Single(cp2)};
}

void TPathDataEx::PathFrom(const QPainterPath& path)
{
    FPathData.clear();
    const int count = path.elementCount();
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            FPathData.push_back(TPathPointEx::Create(TPathPointKind::MoveTo, e));
            break;
        case QPainterPath::LineToElement:
            FPathData.push_back(TPathPointEx::Create(TPathPointKind::LineTo, e));
            break;
        case QPainterPath::CurveToElement:
            // A curve's first control point is followed by its second and its end.
            if (i + 2 < count) {
                // Three painter elements become one entry, so list indexes differ from element
                // indexes once a path has a curve.
                FPathData.push_back(TPathPointEx::CreateCurve(e, path.elementAt(i + 1), path.elementAt(i + 2)));
                // The loop's own increment steps over the third element.
                i += 2;
            }
            break;
        case QPainterPath::CurveToDataElement: break;  // taken with the curve it belongs to
        }
    }
}

QString TPathDataEx::Data() const
{
    return PathText(FPathData);
}

// Any earlier points are lost even when the text is refused, because the parser clears the list
// first.
bool TPathDataEx::SetData(QStringView text)
{
    return ParsePathText(text, FPathData);
}

QPainterPath TPathDataEx::ToPath() const
{
    QPainterPath path;
    for (const TPathPointEx& p : FPathData) {
        switch (p.Kind) {
        case TPathPointKind::MoveTo: path.moveTo(p.Point); break;
        case TPathPointKind::LineTo: path.lineTo(p.Point); break;
        case TPathPointKind::CurveTo: path.cubicTo(p.CtrPoint1, p.CtrPoint2, p.Point); break;
        case TPathPointKind::Close: path.closeSubpath(); break;
        }
    }
    return path;
}

void TPathDataEx::MovePointTo(qsizetype index, QPointF pt)
{
    if (index < 0 || index >= Count())
        return;
    const QPointF& at = FPathData[size_t(index)].Point;
    // Going through the difference carries the control points along: moving a curve's end from
    // (10, 5) to (12, 4) gives dx = 2, dy = -1, and a control point at (8, 8) goes to (10, 7).
    MoveRelPointTo(index, float(Single(pt.x())) - float(at.x()), float(Single(pt.y())) - float(at.y()));
}

void TPathDataEx::MoveRelPointTo(qsizetype index, float dx, float dy)
{
    if (index < 0 || index >= Count())
        return;
    TPathPointEx& p = FPathData[size_t(index)];
    const auto moved = [dx, dy](QPointF q) { return QPointF(float(q.x()) + dx, float(q.y()) + dy); };
    p.Point = moved(p.Point);
    if (p.Kind == TPathPointKind::CurveTo) {
        p.CtrPoint1 = moved(p.CtrPoint1);
        p.CtrPoint2 = moved(p.CtrPoint2);
    }
}

}  // namespace kv

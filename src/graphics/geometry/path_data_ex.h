#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <vector>

namespace kv {

enum class TPathPointKind : uint8_t { MoveTo, LineTo, CurveTo, Close };

// One point of an editable path. Coordinates are held at single precision,
// as the path texts of the glyph tables were written from such values.
struct TPathPointEx {
    TPathPointKind Kind = TPathPointKind::MoveTo;
    QPointF Point;      // the end point; for a close, the start of its figure
    QPointF CtrPoint1;  // the control points of a curve, (0, 0) otherwise
    QPointF CtrPoint2;

    static TPathPointEx Create(TPathPointKind kind, QPointF point);
    static TPathPointEx CreateCurve(QPointF cp1, QPointF cp2, QPointF point);
};

// A vector path as a list of points that can be moved one by one; glyph
// outlines are stretched this way and written back as path text. Point i is
// entry i of the list: a curve is one entry and a close is one entry, so the
// indexes of a path text are the same whether or not a figure is closed.
class TPathDataEx {
public:
    // Replaces the list by the points of path. A painter path records no
    // closes; a path that has them comes in through SetData.
    void PathFrom(const QPainterPath& path);

    // index must lie in 0..Count() - 1.
    const TPathPointEx& Points(qsizetype index) const { return FPathData.at(size_t(index)); }
    qsizetype Count() const { return qsizetype(FPathData.size()); }

    // "M x,y L x,y C x1,y1 x2,y2 x,y Z ", numbers with "." and up to 15
    // significant digits.
    QString Data() const;
    // Reads SVG path data (absolute and relative moves, lines, curves, arcs and
    // closes). Malformed text leaves the list empty and gives false.
    bool SetData(QStringView text);
    QPainterPath ToPath() const;

    // Index outside the list: nothing happens. A curve moves with both of its
    // control points.
    void MovePointTo(qsizetype index, QPointF pt);
    void MoveRelPointTo(qsizetype index, float dx, float dy);

private:
    std::vector<TPathPointEx> FPathData;
};

}  // namespace kv

#pragma once

#include <QPainterPath>
#include <QRectF>
#include <cstdint>
#include <memory>

class QBrush;
class QPainter;
class QPen;

namespace kv {

// The set operation that merges the rectangles.
enum class TPathClipType : uint8_t { pctIntersection, pctUnion, pctDifference, pctXor };

// Rectangles merged into one outline by the polygon-clipping library and
// drawn on a painter, so that regions which touch or overlap show as one
// shape without inner edges. Built for one drawing: add the rectangles,
// draw once.
class TClipperPath {
public:
    TClipperPath();
    ~TClipperPath();
    TClipperPath(const TClipperPath&) = delete;
    TClipperPath& operator=(const TClipperPath&) = delete;

    // One closed subject polygon, its corners rounded to whole units (halves
    // to the even neighbour): the library works on integers.
    void AddRectangle(const QRectF& r);

    // The merged outline, every point moved by −offset on both axes; empty
    // when the operation fails.
    QPainterPath Outline(TPathClipType type, double offset) const;
    // Strokes the outline with the pen given, or the painter's own, moved
    // back by half the pen's width so that the line lies on the edges.
    void DrawPath(QPainter& canvas, TPathClipType type, float opacity, const QPen* pen = nullptr) const;
    // Fills the outline with the brush given, or the painter's own.
    void FillPath(QPainter& canvas, TPathClipType type, float opacity, const QBrush* brush = nullptr) const;

private:
    struct TEngine;
    std::unique_ptr<TEngine> FClipper;
};

}  // namespace kv

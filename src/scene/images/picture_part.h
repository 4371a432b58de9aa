#pragma once

#include <QRectF>

class QPainter;

namespace kv {

class TDibObject;

// The image lists draw with the canvas's own picture drawing: the source
// rectangle src of the picture into dst, smooth, at opacity 0..1. The canvas
// transform applies; the canvas state is left as it was.
void DrawPicturePart(QPainter& canvas, const TDibObject& dib, const QRectF& src, const QRectF& dst, float opacity);

}  // namespace kv

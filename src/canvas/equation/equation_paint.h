#pragma once

#include "graphics/draw/colors.h"

#include <QPointF>

class QPainterPath;

namespace kv {

class TDibCanvas;
class TSymbolObject;

// Drawing of the glyphs and marks of equation elements. Their paths are in
// device pixels without the canvas origin; these add the origin, smooth the
// edges and draw the colour opaque. Outside a scene nothing is drawn.
void FillDevicePath(TDibCanvas& canvas, const QPainterPath& path, TColor color);
void StrokeDevicePath(TDibCanvas& canvas, const QPainterPath& path, TColor color, double thickness);
// A symbol with its path's origin at a device point.
void DrawDeviceSymbol(TDibCanvas& canvas, const TSymbolObject& symbol, QPointF at, TColor color);

}  // namespace kv

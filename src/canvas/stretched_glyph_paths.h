#pragma once

#include <QPainterPath>
#include <QRectF>

namespace kv {

class TDibCanvas;

// The wide hat over an angle's name, stretched across R (canvas units, so
// R × ScaleFactor in device pixels), its top on R's top, sized by the
// canvas's current font. The path is in device pixels, without the canvas
// origin, ready to fill on the canvas's painter.
//
// The hat is a built-in chevron band from R's left edge to its right edge.
QPainterPath BuildHatPath(TDibCanvas& canvas, const QRectF& R);

}  // namespace kv

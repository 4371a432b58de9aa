#pragma once

#include <QPainterPath>
#include <QRectF>

namespace kv {

class TDibCanvas;

// Marks whose length follows what they decorate: a glyph of the symbol
// table placed at a target rectangle R (canvas units) and stretched by
// moving numbered points of its outline. The glyph is made at the canvas's
// current font size, so callers set the element's size first. Every path is
// in device pixels (R × ScaleFactor), without the canvas origin, ready to
// fill on the canvas's painter. An outline with fewer points than a stretch
// names (the stand-in circle of a missing table, say) comes back unstretched.
//
// A rectangle narrower than the glyph moves the stretched points inwards:
// nothing is clamped.

// The shaft's left end moved to R's left; the head at R's right.
QPainterPath BuildRightArrowPath(TDibCanvas& canvas, const QRectF& R);
QPainterPath BuildLeftArrowPath(TDibCanvas& canvas, const QRectF& R);
// Left head at R's left, the right head moved to R's right.
QPainterPath BuildDoubleArrowPath(TDibCanvas& canvas, const QRectF& R);
// Style 2 the left arrow, 3 the double arrow, any other the right arrow.
QPainterPath BuildArrowPath(TDibCanvas& canvas, const QRectF& R, int32_t style);
// A bar from R's left to its right, at R's top.
QPainterPath BuildOverMarkPath(TDibCanvas& canvas, const QRectF& R);
// The wide hat over an angle's name, centred on R with its tips on R's
// sides; the inner shoulders stay an eighth of the stretch short of the tips.
QPainterPath BuildHatPath(TDibCanvas& canvas, const QRectF& R);
// The upper part of the ellipse inscribed in R, from 200° over 140°
// clockwise on the screen. R is taken in device pixels as it is.
QPainterPath BuildArcPath(TDibCanvas& canvas, const QRectF& R);
// The arrow head alone, pointing right, its bounds starting at (0, 0).
QPainterPath BuildArrowHeadPath(TDibCanvas& canvas);
// A brace under R's width, opening upward, its top on R's top.
QPainterPath BuildHorzBracePath(TDibCanvas& canvas, const QRectF& R);

}  // namespace kv

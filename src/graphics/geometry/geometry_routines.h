#pragma once

#include <QPoint>
#include <QRect>
#include <cstdint>

namespace kv {

// Angles are degrees clockwise on the screen (y grows downwards): 0 up,
// 90 right, 180 down, 270 left.

// value minus the whole multiples of n that fit in its whole part; the
// fraction stays and the sign follows value: (370.5, 360) is 10.5 and
// (-10, 360) is -10. Not a number for n = 0.
double FloatMod(double value, int32_t n);

// The class of an angle taken into 0..360: 0, 45, 90 … 315 for the exact
// directions, 1 to 8 for the open octants between them (1 between 0 and 45);
// 0 for an angle that stays negative (below -360) or is not a number.
int32_t AngleOctant(double angle);

// Where a ray from (x, y) in direction angle reaches the line of an edge of r
// (not clipped to its corners). A point outside r gives itself; a point on the
// left or top edge looks for that edge 10 pixels further out.
QPoint RayExitPoint(double angle, int32_t x, int32_t y, const QRect& r);

// The direction from the first point to the second, 0 to 360, measuring each
// distance as a pixel count (one more than the difference); 0 for points
// that are equal within single precision.
double GetLineAngle(float x1, float y1, float x2, float y2);

float PointDistance(float x1, float y1, float x2, float y2);

}  // namespace kv

#pragma once

#include "scene/geometry/rect_f.h"

class QTransform;

namespace kv {

class TDGObjBase;

// Where a point of a scaled, mirrored, rotated or skewed object lands on the
// scene, and which point of the object lies under a point of the scene, the
// same way for every kind that draws so: hit tests, collisions and clicks
// then agree with the picture.
//
// The routines read only the object's position, size, flips and rectangle;
// the caller passes the transform. Center is the origin as a fraction of the
// object's size (C = Center × size, in object coordinates); angles are degrees,
// clockwise on the screen; a negative flip mirrors its axis about C. Every
// result is single precision, with the products in between taken in double.
//
// A scale of 0 has no inverse: the routines that undo a scale put every
// point of that axis on the origin instead of dividing by it.

// The skew of the routines below as a row-vector matrix: x shifts by
// tan(degrees) times the distance below the line through c, or, vertical,
// y by that times the distance right of it.
QTransform SkewAbout(double degrees, bool vertical, TPointF c);

// A turn by some degrees, its cosine and sine worked out once for all the
// points it turns: a hit test asks a point for every pixel it scans.
struct TTurn {
    double Degrees = 0;
    double Cos = 1, Sin = 0;

    static TTurn Of(double degrees);
    // p turned about (0, 0): (x cos a - y sin a, x sin a + y cos a).
    TPointF Apply(TPointF p) const { return {float(p.X * Cos - p.Y * Sin), float(p.X * Sin + p.Y * Cos)}; }
};

// p turned about (0, 0), as TTurn::Of(degrees).Apply(p).
TPointF RotatePoint(TPointF p, double degrees);

// Object coordinates through scale, flip and rotation about C.
TPointF TransformObjPoint(float x, float y, const TDGObjBase& o, TPointF center, float angle, float scaleX,
                          float scaleY);
TRectF GetTransformedObjRect(const TDGObjBase& o, TPointF center, float angle, float scaleX, float scaleY);
// A scene point back into object coordinates: undoes TransformObjPoint.
TPointF UntransformObjPoint(float x, float y, const TDGObjBase& o, TPointF center, float angle, float scaleX,
                            float scaleY);
// The same with the turn back (by -angle) worked out already.
TPointF UntransformObjPoint(float x, float y, const TDGObjBase& o, TPointF center, const TTurn& unturn,
                            float scaleX, float scaleY);

// Flip and rotation only.
TPointF UnrotateObjPoint(float x, float y, const TDGObjBase& o, TPointF center, float angle);
TRectF GetRotatedObjRect(const TDGObjBase& o, TPointF center, float angle);

// Rotation and skew, no flips. The skew is horizontal (x shifts by the
// distance below the origin line) unless vertical; it counts only when
// skewOn is set and skewAngle is not 0.
TPointF UnskewObjPoint(float x, float y, const TDGObjBase& o, float angle, bool skewOn, bool vertical,
                       float skewAngle, TPointF center);
TRectF GetSkewedObjRect(const TDGObjBase& o, float angle, bool skewOn, bool vertical, float skewAngle,
                        TPointF center);
TPointF UnskewObjPointCentered(float x, float y, const TDGObjBase& o, float angle, bool skewOn, bool vertical,
                               float skewAngle);
TRectF GetSkewedObjRectCentered(const TDGObjBase& o, float angle, bool skewOn, bool vertical, float skewAngle);

// Scale, rotation and skew, no flips; any non-zero skewAngle skews, whatever skewOn says.
TPointF UnscaleSkewObjPoint(float x, float y, const TDGObjBase& o, float angle, TPointF scale, bool skewOn,
                            bool vertical, float skewAngle, TPointF center);
TRectF GetScaleSkewedObjRect(const TDGObjBase& o, float angle, TPointF scale, bool skewOn, bool vertical,
                             float skewAngle, TPointF center);

}  // namespace kv

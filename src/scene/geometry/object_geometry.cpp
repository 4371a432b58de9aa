/*
 * Maps points and bounding rectangles of scene objects through flip, scale, rotation and skew
 * about a chosen centre. Point maps give their result relative to the object's position; the
 * rectangle functions map four corners that way, and Bounds adds the position back.
 * TransformObjPoint takes a point already relative to the position, while the Un... functions take
 * scene coordinates and subtract it themselves. Sums are worked out in double and stored as
 * singles. No state is kept; the object is only read.
 */
#include "scene/geometry/object_geometry.h"

#include "scene/object/dg_obj_base.h"

#include <QTransform>
#include <algorithm>
#include <cmath>

namespace kv {
namespace {

constexpr double DegToRad = 0.017453292519943295;

TPointF Single(double x, double y)
{
    return {float(x), float(y)};
}

// The centre is a fraction of the object's size: (0.5, 0.5) on a 200 x 100 object gives (100, 50).
TPointF Origin(const TDGObjBase& o, TPointF center)
{
    return Single(double(center.X) * o.Width(), double(center.Y) * o.Height());
}

// Flipping twice restores the point, so maps in both directions use it: forward before the turn,
// backward after it.
TPointF Flip(TPointF p, const TDGObjBase& o)
{
    return {o.FlipX() < 0 ? -p.X : p.X, o.FlipY() < 0 ? -p.Y : p.Y};
}

TPointF Plus(TPointF a, TPointF b)
{
    return Single(double(a.X) + b.X, double(a.Y) + b.Y);
}

// The inverse of a scale factor; a zero scale has none and maps onto the origin.
double Inverse(float scale)
{
    return scale == 0 ? 0.0 : 1.0 / scale;
}

// (p - position - C), the start of every map from scene coordinates.
TPointF FromOrigin(float x, float y, const TDGObjBase& o, TPointF c)
{
    return Single(double(x) - o.XPos() - c.X, double(y) - o.YPos() - c.Y);
}

// After a turn or flip any corner can be the outermost, so all four are compared on both axes.
// minmax over a list returns values, not references, so the bindings stay valid.
TRectF Bounds(const TPointF (&p)[4], float dx, float dy)
{
    const auto [minX, maxX] = std::minmax({p[0].X, p[1].X, p[2].X, p[3].X});
    const auto [minY, maxY] = std::minmax({p[0].Y, p[1].Y, p[2].Y, p[3].Y});
    return {float(double(minX) + dx), float(double(minY) + dy), float(double(maxX) + dx),
            float(double(maxY) + dy)};
}

// The rectangle of a forward map of the four corners of the object at its position.
template <typename Map> TRectF CornerBounds(const TDGObjBase& o, Map map)
{
    // The map takes scene coordinates but must return points relative to the position, since
    // Bounds adds l and t again. Four corners are enough because the maps used here keep straight
    // lines straight.
    const float l = o.XPos(), t = o.YPos();
    const float r = float(double(l) + o.Width()), b = float(double(t) + o.Height());
    const TPointF corners[4] = {map(l, t), map(r, t), map(l, b), map(r, b)};
    return Bounds(corners, l, t);
}

// Row-vector matrices as the stored transforms of the scene: in a · b, a acts first.
QTransform Translate(double dx, double dy)
{
    return QTransform::fromTranslate(dx, dy);
}

QTransform Rot(double degrees)
{
    // With row vectors x' = c * x - s * y and y' = s * x + c * y, so 90 degrees takes (1, 0) to
    // (0, 1).
    const double a = degrees * DegToRad, c = std::cos(a), s = std::sin(a);
    return QTransform(c, s, -s, c, 0, 0);
}

TPointF Apply(const QTransform& m, float x, float y, const TDGObjBase& o)
{
    const QPointF p = m.map(QPointF(double(x) - o.XPos(), double(y) - o.YPos()));
    return Single(p.x(), p.y());
}

TPointF SkewMap(float x, float y, const TDGObjBase& o, float angle, bool skewOn, bool vertical, float skewAngle,
                TPointF center)
{
    const TPointF c = Origin(o, center);
    // The turn acts before the skew, both about c. Without a skew a plain rotation does, and no
    // matrices are built.
    if (skewOn && skewAngle != 0) {
        const QTransform m =
            Translate(-c.X, -c.Y) * Rot(angle) * Translate(c.X, c.Y) * SkewAbout(skewAngle, vertical, c);
        return Apply(m, x, y, o);
    }
    return Plus(RotatePoint(FromOrigin(x, y, o, c), angle), c);
}

TPointF ScaleSkewMap(float x, float y, const TDGObjBase& o, float angle, double sx, double sy, bool vertical,
                     float skewAngle, TPointF center)
{
    const TPointF c = Origin(o, center);
    // The order matters: scaling after the turn would stretch along the scene's axes instead of
    // the object's own. A skew angle of 0 makes the last factor the identity.
    const QTransform m = Translate(-c.X, -c.Y) * QTransform::fromScale(sx, sy) * Rot(angle) * Translate(c.X, c.Y) *
        SkewAbout(skewAngle, vertical, c);
    return Apply(m, x, y, o);
}

}  // namespace

QTransform SkewAbout(double degrees, bool vertical, TPointF c)
{
    const double t = std::tan(degrees * DegToRad);
    // The translation keeps c in place: a horizontal skew gives x + t * (y - c.Y), a vertical one
    // y + t * (x - c.X). At 45 degrees about (50, 25), the horizontal skew moves (0, 0) to (-25,
    // 0). Near 90 degrees the tangent, and with it the shift, grows huge.
    return vertical ? QTransform(1, t, 0, 1, 0, -t * c.X) : QTransform(1, 0, t, 1, -t * c.Y, 0);
}

TTurn TTurn::Of(double degrees)
{
    const double a = degrees * DegToRad;
    return {degrees, std::cos(a), std::sin(a)};
}

// Works out a sine and cosine per call; code that turns many points by one angle can keep a TTurn
// instead.
TPointF RotatePoint(TPointF p, double degrees)
{
    return TTurn::Of(degrees).Apply(p);
}

// Scales, flips, then turns about the centre. UntransformObjPoint undoes these steps in reverse
// order, so a change here needs its match there.
TPointF TransformObjPoint(float x, float y, const TDGObjBase& o, TPointF center, float angle, float scaleX,
                          float scaleY)
{
    const TPointF c = Origin(o, center);
    const TPointF p = Single((double(x) - c.X) * scaleX, (double(y) - c.Y) * scaleY);
    return Plus(RotatePoint(Flip(p, o), angle), c);
}

// For a 100 x 50 object whose ObjRect is (10, 20, 110, 70), scale 2 about the middle without a
// turn gives (-40, -5, 160, 95).
TRectF GetTransformedObjRect(const TDGObjBase& o, TPointF center, float angle, float scaleX, float scaleY)
{
    const TRectF r = o.ObjRect();
    const auto corner = [&](float x, float y) {
        return TransformObjPoint(float(double(x) - r.Left), float(double(y) - r.Top), o, center, angle, scaleX,
                                 scaleY);
    };
    const TPointF corners[4] = {corner(r.Left, r.Top), corner(r.Right, r.Top), corner(r.Left, r.Bottom),
                                corner(r.Right, r.Bottom)};
    return Bounds(corners, r.Left, r.Top);
}

TPointF UntransformObjPoint(float x, float y, const TDGObjBase& o, TPointF center, float angle, float scaleX,
                            float scaleY)
{
    return UntransformObjPoint(x, y, o, center, TTurn::Of(-double(angle)), scaleX, scaleY);
}

// The turn passed in must already be for the negated angle, as the overload above builds it. For a
// 100 x 50 unflipped object at (10, 20), scaled by 2 about its middle, scene point (-40, -5)
// becomes (-100, -50) from the centre, is halved and comes back as (0, 0). An axis with scale 0
// gives the centre's coordinate.
TPointF UntransformObjPoint(float x, float y, const TDGObjBase& o, TPointF center, const TTurn& unturn,
                            float scaleX, float scaleY)
{
    const TPointF c = Origin(o, center);
    const TPointF t = Flip(unturn.Apply(FromOrigin(x, y, o, c)), o);
    return Single(t.X * Inverse(scaleX) + c.X, t.Y * Inverse(scaleY) + c.Y);
}

// Undoes the map in GetRotatedObjRect, which flips first and turns second; here the turn is taken
// back first.
TPointF UnrotateObjPoint(float x, float y, const TDGObjBase& o, TPointF center, float angle)
{
    const TPointF c = Origin(o, center);
    return Plus(Flip(RotatePoint(FromOrigin(x, y, o, c), -angle), o), c);
}

// A 100 x 50 object at (0, 0) turned 90 degrees about its middle gives (25, -25, 75, 75).
TRectF GetRotatedObjRect(const TDGObjBase& o, TPointF center, float angle)
{
    const TPointF c = Origin(o, center);
    return CornerBounds(
        o, [&](float x, float y) { return Plus(RotatePoint(Flip(FromOrigin(x, y, o, c), o), angle), c); });
}

TPointF UnskewObjPoint(float x, float y, const TDGObjBase& o, float angle, bool skewOn, bool vertical,
                       float skewAngle, TPointF center)
{
    return SkewMap(x, y, o, -angle, skewOn, vertical, -skewAngle, center);
}

// A 100 x 50 object at (0, 0), unturned and skewed 45 degrees horizontally about its middle, has
// its top edge moved by -25 and its bottom edge by 25, giving (-25, 0, 125, 50).
TRectF GetSkewedObjRect(const TDGObjBase& o, float angle, bool skewOn, bool vertical, float skewAngle,
                        TPointF center)
{
    return CornerBounds(
        o, [&](float x, float y) { return SkewMap(x, y, o, angle, skewOn, vertical, skewAngle, center); });
}

TPointF UnskewObjPointCentered(float x, float y, const TDGObjBase& o, float angle, bool skewOn, bool vertical,
                               float skewAngle)
{
    return UnskewObjPoint(x, y, o, angle, skewOn, vertical, skewAngle, {0.5f, 0.5f});
}

TRectF GetSkewedObjRectCentered(const TDGObjBase& o, float angle, bool skewOn, bool vertical, float skewAngle)
{
    return GetSkewedObjRect(o, angle, skewOn, vertical, skewAngle, {0.5f, 0.5f});
}

TPointF UnscaleSkewObjPoint(float x, float y, const TDGObjBase& o, float angle, TPointF scale, bool /*skewOn*/,
                            bool vertical, float skewAngle, TPointF center)
{
    return ScaleSkewMap(x, y, o, -angle, Inverse(scale.X), Inverse(scale.Y), vertical, -skewAngle, center);
}

TRectF GetScaleSkewedObjRect(const TDGObjBase& o, float angle, TPointF scale, bool /*skewOn*/, bool vertical,
                             float skewAngle, TPointF center)
{
    return CornerBounds(o, [&](float x, float y) {
        return ScaleSkewMap(x, y, o, angle, scale.X, scale.Y, vertical, skewAngle, center);
    });
}

}  // namespace kv

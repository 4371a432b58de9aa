/*
 * Checks how points and rectangles are carried between an object's own coordinates and the scene
 * through flips, scale, turn and skew. A table of transforms, shared by several tests, is used for
 * properties that hold whatever the numbers, such as a fixed origin and an exact way back; the
 * other tests compare with results worked out by hand for a 40 by 20 object at (100, 50).
 * TransformObjPoint answers relative to the object's position, while the functions that undo a
 * transform take scene points.
 */
#include "scene/geometry/object_geometry.h"

#include "scene/movement/object_transform.h"
#include "scene/object/dg_obj_base.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kv {
namespace {

// An object at (x, y) of w × h with the given flips.
struct TPlaced {
    TPlaced(float x, float y, int w, int h, int flipX = 1, int flipY = 1)
    {
        obj.Fx = x;
        obj.Fy = y;
        obj.SetSize(w, h);
        obj.ChangeFlipX(flipX);
        obj.ChangeFlipY(flipY);
    }
    TDGObjBase obj;
};

void ExpectNear(TPointF actual, TPointF expected, const char* what)
{
    EXPECT_NEAR(actual.X, expected.X, 1e-3) << what;
    EXPECT_NEAR(actual.Y, expected.Y, 1e-3) << what;
}

void ExpectNear(TRectF actual, TRectF expected, const char* what)
{
    EXPECT_NEAR(actual.Left, expected.Left, 1e-3) << what;
    EXPECT_NEAR(actual.Top, expected.Top, 1e-3) << what;
    EXPECT_NEAR(actual.Right, expected.Right, 1e-3) << what;
    EXPECT_NEAR(actual.Bottom, expected.Bottom, 1e-3) << what;
}

// The center is a fraction of the object's size, not a distance: {0.25, 0.75} on a 40 by 20 object
// is the point (10, 15). Angles are in degrees.
struct TTransformCase {
    const char* name;
    TPointF center;
    float angle, scaleX, scaleY;
    int flipX, flipY;
};

const TTransformCase Transforms[] = {
    {"identity", {0.5f, 0.5f}, 0, 1, 1, 1, 1},
    {"quarter turn about the middle", {0.5f, 0.5f}, 90, 1, 1, 1, 1},
    {"scaled and turned about a corner", {0, 0}, 33, 2, 0.5f, 1, 1},
    {"mirrored across, turned back", {0.25f, 0.75f}, -140, 1.5f, 3, -1, 1},
    {"mirrored both ways, shrunk", {1, 1}, 271, 0.2f, 0.7f, -1, -1},
    {"negative scale", {0.5f, 0.5f}, 15, -1, 2, 1, -1},
};

TEST(ObjectGeometry, TheOriginStaysWhereItIsUnderEveryTransform)
{
    for (const TTransformCase& t : Transforms) {
        TPlaced o(100, 50, 40, 20, t.flipX, t.flipY);
        const TPointF c{t.center.X * 40, t.center.Y * 20};
        // Flip, scale and turn all have to work about the same point; a flip about the middle
        // instead would move an origin at 0.25 to 0.75 before the scaling.
        ExpectNear(TransformObjPoint(c.X, c.Y, o.obj, t.center, t.angle, t.scaleX, t.scaleY), c, t.name);
    }
}

TEST(ObjectGeometry, UntransformGivesThePointBack)
{
    // A corner at each end, and two points outside the object, since the way back must not depend
    // on the point being inside.
    const TPointF points[] = {{0, 0}, {40, 20}, {13.5f, -7}, {-30, 55}};
    for (const TTransformCase& t : Transforms) {
        TPlaced o(100, 50, 40, 20, t.flipX, t.flipY);
        for (const TPointF p : points) {
            // The result is relative to the object, so its position (100, 50) is added again below
            // before the point is handed back as a scene point.
            const TPointF moved = TransformObjPoint(p.X, p.Y, o.obj, t.center, t.angle, t.scaleX, t.scaleY);
            ExpectNear(
                UntransformObjPoint(moved.X + 100, moved.Y + 50, o.obj, t.center, t.angle, t.scaleX, t.scaleY), p,
                t.name);
        }
    }
}

// A kind's transform keeps the turn of its angle between hit tests: the
// points it gives stay those worked out afresh, to the bit, as the angle
// changes from one test to the next (and back, and to minus nought).
TEST(ObjectGeometry, AKindsTransformGivesTheSamePointsAsWorkedOutAfresh)
{
    const TPointF points[] = {{100, 50}, {140, 70}, {113.5f, 43}, {70.25f, 105}};
    // Declared outside the loops so that whatever it keeps from one case is still there when the
    // next one starts; the second pass returns to the first transform after the last.
    TObjTransform kept;
    for (int pass = 0; pass < 2; ++pass) {
        for (const TTransformCase& t : Transforms) {
            TPlaced o(100, 50, 40, 20, t.flipX, t.flipY);
            kept.FCenterPos = t.center;
            kept.FScaleX = t.scaleX;
            kept.FScaleY = t.scaleY;
            // Minus nought compares equal to nought, so a kept turn that is looked up by comparing
            // angles could be the one of the other sign.
            for (const float angle : {t.angle, -t.angle, -0.0f}) {
                kept.FAngle = angle;
                for (const TPointF p : points) {
                    const TPointF fresh =
                        UntransformObjPoint(p.X, p.Y, o.obj, t.center, angle, t.scaleX, t.scaleY);
                    const TPointF got = kept.Untransform(o.obj, p.X, p.Y);
                    // EXPECT_EQ takes 0.0 and -0.0 as equal, so the sign of a zero needs a check
                    // of its own.
                    EXPECT_EQ(std::signbit(got.X), std::signbit(fresh.X)) << t.name;
                    EXPECT_EQ(got.X, fresh.X) << t.name << " at " << angle;
                    EXPECT_EQ(got.Y, fresh.Y) << t.name << " at " << angle;
                }
            }
        }
    }
}

TEST(ObjectGeometry, RotatedAndTransformedRectangles)
{
    TPlaced o(100, 50, 40, 20);
    // The middle is (120, 60); a quarter turn swaps the half sizes 20 and 10, which gives 110 to
    // 130 across and 40 to 80 down.
    ExpectNear(GetRotatedObjRect(o.obj, {0.5f, 0.5f}, 90), {110, 40, 130, 80}, "quarter turn");
    ExpectNear(GetRotatedObjRect(o.obj, {0.5f, 0.5f}, 180), {100, 50, 140, 70}, "half turn");
    // With y pointing down, a positive angle turns the right side downwards: the corner (40, 0)
    // goes to (0, 40) and (0, 20) goes to (-20, 0).
    ExpectNear(GetRotatedObjRect(o.obj, {0, 0}, 90), {80, 50, 100, 90}, "quarter turn about the top left");
    ExpectNear(GetTransformedObjRect(o.obj, {0.5f, 0.5f}, 0, 2, 3), {80, 30, 160, 90}, "scaled about the middle");
    ExpectNear(GetTransformedObjRect(o.obj, {0.5f, 0.5f}, 90, 1, 1), {110, 40, 130, 80}, "as rotated");
}

TEST(ObjectGeometry, UnrotateMapsTheCornerThroughTheFlips)
{
    TPlaced plain(100, 50, 40, 20);
    ExpectNear(UnrotateObjPoint(100, 50, plain.obj, {0.5f, 0.5f}, 0), {0, 0}, "plain");
    TPlaced mirrored(100, 50, 40, 20, -1);
    // The scene's left edge is 20 left of the middle; mirrored it is 20 right of it, which is 40
    // in the object's own coordinates.
    ExpectNear(UnrotateObjPoint(100, 50, mirrored.obj, {0.5f, 0.5f}, 0), {40, 0}, "mirrored");
    // The point lies at (10, -10) from the middle (120, 60); turning back by 90 degrees gives
    // (-10, -10), and adding the middle (20, 10) gives (10, 0).
    ExpectNear(UnrotateObjPoint(130, 50, plain.obj, {0.5f, 0.5f}, 90), {10, 0}, "turned back");
}

TEST(ObjectGeometry, SkewShiftsByTheDistanceFromTheOriginLine)
{
    TPlaced o(100, 50, 40, 20);
    // 45 degrees: one unit across for each unit below the origin line y = 10.
    ExpectNear(GetSkewedObjRect(o.obj, 0, true, false, 45, {0.5f, 0.5f}), {90, 50, 150, 70}, "horizontal");
    // Vertical skew measures from the line x = 20 instead: the sides are 20 away from it, so they
    // move 20 up and 20 down, and 50 to 70 becomes 30 to 90.
    ExpectNear(GetSkewedObjRect(o.obj, 0, true, true, 45, {0.5f, 0.5f}), {100, 30, 140, 90}, "vertical");
    ExpectNear(GetSkewedObjRectCentered(o.obj, 0, true, false, 45), {90, 50, 150, 70}, "centred");
    ExpectNear(GetSkewedObjRect(o.obj, 0, false, false, 45, {0.5f, 0.5f}), {100, 50, 140, 70}, "switched off");
    // A point on the origin line stays; one 10 below shifts 10 to the right, and back.
    ExpectNear(UnskewObjPoint(120, 60, o.obj, 0, true, false, 45, {0.5f, 0.5f}), {20, 10}, "on the line");
    // The point is (30, 20) in the object, 10 below the origin line, so undoing the skew takes 10
    // off x.
    ExpectNear(UnskewObjPoint(130, 70, o.obj, 0, true, false, 45, {0.5f, 0.5f}), {20, 20}, "below the line");
    ExpectNear(UnskewObjPointCentered(130, 70, o.obj, 0, true, false, 45), {20, 20}, "centred");
}

TEST(ObjectGeometry, OnlyTheScaledSkewIgnoresTheSkewSwitch)
{
    // Both calls get the same point, angle and a switch that is off. The plain one only takes off
    // the position, 130 - 100 and 70 - 50; the scaled one still undoes the 45 degrees and ends 10
    // further left.
    TPlaced o(100, 50, 40, 20);
    const TPointF unskewed = UnskewObjPoint(130, 70, o.obj, 0, false, false, 45, {0.5f, 0.5f});
    ExpectNear(unskewed, {30, 20}, "skew switched off");
    const TPointF scaled = UnscaleSkewObjPoint(130, 70, o.obj, 0, {1, 1}, false, false, 45, {0.5f, 0.5f});
    ExpectNear(scaled, {20, 20}, "skew angle applies");
    ExpectNear(GetScaleSkewedObjRect(o.obj, 0, {2, 1}, false, false, 0, {0.5f, 0.5f}), {80, 50, 160, 70},
               "scaled across");
    ExpectNear(UnscaleSkewObjPoint(160, 70, o.obj, 0, {2, 1}, false, false, 0, {0.5f, 0.5f}), {40, 20},
               "scale undone");
}

// Undoing a scale means dividing by it, so a scale of 0 would give infinity or no number at all.
// The axis collapses to the origin instead, 0.5 * 40 = 20, while the other axis is undone as
// usual: 55 - 50 = 5.
TEST(ObjectGeometry, AZeroScalePutsItsAxisOnTheOrigin)
{
    TPlaced o(100, 50, 40, 20);
    const TPointF p = UntransformObjPoint(135, 55, o.obj, {0.5f, 0.5f}, 0, 0, 1);
    EXPECT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y));
    ExpectNear(p, {20, 5}, "untransformed");
    const TPointF q = UnscaleSkewObjPoint(135, 55, o.obj, 0, {1, 0}, false, false, 10, {0.5f, 0.5f});
    EXPECT_TRUE(std::isfinite(q.X) && std::isfinite(q.Y));
    // Only y has a scale of 0 here and goes to 0.5 * 20; x also depends on the skew of 10 degrees,
    // so it is only required to be finite.
    EXPECT_NEAR(q.Y, 10, 1e-3);
}

}  // namespace
}  // namespace kv

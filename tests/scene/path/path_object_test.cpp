/*
 * Checks how a path of points is built from straight lines, sine waves and path item lists, and
 * how it is read back by index. Each builder replaces the points held before, and a refused or
 * empty input leaves the path with none. A step sets how far apart the kept samples lie, and below
 * 1 it counts as 1. Reading outside the path gives the origin and angle 0 instead of failing.
 */
#include "scene/path/path_object.h"

#include "graphics/geometry/geometry_routines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace kv {
namespace {

// Drops any fraction, so the swinging points of a wave are compared as floats instead.
std::vector<QPoint> Points(const TDGPathObject& path)
{
    std::vector<QPoint> points;
    for (int i = 0; i < path.MaxPoint(); ++i) {
        const TPointF p = path.GetPoint(i);
        points.push_back(QPoint(int(p.X), int(p.Y)));
    }
    return points;
}

TEST(PathObject, StraightLinesKeepEveryStepthSample)
{
    struct Case {
        const char* name;
        int x1, y1, x2, y2, step;
        std::vector<QPoint> points;
    };
    // With a step above 1 the direction decides which end is sure to be kept. The slanted line
    // from x 10 to 0 is sampled from its end at x 0, 3, 6 and 9 and then reversed, so it starts at
    // 9 and misses its start point, while the level one keeps 10 and stops at 1.
    const Case cases[] = {
        {"across, every third", 0, 0, 10, 0, 3, {{0, 0}, {3, 0}, {6, 0}, {9, 0}}},
        {"across backwards, sampled from its start", 10, 0, 0, 0, 3, {{10, 0}, {7, 0}, {4, 0}, {1, 0}}},
        {"slanted backwards, sampled from its end and reversed", 10, 0, 0, 2, 3, {{9, 0}, {6, 1}, {3, 1}, {0, 2}}},
        {"a shallow slope", 0, 0, 3, 1, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {"a steep slope upwards", 0, 0, 1, -3, 1, {{0, 0}, {0, -1}, {1, -2}, {1, -3}}},
        {"down the screen", 2, 0, 2, 3, 1, {{2, 0}, {2, 1}, {2, 2}, {2, 3}}},
        {"a single point", 4, 5, 4, 5, 1, {{4, 5}}},
        {"a step of 0 keeps every point", 0, 0, 2, 0, 0, {{0, 0}, {1, 0}, {2, 0}}},
        {"a negative step keeps every point", 0, 0, 0, -2, -5, {{0, 0}, {0, -1}, {0, -2}}},
    };
    for (const Case& c : cases) {
        TDGPathObject path;
        // Set beforehand to show that CreateLinear switches it off.
        path.EnableRotating = true;
        ASSERT_TRUE(path.CreateLinear(c.x1, c.y1, c.x2, c.y2, c.step)) << c.name;
        EXPECT_EQ(Points(path), c.points) << c.name;
        EXPECT_FALSE(path.EnableRotating) << c.name;
    }
}

TEST(PathObject, EveryLineRunsFromItsStartToItsEndInSingleSteps)
{
    const QPoint ends[] = {{7, 3},  {-7, 3}, {7, -3},  {-7, -3}, {3, 7},
                           {-3, 7}, {3, -7}, {-3, -7}, {5, 5},   {-5, 5}};
    for (const QPoint end : ends) {
        TDGPathObject path;
        ASSERT_TRUE(path.CreateLinear(1, 2, 1 + end.x(), 2 + end.y(), 1));
        const std::vector<QPoint> points = Points(path);
        // The longer axis sets the count: an offset of (-7, 3) gives 7 + 1 = 8 points.
        ASSERT_EQ(int(points.size()), std::max(std::abs(end.x()), std::abs(end.y())) + 1);
        EXPECT_EQ(points.front(), QPoint(1, 2));
        EXPECT_EQ(points.back(), QPoint(1, 2) + end);
        for (size_t i = 1; i < points.size(); ++i) {
            const QPoint d = points[i] - points[i - 1];
            // Neither axis may jump by more than one pixel, so the line has no gaps.
            EXPECT_TRUE(std::abs(d.x()) <= 1 && std::abs(d.y()) <= 1) << end.x() << "," << end.y();
        }
        // All points share the angle of the whole line, not that of the small step between two
        // neighbours.
        const float angle = float(GetLineAngle(1, 2, float(1 + end.x()), float(2 + end.y())));
        for (int i = 0; i < path.MaxPoint(); ++i)
            EXPECT_EQ(path.GetAngle(i), angle);
    }
}

TEST(PathObject, LinesTooLongToSampleAreRefused)
{
    TDGPathObject path;
    // Fills the path first, so the count of 0 below shows that a refusal also clears old points.
    path.CreateLinear(0, 0, 3, 0, 1);
    // The limit applies to the length before sampling: a step of 1000 would keep far fewer points,
    // yet the line is refused.
    EXPECT_FALSE(path.CreateLinear(0, 0, INT32_MAX, 0, 1000));
    EXPECT_EQ(path.MaxPoint(), 0);
    // The difference between these ends is 2^32 - 1, which does not fit in 32 signed bits, so the
    // length must be worked out in a wider type.
    EXPECT_FALSE(path.CreateLinear(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, 1));
    EXPECT_FALSE(path.CreateSineLine(0, 0, 1e30f, 0, 5, 3, 1));
    // Comparisons with NaN are false, so a plain "longer than the limit" test would let this
    // through.
    EXPECT_FALSE(path.CreateSineLine(0, 0, NAN, 0, 5, 3, 1));
    EXPECT_EQ(path.MaxPoint(), 0);
    // The limit itself is still allowed; the wide step keeps the number of stored points small.
    EXPECT_TRUE(path.CreateLinear(0, 0, int32_t(TDGPathObject::MaxLength), 0, 1 << 16));
}

TEST(PathObject, WavesSwingAlongTheLineAndEndOnItsEnd)
{
    TDGPathObject path;
    // Samples lie at distances 0, 5, 10 and 15, and the end at 20 makes the fifth point.
    ASSERT_TRUE(path.CreateSineLine(0, 0, 0, -20, 3, 2, 5));
    ASSERT_EQ(path.MaxPoint(), 5);
    // The line points straight up: the swing is along x.
    for (int i = 0; i < 4; ++i) {
        const TPointF p = path.GetPoint(i);
        // The swing is the amplitude times the sine of distance over frequency: at i = 1 that is 3
        // * sin(2.5), about 1.8.
        EXPECT_NEAR(p.X, 3 * std::sin(i * 5 / 2.0), 1e-4) << i;
        EXPECT_NEAR(p.Y, -5.0 * i, 1e-4) << i;
        EXPECT_EQ(path.GetAngle(i), 0);
    }
    // The formula would give 3 * sin(10), about -1.6, for x here, but the last point is put
    // exactly on the line's end.
    EXPECT_EQ(path.GetPoint(4), (TPointF{0, -20}));

    struct Case {
        const char* name;
        float amp, freq;
        int step;
    };
    // The distance is divided by the frequency, so a frequency of 0 must be handled apart or the
    // points would not be finite. The steps 0 and -2 act as 1, which gives 11 points over a length
    // of 10.
    for (const Case c :
         {Case{"no frequency", 4, 0, 1}, Case{"no step", 4, 1, 0}, Case{"no amplitude", 0, 1, -2}}) {
        ASSERT_TRUE(path.CreateSineLine(10, 0, 20, 0, c.amp, c.freq, c.step)) << c.name;
        EXPECT_EQ(path.MaxPoint(), 11) << c.name;
        for (int i = 0; i < path.MaxPoint(); ++i) {
            EXPECT_TRUE(std::isfinite(path.GetPoint(i).X) && std::isfinite(path.GetPoint(i).Y)) << c.name;
            if (c.amp == 0 || c.freq == 0) {
                EXPECT_NEAR(path.GetPoint(i).Y, 0, 1e-4) << c.name;
            }
        }
    }
    // A line without length has no direction to swing across, and gives its one point.
    ASSERT_TRUE(path.CreateSineLine(4, 4, 4, 4, 3, 2, 7));
    EXPECT_EQ(Points(path), (std::vector<QPoint>{{4, 4}}));
}

TEST(PathObject, PathMoverPathsMoveToTheStartPoint)
{
    TPathItemList mover;
    mover.Add({10, 10, 45});
    mover.Add({12, 15, 90});
    TDGPathObject path;
    // The whole list is shifted so that its first point lands on the start: (10, 10) to (100, 0)
    // is a shift of (90, -10), which takes (12, 15) to (102, 5). Angles stay as they are.
    path.CreateFromPathMover(&mover, {100, 0});
    ASSERT_EQ(path.MaxPoint(), 2);
    EXPECT_EQ(path.GetPoint(0), (TPointF{100, 0}));
    EXPECT_EQ(path.GetPoint(1), (TPointF{102, 5}));
    EXPECT_EQ(path.GetAngle(1), 90);

    TPathItemList back;
    back.Add({0, 0, 0});
    // Copying appends, so the point already in the list stays and the count becomes 1 + 2. A null
    // target is ignored.
    path.CopyToPathMover(&back);
    path.CopyToPathMover(nullptr);
    EXPECT_EQ(back.Count(), 3);
    EXPECT_EQ(*back.GetItem(2), (TPathItem{102, 5, 90}));

    path.CreateFromPathMover(nullptr, {1, 1});
    EXPECT_EQ(path.MaxPoint(), 0);
    // Filled again, so the next check shows that an empty list clears the path just as a null one
    // does.
    path.CreateFromPathMover(&mover, {1, 1});
    const TPathItemList empty;
    path.CreateFromPathMover(&empty, {1, 1});
    EXPECT_EQ(path.MaxPoint(), 0);
}

TEST(PathObject, PointsOutsideThePathAreTheOrigin)
{
    TDGPathObject path;
    path.CreateLinear(5, 5, 6, 5, 1);
    path.SetAngle(30);
    // The index is not held to the path's range. It is kept as given, and the lookup falls back to
    // the origin and angle 0.
    path.SetIndex(7);
    EXPECT_EQ(path.CurrentPoint(), (TPointF{}));
    EXPECT_EQ(path.CurrentAngle(), 0);
    path.SetIndex(1);
    EXPECT_EQ(path.CurrentPoint(), (TPointF{6, 5}));
    EXPECT_EQ(path.CurrentAngle(), 30);
    EXPECT_EQ(path.GetPoint(-1), (TPointF{}));
    path.Clear();
    EXPECT_EQ(path.MaxPoint(), 0);
    // Clear removes the points but keeps the index, so a path built afterwards is read from the
    // old position until SetIndex is called.
    EXPECT_EQ(path.Index(), 1);
}

}  // namespace
}  // namespace kv

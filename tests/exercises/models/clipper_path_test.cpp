/*
 * Adds rectangles to a clipper path and checks the outline it makes of them, first as polygons and
 * then as drawn pixels. The polygon tests compare bounds and corner counts, which show whether
 * edges inside the merged shape are gone. The drawing test puts outlines and a fill on a
 * transparent picture, so that a pixel's alpha tells whether something was drawn there.
 */
#include "exercises/models/outline/clipper_path.h"

#include "graphics/draw/dib_context_test_support.h"
#include "test_support.h"

#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include <gtest/gtest.h>

namespace kv {
namespace {

QList<QPolygonF> Polygons(const TClipperPath& path, TPathClipType type = TPathClipType::pctUnion,
                          double offset = 0)
{
    // Each closed part of the outline becomes a polygon of its own, so the size of the list is the
    // number of separate shapes.
    return path.Outline(type, offset).toSubpathPolygons();
}

// The corners of a closed polygon, the repeated first one left out.
QList<QPointF> Corners(QPolygonF polygon)
{
    // A closed polygon ends on its first point again; a rectangle would otherwise count five
    // corners instead of four.
    if (polygon.size() > 1 && polygon.front() == polygon.back())
        polygon.removeLast();
    return QList<QPointF>(polygon.begin(), polygon.end());
}

TEST(ClipperPath, RectanglesMergeIntoOutlinesWithoutInnerEdges)
{
    struct TCase {
        const char* name;
        std::vector<QRectF> rects;
        TPathClipType type;
        std::vector<QRect> outlines;  // the bounds of each polygon, in any order
        int corners;                  // of all polygons together
    };
    // The corner count catches what the bounds cannot: an L has the same bounds as a full 20 by 20
    // square, but six corners instead of four.
    const TCase cases[] = {
        {"two sharing an edge",
         {QRectF(0, 0, 10, 10), QRectF(10, 0, 10, 10)},
         TPathClipType::pctUnion,
         {QRect(0, 0, 20, 10)},
         4},
        {"one inside another",
         {QRectF(0, 0, 30, 30), QRectF(10, 10, 5, 5)},
         TPathClipType::pctUnion,
         {QRect(0, 0, 30, 30)},
         4},
        {"an L of three",
         {QRectF(0, 0, 10, 10), QRectF(10, 0, 10, 10), QRectF(0, 10, 10, 10)},
         TPathClipType::pctUnion,
         {QRect(0, 0, 20, 20)},
         6},
        {"apart",
         {QRectF(0, 0, 10, 10), QRectF(20, 0, 10, 10)},
         TPathClipType::pctUnion,
         {QRect(0, 0, 10, 10), QRect(20, 0, 10, 10)},
         8},
        {"subjects only: nothing to intersect with",
         {QRectF(0, 0, 10, 10)},
         TPathClipType::pctIntersection,
         {},
         0},
        {"nothing added", {}, TPathClipType::pctUnion, {}, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TClipperPath path;
        for (const QRectF& r : c.rects)
            path.AddRectangle(r);
        const QList<QPolygonF> polygons = Polygons(path, c.type);
        std::vector<QRect> bounds;
        int corners = 0;
        for (const QPolygonF& p : polygons) {
            bounds.push_back(p.boundingRect().toRect());
            corners += int(Corners(p).size());
        }
        // The order in which outlines come back is left open, so they are sorted by their left
        // edge. A new case must list its outlines from left to right, with different left edges.
        std::sort(bounds.begin(), bounds.end(), [](QRect a, QRect b) { return a.left() < b.left(); });
        EXPECT_EQ(bounds, c.outlines);
        EXPECT_EQ(corners, c.corners) << "no corner is left where an inner edge was";
    }
}

TEST(ClipperPath, CornersAreRoundedHalfToEvenAndShiftedByTheOffset)
{
    TClipperPath path;
    // Half to even takes 2.5 to 2, 3.5 to 4, 10.5 to 10 and 11.5 to 12; rounding halves up would
    // give 3 and 11 instead.
    path.AddRectangle(QRectF(QPointF(2.5, 3.5), QPointF(10.5, 11.5)));
    const QList<QPolygonF> plain = Polygons(path);
    ASSERT_EQ(plain.size(), 1);
    EXPECT_EQ(plain[0].boundingRect(), QRectF(QPointF(2, 4), QPointF(10, 12)));
    // The offset is subtracted after rounding, so it may leave fractions: 2 - 1.5 = 0.5 and 4 -
    // 1.5 = 2.5.
    const QList<QPolygonF> shifted = Polygons(path, TPathClipType::pctUnion, 1.5);
    ASSERT_EQ(shifted.size(), 1);
    EXPECT_EQ(shifted[0].boundingRect(), QRectF(QPointF(0.5, 2.5), QPointF(8.5, 10.5)));
}

TEST(ClipperPath, DrawnOutlinesShowNoInnerEdge)
{
    QImage picture(80, 50, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    TClipperPath touching;
    touching.AddRectangle(QRectF(10, 10, 20, 20));
    touching.AddRectangle(QRectF(30, 10, 20, 20));
    TClipperPath nested;
    nested.AddRectangle(QRectF(55, 5, 20, 40));
    nested.AddRectangle(QRectF(60, 15, 10, 10));
    {
        // The inner block ends the painter before the picture is saved and its pixels are read.
        QPainter painter(&picture);
        const QPen pen(Qt::red, 2);
        touching.DrawPath(painter, TPathClipType::pctUnion, 1, &pen);
        // The next call passes no pen, so one is set on the painter.
        painter.setPen(QPen(Qt::blue, 2));
        nested.DrawPath(painter, TPathClipType::pctUnion, 1);
        const QBrush green(Qt::green);
        TClipperPath filled;
        filled.AddRectangle(QRectF(12, 34, 10, 10));
        filled.AddRectangle(QRectF(22, 34, 10, 10));
        // The two rectangles share the edge x = 22, where the fill is sampled below. Filled as one
        // shape at half opacity it has alpha 128 there; a seam or an overlap would give another
        // value.
        filled.FillPath(painter, TPathClipType::pctUnion, 0.5f, &green);
    }
    EXPECT_TRUE(picture.save(test::OutputPath(u"clipper_merged_outlines.png"_qs)));
    const auto ink = [&](int x, int y) { return qAlpha(picture.pixel(x, y)) > 0; };
    // Half the pen inside and half outside the rounded-back edge: the line
    // covers x 8..10 on the left and crosses no pixel at the shared x = 30.
    EXPECT_TRUE(ink(9, 20)) << "the outer edge";
    EXPECT_TRUE(ink(20, 9)) << "the top edge";
    EXPECT_FALSE(ink(29, 20)) << "no line where the two touch";
    EXPECT_FALSE(ink(30, 20));
    EXPECT_TRUE(ink(54, 25)) << "the outer rectangle's edge";
    // With the offset of 1, the inner rectangle's left edge would be drawn at x = 59.
    EXPECT_FALSE(ink(59, 20)) << "the inner one left out";
    EXPECT_NEAR(qAlpha(picture.pixel(22, 39)), 128, 1) << "the fill, half opaque, one shape";
}

}  // namespace
}  // namespace kv

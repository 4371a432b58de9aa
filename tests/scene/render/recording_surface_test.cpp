/*
 * Draws through a painter or the scene's drawing context into a surface that records operations,
 * then inspects the list or replays it into an image. The table of cases holds the replay to the
 * exact pixels of a direct draw. The remaining tests look at what a frame carries: shared or
 * copied pictures, the grouping of operations into items, the painter state in force at its start,
 * and text as paths. TakeFrame closes one frame and lets the next begin on the same surface, even
 * while a painter is still open on it.
 */
#include "scene/render/recording_surface.h"

#include "graphics/draw/gradient_mask.h"
#include "scene/render/render_samples.h"
#include "test_support.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainterPath>
#include <cmath>
#include <gtest/gtest.h>

namespace kv {
namespace {

using namespace test;

const QSize Size(160, 120);

const TDibObject& Sprite()
{
    // Made on the first call and kept until the program ends, so every draw gets the same object.
    // The sharing test depends on that when it compares pixel addresses.
    static const auto dib = Ball(48, QColor(250, 200, 40), QColor(40, 90, 200, 0));
    return *dib;
}

const TDibObject& Opaque()
{
    static const auto dib = Backdrop(64, 40);
    return *dib;
}

const TLinePoint& Waves()
{
    static const TLinePoint lines = [] {
        TLinePoint l{};
        // Offsets are rounded to whole numbers from -6 to 6, and one wave takes about 63 entries
        // (2 * pi / 0.1). Entry 16, for example, is 6 * sin(1.6), which rounds to 6.
        for (int i = 0; i < 2049; ++i)
            l[i] = int16_t(std::lround(6 * std::sin(i * 0.1)));
        return l;
    }();
    return lines;
}

// The draw runs twice for each case, once straight and once into a recording, so it must not
// depend on anything that changes between the two runs.
struct TCase {
    const char* name;
    TDraw draw;
};

// Every kind of operation the scene's objects make through the drawing
// context, and the painter calls that reach the surface around it.
const TCase Cases[] = {
    {"fill and outline",
     [](TDGDibContext& c) {
         c.FillRect(QRectF(10, 10, 80, 50), 0x0000FF, 100);
         c.FillRect(QRectF(30, 30, 80, 50), 0x00FF00, 40);
         c.Rectangle(QRectF(5, 5, 100, 90), 3, 0xFF0000, 100);
         c.Line(0, 0, 150, 110, 2.5f, 0x808080, 70);
     }},
    {"pictures, nearest",
     [](TDGDibContext& c) {
         c.DrawDib(&Opaque(), 3, 4, 100);
         c.DrawDib(&Sprite(), 20, 10, 100);
         c.DrawDib(&Sprite(), 60, 40, 45);
         c.DrawDib(&Sprite(), QPointF(90, 20), QPointF(8, 4), QSizeF(30, 30), QPointF(-1, 1), 100);
         c.NormalDrawDib(&Opaque(), QPointF(100, 70), QPointF(10, 5), QSizeF(40, 30), 0.8f);
     }},
    {"pictures turned and scaled",
     [](TDGDibContext& c) {
         c.DrawRotate(&Sprite(), 10, 10, 30, 100);
         c.DrawScaleRotate(&Opaque(), 70, 50, 1.4, 0.7, -20, 80);
         c.DrawScale(&Sprite(), 100, 10, 1.5f, 1.5f, 100, QPointF(0.5, 0.5), QPointF(-1, 1));
         c.DrawSkew(&Sprite(), QPointF(20, 60), QPointF(0, 0), QSizeF(20, 0), 100);
     }},
    {"line distortion",
     [](TDGDibContext& c) {
         static const TGradientMask mask;
         c.DrawOnLineX(&Opaque(), 20, 30, QPoint(1, 1), &Waves(), 7, 90, &mask);
         // Drops any transform in force, so that the second distortion starts from the surface's
         // own coordinates.
         c.Canvas()->resetTransform();
         c.DrawOnLineY(&Sprite(), 90, 50, QPoint(-1, 1), &Waves(), 3, 100);
     }},
    {"paths, polygons, ellipses and points",
     [](TDGDibContext& c) {
         QPainter& p = *c.Canvas();
         p.resetTransform();
         QLinearGradient g(0, 0, 160, 0);
         g.setColorAt(0, Qt::red);
         // The gradient ends half transparent, so the shapes filled with it blend with what lies
         // beneath and a change in their order would show.
         g.setColorAt(1, QColor(0, 0, 255, 128));
         p.setBrush(g);
         p.setPen(QPen(Qt::darkGreen, 3, Qt::DashLine, Qt::RoundCap, Qt::MiterJoin));
         QPainterPath star;
         // Each point lies 144 degrees on from the last, so the edges cross and the fill rule
         // decides which inner areas are painted.
         for (int i = 0; i < 5; ++i)
             star.lineTo(80 + 50 * std::cos(i * 4 * M_PI / 5), 60 + 50 * std::sin(i * 4 * M_PI / 5));
         star.closeSubpath();
         p.drawPath(star);
         p.drawEllipse(QRectF(5, 5, 40, 25));
         const QPointF tri[] = {{120, 100}, {150, 70}, {155, 115}};
         // The same three points go through three calls: two fill and close the triangle, while
         // the polyline leaves its last side open and has no fill.
         p.drawPolygon(tri, 3, Qt::WindingFill);
         p.drawConvexPolygon(tri, 3);
         p.drawPolyline(tri, 3);
         // With a square cap a point comes out as a block as wide as the pen, so its bounds are
         // larger than the point itself.
         p.setPen(QPen(Qt::black, 4, Qt::SolidLine, Qt::SquareCap));
         p.drawPoint(10, 110);
         p.drawLine(QPoint(140, 5), QPoint(150, 40));
         p.drawRect(QRect(100, 5, 30, 20));
     }},
    {"clips kept through save and restore",
     [](TDGDibContext& c) {
         QPainter& p = *c.Canvas();
         p.save();
         p.setClipRect(QRect(20, 20, 60, 60));
         c.DrawDib(&Opaque(), 0, 0, 100);
         p.save();
         // Intersecting narrows the clip to columns 50 to 79 and rows 20 to 79. The inner restore
         // brings back the 60 x 60 square for the next sprite, and the outer one removes the clip
         // altogether.
         p.setClipRect(QRect(50, 0, 100, 100), Qt::IntersectClip);
         c.FillRect(QRectF(0, 0, 160, 120), 0xFFFFFF, 60);
         p.restore();
         c.DrawDib(&Sprite(), 40, 40, 100);
         p.restore();
         c.DrawDib(&Sprite(), 100, 60, 100);
         p.translate(30, 10);
         // The clip is a 40 x 40 square with a 20 x 20 hole, which no single rectangle can
         // describe, and it is given in the translated coordinates. The first line is cut by it;
         // the second, drawn with clipping off, is not.
         p.setClipRegion(QRegion(QRect(0, 0, 40, 40)) - QRegion(QRect(10, 10, 20, 20)));
         c.Line(0, 0, 40, 40, 6, 0x00FFFF, 100);
         p.setClipping(false);
         c.Line(0, 40, 40, 0, 6, 0xFF00FF, 100);
     }},
    {"pictures whose transform and opacity a restore takes back",
     [](TDGDibContext& c) {
         QPainter& p = *c.Canvas();
         p.setBrush(QColor(20, 160, 90));
         p.translate(12, 6);
         p.setOpacity(0.7);
         p.drawRect(QRectF(0, 0, 20, 20));
         // The pictures are drawn between save and restore, so the rectangle after it must again
         // have the shift of (12, 6) and the opacity of 0.7 set above. A recording that kept the
         // pictures' state would misplace it or fade it differently.
         p.save();
         c.DrawDib(&Sprite(), 40, 10, 100);
         c.DrawDib(&Opaque(), 70, 50, 55);
         p.restore();
         p.drawRect(QRectF(100, 60, 30, 30));
         p.save();
         p.translate(-30, 40);
         c.NormalDrawDib(&Sprite(), QPointF(50, 20), QPointF(0, 0), QSizeF(48, 48), 0.4f);
         p.restore();
         // No save surrounds this picture, so the ellipse after it is drawn under whatever state
         // the picture call leaves, and the replay has to match that too.
         c.NormalDrawDib(&Sprite(), QPointF(50, 20), QPointF(0, 0), QSizeF(48, 48), 0.9f);
         p.drawEllipse(QRectF(5, 80, 30, 20));
     }},
    {"the canvas offset",
     [](TDGDibContext& c) {
         QPainter& p = *c.Canvas();
         // The viewport keeps the surface's size and only moves its corner, so drawing shifts 25
         // pixels right and 10 up without being scaled.
         p.setViewport(25, -10, Size.width(), Size.height());
         c.DrawRotate(&Sprite(), 20, 30, 45, 100);
         c.FillRect(QRectF(0, 40, 30, 30), 0x123456, 100);
     }},
    {"a cleared surface",
     [](TDGDibContext& c) {
         c.DrawDib(&Opaque(), 10, 10, 100);
         c.Canvas()->setClipRect(QRect(0, 0, 30, 30));
         // The clear comes after a picture and with a clip set, so the replay must agree with the
         // direct draw on both what is wiped and what stays.
         c.Clear();
         c.DrawDib(&Sprite(), 20, 20, 100);
     }},
};

class RecordingTest : public ::testing::TestWithParam<TCase> {};

TEST_P(RecordingTest, ReplayedFrameEqualsTheDirectDraw)
{
    const TCase& c = GetParam();
    const QImage direct = DrawDirect(Size, c.draw);
    const QImage replayed = ReplayWhole(Record(Size, c.draw));
    // No tolerance is given: one colour level of difference in a single pixel fails the case.
    EXPECT_EQ(MaxDifference(direct, replayed), 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Operations, RecordingTest, ::testing::ValuesIn(Cases), [](const auto& info) {
    std::string name = info.param.name;
    // GoogleTest takes only letters, digits and underscores in these names, so "fill and outline"
    // becomes "fill_and_outline". Two cases must not end up with the same name. The cast to uchar
    // is needed because isalnum is undefined for negative values.
    std::replace_if(
        name.begin(), name.end(), [](char ch) { return !std::isalnum(uchar(ch)); }, '_');
    return name;
});

TEST(RecordingSurface, PicturesAreSharedNotCopied)
{
    const TDrawList frame = Record(Size, [](TDGDibContext& c) { c.DrawDib(&Sprite(), 5, 5, 100); });
    ASSERT_EQ(frame.Ops.size(), 1u);
    // Equal addresses mean one pixel buffer. constBits is used because bits would detach a shared
    // image and give it a buffer of its own.
    EXPECT_EQ(frame.ImageOf(frame.Ops[0]).constBits(), Sprite().Image().constBits());
}

TEST(RecordingSurface, APictureDrawnAgainIsKeptOnceUntilItChanges)
{
    QImage picture(8, 8, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::red);
    TRecordingSurface surface(Size.width(), Size.height());
    {
        QPainter p(&surface);
        // Four one-pixel strips of the unchanged picture make four operations that refer to one
        // stored image. The draw after setPixel adds the fifth operation and the second image.
        for (int x = 0; x < 4; ++x)
            p.drawImage(QRectF(x, 0, 1, 8), picture, QRectF(x, 0, 1, 8));
        // Changed in between: the frame keeps both looks.
        picture.setPixel(0, 0, qRgb(0, 0, 255));
        p.drawImage(10, 0, picture);
    }
    const TDrawList frame = surface.TakeFrame();
    ASSERT_EQ(frame.Ops.size(), 5u);
    EXPECT_EQ(frame.Images.size(), 2u);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(frame.ImageOf(frame.Ops[k]).pixel(0, 0), QColor(Qt::red).rgba()) << k;
    EXPECT_EQ(frame.ImageOf(frame.Ops[4]).pixel(0, 0), qRgb(0, 0, 255));
}

TEST(RecordingSurface, APictureUnderAnOpenPainterIsCopied)
{
    // Its owner paints on it in place after the frame is recorded; the frame
    // must keep what it showed then.
    QImage canvas(20, 20, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::red);
    QPainter owner(&canvas);
    TRecordingSurface surface(Size.width(), Size.height());
    {
        QPainter p(&surface);
        p.drawImage(0, 0, canvas);
    }
    // An open painter writes straight into the canvas's buffer without detaching it, so a recorded
    // image that merely shared that buffer would turn blue here.
    owner.fillRect(canvas.rect(), Qt::blue);
    owner.end();
    const TDrawList frame = surface.TakeFrame();
    ASSERT_EQ(frame.Ops.size(), 1u);
    EXPECT_EQ(frame.ImageOf(frame.Ops[0]).pixel(5, 5), QColor(Qt::red).rgba());
}

TEST(RecordingSurface, ObjectsNestAndTheSceneOwnsTheRest)
{
    TRecordingSurface surface(Size.width(), Size.height());
    auto context = TDGDibContext::CreateFrom(&surface);
    context->BeginScene();
    const auto fill = [&] { context->FillRect(QRectF(0, 0, 4, 4), 0, 100); };
    fill();
    surface.BeginObject(7);
    fill();
    surface.BeginObject(9);
    fill();
    fill();
    surface.EndObject();
    fill();
    surface.EndObject();
    surface.BeginObject(11);  // draws nothing: no item
    surface.EndObject();
    fill();
    context->EndScene();
    const TDrawList frame = surface.TakeFrame();

    struct TExpected {
        uint64_t key;
        uint32_t part;
        int ops;
    };
    // Items form a flat list in drawing order, so an object interrupted by a nested one is split.
    // Object 7 gives part 0 before object 9 and part 1 after it. Operations outside any object go
    // under key 0, whose second run is part 1; the empty object 11 between leaves no trace.
    const TExpected expected[] = {{0, 0, 1}, {7, 0, 1}, {9, 0, 2}, {7, 1, 1}, {0, 1, 1}};
    ASSERT_EQ(frame.Items.size(), std::size(expected));
    int first = 0;
    for (size_t i = 0; i < frame.Items.size(); ++i) {
        EXPECT_EQ(frame.Items[i].Id, (TDrawItemId{expected[i].key, expected[i].part})) << i;
        // Items follow one another without gaps: the first operations here are 0, 1, 2, 4 and 5.
        EXPECT_EQ(frame.Items[i].FirstOp, first) << i;
        EXPECT_EQ(frame.Items[i].OpCount, expected[i].ops) << i;
        first += expected[i].ops;
    }
}

TEST(RecordingSurface, EachFrameHoldsTheStateItStartsUnder)
{
    // The painter stays open across frames, as a scene keeps its surface;
    // the second frame must replay alone with the opacity set in the first.
    TRecordingSurface surface(Size.width(), Size.height());
    QPainter p(&surface);
    p.setOpacity(0.5);
    p.translate(10, 10);
    p.fillRect(QRect(0, 0, 10, 10), Qt::red);
    // The first frame is thrown away, so the second cannot borrow the opacity or the shift from
    // its operations.
    surface.TakeFrame();
    p.fillRect(QRect(0, 0, 10, 10), Qt::red);
    p.end();
    const QImage second = ReplayWhole(surface.TakeFrame());
    // Opaque red at half opacity gives an alpha of about 128. The shifted square covers 10 to 19
    // both ways, so (15, 15) is inside it, while (5, 5) would be painted only if the shift were
    // lost.
    EXPECT_NEAR(qAlpha(second.pixel(15, 15)), 128, 1);
    EXPECT_EQ(qAlpha(second.pixel(5, 5)), 0);
}

TEST(RecordingSurface, TextArrivesAsOutlines)
{
    const TDrawList frame = Record(Size, [](TDGDibContext& c) {
        QPainter& p = *c.Canvas();
        p.setFont(QFont(QStringLiteral("Arial"), 20));
        p.setPen(Qt::black);
        p.drawText(QPointF(10, 60), QStringLiteral("Số học 5"));
    });
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(frame.Ops.empty());
    for (const TDrawOp& op : frame.Ops)
        EXPECT_EQ(op.Kind, TDrawKind::Path);
    const QImage picture = ReplayWhole(frame);
    picture.save(OutputPath(QStringLiteral("recorded_text.png")));
    int inked = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            inked += qAlpha(picture.pixel(x, y)) > 128;
    // The glyphs depend on the fonts installed, so the test asks only for a fair number of
    // well-covered pixels, not for an exact picture.
    EXPECT_GT(inked, 100);
}

}  // namespace
}  // namespace kv

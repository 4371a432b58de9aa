/*
 * Checks the turning, scaling, shearing and line-shifting draws of TDGDibContext, and what its
 * operations leave of the canvas transform. Pictures are coloured so that the result can be read
 * back: red and blue halves show a turn or a mirror, and rows or columns of their own colour show
 * a shift. Several tests hold their operations as functions in a table and run each on a fresh
 * surface. Where smoothing blurs an edge, the checks allow a pixel or a few colour levels; draws
 * that move whole pixels are compared exactly.
 */
#include "graphics/draw/dib_context_test_support.h"

#include "graphics/draw/gradient_mask.h"

#include <gtest/gtest.h>

#include <climits>

namespace kv {
namespace {

using test::TSurface;

void ExpectTransform(const QTransform& got, const QTransform& want, const char* name)
{
    // Compares the six affine elements; the tolerance takes up the rounding of sines, cosines and
    // products.
    const double g[] = {got.m11(), got.m12(), got.m21(), got.m22(), got.dx(), got.dy()};
    const double w[] = {want.m11(), want.m12(), want.m21(), want.m22(), want.dx(), want.dy()};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(g[i], w[i], 1e-9) << name << ", element " << i;
}

void ExpectNearRect(const QRect& got, const QRect& want, const char* name)
{
    // Each edge may be one pixel out, as smoothing can tip a border pixel over the limit. A blank
    // surface does not slip through: an empty QRect has its edges at 0 and -1, far from the
    // rectangles expected here.
    EXPECT_NEAR(got.left(), want.left(), 1) << name;
    EXPECT_NEAR(got.top(), want.top(), 1) << name;
    EXPECT_NEAR(got.right(), want.right(), 1) << name;
    EXPECT_NEAR(got.bottom(), want.bottom(), 1) << name;
}

// Left half red, right half blue: a turn shows where the halves went.
QRgb Halves(int x, int, int w)
{
    return x < w / 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 255);
}

bool Reddish(QRgb p)
{
    // The limits leave room for smoothing but reject a blend: an even mix of the halves has red
    // and blue near 128 and is neither reddish nor bluish.
    return qAlpha(p) > 200 && qRed(p) > 200 && qBlue(p) < 50;
}

bool Bluish(QRgb p)
{
    return qAlpha(p) > 200 && qBlue(p) > 200 && qRed(p) < 50;
}

TEST(DibContextTransforms, EachOperationResetsReplacesOrKeepsTheCanvasTransform)
{
    const auto dib = test::MakePicture(4, 4);
    const QImage bitmap = dib->Image();
    // A table of zeros shifts no line, so the two line operations can run here for their effect on
    // the transform alone.
    TLinePoint lines{};
    // Differs from the identity and from the results of the replacing operations, so that keeping,
    // resetting, replacing and multiplying can be told apart.
    const QTransform before = QTransform::fromTranslate(7, 3);
    using Op = std::function<void(TDGDibContext&)>;
    struct Case {
        const char* name;
        Op op;
        QTransform after;
    };
    // The last member is the matrix expected after the operation. DrawOnLineX puts its own
    // translation before the caller's: (2, 1) and (7, 3) give (9, 4). The mirrored DrawOnLineY
    // moves right by the picture width, 2 + 4 = 6, because its x axis then runs left.
    // DrawScaleRotate leaves a translation to the picture's centre, (5 + 2, 6 + 2), with no trace
    // of the scale 3.
    const Case cases[] = {
        {"FillRect resets", [](TDGDibContext& c) { c.FillRect(QRectF(0, 0, 1, 1), 0, 100); }, QTransform()},
        {"Rectangle resets", [](TDGDibContext& c) { c.Rectangle(0, 0, 3, 3, 1, 0, 100); }, QTransform()},
        {"DrawScale resets", [&](TDGDibContext& c) { c.DrawScale(dib.get(), 1, 1, 2, 2, 100, QPointF(0.5, 0.5)); },
         QTransform()},
        {"DrawScale resets, also when it mirrors",
         [&](TDGDibContext& c) { c.DrawScale(dib.get(), 1, 1, 2, 2, 100, QPointF(0.5, 0.5), QPointF(-1, 1)); },
         QTransform()},
        {"DrawScale resets, also for a negative scale",
         [&](TDGDibContext& c) { c.DrawScale(dib.get(), 1, 1, 2, -2, 100, QPointF(0.5, 0.5)); }, QTransform()},
        {"DrawSkew resets",
         [&](TDGDibContext& c) { c.DrawSkew(dib.get(), QPointF(1, 1), QPointF(0, 2), QSizeF(30, 0), 100); },
         QTransform()},
        {"Line keeps", [](TDGDibContext& c) { c.Line(0, 0, 2, 2, 1, 0, 100); }, before},
        {"NormalDrawDib keeps",
         [&](TDGDibContext& c) { c.NormalDrawDib(dib.get(), QPointF(1, 1), QPointF(0, 0), QSizeF(2, 2), 1); },
         before},
        {"DrawSkewMultiply keeps",
         [&](TDGDibContext& c) { c.DrawSkewMultiply(bitmap, QPointF(0, 0), QPointF(0, 2), QSizeF(0, 20), 100); },
         before},
        {"DrawOnLineX multiplies",
         [&](TDGDibContext& c) { c.DrawOnLineX(dib.get(), 2, 1, QPoint(1, 1), &lines, 0, 100, nullptr); },
         QTransform::fromTranslate(2, 1) * before},
        {"DrawOnLineY replaces",
         [&](TDGDibContext& c) { c.DrawOnLineY(dib.get(), 2, 1, QPoint(-1, 1), &lines, 0, 100); },
         QTransform(-1, 0, 0, 1, 2 + 4, 1)},
        {"DrawDib replaces",
         [&](TDGDibContext& c) {
             c.DrawDib(dib.get(), QPointF(5, 6), QPointF(0, 0), QSizeF(4, 4), QPointF(1, 1), 100);
         },
         QTransform::fromTranslate(5, 6)},
        {"DrawRotate replaces", [&](TDGDibContext& c) { c.DrawRotate(dib.get(), 5, 6, 0, 100); },
         QTransform::fromTranslate(5, 6)},
        {"DrawScaleRotate replaces", [&](TDGDibContext& c) { c.DrawScaleRotate(dib.get(), 5, 6, 3, 3, 0, 100); },
         QTransform::fromTranslate(5 + 2, 6 + 2)},
    };
    // The canvas offset (viewport over window) is no part of the matrix: an
    // operation that resets the matrix leaves it, so what follows still
    // lands where the offset puts it.
    const QRect viewport(3, 2, 16, 16), window(0, 0, 16, 16);
    for (const Case& c : cases) {
        TSurface s(16, 16);
        s.Canvas().setViewport(viewport);
        s.Canvas().setWindow(window);
        s.Canvas().setTransform(before);
        c.op(s.context);
        ExpectTransform(s.Canvas().transform(), c.after, c.name);
        EXPECT_EQ(s.Canvas().viewport(), viewport) << c.name;
        EXPECT_EQ(s.Canvas().window(), window) << c.name;
        // A painter can hold a viewport and a window and still ignore them when the view transform
        // is off, so the switch is checked by itself.
        EXPECT_TRUE(s.Canvas().viewTransformEnabled()) << c.name;
    }
}

TEST(DibContextTransforms, WhatTheResettingOperationsDrawLandsAtTheCanvasOffset)
{
    const auto dib = test::MakePicture(4, 4);
    using Op = std::function<void(TDGDibContext&)>;
    struct Case {
        const char* name;
        Op op;
        QRect painted;
    };
    // The rectangles are those painted without an offset; the loop adds it. The skew angle of 1e-9
    // is not zero, so the shear is asked for, yet it moves no row or column visibly.
    const Case cases[] = {
        {"FillRect", [](TDGDibContext& c) { c.FillRect(QRectF(1, 1, 3, 2), 0xFF, 100); }, QRect(1, 1, 3, 2)},
        {"Rectangle", [](TDGDibContext& c) { c.Rectangle(1, 1, 5, 4, 1, 0xFF, 100); }, QRect(1, 1, 4, 3)},
        {"DrawScale mirrored",
         [&](TDGDibContext& c) { c.DrawScale(dib.get(), 1, 1, 1, 1, 100, QPointF(0, 0), QPointF(-1, 1)); },
         QRect(1, 1, 4, 4)},
        {"DrawSkew",
         [&](TDGDibContext& c) { c.DrawSkew(dib.get(), QPointF(1, 1), QPointF(0, 0), QSizeF(0, 1e-9), 100); },
         QRect(1, 1, 4, 4)},
    };
    const QPoint offset(6, 5);
    for (const Case& c : cases) {
        TSurface s(24, 24);
        s.Canvas().setViewport(QRect(offset, QSize(24, 24)));
        s.Canvas().setWindow(0, 0, 24, 24);
        c.op(s.context);
        // The next operation, which keeps the matrix it finds, still sees the offset.
        s.context.Line(10.5, 0, 10.5, 1, 1, 0xFF, 100);
        const QImage& image = s.Done();
        // Cut at column 14 to keep out the line, which lands in column 10 + 6 = 16. The pictures
        // end by column 10, so nothing of theirs is lost.
        ExpectNearRect(test::PaintedBounds(image.copy(0, 0, 14, 24), 128), c.painted.translated(offset), c.name);
        EXPECT_GT(qAlpha(image.pixel(10 + offset.x(), offset.y())), 128) << c.name << ": the line after it";
    }
}

TEST(DibContextTransforms, RotationsTurnClockwiseAndMinusNinetyIsTwoSeventy)
{
    const auto dib = test::MakePicture(20, 20, [](int x, int y) { return Halves(x, y, 20); });
    TSurface quarter(40, 40), minus(40, 40), threeQuarters(40, 40);
    // The picture covers 10 to 29 both ways and turns about its centre at 20. The pixels read at
    // rows 13 and 27 lie well inside the upper and lower half, clear of the blended seam.
    quarter.context.DrawRotate(dib.get(), 10, 10, 90, 100);
    minus.context.DrawRotate(dib.get(), 10, 10, -90, 100);
    threeQuarters.context.DrawRotate(dib.get(), 10, 10, 270, 100);
    const QImage& q = quarter.Done();
    EXPECT_TRUE(Reddish(q.pixel(20, 13))) << "the left half went up";
    EXPECT_TRUE(Bluish(q.pixel(20, 27)));
    EXPECT_EQ(minus.Done(), threeQuarters.Done());
    EXPECT_TRUE(Reddish(minus.Done().pixel(20, 27))) << "a quarter turn back puts the left half below";

    // The single frame fills the whole sheet and its box, so the frame draw must turn just as the
    // plain picture does.
    auto sheet = test::MakePicture(20, 20, [](int x, int y) { return Halves(x, y, 20); });
    TDexFrameList frames;
    frames.AddFrameInfo(QPoint(0, 0), QPoint(0, 0), QSize(20, 20), QSize(20, 20), QString());
    sheet->AssignFrameInfo(&frames);
    TSurface frameMinus(40, 40), frameThree(40, 40);
    frameMinus.context.DrawFrameRotate(sheet.get(), 0, 10, 10, -90, QPointF(0.5, 0.5), 100);
    frameThree.context.DrawFrameRotate(sheet.get(), 0, 10, 10, 270, QPointF(0.5, 0.5), 100);
    EXPECT_EQ(frameMinus.Done(), frameThree.Done());
    EXPECT_TRUE(Reddish(frameMinus.Done().pixel(20, 27)));
}

TEST(DibContextTransforms, ScalingsCoverWhereThePivotSays)
{
    const auto dib = test::MakePicture(8, 8);
    auto sheet = test::MakePicture(10, 5);
    TDexFrameList frames;
    frames.AddFrameInfo(QPoint(4, 0), QPoint(1, 3), QSize(6, 5), QSize(10, 8), QString());
    sheet->AssignFrameInfo(&frames);
    using Op = std::function<void(TDGDibContext&)>;
    struct Case {
        const char* name;
        Op op;
        QRect covered;
    };
    // The pivot is the point that scaling leaves in place. The 8 x 8 picture at (10, 10) has its
    // centre at 14, and doubled to 16 it starts at 14 - 8 = 6. About the bottom-right, the corner
    // at 28 stays, so 16 x 4 starts at (12, 24). For a frame the pivot is taken in the box: the 10
    // x 8 box at (20, 20) has its centre at (25, 24), the frame's corner (21, 23) lies (-4, -1)
    // from it, and twice that gives (17, 22).
    const Case cases[] = {
        {"scale-rotate about the centre",
         [&](TDGDibContext& c) { c.DrawScaleRotate(dib.get(), 10, 10, 2, 2, 0, 100); }, QRect(6, 6, 16, 16)},
        {"scale-rotate about the top-left",
         [&](TDGDibContext& c) {
             c.DrawScaleRotate(dib.get(), 10, 10, 2, 3, 0, QPointF(1, 1), QPointF(0, 0), 100);
         },
         QRect(10, 10, 16, 24)},
        {"scale about the top-left",
         [&](TDGDibContext& c) { c.DrawScale(dib.get(), 3, 4, 2, 2, 100, QPointF(0, 0)); }, QRect(3, 4, 16, 16)},
        {"scale about the bottom-right",
         [&](TDGDibContext& c) { c.DrawScale(dib.get(), 20, 20, 2, 0.5, 100, QPointF(1, 1)); },
         QRect(12, 24, 16, 4)},
        {"a frame turned in its box",
         [&](TDGDibContext& c) { c.DrawFrameRotate(sheet.get(), 0, 20, 20, 0, QPointF(0.5, 0.5), 100); },
         QRect(21, 23, 6, 5)},
        {"a frame scaled about its box's centre",
         [&](TDGDibContext& c) {
             c.DrawFrameScaleRotate(sheet.get(), 0, 20, 20, 2, 2, 0, QPointF(0.5, 0.5), 100);
         },
         QRect(17, 22, 12, 10)},
    };
    for (const Case& c : cases) {
        TSurface s(48, 48);
        c.op(s.context);
        ExpectNearRect(test::PaintedBounds(s.Done(), 127), c.covered, c.name);
    }
}

TEST(DibContextTransforms, FlipFactorsMirrorTheScaledAndTurnedPicture)
{
    const auto dib = test::MakePicture(10, 10, [](int x, int y) { return Halves(x, y, 10); });
    // The flip keeps the covered area and swaps the halves inside it. The turned picture covers
    // columns 5 to 14, with blue now at 7 and red at 12. The scaled one covers 5 to 24, as its
    // pivot is the top-left, with its seam at 15.
    TSurface turned(30, 30), scaled(30, 30);
    turned.context.DrawScaleRotate(dib.get(), 5, 5, 1, 1, 0, QPointF(-1, 1), QPointF(0.5, 0.5), 100);
    scaled.context.DrawScale(dib.get(), 5, 5, 2, 1, 100, QPointF(0, 0), QPointF(-1, 1));
    EXPECT_TRUE(Bluish(turned.Done().pixel(7, 10)));
    EXPECT_TRUE(Reddish(turned.Done().pixel(12, 10)));
    EXPECT_TRUE(Bluish(scaled.Done().pixel(8, 10)));
    EXPECT_TRUE(Reddish(scaled.Done().pixel(22, 10)));
}

// A negative scale factor turns the picture over along that axis, like a
// flip factor of -1 with the positive scale.
TEST(DibContextTransforms, NegativeScalesMirrorLikeFlipFactors)
{
    const auto dib = test::MakePicture(10, 6, [](int x, int y) { return Halves(x, y, 10); });
    using Op = std::function<void(TDGDibContext&)>;
    struct Case {
        const char* name;
        Op negative;
        Op flipped;
    };
    const Case cases[] = {
        {"scale-rotate, x", [&](TDGDibContext& c) { c.DrawScaleRotate(dib.get(), 10, 10, -2, 1, 0, 100); },
         [&](TDGDibContext& c) {
             c.DrawScaleRotate(dib.get(), 10, 10, 2, 1, 0, QPointF(-1, 1), QPointF(0.5, 0.5), 100);
         }},
        {"scale-rotate, both, turned",
         [&](TDGDibContext& c) { c.DrawScaleRotate(dib.get(), 12, 12, -1.5, -1, 30, 100); },
         [&](TDGDibContext& c) {
             c.DrawScaleRotate(dib.get(), 12, 12, 1.5, 1, 30, QPointF(-1, -1), QPointF(0.5, 0.5), 100);
         }},
        {"scale about the centre",
         [&](TDGDibContext& c) { c.DrawScale(dib.get(), 10, 10, -2, 1, 100, QPointF(0.5, 0.5)); },
         [&](TDGDibContext& c) { c.DrawScale(dib.get(), 10, 10, 2, 1, 100, QPointF(0.5, 0.5), QPointF(-1, 1)); }},
    };
    for (const Case& c : cases) {
        TSurface negative(40, 40), flipped(40, 40);
        c.negative(negative.context);
        c.flipped(flipped.context);
        const QImage& a = negative.Done();
        const QImage& b = flipped.Done();
        // Two blank surfaces would match each other, so one of them must hold paint.
        EXPECT_FALSE(test::PaintedBounds(a).isEmpty()) << c.name;
        // The assertion leaves the test at the first differing pixel, so a wrong draw gives one
        // message and not up to 1600. The tolerance of 2 takes up rounding on the two ways to the
        // same transform.
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                ASSERT_TRUE(test::Near(a.pixel(x, y), b.pixel(x, y), 2)) << c.name << " at " << x << ", " << y;
    }
}

TEST(DibContextTransforms, SmoothDrawOfAFrameNeverSamplesItsNeighbours)
{
    // Frame 0 green, the pixels around it red.
    auto sheet = test::MakePicture(12, 12, [](int x, int y) {
        // The frame is columns and rows 2 to 7, enclosed by red on all sides, so a sample taken
        // one pixel beyond any edge brings in red.
        return x >= 2 && x < 8 && y >= 2 && y < 8 ? qRgb(0, 255, 0) : qRgb(255, 0, 0);
    });
    TDexFrameList frames;
    frames.AddFrameInfo(QPoint(2, 2), QPoint(0, 0), QSize(6, 6), QSize(6, 6), QString());
    sheet->AssignFrameInfo(&frames);
    TSurface s(64, 64);
    // Uneven scales, a slanted turn and partial opacity make many blended edge pixels, which is
    // where a neighbour would bleed in.
    s.context.DrawFrameScaleRotate(sheet.get(), 0, 30, 30, 5, 4, 33, QPointF(0.5, 0.5), 70);
    s.context.DrawFrameRotate(sheet.get(), 0, 5, 5, 12, QPointF(0.5, 0.5), 100);
    const QImage& image = s.Done();
    int red = 0;
    // Any trace of red counts, however faint, since the frame itself has none.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            red += qRed(image.pixel(x, y)) > 0;
    EXPECT_EQ(red, 0);
    EXPECT_FALSE(test::PaintedBounds(image).isEmpty());
}

// Rows of their own colour (red = 20 × row) show where a shear put each row.
QRgb ByRow(int, int y)
{
    return qRgb(20 * y, 100, 50);
}

QRgb ByColumn(int x, int)
{
    // Serves pictures up to 13 columns wide: column 12 gives 240, while column 13 would give 260,
    // which no longer fits the eight bits of a channel.
    return qRgb(20 * x, 100, 50);
}

int FirstPainted(const QImage& image, int row)
{
    // Takes the first pixel above half alpha, so the faint edge of a smoothed row does not count.
    // An unpainted row gives -1, which none of the callers expects.
    for (int x = 0; x < image.width(); ++x)
        if (qAlpha(image.pixel(x, row)) > 127)
            return x;
    return -1;
}

TEST(DibContextTransforms, HorizontalShearShiftsEachRowAndTheAnchorRowStays)
{
    const auto dib = test::MakePicture(10, 8, ByRow);
    TSurface s(40, 20);
    s.Canvas().rotate(10);  // the strips are drawn under the identity
    // At 45 degrees a row moves by its distance from the anchor row, since the tangent is 1: row 0
    // starts at 10 - 4 = 6, row 4 stays at 10 and row 7 starts at 13.
    s.context.DrawSkew(dib.get(), QPointF(10, 4), QPointF(0, 4), QSizeF(45, 0), 100);
    const QImage& image = s.Done();
    for (int v = 0; v < 8; ++v)
        EXPECT_NEAR(FirstPainted(image, 4 + v), 10 + v - 4, 1) << "row " << v;
    // The anchor row is drawn at surface row 4 + 4 = 8 and must keep its full width and its own
    // colour, with no blend from the rows next to it.
    for (int x = 10; x < 20; ++x)
        EXPECT_TRUE(test::Near(image.pixel(x, 8), ByRow(0, 4))) << "anchor row, x " << x;
    EXPECT_EQ(FirstPainted(image, 8), 10);
}

TEST(DibContextTransforms, VerticalShearShiftsEachColumn)
{
    const auto dib = test::MakePicture(10, 8, ByColumn);
    TSurface s(30, 30);
    // The anchor is column 5, so column u starts at row 10 + u - 5: column 0 at 5, column 9 at 14.
    s.context.DrawSkew(dib.get(), QPointF(5, 10), QPointF(5, 0), QSizeF(0, 45), 100);
    // A quarter turn followed by a left-right mirror swaps x and y, so FirstPainted, which
    // searches along a row, finds the top of a column.
    const QImage image = s.Done().transformed(QTransform().rotate(90)).mirrored(true, false);
    // Transposed, the columns are rows again.
    for (int u = 0; u < 10; ++u)
        EXPECT_NEAR(FirstPainted(image, 5 + u), 10 + u - 5, 1) << "column " << u;
}

TEST(DibContextTransforms, ShearOfNothingIsAPlainDraw)
{
    const auto dib = test::MakePicture(6, 5);
    TSurface skew(20, 20), plain(20, 20);
    // With both angles zero the anchor has no effect, and the result must equal the plain draw bit
    // for bit.
    skew.context.DrawSkew(dib.get(), QPointF(3, 4), QPointF(2, 2), QSizeF(0, 0), 100);
    plain.context.DrawDib(dib.get(), 3, 4, 100);
    EXPECT_EQ(skew.Done(), plain.Done());
}

TEST(DibContextTransforms, ShearUnderTheCallersTransformMatchesAPlacedShear)
{
    const auto dib = test::MakePicture(10, 8, ByRow);
    TSurface placed(40, 30), multiplied(40, 30);
    placed.context.DrawSkew(dib.get(), QPointF(12, 6), QPointF(0, 4), QSizeF(30, 10), 100);
    // The translation takes the place of the position given to DrawSkew: (12, 6) as a transform
    // with position (0, 0) must match (12, 6) as a position with no transform.
    multiplied.Canvas().translate(12, 6);
    multiplied.context.DrawSkewMultiply(dib->Image(), QPointF(0, 0), QPointF(0, 4), QSizeF(30, 10), 100);
    const QImage& a = placed.Done();
    const QImage& b = multiplied.Done();
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_TRUE(test::Near(a.pixel(x, y), b.pixel(x, y))) << x << ", " << y;
    EXPECT_FALSE(test::PaintedBounds(a).isEmpty());
}

// Column i of a DrawOnLineX at (2, 2) must start at row 2 + shift.
void ExpectColumnShifts(const QImage& image, const std::vector<int>& shifts, const char* name)
{
    // Looks at the pixel above and the one below the four rows as well, so a column that was
    // stretched, or left behind at its old place, fails too.
    for (int i = 0; i < int(shifts.size()); ++i) {
        const int top = 2 + shifts[i];
        EXPECT_EQ(qAlpha(image.pixel(2 + i, top - 1)), 0) << name << ", column " << i;
        for (int v = 0; v < 4; ++v)
            EXPECT_EQ(image.pixel(2 + i, top + v), ByColumn(i, 0)) << name << ", column " << i << " row " << v;
        EXPECT_EQ(qAlpha(image.pixel(2 + i, top + 4)), 0) << name << ", column " << i;
    }
}

TEST(DibContextTransforms, LineDistortionShiftsColumnsByTheTableWrappingAnyDelta)
{
    const auto dib = test::MakePicture(3, 4, ByColumn);
    // Entries 2047, 0, 1 and 2 differ, so an expected list names the entries that were read. Entry
    // 2046 belongs to none of the lists: a wrap that is one off would show its 4.
    TLinePoint lines{};
    lines[2047] = 3;
    lines[0] = 1;
    lines[1] = 2;
    lines[2] = 5;
    lines[2046] = 4;
    struct Case {
        const char* name;
        int delta;
        std::vector<int> shifts;
    };
    // Column i reads entry (delta + i) modulo 2048, brought into 0 to 2047 for negative deltas as
    // well. Delta -1 starts at 2047, and so does -2049. 2048 * 1000 + 1 starts at 1 and reads 2, 5
    // and the unset 0. INT_MIN is a multiple of 2048 and starts at 0; INT_MAX is one less than a
    // multiple and starts at 2047. Adding a column to INT_MAX overflows, so the delta has to be
    // reduced first.
    const Case cases[] = {
        {"from the start", 0, {1, 2, 5}},
        {"wrapping at the end", 2047, {3, 1, 2}},
        {"negative", -1, {3, 1, 2}},
        {"negative, a lap further", -2049, {3, 1, 2}},
        {"far past the end", 2048 * 1000 + 1, {2, 5, 0}},
        {"the most negative", INT_MIN, {1, 2, 5}},
        {"the largest", INT_MAX, {3, 1, 2}},
    };
    for (const Case& c : cases) {
        TSurface s(12, 16);
        s.context.DrawOnLineX(dib.get(), 2, 2, QPoint(1, 1), &lines, c.delta, 100, nullptr);
        ExpectColumnShifts(s.Done(), c.shifts, c.name);
    }
}

TEST(DibContextTransforms, LineDistortionMirrorsAndFadesByTheMask)
{
    const auto dib = test::MakePicture(10, 4, ByColumn);
    TLinePoint lines{};
    TSurface mirrored(16, 10);
    mirrored.context.DrawOnLineX(dib.get(), 2, 2, QPoint(-1, 1), &lines, 0, 100, nullptr);
    // The leftmost target column shows the last picture column, 9, so the mirrored picture still
    // begins at x 2.
    EXPECT_EQ(mirrored.Done().pixel(2, 3), ByColumn(9, 0));

    TGradientMask fade;
    TSurface faded(16, 10);
    faded.context.DrawOnLineX(dib.get(), 2, 2, QPoint(1, 1), &lines, 0, 100, &fade);
    // The mask as constructed fades from full at the left edge towards nothing at the right:
    // column 0 keeps 255, column 5 about 128, column 9 about 26. Done runs once per column here,
    // which is harmless because a surplus EndScene does nothing.
    for (int i = 0; i < 10; ++i)
        EXPECT_NEAR(qAlpha(faded.Done().pixel(2 + i, 3)), 255 * (1 - i / 10.0), 2) << "column " << i;

    TGradientMask flat;
    // With both ends at one position the ramp has no length to divide by. The mask must then leave
    // all ten columns alone, so the 50 percent opacity alone gives 128.
    flat.MinPos = flat.MaxPos = 0.5f;
    TSurface level(16, 10);
    level.context.DrawOnLineX(dib.get(), 2, 2, QPoint(1, 1), &lines, 0, 50, &flat);
    for (int i = 0; i < 10; ++i)
        EXPECT_NEAR(qAlpha(level.Done().pixel(2 + i, 3)), 128, 1) << "a ramp of no length, column " << i;
}

TEST(DibContextTransforms, RowDistortionShiftsRowsRight)
{
    const auto dib = test::MakePicture(4, 3, ByRow);
    TLinePoint lines{};
    // Delta -1 makes row 0 read entry 2047 and rows 1 and 2 read entries 0 and 1, so the shifts
    // are 2, 0 and 3.
    lines[2047] = 2;
    lines[0] = 0;
    lines[1] = 3;
    TSurface s(16, 8);
    s.Canvas().rotate(45);  // replaced
    s.context.DrawOnLineY(dib.get(), 1, 1, QPoint(1, 1), &lines, -1, 100);
    const QImage& image = s.Done();
    const int shifts[] = {2, 0, 3};
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(FirstPainted(image, 1 + j), 1 + shifts[j]) << "row " << j;
        // Checks the last of the four columns and the pixel after it: the row has moved as a whole
        // and kept its width.
        EXPECT_EQ(image.pixel(1 + shifts[j] + 3, 1 + j), ByRow(0, j)) << "row " << j;
        EXPECT_EQ(qAlpha(image.pixel(1 + shifts[j] + 4, 1 + j)), 0) << "row " << j;
    }
}

TEST(DibContextTransforms, LineDistortionWithoutATableDrawsNothing)
{
    const auto dib = test::MakePicture(4, 4);
    TSurface s(8, 8);
    // A missing table means no draw at all, not a draw without shifts.
    s.context.DrawOnLineX(dib.get(), 0, 0, QPoint(1, 1), nullptr, 0, 100, nullptr);
    s.context.DrawOnLineY(dib.get(), 0, 0, QPoint(1, 1), nullptr, 0, 100);
    EXPECT_EQ(test::PaintedBounds(s.Done()), QRect());
}

}  // namespace
}  // namespace kv

// The background through a playing scene: its writers' bounds and the
// stored values they do not bound, the box drawn turned or skewed, and its
// own canvas with the pen's drawings, which last from frame to frame, go
// with a resize, and take stamped objects without their show or hide
// handling; its record and clones.
#include "motion_kinds.h"

#include "objects/motion/background/dg_obj_background.h"
#include "objects/motion/bright/dg_obj_bright.h"
#include "scene/object/property_names.h"

#include <QImage>
#include <cmath>

namespace kv::test {
namespace {

using BackgroundObject = TMotionScene;

// With the alpha byte set, as QImage::pixel returns it. The colours given to the properties and
// the pen, such as 0xFFFFFF, carry no alpha.
constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Black = 0xFF000000;

// A background "B" at (20, 10), 40 × 30, set up by `set`.
TDGObjBackground* LoadBox(TMotionScene& f, const std::function<void(TDGObjBackground&)>& set = {})
{
    // The box covers the pixels 20 to 59 across and 10 to 39 down; the points probed in the tests
    // below are derived from this.
    f.Load([&](TDGScene& scene) {
        TDGObjBackground& b = f.Place<TDGObjBackground>(scene, QStringLiteral("B"));
        b.SetPosition(20, 10);
        b.SetSize(40, 30);
        if (set)
            set(b);
    });
    return f.Obj<TDGObjBackground>(QStringLiteral("B"));
}

// A box without a canvas reads as 0, the same as a transparent pixel, so a check for transparency
// alone does not prove that there is a canvas.
QRgb CanvasPixel(const TDGObjBackground& b, int x, int y)
{
    const QImage* image = b.CanvasImage();
    return image ? image->pixel(x, y) : 0;
}

// Two ways in, with different rules: a write through the property is bounded when it is set, while
// most stored text is kept as it stands and bounded only where it is used. The radius is the
// exception, held at 0 or above either way.
TEST_F(BackgroundObject, ItsWritersBoundWhatAScriptSetsAndTheStoredValuesStayButDrawBounded)
{
    ExpectWritesRead<TDGObjBackground>({
        {"BorderSize 25 becomes 20", pnBorderSize, 25, 20},
        {"a negative border is none", pnBorderSize, -3, 0},
        {"a negative corner radius is 0", pnRoundSize, -4, 0},
        {"ScaleX 9 becomes 5", pnScaleX, 9, 5},
        {"SkewDistance 120 becomes 89", pnSkewDistance, 120, 89},
    });
    ExpectTextReads<TDGObjBackground>({
        {"a stored border of 25 stays", "BorderSize", "25", pnBorderSize, 25},
        {"a stored skew of 120 stays", "SkewDis", "120", pnSkewDistance, 120},
        {"a stored negative radius is 0", "RoundSize", "-4", pnRoundSize, 0},
        {"a short colour text is black", "Color", "$00FF", pnColor, 0},
    });
    TDGObjBackground b;
    EXPECT_EQ(b.Style(), 0);
    EXPECT_EQ(b.ID(), -1);
    ExpectOfferedLast(b, {136, 197, 141, 140, 441, 442, 443, 444, 445, 354, 216, 217, 365, 355, 356});

    // A stored skew beyond the bounds shears as far as a script's may.
    TDGObjBackground stored, written;
    // Both are skewed boxes of the same size and differ only in how the distance comes in.
    for (TDGObjBackground* o : {&stored, &written}) {
        o->SetSize(40, 30);
        o->SetPropFromText(u"Skew", u"1");
    }
    stored.SetPropFromText(u"SkewDis", u"120");
    // The rectangle is brought up to date by hand after the text is read; the write through Set
    // below is compared without this step.
    stored.UpdateLocalRect();
    Set(written, pnSkewDistance, 89);
    // The stored 120 has to lean exactly like 89. Unbounded, its tangent would be negative and
    // lean the box the other way, and at 90 degrees there is no finite tangent at all.
    EXPECT_EQ(stored.LocalRect(), written.LocalRect());
    EXPECT_TRUE(std::isfinite(stored.LocalRect().Width()));
}

TEST_F(BackgroundObject, TheBoxIsDrawnFilledTurnedOrSkewedAsThePlainDrawShowsIt)
{
    const struct {
        const char* Name;
        // Shares its name with the free function Set. The lambdas in the table stand outside the
        // struct, so their calls still reach the function.
        std::function<void(TDGObjBackground&)> Set;
    } cases[] = {
        {"a plain white box", [](TDGObjBackground& b) { Set(b, pnColor, 0xFFFFFF); }},
        {"rounded with a border",
         [](TDGObjBackground& b) {
             Set(b, pnBorderSize, 3);
             Set(b, pnRoundSize, 6);
         }},
        {"turned", [](TDGObjBackground& b) { Set(b, pnAngle, 30); }},
        {"skewed from the stored text",
         [](TDGObjBackground& b) {
             b.SetPropFromText(u"Skew", u"1");
             // Kept as 300 by the text reader, so this row draws with an angle that has to be
             // bounded while drawing.
             b.SetPropFromText(u"SkewDis", u"300");
         }},
        {"its own canvas scaled",
         [](TDGObjBackground& b) {
             Set(b, pnUseAsBitmap, 1);
             Set(b, pnColor, 0x00FF00);
             Set(b, pnScaleX, 0.5);
         }},
    };
    for (const auto& c : cases) {
        TKindRow f;
        TDGObjBackground* b = LoadBox(f, c.Set);
        ASSERT_TRUE(b) << c.Name;
        f.Play();
        f.Frames(2);
        f.ExpectShownAsDrawn();
    }
    // The rows above only compare two ways of drawing, which would agree on a wrong picture too;
    // here actual pixels are checked.
    TDGObjBackground* b = LoadBox(*this, [](TDGObjBackground& o) { Set(o, pnColor, 0xFFFFFF); });
    ASSERT_TRUE(b);
    Play();
    Frames(1);
    EXPECT_EQ(Shown().pixel(30, 20), White);
    // Ten pixels past the right edge at 60: nothing is drawn there and the frame stays
    // transparent.
    EXPECT_EQ(qAlpha(Shown().pixel(70, 20)), 0);
}

// A script's switch of one corner squares that corner of the drawn box at once.
TEST_F(BackgroundObject, AScriptSquaringACornerSquaresItInTheDrawnBox)
{
    TDGObjBackground* b = LoadBox(*this, [](TDGObjBackground& o) {
        Set(o, pnColor, 0xFFFFFF);
        Set(o, pnRoundSize, 10);
    });
    ASSERT_TRUE(b);
    Play();
    // Changed after Play, so the shape already in use must follow the switch and not only the one
    // set up at load.
    Set(*b, pnLeftTop, 0);
    Frames(1);
    EXPECT_EQ(Shown().pixel(20, 10), White);
    // The last pixel of the top row, 20 + 40 - 1, still lies outside the rounding: the other
    // corner is untouched.
    EXPECT_EQ(qAlpha(Shown().pixel(59, 10)), 0);
}

// Skewed by 45 degrees, the box leans about its middle line: across, its
// top row shifts left and its bottom row right by half its height; down,
// its left column shifts up and its right column down by half its width.
TEST_F(BackgroundObject, ASkewedBoxLeansAboutItsMiddleLine)
{
    // Across, the middle line is y = 25: row 11 shifts about 13.5 left and covers roughly 6 to 46,
    // row 38 shifts as far right and covers 34 to 73. So x = 8 is filled only in the upper row and
    // x = 70 only in the lower. Down, the middle line is x = 40, and columns 21 and 58 shift by
    // about 18.5 up and down.
    const struct {
        const char* Name;
        int Orientation;
        QPoint Filled[2], Clear[2];
    } cases[] = {
        {"across", 0, {{8, 11}, {70, 38}}, {{8, 38}, {70, 11}}},
        {"down", 1, {{21, 2}, {58, 45}}, {{21, 45}, {58, 2}}},
    };
    for (const auto& c : cases) {
        TKindRow f;
        TDGObjBackground* b = LoadBox(f, [&](TDGObjBackground& o) {
            Set(o, pnColor, 0xFFFFFF);
            Set(o, pnSkew, 1);
            Set(o, pnSkewDistance, 45);
            Set(o, pnOrientation, c.Orientation);
        });
        ASSERT_TRUE(b) << c.Name;
        f.Play();
        f.Frames(1);
        for (const QPoint& at : c.Filled)
            EXPECT_EQ(f.Shown().pixel(at), White) << c.Name << " at " << at.x() << "," << at.y();
        for (const QPoint& at : c.Clear)
            EXPECT_EQ(qAlpha(f.Shown().pixel(at)), 0) << c.Name << " at " << at.x() << "," << at.y();
    }
}

TEST_F(BackgroundObject, PenDrawingsOnItsCanvasLastFromFrameToFrameAndAResizeWipesThem)
{
    TDGObjBackground* b = LoadBox(*this, [](TDGObjBackground& o) { Set(o, pnUseAsBitmap, 1); });
    ASSERT_TRUE(b);
    Play();
    TDGScene& scene = Scene();
    scene.SetGraphAttr(b, 0xFFFFFF, 1);
    scene.MoveTo(b, 5, 5);
    scene.BarTo(b, 15, 15);
    // Drawing the bar leaves the pen at its far corner, not where it started.
    EXPECT_EQ(b->GraphPos(), (TPointF{15, 15}));
    // Back to black: the box's own colour from the next redraw on.
    scene.SetGraphAttr(b, 0, 1);
    // Several frames, since the box is redrawn while they pass and the bar must not be painted
    // over.
    Frames(5);
    EXPECT_EQ(CanvasPixel(*b, 10, 10), White);
    EXPECT_EQ(CanvasPixel(*b, 30, 20), Black);
    // The canvas point (10, 10) plus the position (20, 10): the same pixel seen in the frame.
    EXPECT_EQ(Shown().pixel(30, 20), White);
    EXPECT_EQ(Shown().pixel(50, 30), Black);
    ExpectShownAsDrawn();
    // A line in the box's own coordinates: scene points less the position.
    scene.SetGraphAttr(b, 0xFFFFFF, 2);
    scene.MoveTo(b, 0, 25);
    scene.LineTo(b, 30, 25);
    EXPECT_EQ(CanvasPixel(*b, 20, 25), White);
    scene.SetGraphAttr(b, 0, 1);
    // One pixel wider is enough for a new canvas. The pen is set back to black first, so that a
    // white pixel afterwards could only be an old drawing.
    b->SetSize(41, 30);
    Frames(1);
    EXPECT_EQ(CanvasPixel(*b, 10, 10), Black);
    EXPECT_EQ(CanvasPixel(*b, 20, 25), Black);
    // Cleared, the box goes too until it is drawn again.
    b->ClearContents();
    // Read with no frame in between, as the next one would draw the box again.
    EXPECT_EQ(qAlpha(CanvasPixel(*b, 10, 10)), 0);
}

TEST_F(BackgroundObject, WithoutItsCanvasThePenOnlyMovesAndABoxOfNoWidthHasNone)
{
    TDGObjBackground* b = LoadBox(*this);
    ASSERT_TRUE(b);
    Play();
    Scene().MoveTo(b, 4, 6);
    Scene().LineTo(b, 30, 20);
    Scene().BarTo(b, 30, 20);
    // Only MoveTo took effect. With a canvas the bar would have left the pen at its far corner;
    // without one, line and bar change nothing.
    EXPECT_EQ(b->GraphPos(), (TPointF{4, 6}));
    EXPECT_EQ(b->CanvasImage(), nullptr);

    TDGObjBackground empty;
    Set(empty, pnUseAsBitmap, 1);
    ASSERT_TRUE(empty.CanvasImage());
    // A box that was never given a size still has an image object once it is used as a bitmap, but
    // one of at most a single pixel across.
    EXPECT_LE(empty.CanvasImage()->width(), 1);
}

TEST_F(BackgroundObject, AStampedHiddenObjectIsDrawnWithoutItsShowOrHideScriptsAndNothingStampsItself)
{
    const int leaf = AddPicture(SheetImage(1, 8, 8));
    Load([&](TDGScene& scene) {
        TDGObjBackground& b = Place<TDGObjBackground>(scene, QStringLiteral("B"));
        b.SetPosition(20, 10);
        b.SetSize(40, 30);
        Set(b, pnUseAsBitmap, 1);
        TDGObjBright& l = Place<TDGObjBright>(scene, QStringLiteral("L"), leaf);
        l.SetPosition(100, 100);
        // Hidden before its scripts are attached, and Reports is cleared after Play, so any report
        // seen later comes from the stamp.
        l.ChangeVisible(false);
        On(l, msShow, "RaiseString THIS 0, \"shown\"");
        On(l, msHide, "RaiseString THIS 0, \"hidden\"");
    });
    auto* b = Obj<TDGObjBackground>(QStringLiteral("B"));
    auto* l = Obj<TDGObjBright>(QStringLiteral("L"));
    ASSERT_TRUE(b && l);
    Play();
    Reports.clear();
    Scene().MoveTo(b, 10, 10);
    Scene().DrawObjectOn(b, l, false);
    // Stamped with its corner at the pen, (10, 10), so canvas pixel (12, 12) is the picture's (2,
    // 2). In the frame the same pixel is at (32, 22).
    EXPECT_EQ(CanvasPixel(*b, 12, 12), SheetImage(1, 8, 8).pixel(2, 2));
    // The stamp has to leave the object as it found it: hidden, at its own place and still with
    // its drawing object.
    EXPECT_FALSE(l->Visible());
    EXPECT_EQ(l->XPos(), 100);
    EXPECT_TRUE(l->DibObject());
    EXPECT_TRUE(Reports.isEmpty());
    Frames(2);
    EXPECT_EQ(Shown().pixel(32, 22), SheetImage(1, 8, 8).pixel(2, 2));

    // A copy, not the pointer: the canvas behind the pointer would change along with a drawing and
    // compare equal to itself.
    const QImage before = *b->CanvasImage();
    Scene().DrawObjectOn(b, b, false);
    EXPECT_EQ(*b->CanvasImage(), before);
    ExpectShownAsDrawn();
}

// The press is taken back through the drawing. Plain, (21, 11) less (20, 10) is (1, 1). Turned by
// 180 degrees it is the opposite corner, (40 - 1, 30 - 1) = (39, 29). Scaled by 2 about its middle
// (40, 25), the box starts at (0, -5), so (1, -4) is one pixel in, half a pixel of the canvas.
TEST_F(BackgroundObject, AMouseDownScriptIsToldThePressInTheBoxsOwnCoordinates)
{
    // A 40 x 30 box at (20, 10), pressed where its top-left corner is drawn.
    const struct {
        const char* Name;
        const char* Text;
        QPointF Press, Told;
    } cases[] = {
        {"a plain box", "", {21, 11}, {1, 1}},
        {"a box turned 180 degrees", "Angle:180", {21, 11}, {39, 29}},
        {"a canvas scaled twice", "AsBitmap:1\rScaleX:2\rScaleY:2", {1, -4}, {0.5, 0.5}},
    };
    for (const auto& c : cases) {
        TKindRow f;
        TDGObjBackground* b = LoadBox(f, [&](TDGObjBackground& box) {
            box.SetPropsFromText(QStringLiteral("IgnoreClick:0\r") + QString::fromLatin1(c.Text));
            // The script itself raises zeros, so the values checked below cannot be its own
            // arguments.
            f.On(box, msMouseDown, "RaiseEvent THIS 0, 0");
        });
        ASSERT_TRUE(b) << c.Name;
        f.Play();
        ASSERT_TRUE(b->MouseDown(float(c.Press.x()), float(c.Press.y()))) << c.Name;
        // Compared with a tolerance, since turning a point back in floating point does not give
        // whole numbers exactly.
        EXPECT_NEAR(f.Scene().EventValues().Value1, c.Told.x(), 1e-3) << c.Name;
        EXPECT_NEAR(f.Scene().EventValues().Value2, c.Told.y(), 1e-3) << c.Name;
    }
}

TEST_F(BackgroundObject, ItsRecordAndClonesKeepTheSettingsButNotThePenDrawings)
{
    TDGObjBackground* b = LoadBox(*this, [](TDGObjBackground& o) {
        Set(o, pnUseAsBitmap, 1);
        Set(o, pnBorderColor, 0x0000FF);
        // Beyond the writer's limit of 20, and given as text so that it stays. It shows below
        // whether a clone copies the stored value or bounds it.
        o.SetPropFromText(u"BorderSize", u"25");
        o.SetPropFromText(u"RightTop", u"0");
    });
    ASSERT_TRUE(b);
    Play();
    Scene().SetGraphAttr(b, 0xFFFFFF, 1);
    Scene().MoveTo(b, 0, 0);
    Scene().BarTo(b, 5, 5);
    ExpectRecordRoundTrip(*b);
    ExpectCloneKeeps(*b);
    auto* clone = dynamic_cast<TDGObjBackground*>(Scene().NewFrom(b));
    ASSERT_TRUE(clone);
    ASSERT_TRUE(clone->CanvasImage());
    // The bar from (0, 0) to (5, 5) is on the source's canvas only; the clone has a canvas of its
    // own and starts without the drawing.
    EXPECT_EQ(CanvasPixel(*b, 2, 2), White);
    EXPECT_NE(CanvasPixel(*clone, 2, 2), White);
    // Still 25: cloning does not pass the border through the bounding writer, which would have
    // made it 20.
    EXPECT_EQ(Number(*clone, pnBorderSize), 25);
}

}  // namespace
}  // namespace kv::test

/*
 * Checks the pictures that two shared resource objects hold against tables of expected values.
 * Each table row goes through ExpectBuiltIn, which compares sizes, count, scale and frame list and
 * saves the picture as a PNG to look at. Further tests read single pixels or frames of the
 * selector, the cursors and the star, where a wrong hot spot or offset would not show in the
 * sizes. The tests change nothing in the shared objects, so their order does not matter.
 */
#include "scene/resources/general_resources.h"
#include "scene/resources/zuvat_resource.h"

#include "graphics/draw/dib_context_test_support.h"
#include "scene/cursor/dib_cursor.h"
#include "scene/images/dex_image.h"
#include "test_support.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace kv {
namespace {

using test::PaintedBounds;

// One expected row. The picture is held by reference, so a row must not outlive the resource
// object it points into.
struct TBuiltIn {
    const TDEXImage& image;
    int count;
    float scale;
    QSize pixels;  // the picture (the sheet for a frame list)
    QSize box;     // the frame box; empty without a frame list
};

// A failed ASSERT leaves this helper but not the calling loop, so the remaining pictures are still
// checked; the trace puts the picture's name into each failure.
void ExpectBuiltIn(const TBuiltIn& b)
{
    const QString name = b.image.objectName();
    SCOPED_TRACE(name.toStdString());
    const TDibObject* dib = b.image.DEXBitmap().DEX();
    ASSERT_NE(dib, nullptr);
    ASSERT_FALSE(dib->IsEmpty());
    EXPECT_EQ(dib->Image().size(), b.pixels);
    EXPECT_EQ(b.image.Count(), b.count);
    EXPECT_EQ(b.image.Scale(), b.scale);
    EXPECT_EQ(b.image.DEXBitmap().Scale(), b.scale);
    // A box written as {} is a default QSize of -1 by -1, which counts as empty and so means that
    // no frame list may exist.
    if (b.box.isEmpty()) {
        EXPECT_EQ(dib->Frames(), nullptr);
    } else {
        ASSERT_NE(dib->Frames(), nullptr);
        EXPECT_EQ(QSize(dib->FrameWidth(), dib->FrameHeight()), b.box);
        for (int i = 0; i < dib->FrameCount(); ++i) {
            // The rectangle must lie in the stored sheet, not in the box. The second selector
            // frame starts at y 75 and is 74 high, so it ends at 149 of 150 rows.
            const TDexFrameItem* frame = dib->GetFrameInfo(i);
            EXPECT_TRUE(QRect(QPoint(0, 0), b.pixels).contains(QRect(frame->Position, frame->Size)))
                << "frame " << i << " lies in the sheet";
        }
    }
    EXPECT_FALSE(PaintedBounds(dib->Image(), 32).isEmpty()) << "something is drawn";
    EXPECT_EQ(qAlpha(dib->Image().pixel(0, 0)), 0) << "on a transparent ground";
    // The object name becomes the file name, so two pictures of the same name would overwrite each
    // other's output.
    EXPECT_TRUE(dib->Image().save(test::OutputPath("built_in_" + name + ".png")));
}

TEST(BuiltInImages, TheEngineModuleHoldsItsPicturesFromTheResources)
{
    const TZuvatResource& r = GetZuvatResource();
    EXPECT_EQ(&GetZuvatResource(), &r) << "one instance";
    EXPECT_EQ(r.parent(), QCoreApplication::instance()) << "owned by the application";
    // dexCursorHot has two pictures but no box: it is a plain strip, 64 pixels wide, of two
    // 32-pixel pictures.
    const TBuiltIn pictures[] = {
        {r.dexBack, 1, 2, {64, 64}, {}},         {r.dexShift, 1, 2, {64, 64}, {}},
        {r.dexHideKeyboard, 1, 2, {64, 64}, {}}, {r.dexCursorNormal, 1, 1, {32, 32}, {}},
        {r.dexCursorHot, 2, 1, {64, 32}, {}},    {r.dexStar, 1, 1, {20, 20}, {}},
        {r.dexKeyUp, 1, 2, {40, 40}, {}},        {r.dexKeyDown, 1, 2, {40, 40}, {}},
        {r.dexKeyLeft, 1, 2, {40, 40}, {}},      {r.dexKeyRight, 1, 2, {40, 40}, {}},
        {r.dexKeyCtrl, 1, 2, {64, 64}, {}},
    };
    for (const TBuiltIn& b : pictures)
        ExpectBuiltIn(b);
}

TEST(BuiltInImages, TheSharedModuleHoldsItsPicturesFromTheResources)
{
    const TGeneralResources& r = GeneralResources();
    EXPECT_EQ(&GeneralResources(), &r);
    EXPECT_EQ(r.parent(), QCoreApplication::instance());
    // The box can be larger than the sheet, as with 56 × 56 over 51 × 34, because frames are
    // stored trimmed and the box gives the untrimmed size.
    const TBuiltIn pictures[] = {
        {r.dexCombo, 1, 2, {50, 50}, {}},
        {r.dexRedArrow, 1, 2, {50, 50}, {}},
        {r.dexOK, 4, 2, {180, 165}, {88, 88}},
        {r.dexCancel, 4, 2, {164, 180}, {88, 88}},
        {r.dexSelector, 2, 2, {44, 150}, {88, 88}},
        {r.dexSmallBackDark, 1, 2, {51, 34}, {56, 56}},
        {r.dexSmallBackLight, 1, 2, {51, 34}, {56, 56}},
        {r.dexExtentDark, 1, 2, {22, 50}, {56, 56}},
        {r.dexExentLight, 1, 2, {22, 50}, {56, 56}},
    };
    for (const TBuiltIn& b : pictures)
        ExpectBuiltIn(b);
    EXPECT_EQ(r.dexCombo.Width(), 25) << "50 pixels at scale 2";
}

TEST(BuiltInImages, TheSelectionHandlesSitInTheirBoxes)
{
    const TDibObject* dib = GeneralResources().dexSelector.DEXBitmap().DEX();
    struct Case {
        QPoint position, offset;
    };
    // The frames are stacked in the sheet: the first fills rows 0 to 73, row 74 stays free and the
    // second starts at 75.
    const Case cases[] = {{{0, 0}, {24, 15}}, {{0, 75}, {24, 0}}};
    for (int i = 0; i < 2; ++i) {
        const TDexFrameItem* frame = dib->GetFrameInfo(i);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->Position, cases[i].position) << "frame " << i;
        EXPECT_EQ(frame->Offset, cases[i].offset) << "frame " << i;
        EXPECT_EQ(frame->Size, QSize(43, 74)) << "frame " << i;
    }
}

TEST(BuiltInImages, TheCursorsPointWithPixelSevenFour)
{
    const TZuvatResource& r = GetZuvatResource();
    struct Case {
        const TDEXImage& image;
        uint16_t frames;
        int frame;
    };
    // The animated cursor appears twice, so that the hot spot is checked in both of its frames.
    const Case cases[] = {{r.dexCursorNormal, 1, 0}, {r.dexCursorHot, 2, 0}, {r.dexCursorHot, 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.image.objectName().toStdString() << " frame " << c.frame);
        // The player's shape for the picture, at the mouse (40, 30).
        TDibCursorInfoItem shape{c.image.DEXBitmap().DEX(), c.frames, 1, 7, 4};
        // Declared after the shape, so the cursor is destroyed before the item whose address it
        // was given.
        TDibCursor cursor;
        cursor.SetCursor(&shape);
        EXPECT_EQ(cursor.Width(), 32);
        EXPECT_EQ(cursor.Height(), 32);
        cursor.SetX(40);
        cursor.SetY(30);
        test::TSurface surface(80, 70);
        // Frame 0 needs no step and frame 1 needs one call.
        for (int i = 0; i < c.frame; ++i)
            cursor.Action(surface.context);
        // Cleared after the steps, so that the pixels checked below come from DrawOn alone.
        surface.context.Clear();
        cursor.DrawOn(surface.context);
        const QImage& out = surface.Done();
        EXPECT_GT(qAlpha(out.pixel(40, 30)), 200) << "the hot pixel is the tip";
        // With hot spot (7, 4) at the mouse (40, 30) the picture's corner lies at (33, 26). The
        // crop starts there, so its row 4 is the mouse's row 30.
        const QRect finger = PaintedBounds(out.copy(33, 26, 10, 8), 32);
        EXPECT_EQ(finger.top(), 4) << "nothing above the tip near it";
        EXPECT_TRUE(out.save(
            test::OutputPath(QStringLiteral("built_in_cursor_%1_%2.png").arg(c.image.objectName()).arg(c.frame))));
    }
}

TEST(BuiltInImages, TheStarIsANearWhiteSparkleOnAFaintHalo)
{
    const TDibObject* star = GetZuvatResource().dexStar.DEXBitmap().DEX();
    const QImage& image = star->Image();
    // The picture is 20 × 20, so (10, 10) is its middle and (5, 5) lies on the diagonal, halfway
    // to the corner.
    const QRgb centre = image.pixel(10, 10);
    EXPECT_EQ(qAlpha(centre), 255);
    EXPECT_GT(qRed(centre), 240);
    EXPECT_GT(qBlue(centre), 240);
    const int halo = qAlpha(image.pixel(5, 5));
    EXPECT_GT(halo, 0) << "the halo reaches between the points";
    EXPECT_LT(halo, 128) << "and is faint";
}

}  // namespace
}  // namespace kv

/*
 * Draws a caret onto a small off-screen bitmap and reads single pixels back to check its blinking,
 * its colour and the cases in which it stays away. The fixture keeps one surface, one caret and
 * one owner object for a whole test. Each drawn frame clears the surface first, so a pixel tells
 * about that frame alone, and the blink advances by drawn frames, so the number of frames since
 * the caret was shown matters.
 */
#include "scene/caret/dib_caret.h"

#include "graphics/draw/dib_context.h"
#include "scene/object/dg_obj_base.h"
#include "test_support.h"

#include <QColor>
#include <gtest/gtest.h>

#include <memory>

namespace kv {
namespace {

class DibCaret : public ::testing::Test {
protected:
    // One drawn frame on a clear surface; whether the line shows.
    bool DrawFrame()
    {
        context.Clear();
        context.BeginScene();
        caret.Draw(context);
        context.EndScene();
        return qAlpha(context.Bitmap()->pixel(5, 10)) != 0;
    }

    TDGDibContext context{12, 24};
    TDibCaret caret;
    TDGObjBase owner;
};

TEST_F(DibCaret, BlinksTwelveFramesOnAndTwelveOff)
{
    caret.SetX(5);
    caret.SetY(2);
    caret.ShowCaret(&owner, 16);
    // The visible phase began with the caret's own count, one frame of it gone.
    std::vector<bool> shown;
    // Frames 0 to 10 show the line, 11 to 22 are blank and 23 to 34 show it again.
    for (int i = 0; i < 11 + 12 + 12; ++i)
        shown.push_back(DrawFrame());
    for (int i = 0; i < 35; ++i)
        EXPECT_EQ(shown[size_t(i)], i < 11 || i >= 23) << "frame " << i;
}

TEST_F(DibCaret, DrawsAVerticalLineInItsColour)
{
    caret.SetX(5);
    caret.SetY(2);
    caret.SetColor(RGBToColor(0, 0, 255));
    caret.ShowCaret(&owner, 16);
    ASSERT_TRUE(DrawFrame());
    const QImage& image = *context.Bitmap();
    image.save(test::OutputPath(QStringLiteral("dib_caret_line.png")));
    const QColor middle = QColor::fromRgba(image.pixel(5, 10));
    EXPECT_GT(middle.blue(), 0);
    EXPECT_EQ(middle.red(), 0);
    EXPECT_NEAR(middle.alpha(), 153, 2);  // opacity 60
    EXPECT_EQ(qAlpha(image.pixel(5, 22)), 0) << "below the line";
    EXPECT_EQ(qAlpha(image.pixel(9, 10)), 0) << "beside the line";
}

TEST_F(DibCaret, DrawsNothingWithoutOwnerHeightOrSwitch)
{
    caret.SetX(5);
    caret.SetY(2);
    caret.ShowCaret(nullptr, 16);
    EXPECT_FALSE(DrawFrame()) << "no owner";
    caret.ShowCaret(&owner, 0);
    EXPECT_FALSE(DrawFrame()) << "height 0";
    // Shown with a valid owner and height first, so that hiding is the one reason left for an
    // empty frame.
    caret.ShowCaret(&owner, 16);
    caret.HideCaret();
    EXPECT_FALSE(DrawFrame()) << "hidden";
    // The owner dies while the caret still refers to it; Owner() has to read null before the next
    // draw.
    auto gone = std::make_unique<TDGObjBase>();
    caret.ShowCaret(gone.get(), 16);
    gone.reset();
    EXPECT_EQ(caret.Owner(), nullptr);
    EXPECT_FALSE(DrawFrame()) << "owner freed";
}

}  // namespace
}  // namespace kv

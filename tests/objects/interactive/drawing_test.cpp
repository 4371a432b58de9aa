/*
 * Draws a tiled picture and two buttons through their own Draw methods into one 200 by 50 context,
 * paints the same scene with QPainter, and compares the two images channel by channel. Both images
 * are also saved, so that a difference can be looked at.
 */
#include "graphics/draw/dib_context.h"
#include "objects/interactive/button/dg_obj_button.h"
#include "objects/interactive/picture/dg_obj_draw.h"
#include "objects/support/picture_scene.h"
#include "test_support.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace kv {
namespace {

// A picture with something to see in every pixel: a gradient with a
// diagonal, so that a wrong part, place or mirror shows.
QImage Pattern(int w, int h, QRgb base)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    // Green grows with x and blue with y. As x stays below w, the value stays below 255 (29 * 255
    // / 30 is 246) and does not spill into the next channel.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y,
                           x == y ? 0xFF000000 : (base | uint32_t(x * 255 / w) << 8 | uint32_t(y * 255 / h)));
    return image;
}

TEST(InteractiveDrawing, APictureAndTwoButtonsDrawAsQPainterDrawsThem)
{
    const QImage picture = Pattern(30, 24, 0xFF800000);
    const QImage strip = Pattern(80, 20, 0xFF004000);

    test::TPictureScene scene;
    const int pictureIndex = scene.AddPicture(picture), stripIndex = scene.AddPicture(strip);
    auto* tiles = scene.Add<TDGObjDraw>(QStringLiteral("tranh"));
    scene.Show(*tiles, pictureIndex);
    tiles->SetPosition(10, 10);
    tiles->SetSpacing(4);
    tiles->SetRepeatTime(3);
    TDGObjButton* buttons[2];
    for (int i = 0; i < 2; ++i) {
        buttons[i] = scene.Add<TDGObjButton>(QStringLiteral("nút %1").arg(i));
        // Four frames in a strip 80 wide make each frame 20 wide.
        buttons[i]->SetFrames(4);
        scene.Show(*buttons[i], stripIndex);
        buttons[i]->SetPosition(130 + 30 * i, 12);
        buttons[i]->SetStates(1, 1, 2, 2, 3, 3);
        buttons[i]->BeforePlay();
    }
    // The second one pressed, mirrored and half transparent.
    buttons[1]->MouseDown(165, 15);
    buttons[1]->ChangeFlipX(-1);
    buttons[1]->ChangeTransparent(50);
    // Frames count from 1, so frame 3 begins at x 40 of the strip, the part that the expected
    // image copies.
    ASSERT_EQ(buttons[1]->CurrentFrame(), 3);

    TDGDibContext context(200, 50);
    context.Clear();
    ASSERT_TRUE(context.BeginScene());
    tiles->Draw(context);
    for (TDGObjButton* b : buttons)
        b->Draw(context);
    context.EndScene();

    QImage expected(200, 50, QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::transparent);
    {
        QPainter p(&expected);
        // Each copy begins 34 further on, the picture's 30 and the spacing of 4: at 10, 44 and 78.
        for (int i = 0; i < 3; ++i)
            p.drawImage(10 + 34 * i, 10, picture);
        p.drawImage(130, 12, strip.copy(0, 0, 20, 20));
        // Set after the first button is painted, as the opacity holds for everything painted
        // later.
        p.setOpacity(0.5);
        p.drawImage(160, 12, strip.copy(40, 0, 20, 20).mirrored(true, false));
    }

    const QImage& drawn = *context.Bitmap();
    drawn.save(test::OutputPath(QStringLiteral("interactive_scene_drawn.png")));
    expected.save(test::OutputPath(QStringLiteral("interactive_scene_expected.png")));
    // Must hold before the loops, which read the expected image at the drawn image's coordinates.
    ASSERT_EQ(drawn.size(), expected.size());
    int worst = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb a = drawn.pixel(x, y), b = expected.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
        }
    }
    // Half opacity may round a step apart.
    EXPECT_LE(worst, 1);
    // 3 * (30 + 4): the spacing after the last copy counts as well.
    EXPECT_EQ(tiles->Width(), 102);
}

}  // namespace
}  // namespace kv

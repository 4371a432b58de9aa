/*
 * Puts a button through its four states, normal, pressed, disabled and hot, and checks the pixels
 * it paints, its size, its clicks and the life of its cached looks. A glyph comes from the
 * button's own picture or from a shared image, and the state and glyph count choose which part of
 * the strip is drawn. With a caption, the first paint composes a look for each state at twice the
 * widget's size, and later changes drop them. Looks must therefore be painted before they are
 * read.
 */
#include "widgets/controls/dex_button.h"

#include "control_support.h"
#include "scene/images/dex_image.h"
#include "test_support.h"

#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace kv {
namespace {

using test::GlyphStrip;
using test::Near;
using test::Shot;

const std::vector<QRgb> Colours = {qRgb(200, 0, 0), qRgb(0, 200, 0), qRgb(0, 0, 200), qRgb(200, 200, 0)};

// Brings the button into a state by the means a user or program has. No leave event is ever sent,
// so after dbsHot the pointer still counts as over the button; callers that loop over states ask
// for dbsNormal before dbsHot. Pressed and disabled win over hot, so they may follow it.
void ShowState(TDexButton& button, uint8_t state)
{
    button.setEnabled(state != dbsDisabled);
    button.SetIsPressed(state == dbsPressed);
    if (state == dbsHot)
        test::Hover(button);
}

TEST(DexButton, TheGlyphOfEachStateFollowsTheGlyphCount)
{
    struct Case {
        int count;
        int normal, pressed, disabled, hot;
    };
    // Fewer glyphs than states share them out: a second glyph serves both
    // the pressed and the disabled state.
    const Case cases[] = {{4, 0, 1, 2, 3}, {3, 0, 1, 2, 0}, {2, 0, 1, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " glyphs");
        TDexButton button;
        button.Glyph().SetDEX(GlyphStrip({Colours.begin(), Colours.begin() + c.count}));
        button.SetGlyphCount(c.count);
        // The strip is 10 pixels wide per glyph, 40 for four, so the button must divide the width
        // by the count to arrive at 10.
        ASSERT_EQ(button.size(), QSize(10, 10)) << "a glyph-only button takes the glyph's size";
        const std::pair<uint8_t, int> states[] = {
            {dbsNormal, c.normal}, {dbsPressed, c.pressed}, {dbsDisabled, c.disabled}, {dbsHot, c.hot}};
        for (const auto& [state, glyph] : states) {
            ShowState(button, state);
            ASSERT_EQ(button.State(), state);
            const QImage shot = Shot(button);
            EXPECT_TRUE(Near(shot.pixel(5, 5), Colours[glyph], 2))
                << "state " << int(state) << " shows " << std::hex << shot.pixel(5, 5);
            // The centre alone would not reveal a glyph cut short or scaled down by a pixel.
            EXPECT_TRUE(Near(shot.pixel(9, 9), Colours[glyph], 2)) << "the glyph's last pixel is drawn too";
        }
    }
}

TEST(DexButton, ASingleGlyphFadesWhilePressedOrDisabled)
{
    TDexButton button;
    // With no other glyph to switch to, the state shows as opacity: 153 is 60 percent of 255. Hot
    // looks like normal.
    button.Glyph().SetDEX(GlyphStrip({qRgb(0, 0, 0)}));
    const std::pair<uint8_t, int> cases[] = {
        {dbsNormal, 255}, {dbsHot, 255}, {dbsPressed, 153}, {dbsDisabled, 153}};
    for (const auto& [state, alpha] : cases) {
        ShowState(button, state);
        EXPECT_NEAR(qAlpha(Shot(button).pixel(5, 5)), alpha, 2) << "state " << int(state);
    }
}

TEST(DexButton, AFrameSheetGlyphShowsItsFrames)
{
    // Two 8 × 8 frames in a 16 × 8 sheet, each placed at (1, 1) of a 10 × 10 box.
    auto sheet = GlyphStrip({Colours[0], Colours[1]}, 8);
    TDexFrameList frames;
    frames.SetWidth(10);
    frames.SetHeight(10);
    // Frame i is cut from x = 8 * i of the sheet, so frame 1 starts at 8.
    for (int i = 0; i < 2; ++i)
        frames.AddFrameInfo(QPoint(8 * i, 0), QPoint(1, 1), QSize(8, 8), QSize(10, 10), {});
    sheet->AssignFrameInfo(&frames);
    TDexButton button;
    button.Glyph().SetDEX(std::move(sheet));
    // The count is taken from the frames; SetGlyphCount is not called.
    EXPECT_EQ(button.GlyphCount(), 2);
    EXPECT_EQ(button.size(), QSize(10, 10));
    // Two frames share out the states as two glyphs do, so disabled shows the second one.
    ShowState(button, dbsDisabled);
    const QImage shot = Shot(button);
    EXPECT_TRUE(Near(shot.pixel(5, 5), Colours[1], 2));
    EXPECT_EQ(qAlpha(shot.pixel(0, 0)), 0) << "the frame keeps its place in the box";
}

TEST(DexButton, SettingsKeepTheirRanges)
{
    TDexButton button;
    // Values out of range are pulled to the nearest limit, not refused: outline width to 1 to 6,
    // glyph scale to 1 to 5, and a negative margin to 0.
    button.SetOutlineWidth(9);
    EXPECT_EQ(button.OutlineWidth(), 6);
    button.SetOutlineWidth(0);
    EXPECT_EQ(button.OutlineWidth(), 1);
    button.SetGlyphScale(0.5f);
    EXPECT_EQ(button.GlyphScale(), 1.0f);
    button.SetGlyphScale(7);
    EXPECT_EQ(button.GlyphScale(), 5.0f);
    button.SetGlyphMargin(-3);
    EXPECT_EQ(button.GlyphMargin(), 0);
}

TEST(DexButton, AGlyphSizesTheButtonInUnits)
{
    TDexButton button;
    // The scale is the number of picture pixels per unit, so 96 × 48 pixels at scale 2 become 48 ×
    // 24 units.
    button.SetGlyphScale(2);
    button.Glyph().SetDEX(test::MakePicture(96, 48));
    EXPECT_EQ(button.size(), QSize(48, 24));

    TDexButton withCaption;
    // The layout alone decides this: no text is set, yet the button keeps its default size.
    withCaption.SetGlyphLayout(blLeft);
    withCaption.Glyph().SetDEX(test::MakePicture(96, 48));
    EXPECT_EQ(withCaption.size(), QSize(64, 25)) << "a glyph beside a caption leaves the size alone";
}

TEST(DexButton, LooksAreComposedOnceAndAgainOnlyAfterAChange)
{
    TDexButton button;
    button.resize(80, 30);
    button.SetText(QStringLiteral("Tiếp"));
    // StateImage only reports what is there and composes nothing, so null means not painted since
    // the last change.
    EXPECT_EQ(button.StateImage(dbsNormal), nullptr) << "composed at the first paint";
    Shot(button);
    ASSERT_NE(button.StateImage(dbsNormal), nullptr);
    const qint64 first = button.StateImage(dbsNormal)->cacheKey();
    // The button was painted in the normal state only, yet the hot look exists: one paint composes
    // them all. 80 × 30 units become 160 × 60 pixels.
    EXPECT_EQ(button.StateImage(dbsHot)->size(), QSize(160, 60)) << "at the content scale";
    ShowState(button, dbsPressed);
    Shot(button);
    Shot(button);
    EXPECT_EQ(button.StateImage(dbsNormal)->cacheKey(), first) << "repaints reuse the looks";

    button.SetText(QStringLiteral("Lại"));
    EXPECT_EQ(button.StateImage(dbsNormal), nullptr) << "a caption change drops the looks";
    Shot(button);
    ASSERT_NE(button.StateImage(dbsNormal), nullptr);
    EXPECT_NE(button.StateImage(dbsNormal)->cacheKey(), first);

    const qint64 second = button.StateImage(dbsNormal)->cacheKey();
    // Setting the colour it already has must not count as a change, or every repeated assignment
    // would cost a new composition.
    button.Colors().SetBackColor(button.Colors().BackColor());
    EXPECT_NE(button.StateImage(dbsNormal), nullptr) << "an unchanged colour keeps them";
    button.Colors().SetHighlightColor(0x00FF00);
    EXPECT_EQ(button.StateImage(dbsNormal), nullptr);
    Shot(button);
    EXPECT_NE(button.StateImage(dbsNormal)->cacheKey(), second);
}

TEST(DexButton, EachStateHasItsBackgroundAndCaptionColour)
{
    TDexButton button;
    button.resize(80, 30);
    button.SetFill(true);
    button.SetOutlineWidth(2);
    button.SetText(QStringLiteral("Xong"));
    button.SetFont({QStringLiteral("Arial"), 20, fsBold});
    TDexButtonColorSettings& colours = button.Colors();
    colours.SetTextNormal(RGBToColor(255, 0, 0));
    colours.SetTextPressed(RGBToColor(0, 255, 0));
    colours.SetTextHot(RGBToColor(255, 255, 0));
    colours.SetTextDisabled(RGBToColor(0, 0, 0));
    // The looks have to be composed before their pointers are taken, and no setter may run while
    // the pointers are in use, since a change drops the looks.
    Shot(button);
    const QImage* looks[4];
    for (uint8_t state = 0; state < 4; ++state)
        looks[state] = button.StateImage(state);
    // Inside the 2-unit outline (4 pixels at the content scale), left of the caption.
    const QPoint fill(8, 30), line(1, 30);
    EXPECT_TRUE(Near(looks[dbsNormal]->pixel(fill), qRgb(255, 255, 255)));
    EXPECT_TRUE(Near(looks[dbsNormal]->pixel(line), qRgb(0, 0, 0)));
    EXPECT_TRUE(Near(looks[dbsPressed]->pixel(fill), qRgb(0, 0, 0xC0)));
    EXPECT_TRUE(Near(looks[dbsHot]->pixel(line), qRgb(0, 0, 0xC0)));
    EXPECT_TRUE(Near(looks[dbsDisabled]->pixel(fill), qRgb(255, 255, 255)));

    // The caption's colour is the ink that differs most from the fill.
    const auto ink = [](const QImage& look, QRgb background) {
        // Sums the differences of the three channels. On white, pure red scores 0 + 255 + 255 =
        // 510 and a half-blended edge pixel about 254, so the solid part of a letter wins over its
        // soft edges. If no caption was drawn, the background itself comes back and the comparison
        // fails. The scanned area stays clear of the outline.
        int best = 0;
        QRgb found = background;
        for (int y = 8; y < 52; ++y)
            for (int x = 20; x < 140; ++x) {
                const QRgb p = look.pixel(x, y);
                const int d = std::abs(qRed(p) - qRed(background)) + std::abs(qGreen(p) - qGreen(background)) +
                    std::abs(qBlue(p) - qBlue(background));
                if (d > best) {
                    best = d;
                    found = p;
                }
            }
        return found;
    };
    EXPECT_TRUE(Near(ink(*looks[dbsNormal], qRgb(255, 255, 255)), qRgb(255, 0, 0), 30));
    EXPECT_TRUE(Near(ink(*looks[dbsPressed], qRgb(0, 0, 0xC0)), qRgb(0, 255, 0), 30));
    EXPECT_TRUE(Near(ink(*looks[dbsHot], qRgb(0, 0, 0xC0)), qRgb(255, 255, 0), 30));
    EXPECT_TRUE(Near(ink(*looks[dbsDisabled], qRgb(255, 255, 255)), qRgb(0, 0, 0), 30));

    // Room for the four looks of 160 × 60 pixels, stacked at y = 0, 60, 120 and 180.
    QImage sheet(160, 240, QImage::Format_ARGB32);
    sheet.fill(qRgb(90, 90, 90));
    QPainter painter(&sheet);
    for (int state = 0; state < 4; ++state)
        painter.drawImage(0, state * 60, *looks[state]);
    painter.end();
    EXPECT_TRUE(sheet.save(test::OutputPath(QStringLiteral("dex_button_looks.png"))));
}

TEST(DexButton, ARealClickReachesTheButton)
{
    // Declared before the button so that it is destroyed after it. The button then leaves its
    // parent first; the other way round the window would delete a child that lives on the stack.
    QWidget window;
    window.resize(200, 100);
    TDexButton button(&window);
    button.setGeometry(20, 20, 80, 30);
    int clicks = 0;
    button.OnClick = [&](TDexButton&) { ++clicks; };
    window.show();

    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(40, 15));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button.IsPressed());

    // Pressed, then released off the button: no click.
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(40, 15));
    // A press alone counts no click; that waits for the release, which has to land on the button.
    // The release below at x = 150 misses its width of 80.
    EXPECT_TRUE(button.IsPressed());
    EXPECT_TRUE(button.IsTouchedDown());
    EXPECT_EQ(button.State(), dbsPressed);
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(150, 15));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button.IsTouchedDown());

    // A toggle stays down after one click and comes up after the next.
    button.SetStaysPressed(true);
    // Both clicks of a toggle call OnClick, the one that sets it and the one that lifts it, which
    // brings the count from 1 to 3.
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(40, 15));
    EXPECT_TRUE(button.IsPressed());
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(40, 15));
    EXPECT_FALSE(button.IsPressed());
    EXPECT_EQ(clicks, 3);

    button.setEnabled(false);
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(40, 15));
    EXPECT_EQ(clicks, 3) << "a disabled button takes no clicks";
}

TEST(DexButton, ASharedImageRefreshesTheButtonAndMayGoAway)
{
    // Held by pointer so that it can be destroyed while the button still refers to it.
    auto image = std::make_unique<TDEXImage>();
    image->SetCount(2);
    // The strip is a temporary that is gone after this statement, so the image cannot lean on it
    // later.
    image->AssignDib(GlyphStrip({Colours[0], Colours[1]}).get());
    TDexButton button;
    button.SetImage(image.get());
    EXPECT_EQ(button.GlyphCount(), 2);
    EXPECT_EQ(button.size(), QSize(10, 10));
    EXPECT_TRUE(Near(Shot(button).pixel(5, 5), Colours[0], 2));

    // A new picture in the list reaches the button through the change notice.
    image->AssignDib(GlyphStrip({Colours[2], Colours[3]}, 12).get());
    // No call was made on the button in between, so both the new size and the new colour come from
    // the notice alone.
    EXPECT_EQ(button.size(), QSize(12, 12));
    EXPECT_TRUE(Near(Shot(button).pixel(5, 5), Colours[2], 2));

    // The button has to forget the image as it goes, or the next paint would read freed memory.
    image.reset();
    EXPECT_EQ(button.Image(), nullptr);
    EXPECT_EQ(qAlpha(Shot(button).pixel(5, 5)), 0) << "nothing is left to draw";
}

TEST(DexButton, AGlyphBesideTheCaptionMovesWhenPressed)
{
    TDexButton button;
    button.SetGlyphLayout(blLeft);
    button.resize(80, 30);
    // Without an outline the pixels around the glyph stay transparent, which the check just
    // outside its corner relies on.
    button.SetOutline(false);
    button.Glyph().SetDEX(GlyphStrip({Colours[0]}));
    button.SetText(QStringLiteral("Nghe"));
    Shot(button);
    // blLeft: at (m + 2, (H - gh) / 2) = (6, 10) units, (12, 20) pixels; one
    // unit further right and down when pressed, and once more for one glyph.
    EXPECT_TRUE(Near(button.StateImage(dbsNormal)->pixel(12, 20), Colours[0], 2));
    EXPECT_EQ(qAlpha(button.StateImage(dbsNormal)->pixel(11, 19)), 0);
    // Two units of shift are 4 pixels at the content scale, so the corner moves from (12, 20) to
    // (16, 24). The pixel just before it must be free of the glyph, which rules out a smaller
    // shift.
    EXPECT_FALSE(Near(button.StateImage(dbsPressed)->pixel(15, 23), Colours[0], 2));
    EXPECT_TRUE(Near(button.StateImage(dbsPressed)->pixel(16, 24), Colours[0], 2));
}

}  // namespace
}  // namespace kv

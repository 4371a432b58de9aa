/*
 * Checks the underlines, strike-outs, zigzags and nested frames of TCanvasHelper by the pixels
 * they leave on a small transparent surface. A test draws through the canvas of a TSurface and
 * calls Done, which ends the scene, before it reads a pixel. Tables of cases then compare the
 * painted rows or columns with the expected ones, where a pixel counts as painted from half alpha
 * upwards.
 */
#include "graphics/draw/canvas_helper.h"

#include "graphics/draw/dib_context_test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace kv {
namespace {

using test::TSurface;

bool Painted(const QImage& image, int x, int y)
{
    return qAlpha(image.pixel(x, y)) > 127;
}

std::vector<int> PaintedRows(const QImage& image)
{
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (Painted(image, x, y)) {
                // The break leaves just the inner loop, so a row is listed once however many of
                // its pixels are painted, and the list comes out in ascending order.
                rows.push_back(y);
                break;
            }
    return rows;
}

// The topmost painted row of a column, or the image height when none.
int TopOf(const QImage& image, int x)
{
    for (int y = 0; y < image.height(); ++y)
        if (Painted(image, x, y))
            return y;
    return image.height();
}

TEST(CanvasHelper, UnderlineStylesDrawTheirBandsOfRows)
{
    // Base line at y 2 + offset 5 + extra 1 = row 8.
    struct Case {
        const char* name;
        uint16_t style;
        int lineWidth;
        std::vector<int> rows;
    };
    // Style 1 is twice the line width tall, so width 2 fills rows 8 to 11. Styles 3 and 4 repeat
    // their band after one free row. At width 0 the even style 6 still gives one row, while the
    // odd style 5 gives none.
    const Case cases[] = {
        {"thick", 1, 1, {8, 9}},
        {"thick, width 2", 1, 2, {8, 9, 10, 11}},
        {"single", 2, 1, {8}},
        {"double thick: one row free between the pairs", 3, 1, {8, 9, 11, 12}},
        {"double", 4, 1, {8, 10}},
        {"odd dashed style, no width", 5, 0, {}},
        {"even dashed style, no width", 6, 0, {8}},
        {"dotted, width 2", 7, 2, {8, 9}},
        {"none given", 0, 1, {8}},
        {"unknown", 15, 1, {8}},
    };
    for (const Case& c : cases) {
        TSurface s(30, 20);
        TCanvasHelper::DrawUnderline(s.Canvas(), 3, 2, 10, 5, c.style, 1, c.lineWidth, 0xFFFFFF, 100);
        EXPECT_EQ(PaintedRows(s.Done()), c.rows) << c.name;
    }
}

TEST(CanvasHelper, UnderlineRunsAlongTheRunInTheStylesDash)
{
    struct Case {
        const char* name;
        uint16_t style;
        const char* pattern;
    };
    const Case cases[] = {
        {"solid", 2, "##########"},     {"dash", 6, "### ### ##"},          {"dot", 8, "# # # # # "},
        {"dash-dot", 10, "### # ### "}, {"dash-dot-dot", 12, "### # # ##"},
    };
    for (const Case& c : cases) {
        TSurface s(20, 6);
        TCanvasHelper::DrawUnderline(s.Canvas(), 3, 0, 10, 2, c.style, 0, 1, 0x0000FF, 100);
        const QImage& image = s.Done();
        QByteArray row;
        // The run starts at x 3 and is 10 wide, so it holds columns 3 to 12; columns 2 and 13 are
        // checked below as its outer neighbours. Patterns are cut at the run's end, as in the dash
        // whose third stroke has two pixels left.
        for (int x = 3; x < 13; ++x)
            row.append(Painted(image, x, 2) ? '#' : ' ');
        EXPECT_EQ(row, QByteArray(c.pattern)) << c.name;
        EXPECT_FALSE(Painted(image, 2, 2)) << c.name;
        EXPECT_FALSE(Painted(image, 13, 2)) << c.name;
        // Colours hold red in the low byte, so 0x0000FF must come out red.
        EXPECT_EQ(image.pixel(3, 2), qRgb(255, 0, 0)) << c.name;
    }
}

TEST(CanvasHelper, ZigzagUnderlineHasATeethEverySixPixelsCutAtTheEnd)
{
    TSurface s(40, 20);
    TCanvasHelper::DrawUnderline(s.Canvas(), 4, 0, 20, 10, 13, 0, 2, 0xFFFFFF, 100);
    const QImage& image = s.Done();
    // TopOf gives the topmost painted row, so a smaller number is a higher point. Teeth repeat
    // every 6 pixels around row 10: peaks at 3, 9 and 15, valleys at 0, 6, 12 and 18.
    for (int peak : {3, 9, 15})
        EXPECT_LE(TopOf(image, 4 + peak), 9) << "peak at " << peak;
    for (int valley : {0, 6, 12, 18})
        EXPECT_GE(TopOf(image, 4 + valley), 11) << "valley at " << valley;
    // The run ends 2 pixels after the valley at 18, partway up the next tooth.
    EXPECT_LT(TopOf(image, 4 + 20), 12) << "the fourth tooth rises to the end";
    // 20 is the image height, TopOf's answer for a column with no paint.
    EXPECT_EQ(TopOf(image, 4 + 22), 20) << "nothing past the run";

    TSurface twice(40, 20);
    TCanvasHelper::DrawUnderline(twice.Canvas(), 4, 0, 20, 10, 14, 0, 2, 0xFFFFFF, 100);
    EXPECT_EQ(TopOf(twice.Done(), 4 + 3), TopOf(image, 4 + 3) - 2) << "the second zigzag a line width higher";

    TSurface backwards(40, 20);
    TCanvasHelper::DrawZigzag(backwards.Canvas(), 20, 10, 13, 2, 100, 1);
    EXPECT_TRUE(PaintedRows(backwards.Done()).empty());
}

TEST(CanvasHelper, StrikeOutSitsAtHalfTheOffset)
{
    // Middle at y 2 + 7 div 2 + extra 1 = row 6.
    struct Case {
        const char* name;
        uint16_t style;
        int lineWidth;
        std::vector<int> rows;
    };
    // The two lines of style 2 stand as far apart as they are thick: width 1 leaves row 6 free,
    // width 2 leaves rows 6 and 7.
    const Case cases[] = {
        {"single", 1, 1, {6}},
        {"double leaves the middle row free", 2, 1, {5, 7}},
        {"double, width 2", 2, 2, {4, 5, 8, 9}},
        {"unknown draws nothing", 3, 1, {}},
    };
    for (const Case& c : cases) {
        TSurface s(30, 20);
        TCanvasHelper::DrawStrikeOut(s.Canvas(), 3, 2, 10, 7, c.style, 1, c.lineWidth, 0xFFFFFF, 100);
        EXPECT_EQ(PaintedRows(s.Done()), c.rows) << c.name;
    }
}

TEST(CanvasHelper, DecorationsFollowTheTransformAndOpacity)
{
    TSurface s(30, 30);
    s.Canvas().translate(0, 10);
    TCanvasHelper::DrawUnderline(s.Canvas(), 3, 2, 10, 5, 2, 1, 1, 0xFFFFFF, 50);
    EXPECT_EQ(s.Canvas().transform(), QTransform::fromTranslate(0, 10));
    const QImage& image = s.Done();
    EXPECT_EQ(PaintedRows(image).size(), 0u) << "half opacity stays under the test's threshold";
    // Row 8 of the underline lands on 18 through the translation by 10. Painted counts 128 as
    // painted, so this check and the one above hold together just for an alpha of 127.
    EXPECT_NEAR(qAlpha(image.pixel(5, 18)), 128, 1);
}

TEST(CanvasHelper, FrameRectDrawsNestedOutlinesInThePenColour)
{
    TSurface s(12, 12);
    s.Canvas().setPen(QPen(QColor(0, 255, 0), 4));
    // The red brush is a trap: a frame that filled its inside would show it in the 6 x 6 pixels
    // within the inner outline.
    s.Canvas().setBrush(Qt::red);
    TCanvasHelper::DrawFrameRect(s.Canvas(), QRectF(1, 1, 10, 10), 2, 1);
    EXPECT_EQ(s.Canvas().pen().widthF(), 1);
    const QImage& image = s.Done();
    for (int x : {1, 2, 9, 10})
        EXPECT_EQ(image.pixel(x, 6), qRgb(0, 255, 0)) << x;
    EXPECT_EQ(image.pixel(2, 2), qRgb(0, 255, 0)) << "square corner of the inner outline";
    EXPECT_EQ(test::PaintedBounds(image.copy(3, 3, 6, 6)), QRect()) << "no fill";
    EXPECT_EQ(test::PaintedBounds(image), QRect(1, 1, 10, 10));
}

}  // namespace
}  // namespace kv

#include "documents/layout/border_drawing.h"
#include "documents/paragraphs/para_format.h"
#include "graphics/draw/dib_context_test_support.h"

#include <gtest/gtest.h>
#include <vector>

namespace kv {
namespace {

using test::TSurface;

constexpr TColor Red = 0x0000FF;

// The columns of row y, or the rows of column x, holding a mostly opaque
// pixel.
std::vector<int> ColumnsOf(const QImage& image, int y)
{
    std::vector<int> xs;
    for (int x = 0; x < image.width(); ++x)
        if (qAlpha(image.pixel(x, y)) > 128)
            xs.push_back(x);
    return xs;
}

std::vector<int> RowsOf(const QImage& image, int x)
{
    std::vector<int> ys;
    for (int y = 0; y < image.height(); ++y)
        if (qAlpha(image.pixel(x, y)) > 128)
            ys.push_back(y);
    return ys;
}

std::vector<int> Span(int first, int last)
{
    std::vector<int> v;
    for (int i = first; i <= last; ++i)
        v.push_back(i);
    return v;
}

std::vector<int> Join(std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> v;
    for (const auto& p : parts)
        v.insert(v.end(), p.begin(), p.end());
    return v;
}

TBorder Edges(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom)
{
    TBorder b;
    b.btLeft = {left, 0, Red};
    b.btTop = {top, 0, Red};
    b.btRight = {right, 0, Red};
    b.btBottom = {bottom, 0, Red};
    return b;
}

QImage Drawn(const TBorder& border, float scale = 1, TRect rect = {10, 10, 50, 40})
{
    TSurface surface(int(80 * scale), int(60 * scale));
    DrawBorder(surface.context, rect, border, scale);
    return surface.Done();
}

TEST(BorderDrawing, EdgeWidthsByLineKind)
{
    const int widths[16] = {0, 1, 2, 3, 4, 5, 2, 4, 1, 5, 5, 0, 0, 0, 0, 0};
    for (int kind = 0; kind < 16; ++kind) {
        EXPECT_EQ(EdgeWidth(uint8_t(kind)), widths[kind]) << kind;
        EXPECT_EQ(EdgeWidth(uint8_t(kind | 0x30)), widths[kind]) << kind;
    }
}

// The right and bottom edges lie their width inside the rectangle, whose
// right and bottom sides are just outside it.
TEST(BorderDrawing, SolidEdgesLieInsideTheRectangle)
{
    const QImage one = Drawn(Edges(3, 3, 3, 3));
    EXPECT_EQ(ColumnsOf(one, 25), Join({Span(10, 12), Span(47, 49)}));
    EXPECT_EQ(RowsOf(one, 30), Join({Span(10, 12), Span(37, 39)}));
    EXPECT_EQ(ColumnsOf(one, 10), Span(10, 49));
    EXPECT_EQ(RowsOf(one, 10), Span(10, 39));
    EXPECT_TRUE(test::Near(one.pixel(11, 25), qRgb(255, 0, 0)));
    // Every length doubles at scale 2.
    const QImage two = Drawn(Edges(3, 3, 3, 3), 2);
    EXPECT_EQ(ColumnsOf(two, 50), Join({Span(20, 25), Span(94, 99)}));
    // One edge alone.
    EXPECT_EQ(ColumnsOf(Drawn(Edges(0, 0, 5, 0)), 25), Span(45, 49));
    // Kinds 11 to 15 draw nothing.
    EXPECT_TRUE(ColumnsOf(Drawn(Edges(11, 12, 15, 0)), 25).empty());
}

// Double lines meet at the corners: where a neighbouring edge has a style,
// the inner line of a left or top edge stops short of it; a right or bottom
// edge shortens its outer line instead (the thin doubles on the right then
// run a pixel on at the far end).
TEST(BorderDrawing, DoubleLinesMeetTheirNeighbours)
{
    struct Case {
        const char* name;
        TBorder border;
        int column;
        std::vector<int> rows;
    };
    const Case cases[] = {
        {"kind 6 alone: both lines whole", Edges(6, 0, 0, 0), 12, Span(10, 39)},
        {"kind 6 between two edges: the inner line 2 shorter", Edges(6, 1, 0, 1), 12,
         Join({{10}, Span(12, 37), {39}})},
        {"kind 6 between two edges: the outer line whole", Edges(6, 1, 0, 1), 10, Span(10, 39)},
        {"right kind 6: the line nearer the box cut", Edges(0, 1, 6, 1), 48, Join({{10}, Span(12, 39)})},
        {"right kind 6: the far line whole and a pixel on", Edges(0, 1, 6, 1), 50, Span(10, 40)},
        {"kind 7: the inner line 3 shorter", Edges(7, 1, 0, 1), 13, Join({{10}, Span(13, 36), {39}})},
        // Kinds 9 and 10 count only neighbours of a kind above 8.
        {"kind 9 by a thin edge: whole", Edges(9, 1, 0, 1), 13, Span(10, 39)},
        // Neighbours of a style above 8 that draw nothing show the cuts.
        {"kind 9 by a style above 8: the thick line 2 shorter", Edges(9, 0x1B, 0, 0), 13, Span(12, 39)},
        {"right kind 9 by styles above 8: the thin line 4 shorter", Edges(0, 0x1B, 9, 0x1B), 45, Span(14, 35)},
        {"right kind 9: the thick line whole", Edges(0, 0x1B, 9, 0x1B), 48, Span(10, 39)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RowsOf(Drawn(c.border), c.column), c.rows) << c.name;
}

TEST(BorderDrawing, KindEightIsDotted)
{
    const QImage image = Drawn(Edges(8, 0, 0, 0));
    std::vector<int> dots;
    for (int y = 10; y < 40; y += 2)
        dots.push_back(y);
    EXPECT_EQ(RowsOf(image, 10), dots);
}

// Five strokes, each a pixel further out and down, at opacities 0.5, 0.4,
// 0.3, 0.15 and 0.05; along the bottom too when the bottom style carries an
// option.
TEST(BorderDrawing, TheShadowFadesRightAndBelow)
{
    const int fading[] = {128, 102, 77, 38, 13, 0};
    for (const bool below : {false, true}) {
        const QImage image = Drawn(Edges(0, 0, 0x20, below ? 0x10 : 0));
        for (int i = 0; i < 6; ++i) {
            EXPECT_NEAR(qAlpha(image.pixel(49 + i, 25)), fading[i], 2) << i;
            EXPECT_NEAR(qAlpha(image.pixel(30, 39 + i)), below ? fading[i] : 0, 2) << i;
        }
        // Each stroke after the first starts a pixel lower than the box moved.
        EXPECT_EQ(qAlpha(image.pixel(50, 11)), 0);
        EXPECT_GT(qAlpha(image.pixel(50, 12)), 90);
        EXPECT_EQ(qAlpha(image.pixel(49, 9)), 0);
    }
    // Any edge may ask for it; the shadow is black.
    const QImage asked = Drawn(Edges(0x21, 0, 0, 0));
    EXPECT_NEAR(qAlpha(asked.pixel(50, 25)), 102, 2);
    EXPECT_EQ(qRed(asked.pixel(50, 25)), 0);
    EXPECT_EQ(qAlpha(Drawn(Edges(0x11, 0x41, 1, 1)).pixel(50, 25)), 0);
}

// Kind 9 is a thin line outside a thick one on every side, kind 10 a thick
// one outside a thin one.
TEST(BorderDrawing, BoxFrames)
{
    struct Case {
        int kind;
        std::vector<int> columns, rows;
    };
    const Case cases[] = {
        {9, Join({{10}, Span(12, 14), Span(55, 57), {59}}), Join({{10}, Span(12, 14), Span(45, 47), {49}})},
        {10, Join({Span(10, 12), {14}, {55}, Span(57, 59)}), Join({Span(10, 12), {14}, {45}, Span(47, 49)})},
        {2, Join({Span(10, 11), Span(58, 59)}), Join({Span(10, 11), Span(48, 49)})},
        {0, {}, {}},
        {11, {}, {}},
        {-1, {}, {}},
    };
    for (const Case& c : cases) {
        TSurface surface(80, 60);
        DrawBoxFrame(surface.context, {10, 10, 60, 50}, c.kind, Red, 1);
        const QImage& image = surface.Done();
        EXPECT_EQ(ColumnsOf(image, 30), c.columns) << c.kind;
        EXPECT_EQ(RowsOf(image, 35), c.rows) << c.kind;
    }
}

}  // namespace
}  // namespace kv

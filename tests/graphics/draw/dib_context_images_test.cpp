/*
 * Checks where TDGDibContext puts the pixels of pictures and of frames cut from a sheet. The
 * colours of a default MakePicture encode the position of their pixel, so a target pixel tells
 * which source pixel it came from. Placed builds the expected mapping from target back to source,
 * and ExpectPixels holds the whole surface against it, so paint outside the expected area fails as
 * well as a wrong or missing pixel inside it.
 */
#include "graphics/draw/dib_context_test_support.h"

#include <gtest/gtest.h>

#include <climits>

namespace kv {
namespace {

using test::Coded;
using test::TSurface;

// Where each pixel of the surface came from: for every pixel inside `area`,
// source(x, y) gives the coded source pixel it must hold, or (-1, -1) for
// transparent; everything outside `area` must be transparent.
void ExpectPixels(const QImage& image, const std::function<QPoint(int, int)>& source, const char* name)
{
    // Counts the mismatches; the count goes up only when a pixel differs, and just the first three
    // are reported, so a misplaced picture does not flood the log.
    int wrong = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QPoint s = source(x, y);
            // Transparent is 0, which no source pixel can be mistaken for: even Coded(0, 0) is
            // opaque with blue 200.
            const QRgb want = s.x() < 0 ? 0 : Coded(s.x(), s.y());
            if (image.pixel(x, y) != want && ++wrong <= 3)
                ADD_FAILURE() << name << ": pixel (" << x << ", " << y << ") is " << std::hex << image.pixel(x, y)
                              << ", wants " << want;
        }
}

const QPoint None(-1, -1);

// Source of a draw of `part` of the picture whose top-left lands at `at`,
// mirrored in x and/or y.
std::function<QPoint(int, int)> Placed(QRect part, QPoint at, bool mirrorX = false, bool mirrorY = false)
{
    // Captures by value, as the returned function outlives the arguments. An empty part has no
    // width, so it answers None everywhere and stands for a draw that must leave nothing.
    return [=](int x, int y) {
        const int u = x - at.x(), v = y - at.y();
        if (u < 0 || v < 0 || u >= part.width() || v >= part.height())
            return None;
        // Mirroring reverses the order inside the part, not inside the picture: for a part from
        // column 2 of width 3, the leftmost target column takes 2 + 3 - 1 - 0 = 4.
        return QPoint(part.left() + (mirrorX ? part.width() - 1 - u : u),
                      part.top() + (mirrorY ? part.height() - 1 - v : v));
    };
}

TEST(DibContextImages, DrawDibPlacesAndMirrorsExactly)
{
    const auto dib = test::MakePicture(6, 4);
    struct Case {
        const char* name;
        QPointF org;
        QSizeF size;
        QPointF flip;
        bool mx, my;
    };
    const Case cases[] = {
        {"whole", {0, 0}, {6, 4}, {1, 1}, false, false},
        {"mirrored left to right", {0, 0}, {6, 4}, {-1, 1}, true, false},
        {"mirrored top to bottom", {0, 0}, {6, 4}, {1, -1}, false, true},
        {"part, both mirrored", {2, 1}, {3, 2}, {-1, -1}, true, true},
    };
    for (const Case& c : cases) {
        TSurface s(12, 10);
        s.Canvas().rotate(30);  // replaced by the draw
        s.context.DrawDib(dib.get(), QPointF(3, 2), c.org, c.size, c.flip, 100);
        const QRect part(c.org.toPoint(), c.size.toSize());
        ExpectPixels(s.Done(), Placed(part, QPoint(3, 2), c.mx, c.my), c.name);
    }
    TSurface s(12, 10);
    s.context.DrawDib(dib.get(), 1, 5, 100);
    ExpectPixels(s.Done(), Placed(QRect(0, 0, 6, 4), QPoint(1, 5)), "short form");
}

TEST(DibContextImages, TheCanvasOffsetOutlivesTheOperationsTransforms)
{
    const auto dib = test::MakePicture(3, 3);
    TSurface s(12, 12);
    // Viewport and window have the same size, so this is a pure shift by (4, 5): the draw at (1,
    // 1) lands at (5, 6).
    s.Canvas().setViewport(4, 5, 12, 12);
    s.Canvas().setWindow(0, 0, 12, 12);
    s.context.DrawDib(dib.get(), 1, 1, 100);
    ExpectPixels(s.Done(), Placed(QRect(0, 0, 3, 3), QPoint(5, 6)), "shifted by the offset");
}

TEST(DibContextImages, SourceReachingOutsideThePictureIsClipped)
{
    const auto dib = test::MakePicture(4, 3);
    struct Case {
        const char* name;
        QPointF org;
        QSizeF size;
        QPoint at;
        QRect part;
    };
    // Clipping cuts the source and moves the target along with it, without scaling. In the first
    // case the source columns run from -2 to 2 and the rows from -1 to 2; columns 0 to 2 and rows
    // 0 to 2 exist, and they land 2 right and 1 down of (2, 2), at (4, 3). Cutting on the right
    // and below leaves the target corner where it was.
    const Case cases[] = {
        {"left and above", {-2, -1}, {5, 4}, {4, 3}, QRect(0, 0, 3, 3)},
        {"right and below", {2, 1}, {9, 9}, {2, 2}, QRect(2, 1, 2, 2)},
        {"wholly outside", {10, 0}, {3, 3}, {0, 0}, QRect()},
    };
    for (const Case& c : cases) {
        TSurface s(12, 12);
        s.context.DrawDib(dib.get(), QPointF(2, 2), c.org, c.size, QPointF(1, 1), 100);
        ExpectPixels(s.Done(), Placed(c.part, c.at), c.name);
    }
}

TEST(DibContextImages, NothingToDrawDrawsNothing)
{
    TSurface s(4, 4);
    TDibObject empty;
    s.context.DrawDib(nullptr, 0, 0, 100);
    s.context.DrawDib(&empty, 0, 0, 100);
    s.context.DrawFrame(&empty, QPointF(0, 0), 0, QPointF(1, 1), 100);
    s.context.NormalDrawDib(&empty, QPointF(0, 0), QPointF(0, 0), QSizeF(2, 2), 1);
    EXPECT_EQ(test::PaintedBounds(s.Done()), QRect());
}

// A sheet of two trimmed frames side by side, each in a 10 x 8 box: frame 0
// holds pixels (0..3, 0..4) at offset (2, 1), frame 1 pixels (4..9, 0..4) at
// offset (1, 3).
std::unique_ptr<TDibObject> MakeSheet()
{
    auto dib = test::MakePicture(10, 5);
    TDexFrameList frames;
    frames.SetWidth(10);
    frames.SetHeight(8);
    // The arguments are the place in the sheet, the offset in the box, the trimmed size and the
    // box size.
    frames.AddFrameInfo(QPoint(0, 0), QPoint(2, 1), QSize(4, 5), QSize(10, 8), QString());
    frames.AddFrameInfo(QPoint(4, 0), QPoint(1, 3), QSize(6, 5), QSize(10, 8), QString());
    dib->AssignFrameInfo(&frames);
    return dib;
}

TEST(DibContextImages, FramesLandInTheirBoxAndMirrorWithIt)
{
    const auto dib = MakeSheet();
    const TDexFrameItem& f0 = *dib->GetFrameInfo(0);
    // The mirrored offset is the margin on the far side of the box: 10 - 2 - 4 = 4 across and 8 -
    // 1 - 5 = 2 down. The cases below build on it.
    ASSERT_EQ(f0.flipOffset, QPoint(4, 2));
    struct Case {
        const char* name;
        QPointF flip;
        QPoint at;
        bool mx, my;
    };
    const Case cases[] = {
        {"as is: at the offset", {1, 1}, QPoint(5 + 2, 5 + 1), false, false},
        {"mirrored: at the mirrored offset", {-1, 1}, QPoint(5 + 4, 5 + 1), true, false},
        {"upside down", {1, -1}, QPoint(5 + 2, 5 + 2), false, true},
    };
    for (const Case& c : cases) {
        TSurface s(20, 20);
        s.context.DrawFrame(dib.get(), QPointF(5, 5), 0, c.flip, 100);
        ExpectPixels(s.Done(), Placed(QRect(0, 0, 4, 5), c.at, c.mx, c.my), c.name);
    }
    // With two frames in the sheet, index 2 is the first past the end and -1 the last before the
    // start.
    TSurface s(20, 20);
    s.context.DrawFrame(dib.get(), QPointF(5, 5), 2, QPointF(1, 1), 100);
    s.context.DrawFrame(dib.get(), QPointF(5, 5), -1, QPointF(1, 1), 100);
    EXPECT_EQ(test::PaintedBounds(s.Done()), QRect()) << "no such frame";
}

TEST(DibContextImages, UntrimmedFrameStaysInPlaceWhenMirrored)
{
    auto dib = test::MakePicture(8, 4);
    TDexFrameList frames;
    // The box is as large as the frame, so no margin changes sides when it is mirrored and the
    // target stays at (1, 1). The frame starts at sheet column 4, which also shows that the mirror
    // turns within the frame and not within the sheet.
    frames.AddFrameInfo(QPoint(4, 0), QPoint(0, 0), QSize(4, 4), QSize(4, 4), QString());
    dib->AssignFrameInfo(&frames);
    TSurface s(10, 10);
    s.context.DrawFrame(dib.get(), QPointF(1, 1), 0, QPointF(-1, 1), 100);
    ExpectPixels(s.Done(), Placed(QRect(4, 0, 4, 4), QPoint(1, 1), true), "mirrored in place");
}

TEST(DibContextImages, PartOfAFrameNeverShowsItsNeighbour)
{
    const auto dib = MakeSheet();
    // Box coordinates: the trimmed pixels of frame 0 start at (2, 1), so a part
    // from the box origin lands them one margin in.
    struct Case {
        const char* name;
        QPoint org;
        QSize size;
        QRect part;
        QPoint at;
    };
    // Frame 0 fills box columns 2 to 5 and rows 1 to 5. A part of 4 x 3 from the box origin
    // reaches columns 0 to 3 and rows 0 to 2, so 2 x 2 trimmed pixels remain, at (2, 1). From box
    // (4, 1) two columns are left; a third would already be sheet column 4, the first of frame 1.
    // INT_MAX must come down to the 4 x 5 pixels that exist.
    const Case cases[] = {
        {"from the box origin", {0, 0}, {4, 3}, QRect(0, 0, 2, 2), QPoint(2, 1)},
        {"inside the trimmed pixels", {3, 2}, {2, 2}, QRect(1, 1, 2, 2), QPoint(0, 0)},
        {"wider than what is left of the frame", {4, 1}, {10, 8}, QRect(2, 0, 2, 5), QPoint(0, 0)},
        {"past the frame", {7, 0}, {3, 3}, QRect(), QPoint(0, 0)},
        {"as large as a size can be", {0, 0}, {INT_MAX, INT_MAX}, QRect(0, 0, 4, 5), QPoint(2, 1)},
    };
    for (const Case& c : cases) {
        TSurface s(20, 20);
        s.context.DrawFrameEx(dib.get(), QPointF(0, 0), 0, c.org, c.size, QPoint(1, 1), 100);
        ExpectPixels(s.Done(), Placed(c.part, c.at), c.name);
    }
    const auto plain = test::MakePicture(5, 5);
    TSurface s(10, 10);
    s.context.DrawFrameEx(plain.get(), QPointF(1, 1), 0, QPoint(1, 2), QSize(2, 2), QPoint(1, 1), 100);
    ExpectPixels(s.Done(), Placed(QRect(1, 2, 2, 2), QPoint(1, 1)), "no frame list: a plain part");
}

TEST(DibContextImages, NormalDrawsFollowTheCurrentTransform)
{
    const auto sheet = MakeSheet();
    TSurface s(24, 24);
    s.Canvas().translate(10, 10);
    s.context.NormalDrawFrame(sheet.get(), QPointF(1, 1), 1, 1);
    ExpectPixels(s.Done(), Placed(QRect(4, 0, 6, 5), QPoint(10 + 1 + 1, 10 + 1 + 3)), "frame 1 at its offset");

    const auto dib = test::MakePicture(4, 4);
    TSurface t(12, 12);
    t.Canvas().translate(2, 3);
    t.context.NormalDrawDib(dib.get(), QPointF(1, 1), QPointF(1, 0), QSizeF(2, 3), 1);
    t.context.NormalDrawFrame(dib.get(), QPointF(6, 0), 0, 1);
    const QImage& image = t.Done();
    // Cut to the left six columns, because the second draw on this surface starts at column 2 + 6
    // = 8 and would count as stray paint. The part itself lands at (2 + 1, 3 + 1).
    ExpectPixels(image.copy(0, 0, 6, 12), Placed(QRect(1, 0, 2, 3), QPoint(3, 4)), "part");
    EXPECT_EQ(image.pixel(8, 3), Coded(0, 0)) << "no frames: the whole picture";
}

}  // namespace
}  // namespace kv

#include "scene/render/frame_replay.h"

#include "scene/render/render_samples.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace kv {
namespace {

using namespace test;

const QSize Size(160, 120);

// The backdrop in two pieces over the whole surface, as a scrolled one is
// drawn, at the opacity given.
void Pieces(TDGDibContext& c, uint16_t opacity)
{
    c.DrawDib(&FrameBack(), QPointF(0, 0), QPointF(60, 0), QSizeF(100, 120), QPointF(1, 1), opacity);
    c.DrawDib(&FrameBack(), QPointF(100, 0), QPointF(0, 0), QSizeF(60, 120), QPointF(1, 1), opacity);
}

// Opaque copies set their pixels, one pixel wide as well as large; what
// lies under those that set every pixel of it is not drawn, nor is the
// surface cleared beneath them; and the picture stays the one the direct
// draw makes.
TEST(FrameReplay, OpaqueCopiesSetTheirPixelsAndHideWhatLiesBeneath)
{
    struct TCase {
        const char* name;
        TDraw draw;
        int drawn;  // operations
    };
    const TCase cases[] = {
        {"a fill and a ball under the pieces, a ball over them",
         [](TDGDibContext& c) {
             c.FillRect(QRectF(0, 0, 160, 120), 0x00FF00, 100);
             c.DrawDib(&FrameBall(), 50, 30, 100);
             Pieces(c, 100);
             c.DrawDib(&FrameBall(), 90, 60, 100);
         },
         3},
        {"pieces that leave a column free",
         [](TDGDibContext& c) {
             c.FillRect(QRectF(0, 0, 160, 120), 0x00FF00, 100);
             c.DrawDib(&FrameBall(), 20, 30, 100);
             c.DrawDib(&FrameBack(), QPointF(0, 0), QPointF(0, 0), QSizeF(100, 120), QPointF(1, 1), 100);
             c.DrawDib(&FrameBack(), QPointF(101, 0), QPointF(0, 0), QSizeF(59, 120), QPointF(1, 1), 100);
         },
         3},
        {"a piece reaching past the picture's end sets only what it has",
         [](TDGDibContext& c) {
             c.FillRect(QRectF(0, 0, 160, 120), 0x00FF00, 100);
             c.DrawDib(&FrameBall(), 100, 60, 100);
             c.DrawDib(&FrameBack(), QPointF(0, 0), QPointF(20, 0), QSizeF(160, 120), QPointF(1, 1), 100);
         },
         3},
        {"strips one pixel wide, each moved its own way",
         [](TDGDibContext& c) {
             c.FillRect(QRectF(0, 0, 160, 120), 0x00FF00, 100);
             for (int i = 0; i < 160; ++i)
                 c.NormalDrawDib(&FrameBack(), QPointF(i, i % 7), QPointF(i, 10), QSizeF(1, 100), 1);
         },
         161},
        {"strips one pixel wide, a second set over the first out of order",
         [](TDGDibContext& c) {
             c.FillRect(QRectF(0, 0, 160, 120), 0x00FF00, 100);
             for (int i = 0; i < 160; ++i)
                 c.NormalDrawDib(&FrameBack(), QPointF(i, i % 7), QPointF(i, 10), QSizeF(1, 100), 1);
             for (int i = 0; i < 80; ++i)
                 c.NormalDrawDib(&FrameBack(), QPointF((i * 37) % 160, 5 + i % 11), QPointF(150 - i, 0),
                                 QSizeF(1, 90), 1);
         },
         241},
        {"pieces blended at half opacity",
         [](TDGDibContext& c) {
             c.FillRect(QRectF(0, 0, 160, 120), 0x00FF00, 100);
             Pieces(c, 50);
         },
         3},
        {"pieces under a clip of their own",
         [](TDGDibContext& c) {
             c.FillRect(QRectF(0, 0, 160, 120), 0x00FF00, 100);
             QPainterPath round;
             round.addEllipse(QRectF(0, 0, 160, 120));
             c.Canvas()->setClipPath(round);
             Pieces(c, 100);
         },
         3},
    };
    for (const TCase& c : cases) {
        const TDrawList frame = Record(Size, c.draw);
        TOpaqueCache opaque;
        const TFrameLayout layout = LayOutFrame(frame, opaque);
        EXPECT_EQ(TallyReplay(frame, layout, QRegion(QRect(QPoint(0, 0), Size))).Ops, c.drawn) << c.name;
        // Anything left uncleared or undrawn beneath would show through here.
        QImage replayed(Size, QImage::Format_ARGB32_Premultiplied);
        replayed.fill(QColor(255, 0, 255));
        OnPoolThread([&] { ReplayFrame(replayed, frame, layout, QRegion(replayed.rect())); });
        EXPECT_EQ(MaxDifference(DrawDirect(Size, c.draw), replayed), 0) << c.name;
    }
}

// Columns one pixel wide copied line by line within the region keep their
// pixels wherever the region is cut, bands and a region of rectangles side
// by side alike, and leave every pixel outside it as it was.
TEST(FrameReplay, ColumnsKeepTheirPixelsInAnyRegion)
{
    const TDraw draw = [](TDGDibContext& c) {
        c.FillRect(QRectF(0, 0, 160, 120), 0x00FF00, 100);
        for (int i = 0; i < 160; ++i)
            c.NormalDrawDib(&FrameBack(), QPointF(i, i % 7), QPointF((i * 13) % 160, 3), QSizeF(1, 110), 1);
        c.DrawDib(&FrameBall(), 40, 30, 100);
        for (int i = 0; i < 60; ++i)
            c.NormalDrawDib(&FrameBack(), QPointF(50 + i, 20 + i % 5), QPointF(i, 0), QSizeF(1, 60), 1);
    };
    const TDrawList frame = Record(Size, draw);
    TOpaqueCache opaque;
    const TFrameLayout layout = LayOutFrame(frame, opaque);
    const QImage direct = DrawDirect(Size, draw);
    QImage banded(Size, QImage::Format_ARGB32_Premultiplied), split(Size, QImage::Format_ARGB32_Premultiplied);
    banded.fill(QColor(255, 0, 255));
    split.fill(QColor(255, 0, 255));
    const QRegion part = QRegion(0, 0, 70, 120) + QRegion(100, 30, 40, 40);
    OnPoolThread([&] {
        for (int top = 0; top < Size.height(); top += 37)
            ReplayFrame(banded, frame, layout, QRegion(0, top, Size.width(), 37));
        ReplayFrame(split, frame, layout, part);
    });
    EXPECT_EQ(MaxDifference(direct, banded), 0);
    int wrong = 0;
    for (int y = 0; y < Size.height(); ++y)
        for (int x = 0; x < Size.width(); ++x)
            wrong += split.pixel(x, y) != (part.contains(QPoint(x, y)) ? direct.pixel(x, y) : qRgb(255, 0, 255));
    EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace kv
